// SPDX-License-Identifier: MIT
// The empirical distribution function of a value series, by the raw builder's rules on the
// distinct values and their accumulated frequencies, and the ogive of an interval series.
#include "builder_cores.h"
#include "builder_helpers.h"
#include "float_checks.h"
#include "grouped_results.h"

#include <cstddef>
#include <stdexcept>
#include <string>

namespace pelor {
namespace {

Extended Share(std::int64_t count, std::int64_t n) {
    return CheckedDivide(static_cast<Extended>(count), static_cast<Extended>(n));
}

// The steps of F* of a value series: each value after the first, with the frequencies below it.
builder::DistributionSteps StepsOf(const GroupedDistribution& distribution) {
    builder::DistributionSteps steps;
    const std::vector<GroupedDistributionPoint>& points = distribution.Points;
    steps.n = distribution.SampleSize;
    steps.first = points.front().X;
    steps.last = points.back().X;
    for (std::size_t i = 1; i < points.size(); ++i) {
        steps.jumps.emplace_back(points[i].X, points[i - 1].Accumulated);
    }
    return steps;
}

std::string CountText(std::int64_t count) {
    return std::to_string(count);
}

} // namespace

GroupedDistribution GroupedDistributionOf(const GroupedSample& sample) {
    if (sample.Groups.empty()) {
        throw std::invalid_argument("a grouped sample without groups");
    }
    GroupedDistribution distribution;
    distribution.Kind = sample.Kind;
    const std::int64_t n = sample.Total();
    distribution.SampleSize = n;
    std::int64_t accumulated = 0;
    if (sample.Kind == GroupedKind::Values) {
        // A value of frequency 0 is not in the sample and makes no step.
        for (const SampleGroup& group : sample.Groups) {
            if (group.Frequency > 0) {
                accumulated += group.Frequency;
                distribution.Points.push_back({group.Low, accumulated, Share(accumulated, n)});
            }
        }
        return distribution;
    }
    distribution.Points.push_back({sample.Groups.front().Low, 0, 0});
    for (const SampleGroup& group : sample.Groups) {
        accumulated += group.Frequency;
        distribution.Points.push_back({group.High, accumulated, Share(accumulated, n)});
    }
    return distribution;
}

std::vector<TableRow> TableOf(const GroupedDistribution& distribution) {
    std::vector<TableRow> rows;
    if (distribution.Points.empty()) {
        return rows; // not a checked sample's
    }
    if (distribution.Kind == GroupedKind::Values) {
        const CellSink cell = [&rows](int row, int col, const std::string& text) {
            if (static_cast<std::size_t>(row) >= rows.size()) {
                rows.resize(static_cast<std::size_t>(row) + 1);
            }
            std::vector<std::string>& cells = rows[static_cast<std::size_t>(row)].Cells;
            if (static_cast<std::size_t>(col) >= cells.size()) {
                cells.resize(static_cast<std::size_t>(col) + 1);
            }
            cells[static_cast<std::size_t>(col)] = text;
        };
        builder::DistributionStepRows(StepsOf(distribution), cell);
        return rows;
    }
    // The ogive: F* at each interval end, the ends 0 and 1 written as the raw table writes them.
    rows.push_back({TableRowKind::Cells, {"x", "Накопленная частота", "F*(x)"}});
    const std::size_t last = distribution.Points.size() - 1;
    for (std::size_t i = 0; i <= last; ++i) {
        const GroupedDistributionPoint& point = distribution.Points[i];
        const std::string relative = point.Accumulated == 0 ? FloatToStr(0)
                                     : point.Accumulated == distribution.SampleSize
                                         ? FloatToStr(1)
                                         : builder::Fixed(point.Relative, 6);
        rows.push_back(
            {TableRowKind::Cells, {FloatToStr(point.X), CountText(point.Accumulated), relative}});
    }
    return rows;
}

std::vector<ChartPoint> ChartPointsOf(const GroupedDistribution& distribution) {
    std::vector<ChartPoint> points;
    if (distribution.Points.empty()) {
        return points; // not a checked sample's
    }
    if (distribution.Kind == GroupedKind::Values) {
        points.reserve(2 * distribution.Points.size() + 2);
        builder::DistributionStepPoints(StepsOf(distribution),
                                        [&points](ChartPoint p) { points.push_back(p); });
        return points;
    }
    points.reserve(distribution.Points.size());
    for (const GroupedDistributionPoint& point : distribution.Points) {
        points.push_back({point.X, StoreDouble(point.Relative)});
    }
    return points;
}

} // namespace pelor
