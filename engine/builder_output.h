// SPDX-License-Identifier: MIT
// How the builders hand over their output: item by item, to a sink, so that whatever was
// delivered before an error stays with the caller.
#pragma once

#include <functional>
#include <string>

namespace pelor {

struct ChartPoint {
    double x;
    double y;
    friend bool operator==(const ChartPoint&, const ChartPoint&) = default;
};

using PointSink = std::function<void(ChartPoint)>;
/// row 0 is the header row; col counts from 0.
using CellSink = std::function<void(int row, int col, const std::string& text)>;

} // namespace pelor
