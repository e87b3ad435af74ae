// SPDX-License-Identifier: MIT
#include "distribution_function.h"

#include "builder_cores.h"
#include "builder_helpers.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace pelor {
namespace {

using builder::X;

// n as the builders use it. SampleSize may have changed since the values were computed; it is
// held within 1..MaxSampleSize so that nothing is read outside the stored values.
std::int32_t UsableSize(const TSampleStats& stats) {
    return std::clamp(stats.SampleSize, std::int32_t{1}, MaxSampleSize);
}

// The first p >= 2 with x(p) > x(p - 1), or n + 1 when there is none. For an ascending series
// p - 1 is the number of values not greater than x(1).
std::int32_t SecondValueIndex(const TSampleStats& stats, std::int32_t n) {
    std::int32_t p = 2;
    while (p <= n && X(stats, p) <= X(stats, p - 1)) {
        ++p;
    }
    return p;
}

// The smallest i with p < i <= n and x(i) > x(p), or 0 when there is none.
std::int32_t NextGreater(const TSampleStats& stats, std::int32_t n, std::int32_t p) {
    const double v = X(stats, p);
    for (std::int32_t i = p + 1; i <= n; ++i) {
        if (X(stats, i) > v) {
            return i;
        }
    }
    return 0;
}

// The jumps after x(1), found as the values rise: on a state left unsorted by a failed compute
// each jump is the next value above the one before it.
builder::DistributionSteps Steps(const TSampleStats& stats) {
    builder::DistributionSteps steps;
    const std::int32_t n = UsableSize(stats);
    steps.first = X(stats, 1);
    steps.last = X(stats, n);
    steps.n = n;
    for (std::int32_t p = SecondValueIndex(stats, n); p != 0 && p <= n;
         p = NextGreater(stats, n, p)) {
        steps.jumps.emplace_back(X(stats, p), p - 1);
    }
    return steps;
}

} // namespace

void DistributionFunctionTableRows(const TSampleStats& stats, const CellSink& cell) {
    builder::DistributionStepRows(Steps(stats), cell);
}

void DistributionFunctionChartPoints(const TSampleStats& stats, const PointSink& point) {
    builder::DistributionStepPoints(Steps(stats), point);
}

} // namespace pelor
