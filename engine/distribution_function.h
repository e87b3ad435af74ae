// SPDX-License-Identifier: MIT
// The empirical distribution function F*(x) = (values less than x) / n, as a table and as the
// point list of a step chart.
#pragma once

#include "builder_output.h"
#include "sample_stats.h"

namespace pelor {

/// Header row, then <x(1), x(1), each distinct inner value, x(n), >x(n). Cannot fail.
void DistributionFunctionTableRows(const TSampleStats& stats, const CellSink& cell);

/// 2m + 2 points for m distinct values (m >= 2). Throws EOverflow when a chart margin leaves
/// the range of a double.
void DistributionFunctionChartPoints(const TSampleStats& stats, const PointSink& point);

} // namespace pelor
