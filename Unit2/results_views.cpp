// SPDX-License-Identifier: MIT
#include "results_views.h"

#include "characteristics.h"
#include "distribution_function.h"
#include "equal_interval.h"
#include "equal_probability.h"
#include "goodness_of_fit.h"
#include "grouped_results.h"
#include "grouped_working.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

namespace pelor {

namespace {

// The cells of a raw builder as rows: a row goes on when the builder moves to the next one, and a
// row an error cuts short goes on as far as it came.
void RowsOfCells(const std::function<void(const CellSink&)>& build, const RowSink& row) {
    // The row being gathered and its number; -1 means that no cell has come yet, in which case
    // nothing is delivered at the end.
    TableRow current;
    int at = -1;
    const auto deliver = [&] {
        if (at >= 0)
            row(at, current);
        current.Cells.clear();
    };
    const CellSink cell = [&](int r, int col, const std::string& text) {
        // Cells (0,0), (0,2) and (1,0) give row 0 with three cells, the middle one empty, as soon
        // as row 1 begins. The builder has to finish a row before it starts another: going back to
        // an earlier one would deliver that row a second time.
        if (r != at) {
            deliver();
            at = r;
        }
        if (current.Cells.size() <= std::size_t(col))
            current.Cells.resize(std::size_t(col) + 1);
        current.Cells[std::size_t(col)] = text;
    };
    try {
        build(cell);
    } catch (...) {
        // The unfinished row goes out first and the same error then continues to the caller, so
        // the window shows both.
        deliver();
        throw;
    }
    deliver();
}

void DeliverPoints(const std::vector<ChartPoint>& points, const PointSink& point) {
    for (const ChartPoint& p : points)
        point(p);
}

} // namespace

// Compares the counts before the values, as equal counts make it enough to run through one range.
bool SameSample(const TSampleStats& a, const TSampleStats& b) {
    if (a.SampleSize != b.SampleSize || a.IntervalCount != b.IntervalCount ||
        a.ValuesPerInterval != b.ValuesPerInterval)
        return false;
    // The values are stored from index 1. The clamp keeps the comparison within the array even for
    // a count that is negative or too large.
    const auto n = std::clamp(a.SampleSize, 0, MaxSampleSize);
    return std::equal(a.SortedValues.begin() + 1, a.SortedValues.begin() + 1 + n,
                      b.SortedValues.begin() + 1);
}

// Compares by content but keeps the old pointer when the groups are equal. isShown() compares
// pointers, so a fresh copy would make every earlier Made look out of date.
void ResultsViews::showGroups(const GroupedSample& sample) {
    if (groups_ == nullptr || !(*groups_ == sample))
        groups_ = std::make_shared<const GroupedSample>(sample);
}

// Takes a mark of the present sample for isShown(). Grouped data is shared rather than copied, and
// holding it keeps its address from being reused by a later sample. The raw values are copied,
// because stats_ refers to data that can change.
ResultsViews::Made ResultsViews::made() const {
    Made made;
    made.any_ = true;
    made.groups_ = groups_;
    // The raw values matter only while they are shown.
    if (groups_ == nullptr)
        made.stats_ = stats_;
    return made;
}

bool ResultsViews::isShown(const Made& made) const {
    // A default Made has any_ unset and matches nothing, not even a raw sample. The pointer test
    // also covers a change between raw and grouped data.
    if (!made.any_ || made.groups_ != groups_)
        return false;
    return groups_ != nullptr || SameSample(made.stats_, stats_);
}

std::string ResultsViews::chartPoints(BuilderKind chart, const Conventions& conventions,
                                      const PointSink& point) const {
    // The raw builders send their points straight to the sink and report trouble by throwing, so
    // the text returned is empty. Other kinds of builder deliver nothing.
    if (groups_ == nullptr) {
        switch (chart) {
        case BuilderKind::DistributionFunctionChart:
            DistributionFunctionChartPoints(stats_, point);
            break;
        case BuilderKind::EqualIntervalChart:
            EqualIntervalChartPoints(stats_, point);
            break;
        case BuilderKind::EqualProbabilityChart:
            EqualProbabilityChartPoints(stats_, point);
            break;
        default:
            break;
        }
        return {};
    }
    const GroupedSample& sample = *groups_;
    // The points go out before the reason is returned, so a histogram that stops short still shows
    // the part it has.
    const auto histogram = [&point](const GroupedHistogram& made) {
        DeliverPoints(ChartPointsOf(made), point);
        return made.NotApplicable;
    };
    switch (chart) {
    case BuilderKind::DistributionFunctionChart:
        DeliverPoints(ChartPointsOf(GroupedDistributionOf(sample)), point);
        return {};
    case BuilderKind::EqualIntervalChart:
        return histogram(GroupedEqualIntervalHistogram(sample, conventions));
    case BuilderKind::EqualProbabilityChart:
        // An interval series has none: the values within an interval are not known.
        if (sample.Kind == GroupedKind::Intervals)
            return GroupedLimitsText(sample);
        return histogram(GroupedEqualProbabilityHistogram(sample, conventions));
    default:
        return {};
    }
}

bool ResultsViews::joinsStraight(BuilderKind chart) const {
    return groups_ != nullptr && groups_->Kind == GroupedKind::Intervals &&
           chart == BuilderKind::DistributionFunctionChart;
}

void ResultsViews::histogramTable(BuilderKind table, const Conventions& conventions,
                                  const RowSink& row) const {
    // Any kind other than EqualProbabilityTable is treated as the equal-interval table.
    const bool equalProbability = table == BuilderKind::EqualProbabilityTable;
    if (groups_ == nullptr) {
        // The raw builders write single cells while the window takes rows, so RowsOfCells() stands
        // between them. The grouped tables below are computed whole and already come as rows.
        RowsOfCells(
            [&](const CellSink& cell) {
                if (equalProbability)
                    EqualProbabilityTableRows(stats_, cell);
                else
                    EqualIntervalTableRows(stats_, cell);
            },
            row);
        return;
    }
    DeliverRows(TableOf(equalProbability ? GroupedEqualProbabilityHistogram(*groups_, conventions)
                                         : GroupedEqualIntervalHistogram(*groups_, conventions)),
                row);
}

void ResultsViews::characteristicsTable(double alpha, const Conventions& conventions,
                                        const RowSink& row) const {
    if (groups_ == nullptr) {
        CharacteristicsTableRows(stats_, alpha, row, conventions);
        return;
    }
    // As the raw table: the rows computed before an error, then the error.
    const CharacteristicsResult result = GroupedCharacteristics(*groups_, alpha, conventions);
    DeliverRows(TableOf(result), row);
    // Stopped is empty when the calculation ran to its end. Rethrowing only after DeliverRows()
    // matters: thrown earlier, the error would cost the window the rows already computed.
    if (result.Stopped)
        std::rethrow_exception(result.Stopped);
}

void ResultsViews::criteriaTable(TheoreticalLaw law, double alpha, const Conventions& conventions,
                                 const RowSink& row) const {
    if (groups_ == nullptr) {
        GoodnessOfFitTableRows(stats_, law, alpha, row, conventions);
        return;
    }
    DeliverRows(TableOf(GroupedGoodnessOfFit(*groups_, law, alpha, conventions)), row);
}

// Fits the law anew on each call, to the raw values or to the groups; nothing is kept between
// calls.
LawFit ResultsViews::lawFit(TheoreticalLaw law) const {
    return groups_ == nullptr ? FitLaw(stats_, law) : FitGroupedLaw(*groups_, law);
}

WorkingSection ResultsViews::topicWorking(WorkingTopic topic, TheoreticalLaw law, double alpha,
                                          const Conventions& conventions) const {
    return groups_ == nullptr ? TopicWorking(stats_, topic, law, alpha, conventions)
                              : GroupedTopicWorking(*groups_, topic, law, alpha, conventions);
}

// The legend depends only on the kind of data, not on its values, so neither function is given the
// sample.
std::vector<std::vector<std::string>> ResultsViews::workingLegend() const {
    return groups_ == nullptr ? WorkingLegend() : GroupedWorkingLegend();
}

std::string ResultsViews::explanation(BuilderKind builder, const std::exception& error) const {
    // The raw sample's explanations point at its values x(i), which grouped data does not have.
    return groups_ == nullptr ? FailureExplanation(stats_, builder, error)
                              : ErrorExplanation(error);
}

} // namespace pelor
