// SPDX-License-Identifier: MIT
#include "axis_plan.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pelor {

namespace {

using Real = long double;

// At most this many steps across an axis; fewer where the labels would not fit.
constexpr int kTargetTicks = 10;
// A tick value is an integer below 1e18 times the unit, so that its label is exact.
constexpr Real kFinestRelativeUnit = 1e-17L;

// Index 3e + j of the 1-2-5 sequence is {1, 2, 5}[j] times 10^e.
struct Step {
    int digit;
    int exponent;
    Real value;
};

Step StepAt(int index) {
    const int exponent = index >= 0 ? index / 3 : -((-index + 2) / 3);
    static constexpr int digits[] = {1, 2, 5};
    const int digit = digits[index - 3 * exponent];
    return {digit, exponent, digit * std::pow(Real(10), Real(exponent))};
}

// The first step of the sequence that is at least `value` (finite, above zero).
int FirstStepAtLeast(Real value) {
    int index = 3 * int(std::floor(std::log10(value))) - 3;
    while (StepAt(index).value < value * (1 - 1e-12L))
        ++index;
    return index;
}

unsigned long long Magnitude(long long mantissa) {
    return mantissa < 0 ? 0ULL - static_cast<unsigned long long>(mantissa)
                        : static_cast<unsigned long long>(mantissa);
}

// The exact decimal text of mantissa * 10^exponent, fixed or scientific, with a decimal comma
// and no trailing zeros.
std::string DecimalText(long long mantissa, int exponent, bool fixed) {
    if (mantissa == 0)
        return "0";
    unsigned long long magnitude = Magnitude(mantissa);
    while (magnitude % 10 == 0) {
        magnitude /= 10;
        ++exponent;
    }
    const std::string digits = std::to_string(magnitude);
    const int count = int(digits.size());
    std::string text = mantissa < 0 ? "-" : "";
    if (!fixed) {
        text += digits.front();
        if (count > 1)
            text.append(",").append(digits, 1);
        text.append("E").append(std::to_string(count - 1 + exponent));
    } else if (exponent >= 0) {
        text.append(digits).append(std::size_t(exponent), '0');
    } else if (const int point = count + exponent; point > 0) {
        text.append(digits, 0, std::size_t(point)).append(",").append(digits, std::size_t(point));
    } else {
        text.append("0,").append(std::size_t(-point), '0').append(digits);
    }
    return text;
}

// The exponent of a tick value's leading digit.
int LeadingExponent(long long mantissa, int exponent) {
    int digits = 0;
    for (unsigned long long magnitude = Magnitude(mantissa); magnitude > 0; magnitude /= 10)
        ++digits;
    return digits - 1 + exponent;
}

// Labels of the ticks first * step .. (first + count - 1) * step. One notation for the whole
// axis: fixed while the largest value lies between 1E-5 and 1E15, as FloatToStr writes.
std::vector<std::string> TickLabels(Real first, int count, const Step& step) {
    std::vector<long long> mantissas;
    mantissas.reserve(std::size_t(count));
    int largest = std::numeric_limits<int>::min();
    for (int i = 0; i < count; ++i) {
        const long long mantissa = static_cast<long long>(first + i) * step.digit;
        mantissas.push_back(mantissa);
        if (mantissa != 0)
            largest = std::max(largest, LeadingExponent(mantissa, step.exponent));
    }
    const bool fixed =
        largest == std::numeric_limits<int>::min() || (largest >= -5 && largest < 15);
    std::vector<std::string> labels;
    labels.reserve(mantissas.size());
    for (long long mantissa : mantissas)
        labels.push_back(DecimalText(mantissa, step.exponent, fixed));
    return labels;
}

} // namespace

AxisPlan PlanAxis(Real lo, Real hi, bool roundLow, bool roundHigh, Real minimumUnit,
                  const AxisLabelsFit& fits) {
    const Real span = hi - lo;
    const Real magnitude = std::max(std::fabs(lo), std::fabs(hi));
    Real finest = std::max(span / kTargetTicks, magnitude * kFinestRelativeUnit);
    if (minimumUnit > 0 && span >= minimumUnit)
        finest = std::max(finest, minimumUnit);
    AxisPlan plan;
    plan.min = lo;
    plan.max = hi;
    plan.unit = span;
    plan.origin = lo;
    for (int index = FirstStepAtLeast(finest), tries = 0; tries < 64; ++index, ++tries) {
        const Step step = StepAt(index);
        const Real unit = step.value;
        const Real min = roundLow ? std::floor(lo / unit + 1e-9L) * unit : lo;
        const Real max = roundHigh ? std::ceil(hi / unit - 1e-9L) * unit : hi;
        const Real first = std::ceil(min / unit - 1e-9L);
        const Real last = std::floor(max / unit + 1e-9L);
        const Real count = std::max(Real(0), last - first + 1);
        if (count > kMostAxisTicks)
            continue;
        plan.min = min;
        plan.max = max;
        plan.unit = unit;
        plan.origin = first * unit;
        plan.ticks = int(count);
        plan.labels = TickLabels(first, plan.ticks, step);
        if (plan.ticks <= 2 || fits(plan.labels))
            break;
    }
    return plan;
}

AxisRange WidenEmptyRange(Real lo, Real hi) {
    if (hi > lo)
        return {lo, hi};
    const Real pad = lo == 0 ? 1 : std::fabs(lo) * 0.1L;
    return {lo - pad, hi + pad};
}

} // namespace pelor
