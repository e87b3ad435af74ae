// SPDX-License-Identifier: MIT
// The equal-probability histogram: groups of M values, the last one holding the rest, with the
// boundaries midway between groups.
#pragma once

#include "builder_output.h"
#include "sample_stats.h"

#include <vector>

namespace pelor {

/// A(1)..A(k), B(k).
std::vector<double> EqualProbabilityBounds(const TSampleStats& stats);

/// 3k + 1 points. Throws EZeroDivide at the first interval of width 0.
void EqualProbabilityChartPoints(const TSampleStats& stats, const PointSink& point);

/// Header row and k rows of seven cells. Throws EZeroDivide at the f*j of an interval of width 0.
void EqualProbabilityTableRows(const TSampleStats& stats, const CellSink& cell);

} // namespace pelor
