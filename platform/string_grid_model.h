// SPDX-License-Identifier: MIT
#pragma once

// The string grid's model, which stores its texts, and the steps of its undo history. The grid's
// own parts (string_grid.cpp) and this model are its only readers.

#include "string_grid.h"
#include "text_column.h"

#include <QAbstractTableModel>
#include <QChar>
#include <QColor>
#include <QUndoCommand>

#include <string_view>
#include <vector>

namespace pelor::detail {

constexpr QChar kEllipsis(0x2026);
// A model role: true when the display text is a bounded prefix of a longer text.
constexpr int kCutRole = Qt::UserRole + 1;

QString FromUtf8(std::string_view text);
// True when a cell shows the whole of this text, no bounded prefix of it.
bool IsWhole(std::string_view utf8);

// Cells emptied by Delete: one block of columns, each column's old texts kept compactly. The cells
// are empty already when the step is pushed. A step whose cells no longer hold what it expects
// was overtaken by another change: it leaves them alone and drops out of the history.
class ClearCellsCommand final : public QUndoCommand {
public:
    ClearCellsCommand(TStringGrid* grid, int left, int top, std::vector<TextColumn> old);

    void undo() override;
    void redo() override;

private:
    int column(std::size_t i) const { return left_ + static_cast<int>(i); }

    TStringGrid* grid_;
    int left_;
    int top_;
    std::vector<TextColumn> old_;
    TextColumn empty_;
    bool first_ = true;
};

// The grid's model: model row r is grid row r + 1, model column c is grid column c; grid row 0
// is the horizontal header.
class StringGridModel final : public QAbstractTableModel {
public:
    explicit StringGridModel(TStringGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : rows_ - 1;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : cols_;
    }

    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    std::string_view text(int col, int row) const {
        if (col < 0 || row < 0 || static_cast<std::size_t>(col) >= columns_.size())
            return {};
        return columns_[static_cast<std::size_t>(col)].text(static_cast<std::size_t>(row));
    }

    void store(int col, int row, std::string_view utf8) { column(col).set(row, utf8); }

    TextColumn& column(int col) {
        if (static_cast<std::size_t>(col) >= columns_.size())
            columns_.resize(static_cast<std::size_t>(col) + 1);
        return columns_[static_cast<std::size_t>(col)];
    }

    // Tells the views that a stored cell changed, if it is one they show.
    void announce(int col, int row);

    void setRows(int rows);
    int rows() const { return rows_; }

    void setCols(int cols);
    int cols() const { return cols_; }

    void setFixedCols(int count);
    int fixedCols() const { return fixedCols_; }
    bool isFixed(int col) const { return col < fixedCols_; }

    void setEditing(bool on) { editing_ = on; }
    bool editing() const { return editing_; }

    void setFixedColor(const QColor& color);

    void announceBlock(int col, int firstRow, int lastRow);

private:
    TStringGrid* grid_;
    std::vector<TextColumn> columns_;
    int rows_ = 5;
    int cols_ = 5;
    int fixedCols_ = 1;
    bool editing_ = false;
    QColor fixedColor_;
};

} // namespace pelor::detail
