// SPDX-License-Identifier: MIT
// The lab report of grouped data: the same LabReport as a raw sample's, gathered from the
// results of grouped_results.h and the working of grouped_working.h. Every part is gathered on
// its own: one that cannot be had leaves a sentence in its place, and the rest of the report
// stands.
#include "lab_report.h"

#include "failure_explanation.h"
#include "grouped_results.h"
#include "grouped_working.h"
#include "number_texts.h"
#include "program_titles.h"
#include "sample_fingerprint.h"

#include <exception>
#include <iterator>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

namespace pelor {

namespace {

// What a part says when this build does not compute it from grouped data.
constexpr char kNotAvailable[] = "По сгруппированным данным этот раздел пока не вычисляется.";

std::string Marked(const std::string& caption) {
    return caption + " " + std::string(GroupedMark);
}

// Why a part stopped. A part of the grouped results that is not there throws a plain
// std::logic_error (never one of its kinds, which say what is wrong with an argument); every
// other error is the engine's, said as the results window says it.
std::string FailureSentence(const std::exception& error) {
    if (typeid(error) == typeid(std::logic_error))
        return kNotAvailable;
    const std::string why = ErrorExplanation(error);
    return why.empty() ? "Построение прервано: ошибка вычисления." : "Построение прервано. " + why;
}

template <typename Part> void Gather(std::string& failure, Part part) {
    try {
        part();
    } catch (const std::exception& error) {
        failure = FailureSentence(error);
    }
}

std::string TrimmedHeader(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

// A table of cells (a series, a histogram, the distribution function). A note row says why the
// table stops short: it becomes the failure, the sentence the outline sets beneath the table.
void FillCells(ReportTable& table, const std::vector<TableRow>& rows) {
    table.rows.reserve(rows.size());
    for (const TableRow& row : rows) {
        if (row.Kind == TableRowKind::Note) {
            if (!row.Cells.empty())
                table.failure = row.Cells.front();
            continue;
        }
        table.rows.push_back(row.Cells);
    }
    if (!table.rows.empty())
        for (std::string& text : table.rows.front())
            text = TrimmedHeader(text);
}

// A characteristics or criteria table: the rows with the kinds the engine gave them.
void FillRows(ReportTable& table, const std::vector<TableRow>& rows) {
    table.rows.reserve(rows.size());
    table.kinds.reserve(rows.size());
    for (const TableRow& row : rows) {
        table.rows.push_back(row.Cells);
        table.kinds.push_back(row.Kind);
    }
    if (!table.rows.empty())
        for (std::string& text : table.rows.front())
            text = TrimmedHeader(text);
}

// The histogram's table and chart; a histogram that cannot be formed says why under both, as a
// raw builder's error does.
void FillHistogram(ReportTable& table, ReportChart& chart,
                   GroupedHistogram (*form)(const GroupedSample&, const Conventions&),
                   const GroupedSample& sample, const Conventions& conventions) {
    GroupedHistogram histogram;
    Gather(table.failure, [&] { histogram = form(sample, conventions); });
    if (!table.failure.empty()) {
        chart.failure = table.failure;
        return;
    }
    Gather(table.failure, [&] { FillCells(table, TableOf(histogram)); });
    if (!histogram.NotApplicable.empty()) {
        chart.failure = histogram.NotApplicable;
        if (histogram.Bins.empty())
            return;
    }
    Gather(chart.failure, [&] { chart.points = ChartPointsOf(histogram); });
}

// The code a teacher reads off a hand-in, of the groups as the grid shows them: a line of the
// fields' texts per group, so that the same groups give the same code however they were typed.
std::string GroupsFingerprint(const GroupedSample& sample) {
    std::vector<std::string> lines;
    lines.reserve(sample.Groups.size());
    for (std::size_t g = 0; g < sample.Groups.size(); ++g) {
        std::string line;
        for (const std::string& field : GroupFieldTexts(sample, g))
            line += (line.empty() ? "" : ";") + field;
        lines.push_back(std::move(line));
    }
    return SampleFingerprint(lines);
}

WorkingSection NoteSection(WorkingTopic topic, const std::string& note) {
    WorkingStep step;
    step.What = note;
    return {topic, WorkingTitle(topic) + " " + std::string(GroupedMark), {step}};
}

} // namespace

LabReport BuildLabReport(const GroupedSample& sample, const ReportSource& source) {
    LabReport report = ReportOfSource(source);
    report.grouped = sample.Kind;
    report.groupedTotal = sample.Total();
    report.groupCount = sample.Groups.size();
    report.fingerprint = GroupsFingerprint(sample);
    const bool intervals = sample.Kind == GroupedKind::Intervals;

    // An interval series keeps its own intervals; a value series's k follows the conventions'
    // rule for n = Σ ni, as a raw sample's does.
    // k stays 0 where it cannot be had: the histograms then say why, and the heading leaves it out.
    if (intervals) {
        report.intervalCount = std::int32_t(sample.Groups.size());
    } else {
        std::string unused;
        Gather(unused, [&] {
            report.intervalCount =
                GroupedIntervalCount(report.groupedTotal, source.conventions).IntervalCount;
        });
    }
    const Conventions conventions = report.intervalCount > 0
                                        ? AsApplied(source.conventions, report.intervalCount)
                                        : source.conventions;
    if (!conventions.IsDefault())
        for (const auto& [name, choice] : ConventionLines(conventions))
            report.conventions.push_back(name + ": " + choice);

    report.groups.caption = "Статистический ряд";
    Gather(report.groups.failure, [&] { FillCells(report.groups, GroupsTable(sample)); });

    // The main window's texts of the four estimates.
    Gather(report.estimatesFailure, [&] {
        const GroupedEstimates estimates = GroupedEstimatesOf(sample);
        using Symbol = ReportEstimate::Symbol;
        report.estimates = {
            {Symbol::Mean,
             "Несмещенная состоятельная оценка мат. ожидания:", EstimateText(estimates.Mean)},
            {Symbol::UnbiasedVariance, "Несмещённая состоятельная оценка дисперсии:",
             EstimateText(estimates.UnbiasedVariance)},
            {Symbol::BiasedVariance,
             "Смещённая состоятельная оценка дисперсии:", EstimateText(estimates.BiasedVariance)},
            {Symbol::StandardDeviation,
             "Оценка среднеквадратичного отклонения:", EstimateText(estimates.StandardDeviation)},
        };
    });

    // A value series's exact distribution function; an interval series's ogive, a broken line
    // through the accumulated relative frequencies at the interval ends.
    report.distributionFunction.caption = Marked(
        intervals ? "Накопленные частоты на концах интервалов" : kDistributionFunctionTableTitle);
    report.distributionChart.title =
        intervals ? "Кумулята (накопленные относительные частоты)" : kDistributionChartTitle;
    report.distributionChart.brokenLine = intervals;
    report.distributionChart.fixedMaximum = true;
    report.distributionChart.maximum = 1.02;
    {
        GroupedDistribution distribution;
        Gather(report.distributionFunction.failure,
               [&] { distribution = GroupedDistributionOf(sample); });
        if (report.distributionFunction.failure.empty()) {
            Gather(report.distributionFunction.failure,
                   [&] { FillCells(report.distributionFunction, TableOf(distribution)); });
            Gather(report.distributionChart.failure,
                   [&] { report.distributionChart.points = ChartPointsOf(distribution); });
        } else {
            report.distributionChart.failure = report.distributionFunction.failure;
        }
    }
    if (!intervals)
        report.distributionFunctionColumnPairs =
            DistributionFunctionColumnPairs(report.distributionFunction);

    const std::string intervalRule =
        intervals ? std::string() : ConventionSuffix(conventions, {.Intervals = true});
    report.equalInterval.caption = Marked(kEqualIntervalTableTitle) + intervalRule;
    report.equalIntervalChart.title = kEqualIntervalChartTitle;
    FillHistogram(report.equalInterval, report.equalIntervalChart, GroupedEqualIntervalHistogram,
                  sample, conventions);
    if (intervals) {
        Gather(report.groupedLimits, [&] { report.groupedLimits = GroupedLimitsText(sample); });
    } else {
        report.equalProbability.caption = Marked(kEqualProbabilityTableTitle) + intervalRule;
        report.equalProbabilityChart.title = kEqualProbabilityChartTitle;
        FillHistogram(report.equalProbability, report.equalProbabilityChart,
                      GroupedEqualProbabilityHistogram, sample, conventions);
    }

    const std::string level = FloatToStr(source.alpha);
    report.characteristics.caption = Marked(kCharacteristicsTitle) + " (α = " + level + ")";
    Gather(report.characteristics.failure, [&] {
        const CharacteristicsResult result =
            GroupedCharacteristics(sample, source.alpha, conventions);
        FillRows(report.characteristics, TableOf(result));
        if (result.Stopped)
            std::rethrow_exception(result.Stopped);
    });
    report.goodnessOfFit.caption = "Проверка согласия с " + LawInstrumental(source.law) +
                                   " законом " + std::string(GroupedMark) + " (α = " + level + ")";
    Gather(report.goodnessOfFit.failure, [&] {
        FillRows(report.goodnessOfFit,
                 TableOf(GroupedGoodnessOfFit(sample, source.law, source.alpha, conventions)));
    });

    if (source.includeWorking) {
        // The working of all topics at once, or topic by topic where that fails, so that one
        // topic's trouble leaves the others' working in the report.
        try {
            report.working = GroupedSolutionWorking(sample, source.law, source.alpha, conventions);
        } catch (const std::exception&) {
            report.working.clear();
            report.working.reserve(std::size(WorkingTopics));
            for (const WorkingTopic topic : WorkingTopics) {
                try {
                    report.working.push_back(
                        GroupedTopicWorking(sample, topic, source.law, source.alpha, conventions));
                } catch (const std::exception& error) {
                    report.working.push_back(
                        NoteSection(topic, typeid(error) == typeid(std::logic_error)
                                               ? kNotAvailable
                                               : "Ход решения не построен: ошибка вычисления."));
                }
            }
        }
        report.legend = GroupedWorkingLegend();
    }
    try {
        report.conclusions = GroupedConclusions(sample, source.law, source.alpha, conventions);
    } catch (const std::logic_error& error) {
        report.conclusions.clear();
        if (typeid(error) == typeid(std::logic_error))
            report.conclusions.push_back(kNotAvailable);
    } catch (const std::exception&) {
        // As for a raw sample: the results stand without the sentences that sum them up.
        report.conclusions.clear();
    }

    if (!source.answers.empty()) {
        ReportTable& check = report.answerCheck;
        check.caption = "Проверка ответов";
        check.rows.push_back({"Ответ", "Вердикт"});
        check.kinds.push_back(ReportRowKind::Cells);
        try {
            const std::vector<AnswerJudgement> judged =
                AnswerCheck(sample, source.law, source.alpha, conventions).judge(source.answers);
            for (std::size_t i = 0; i < judged.size(); ++i) {
                const std::string name = AnswerKeyName(judged[i].Key);
                check.rows.push_back(
                    {(name.empty() ? judged[i].Key : name) + " = " + source.answers[i].Text, "", "",
                     "", JudgementText(judged[i])});
                check.kinds.push_back(ReportRowKind::NameValue);
            }
        } catch (const std::exception& error) {
            check.failure = typeid(error) == typeid(std::logic_error)
                                ? "Проверка ответов по сгруппированным данным пока не выполняется."
                                : "Проверка ответов не выполнена: вычисление не удалось";
        }
    }
    return report;
}

} // namespace pelor
