// SPDX-License-Identifier: MIT
// Paste into the input grid: values from the clipboard written down the value column, the grid
// grown and the sample-size control set the way an import sets them, as one undo step.

#include "TForm1.h"

#include "number_texts.h"
#include "sample_lines.h"
#include "sample_stats.h"
#include "spin_edit.h"
#include "string_grid.h"

#include <QRegularExpression>
#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>
#include <climits>

namespace pelor {
namespace {

constexpr int kValueCol = 1;

// The values of a pasted text: pieces between line ends (LF, CR LF, CR), tabs and semicolons,
// each with its first "." made ",". Pieces that are empty or blank are no values; every other
// piece is kept as it stands, so that a value lands in the row the user expects even when its
// neighbour is not a number.
QStringList PastedValues(const QString& text) {
    static const QRegularExpression separators(QStringLiteral("\r\n|[\r\n\t;]"));
    QStringList values;
    for (QString piece : text.split(separators)) {
        if (piece.trimmed().isEmpty())
            continue;
        FirstDotToComma(piece.data(), static_cast<std::size_t>(piece.size()));
        values << piece;
    }
    return values;
}

bool HoldsANumber(const QStringList& values) {
    return std::any_of(values.begin(), values.end(), [](const QString& value) {
        const QByteArray utf8 = value.toUtf8();
        return IsFloatText(
            std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    });
}

// One paste: the texts written, the rows added, the control moved, and all of it taken back by
// one undo. Each part is taken back only while it is still as the paste left it: cells that
// were rewritten meanwhile (an import) stay, and so do a row count or a control value that the
// user has changed since; a step whose cells were rewritten drops out of the history.
class PasteCommand final : public QUndoCommand {
public:
    PasteCommand(TStringGrid* grid, TElSpinEdit* control, int firstRow, QStringList texts)
        : grid_(grid), control_(control), firstRow_(firstRow), new_(std::move(texts)) {
        setText(QStringLiteral("Вставка"));
        const int lastRow = firstRow_ + static_cast<int>(new_.size()) - 1;
        for (int row = firstRow_; row <= lastRow; ++row)
            old_ << grid_->cell(kValueCol, row);
        rowsBefore_ = grid_->rowCount();
        rowsAfter_ = std::max(rowsBefore_, lastRow + 1);
        valueBefore_ = control_->value();
        valueAfter_ = std::clamp(rowsAfter_ - 1, MinSampleSize, MaxSampleSize);
    }

    void redo() override {
        if (!first_ && !cellsHold(old_)) {
            setObsolete(true);
            return;
        }
        const bool rowsAsBefore = grid_->rowCount() == rowsBefore_;
        const bool valueAsBefore = control_->value() == valueBefore_;
        grid_->pasteTexts(kValueCol, firstRow_, new_);
        if (first_ || rowsAsBefore)
            grid_->setRowCount(std::max(grid_->rowCount(), rowsAfter_));
        if (first_ || valueAsBefore)
            control_->setValueSilently(valueAfter_);
        first_ = false;
    }

    void undo() override {
        if (!cellsHold(new_)) {
            setObsolete(true);
            return;
        }
        for (int i = 0; i < old_.size(); ++i)
            grid_->setCell(kValueCol, firstRow_ + i, old_[i]);
        if (grid_->rowCount() == rowsAfter_)
            grid_->setRowCount(rowsBefore_);
        if (control_->value() == valueAfter_)
            control_->setValueSilently(valueBefore_);
    }

private:
    bool cellsHold(const QStringList& texts) const {
        for (int i = 0; i < texts.size(); ++i) {
            if (grid_->cell(kValueCol, firstRow_ + i) != texts[i])
                return false;
        }
        return true;
    }

    TStringGrid* grid_;
    TElSpinEdit* control_;
    int firstRow_;
    QStringList new_;
    QStringList old_;
    int rowsBefore_ = 0;
    int rowsAfter_ = 0;
    int valueBefore_ = 0;
    int valueAfter_ = 0;
    bool first_ = true;
};

} // namespace

void TForm1::StringGrid1Paste(const QString& clipboardText) {
    const QStringList values = PastedValues(clipboardText);
    if (!HoldsANumber(values))
        return;
    const int current = StringGrid1->currentRow();
    const int firstRow = current >= 1 ? current : 1;
    if (values.size() > INT_MAX - firstRow)
        return; // more rows than a grid can count
    StringGrid1->undoStack()->push(new PasteCommand(StringGrid1, ElSpinEdit1, firstRow, values));
}

} // namespace pelor
