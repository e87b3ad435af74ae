// SPDX-License-Identifier: MIT
// The working of grouped data: every number it substitutes is the typed grouped result or the
// table text it names, every control sum is recomputed here, the method of products ends at the
// estimates the main window shows, and whatever the groups, every topic is worked without an
// exception in complete markup.
#include "grouped_results.h"
#include "grouped_working.h"
#include "random_variates.h"
#include "statistics_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pelor {
namespace {

__extension__ typedef __int128 Whole;

std::string WholeString(Whole value) {
    if (value < 0) {
        return "-" + WholeString(-value);
    }
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value != 0);
    return digits;
}

struct ValueGroup {
    double X;
    std::int64_t N;
};

struct IntervalGroup {
    double A;
    double B;
    std::int64_t N;
};

GroupedSample Values(const std::vector<ValueGroup>& groups) {
    GroupedSample sample;
    sample.Kind = GroupedKind::Values;
    for (const ValueGroup& g : groups) {
        sample.Groups.push_back({g.X, g.X, g.N});
    }
    return sample;
}

GroupedSample Intervals(const std::vector<IntervalGroup>& groups) {
    GroupedSample sample;
    sample.Kind = GroupedKind::Intervals;
    for (const IntervalGroup& g : groups) {
        sample.Groups.push_back({g.A, g.B, g.N});
    }
    return sample;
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

// The first number of the section with the symbol, searched from the step whose What starts
// with `what` (any step when empty).
const WorkingNumber* Find(const WorkingSection& section, const std::string& symbol,
                          const std::string& what = {}) {
    for (const WorkingStep& step : section.Steps) {
        if (!what.empty() && step.What.rfind(what, 0) != 0) {
            continue;
        }
        for (const WorkingNumber& number : step.Numbers) {
            if (number.Symbol == symbol) {
                return &number;
            }
        }
    }
    return nullptr;
}

const WorkingStep* StepOf(const WorkingSection& section, const std::string& what) {
    for (const WorkingStep& step : section.Steps) {
        if (step.What.rfind(what, 0) == 0) {
            return &step;
        }
    }
    return nullptr;
}

// ----- the estimates -----

struct ProductsCase {
    const char* Name;
    GroupedSample Sample;
    bool Products; ///< equally spaced: the method of products applies
};

std::vector<ProductsCase> EstimatesCases() {
    return {
        {"values", Values({{10, 2}, {12, 5}, {14, 8}, {16, 4}, {18, 1}}), true},
        {"decimal values", Values({{0.1, 3}, {0.2, 0}, {0.3, 7}, {0.4, 2}}), true},
        {"intervals", Intervals({{0, 10, 3}, {10, 20, 7}, {20, 30, 10}, {30, 40, 4}}), true},
        {"negative intervals", Intervals({{-7.5, -2.5, 4}, {-2.5, 2.5, 1}, {2.5, 7.5, 4}}), true},
        {"huge total",
         Values({{1, 123456789012345}, {2, 987654321098765}, {3, 5}, {4, 77777777777}}), true},
        {"tiny values", Values({{1e-310, 3}, {2e-310, 4}, {3e-310, 1}}), true},
        {"large values", Values({{1e300, 3}, {2e300, 4}, {3e300, 1}}), true},
        {"unequal steps", Values({{1, 3}, {2, 5}, {4, 2}}), false},
        {"unequal midpoints", Intervals({{0, 1, 3}, {1, 3, 5}, {3, 6, 2}}), false},
        {"one group", Values({{5, 7}}), false},
        {"one interval", Intervals({{2, 4, 3}}), false},
    };
}

std::vector<ProductsCase> ManyGroups() {
    std::vector<ValueGroup> groups;
    for (int i = 0; i < 40; ++i) {
        groups.push_back({1.5 + 0.5 * i, static_cast<std::int64_t>((i * 37) % 11)});
    }
    std::vector<ValueGroup> uneven = groups;
    uneven.back().X += 1;
    return {{"40 values", Values(groups), true}, {"40 uneven values", Values(uneven), false}};
}

TEST(GroupedWorking, estimatesEndAtTheEstimatesShownAndEveryControlIsRecomputed) {
    std::vector<ProductsCase> cases = EstimatesCases();
    for (ProductsCase& c : ManyGroups()) {
        cases.push_back(std::move(c));
    }
    for (const ProductsCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const GroupedSample& sample = c.Sample;
        const GroupedEstimates estimates = GroupedEstimatesOf(sample);
        const WorkingSection section =
            GroupedTopicWorking(sample, WorkingTopic::Estimates, TheoreticalLaw::Normal, 0.05);
        EXPECT_EQ(section.Topic, WorkingTopic::Estimates);
        EXPECT_NE(section.Title.find("по сгруппированным данным"), std::string::npos);

        const std::int64_t n = sample.Total();
        ASSERT_NE(Find(section, "n"), nullptr);
        EXPECT_EQ(Find(section, "n")->Text, std::to_string(n));
        EXPECT_EQ(Find(section, "n")->Value, static_cast<Extended>(estimates.SampleSize));

        // Each estimate is the typed one, in the main window's text.
        const struct {
            const char* Symbol;
            Extended Value;
        } shown[] = {{"\\bar{x}", estimates.Mean},
                     {"S^{2}", estimates.BiasedVariance},
                     {"S^{2}_{о}", estimates.UnbiasedVariance},
                     {"S_{о}", estimates.StandardDeviation}};
        for (const auto& estimate : shown) {
            bool found = false;
            for (const WorkingStep& step : section.Steps) {
                for (const WorkingNumber& number : step.Numbers) {
                    if (number.Symbol == estimate.Symbol && step.Result == number.Text) {
                        found = true;
                        EXPECT_EQ(number.Value, estimate.Value) << estimate.Symbol;
                        EXPECT_EQ(number.Text, EstimateText(estimate.Value)) << estimate.Symbol;
                    }
                }
            }
            EXPECT_TRUE(found) << estimate.Symbol << " is no step's result";
        }

        const WorkingStep* control = StepOf(section, "Контроль");
        if (!c.Products) {
            EXPECT_EQ(control, nullptr);
            EXPECT_NE(StepOf(section, "Оценки по определениям"), nullptr);
            continue;
        }
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->Check, WorkingCheck::Holds);

        // C, h and the sums, recomputed from the groups.
        std::size_t zero = 0;
        for (std::size_t i = 0; i < sample.Groups.size(); ++i) {
            if (sample.Groups[i].Frequency > sample.Groups[zero].Frequency) {
                zero = i;
            }
        }
        ASSERT_NE(Find(section, "C"), nullptr);
        EXPECT_EQ(Find(section, "C")->Text, FloatToStr(sample.Representative(zero)));
        const Extended h =
            static_cast<Extended>(sample.Representative(1)) - sample.Representative(0);
        ASSERT_NE(Find(section, "h"), nullptr);
        EXPECT_EQ(Find(section, "h")->Text, FloatToStr(h));
        Whole s1 = 0;
        Whole s2 = 0;
        Whole s3 = 0;
        for (std::size_t i = 0; i < sample.Groups.size(); ++i) {
            const Whole u = static_cast<Whole>(i) - static_cast<Whole>(zero);
            const Whole f = sample.Groups[i].Frequency;
            s1 += f * u;
            s2 += f * u * u;
            s3 += f * (u + 1) * (u + 1);
        }
        ASSERT_EQ(s3, s2 + 2 * s1 + n);
        EXPECT_EQ(Find(section, "Σn_{i}·u_{i}")->Text, WholeString(s1));
        EXPECT_EQ(Find(section, "Σn_{i}·u_{i}^{2}")->Text, WholeString(s2));
        EXPECT_EQ(Find(section, "Σn_{i}·(u_{i} + 1)^{2}")->Text, WholeString(s3));
        EXPECT_EQ(control->Result, WholeString(s3));

        // The table's row of sums holds the same figures.
        const WorkingStep* table = StepOf(section, "Условные варианты");
        ASSERT_NE(table, nullptr);
        const std::vector<std::string>& sums = table->Rows.back();
        EXPECT_EQ(sums, (std::vector<std::string>{"Σ", "", std::to_string(n), "", WholeString(s1),
                                                  WholeString(s2), WholeString(s3)}));
        const std::size_t rows = sample.Groups.size() <= 20 ? sample.Groups.size() : 11;
        EXPECT_EQ(table->Rows.size(), rows + 2);

        // M1* and M2* as substituted recompute by hand to the estimates shown.
        const WorkingNumber* m1 = Find(section, "M^{*}_{1}");
        const WorkingNumber* m2 = Find(section, "M^{*}_{2}");
        ASSERT_NE(m1, nullptr);
        ASSERT_NE(m2, nullptr);
        EXPECT_EQ(m1->Value, static_cast<Extended>(s1) / static_cast<Extended>(n));
        EXPECT_EQ(m2->Value, static_cast<Extended>(s2) / static_cast<Extended>(n));
        const Extended m1Read = StrToFloat(m1->Text);
        const Extended m2Read = StrToFloat(m2->Text);
        const Extended hRead = StrToFloat(FloatToStr(h));
        const Extended cRead = StrToFloat(FloatToStr(sample.Representative(zero)));
        EXPECT_EQ(EstimateText(m1Read * hRead + cRead), EstimateText(estimates.Mean));
        EXPECT_EQ(EstimateText((m2Read - m1Read * m1Read) * hRead * hRead),
                  EstimateText(estimates.BiasedVariance));
    }
}

// A textbook exercise worked by hand: C = 14, h = 2, Σn·u = −3, Σn·u² = 21, Σn·(u + 1)² = 35.
TEST(GroupedWorking, methodOfProductsOfATextbookSeries) {
    const GroupedSample sample = Values({{10, 2}, {12, 5}, {14, 8}, {16, 4}, {18, 1}});
    const WorkingSection section =
        GroupedTopicWorking(sample, WorkingTopic::Estimates, TheoreticalLaw::Normal, 0.05);
    const struct {
        const char* Symbol;
        const char* Text;
    } expected[] = {
        {"n", "20"},
        {"C", "14"},
        {"h", "2"},
        {"Σn_{i}·u_{i}", "-3"},
        {"Σn_{i}·u_{i}^{2}", "21"},
        {"Σn_{i}·(u_{i} + 1)^{2}", "35"},
        {"M^{*}_{1}", "-0,15"},
        {"M^{*}_{2}", "1,05"},
        {"\\bar{x}", "13,7"},
        {"S^{2}", "4,11"},
    };
    for (const auto& e : expected) {
        const WorkingNumber* number = Find(section, e.Symbol);
        ASSERT_NE(number, nullptr) << e.Symbol;
        EXPECT_EQ(number->Text, e.Text) << e.Symbol;
    }
    const WorkingStep* control = StepOf(section, "Контроль");
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->Substituted, "21 + 2·(-3) + 20");
    EXPECT_EQ(control->Result, "35");
    const WorkingStep* mean = StepOf(section, "Выборочное среднее");
    ASSERT_NE(mean, nullptr);
    EXPECT_EQ(mean->Formula, "\\bar{x} = M^{*}_{1}·h + C");
    EXPECT_EQ(mean->Substituted, "(-0,15)·2 + 14");
}

// ----- every topic, whatever the groups -----

void ExpectCompleteMarkup(const std::string& markup, const std::string& where) {
    const std::string plain = MathPlainText(markup);
    for (const char* leftover : {"_{", "^{", "\\bar{", "INF", "NAN"}) {
        EXPECT_EQ(plain.find(leftover), std::string::npos) << where << ": " << plain;
    }
}

// Grouped samples of every kind a problem gives: value and interval series, equally spaced or
// not, of 1 to 60 groups, zero frequencies, totals from 3 to beyond 10^12, magnitudes from
// 1E-300 to 1E300, negative values.
std::vector<GroupedSample> GeneratedGroupedSamples() {
    std::vector<GroupedSample> samples;
    Xoshiro256StarStar generator(20270102);
    const auto draw = [&] { return static_cast<Extended>(generator.next() >> 11) * 0x1p-53L; };
    const std::size_t counts[] = {1, 2, 3, 5, 8, 21, 60};
    const double scales[] = {1, 1e-300, 1e-5, 1e5, 1e300};
    const std::int64_t frequencies[] = {3, 40, 1000, 1'000'000'000'000};
    int round = 0;
    for (std::size_t k : counts) {
        for (double scale : scales) {
            for (std::int64_t most : frequencies) {
                ++round;
                const bool intervals = round % 2 == 0;
                const bool even = round % 3 != 0;
                GroupedSample sample;
                sample.Kind = intervals ? GroupedKind::Intervals : GroupedKind::Values;
                double at = static_cast<double>((draw() - 0.5L) * 100) * scale;
                const double step = (round % 5 + 1) * 0.5 * scale;
                for (std::size_t i = 0; i < k; ++i) {
                    const double width = even ? step : step * static_cast<double>(1 + draw() * 3);
                    const auto frequency =
                        static_cast<std::int64_t>(draw() * static_cast<Extended>(most));
                    sample.Groups.push_back({at, intervals ? at + width : at, frequency});
                    at += width;
                }
                while (sample.Total() < MinGroupedTotal) {
                    ++sample.Groups[sample.Groups.size() / 2].Frequency;
                }
                samples.push_back(sample);
            }
        }
    }
    return samples;
}

TEST(GroupedWorking, ofEveryBuiltTopicIsCompleteForGeneratedSamples) {
    for (const GroupedSample& sample : GeneratedGroupedSamples()) {
        const std::string groups = std::to_string(sample.Groups.size()) + " groups from " +
                                   FloatToStr(sample.Groups.front().Low) +
                                   ", n = " + std::to_string(sample.Total());
        for (TheoreticalLaw law :
             {TheoreticalLaw::Normal, TheoreticalLaw::Uniform, TheoreticalLaw::Exponential}) {
            for (WorkingTopic topic : {WorkingTopic::Estimates}) {
                WorkingSection section;
                ASSERT_NO_THROW(section = GroupedTopicWorking(sample, topic, law, 0.05)) << groups;
                ASSERT_FALSE(section.Steps.empty()) << section.Title;
                EXPECT_NE(section.Title.find("по сгруппированным данным"), std::string::npos);
                for (const WorkingStep& step : section.Steps) {
                    const std::string where =
                        section.Title + " / " + step.What + " (" + groups + ")";
                    ExpectCompleteMarkup(Joined(step), where);
                    const std::size_t equals = step.Formula.find(" = ");
                    if (equals != std::string::npos && !step.Substituted.empty()) {
                        const std::string left = step.Formula.substr(0, equals);
                        EXPECT_NE(step.Substituted.rfind(left + " = ", 0), 0U) << where;
                    }
                    const std::string shown = Joined(step);
                    for (const WorkingNumber& number : step.Numbers) {
                        if (number.Symbol.find(' ') != std::string::npos) {
                            continue;
                        }
                        EXPECT_NE(shown.find(number.Text), std::string::npos)
                            << where << ": " << number.Symbol << " = " << number.Text;
                    }
                    EXPECT_NE(step.Check, WorkingCheck::Fails) << where << ": " << step.Note;
                }
            }
        }
    }
}

} // namespace
} // namespace pelor
