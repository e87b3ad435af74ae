// SPDX-License-Identifier: MIT
#pragma once

// The lab report's content: every text and point of one computed sample, gathered once from the
// engine so that the document, the plain text and the printout all show the same texts as the
// windows. Nothing here knows a file format.

#include "answer_check.h"
#include "builder_output.h"
#include "grouped_sample.h"
#include "sample_stats.h"
#include "theoretical_laws.h"
#include "working.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace pelor {

/// How a row of a table is laid out: cell by cell; one text across the whole row (a title, a
/// note, a verdict); a name over the first four columns and its value over the rest. The
/// engine's own word for it, given with every characteristics and criteria row.
using ReportRowKind = TableRowKind;

/// A table as the windows show it: rows[0] is the header row, every text in UTF-8.
struct ReportTable {
    std::string caption;
    std::vector<std::vector<std::string>> rows;
    /// The layout of each row of a characteristics or criteria table, as its builder gave it;
    /// empty for the tables whose rows are all cells.
    std::vector<ReportRowKind> kinds;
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
    /// Straight lines from point to point (the ogive of an interval series) rather than steps.
    bool brokenLine = false;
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
    /// The optional title block of a lab as it is handed in; an empty field is left out.
    std::string student;
    std::string group;
    std::string variant;
    std::string teacher;
    /// Whether each task's results are followed by their working.
    bool includeWorking = true;
    /// A student's answers to check against the results ("Проверка ответов"); none by default.
    std::vector<StudentAnswer> answers;
    /// The textbook's conventions the results follow; the stats must be loaded under the same
    /// (their k). Any choice not the default is named in the tables it changes, and all are
    /// listed in "Соглашения".
    Conventions conventions;
};

struct LabReport {
    std::string programName;
    std::string title;
    std::string date;
    std::string fileName;
    /// The title block's fields and the choice of the working, as the source gave them.
    std::string student;
    std::string group;
    std::string variant;
    std::string teacher;
    bool includeWorking = true;
    std::int32_t sampleSize = 0;
    std::int32_t intervalCount = 0;
    /// "Соглашения": one "name: choice" line per convention, all five, when any of them is not
    /// the default; empty otherwise, and the report then has no such section.
    std::vector<std::string> conventions;
    /// The sample's code (SampleFingerprint), printed in the heading.
    std::string fingerprint;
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
    /// full: `kinds` tells a title, note or verdict that spans the table and a name with its
    /// value from a row of cells.
    ReportTable characteristics;
    ReportTable goodnessOfFit;
    /// The working of every topic in the order of WorkingTopics, at the source's law and level;
    /// empty when the working is left out.
    std::vector<WorkingSection> working;
    /// The symbols the working uses, rows[0] the header; empty when the working is left out.
    std::vector<std::vector<std::string>> legend;
    /// The check of the source's answers: a header, then each answer ("Выборочное среднее x̄ =
    /// 4,2") with its verdict as a name/value row; empty without answers.
    ReportTable answerCheck;
    /// The sentences of "Выводы" (markup), with or without the working.
    std::vector<std::string> conclusions;

    /// Set for the report of grouped data, empty for a raw sample. Such a report's n is
    /// groupedTotal (sampleSize stays 0: the total may exceed a raw sample's range), its
    /// statistical series `groups` stands where the variational series would, and `series` is
    /// empty. Of an interval series the distribution function is the ogive, and `groupedLimits`
    /// says in words what such a series cannot give, where the equal-probability histogram
    /// would stand.
    std::optional<GroupedKind> grouped;
    std::int64_t groupedTotal = 0;
    std::size_t groupCount = 0;
    ReportTable groups;
    std::string groupedLimits;
    /// Why the point estimates are missing, when they are: a grouped part not available or an
    /// error of a sum. A raw report's estimates are always there.
    std::string estimatesFailure;
};

/// The layout of row r of the table: its builder's kind, cells where it gave none.
ReportRowKind RowKind(const ReportTable& table, std::size_t r);

/// A row of a table in the outline: its kind and its cells as the builder delivered them.
struct ReportRow {
    ReportRowKind kind = ReportRowKind::Cells;
    std::vector<std::string> cells;
    /// A note's text.
    const std::string& note() const { return cells[0]; }
    /// A name/value row's name and value.
    const std::string& name() const { return cells[0]; }
    const std::string& value() const { return cells[4]; }
};

/// How a table's columns share the width.
enum class ReportTableLayout {
    /// Column groups of two cells repeated across the whole width (the series, the distribution
    /// function when it runs in groups), each group split as the widest texts of its two
    /// columns need.
    Groups,
    /// Each column as wide as its widest text.
    Measured,
    /// Rows of every kind over at least five columns: a note across the row, a name over columns
    /// 0..3 and its value over the rest.
    Spanning,
};

/// The report's heading: the program, the title, then the lines about the sample.
struct ReportHeadingBlock {
    std::string programName;
    std::string title;
    std::vector<std::string> lines;
};

/// A ruled table: rows[0] is the header row (shaded, centred, repeated on every page the table
/// goes on to); columns in `leftColumns` are aligned left, the rest (numbers) right.
struct ReportTableBlock {
    std::string caption;
    ReportTableLayout layout = ReportTableLayout::Measured;
    /// For ReportTableLayout::Groups: how many groups of two columns a row holds.
    int groups = 1;
    std::vector<int> leftColumns;
    std::vector<ReportRow> rows;
    /// Set for a table that runs in column groups only to fill a page (the distribution
    /// function): its header and entries one to a line, as a plain text, which has no page
    /// width, shows them, the first column to the left.
    std::vector<ReportRow> entries;
    /// The number of columns every row is laid out in.
    std::size_t columns() const;
};

/// The lab's title block: each field set, as a label and its text ("Студент", "Иванов И. И."),
/// in the order student, group, variant, teacher.
struct ReportTitleBlock {
    std::vector<std::pair<std::string, std::string>> fields;
};

/// A part of plain lines under its caption: "Исходные данные".
struct ReportLinesBlock {
    std::string caption;
    std::vector<std::string> lines;
};

/// The working of one topic after its results: its caption, the legend of the symbols (with the
/// first working of the report only, otherwise null), then each step: what is computed, its
/// equation (StepEquation), the note, the control's outcome, the table of its rows. Every text is
/// markup; the section and the legend are those of the LabReport.
struct ReportWorkingBlock {
    std::string caption;
    const WorkingSection* section = nullptr;
    const std::vector<std::vector<std::string>>* legend = nullptr;
};

/// "Выводы": the sentences (markup) one to a paragraph.
struct ReportConclusionsBlock {
    std::string caption;
    const std::vector<std::string>* sentences = nullptr;
};

/// The four point estimates under their caption.
struct ReportEstimatesBlock {
    std::string caption;
    const std::vector<ReportEstimate>* estimates = nullptr;
};

struct ReportChartBlock {
    const ReportChart* chart = nullptr;
};

/// A sentence under the table or chart before it: why its builder stopped. Set in italics.
struct ReportParagraphBlock {
    std::string text;
};

/// One block of the report. A new kind is one more alternative here, and every format that
/// draws the outline is then told by its compiler to draw it too.
using ReportBlock = std::variant<ReportHeadingBlock, ReportTitleBlock, ReportLinesBlock,
                                 ReportTableBlock, ReportEstimatesBlock, ReportChartBlock,
                                 ReportParagraphBlock, ReportWorkingBlock, ReportConclusionsBlock>;

/// The report as every format draws it: its blocks in their order, every text resolved. The
/// estimates, charts, working and conclusions are those of `report`, which must outlive the
/// outline. The order is a lab's: the heading, the title block when a field is set, "Исходные
/// данные" with the variational series, then each task's results followed by its working (when
/// the report includes it), then "Выводы" when there are any. Of grouped data the heading says
/// so with n = Σni and the number of groups, "Исходные данные" is followed by the statistical
/// series, an interval series has the ogive for the distribution function and, in place of the
/// equal-probability histogram, the sentence of what it cannot give; a part that could not be
/// had is its caption over the sentence that says why.
std::vector<ReportBlock> ReportOutline(const LabReport& report);

/// A step's equation as one line of markup: its formula, the same with the numbers and the
/// result, joined by " = ", the empty ones left out.
std::string StepEquation(const WorkingStep& step);

/// A step's control and note as one line of markup: the control's outcome in words followed by
/// the note ("Контроль не выполнен: Σ p*_{j} = 0,99"), or the note alone; empty when neither.
std::string StepCheckLine(const WorkingStep& step);

/// Whether a cell of a working's table holds a number (digits, signs, the decimal comma, an
/// exponent, ∞ or a range "1–3"): such cells are aligned right, the others left.
bool IsNumberText(const std::string& markup);

/// The columns of a working's table aligned left: those with a text that is not a number below
/// the header.
std::vector<int> TextColumns(const std::vector<std::vector<std::string>>& rows);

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

/// A report with what it takes from its source as it stands: the program's name and title, the
/// date, the file's name, the title block and the choice of the working.
LabReport ReportOfSource(const ReportSource& source);

/// The report of a checked grouped sample (grouped_results.h): the same outline, every result
/// marked "по сгруппированным данным", the statistical series in place of the variational
/// series, and what grouped data cannot give said once in words.
LabReport BuildLabReport(const GroupedSample& sample, const ReportSource& source);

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
