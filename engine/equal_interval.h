// SPDX-License-Identifier: MIT
// The equal-interval histogram: k intervals of equal nominal width over the range.
#pragma once

#include "builder_output.h"
#include "sample_stats.h"

#include <vector>

namespace pelor {

/// The counting boundaries A(0)..A(k): A(0) = x(1), A(1) = x(1) + h, the inner ones rounded to
/// three decimals one after the other, A(k) = x(n). Where those do not rise strictly, the nominal
/// boundaries x(1) + j*h (kept ascending within x(1)..x(n) where even they do not rise).
std::vector<double> EqualIntervalBounds(const TSampleStats& stats);

/// The counts V(1)..V(k) of the counting intervals A(j - 1)..A(j) (entry 0 unused), half-counts
/// included, as the table shows them. Cannot fail: when all values are equal they all count in
/// interval 1.
std::vector<double> EqualIntervalCounts(const TSampleStats& stats);

/// 3k + 1 points outlining the bars. When h is 0 (all values equal) it delivers (x(1), 0) and
/// throws EZeroDivide; a density beyond a double throws EOverflow.
void EqualIntervalChartPoints(const TSampleStats& stats, const PointSink& point);

/// Header row and k rows of seven cells. When h is 0 it ends after row 1's p*j with EZeroDivide.
void EqualIntervalTableRows(const TSampleStats& stats, const CellSink& cell);

} // namespace pelor
