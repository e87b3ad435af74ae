// SPDX-License-Identifier: MIT
#include "string_grid_model.h"

#include "blank_text.h"

#include <QUndoStack>

#include <algorithm>
#include <utility>

namespace pelor::detail {

namespace {

// Qt lays out every character of a text it is handed, and a text of millions of characters
// freezes or crashes its text layout, while no cell can show more than a few hundred. A cell hands
// Qt at most this many characters for display, and its tooltip at most the second figure.
constexpr qsizetype kShownChars = 512;
constexpr qsizetype kTipChars = 1024;

// The first `limit` characters of a UTF-8 text; `whole` tells whether that is all of it.
QString BoundedText(std::string_view utf8, qsizetype limit, bool* whole = nullptr) {
    if (whole != nullptr)
        *whole = true;
    if (utf8.size() <= static_cast<std::size_t>(limit)) // a character takes at least one byte
        return FromUtf8(utf8);
    // Every three bytes of UTF-8 give at least one UTF-16 unit, so these bytes hold `limit` units.
    std::size_t cut = std::min(utf8.size(), static_cast<std::size_t>(limit) * 3 + 4);
    while (cut > 0 && cut < utf8.size() && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80)
        --cut;
    QString text = FromUtf8(utf8.substr(0, cut));
    if (cut == utf8.size() && text.size() <= limit)
        return text;
    text.truncate(limit);
    if (!text.isEmpty() && text.back().isHighSurrogate())
        text.chop(1);
    if (whole != nullptr)
        *whole = false;
    return text;
}

// A text as a cell draws it. A character that takes no room but is read as a blank shows as
// one: "1<U+FEFF>5" is no number, and must not read "15" on screen.
QString ShownText(QString text) {
    return WithZeroWidthBlanksShown(std::move(text));
}

// A bounded text as a tooltip: marked where it stops when the text goes on.
QString TipText(std::string_view utf8) {
    bool whole = true;
    QString tip = ShownText(BoundedText(utf8, kTipChars, &whole));
    if (!whole)
        tip += kEllipsis;
    return tip;
}

// One edit made through the cell editor. The text is already in the cell when the step is pushed,
// so the first redo does nothing. A step whose cell no longer holds the text it expects was
// overtaken by another change: it leaves the cell alone and drops out of the history.
class CellEditCommand final : public QUndoCommand {
public:
    CellEditCommand(TStringGrid* grid, int col, int row, QString oldText, QString newText)
        : grid_(grid), col_(col), row_(row), old_(std::move(oldText)), new_(std::move(newText)) {
        setText(QStringLiteral("Ввод"));
    }

    void undo() override { swap(new_, old_); }
    void redo() override {
        if (first_) {
            first_ = false;
            return;
        }
        swap(old_, new_);
    }

private:
    void swap(const QString& expected, const QString& next) {
        if (grid_->cell(col_, row_) != expected) {
            setObsolete(true);
            return;
        }
        grid_->setCell(col_, row_, next);
    }

    TStringGrid* grid_;
    int col_;
    int row_;
    QString old_;
    QString new_;
    bool first_ = true;
};

} // namespace

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool IsWhole(std::string_view utf8) {
    bool whole = true;
    (void)BoundedText(utf8, kShownChars, &whole);
    return whole;
}

ClearCellsCommand::ClearCellsCommand(TStringGrid* grid, int left, int top,
                                     std::vector<TextColumn> old)
    : grid_(grid), left_(left), top_(top), old_(std::move(old)) {
    setText(QStringLiteral("Удаление"));
    if (!old_.empty() && old_.front().size() > 0)
        empty_.set(old_.front().size() - 1, {});
}

void ClearCellsCommand::undo() {
    for (std::size_t i = 0; i < old_.size(); ++i) {
        if (!grid_->columnHolds(column(i), top_, empty_)) {
            setObsolete(true);
            return;
        }
    }
    for (std::size_t i = 0; i < old_.size(); ++i)
        grid_->writeColumn(column(i), top_, old_[i]);
}

void ClearCellsCommand::redo() {
    if (first_) {
        first_ = false;
        return;
    }
    for (std::size_t i = 0; i < old_.size(); ++i) {
        if (!grid_->columnHolds(column(i), top_, old_[i])) {
            setObsolete(true);
            return;
        }
    }
    for (std::size_t i = 0; i < old_.size(); ++i)
        grid_->writeColumn(column(i), top_, empty_);
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int col = index.column();
    const int row = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole:
        return ShownText(BoundedText(text(col, row), kShownChars));
    case kCutRole:
        return !IsWhole(text(col, row));
    case Qt::EditRole:
        return FromUtf8(text(col, row));
    case Qt::BackgroundRole:
        if (isFixed(col))
            return fixedColor_;
        return {};
    case Qt::ToolTipRole:
        if (text(col, row).empty() || grid_->shownWhole(col, row))
            return {};
        return TipText(text(col, row));
    default:
        return {};
    }
}

QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return ShownText(BoundedText(text(section, 0), kShownChars));
    if (orientation == Qt::Horizontal && role == kCutRole)
        return !IsWhole(text(section, 0));
    if (orientation == Qt::Horizontal && role == Qt::ToolTipRole) {
        if (text(section, 0).empty() || grid_->shownWhole(section, 0))
            return {};
        return TipText(text(section, 0));
    }
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return {};
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || isFixed(index.column()))
        return Qt::ItemNeverHasChildren;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (editing_)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool StringGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int col = index.column();
    const int row = index.row() + 1;
    const QString oldText = FromUtf8(text(col, row));
    const QString newText = value.toString();
    if (oldText == newText)
        return true;
    store(col, row, newText.toUtf8().toStdString());
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    grid_->undo_->push(new CellEditCommand(grid_, col, row, oldText, newText));
    emit grid_->cellEdited(col, row, oldText, newText);
    return true;
}

void StringGridModel::announce(int col, int row) {
    if (col >= cols_ || row >= rows_)
        return;
    if (row == 0)
        emit headerDataChanged(Qt::Horizontal, col, col);
    else
        emit dataChanged(index(row - 1, col), index(row - 1, col));
}

void StringGridModel::setRows(int rows) {
    rows = std::max(rows, 1);
    if (rows > rows_) {
        beginInsertRows({}, rows_ - 1, rows - 2);
        rows_ = rows;
        endInsertRows();
    } else if (rows < rows_) {
        beginRemoveRows({}, rows - 1, rows_ - 2);
        rows_ = rows;
        endRemoveRows();
    }
}

void StringGridModel::setCols(int cols) {
    cols = std::max(cols, 1);
    if (cols > cols_) {
        beginInsertColumns({}, cols_, cols - 1);
        cols_ = cols;
        endInsertColumns();
    } else if (cols < cols_) {
        beginRemoveColumns({}, cols, cols_ - 1);
        cols_ = cols;
        endRemoveColumns();
    }
}

void StringGridModel::setFixedCols(int count) {
    beginResetModel();
    fixedCols_ = std::max(count, 0);
    endResetModel();
}

void StringGridModel::setFixedColor(const QColor& color) {
    fixedColor_ = color;
    const int last = std::min(fixedCols_, cols_) - 1;
    if (last >= 0 && rows_ > 1)
        emit dataChanged(index(0, 0), index(rows_ - 2, last), {Qt::BackgroundRole});
}

void StringGridModel::announceBlock(int col, int firstRow, int lastRow) {
    if (col >= cols_)
        return;
    if (firstRow == 0) {
        emit headerDataChanged(Qt::Horizontal, col, col);
        firstRow = 1;
    }
    lastRow = std::min(lastRow, rows_ - 1);
    if (firstRow <= lastRow)
        emit dataChanged(index(firstRow - 1, col), index(lastRow - 1, col));
}

} // namespace pelor::detail
