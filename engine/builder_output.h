// SPDX-License-Identifier: MIT
// How the builders hand over their output: item by item, to a sink, so that whatever was
// delivered before an error stays with the caller.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace pelor {

struct ChartPoint {
    double x;
    double y;
    friend bool operator==(const ChartPoint&, const ChartPoint&) = default;
};

using PointSink = std::function<void(ChartPoint)>;
/// row 0 is the header row; col counts from 0.
using CellSink = std::function<void(int row, int col, const std::string& text)>;

/// Column of the value in a name/value row of the characteristics and criteria tables.
inline constexpr int SummaryValueColumn = 4;

/// How a row of the characteristics and criteria tables is laid out, said by the table that
/// makes it, so that no reader has to infer it from which of its cells are empty.
enum class TableRowKind {
    Cells,     ///< one text per column: a header of columns, a group of intervals, a gap
    NameValue, ///< a name in column 0 spanning to its value in column SummaryValueColumn
    Note,      ///< one text in column 0 across the table: a title, a note, a verdict
};

/// A formatted row: its kind and its texts by column, as a grid places them (a name/value row
/// has its columns 1..3 empty). A row of cells may be shorter than the table: its last text then
/// stands for the columns after it too.
struct TableRow {
    TableRowKind Kind = TableRowKind::Cells;
    std::vector<std::string> Cells;
    friend bool operator==(const TableRow&, const TableRow&) = default;
};

/// row 0 is the header row.
using RowSink = std::function<void(int row, const TableRow& cells)>;

/// The rows from row firstRow, in order.
inline void DeliverRows(const std::vector<TableRow>& rows, const RowSink& sink, int firstRow = 0) {
    for (const TableRow& row : rows) {
        sink(firstRow++, row);
    }
}

/// The texts of one row, as row number `row`, to a cell sink, the empty cells left out.
inline void DeliverCells(const TableRow& cells, int row, const CellSink& cell) {
    for (std::size_t col = 0; col < cells.Cells.size(); ++col) {
        if (!cells.Cells[col].empty()) {
            cell(row, static_cast<int>(col), cells.Cells[col]);
        }
    }
}

/// The texts of the rows from row firstRow to a cell sink, the empty cells left out.
inline void DeliverCells(const std::vector<TableRow>& rows, const CellSink& cell,
                         int firstRow = 0) {
    for (const TableRow& row : rows) {
        DeliverCells(row, firstRow++, cell);
    }
}

} // namespace pelor
