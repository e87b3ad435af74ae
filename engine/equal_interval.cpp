// SPDX-License-Identifier: MIT
#include "equal_interval.h"

#include "builder_cores.h"
#include "builder_helpers.h"
#include "float_checks.h"
#include "number_texts.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace pelor {
namespace {

using builder::Fixed;
using builder::NonZeroFixed;
using builder::X;

// The count table holds intervals 1..MaxIntervals; IntervalCount is held within 1..MaxIntervals
// so that a state not written by one compute never leads outside it.
constexpr std::int32_t MaxIntervals = builder::IntervalTableSize;

// What the two steps shared by the chart and the table produce: the width, the counting
// boundaries and the counts. Every one of them is a double, rounded when it is formed.
struct Histogram {
    std::int32_t n = 0;
    std::int32_t k = 0;
    double h = 0;
    std::vector<double> bounds;                    // A(0)..A(k)
    std::array<double, MaxIntervals + 1> counts{}; // V(1)..V(k); entry 0 unused
};

Histogram Build(const TSampleStats& stats) {
    Histogram hist;
    hist.n = std::clamp(stats.SampleSize, std::int32_t{1}, MaxSampleSize);
    hist.k = std::clamp(stats.IntervalCount, std::int32_t{1}, MaxIntervals);
    const double first = X(stats, 1);
    const double last = X(stats, hist.n);
    hist.h = builder::EqualIntervalWidth(first, last, hist.k);
    bool strict = false;
    hist.bounds = builder::EqualIntervalCountingBounds(hist.k, first, last, hist.h, &strict);
    const std::vector<Extended> counts = builder::EqualIntervalCounts(
        hist.bounds, strict, first, last,
        std::span<const double>(&stats.SortedValues[1], static_cast<std::size_t>(hist.n)));
    // Whole numbers and halves up to 500: exact as doubles.
    for (std::int32_t j = 1; j <= hist.k; ++j) {
        hist.counts[static_cast<std::size_t>(j)] =
            static_cast<double>(counts[static_cast<std::size_t>(j)]);
    }
    return hist;
}

// A bar over the width 0 has no height: its density is a division by zero whatever its count
// (all values equal, or a width that rounds to 0).
double Density(const Histogram& hist, std::int32_t j) {
    return builder::EqualIntervalDensity(hist.counts[static_cast<std::size_t>(j)],
                                         static_cast<Extended>(hist.n), hist.h);
}

} // namespace

std::vector<double> EqualIntervalBounds(const TSampleStats& stats) {
    return Build(stats).bounds;
}

std::vector<double> EqualIntervalCounts(const TSampleStats& stats) {
    const Histogram hist = Build(stats);
    return {hist.counts.begin(), hist.counts.begin() + hist.k + 1};
}

void EqualIntervalChartPoints(const TSampleStats& stats, const PointSink& point) {
    const Histogram hist = Build(stats);
    for (std::int32_t j = 1; j <= hist.k; ++j) {
        point({hist.bounds[j - 1], 0.0});
        const double density = Density(hist, j);
        point({hist.bounds[j - 1], density});
        point({hist.bounds[j], density});
    }
    // The foot of the last bar's right side, at x(n).
    point({hist.bounds[hist.k], 0.0});
}

void EqualIntervalTableRows(const TSampleStats& stats, const CellSink& cell) {
    const Histogram hist = Build(stats);
    builder::HistogramHeaderRow(cell);
    // The table shows the nominal boundaries s(j) = s(j - 1) + h, each stored as a double, not
    // the counting boundaries; p(j) is stored as a double before it is formatted (a count of
    // 15,5 out of 100 reads 0,15). When all values are equal (h = 0) they all count in interval
    // 1, and the table ends after row 1's p*j with EZeroDivide at its f*j.
    const double first = X(stats, 1);
    double left = first;
    for (std::int32_t j = 1; j <= hist.k; ++j) {
        const double right = StoreDouble(static_cast<Extended>(left) + hist.h);
        const double count = hist.counts[j];
        cell(j, 0, IntToStr(j));
        cell(j, 1, Fixed(left, 2));
        cell(j, 2, Fixed(right, 2));
        cell(j, 3, NonZeroFixed(hist.h, 3));
        cell(j, 4, Fixed(count, 1));
        cell(j, 5, NonZeroFixed(builder::EqualIntervalFrequency(count, hist.n), 2));
        cell(j, 6, NonZeroFixed(Density(hist, j), 4));
        left = right;
    }
}

} // namespace pelor
