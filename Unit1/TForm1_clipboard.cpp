// SPDX-License-Identifier: MIT
// Paste into the input grid: values from the clipboard written down the value column, the grid
// grown and the sample-size control set the way an import sets them, as one undo step.

#include "TForm1.h"

#include "pasted_values.h"
#include "sample_stats.h"
#include "spin_edit.h"
#include "string_grid.h"

#include <QByteArray>
#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>
#include <climits>
#include <string>
#include <string_view>
#include <utility>

namespace pelor {
namespace {

constexpr int kValueCol = 1;

// One paste: the texts written, the rows added, the control moved, and all of it taken back by
// one undo. Each part is taken back only while it is still as the paste left it: cells that
// were rewritten meanwhile (an import) stay, and so do a row count or a control value that the
// user has changed since; a step whose cells were rewritten drops out of the history.
class PasteCommand final : public QUndoCommand {
public:
    PasteCommand(TStringGrid* grid, TElSpinEdit* control, int firstRow, TextColumn texts)
        : grid_(grid), control_(control), firstRow_(firstRow), new_(std::move(texts)) {
        setText(QStringLiteral("Вставка"));
        old_ = grid_->columnBlock(kValueCol, firstRow_, new_.size());
        const int lastRow = firstRow_ + static_cast<int>(new_.size()) - 1;
        rowsBefore_ = grid_->rowCount();
        rowsAfter_ = std::max(rowsBefore_, lastRow + 1);
        valueBefore_ = control_->value();
        valueAfter_ = std::clamp(rowsAfter_ - 1, MinSampleSize, MaxSampleSize);
    }

    void redo() override {
        if (!first_ && !grid_->columnHolds(kValueCol, firstRow_, old_)) {
            setObsolete(true);
            return;
        }
        const bool rowsAsBefore = grid_->rowCount() == rowsBefore_;
        const bool valueAsBefore = control_->value() == valueBefore_;
        grid_->writeColumn(kValueCol, firstRow_, new_);
        if (first_ || rowsAsBefore)
            grid_->setRowCount(std::max(grid_->rowCount(), rowsAfter_));
        if (first_ || valueAsBefore)
            control_->setValueSilently(valueAfter_);
        first_ = false;
    }

    void undo() override {
        if (!grid_->columnHolds(kValueCol, firstRow_, new_)) {
            setObsolete(true);
            return;
        }
        // Rows the paste added go first, so that the texts restored below are not announced
        // to views for rows about to disappear.
        if (grid_->rowCount() == rowsAfter_)
            grid_->setRowCount(rowsBefore_);
        grid_->writeColumn(kValueCol, firstRow_, old_);
        if (control_->value() == valueAfter_)
            control_->setValueSilently(valueBefore_);
    }

private:
    TStringGrid* grid_;
    TElSpinEdit* control_;
    int firstRow_;
    TextColumn new_;
    TextColumn old_;
    int rowsBefore_ = 0;
    int rowsAfter_ = 0;
    int valueBefore_ = 0;
    int valueAfter_ = 0;
    bool first_ = true;
};

} // namespace

void TForm1::StringGrid1Paste(const QString& clipboardText) {
    const QByteArray utf8 = clipboardText.toUtf8();
    PastedValues values = SplitPastedValues(
        std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    if (!values.holdsANumber)
        return;
    const int current = StringGrid1->currentRow();
    const int firstRow = current >= 1 ? current : 1;
    if (values.texts.size() > static_cast<std::size_t>(INT_MAX - firstRow))
        return; // more rows than a grid can count
    StringGrid1->undoStack()->push(
        new PasteCommand(StringGrid1, ElSpinEdit1, firstRow, std::move(values.texts)));
}

} // namespace pelor
