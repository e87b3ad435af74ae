// SPDX-License-Identifier: MIT
#include "distribution_function.h"

#include "builder_helpers.h"
#include "float_checks.h"
#include "number_texts.h"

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

// count / n, formed in Extended.
Extended Share(std::int32_t count, std::int32_t n) {
    return CheckedDivide(static_cast<Extended>(count), static_cast<Extended>(n));
}

} // namespace

void DistributionFunctionTableRows(const TSampleStats& stats, const CellSink& cell) {
    const std::int32_t n = UsableSize(stats);
    const double first = X(stats, 1);
    const double last = X(stats, n);

    cell(0, 0, "     X");
    cell(0, 1, "     F*(x)");
    cell(1, 0, "<" + FloatToStr(first));
    cell(1, 1, FloatToStr(0));
    cell(2, 0, FloatToStr(first));
    cell(2, 1, FloatToStr(0));

    int row = 3;
    std::int32_t p = SecondValueIndex(stats, n);
    // Values less than x(n): none when no value rises above x(1) (all values equal).
    std::int32_t lessThanLast = 0;
    if (p <= n) {
        // One row per distinct value strictly between x(1) and x(n), each with the share of
        // the values below it; the pass stops at the largest value.
        for (std::int32_t next = NextGreater(stats, n, p); next != 0;
             next = NextGreater(stats, n, p)) {
            cell(row, 0, FloatToStr(X(stats, p)));
            cell(row, 1, builder::Fixed(Share(p - 1, n), 6));
            ++row;
            p = next;
        }
        lessThanLast = p - 1;
    }
    // The F* texts are formatted from the extended quotient itself, never from a double.
    cell(row, 0, FloatToStr(last));
    cell(row, 1, FloatToStr(Share(lessThanLast, n)));
    ++row;
    cell(row, 0, ">" + FloatToStr(last));
    cell(row, 1, FloatToStr(1));
}

void DistributionFunctionChartPoints(const TSampleStats& stats, const PointSink& point) {
    const std::int32_t n = UsableSize(stats);
    const double first = X(stats, 1);
    const double last = X(stats, n);

    // The margin w = (x(n) - x(1)) / (n / 2), in Extended. Each of x(1) - w and x(n) + w is
    // evaluated in Extended and rounded to double once, when its point is stored; beyond the
    // range of a double that point raises EOverflow after the points delivered before it.
    const Extended margin = CheckedDivide(
        static_cast<Extended>(last) - static_cast<Extended>(first), static_cast<Extended>(n) / 2);

    point({StoreDouble(static_cast<Extended>(first) - margin), 0.0});
    point({first, 0.0});

    // The chart's levels are the shares stored as doubles.
    std::int32_t p = SecondValueIndex(stats, n);
    const double firstLevel = StoreDouble(Share(p - 1, n));
    point({first, firstLevel});
    // When all values are equal there is no second value, and no point stands in its place.
    if (p <= n) {
        point({X(stats, p), firstLevel});
        for (std::int32_t next = NextGreater(stats, n, p); next != 0;
             next = NextGreater(stats, n, p)) {
            const double level = StoreDouble(Share(next - 1, n));
            point({X(stats, p), level});
            point({X(stats, next), level});
            p = next;
        }
    }
    point({last, 1.0});
    point({StoreDouble(static_cast<Extended>(last) + margin), 1.0});
}

} // namespace pelor
