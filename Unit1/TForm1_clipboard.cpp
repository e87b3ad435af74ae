// SPDX-License-Identifier: MIT
// Paste into the input grid: values from the clipboard written down the value column, the grid
// sized and the sample-size control set the way an import sets them, as one undo step.

#include "TForm1.h"

#include "blank_text.h"
#include "pasted_values.h"
#include "sample_stats.h"
#include "spin_edit.h"
#include "string_grid.h"

#include <QByteArray>
#include <QRadioButton>
#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace pelor {
namespace {

constexpr int kNumberCol = 0;
constexpr int kValueCol = 1;

// A row that a compute would read as empty: a row past the grid, or one of blanks only.
bool IsBlankRow(const TStringGrid* grid, int row) {
    return WithoutOuterBlanks(grid->shownCellUtf8(kValueCol, row)).empty();
}

// One paste: the texts written, the rows and the sample size set, and all of it taken back by
// one undo. Each part is taken back only while it is still as the paste left it: cells that
// were rewritten meanwhile (an import) stay, and so do a row count or a control value that the
// user has changed since; a step whose cells were rewritten drops out of the history.
//
// The sample size follows the paste as it follows an import. A paste past the last row makes n
// its last row. So does one that ends the sample, with nothing but empty rows below it up to n:
// ten values pasted into a fresh grid make a sample of ten, not ten values and ninety empty
// cells. The input grid then shows the rows up to n and every row that holds a text, and the
// second grid's variational series as many rows as n, so that the next compute lists every value.
class PasteCommand final : public QUndoCommand {
public:
    /// `series` is the second grid while it shows the variational series, else null;
    /// `sizeChanged` runs whenever the step moves the control.
    PasteCommand(TStringGrid* grid, TStringGrid* series, TElSpinEdit* control, int firstRow,
                 TextColumn texts, std::function<void()> sizeChanged)
        : grid_(grid), series_(series), control_(control), firstRow_(firstRow),
          new_(std::move(texts)), sizeChanged_(std::move(sizeChanged)) {
        setText(QStringLiteral("Вставка"));
        old_ = grid_->columnBlock(kValueCol, firstRow_, new_.size());
        const int lastRow = firstRow_ + static_cast<int>(new_.size()) - 1;
        rowsBefore_ = grid_->rowCount();
        valueBefore_ = control_->value();
        bool endsTheSample = true;
        for (int row = lastRow + 1; row <= valueBefore_ && endsTheSample; ++row)
            endsTheSample = IsBlankRow(grid_, row);
        if (endsTheSample) {
            valueAfter_ = std::clamp(lastRow, MinSampleSize, MaxSampleSize);
            int keep = std::max(lastRow, valueAfter_);
            for (int row = rowsBefore_ - 1; row > keep; --row) {
                if (!IsBlankRow(grid_, row)) {
                    keep = row;
                    break;
                }
            }
            rowsAfter_ = keep + 1;
        } else {
            valueAfter_ = valueBefore_;
            rowsAfter_ = std::max(rowsBefore_, lastRow + 1);
        }
        if (series_ != nullptr) {
            seriesRowsBefore_ = series_->rowCount();
            seriesRowsAfter_ = valueAfter_ == valueBefore_ ? seriesRowsBefore_ : valueAfter_ + 1;
        }
    }

    void redo() override {
        if (!first_ && !grid_->columnHolds(kValueCol, firstRow_, old_)) {
            setObsolete(true);
            return;
        }
        const bool rows = first_ || grid_->rowCount() == rowsBefore_;
        const bool value = first_ || control_->value() == valueBefore_;
        const bool seriesRows =
            series_ != nullptr && (first_ || series_->rowCount() == seriesRowsBefore_);
        first_ = false;
        // Rows that go, go first, so that no view is told of texts in rows about to disappear.
        if (rows && rowsAfter_ < grid_->rowCount())
            grid_->setRowCount(rowsAfter_);
        grid_->writeColumn(kValueCol, firstRow_, new_);
        if (rows) {
            grid_->setRowCount(rowsAfter_);
            // Rows the paste adds carry their numbers, as the rows of an import do.
            if (rowsAfter_ > rowsBefore_)
                grid_->numberRows(kNumberCol, rowsBefore_, rowsAfter_ - 1);
        }
        if (seriesRows)
            series_->setRowCount(seriesRowsAfter_);
        if (value)
            setValue(valueAfter_);
    }

    void undo() override {
        if (!grid_->columnHolds(kValueCol, firstRow_, new_)) {
            setObsolete(true);
            return;
        }
        const bool rows = grid_->rowCount() == rowsAfter_;
        if (rows && rowsBefore_ < rowsAfter_)
            grid_->setRowCount(rowsBefore_);
        grid_->writeColumn(kValueCol, firstRow_, old_);
        if (rows)
            grid_->setRowCount(rowsBefore_);
        if (series_ != nullptr && series_->rowCount() == seriesRowsAfter_)
            series_->setRowCount(seriesRowsBefore_);
        if (control_->value() == valueAfter_)
            setValue(valueBefore_);
    }

private:
    void setValue(int value) {
        if (control_->value() == value)
            return;
        control_->setValueSilently(value);
        if (sizeChanged_)
            sizeChanged_();
    }

    TStringGrid* grid_;
    TStringGrid* series_;
    TElSpinEdit* control_;
    int firstRow_;
    TextColumn new_;
    TextColumn old_;
    std::function<void()> sizeChanged_;
    int rowsBefore_ = 0;
    int rowsAfter_ = 0;
    int seriesRowsBefore_ = 0;
    int seriesRowsAfter_ = 0;
    int valueBefore_ = 0;
    int valueAfter_ = 0;
    bool first_ = true;
};

} // namespace

void TForm1::StringGrid1Paste(const QString& clipboardText) {
    if (groupedInput_) {
        pasteGroups(clipboardText);
        return;
    }
    const QByteArray utf8 = clipboardText.toUtf8();
    PastedValues values = SplitPastedValues(
        std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    if (!values.holdsANumber)
        return;
    const int current = StringGrid1->currentRow();
    const int firstRow = current >= 1 ? current : 1;
    if (values.texts.size() > static_cast<std::size_t>(INT_MAX - firstRow))
        return; // more rows than a grid can count
    // The distribution-function table keeps its rows, as it does when the user changes n.
    TStringGrid* series = ElRadioButton2->isChecked() ? nullptr : StringGrid2;
    StringGrid1->undoStack()->push(new PasteCommand(StringGrid1, series, ElSpinEdit1, firstRow,
                                                    std::move(values.texts),
                                                    [this] { sampleEdited(); }));
}

} // namespace pelor
