// SPDX-License-Identifier: MIT
#include "lab_report.h"

#include "characteristics.h"
#include "distribution_function.h"
#include "equal_interval.h"
#include "equal_probability.h"
#include "failure_explanation.h"
#include "goodness_of_fit.h"
#include "number_texts.h"
#include "program_titles.h"
#include "sample_fingerprint.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <iterator>
#include <string_view>
#include <utility>

namespace pelor {

namespace {

// The windows show the builders' header texts with leading blanks that centre them in a narrow
// grid column; a report's columns are measured to their contents, so the blanks go.
std::string TrimmedHeader(const std::string& text) {
    // Blank or empty text makes the search return npos, and substr(npos) would throw, so that case
    // gives an empty string instead. Trailing blanks are kept.
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

// Why a builder stopped: the sentence the results window shows beneath the error's message.
std::string FailureSentence(const TSampleStats& stats, BuilderKind builder,
                            const std::exception& error) {
    // Both branches give a non-empty sentence. AddFailure and AddChart test the failure text for
    // emptiness to tell a builder that threw from one that finished, so this must stay true.
    const std::string why = FailureExplanation(stats, builder, error);
    return why.empty() ? "Построение прервано: ошибка вычисления." : "Построение прервано. " + why;
}

// Runs a builder that hands over one cell at a time and lets the grid grow to whatever row and
// column arrive, in whatever order. An exception becomes the table's failure text, and the cells
// received before it stay, so a half-built table can still be shown above its explanation.
ReportTable CollectTable(std::string caption, BuilderKind builder,
                         const std::function<void(const TSampleStats&, const CellSink&)>& build,
                         const TSampleStats& stats) {
    ReportTable table;
    table.caption = std::move(caption);
    try {
        build(stats, [&table](int row, int col, const std::string& text) {
            // This test must come before the casts. A row of -1 would become the largest
            // std::size_t, adding 1 would wrap to 0, and the resize would empty the table before
            // the index went out of range.
            if (row < 0 || col < 0)
                return;
            // Growing on demand leaves rows of unequal length. A first cell at row 3, column 2
            // creates rows 0 to 3, of which 0 to 2 have no cells and row 3 has three, the first
            // two empty. Readers of rows therefore check each row's size before indexing.
            if (table.rows.size() <= std::size_t(row))
                table.rows.resize(std::size_t(row) + 1);
            std::vector<std::string>& cells = table.rows[std::size_t(row)];
            if (cells.size() <= std::size_t(col))
                cells.resize(std::size_t(col) + 1);
            // Row 0 is the header, the one row whose blanks are mere centring; body texts are kept
            // as given.
            cells[std::size_t(col)] = row == 0 ? TrimmedHeader(text) : text;
        });
    } catch (const std::exception& error) {
        table.failure = FailureSentence(stats, builder, error);
    }
    return table;
}

// A characteristics or criteria table: its rows with the kinds the engine gave them.
ReportTable CollectRows(std::string caption, BuilderKind builder,
                        const std::function<void(const TSampleStats&, const RowSink&)>& build,
                        const TSampleStats& stats) {
    ReportTable table;
    table.caption = std::move(caption);
    try {
        // Unlike CollectTable's sink, this one receives a whole row, so a row number sent twice
        // replaces the earlier row and its kind.
        build(stats, [&table](int row, const TableRow& cells) {
            if (row < 0)
                return;
            if (table.rows.size() <= std::size_t(row)) {
                table.rows.resize(std::size_t(row) + 1);
                // The kinds grow in step with the rows so that one index serves both. Rows skipped
                // over by the builder get the plain Cells kind until they arrive themselves.
                table.kinds.resize(std::size_t(row) + 1, ReportRowKind::Cells);
            }
            std::vector<std::string>& texts = table.rows[std::size_t(row)];
            texts = cells.Cells;
            if (row == 0) {
                for (std::string& text : texts)
                    text = TrimmedHeader(text);
            }
            table.kinds[std::size_t(row)] = cells.Kind;
        });
    } catch (const std::exception& error) {
        table.failure = FailureSentence(stats, builder, error);
    }
    return table;
}

// Points are kept in the order the builder sends them. As with the tables, those sent before an
// exception remain and the failure text is set beside them.
ReportChart CollectChart(std::string title, BuilderKind builder,
                         const std::function<void(const TSampleStats&, const PointSink&)>& build,
                         const TSampleStats& stats) {
    ReportChart chart;
    chart.title = std::move(title);
    try {
        build(stats, [&chart](ChartPoint point) { chart.points.push_back(point); });
    } catch (const std::exception& error) {
        chart.failure = FailureSentence(stats, builder, error);
    }
    return chart;
}

// The working never throws for a sample a compute accepted; should one step fail all the same,
// the report says so where the working would stand rather than lose the whole file.
WorkingSection TopicWorkingOrNote(const TSampleStats& stats, WorkingTopic topic, TheoreticalLaw law,
                                  double alpha, const Conventions& conventions) {
    try {
        return TopicWorking(stats, topic, law, alpha, conventions);
    } catch (const std::exception&) {
        WorkingStep note;
        note.What = "Ход решения не построен: ошибка вычисления.";
        // The note keeps the topic and its usual title, because ReportOutline finds a section by
        // its topic: the failure then appears in the place where the working belongs.
        return {topic, WorkingTitle(topic), {note}};
    }
}

} // namespace

// Copies the part of the report that needs no computation. The law, the level, the answers and the
// conventions are not copied here, since they take effect through the calculations in
// BuildLabReport.
LabReport ReportOfSource(const ReportSource& source) {
    LabReport report;
    report.programName = kProgramName;
    report.title = kProgramTitle;
    report.date = source.date;
    report.fileName = source.fileName;
    report.student = source.student;
    report.group = source.group;
    report.variant = source.variant;
    report.teacher = source.teacher;
    report.includeWorking = source.includeWorking;
    return report;
}

// Fills the report from a raw sample. Each table, chart, working section, the conclusions and the
// answer check catch their own std::exception, so one failure leaves the others intact. The
// fingerprint, the mean, the spread and the series have no such guard: an exception there leaves
// this function and no report is returned.
LabReport BuildLabReport(const TSampleStats& stats, const ReportSource& source) {
    LabReport report = ReportOfSource(source);
    report.sampleSize = stats.SampleSize;
    report.intervalCount = stats.IntervalCount;
    report.fingerprint = SampleFingerprint(stats);
    // Everything below uses this applied form and not source.conventions, so the listed
    // conventions, the captions and the calculations agree with each other.
    const Conventions conventions = AsApplied(source.conventions, stats.IntervalCount);
    if (!conventions.IsDefault())
        for (const auto& [name, choice] : ConventionLines(conventions))
            report.conventions.push_back(name + ": " + choice);

    // The same calls and formats as the main window's compute, so the texts are the same.
    const double mean = SampleMean(stats);
    const SampleSpreadResult spread = SampleSpread(stats, mean);
    using Symbol = ReportEstimate::Symbol;
    report.estimates = {
        {Symbol::Mean, "Несмещенная состоятельная оценка мат. ожидания:", EstimateText(mean)},
        {Symbol::UnbiasedVariance,
         "Несмещённая состоятельная оценка дисперсии:", EstimateText(spread.UnbiasedVariance)},
        {Symbol::BiasedVariance,
         "Смещённая состоятельная оценка дисперсии:", EstimateText(spread.BiasedVariance)},
        {Symbol::StandardDeviation,
         "Оценка среднеквадратичного отклонения:", EstimateText(spread.StandardDeviation)},
    };

    report.series.reserve(std::size_t(stats.SampleSize));
    // The sorted values are read from index 1 up to and including SampleSize, so the array must
    // hold at least SampleSize + 1 elements; element 0 is not part of the series.
    for (std::int32_t i = 1; i <= stats.SampleSize; ++i)
        report.series.push_back(FloatToStr(stats.SortedValues[std::size_t(i)]));
    // Has to follow the loop, because the number of pairs is chosen from the finished texts. The
    // distribution function's groups below depend on their collected table in the same way.
    report.seriesColumnPairs = SeriesColumnPairs(report.series);

    report.distributionFunction =
        CollectTable(kDistributionFunctionTableTitle, BuilderKind::DistributionFunctionTable,
                     DistributionFunctionTableRows, stats);
    report.distributionFunctionColumnPairs =
        DistributionFunctionColumnPairs(report.distributionFunction);
    report.equalInterval = CollectTable(kEqualIntervalTableTitle, BuilderKind::EqualIntervalTable,
                                        EqualIntervalTableRows, stats);
    report.equalProbability =
        CollectTable(kEqualProbabilityTableTitle, BuilderKind::EqualProbabilityTable,
                     EqualProbabilityTableRows, stats);
    // Added after the tables are collected, so both captions carry the suffix even when a builder
    // failed.
    const std::string intervals = ConventionSuffix(conventions, {.Intervals = true});
    report.equalInterval.caption += intervals;
    report.equalProbability.caption += intervals;

    report.distributionChart =
        CollectChart(kDistributionChartTitle, BuilderKind::DistributionFunctionChart,
                     DistributionFunctionChartPoints, stats);
    // The results window fixes the distribution function's axis at 1.02, so the top step shows.
    report.distributionChart.fixedMaximum = true;
    report.distributionChart.maximum = 1.02;
    report.equalIntervalChart = CollectChart(
        kEqualIntervalChartTitle, BuilderKind::EqualIntervalChart, EqualIntervalChartPoints, stats);
    report.equalProbabilityChart =
        CollectChart(kEqualProbabilityChartTitle, BuilderKind::EqualProbabilityChart,
                     EqualProbabilityChartPoints, stats);

    const std::string level = FloatToStr(source.alpha);
    report.characteristics = CollectRows(
        std::string(kCharacteristicsTitle) + " (α = " + level + ")", BuilderKind::Characteristics,
        [&source, &conventions](const TSampleStats& s, const RowSink& row) {
            CharacteristicsTableRows(s, source.alpha, row, conventions);
        },
        stats);
    report.goodnessOfFit = CollectRows(
        "Проверка согласия с " + LawInstrumental(source.law) + " законом (α = " + level + ")",
        BuilderKind::GoodnessOfFit,
        [&source, &conventions](const TSampleStats& s, const RowSink& row) {
            GoodnessOfFitTableRows(s, source.law, source.alpha, row, conventions);
        },
        stats);

    // Each topic contributes one section, since a failed one is replaced by a note. Without the
    // option both the working and the legend stay empty.
    if (source.includeWorking) {
        report.working.reserve(std::size(WorkingTopics));
        for (const WorkingTopic topic : WorkingTopics)
            report.working.push_back(
                TopicWorkingOrNote(stats, topic, source.law, source.alpha, conventions));
        report.legend = WorkingLegend();
    }
    try {
        report.conclusions = Conclusions(stats, source.law, source.alpha, conventions);
    } catch (const std::exception&) {
        // A report is still written: its results stand without the sentences that sum them up.
        report.conclusions.clear();
    }
    if (!source.answers.empty()) {
        // The header goes in before the check runs. If the check throws, the table still has a
        // row, so ReportOutline still shows it, with the failure sentence beneath.
        ReportTable& check = report.answerCheck;
        check.caption = "Проверка ответов";
        check.rows.push_back({"Ответ", "Вердикт"});
        check.kinds.push_back(ReportRowKind::Cells);
        try {
            // Judgements are matched to the entered texts by index below, which relies on
            // CheckAnswers returning them in the order of source.answers and no more of them than
            // there are answers.
            const std::vector<AnswerJudgement> judged =
                CheckAnswers(stats, source.law, source.alpha, source.answers, conventions);
            for (std::size_t i = 0; i < judged.size(); ++i) {
                const std::string name = AnswerKeyName(judged[i].Key);
                // Five cells, with the answer in the first and the verdict in the fifth, match the
                // minimum of five columns that ReportTableBlock::columns gives a spanning table.
                // An answer whose key has no display name is shown under the key itself.
                check.rows.push_back(
                    {(name.empty() ? judged[i].Key : name) + " = " + source.answers[i].Text, "", "",
                     "", JudgementText(judged[i])});
                check.kinds.push_back(ReportRowKind::NameValue);
            }
        } catch (const std::exception&) {
            check.failure = "Проверка ответов не выполнена: вычисление не удалось";
        }
    }
    return report;
}

// Chooses how many number-and-value pairs stand side by side, from the longest text in the series.
// Lengths are in bytes, which equal characters as long as the texts are plain ASCII.
int SeriesColumnPairs(const std::vector<std::string>& series) {
    // A row never breaks, so a row wider than the page would be cut at its edge. The widths are
    // those of the report's 9.5-point DejaVu Sans on the 175 mm between an A4 page's margins,
    // where a digit, the widest character of a number text, takes 8.1 pixels at 96 dpi and a
    // pair's number cell with its padding 42 pixels: five pairs hold texts of up to 11
    // characters, four up to 15, three any text FloatToStr gives (at most 22 characters).
    std::size_t longest = 0;
    for (const std::string& text : series)
        longest = std::max(longest, text.size());
    // The 175 mm come to about 661 pixels. Five pairs of 11 characters take 5 × (42 + 89.1) =
    // 655.5 and fit; at 12 characters they would take 696, so the choice drops to four.
    const int fit = longest <= 11 ? 5 : longest <= 15 ? 4 : 3;
    // A series shorter than the fit gets one pair per value, so two values give at most two pairs.
    // An empty series would give 0 and is raised to 1, since InColumnGroups and the layout need at
    // least one group.
    return std::max(1, std::min({fit, kSeriesColumnPairs, int(series.size())}));
}

// Chooses how many argument-and-value groups fit side by side, measuring the widest cell of each
// of the first two columns. The result is also limited by the table's length, so that a short
// table is not spread into a few very wide rows.
int DistributionFunctionColumnPairs(const ReportTable& table) {
    // As for the series, a row never breaks. The widths follow the same 9.5-point DejaVu Sans at
    // 96 dpi: a digit 8.1 pixels, and "<" (before the first X) 10.6; a cell's padding and rule
    // 9 pixels. The groups fit across 170 mm (642 pixels), the text width of an office suite's
    // default page and the narrower of the two the report is laid out on.
    constexpr double kDigit = 8.1;
    constexpr double kLess = 10.6;
    constexpr double kCell = 9;
    constexpr double kTextWidth = 170 / 25.4 * 96;
    constexpr std::size_t kRowsPerGroup = 10;
    auto width = [&](const std::string& text) {
        const bool less = !text.empty() && text.front() == '<';
        // The leading "<" has its own width and every other byte counts as a digit. For "<1,5"
        // that is 10.6 + 3 × 8.1 + 9 = 43.9 pixels.
        return (less ? kLess : 0) + kDigit * double(text.size() - (less ? 1 : 0)) + kCell;
    };
    double x = 0, f = 0;
    // Starts at 1 because the header is left out of the measurement. The size checks allow for
    // rows that CollectTable left short or empty.
    for (std::size_t r = 1; r < table.rows.size(); ++r) {
        const std::vector<std::string>& row = table.rows[r];
        if (!row.empty())
            x = std::max(x, width(row[0]));
        if (row.size() > 1)
            f = std::max(f, width(row[1]));
    }
    // The empty table is handled apart because size() - 1 is unsigned and would wrap to a huge
    // count.
    const std::size_t entries = table.rows.empty() ? 0 : table.rows.size() - 1;
    // The fraction is cut, not rounded: cells of 5 and 6 digits measure 49.5 + 57.6 = 107.1
    // pixels, the quotient is just under 6, and 5 groups are used. With no data cells both widths
    // are 0, and the test avoids dividing by zero.
    const int fit = x + f > 0 ? int(kTextWidth / (x + f)) : 1;
    // Rounds up to one group per ten entries begun: 10 entries give 1, 11 give 2 and 23 give (23 +
    // 9) / 10 = 3. No entries give 0, which the last line raises to 1.
    const int longEnough = int((entries + kRowsPerGroup - 1) / kRowsPerGroup);
    return std::max(1, std::min({fit, kSeriesColumnPairs, longEnough}));
}

std::vector<std::vector<std::string>>
InColumnGroups(const std::vector<std::vector<std::string>>& rows, int groups) {
    // Entries run across, not down: five entries in two groups make the rows 1 2, 3 4 and 5, below
    // a header repeated for each group. The last row is left short when the entries run out.
    std::vector<std::vector<std::string>> laid;
    if (rows.empty())
        return laid;
    // A count of zero or less is taken as one; with a step of 0 the loop over the entries would
    // not end.
    const auto per = std::size_t(std::max(1, groups));
    std::vector<std::string> header;
    for (std::size_t g = 0; g < per; ++g)
        header.insert(header.end(), rows.front().begin(), rows.front().end());
    laid.push_back(std::move(header));
    const std::size_t width = rows.front().size();
    for (std::size_t first = 1; first < rows.size(); first += per) {
        std::vector<std::string> row;
        for (std::size_t r = first; r < first + per && r < rows.size(); ++r) {
            std::vector<std::string> cells = rows[r];
            // Short entries are padded to the header's width so that the next group's cells start
            // under their own headings. Longer entries are not cut.
            cells.resize(std::max(cells.size(), width));
            row.insert(row.end(), cells.begin(), cells.end());
        }
        laid.push_back(std::move(row));
    }
    return laid;
}

ReportRowKind RowKind(const ReportTable& table, std::size_t r) {
    // CollectTable fills no kinds, so its tables have rows without one; they count as plain cells.
    return r < table.kinds.size() ? table.kinds[r] : ReportRowKind::Cells;
}

std::size_t ReportTableBlock::columns() const {
    // A spanning table has at least five columns even if its rows hold fewer cells. Other layouts
    // are as wide as their longest row, which gives 0 for a table without rows.
    std::size_t widest = layout == ReportTableLayout::Spanning ? 5 : 0;
    for (const ReportRow& row : rows)
        widest = std::max(widest, row.cells.size());
    return widest;
}

namespace {

// Takes its rows by value so the strings can be moved out. Passing a report's own rows copies them
// first and leaves the report unchanged.
std::vector<ReportRow> CellRows(std::vector<std::vector<std::string>> rows) {
    std::vector<ReportRow> typed;
    typed.reserve(rows.size());
    for (std::vector<std::string>& cells : rows)
        typed.push_back({ReportRowKind::Cells, std::move(cells)});
    return typed;
}

void AddFailure(std::vector<ReportBlock>& outline, const std::string& failure) {
    if (!failure.empty())
        outline.emplace_back(std::in_place_type<ReportParagraphBlock>, failure);
}

void AddTable(std::vector<ReportBlock>& outline, const ReportTable& table, bool spanning) {
    ReportTableBlock block{table.caption,
                           spanning ? ReportTableLayout::Spanning : ReportTableLayout::Measured,
                           1,
                           {0},
                           {},
                           {}};
    block.rows.reserve(table.rows.size());
    // The row kinds matter in the spanning layout alone; a measured table has all its rows set to
    // plain cells, whatever its kinds say.
    for (std::size_t r = 0; r < table.rows.size(); ++r)
        block.rows.push_back({spanning ? RowKind(table, r) : ReportRowKind::Cells, table.rows[r]});
    outline.push_back(std::move(block));
    AddFailure(outline, table.failure);
}

void AddChart(std::vector<ReportBlock>& outline, const ReportChart& chart) {
    outline.emplace_back(std::in_place_type<ReportChartBlock>, &chart);
    // The chart's title is put before its failure because the sentence stands as a paragraph of
    // its own and would not otherwise say what it refers to.
    if (!chart.failure.empty())
        outline.emplace_back(std::in_place_type<ReportParagraphBlock>,
                             chart.title + ": " + chart.failure);
}

} // namespace

// Turns a report into the sequence of blocks in reading order. Tables are copied into their
// blocks, but charts, estimates, working sections, the legend and the conclusions are held as
// pointers into the report. The report must therefore outlive the outline and be neither moved nor
// changed while the outline is in use.
std::vector<ReportBlock> ReportOutline(const LabReport& report) {
    std::vector<ReportBlock> outline;
    outline.reserve(32);

    const bool grouped = report.grouped.has_value();
    // An empty optional compares unequal to any value, so this is false for a raw sample, and a
    // true value implies grouped.
    const bool intervals = report.grouped == GroupedKind::Intervals;
    const std::string total = "n = Σnᵢ = " + std::to_string(report.groupedTotal);
    ReportHeadingBlock heading{report.programName,
                               report.title,
                               {"Дата: " + report.date, "Код выборки: " + report.fingerprint}};
    if (grouped)
        heading.lines.push_back("Результаты " + std::string(GroupedMark) + ": " + total +
                                ", число групп " + std::to_string(report.groupCount));
    outline.push_back(std::move(heading));

    ReportTitleBlock title;
    // The pairs hold pointers so the fields are not copied just to be tested. A blank field is
    // left out, and with all four blank the title block is not added at all.
    for (const auto& [label, text] :
         {std::pair{"Студент", &report.student}, std::pair{"Группа", &report.group},
          std::pair{"Вариант", &report.variant}, std::pair{"Преподаватель", &report.teacher}}) {
        if (!text->empty())
            title.fields.emplace_back(label, *text);
    }
    if (!title.fields.empty())
        outline.push_back(std::move(title));

    ReportLinesBlock source{"Исходные данные", {}};
    if (!report.fileName.empty())
        source.lines.push_back("Файл выборки: " + report.fileName);
    if (grouped) {
        source.lines.push_back(intervals
                                   ? "Данные: интервальный ряд (интервалы [aᵢ; bᵢ) и частоты nᵢ)"
                                   : "Данные: дискретный ряд (значения xᵢ и частоты nᵢ)");
        source.lines.push_back("Объём выборки: " + total);
        source.lines.push_back("Число групп: " + std::to_string(report.groupCount));
        // For grouped data a count of 0 means there is no histogram line to print; a raw sample
        // prints its count unconditionally.
        if (report.intervalCount > 0)
            source.lines.push_back((intervals ? "Число интервалов гистограммы: k = "
                                              : "Число интервалов гистограмм: k = ") +
                                   std::to_string(report.intervalCount) +
                                   (intervals ? " (интервалы ряда)" : ""));
    } else {
        source.lines.push_back("Объём выборки: n = " + std::to_string(report.sampleSize));
        source.lines.push_back("Число интервалов гистограмм: k = " +
                               std::to_string(report.intervalCount));
    }
    outline.push_back(std::move(source));
    if (!report.conventions.empty())
        outline.push_back(ReportLinesBlock{"Соглашения", report.conventions});

    // A table of grouped data that has not a row to show is its caption over the sentence that
    // says why; a raw sample's tables have their header at least.
    auto addTable = [&](const ReportTable& table, bool spanning) {
        if (grouped && table.rows.empty())
            outline.push_back(ReportLinesBlock{table.caption, {table.failure}});
        else
            AddTable(outline, table, spanning);
    };

    // Grouped data has its statistical series in place of the variational series, whose
    // values it does not hold one by one.
    if (grouped) {
        addTable(report.groups, false);
    } else {
        // The series is given a header and numbers from 1, then laid out by InColumnGroups. The
        // same pair count goes into the block, so the cells and the layout agree.
        std::vector<std::vector<std::string>> series{{"№", "X"}};
        series.reserve(report.series.size() + 1);
        for (std::size_t i = 0; i < report.series.size(); ++i)
            series.push_back({std::to_string(i + 1), report.series[i]});
        const int pairs = std::max(1, report.seriesColumnPairs);
        outline.push_back(ReportTableBlock{kSeriesTitle,
                                           ReportTableLayout::Groups,
                                           pairs,
                                           {},
                                           CellRows(InColumnGroups(series, pairs)),
                                           {}});
    }

    // The legend goes with the first working the report shows, when it has a symbol to explain.
    bool legendShown = false;
    auto addWorking = [&](WorkingTopic topic) {
        if (!report.includeWorking)
            return;
        for (const WorkingSection& section : report.working) {
            if (section.Topic != topic)
                continue;
            // The flag is read before it is set, so the first section shown takes the legend and
            // later ones get a null pointer. A legend of fewer than two entries is not attached,
            // and then the flag stays unset.
            const auto* legend = legendShown || report.legend.size() < 2 ? nullptr : &report.legend;
            legendShown = legendShown || legend != nullptr;
            outline.push_back(
                ReportWorkingBlock{"Ход решения: " + section.Title, &section, legend});
        }
    };

    const std::string estimates =
        grouped ? "Точечные оценки " + std::string(GroupedMark) : std::string("Точечные оценки");
    // The failure replaces the estimates block only when there are no estimates; if some exist,
    // they are shown and the failure text is not.
    if (report.estimates.empty() && !report.estimatesFailure.empty())
        outline.push_back(ReportLinesBlock{estimates, {report.estimatesFailure}});
    else
        outline.push_back(ReportEstimatesBlock{estimates, &report.estimates});
    addWorking(WorkingTopic::Estimates);

    // The distribution function's both columns are numbers, aligned right.
    const ReportTable& function = report.distributionFunction;
    // Guards a count below 1. With several groups the block carries the rows twice: laid side by
    // side, and again in their original two-column form as its last member.
    const int groups = std::max(1, report.distributionFunctionColumnPairs);
    if (grouped && function.rows.empty())
        addTable(function, false);
    else if (intervals)
        // The ogive's three columns: the interval end, the accumulated frequency and F*, all
        // numbers.
        outline.push_back(ReportTableBlock{
            function.caption, ReportTableLayout::Measured, 1, {}, CellRows(function.rows), {}});
    else if (groups > 1)
        outline.push_back(ReportTableBlock{function.caption,
                                           ReportTableLayout::Groups,
                                           groups,
                                           {},
                                           CellRows(InColumnGroups(function.rows, groups)),
                                           CellRows(function.rows)});
    else
        outline.push_back(ReportTableBlock{function.caption,
                                           ReportTableLayout::Measured,
                                           1,
                                           {},
                                           CellRows(function.rows),
                                           CellRows(function.rows)});
    // Grouped data without rows had its failure written by addTable above, so adding it here would
    // print the sentence twice.
    if (!grouped || !function.rows.empty())
        AddFailure(outline, function.failure);
    AddChart(outline, report.distributionChart);
    addWorking(WorkingTopic::DistributionFunction);
    addTable(report.equalInterval, false);
    AddChart(outline, report.equalIntervalChart);
    // What an interval series cannot give is said once, where its equal-probability histogram
    // would stand.
    if (intervals) {
        if (!report.groupedLimits.empty())
            outline.push_back(
                ReportLinesBlock{kEqualProbabilityChartTitle, {report.groupedLimits}});
    } else {
        addTable(report.equalProbability, false);
        AddChart(outline, report.equalProbabilityChart);
    }
    addWorking(WorkingTopic::Intervals);
    addTable(report.characteristics, true);
    addWorking(WorkingTopic::Characteristics);
    addTable(report.goodnessOfFit, true);
    addWorking(WorkingTopic::Pearson);
    addWorking(WorkingTopic::Kolmogorov);
    // The table has rows exactly when there were answers to judge, as BuildLabReport adds the
    // header first; without answers nothing is shown.
    if (!report.answerCheck.rows.empty())
        AddTable(outline, report.answerCheck, true);
    if (!report.conclusions.empty())
        outline.push_back(ReportConclusionsBlock{"Выводы", &report.conclusions});
    return outline;
}

// Joins the parts that are present, so an absent substitution leaves no doubled sign: "a / b", ""
// and "2" give "a / b = 2". With all three empty the result is empty.
std::string StepEquation(const WorkingStep& step) {
    std::string equation;
    for (const std::string* part : {&step.Formula, &step.Substituted, &step.Result}) {
        if (part->empty())
            continue;
        if (!equation.empty())
            equation += " = ";
        equation += *part;
    }
    return equation;
}

std::string StepCheckLine(const WorkingStep& step) {
    const std::string check = WorkingCheckText(step.Check);
    // At least one of the two is empty here, so joining them gives the other one alone, without a
    // stray colon.
    if (check.empty() || step.Note.empty())
        return check + step.Note;
    return check + ": " + step.Note;
}

// Accepts digits, the listed signs, comma, blank and "E", and refuses the text at the first other
// character. At least one digit or an infinity sign is required, so "-" and empty text are not
// numbers, while "−∞" is. The decimal mark expected is the comma: "1.5" counts as text.
bool IsNumberText(const std::string& markup) {
    // Read as the runs' letters, so that a number with an exponent in a superscript counts too.
    static constexpr std::string_view kSigns[] = {"−", "–", "∞"};
    bool digit = false;
    for (const MathRun& run : ParseMath(markup)) {
        const std::string_view text = run.Text;
        for (std::size_t i = 0; i < text.size();) {
            const char c = text[i];
            if (c >= '0' && c <= '9') {
                digit = true;
                ++i;
                continue;
            }
            if (c == ',' || c == '-' || c == '+' || c == 'E' || c == '<' || c == '>' || c == ' ') {
                ++i;
                continue;
            }
            bool sign = false;
            for (std::string_view s : kSigns) {
                // These signs take several bytes in UTF-8, so each is compared whole and skipped
                // by its full length; stepping one byte would land inside a character and be
                // refused.
                if (text.substr(i).starts_with(s)) {
                    digit = digit || s == "∞";
                    i += s.size();
                    sign = true;
                    break;
                }
            }
            if (!sign)
                return false;
        }
    }
    return digit;
}

// Lists, in ascending order, the columns holding at least one body cell that is not a number. The
// header row is skipped, as its words would mark every column as text. A column whose body cells
// are all empty is not listed.
std::vector<int> TextColumns(const std::vector<std::vector<std::string>>& rows) {
    std::vector<int> left;
    std::size_t columns = 0;
    for (const std::vector<std::string>& row : rows)
        columns = std::max(columns, row.size());
    for (std::size_t c = 0; c < columns; ++c) {
        for (std::size_t r = 1; r < rows.size(); ++r) {
            // An elided run of terms ("…") says nothing of its column.
            if (c < rows[r].size() && !rows[r][c].empty() && rows[r][c] != "…" &&
                !IsNumberText(rows[r][c])) {
                left.push_back(int(c));
                // One such cell settles the column; going on would list it again for each further
                // text cell.
                break;
            }
        }
    }
    return left;
}

} // namespace pelor
