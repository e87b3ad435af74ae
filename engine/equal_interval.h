// SPDX-License-Identifier: MIT
// The equal-interval histogram: k intervals of equal nominal width over the range.
#pragma once

#include "builder_output.h"
#include "sample_stats.h"

#include <vector>

namespace pelor {

/// The counting boundaries A(0)..A(k).
std::vector<double> EqualIntervalBounds(const TSampleStats& stats);

/// 3k + 1 points outlining the bars. Throws EZeroDivide when all values are equal.
void EqualIntervalChartPoints(const TSampleStats& stats, const PointSink& point);

/// Header row and k rows of seven cells.
void EqualIntervalTableRows(const TSampleStats& stats, const CellSink& cell);

} // namespace pelor
