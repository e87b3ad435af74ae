// SPDX-License-Identifier: MIT
#include "equal_probability.h"

#include "builder_cores.h"
#include "builder_helpers.h"
#include "float_checks.h"
#include "number_texts.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace pelor {
namespace {

using builder::Fixed;
using builder::NonZeroFixed;
using builder::X;

// The boundary table holds A(1)..A(k) and B(k): one interval fewer than it has entries.
constexpr std::int32_t MaxIntervals = builder::IntervalTableSize - 1;

// n, k and M as the builders use them. For a state written by one compute they are SampleSize,
// IntervalCount and ValuesPerInterval unchanged. A state whose SampleSize changed since (or any
// other mixed state) is held to what can be read: n within 1..MaxSampleSize, k within
// 1..MaxIntervals, M at least 1, and the histogram ends before the first interval whose first
// value, x((k - 1) * M + 1), lies beyond n.
builder::ProbabilityGroups UsableGroups(const TSampleStats& stats) {
    return builder::FitProbabilityGroups(
        std::clamp(stats.SampleSize, std::int32_t{1}, MaxSampleSize),
        std::clamp(stats.IntervalCount, std::int32_t{1}, MaxIntervals), stats.ValuesPerInterval);
}

// A(1) = x(1); A(j) midway between the last value of group j - 1 and the first of group j, the
// sum halved in Extended and stored as a double; B(k) = x(n). Used at full precision.
std::vector<double> Bounds(const TSampleStats& stats, const builder::ProbabilityGroups& g) {
    return builder::EqualProbabilityBounds(
        g, [&stats](std::int64_t i) { return X(stats, static_cast<std::int32_t>(i)); });
}

// The values interval j holds: M for every interval but the last, which takes what is left,
// n - (k - 1) * M (from M - 4 to M + 4 values for the k and M a compute chooses), so that the
// frequencies add up to 1 and every bar's area is the share of the sample it covers. Width,
// frequency and density are formed in Extended. An interval of width 0 makes the density a
// division by zero (EZeroDivide).
using builder::EqualProbabilityCount;
using builder::EqualProbabilityDensity;
using builder::EqualProbabilityWidth;

} // namespace

std::vector<double> EqualProbabilityBounds(const TSampleStats& stats) {
    return Bounds(stats, UsableGroups(stats));
}

void EqualProbabilityChartPoints(const TSampleStats& stats, const PointSink& point) {
    const builder::ProbabilityGroups g = UsableGroups(stats);
    const std::vector<double> bounds = Bounds(stats, g);
    for (std::int32_t j = 1; j <= g.k; ++j) {
        const double left = bounds[j - 1];
        const double right = bounds[j];
        // The chart stores the density as a double; an interval that cannot have one delivers
        // none of its points.
        const double density = StoreDouble(EqualProbabilityDensity(
            g, EqualProbabilityCount(g, j), EqualProbabilityWidth(left, right)));
        point({left, 0.0});
        point({left, density});
        point({right, density});
    }
    point({bounds[g.k], 0.0});
}

void EqualProbabilityTableRows(const TSampleStats& stats, const CellSink& cell) {
    const builder::ProbabilityGroups g = UsableGroups(stats);
    const std::vector<double> bounds = Bounds(stats, g);
    builder::HistogramHeaderRow(cell);
    // The table formats width, frequency and density straight from the extended values. Within
    // a row the cells come in the order j, Aj, hj, Bj, Vj, p*j, f*j.
    for (std::int32_t j = 1; j <= g.k; ++j) {
        const double left = bounds[j - 1];
        const double right = bounds[j];
        const Extended width = EqualProbabilityWidth(left, right);
        const Extended count = EqualProbabilityCount(g, j);
        const Extended frequency = CheckedDivide(count, static_cast<Extended>(g.n));
        cell(j, 0, IntToStr(j));
        cell(j, 1, Fixed(left, 2));
        cell(j, 3, NonZeroFixed(width, 3));
        cell(j, 2, Fixed(right, 2));
        cell(j, 4, Fixed(count, 1));
        cell(j, 5, NonZeroFixed(frequency, 2));
        cell(j, 6, NonZeroFixed(EqualProbabilityDensity(g, count, width), 4));
    }
}

} // namespace pelor
