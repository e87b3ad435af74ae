// SPDX-License-Identifier: MIT
#pragma once

// What the results window shows, from whichever sample it shows: the raw sample of the main
// window (its builders and typed results over TSampleStats) or a grouped sample (the grouped
// results of grouped_results.h). Each view of the window asks here, so that both kinds of data
// are drawn, tabled and worked by the same code of the window; the window only lays out what
// it gets.
//
// Every view hands its output over as it comes, to the sink the window writes with, so that what
// was delivered before an error stays shown, as the raw builders always did.

#include "builder_output.h"
#include "conventions.h"
#include "failure_explanation.h"
#include "grouped_sample.h"
#include "sample_stats.h"
#include "theoretical_laws.h"
#include "working.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace pelor {

class ResultsViews {
public:
    /// The raw sample `stats` (read only, it must outlive the views).
    explicit ResultsViews(const TSampleStats& stats) : stats_(stats) {}

    /// From now on the raw sample.
    void showRaw() { groups_.reset(); }
    /// From now on `sample`, a checked grouped sample, of which the views keep a copy. The same
    /// groups again keep the copy they have, so that what was made of them is not made again.
    void showGroups(const GroupedSample& sample);

    /// The grouped sample shown, nullptr for the raw one.
    const GroupedSample* groups() const { return groups_.get(); }

    /// What a view was made of, to tell later whether it still shows the sample shown.
    class Made {
    public:
        Made() = default;

    private:
        friend class ResultsViews;
        TSampleStats stats_;
        std::shared_ptr<const GroupedSample> groups_;
        bool any_ = false;
    };
    Made made() const;
    /// Whether `made` is of the sample shown now: the same raw values, n, k and M, or the same
    /// groups.
    bool isShown(const Made& made) const;

    /// The points of a chart: BuilderKind::DistributionFunctionChart, EqualIntervalChart or
    /// EqualProbabilityChart. Returns what the chart cannot show, in words, empty when it shows
    /// all: for an interval series's equal-probability histogram, which has no points, what
    /// grouped data cannot give (GroupedLimitsText); for a histogram that stops short, why.
    std::string chartPoints(BuilderKind chart, const Conventions& conventions,
                            const PointSink& point) const;
    /// Whether the chart's points are joined straight (the ogive of an interval series) rather
    /// than as steps.
    bool joinsStraight(BuilderKind chart) const;
    /// The rows of a histogram's table: BuilderKind::EqualIntervalTable or EqualProbabilityTable.
    /// The raw tables are their builders' cells, row by row.
    void histogramTable(BuilderKind table, const Conventions& conventions,
                        const RowSink& row) const;
    /// The characteristics, and a law's criteria, at level alpha.
    void characteristicsTable(double alpha, const Conventions& conventions,
                              const RowSink& row) const;
    void criteriaTable(TheoreticalLaw law, double alpha, const Conventions& conventions,
                       const RowSink& row) const;
    /// The law fitted to the sample shown, for the curve over the charts.
    LawFit lawFit(TheoreticalLaw law) const;
    /// The legend of the working's symbols, said once under "Обозначения": grouped data adds
    /// its own symbols to the raw sample's.
    std::vector<std::vector<std::string>> workingLegend() const;
    /// The working of one topic.
    WorkingSection topicWorking(WorkingTopic topic, TheoreticalLaw law, double alpha,
                                const Conventions& conventions) const;

    /// The sentence beneath an error's message: for the raw sample what in its values caused it,
    /// for grouped data what the error means.
    std::string explanation(BuilderKind builder, const std::exception& error) const;

private:
    const TSampleStats& stats_;
    std::shared_ptr<const GroupedSample> groups_;
};

/// The same values, n, k and M.
bool SameSample(const TSampleStats& a, const TSampleStats& b);

} // namespace pelor
