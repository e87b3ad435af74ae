// SPDX-License-Identifier: MIT
// What every topic's working must hold, whatever the sample: it is formed without an exception,
// its texts are complete markup, each step's equation reads as one chain, and every number it
// names is written where the step shows it.
#include "random_variates.h"
#include "working.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace pelor {
namespace {

/// Generated samples of every kind a student may type: sizes from 3 to 500, values rounded to a
/// few decimals so that ties and values on boundaries occur, magnitudes from 1E-300 to 1E300,
/// negative values, and all values equal.
std::vector<std::vector<std::string>> GeneratedSamples() {
    std::vector<std::vector<std::string>> samples;
    Xoshiro256StarStar generator(20270102);
    const std::int32_t sizes[] = {3, 4, 5, 7, 10, 20, 50, 101, 120, 250, 500};
    const char* scales[] = {"", "E-300", "E-5", "E5", "E300"};
    int round = 0;
    for (std::int32_t n : sizes) {
        for (const char* scale : scales) {
            std::vector<std::string> texts;
            const int decimals = round++ % 3;
            for (std::int32_t i = 0; i < n; ++i) {
                const auto draw = static_cast<Extended>(generator.next() >> 11) * 0x1p-53L;
                const Extended value = (draw - (round % 2 ? 0.3L : 0.0L)) * 100;
                texts.push_back(FloatToStrF(value, TFloatFormat::ffFixed, 18, decimals) + scale);
            }
            samples.push_back(texts);
        }
    }
    samples.push_back({"5", "5", "5"});
    samples.push_back(std::vector<std::string>(500, "-2,5"));
    samples.push_back({"0", "0", "1E-310", "1E-310"});
    return samples;
}

std::string Joined(const WorkingStep& step) {
    std::string all = step.What + '\n' + step.Formula + '\n' + step.Substituted + '\n' +
                      step.Result + '\n' + step.Note;
    for (const auto& row : step.Rows) {
        for (const std::string& cell : row) {
            all += '\n' + cell;
        }
    }
    return all;
}

void ExpectCompleteMarkup(const std::string& markup, const std::string& where) {
    const std::string plain = MathPlainText(markup);
    for (const char* leftover : {"_{", "^{", "\\bar{", "INF", "NAN"}) {
        EXPECT_EQ(plain.find(leftover), std::string::npos) << where << ": " << plain;
    }
}

TEST(Working, ofEveryTopicIsCompleteForGeneratedSamples) {
    for (const std::vector<std::string>& texts : GeneratedSamples()) {
        TSampleStats stats;
        ASSERT_NO_THROW(LoadSample(stats, std::int32_t(texts.size()), texts)) << texts.front();
        for (TheoreticalLaw law :
             {TheoreticalLaw::Normal, TheoreticalLaw::Uniform, TheoreticalLaw::Exponential}) {
            std::vector<WorkingSection> sections;
            ASSERT_NO_THROW(sections = SolutionWorking(stats, law, 0.05))
                << texts.size() << " values such as " << texts.front();
            ASSERT_EQ(sections.size(), std::size(WorkingTopics));
            for (const WorkingSection& section : sections) {
                ASSERT_FALSE(section.Steps.empty()) << section.Title;
                for (const WorkingStep& step : section.Steps) {
                    const std::string where = section.Title + " / " + step.What + " (" +
                                              std::to_string(texts.size()) + " values such as " +
                                              texts.front() + ")";
                    ExpectCompleteMarkup(Joined(step), where);
                    // The left side is written once: Substituted continues Formula's chain.
                    const std::size_t equals = step.Formula.find(" = ");
                    if (equals != std::string::npos && !step.Substituted.empty()) {
                        const std::string left = step.Formula.substr(0, equals);
                        EXPECT_NE(step.Substituted.rfind(left + " = ", 0), 0U) << where;
                    }
                    const std::string shown = Joined(step);
                    for (const WorkingNumber& number : step.Numbers) {
                        // A quantity formed within the step (n − 1) may be shown as its parts.
                        if (number.Symbol.find(' ') != std::string::npos) {
                            continue;
                        }
                        EXPECT_NE(shown.find(number.Text), std::string::npos)
                            << where << ": " << number.Symbol << " = " << number.Text;
                    }
                }
            }
            for (const std::string& sentence : Conclusions(stats, law, 0.05)) {
                ExpectCompleteMarkup(sentence, "Выводы");
            }
        }
    }
}

TEST(Working, legendIsCompleteMarkupOfTwoColumns) {
    const auto legend = WorkingLegend();
    ASSERT_GT(legend.size(), 1U);
    for (const auto& row : legend) {
        ASSERT_EQ(row.size(), 2U);
        ExpectCompleteMarkup(row[0] + row[1], "legend");
    }
}

} // namespace
} // namespace pelor
