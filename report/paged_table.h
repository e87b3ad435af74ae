// SPDX-License-Identifier: MIT
#pragma once

// Where the rows of a ruled table fall on pages: the one rule of the report's pages and of the
// results window's printed table. Whatever paints the cells, a page break falls between rows,
// and a table that goes on over a page starts it with its header row again. Its columns share
// the page's width by one rule too.

#include <cstddef>
#include <functional>
#include <vector>

namespace pelor {

/// Where the table goes on: the page's index and the top of the room left on it, in the units
/// of the heights. Pages start at the top, 0.
struct PagePosition {
    int page = 0;
    double top = 0;
};

/// Lays rows of `heights` (heights[0] is the header row's) down pages `pageHeight` high from
/// `at`. A row that does not fit under what is on its page starts the next page, which first
/// gets the header again; a page's first row is laid even when it is higher than the page.
/// `lay(row, position)` is called for every row in order, for the header's repeats too (row 0),
/// with the row's page and top; `at` is left under the last row.
void LayTableRows(const std::vector<double>& heights, double pageHeight, PagePosition& at,
                  const std::function<void(std::size_t row, PagePosition position)>& lay);

/// The widths of a ruled table's columns in `room`: each column as wide as its widest cell on one
/// line (`whole`) when they all fit; otherwise the widest are narrowed to the highest common
/// level at which the table fits, though never below their longest word (`word`).
std::vector<double> FitColumnWidths(const std::vector<double>& whole,
                                    const std::vector<double>& word, double room);

} // namespace pelor
