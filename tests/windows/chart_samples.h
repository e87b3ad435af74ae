// SPDX-License-Identifier: MIT
#pragma once

// Samples of every magnitude, spread and size that a compute can leave in the sample state, for
// the charts' property test and benchmark: centres from 0 and subnormal values to the largest
// doubles, spreads from all values equal and a few units in the last place to wider than the
// centre itself, 3 to 500 values, with ties and outliers; and the samples users reported.

#include "builder_output.h"
#include "distribution_function.h"
#include "engine_errors.h"
#include "equal_interval.h"
#include "equal_probability.h"
#include "sample_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace pelor::testing {

struct ChartSample {
    std::string name;
    TSampleStats stats;
};

inline TSampleStats StatsOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    TSampleStats stats;
    stats.SampleSize = std::int32_t(values.size());
    std::copy(values.begin(), values.end(), stats.SortedValues.begin() + 1);
    const IntervalChoice choice = ChooseIntervalCount(stats.SampleSize);
    stats.IntervalCount = choice.IntervalCount;
    stats.ValuesPerInterval = choice.ValuesPerInterval;
    return stats;
}

inline std::string Shortest(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", value);
    return text;
}

inline std::vector<ChartSample> GeneratedChartSamples() {
    using Real = long double;
    constexpr Real largest = std::numeric_limits<double>::max();
    const std::vector<double> centres{0,     5e-324, 1e-310, -1e-300, 1e-150, 1e-6,  1,      83,
                                      -1700, 51500,  1e15,   1e150,   -1e300, 1e300, 1.7e308};
    // Relative to the centre (absolute around 0): 0 makes every value equal.
    const std::vector<Real> spreads{0, 0x1p-50L, 1e-9L, 1e-3L, 0.5L, 1e3L};
    const std::vector<int> sizes{3, 5, 37, 500, 100, 12};
    enum Shape { Uniform, Ties, Outlier };
    const char* shapeNames[] = {"spread evenly", "with ties", "with one outlier"};

    std::vector<ChartSample> samples;
    std::mt19937_64 random(20261222);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int combination = 0;
    for (double centre : centres) {
        for (Real spread : spreads) {
            const int n = sizes[std::size_t(combination) % sizes.size()];
            const Shape shape = Shape(combination % 3);
            ++combination;
            const Real scale = centre == 0 ? Real(1e-320) : std::fabs(Real(centre));
            std::vector<double> values;
            for (int i = 0; i < n; ++i) {
                double u = unit(random);
                if (shape == Ties)
                    u = std::round(u * 3) / 3;
                if (shape == Outlier && i == 0)
                    u = 40;
                const Real v =
                    std::clamp(Real(centre) + scale * spread * (u - 0.5L), -largest, largest);
                values.push_back(double(v));
            }
            samples.push_back({std::to_string(n) + " values near " + Shortest(centre) + " across " +
                                   Shortest(double(spread)) + " of it, " + shapeNames[shape],
                               StatsOf(values)});
        }
    }
    samples.push_back({"the five values from 25000 to 78000 that froze the first chart",
                       StatsOf({25000, 31000, 47000, 52000, 78000})});
    samples.push_back({"heights from 1510 to 1890", StatsOf({1510, 1620, 1700, 1755, 1890})});
    samples.push_back({"a range of 83", StatsOf({17, 25, 44, 61, 100})});
    samples.push_back(
        {"the largest doubles of both signs", StatsOf({-1.7e308, -1e308, 0, 1e308, 1.7e308})});
    samples.push_back({"subnormal values only", StatsOf({5e-324, 1e-323, 4e-320, 2e-310})});
    return samples;
}

// The points of chart 0 (the distribution function), 1 (equal-interval) or 2 (equal-probability)
// of `stats`; an error of the builder ends them, and what came before it stays delivered, as the
// results window and the report draw it.
inline void DeliverChartPoints(const TSampleStats& stats, int chart, const PointSink& append) {
    try {
        if (chart == 0)
            DistributionFunctionChartPoints(stats, append);
        else if (chart == 1)
            EqualIntervalChartPoints(stats, append);
        else
            EqualProbabilityChartPoints(stats, append);
    } catch (const Exception&) {
        // All values equal give intervals of width 0: what came before the error stays.
    }
}

} // namespace pelor::testing
