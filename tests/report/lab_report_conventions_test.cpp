// SPDX-License-Identifier: MIT
// The report under conventions other than the default: a "Соглашения" section listing all five,
// the tables and captions a choice changes naming it, the working of the topics not worked under
// it left out, and the check of answers by the same conventions. Under the defaults none of that
// appears.
#include "lab_report.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace pelor {
namespace {

TSampleStats Sample(const Conventions& conventions) {
    std::vector<std::string> texts;
    for (const char* text : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "12", "15"})
        texts.emplace_back(text);
    TSampleStats stats;
    LoadSample(stats, static_cast<std::int32_t>(texts.size()), texts, nullptr, conventions);
    return stats;
}

LabReport Report(const Conventions& conventions) {
    ReportSource source;
    source.date = "02.01.2027";
    source.conventions = conventions;
    // Q1 is 3,75 by interpolation and 3,5 as the median of x(1)..x(6).
    source.answers = {{"q1", "3,5"}};
    return BuildLabReport(Sample(conventions), source);
}

const ReportLinesBlock* ConventionsBlock(const LabReport& report) {
    static std::vector<ReportBlock> outline;
    outline = ReportOutline(report);
    for (const ReportBlock& block : outline) {
        if (const auto* lines = std::get_if<ReportLinesBlock>(&block);
            lines != nullptr && lines->caption == "Соглашения")
            return lines;
    }
    return nullptr;
}

bool WorkingLeftOut(const LabReport& report, WorkingTopic topic) {
    for (const WorkingSection& section : report.working) {
        if (section.Topic == topic)
            return section.Steps.size() == 1 &&
                   section.Steps[0].What.starts_with("Ход решения не показан");
    }
    return false;
}

TEST(ReportConventions, theDefaultsAddNothing) {
    const LabReport report = Report({});
    EXPECT_TRUE(report.conventions.empty());
    EXPECT_EQ(ConventionsBlock(report), nullptr);
    EXPECT_EQ(report.equalInterval.caption.find('('), std::string::npos);
    for (const WorkingTopic topic : WorkingTopics)
        EXPECT_FALSE(WorkingLeftOut(report, topic)) << static_cast<int>(topic);
    ASSERT_EQ(report.answerCheck.rows.size(), 2u);
    EXPECT_EQ(report.answerCheck.rows[1][4].rfind("неверно", 0), 0u)
        << report.answerCheck.rows[1][4];
}

TEST(ReportConventions, areListedNamedAndFollowedByTheCheck) {
    Conventions c;
    c.Intervals = IntervalRule::Sturges;
    c.Quartiles = QuartileRule::Halves;
    const LabReport report = Report(c);
    const ReportLinesBlock* block = ConventionsBlock(report);
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->lines.size(), 5u);
    EXPECT_EQ(block->lines[0], "Число интервалов: k по формуле Стёрджеса k = 1 + 3,322·lg n, "
                               "округлённой до ближайшего целого");
    EXPECT_EQ(block->lines[2], "σ нормального закона: σ по исправленной оценке S");
    // 1 + 3,322·lg 12 = 4,585: five intervals, where the course's rule takes 3.
    EXPECT_EQ(report.intervalCount, 5);
    EXPECT_NE(report.equalInterval.caption.find("(k по формуле Стёрджеса"), std::string::npos);
    EXPECT_NE(report.equalProbability.caption.find("(k по формуле Стёрджеса"), std::string::npos);
    EXPECT_FALSE(WorkingLeftOut(report, WorkingTopic::Intervals));
    EXPECT_FALSE(WorkingLeftOut(report, WorkingTopic::Characteristics));
    EXPECT_FALSE(WorkingLeftOut(report, WorkingTopic::Pearson));
    EXPECT_FALSE(WorkingLeftOut(report, WorkingTopic::Kolmogorov));
    EXPECT_FALSE(WorkingLeftOut(report, WorkingTopic::Estimates));
    ASSERT_EQ(report.answerCheck.rows.size(), 2u);
    EXPECT_EQ(report.answerCheck.rows[1][4].rfind("верно", 0), 0u) << report.answerCheck.rows[1][4];
}

TEST(ReportConventions, workTheCriteriaAndTheQuartilesUnderTheirChoices) {
    Conventions c;
    c.Quartiles = QuartileRule::Halves;
    c.Merge = MergeMeasure::Observed;
    c.MergeTo = MergeDirection::Smaller;
    c.Sigma = SigmaEstimate::Biased;
    c.KolmogorovAt = KolmogorovPoints::Bounds;
    const LabReport report = Report(c);
    for (const WorkingTopic topic : WorkingTopics)
        EXPECT_FALSE(WorkingLeftOut(report, topic)) << static_cast<int>(topic);
    for (const WorkingSection& section : report.working) {
        for (const WorkingStep& step : section.Steps) {
            // Q1 as the median of x(1)..x(6): 3,5, the value the check of answers takes.
            if (step.What == "Нижний квартиль") {
                EXPECT_EQ(step.Result, "3,5");
            }
        }
    }
}

// k by Sturges' formula or typed: the intervals step names the rule and gives the k the
// tables use.
TEST(ReportConventions, workTheNumberOfIntervalsByTheChosenRule) {
    Conventions sturges;
    sturges.Intervals = IntervalRule::Sturges;
    Conventions typed;
    typed.Intervals = IntervalRule::Typed;
    typed.TypedIntervals = 4;
    Conventions tooMany = typed;
    tooMany.TypedIntervals = 40;
    const struct {
        Conventions Choices;
        const char* What;
        const char* Substituted;
        std::int32_t K;
        const char* Note;
    } cases[] = {
        // 1 + 3,322·lg 12 = 4,585.
        {sturges, "Число интервалов по формуле Стёрджеса", "[1 + 3,322·lg 12] = [4,58504]", 5,
         "по формуле Стёрджеса"},
        {typed, "Число интервалов задано", "", 4, "k = 4 задано"},
        // A typed k is held to n, and the report names the k used.
        {tooMany, "Число интервалов задано", "", 12, "k = 12 задано"},
    };
    for (const auto& c : cases) {
        const LabReport report = Report(c.Choices);
        SCOPED_TRACE(c.Note);
        EXPECT_EQ(report.intervalCount, c.K);
        const WorkingStep* step = nullptr;
        for (const WorkingSection& section : report.working) {
            for (const WorkingStep& s : section.Steps) {
                if (section.Topic == WorkingTopic::Intervals && s.What == c.What)
                    step = &s;
            }
        }
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->Substituted, c.Substituted);
        EXPECT_EQ(step->Result, std::to_string(c.K));
        EXPECT_NE(step->Note.find(c.Note), std::string::npos) << step->Note;
    }
}

} // namespace
} // namespace pelor
