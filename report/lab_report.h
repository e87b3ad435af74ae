// SPDX-License-Identifier: MIT
#pragma once

// The lab report's content: every text and point of one computed sample, gathered once from the
// engine so that the document, the plain text and the printout all show the same texts as the
// windows. Nothing here knows a file format.

#include "builder_output.h"
#include "sample_stats.h"
#include "theoretical_laws.h"

#include <string>
#include <vector>

namespace pelor {

/// A table as the windows show it: rows[0] is the header row, every text in UTF-8.
struct ReportTable {
    std::string caption;
    std::vector<std::vector<std::string>> rows;
    /// Set when the builder stopped with an error: the rows are those delivered before it, and
    /// this is the Russian sentence that says so.
    std::string failure;
};

/// A step chart: its title and the points in the order the builder delivered them.
struct ReportChart {
    std::string title;
    std::vector<ChartPoint> points;
    /// The left axis ends at `maximum` when set (the distribution function's 1.02), otherwise
    /// it follows the data.
    bool fixedMaximum = false;
    double maximum = 0;
    std::string failure;
};

/// One of the four point estimates: the main window's caption, the value's text.
struct ReportEstimate {
    enum class Symbol { Mean, UnbiasedVariance, BiasedVariance, StandardDeviation };
    Symbol symbol;
    std::string caption;
    std::string value;
};

/// Where the sample came from and how the report is dated.
struct ReportSource {
    /// The sample file's name without its folder; empty when the values were typed.
    std::string fileName;
    /// The date printed in the heading, e.g. "22.12.2026".
    std::string date;
    /// The law of the goodness-of-fit tables and the significance level of those and of the
    /// confidence intervals: the results window's choice, normal and 0,05 unless changed.
    TheoreticalLaw law = TheoreticalLaw::Normal;
    double alpha = 0.05;
};

struct LabReport {
    std::string programName;
    std::string title;
    std::string date;
    std::string fileName;
    std::int32_t sampleSize = 0;
    std::int32_t intervalCount = 0;
    /// The variational series, FloatToStr texts of x(1)..x(n).
    std::vector<std::string> series;
    /// The number of (№, X) column pairs the series is laid out in, in every format alike.
    int seriesColumnPairs = 1;
    std::vector<ReportEstimate> estimates;
    ReportTable distributionFunction;
    /// The number of (X, F*(x)) column groups the distribution-function table is laid out in on
    /// pages and in the document; the plain text keeps one.
    int distributionFunctionColumnPairs = 1;
    ReportTable equalInterval;
    ReportTable equalProbability;
    ReportChart distributionChart;
    ReportChart equalIntervalChart;
    ReportChart equalProbabilityChart;
    /// The numerical characteristics and the criteria of the chosen law. Their rows are not all
    /// full: a row with a text in column 0 only is a title, a note or a verdict that spans the
    /// table; a row with column 0 and column 4 only is a name and its value.
    ReportTable characteristics;
    ReportTable goodnessOfFit;
};

/// How a row of a characteristics or criteria table is laid out.
enum class ReportRowKind { Cells, Note, NameValue };
ReportRowKind RowKind(const std::vector<std::string>& row);

/// A table of rows[0] as its header and rows of two cells laid out in `groups` column groups side
/// by side, read along a row and then down, as the variational series is: the header repeated
/// for every group, row r holding the entries r·groups + 1 .. r·groups + groups of `rows` (the
/// last row perhaps fewer).
std::vector<std::vector<std::string>>
InColumnGroups(const std::vector<std::vector<std::string>>& rows, int groups);

/// The report of the sample in `stats`, which must hold a successful compute (SampleSize and
/// SortedValues of the same compute). A builder that stops with an error leaves its table or
/// chart as far as it came, with a note; the estimates' errors (which a successful compute rules
/// out) propagate.
LabReport BuildLabReport(const TSampleStats& stats, const ReportSource& source);

/// The most (№, X) column pairs the variational series is laid out in.
inline constexpr int kSeriesColumnPairs = 5;

/// The column pairs for a series of these texts: as many as fit across an A4 page in the
/// report's font, up to kSeriesColumnPairs, and no more than there are values.
int SeriesColumnPairs(const std::vector<std::string>& series);

/// The column groups for the distribution-function table: as many (X, F*(x)) pairs as fit across
/// the narrower of the report's text widths, up to kSeriesColumnPairs, each group at least ten
/// rows long, so a short table stays one column.
int DistributionFunctionColumnPairs(const ReportTable& table);

} // namespace pelor
