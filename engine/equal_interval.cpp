// SPDX-License-Identifier: MIT
#include "equal_interval.h"

#include "builder_helpers.h"
#include "float_checks.h"
#include "number_texts.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace pelor {
namespace {

using builder::Fixed;
using builder::NonZeroFixed;
using builder::X;

// The count table holds intervals 1..MaxIntervals; IntervalCount is held within 1..MaxIntervals
// so that a state not written by one compute never leads outside it.
constexpr std::int32_t MaxIntervals = builder::IntervalTableSize;

// Rounds an extended boundary the way the boundaries are shown: written with three decimals
// (at most six significant digits) and read back, then stored into a double.
double RoundedBoundary(Extended value) {
    return StoreDouble(StrToFloat(builder::Fixed(value, 3)));
}

bool RiseStrictly(const std::vector<double>& bounds) {
    for (std::size_t j = 1; j < bounds.size(); ++j) {
        if (!(bounds[j - 1] < bounds[j])) {
            return false;
        }
    }
    return true;
}

// What the two steps shared by the chart and the table produce: the width, the counting
// boundaries and the counts. Every one of them is a double, rounded when it is formed.
struct Histogram {
    std::int32_t n = 0;
    std::int32_t k = 0;
    double h = 0;
    std::vector<double> bounds;                    // A(0)..A(k)
    std::array<double, MaxIntervals + 1> counts{}; // V(1)..V(k); entry 0 unused
};

// The counting boundaries. The shown boundaries come first: A(1) = x(1) + h unrounded, each
// inner A(j) = r(A(j - 1) + h) with the extended sum rounded through its text, A(k) = x(n).
// When those do not rise strictly (a spread of only a few rounding steps, or magnitudes so
// small that every boundary reads back as 0,000), the nominal boundaries x(1) + j*h take
// their place where they rise strictly. Where even these do not (a spread of a few units in
// the last place), they are kept in ascending order within x(1)..x(n), and the counting below
// changes its rule; *strict tells which case holds.
std::vector<double> CountingBounds(std::int32_t k, double first, double last, double h,
                                   bool* strict) {
    std::vector<double> rounded(static_cast<std::size_t>(k) + 1);
    rounded[0] = first;
    if (k >= 2) {
        rounded[1] = StoreDouble(static_cast<Extended>(first) + h);
    }
    for (std::int32_t j = 2; j <= k - 1; ++j) {
        rounded[j] = RoundedBoundary(static_cast<Extended>(rounded[j - 1]) + h);
    }
    rounded[k] = last;
    if (RiseStrictly(rounded)) {
        *strict = true;
        return rounded;
    }

    std::vector<double> nominal(static_cast<std::size_t>(k) + 1);
    nominal[0] = first;
    for (std::int32_t j = 1; j <= k - 1; ++j) {
        nominal[j] = StoreDouble(static_cast<Extended>(first) +
                                 static_cast<Extended>(j) * static_cast<Extended>(h));
    }
    nominal[k] = last;
    *strict = RiseStrictly(nominal);
    if (!*strict) {
        for (std::int32_t j = 1; j <= k - 1; ++j) {
            nominal[j] = std::max(nominal[j - 1], std::min(nominal[j], last));
        }
        nominal[k] = std::max(nominal[k - 1], last);
    }
    return nominal;
}

// Counting over strictly rising boundaries: a value equal to x(1) counts 1 in interval 1, a
// value equal to x(n) 1 in interval k, a value strictly inside an interval 1 in it, and a value
// on an inner boundary one half on each side, passed on as the carry.
void CountByIntervals(const TSampleStats& stats, Histogram& hist) {
    const double first = X(stats, 1);
    const double last = X(stats, hist.n);
    double count = 0;
    for (std::int32_t i = 1; i <= hist.n; ++i) {
        if (X(stats, i) == first) {
            count += 1;
        }
    }
    for (std::int32_t j = 1; j <= hist.k; ++j) {
        const double left = hist.bounds[j - 1];
        const double right = hist.bounds[j];
        double carry = 0;
        for (std::int32_t i = 2; i <= hist.n; ++i) {
            const double x = X(stats, i);
            if (left < x && x < right) {
                count += 1;
            } else if (x == right) {
                if (x != last) {
                    carry += 0.5;
                } else {
                    count += 1;
                }
            }
        }
        hist.counts[j] = count + carry;
        count = carry;
    }
}

// Counting over boundaries that do not rise strictly: every value goes whole into the first
// interval whose right boundary is not below it (the last interval when there is none), so
// each value is counted once and the counts add up to n.
void CountByFirstFit(const TSampleStats& stats, Histogram& hist) {
    for (std::int32_t i = 1; i <= hist.n; ++i) {
        const double x = X(stats, i);
        std::int32_t j = 1;
        while (j < hist.k && hist.bounds[j] < x) {
            ++j;
        }
        hist.counts[j] += 1;
    }
}

Histogram Build(const TSampleStats& stats) {
    Histogram hist;
    hist.n = std::clamp(stats.SampleSize, std::int32_t{1}, MaxSampleSize);
    hist.k = std::clamp(stats.IntervalCount, std::int32_t{1}, MaxIntervals);
    const double first = X(stats, 1);
    const double last = X(stats, hist.n);
    hist.h = StoreDouble(CheckedDivide(static_cast<Extended>(last) - static_cast<Extended>(first),
                                       static_cast<Extended>(hist.k)));
    bool strict = false;
    hist.bounds = CountingBounds(hist.k, first, last, hist.h, &strict);
    if (strict) {
        CountByIntervals(stats, hist);
    } else {
        CountByFirstFit(stats, hist);
    }
    return hist;
}

// f(j) = V(j) / (n * h), stored as a double. A bar over the width 0 has no height: its density
// is a division by zero whatever its count (all values equal, or a width that rounds to 0).
double Density(const Histogram& hist, std::int32_t j) {
    if (hist.h == 0) {
        throw EZeroDivide();
    }
    return StoreDouble(CheckedDivide(hist.counts[j], static_cast<Extended>(hist.n) * hist.h));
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
        cell(j, 5,
             NonZeroFixed(StoreDouble(CheckedDivide(count, static_cast<Extended>(hist.n))), 2));
        cell(j, 6, NonZeroFixed(Density(hist, j), 4));
        left = right;
    }
}

} // namespace pelor
