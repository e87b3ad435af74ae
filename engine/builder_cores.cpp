// SPDX-License-Identifier: MIT
#include "builder_cores.h"

#include "builder_helpers.h"
#include "float_checks.h"

#include <algorithm>
#include <cstddef>

namespace pelor::builder {
namespace {

// Rounds an extended boundary the way the boundaries are shown: written with three decimals
// (at most six significant digits) and read back, then stored into a double.
double RoundedBoundary(Extended value) {
    return StoreDouble(StrToFloat(Fixed(value, 3)));
}

bool RiseStrictly(const std::vector<double>& bounds) {
    for (std::size_t j = 1; j < bounds.size(); ++j) {
        if (!(bounds[j - 1] < bounds[j])) {
            return false;
        }
    }
    return true;
}

// count / n, formed in Extended.
Extended Share(std::int64_t count, std::int64_t n) {
    return CheckedDivide(static_cast<Extended>(count), static_cast<Extended>(n));
}

} // namespace

double EqualIntervalWidth(double first, double last, std::int32_t k) {
    return StoreDouble(CheckedDivide(static_cast<Extended>(last) - static_cast<Extended>(first),
                                     static_cast<Extended>(k)));
}

// The shown boundaries come first: A(1) = x(1) + h unrounded, each inner A(j) = r(A(j - 1) + h)
// with the extended sum rounded through its text, A(k) = x(n). When those do not rise strictly
// (a spread of only a few rounding steps, or magnitudes so small that every boundary reads back
// as 0,000), the nominal boundaries x(1) + j*h take their place where they rise strictly. Where
// even these do not (a spread of a few units in the last place), they are kept in ascending
// order within x(1)..x(n), and the counting changes its rule.
std::vector<double> EqualIntervalCountingBounds(std::int32_t k, double first, double last, double h,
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

// Every count is a whole number or a half of the weights, so the order of the additions never
// changes a count: a sample of 500 values counts exactly, and so does a total of 10^15.
std::vector<Extended> EqualIntervalCounts(const std::vector<double>& bounds, bool strict,
                                          double first, double last, std::span<const double> values,
                                          std::span<const Extended> weights) {
    const std::size_t k = bounds.size() - 1;
    std::vector<Extended> counts(k + 1, 0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double x = values[i];
        const Extended w = weights.empty() ? Extended{1} : weights[i];
        if (!strict) {
            std::size_t j = 1;
            while (j < k && bounds[j] < x) {
                ++j;
            }
            counts[j] += w;
            continue;
        }
        if (x == first) {
            counts[1] += w;
            continue;
        }
        // The first boundary A(j), j ≥ 1, not below x.
        const auto above = std::lower_bound(bounds.begin() + 1, bounds.end(), x);
        if (above == bounds.end() || !(bounds.front() < x)) {
            continue; // outside x(1)..x(n), as a state left unsorted holds
        }
        const std::size_t j = static_cast<std::size_t>(above - bounds.begin());
        if (*above != x || j == k || x == last) {
            counts[j] += w;
        } else {
            counts[j] += w / 2;
            counts[j + 1] += w / 2;
        }
    }
    return counts;
}

double EqualIntervalDensity(Extended count, Extended n, double h) {
    if (h == 0) {
        throw EZeroDivide();
    }
    return StoreDouble(CheckedDivide(count, n * h));
}

double EqualIntervalFrequency(Extended count, Extended n) {
    return StoreDouble(CheckedDivide(count, n));
}

ProbabilityGroups FitProbabilityGroups(std::int64_t n, std::int32_t k, std::int64_t m) {
    ProbabilityGroups g{n, k, std::max<std::int64_t>(m, 1)};
    while (g.k > 1 && (g.k - 1) * g.m + 1 > g.n) {
        --g.k;
    }
    return g;
}

std::vector<double> EqualProbabilityBounds(const ProbabilityGroups& g, const OrderStatistic& x) {
    std::vector<double> bounds(static_cast<std::size_t>(g.k) + 1);
    bounds[0] = x(1);
    for (std::int32_t j = 2; j <= g.k; ++j) {
        const std::int64_t lastOfGroup = (j - 1) * g.m;
        bounds[static_cast<std::size_t>(j) - 1] =
            StoreDouble((static_cast<Extended>(x(lastOfGroup)) + x(lastOfGroup + 1)) / 2);
    }
    bounds[static_cast<std::size_t>(g.k)] = x(g.n);
    return bounds;
}

Extended EqualProbabilityCount(const ProbabilityGroups& g, std::int32_t j) {
    return static_cast<Extended>(j < g.k ? g.m : g.n - (g.k - 1) * g.m);
}

Extended EqualProbabilityWidth(double left, double right) {
    return static_cast<Extended>(right) - static_cast<Extended>(left);
}

Extended EqualProbabilityDensity(const ProbabilityGroups& g, Extended count, Extended width) {
    return CheckedDivide(count, width * static_cast<Extended>(g.n));
}

void DistributionStepRows(const DistributionSteps& steps, const CellSink& cell) {
    cell(0, 0, "     X");
    cell(0, 1, "     F*(x)");
    cell(1, 0, "<" + FloatToStr(steps.first));
    cell(1, 1, FloatToStr(0));
    cell(2, 0, FloatToStr(steps.first));
    cell(2, 1, FloatToStr(0));

    int row = 3;
    // One row per jump strictly between x(1) and x(n), each with the share of the values below
    // it; the last jump is x(n)'s own row.
    for (std::size_t i = 0; i + 1 < steps.jumps.size(); ++i) {
        cell(row, 0, FloatToStr(steps.jumps[i].first));
        cell(row, 1, Fixed(Share(steps.jumps[i].second, steps.n), 6));
        ++row;
    }
    // Values less than x(n): none when no value rises above x(1) (all values equal). The F*
    // texts are formatted from the extended quotient itself, never from a double.
    const std::int64_t lessThanLast = steps.jumps.empty() ? 0 : steps.jumps.back().second;
    cell(row, 0, FloatToStr(steps.last));
    cell(row, 1, FloatToStr(Share(lessThanLast, steps.n)));
    ++row;
    cell(row, 0, ">" + FloatToStr(steps.last));
    cell(row, 1, FloatToStr(1));
}

void DistributionStepPoints(const DistributionSteps& steps, const PointSink& point) {
    // The margin w = (x(n) - x(1)) / (n / 2), in Extended. Each of x(1) - w and x(n) + w is
    // evaluated in Extended and rounded to double once, when its point is stored; beyond the
    // range of a double that point raises EOverflow after the points delivered before it.
    const Extended margin =
        CheckedDivide(static_cast<Extended>(steps.last) - static_cast<Extended>(steps.first),
                      static_cast<Extended>(steps.n) / 2);

    point({StoreDouble(static_cast<Extended>(steps.first) - margin), 0.0});
    point({steps.first, 0.0});

    // The chart's levels are the shares stored as doubles. When all values are equal there is
    // no jump after x(1), and no point stands in its place.
    const std::vector<std::pair<double, std::int64_t>>& jumps = steps.jumps;
    const double firstLevel =
        StoreDouble(Share(jumps.empty() ? steps.n : jumps.front().second, steps.n));
    point({steps.first, firstLevel});
    if (!jumps.empty()) {
        point({jumps.front().first, firstLevel});
        for (std::size_t i = 0; i + 1 < jumps.size(); ++i) {
            const double level = StoreDouble(Share(jumps[i + 1].second, steps.n));
            point({jumps[i].first, level});
            point({jumps[i + 1].first, level});
        }
    }
    point({steps.last, 1.0});
    point({StoreDouble(static_cast<Extended>(steps.last) + margin), 1.0});
}

} // namespace pelor::builder
