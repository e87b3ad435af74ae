// SPDX-License-Identifier: MIT
#pragma once

// The working of one topic as the results window shows it ("Ход решения"): each step's words as
// a paragraph, its formula, the formula with the numbers and the result on one line, a control's
// outcome in words and colour, a note in italics and a step's table as aligned rows. The
// formulas are drawn from the engine's markup (ParseMath, the runs MathHtml writes as <sub>,
// <sup> and an overline), so that subscripts, superscripts and the bar over x are real ones;
// what is copied reads them as plain Unicode text (MathPlainText), as a text report writes them.

#include "working.h"

#include <QString>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextFormat>

#include <memory>
#include <string>
#include <vector>

class QFont;
class QKeyEvent;
class QMimeData;
class QPaintEvent;
class QTextDocument;

namespace pelor {

/// What the pane shows above the steps.
struct WorkingHeading {
    /// The choices the topic depends on, in words ("Теоретический закон: нормальный; …"); empty
    /// when it depends on none.
    std::string context;
    /// Rows of a symbol and its meaning (header first), shown before the steps; empty for none.
    std::vector<std::vector<std::string>> legend;
};

/// A part of a working that follows once the pane is shown, after the block `end` ends: the
/// remaining rows of a long table, or the steps after the first screenfuls.
struct DeferredPart {
    QTextCursor end;
    QTextBlockFormat format; ///< of a body row: its tab stops and indents
    std::shared_ptr<const std::vector<std::vector<std::string>>> rows;
    std::shared_ptr<const std::vector<WorkingStep>> steps;
};

/// Writes the working of `section` into an empty `document` in `font`: subscripts, superscripts
/// and bars as character formats, a step's table as rows on tab stops. Returns the parts it left
/// for WriteDeferred().
std::vector<DeferredPart> WriteWorking(QTextDocument& document, const QFont& font,
                                       const WorkingSection& section,
                                       const WorkingHeading& heading = {});

/// Writes the parts WriteWorking() left, each in its place.
void WriteDeferred(const std::vector<DeferredPart>& deferred, const QFont& font);

/// The text between the cursor's anchor and position as plain text: subscripts, superscripts and
/// overlined letters in their Unicode forms, a table's cells one row a line, separated by tabs;
/// without the word joiners that keep numbers whole on screen.
QString WorkingPlainText(const QTextCursor& selection);

/// Read only, scrollable, selectable by mouse and keyboard (Ctrl+A selects all); Ctrl+C copies the
/// selection as WorkingPlainText() reads it, without markup.
class TWorkingPane : public QTextBrowser {
    Q_OBJECT

public:
    explicit TWorkingPane(QWidget* parent = nullptr);

    /// Shows `section` from its top.
    void showWorking(const WorkingSection& section, const WorkingHeading& heading = {});
    /// Shows `legend`'s rows (header first) under `title`, and no working.
    void showLegend(const std::string& title, const std::vector<std::vector<std::string>>& legend);
    /// Shows nothing.
    void clearWorking();
    /// The topic shown, none before the first showWorking() or after clearWorking().
    bool hasWorking() const { return shown_; }
    WorkingTopic topic() const { return topic_; }

    /// The selection as plain text (empty when nothing is selected), and the whole document.
    QString selectedPlainText() const;
    QString wholePlainText() const;
    /// Writes what is still to follow the first paint (the rest of long tables, the steps after
    /// the first screenfuls) now; every reader of the whole document (copy, print) calls it
    /// first.
    void completeWorking() const;
    /// Whether nothing is still to follow.
    bool isComplete() const { return deferred_.empty(); }

protected:
    QMimeData* createMimeDataFromSelection() const override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Written by completeWorking(), which readers that are const call: the document shown is
    // the same, only whole.
    mutable std::vector<DeferredPart> deferred_;
    bool completionQueued_ = false;
    bool shown_ = false;
    WorkingTopic topic_ = WorkingTopic::Estimates;
};

} // namespace pelor
