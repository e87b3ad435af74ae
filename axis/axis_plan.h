// SPDX-License-Identifier: MIT
#pragma once

// The axes of every chart the program draws, on the screen and on paper alike: round steps of
// the 1-2-5 sequence, each label its tick's exact value with a decimal comma, for any finite
// range from subnormal values to spans near the largest double.

#include <functional>
#include <string>
#include <vector>

namespace pelor {

/// Never more ticks than this on one axis, whatever the range or the room for labels.
inline constexpr int kMostAxisTicks = 40;

/// What one axis shows: its range, and ticks at origin + i * unit for i < ticks, all within
/// the range, labelled `labels[i]`. A painter works on toAxis(value), numbers near 0..10
/// whatever the magnitude of the data, so that its coordinates stay well inside a double.
struct AxisPlan {
    long double min = 0;
    long double max = 1;
    long double origin = 0;
    long double unit = 1;
    int ticks = 0;
    std::vector<std::string> labels;
    long double toAxis(long double value) const { return (value - origin) / unit; }
    long double fromAxis(long double u) const { return origin + u * unit; }
};

/// Whether an axis' labels fit the room it has (the painter measures them in its own font).
using AxisLabelsFit = std::function<bool(const std::vector<std::string>&)>;

/// Ticks for the range lo..hi (lo < hi, both finite): the first round step that divides the
/// range into at most ten parts and whose labels fit, no finer than `minimumUnit` when the
/// range spans one (0: no such limit). The ends are rounded out to the step where asked. The
/// labels use one notation for the whole axis: fixed ("-0,25", "78000") while the largest
/// value lies between 1E-5 and 1E15, otherwise scientific ("2,5E300", "1E-310").
AxisPlan PlanAxis(long double lo, long double hi, bool roundLow, bool roundHigh,
                  long double minimumUnit, const AxisLabelsFit& fits);

struct AxisRange {
    long double min = 0;
    long double max = 1;
};

/// A range that can be drawn: lo..hi itself, or for an empty one (all values equal) a tenth of
/// the value either side of it, and -1..1 around 0.
AxisRange WidenEmptyRange(long double lo, long double hi);

} // namespace pelor
