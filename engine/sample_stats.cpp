// SPDX-License-Identifier: MIT
#include "sample_stats.h"

#include "float_checks.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace pelor {

namespace {

/// The whole number nearest to q, a half going to the even neighbour (the default rounding mode).
std::int64_t Nearest(Extended q) {
    return static_cast<std::int64_t>(std::llrintl(q));
}

/// How far n / c lies from the nearest whole number: 0..1/2.
Extended Distance(std::int64_t n, std::int64_t c) {
    const Extended q = static_cast<Extended>(n) / static_cast<Extended>(c);
    return std::fabs(std::rintl(q) - q);
}

/// The largest r with r * r <= n, in integers so that squares are recognised exactly.
std::int32_t IntegerSquareRoot(std::int32_t n) {
    std::int32_t r = 0;
    while ((r + 1) * (r + 1) <= n) {
        ++r;
    }
    return r;
}

void CheckSampleSize(std::int32_t n) {
    if (n < MinSampleSize || n > MaxSampleSize) {
        throw std::out_of_range("sample size " + std::to_string(n) + " outside 3..500");
    }
}

/// Ascending order by exchanges: first the largest value is brought to a[1], then a[2..n] is
/// ordered by comparing every position with the whole range, and finally the largest value moves
/// from the front to a[n]. Strict comparisons: equal values are never exchanged.
void ExchangeSort(std::array<double, MaxSampleSize + 1>& a, std::int32_t n) {
    for (std::int32_t j = 2; j <= n; ++j) {
        if (a[1] < a[j]) {
            std::swap(a[1], a[j]);
        }
    }
    for (std::int32_t i = 2; i <= n; ++i) {
        for (std::int32_t j = 2; j <= n; ++j) {
            if (a[i] < a[j]) {
                std::swap(a[i], a[j]);
            }
        }
    }
    const double largest = a[1];
    for (std::int32_t i = 1; i < n; ++i) {
        a[i] = a[i + 1];
    }
    a[n] = largest;
}

} // namespace

namespace {

/// The course's rule: up to 100 values k is the whole root of n or the one of its neighbours
/// that divides n most nearly evenly; beyond, the one of 2·lg n, 3·lg n and 4·lg n (each
/// rounded) that does. M = the whole number nearest n / k.
WideIntervalChoice CourseIntervalCount(std::int64_t n) {
    std::int64_t k = 0;
    if (n <= 100) {
        const std::int32_t root = IntegerSquareRoot(static_cast<std::int32_t>(n));
        if (std::int64_t{root} * root == n) {
            return {root, root};
        }
        const std::int64_t c1 = root;
        const std::int64_t c2 = root + 1;
        k = Distance(n, c1) > Distance(n, c2) ? c2 : c1;
    } else {
        const Extended lg = std::log10(static_cast<Extended>(n));
        const std::int64_t c1 = Nearest(2 * lg);
        const std::int64_t c2 = Nearest(3 * lg);
        const std::int64_t c3 = Nearest(4 * lg);
        const Extended d1 = Distance(n, c1);
        const Extended d2 = Distance(n, c2);
        const Extended d3 = Distance(n, c3);
        // Later tests replace earlier ones: among tied candidates the last wins.
        if (d1 <= d2 && d1 <= d3) {
            k = c1;
        }
        if (d2 <= d1 && d2 <= d3) {
            k = c2;
        }
        if (d3 <= d1 && d3 <= d2) {
            k = c3;
        }
    }
    return {static_cast<std::int32_t>(k),
            Nearest(static_cast<Extended>(n) / static_cast<Extended>(k))};
}

IntervalChoice Narrow(const WideIntervalChoice& choice) {
    // Within 3..500 values M is at most 500.
    return {choice.IntervalCount, static_cast<std::int32_t>(choice.ValuesPerInterval)};
}

} // namespace

WideIntervalChoice ChooseWideIntervalCount(std::int64_t n, const Conventions& conventions) {
    if (n < MinSampleSize) {
        throw std::out_of_range("sample size " + std::to_string(n) + " below 3");
    }
    if (conventions.Intervals == IntervalRule::Course) {
        return CourseIntervalCount(n);
    }
    std::int64_t k = 0;
    if (conventions.Intervals == IntervalRule::Sturges) {
        k = SturgesIntervalCount(n);
    } else {
        k = conventions.TypedIntervals;
        if (k < MinTypedIntervals || k > MaxTypedIntervals) {
            throw std::out_of_range("typed interval count " + std::to_string(k) + " outside 2..99");
        }
    }
    // More intervals than values would leave some without any; k ≤ n keeps ⌊n / k⌋ ≥ 1.
    k = std::min(k, n);
    std::int64_t m = Nearest(static_cast<Extended>(n) / static_cast<Extended>(k));
    if ((k - 1) * m + 1 > n) {
        m = n / k;
    }
    return {static_cast<std::int32_t>(k), m};
}

IntervalChoice ChooseIntervalCount(std::int32_t n) {
    CheckSampleSize(n);
    return Narrow(CourseIntervalCount(n));
}

IntervalChoice ChooseIntervalCount(std::int32_t n, const Conventions& conventions) {
    CheckSampleSize(n);
    return Narrow(ChooseWideIntervalCount(n, conventions));
}

void ApplyIntervalRule(TSampleStats& stats, const Conventions& conventions) {
    const IntervalChoice choice = ChooseIntervalCount(stats.SampleSize, conventions);
    stats.IntervalCount = choice.IntervalCount;
    stats.ValuesPerInterval = choice.ValuesPerInterval;
}

void LoadSample(TSampleStats& stats, std::int32_t n, const std::vector<std::string>& texts,
                std::int32_t* failedRow, const Conventions& conventions) {
    LoadSample(
        stats, n,
        [&texts](std::int32_t row) {
            // A row the caller did not hand over reads like an empty cell.
            return static_cast<std::size_t>(row) <= texts.size()
                       ? std::string_view(texts[static_cast<std::size_t>(row - 1)])
                       : std::string_view();
        },
        failedRow, conventions);
}

void LoadSample(TSampleStats& stats, std::int32_t n, const RowText& textOfRow,
                std::int32_t* failedRow, const Conventions& conventions) {
    CheckSampleSize(n);
    const IntervalChoice choice = ChooseIntervalCount(n, conventions);
    stats.SampleSize = n;
    stats.IntervalCount = choice.IntervalCount;
    stats.ValuesPerInterval = choice.ValuesPerInterval;

    for (std::int32_t i = 1; i <= n; ++i) {
        try {
            stats.SortedValues[static_cast<std::size_t>(i)] = StoreDouble(StrToFloat(textOfRow(i)));
        } catch (...) {
            if (failedRow != nullptr) {
                *failedRow = i;
            }
            throw;
        }
    }
    ExchangeSort(stats.SortedValues, n);
}

double SampleMean(const TSampleStats& stats) {
    const std::int32_t n = stats.SampleSize;
    CheckSampleSize(n);
    double m = 0.0;
    for (std::int32_t i = 1; i <= n; ++i) {
        const Extended quotient =
            static_cast<Extended>(stats.SortedValues[static_cast<std::size_t>(i)]) /
            static_cast<Extended>(n);
        // Values near the largest double can sum past it: that is an overflow, not an infinity.
        m = StoreDouble(static_cast<Extended>(m) + quotient);
    }
    return m;
}

SampleSpreadResult SampleSpread(const TSampleStats& stats, double mean) {
    const std::int32_t n = stats.SampleSize;
    CheckSampleSize(n);
    double s = 0.0;
    for (std::int32_t i = 1; i <= n; ++i) {
        const Extended deviation =
            static_cast<Extended>(stats.SortedValues[static_cast<std::size_t>(i)]) -
            static_cast<Extended>(mean);
        s = StoreDouble(static_cast<Extended>(s) + deviation * deviation);
    }
    const Extended unbiased = CheckedDivide(s, static_cast<Extended>(n - 1));
    const Extended biased = CheckedDivide(s, static_cast<Extended>(n));
    return {unbiased, biased, std::sqrt(unbiased)};
}

std::string EstimateText(Extended value) {
    return FloatToStrF(value, TFloatFormat::ffGeneral, 4, 10);
}

} // namespace pelor
