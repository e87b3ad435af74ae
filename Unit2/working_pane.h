// SPDX-License-Identifier: MIT
#pragma once

// The working of one topic as the results window shows it ("Ход решения"): each step's words as
// a paragraph, its formula, the formula with the numbers and the result on one line, a control's
// outcome in words and colour, a note in italics and a step's table as a small ruled table. The
// formulas are drawn from the engine's markup (MathHtml), so that subscripts, superscripts and
// the bar over x are real ones; what is copied reads them as plain Unicode text (MathPlainText),
// as a text report writes them.

#include "working.h"

#include <QString>
#include <QTextBrowser>

#include <string>
#include <vector>

class QMimeData;
class QTextCursor;

namespace pelor {

/// What the pane shows above the steps.
struct WorkingHeading {
    /// The choices the topic depends on, in words ("Теоретический закон: нормальный; …"); empty
    /// when it depends on none.
    std::string Context;
    /// The legend's rows (header first), shown before the steps; empty for none.
    std::vector<std::vector<std::string>> Legend;
};

/// The pane's document for `section`, as HTML.
QString WorkingHtml(const WorkingSection& section, const WorkingHeading& heading = {});

/// The text between the cursor's anchor and position as plain text: subscripts, superscripts and
/// overlined letters in their Unicode forms, a table's cells one row a line, separated by tabs.
QString WorkingPlainText(const QTextCursor& selection);

/// Read only, scrollable, selectable by mouse and keyboard (Ctrl+A selects all); Ctrl+C copies the
/// selection as WorkingPlainText() reads it, without markup.
class TWorkingPane : public QTextBrowser {
    Q_OBJECT

public:
    explicit TWorkingPane(QWidget* parent = nullptr);

    /// Shows `section` from its top.
    void showWorking(const WorkingSection& section, const WorkingHeading& heading = {});
    /// The topic shown, none before the first showWorking().
    bool hasWorking() const { return shown_; }
    WorkingTopic topic() const { return topic_; }

    /// The selection as plain text (empty when nothing is selected), and the whole document.
    QString selectedPlainText() const;
    QString wholePlainText() const;

protected:
    QMimeData* createMimeDataFromSelection() const override;

private:
    bool shown_ = false;
    WorkingTopic topic_ = WorkingTopic::Estimates;
};

} // namespace pelor
