// SPDX-License-Identifier: MIT
// What the engine's benchmarks share: a student's sample of 500 values, sinks that keep what a
// grid or a series would keep without the widgets, and the six builders the described views call.
#pragma once

#include "builder_output.h"
#include "distribution_function.h"
#include "equal_interval.h"
#include "equal_probability.h"
#include "sample_stats.h"

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>

namespace pelor::bench {

/// 500 values typed with two decimals, some of them repeated, as a student's sample has.
inline TSampleStats StudentSample() {
    TSampleStats stats;
    std::mt19937 rng(500);
    std::normal_distribution<double> value(50, 12);
    for (std::size_t i = 1; i <= 500; ++i) {
        stats.SortedValues[i] = static_cast<double>(static_cast<long>(value(rng) * 100)) / 100;
    }
    std::sort(stats.SortedValues.begin() + 1, stats.SortedValues.end());
    stats.SampleSize = 500;
    const IntervalChoice choice = ChooseIntervalCount(500);
    stats.IntervalCount = choice.IntervalCount;
    stats.ValuesPerInterval = choice.ValuesPerInterval;
    return stats;
}

/// What the sinks keep: counts and a sum, so that nothing delivered can be optimised away.
struct Kept {
    std::size_t cells = 0;
    std::size_t chars = 0;
    double sum = 0;
};

inline PointSink PointsInto(Kept& kept) {
    return [&kept](ChartPoint p) { kept.sum += p.x + p.y; };
}

inline CellSink CellsInto(Kept& kept) {
    return [&kept](int, int, const std::string& text) {
        ++kept.cells;
        kept.chars += text.size();
    };
}

/// The three tables and the three charts of the results window for one sample.
inline void AllSixBuilders(const TSampleStats& stats, Kept& kept) {
    DistributionFunctionTableRows(stats, CellsInto(kept));
    DistributionFunctionChartPoints(stats, PointsInto(kept));
    EqualIntervalChartPoints(stats, PointsInto(kept));
    EqualIntervalTableRows(stats, CellsInto(kept));
    EqualProbabilityChartPoints(stats, PointsInto(kept));
    EqualProbabilityTableRows(stats, CellsInto(kept));
}

} // namespace pelor::bench
