// SPDX-License-Identifier: MIT
#pragma once

// "Проверка ответов": a student's own numbers beside the names of the quantities, each judged
// against the computed sample as it is typed, pasted as a column or loaded from an answers file.
// The window keeps its own copy of the sample: nothing typed here changes it.

#include "answer_check.h"
#include "grouped_sample.h"
#include "sample_stats.h"
#include "theoretical_laws.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace pelor {

/// Three columns: "Величина" (the Russian name, the key as its tooltip), "Ответ" (typed, the only
/// editable one), "Вердикт" (the verdict in words, coloured by its kind). One row per quantity
/// of the sample, the tables' rows as the sample has them. Only the first wrong answer, in the
/// order of the rows, is explained unless "Показать все" is checked; the others read "неверно".
/// Ctrl+V in the answers column fills the column downwards from the current row, one line of the
/// clipboard a row.
class AnswerCheckWindow final : public QDialog {
    Q_OBJECT

public:
    /// The program's values are those of `conventions`, as the results window shows them.
    AnswerCheckWindow(const TSampleStats& stats, TheoreticalLaw law, double alpha,
                      const Conventions& conventions, QWidget* parent = nullptr);
    /// The same for a checked grouped sample (TForm1::computedGroups()), against the values of
    /// its grouped results.
    AnswerCheckWindow(const GroupedSample& sample, TheoreticalLaw law, double alpha,
                      const Conventions& conventions, QWidget* parent = nullptr);
    ~AnswerCheckWindow() override;

    /// Whether the window checks against this sample, law, level and conventions.
    bool checks(const TSampleStats& stats, TheoreticalLaw law, double alpha,
                const Conventions& conventions) const;
    bool checks(const GroupedSample& sample, TheoreticalLaw law, double alpha,
                const Conventions& conventions) const;

    /// Replaces every answer by those given; a key the table has no row for is left out.
    void setAnswers(const std::vector<StudentAnswer>& answers);

    // ----- the window's parts, for the tests -----
    QTableWidget* table() const { return table_; }
    QCheckBox* showAllBox() const { return showAll_; }
    QPushButton* loadButton() const { return load_; }
    QPushButton* closeButton() const { return close_; }
    const QLabel* settingLabel() const { return setting_; }
    /// The row of a key, or -1.
    int rowOf(std::string_view key) const;

    static constexpr int kNameColumn = 0;
    static constexpr int kAnswerColumn = 1;
    static constexpr int kVerdictColumn = 2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window's parts over the check made, its setting line the sample's.
    void build(const QString& setting);
    void recheck();
    void pasteColumn();
    void loadFile();

    TSampleStats stats_;
    std::optional<GroupedSample> grouped_; ///< set for a window over grouped data
    TheoreticalLaw law_;
    double alpha_;
    Conventions conventions_;
    std::unique_ptr<AnswerCheck> check_;
    std::vector<std::string> keys_;
    bool filling_ = false;
    QLabel* setting_ = nullptr;
    QTableWidget* table_ = nullptr;
    QCheckBox* showAll_ = nullptr;
    QPushButton* load_ = nullptr;
    QPushButton* close_ = nullptr;
};

} // namespace pelor
