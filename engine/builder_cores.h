// SPDX-License-Identifier: MIT
// The rules of the histograms and of the distribution function, on values with their weights
// or on the ends and k alone, so that the raw sample (every value of weight 1) and a grouped
// value series (each value of weight ni) are built by one and the same code.
#pragma once

#include "builder_output.h"
#include "number_texts.h"

#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

namespace pelor::builder {

// ----- the equal-interval histogram -----

/// h = (last − first) / k in Extended, stored as a double (EOverflow beyond it).
double EqualIntervalWidth(double first, double last, std::int32_t k);

/// The counting boundaries A(0)..A(k) over first..last: A(1) = first + h, the inner ones rounded
/// to three decimals one after the other, A(k) = last; where those do not rise strictly, the
/// nominal boundaries first + j*h. *strict says whether the boundaries rise strictly, which
/// decides the counting rule of EqualIntervalCounts.
std::vector<double> EqualIntervalCountingBounds(std::int32_t k, double first, double last, double h,
                                                bool* strict);

/// V(1)..V(k) (entry 0 unused) of the values with their weights (an empty `weights` gives every
/// value the weight 1). Over strictly rising boundaries a value equal to first counts in
/// interval 1, one equal to last in interval k, one strictly inside an interval in it, one on an
/// inner boundary half on each side, and one outside first..last nowhere; otherwise every value
/// counts whole in the first interval whose right boundary is not below it (the last when none
/// is). The values need not be in order: each is placed by itself.
std::vector<Extended> EqualIntervalCounts(const std::vector<double>& bounds, bool strict,
                                          double first, double last, std::span<const double> values,
                                          std::span<const Extended> weights = {});

/// f(j) = V(j) / (n·h), stored as a double: EZeroDivide when h is 0 whatever the count (a bar
/// over the width 0 has no height), EOverflow beyond a double.
double EqualIntervalDensity(Extended count, Extended n, double h);

/// p(j) = V(j) / n, stored as a double.
double EqualIntervalFrequency(Extended count, Extended n);

// ----- the equal-probability histogram -----

/// n, k and M as the equal-probability histogram uses them: k lowered until the first value of
/// the last group, x((k − 1)·M + 1), lies within the n values.
struct ProbabilityGroups {
    std::int64_t n = 0;
    std::int32_t k = 0;
    std::int64_t m = 0;
};
ProbabilityGroups FitProbabilityGroups(std::int64_t n, std::int32_t k, std::int64_t m);

/// x(i), 1 ≤ i ≤ n, of the ordered values.
using OrderStatistic = std::function<double(std::int64_t i)>;

/// A(1)..A(k), B(k): x(1), the midpoints between the last value of each group and the first of
/// the next (halved in Extended, stored as a double), x(n).
std::vector<double> EqualProbabilityBounds(const ProbabilityGroups& g, const OrderStatistic& x);

/// The values of group j: M, the last group the rest n − (k − 1)·M.
Extended EqualProbabilityCount(const ProbabilityGroups& g, std::int32_t j);

/// right − left in Extended.
Extended EqualProbabilityWidth(double left, double right);

/// V(j) / (width·n) in Extended: EZeroDivide for the width 0.
Extended EqualProbabilityDensity(const ProbabilityGroups& g, Extended count, Extended width);

// ----- the empirical distribution function -----

/// The steps of F*: the ends x(1) and x(n), n, and each jump after x(1) in order, as its value
/// with the number of values below it.
struct DistributionSteps {
    double first = 0;
    double last = 0;
    std::int64_t n = 0;
    std::vector<std::pair<double, std::int64_t>> jumps;
};

/// Header row, then <x(1), x(1), each jump but the last with the share below it, x(n), >x(n).
void DistributionStepRows(const DistributionSteps& steps, const CellSink& cell);

/// 2m + 2 points for m distinct values; EOverflow when a margin leaves the range of a double.
void DistributionStepPoints(const DistributionSteps& steps, const PointSink& point);

} // namespace pelor::builder
