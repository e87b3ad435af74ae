// SPDX-License-Identifier: MIT
#include "working.h"

#include "builder_helpers.h"
#include "characteristics.h"
#include "conventions.h"
#include "equal_interval.h"
#include "number_texts.h"
#include "sample_stats.h"
#include "statistics_texts.h"

#include "case_name.h"
#include "criteria_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

namespace pelor {
namespace {

const std::vector<double> Worked = {1, 2, 2.5, 3, 4, 4, 5.5, 6, 7, 7};

// 500 values of ten digits and more, spread over three orders of magnitude, so that every text
// the table shows is rounded.
std::vector<double> ManyDigits() {
    std::vector<double> values;
    for (int i = 1; i <= 500; ++i) {
        values.push_back(std::fmod(i * 7.3890560989, 97.0) * std::sqrt(i) / 3.0);
    }
    return values;
}

struct WorkingCase {
    const char* Sentence;
    std::vector<double> Values;
    double Alpha;
};

std::ostream& operator<<(std::ostream& out, const WorkingCase& c) {
    return out << c.Sentence;
}

const WorkingCase Cases[] = {
    {"three values", {2, 7, 4}, 0.05},
    {"the worked ten values at 0.1", Worked, 0.1},
    {"the worked ten values at 0.05", Worked, 0.05},
    {"the worked ten values at 0.01", Worked, 0.01},
    {"a hundred values with ties on every inner boundary", BellSample(), 0.05},
    {"all values equal", {5, 5, 5, 5}, 0.05},
    {"negative values", {-3, -1, 0, 2, 5, 8}, 0.05},
    {"500 whole values full of ties", WideSample(), 0.01},
    {"500 values of many digits", ManyDigits(), 0.05},
    {"huge values", {1e150, 2e150, 4e150, 4e150}, 0.1},
    {"subnormal values", {1e-320, 2e-320, 4e-320}, 0.05},
};

// Which field of a characteristic a number of the working names.
enum class Field { Value, Low, High };

struct Named {
    CharacteristicId Id;
    Field Of;
};

// The characteristic a symbol names. A and B in the modal interval's steps are its ends; x(1)
// and x(n) are the table's rows in their own steps and the range, elsewhere values of the
// sample; every other symbol means the same in every step.
std::optional<Named> NamedBy(const WorkingStep& step, const std::string& symbol) {
    const bool modal =
        step.What.starts_with("Мода") || step.What.find("модальн") != std::string::npos;
    if ((modal || step.What.starts_with("Модальный")) && (symbol == "A" || symbol == "B")) {
        return Named{CharacteristicId::ModalInterval, symbol == "A" ? Field::Low : Field::High};
    }
    const bool extremes = step.What.starts_with("Наименьшее") ||
                          step.What.starts_with("Наибольшее") || step.What.starts_with("Размах");
    if (symbol == "x_{(1)}" && !extremes) {
        return std::nullopt;
    }
    using enum CharacteristicId;
    static const std::map<std::string, Named> symbols = {
        {"n", {SampleSize, Field::Value}},
        {"x_{(1)}", {Minimum, Field::Value}},
        {"x_{(n)}", {Maximum, Field::Value}},
        {"R", {Range, Field::Value}},
        {"\\bar{x}", {Mean, Field::Value}},
        {"S", {StandardDeviation, Field::Value}},
        {"Me", {Median, Field::Value}},
        {"Q_{1}", {LowerQuartile, Field::Value}},
        {"Q_{3}", {UpperQuartile, Field::Value}},
        {"Mo", {Mode, Field::Value}},
        {"m_{2}", {M2, Field::Value}},
        {"m_{3}", {M3, Field::Value}},
        {"m_{4}", {M4, Field::Value}},
        {"A", {Skewness, Field::Value}},
        {"E", {Kurtosis, Field::Value}},
        {"V", {Variation, Field::Value}},
        {"S / √n", {StandardError, Field::Value}},
        {"α", {Level, Field::Value}},
        {"γ", {Confidence, Field::Value}},
        {"t", {StudentQuantile, Field::Value}},
        {"\\bar{x} − t·S / √n", {MeanInterval, Field::Low}},
        {"\\bar{x} + t·S / √n", {MeanInterval, Field::High}},
        {"χ^{2}(α/2; n − 1)", {ChiSquareQuantiles, Field::Low}},
        {"χ^{2}(1 − α/2; n − 1)", {ChiSquareQuantiles, Field::High}},
        {"(n − 1)·S^{2} / χ^{2}(1 − α/2; n − 1)", {VarianceInterval, Field::Low}},
        {"(n − 1)·S^{2} / χ^{2}(α/2; n − 1)", {VarianceInterval, Field::High}},
        {"√((n − 1)·S^{2} / χ^{2}(1 − α/2; n − 1))", {DeviationInterval, Field::Low}},
        {"√((n − 1)·S^{2} / χ^{2}(α/2; n − 1))", {DeviationInterval, Field::High}},
    };
    const auto found = symbols.find(symbol);
    return found == symbols.end() ? std::nullopt : std::optional<Named>(found->second);
}

// The texts of the table's value cell: one, or the two ends of an interval ("(a; b)",
// "3: [a; b]").
std::vector<std::string> CellParts(const std::string& cell) {
    static const std::regex pair(R"(^(?:\d+: )?[(\[](.+); (.+)[)\]]$)");
    std::smatch match;
    if (std::regex_match(cell, match, pair)) {
        return {match[1], match[2]};
    }
    return {cell};
}

struct Table {
    CharacteristicsResult Result;
    std::map<CharacteristicId, std::string> Cells;
};

Table TableFor(const TSampleStats& stats, double alpha) {
    Table table{Characteristics(stats, alpha), {}};
    const std::vector<TableRow> rows = TableOf(table.Result);
    for (std::size_t i = 0; i < table.Result.Items.size(); ++i) {
        table.Cells[table.Result.Items[i].Id] = rows[i + 1].Cells.back();
    }
    return table;
}

// A number text of the working; a moment of huge values may have an exponent beyond ±500,
// which the program's reader refuses.
Extended Read(const std::string& text) {
    std::string c = text;
    std::replace(c.begin(), c.end(), ',', '.');
    std::size_t used = 0;
    const Extended value = std::stold(c, &used);
    EXPECT_EQ(used, c.size()) << text;
    return value;
}

bool CloseTo(Extended a, Extended b, Extended relative) {
    return std::fabs(a - b) <= relative * std::max(std::fabs(a), std::fabs(b));
}

// The step whose What is `what` or starts with it and a space.
const WorkingStep* StepOf(const WorkingSection& section, const std::string& what) {
    for (const WorkingStep& step : section.Steps) {
        if (step.What.starts_with(what) &&
            (step.What.size() == what.size() || step.What[what.size()] == ' ')) {
            return &step;
        }
    }
    return nullptr;
}

// Every number a step substitutes is the typed value it names and the table's text of it; the
// sample's values and counts are the sample's and the histogram's; an intermediate value is
// written with at least 10 significant digits. Each number stands in the step, and every row of
// the table has its step.
void ExpectEveryNumberNamed(const TSampleStats& stats, double alpha) {
    const Table table = TableFor(stats, alpha);
    ASSERT_FALSE(table.Result.Stopped);
    const std::vector<double> counts = EqualIntervalCounts(stats);
    const WorkingSection section = CharacteristicsWorking(stats, alpha);
    EXPECT_EQ(section.Topic, WorkingTopic::Characteristics);
    EXPECT_EQ(section.Title, "Числовые характеристики");
    static const std::regex orderStatistic(R"(^x_\{\((\d+)\)\}$)");
    static const std::regex count(R"(^V_\{(\d+)\}$)");
    for (const WorkingStep& step : section.Steps) {
        SCOPED_TRACE(step.What);
        if (step.Check != WorkingCheck::None) {
            continue; // a control, recomputed on its own
        }
        for (const WorkingNumber& number : step.Numbers) {
            SCOPED_TRACE(number.Symbol);
            EXPECT_NE((step.Substituted + step.Result).find(number.Text), std::string::npos)
                << number.Text << " is not in the step";
            std::smatch match;
            if (const std::optional<Named> named = NamedBy(step, number.Symbol)) {
                const Characteristic* item = table.Result.Find(named->Id);
                ASSERT_NE(item, nullptr);
                const Extended typed = named->Of == Field::Value ? item->Value
                                       : named->Of == Field::Low ? item->Low
                                                                 : item->High;
                EXPECT_EQ(number.Value, typed);
                const std::vector<std::string> parts = CellParts(table.Cells.at(named->Id));
                EXPECT_EQ(number.Text, parts[named->Of == Field::High ? 1 : 0]);
            } else if (std::regex_match(number.Symbol, match, orderStatistic)) {
                const double x = builder::X(stats, std::stoi(match[1]));
                EXPECT_EQ(number.Value, x);
                EXPECT_EQ(number.Text, FloatToStr(x)) << "written as the sample reads";
            } else if (std::regex_match(number.Symbol, match, count)) {
                const auto j = std::stoul(match[1]);
                EXPECT_EQ(number.Value, j >= 1 && j < counts.size() ? counts[j] : 0);
                EXPECT_EQ(Read(number.Text), number.Value);
            } else {
                EXPECT_TRUE(CloseTo(Read(number.Text), number.Value, 5e-10L))
                    << number.Text << " for " << static_cast<double>(number.Value);
            }
        }
        if (step.Result.starts_with("не определ")) {
            EXPECT_FALSE(step.Note.empty()) << "an undefined value says why";
        }
    }
    for (const Characteristic& item : table.Result.Items) {
        if (item.Id == CharacteristicId::Level) {
            continue; // given, not computed
        }
        // A row ends a step, or a pair of quantiles the two steps of its ends.
        const std::string& cell = table.Cells.at(item.Id);
        const std::vector<std::string> parts = CellParts(cell);
        bool worked = false;
        std::size_t ends = 0;
        for (const WorkingStep& step : section.Steps) {
            worked = worked || step.Result == cell || step.Result == cell + " %";
            if (parts.size() == 2 && ends < 2 && step.Result == parts[ends]) {
                ++ends;
            }
        }
        EXPECT_TRUE(worked || ends == 2) << "no step ends in " << cell;
    }
}

// Every text of the working reads as plain text without a trace of the markup.
void ExpectPlainText(const TSampleStats& stats, double alpha) {
    const WorkingSection section = CharacteristicsWorking(stats, alpha);
    ASSERT_FALSE(section.Steps.empty());
    for (const WorkingStep& step : section.Steps) {
        std::vector<std::string> texts = {step.What, step.Formula, step.Substituted, step.Result,
                                          step.Note};
        for (const WorkingNumber& number : step.Numbers) {
            texts.push_back(number.Symbol);
        }
        for (const std::vector<std::string>& row : step.Rows) {
            texts.insert(texts.end(), row.begin(), row.end());
        }
        for (const std::string& text : texts) {
            const std::string plain = MathPlainText(text);
            EXPECT_EQ(plain.find_first_of("{}\\"), std::string::npos) << plain;
            EXPECT_EQ(plain.find("_"), std::string::npos) << plain;
        }
    }
}

// The sums over the sample show every term of a short one, and of a long one the first three
// and the last two around "…".
void ExpectSumsElided(const TSampleStats& stats, double alpha) {
    const int n = stats.SampleSize;
    std::vector<int> expected;
    for (int i = 1; i <= n; ++i) {
        if (n <= 5 || i <= 3 || i > n - 2) {
            expected.push_back(i);
        }
    }
    const WorkingSection section = CharacteristicsWorking(stats, alpha);
    int sums = 0;
    for (const WorkingStep& step : section.Steps) {
        if (step.Formula.find("Σ") == std::string::npos || step.Check != WorkingCheck::None) {
            continue;
        }
        ++sums;
        std::vector<int> shown;
        for (const WorkingNumber& number : step.Numbers) {
            if (number.Symbol.starts_with("x_{(") && number.Symbol != "x_{(n)}") {
                shown.push_back(std::stoi(number.Symbol.substr(4)));
            }
        }
        EXPECT_EQ(shown, expected) << step.What;
        EXPECT_EQ(step.Substituted.find("…") != std::string::npos, n > 5) << step.What;
    }
    EXPECT_EQ(sums, 5) << "x̄, S, m2, m3 and m4";
}

// The table of deviations holds every term of the sums of S and of the moments: its columns,
// recomputed here from the rounded texts, add up to the sums the steps substitute, and the
// deviations themselves add up to 0 within the rounding of x̄, a control that holds.
void ExpectDeviationsAddUp(const TSampleStats& stats, double alpha) {
    const Table table = TableFor(stats, alpha);
    const Extended mean = table.Result.Find(CharacteristicId::Mean)->Value;
    const WorkingSection section = CharacteristicsWorking(stats, alpha);
    const WorkingStep* deviations = StepOf(section, "Отклонения от выборочного среднего");
    ASSERT_NE(deviations, nullptr);
    const int n = stats.SampleSize;
    ASSERT_EQ(deviations->Rows.size(), static_cast<std::size_t>(n) + 2);
    Extended spread = 0;
    Extended sum = 0;
    std::vector<Extended> columns(4, 0);
    std::vector<Extended> magnitudes(4, 0);
    for (int i = 1; i <= n; ++i) {
        const std::vector<std::string>& row = deviations->Rows[static_cast<std::size_t>(i)];
        const double x = builder::X(stats, i);
        EXPECT_EQ(row[1], FloatToStr(x));
        EXPECT_TRUE(CloseTo(Read(row[2]), x - mean, 5e-10L)) << row[2];
        for (std::size_t c = 0; c < 4; ++c) {
            columns[c] += Read(row[c + 2]);
            magnitudes[c] += std::fabs(Read(row[c + 2]));
        }
        sum += x - mean;
        spread += std::fabs(x - mean);
    }
    const std::vector<std::string>& totals = deviations->Rows.back();
    EXPECT_EQ(totals[0], "Σ");
    for (std::size_t c = 1; c < 4; ++c) {
        EXPECT_LE(std::fabs(columns[c] - Read(totals[c + 2])), 1e-9L * magnitudes[c])
            << "column of the power " << c + 1;
    }
    // The sums the steps of S and the moments substitute are the table's totals.
    const std::map<std::string, std::string> sums = {{"Σx_{i}", totals[1]},
                                                     {"Σ(x_{i} − \\bar{x})^{2}", totals[3]},
                                                     {"Σ(x_{i} − \\bar{x})^{3}", totals[4]},
                                                     {"Σ(x_{i} − \\bar{x})^{4}", totals[5]}};
    int substituted = 0;
    for (const WorkingStep& step : section.Steps) {
        for (const WorkingNumber& number : step.Numbers) {
            if (const auto total = sums.find(number.Symbol); total != sums.end()) {
                EXPECT_EQ(number.Text, total->second) << step.What;
                ++substituted;
            }
        }
    }
    EXPECT_EQ(substituted, 5) << "x̄, S, m2, m3 and m4";

    const WorkingStep* control = StepOf(section, "Контроль: сумма отклонений");
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->Check, WorkingCheck::Holds);
    ASSERT_EQ(control->Numbers.size(), 1u);
    EXPECT_LE(std::fabs(control->Numbers[0].Value - sum), 1e-15L * spread);
    EXPECT_LE(std::fabs(control->Numbers[0].Value), 1e-12L * spread);
    EXPECT_EQ(control->Result, totals[2]);
    // The column as shown adds up to what the control shows, to the digits of its terms.
    EXPECT_LE(std::fabs(columns[0] - Read(control->Result)), 1e-9L * magnitudes[0]);
}

// The numbers a step gives to its right-hand side. Where the note gives an input with more
// digits, that value replaces the rounded one: a hand recomputation from those gives the shown
// result.
std::map<std::string, Extended> HandValues(const WorkingStep& step) {
    std::map<std::string, Extended> values;
    for (const WorkingNumber& number : step.Numbers) {
        values[MathPlainText(number.Symbol)] = Read(number.Text);
    }
    const std::string from = "цифрами: ";
    const std::size_t listed = step.Note.find(from);
    if (listed != std::string::npos) {
        // "t = 2,262157163, S = 2,110818693; результат…": a symbol may hold "; " itself.
        static const std::regex assignment(R"((.+?) = (-?[0-9][0-9,E-]*)(?:, |$))");
        const std::size_t start = listed + from.size();
        const std::string list =
            step.Note.substr(start, step.Note.find("; результат", start) - start);
        for (auto it = std::sregex_iterator(list.begin(), list.end(), assignment);
             it != std::sregex_iterator(); ++it) {
            values[(*it)[1]] = Read((*it)[2]);
        }
    }
    return values;
}

// The ends of each confidence interval and the mode follow from the quantiles, S and the counts
// the step substitutes: recomputed here from the typed values they carry they give the typed
// ends; recomputed by hand from their texts (with the note's digits where it gives them) they
// give the shown ends.
void ExpectIntervalsFollow(const TSampleStats& stats, double alpha) {
    const Table table = TableFor(stats, alpha);
    const WorkingSection section = CharacteristicsWorking(stats, alpha);
    const auto typed = [](const WorkingStep& step) {
        std::map<std::string, Extended> values;
        for (const WorkingNumber& number : step.Numbers) {
            values[MathPlainText(number.Symbol)] = number.Value;
        }
        return values;
    };
    // Each end is a step of its own, which substitutes every number both ends take.
    const auto checkEnds = [&](CharacteristicId id, const std::string& of, auto ends) {
        const Characteristic& item = *table.Result.Find(id);
        const std::vector<std::string> shown = CellParts(table.Cells.at(id));
        const std::string sides[] = {"Нижняя граница ", "Верхняя граница "};
        const WorkingStep* steps[2] = {StepOf(section, sides[0] + of),
                                       StepOf(section, sides[1] + of)};
        ASSERT_NE(steps[0], nullptr) << of;
        ASSERT_NE(steps[1], nullptr) << of;
        // The values both ends take, as computed; each end's step then puts in its own texts.
        std::map<std::string, Extended> values = typed(*steps[0]);
        values.merge(typed(*steps[1]));
        for (std::size_t side = 0; side < 2; ++side) {
            const WorkingStep& step = *steps[side];
            SCOPED_TRACE(step.What);
            const Extended fromTyped = ends(values)[side];
            EXPECT_TRUE(CloseTo(fromTyped, side == 0 ? item.Low : item.High, 1e-15L));
            EXPECT_EQ(step.Result, shown[side]);
            std::map<std::string, Extended> byHand = HandValues(step);
            byHand.merge(std::map<std::string, Extended>(values));
            EXPECT_EQ(EndTexts(ends(byHand))[side], shown[side]) << step.Note;
        }
    };
    checkEnds(CharacteristicId::MeanInterval, "доверительного интервала для a",
              [](std::map<std::string, Extended> v) {
                  const Extended mean = v[MathPlainText("\\bar{x}")];
                  const Extended margin = v["t"] * v["S"] / std::sqrt(v["n"]);
                  return std::vector<Extended>{mean - margin, mean + margin};
              });
    checkEnds(CharacteristicId::VarianceInterval, "доверительного интервала для σ²",
              [](std::map<std::string, Extended> v) {
                  const Extended squares = v["n − 1"] * v["S"] * v["S"];
                  return std::vector<Extended>{squares / v["χ²(1 − α/2; n − 1)"],
                                               squares / v["χ²(α/2; n − 1)"]};
              });
    checkEnds(CharacteristicId::DeviationInterval, "доверительного интервала для σ",
              [](std::map<std::string, Extended> v) {
                  return std::vector<Extended>{std::sqrt(v["(n − 1)·S² / χ²(1 − α/2; n − 1)"]),
                                               std::sqrt(v["(n − 1)·S² / χ²(α/2; n − 1)"])};
              });

    const Characteristic& mode = *table.Result.Find(CharacteristicId::Mode);
    const WorkingStep* modeStep = StepOf(section, "Мода интервального ряда");
    ASSERT_NE(modeStep, nullptr);
    if (mode.State != CharacteristicState::Defined) {
        EXPECT_TRUE(modeStep->Numbers.empty());
        return;
    }
    const int m = table.Result.Find(CharacteristicId::ModalInterval)->Number;
    std::map<std::string, Extended> v = typed(*modeStep);
    const std::string before = MathPlainText("V_{" + std::to_string(m - 1) + "}");
    const std::string at = MathPlainText("V_{" + std::to_string(m) + "}");
    const std::string after = MathPlainText("V_{" + std::to_string(m + 1) + "}");
    ASSERT_EQ(v.count(before) + v.count(at) + v.count(after), 3u);
    const Extended rise = v[at] - v[before];
    const Extended fall = v[at] - v[after];
    EXPECT_TRUE(CloseTo(v["A"] + v["h"] * rise / (rise + fall), mode.Value, 1e-15L));
}

class CharacteristicsWorkingTest : public ::testing::TestWithParam<WorkingCase> {
protected:
    TSampleStats Stats() const { return SampleOf(GetParam().Values); }
};

TEST_P(CharacteristicsWorkingTest, EveryNumberIsTheValueAndTheTextItNames) {
    ExpectEveryNumberNamed(Stats(), GetParam().Alpha);
}

TEST_P(CharacteristicsWorkingTest, ReadsAsPlainTextWithoutMarkup) {
    ExpectPlainText(Stats(), GetParam().Alpha);
}

TEST_P(CharacteristicsWorkingTest, SumsShowTheirTermsOrTheEndsOfALongOne) {
    ExpectSumsElided(Stats(), GetParam().Alpha);
}

TEST_P(CharacteristicsWorkingTest, TheDeviationsAddUpToTheSumsTheMomentsUse) {
    ExpectDeviationsAddUp(Stats(), GetParam().Alpha);
}

TEST_P(CharacteristicsWorkingTest, IntervalsAndTheModeFollowFromTheirSubstitutedNumbers) {
    ExpectIntervalsFollow(Stats(), GetParam().Alpha);
}

INSTANTIATE_TEST_SUITE_P(Samples, CharacteristicsWorkingTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return CaseName(info.param.Sentence); });

// Under the rule of medians of halves each quartile is worked from the half it is the median
// of, and reaches the value the table shows under the same rule.
TEST(CharacteristicsWorkingHalves, EachQuartileIsTheMedianOfItsHalf) {
    struct Case {
        std::vector<double> Values;
        const char* LowerHalf; // which values form the lower half
        const char* UpperHalf;
        bool OddN;
    };
    const Case cases[] = {
        {{1, 2, 3, 4, 5, 6, 7}, "x_{(1)} … x_{(3)}", "x_{(5)} … x_{(7)}", true},
        {{1, 2, 3, 4, 5, 6, 7, 9}, "x_{(1)} … x_{(4)}", "x_{(5)} … x_{(8)}", false},
        {Worked, "x_{(1)} … x_{(5)}", "x_{(6)} … x_{(10)}", false},
        {{-3, -1, 0, 0.5, 2, 2, 4, 8, 9, 15, 40}, "x_{(1)} … x_{(5)}", "x_{(7)} … x_{(11)}", true},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 15}, "x_{(1)} … x_{(6)}", "x_{(7)} … x_{(12)}", false},
    };
    Conventions c;
    c.Quartiles = QuartileRule::Halves;
    for (const Case& test : cases) {
        const TSampleStats stats = SampleOf(test.Values);
        const CharacteristicsResult result = Characteristics(stats, 0.05, c);
        const WorkingSection section = CharacteristicsWorking(stats, 0.05, c);
        const struct {
            const char* What;
            const char* Half;
            const char* Values;
            CharacteristicId Id;
        } quartiles[] = {
            {"Нижний квартиль", "Нижняя половина выборки", test.LowerHalf,
             CharacteristicId::LowerQuartile},
            {"Верхний квартиль", "Верхняя половина выборки", test.UpperHalf,
             CharacteristicId::UpperQuartile},
        };
        for (const auto& q : quartiles) {
            SCOPED_TRACE(std::string(q.What) + ", n = " + std::to_string(test.Values.size()));
            const WorkingStep* half = StepOf(section, q.Half);
            ASSERT_NE(half, nullptr);
            EXPECT_EQ(half->Result, std::to_string(test.Values.size() / 2));
            EXPECT_NE(half->Note.find(q.Values), std::string::npos) << half->Note;
            EXPECT_EQ(half->Note.find("медиана") != std::string::npos, test.OddN) << half->Note;
            EXPECT_NE(half->Note.find("медианы половин"), std::string::npos) << half->Note;
            const WorkingStep* step = StepOf(section, q.What);
            ASSERT_NE(step, nullptr);
            const Extended value = result.Find(q.Id)->Value;
            EXPECT_TRUE(ShownAs({value}, step->Result)) << step->Result;
            // The quartile recomputed from the order statistics it substitutes.
            Extended sum = 0;
            int terms = 0;
            for (const WorkingNumber& number : step->Numbers) {
                if (number.Symbol.rfind("x_{(", 0) == 0) {
                    sum += number.Value;
                    ++terms;
                }
            }
            ASSERT_GT(terms, 0);
            EXPECT_EQ(sum / terms, value);
            EXPECT_EQ(step->Formula.find("⌊h⌋"), std::string::npos) << step->Formula;
        }
    }
}

// The worked sample, step by step as a student writes it down.
TEST(CharacteristicsWorkingSteps, TheWorkedSampleReadsAsOnPaper) {
    const WorkingSection section = CharacteristicsWorking(SampleOf(Worked), 0.05);
    struct Expected {
        const char* What;
        const char* Substituted;
        const char* Result;
    };
    const Expected expected[] = {
        {"Размах выборки", "7 − 1", "6"},
        {"Выборочное среднее", "(1 + 2 + 2,5 + … + 7 + 7) / 10 = 42 / 10", "4,2"},
        {"Положение медианы в вариационном ряду", "(10 − 1)·0,5 + 1", "5,5"},
        {"Медиана", "x_{(5)} + (5,5 − 5)·(x_{(6)} − x_{(5)}) = 4 + 0,5·(4 − 4)", "4"},
        {"Положение нижнего квартиля в вариационном ряду", "(10 − 1)·0,25 + 1", "3,25"},
        {"Нижний квартиль", "x_{(3)} + (3,25 − 3)·(x_{(4)} − x_{(3)}) = 2,5 + 0,25·(3 − 2,5)",
         "2,625"},
        {"Наибольшая частота интервалов равной длины", "max(3,5; 2,5; 4,0)", "4,0"},
        {"Модальный интервал", "", "3: [5; 7]"},
        {"Длина модального интервала", "7 − 5", "2"},
        {"Мода интервального ряда", "5 + 2·(4,0 − 2,5) / ((4,0 − 2,5) + (4,0 − 0))", "5,54545"},
        {"Контроль: сумма отклонений от среднего равна 0",
         "(-3,2) + (-2,2) + (-1,7) + … + 2,8 + 2,8", "0"},
        {"Центральный момент 3-го порядка",
         "((1 − 4,2)^{3} + (2 − 4,2)^{3} + (2,5 − 4,2)^{3} + … + (7 − 4,2)^{3} + (7 − 4,2)^{3}) / "
         "10 "
         "= 1,86 / 10",
         "0,186"},
        {"Асимметрия", "0,186 / √(4,01^{3})", "0,0231631"},
        {"Эксцесс", "27,4997 / 4,01^{2} − 3", "-1,28983"},
        {"Коэффициент вариации", "2,11082 / 4,2 · 100 %", "50,2576 %"},
        {"Квантиль распределения Стьюдента", "t(1 − 0,05/2; 10 − 1) = t(0,975; 9)", "2,2622"},
        {"Нижняя граница доверительного интервала для a", "4,2 − 2,2622·2,11082 / √10", "2,69001"},
        {"Верхняя граница доверительного интервала для a", "4,2 + 2,2622·2,11082 / √10", "5,70999"},
        {"Доверительный интервал для математического ожидания a", "", "(2,69001; 5,70999)"},
        {"Нижний квантиль распределения χ²", "χ^{2}(0,025; 9)", "2,700"},
        {"Верхний квантиль распределения χ²", "χ^{2}(0,975; 9)", "19,023"},
        {"Нижняя граница доверительного интервала для σ²", "9·2,11082^{2} / 19,023", "2,1080"},
        {"Нижняя граница доверительного интервала для σ", "√2,1080", "1,45190"},
        {"Доверительный интервал для среднего квадратического отклонения σ", "",
         "(1,45190; 3,85353)"},
    };
    for (const Expected& e : expected) {
        const WorkingStep* step = StepOf(section, e.What);
        ASSERT_NE(step, nullptr) << e.What;
        EXPECT_EQ(step->Substituted, e.Substituted) << e.What;
        EXPECT_EQ(step->Result, e.Result) << e.What;
    }
    // 4,2 − 2,2622·0,667499 would give 2,68998: the note gives t with more digits.
    EXPECT_NE(StepOf(section, "Нижняя граница доверительного интервала для a")
                  ->Note.find("t = 2,262157163"),
              std::string::npos);
    EXPECT_NE(StepOf(section, "Мода интервального ряда")
                  ->Note.find("V₄ = 0 (правее последнего интервала значений нет)"),
              std::string::npos)
        << "the missing right neighbour counts as 0";
    // Every step reads as one chain of equalities: no part repeats the left side of Formula.
    for (const WorkingStep& step : section.Steps) {
        const std::size_t equals = step.Formula.find(" = ");
        if (equals != std::string::npos) {
            EXPECT_FALSE(step.Substituted.starts_with(step.Formula.substr(0, equals) + " = "))
                << step.What;
        }
    }
}

// Where the characteristic is not defined the step says so in the table's words and why.
TEST(CharacteristicsWorkingSteps, AnUndefinedCharacteristicSaysWhy) {
    struct Case {
        std::vector<double> Values;
        const char* What;
        const char* Result;
        const char* Why;
    };
    const Case cases[] = {
        {{5, 5, 5, 5},
         "Мода интервального ряда",
         "не определена: все значения равны",
         "размах равен 0"},
        {{5, 5, 5, 5}, "Модальный интервал", "не определён: все значения равны", "размах равен 0"},
        {{5, 5, 5, 5}, "Асимметрия", "не определена: все значения равны", "m₂ = 0"},
        {{5, 5, 5, 5}, "Эксцесс", "не определён: все значения равны", "m₂ = 0"},
        {{-3, -1, 0, 2, 5, 8},
         "Коэффициент вариации",
         "не определён: коэффициент вариации имеет смысл для положительных значений",
         "x(1) = -3 ≤ 0"},
        {{0, 1, 5},
         "Коэффициент вариации",
         "не определён: коэффициент вариации имеет смысл для положительных значений",
         "x(1) = 0 ≤ 0"},
    };
    for (const Case& c : cases) {
        const WorkingSection section = CharacteristicsWorking(SampleOf(c.Values), 0.05);
        const WorkingStep* step = StepOf(section, c.What);
        ASSERT_NE(step, nullptr) << c.What;
        EXPECT_EQ(step->Result, c.Result) << c.What;
        EXPECT_NE(step->Note.find(c.Why), std::string::npos) << step->Note;
    }
}

// A computation that stopped part way ends its steps with one that says so; one that could not
// start is a single step with the reason.
TEST(CharacteristicsWorkingSteps, AStoppedComputationEndsWithAStepThatSaysSo) {
    // One value, which the compute command never hands over: Student's quantile of no degree of
    // freedom does not exist.
    TSampleStats one;
    one.SampleSize = 1;
    one.SortedValues[1] = 5;
    one.IntervalCount = 1;
    one.ValuesPerInterval = 1;
    const WorkingSection stopped = CharacteristicsWorking(one, 0.05);
    ASSERT_GE(stopped.Steps.size(), 2u);
    EXPECT_EQ(stopped.Steps.back().What, "Вычисление характеристик прервано");
    EXPECT_NE(stopped.Steps.back().Note.find("Invalid floating point operation"),
              std::string::npos);
    EXPECT_EQ(StepOf(stopped, "Квантиль распределения Стьюдента"), nullptr);
    EXPECT_NE(StepOf(stopped, "Доверительная вероятность"), nullptr);

    const WorkingSection failed = CharacteristicsWorking(SampleOf({-1e308, 0, 1e308}), 0.05);
    ASSERT_EQ(failed.Steps.size(), 1u);
    EXPECT_EQ(failed.Steps[0].What, "Числовые характеристики не вычислены");
    EXPECT_NE(failed.Steps[0].Note.find("Floating point overflow"), std::string::npos);
}

// Samples of every magnitude from subnormal to near the largest double, of sizes around every
// rule of k, spread, with ties and with a long run of one value: the working never throws, and
// every check above holds for each; a sample whose table cannot be formed is one step that says
// why.
TEST(CharacteristicsWorkingSweep, EverySampleIsWorkedThrough) {
    const double scales[] = {1e-310, 1e-7, 1, 12345.678, 1e150, 1e300};
    const int sizes[] = {3, 4, 5, 6, 7, 10, 11, 49, 50, 100, 101, 499, 500};
    const char* const shapes[] = {"spread", "ties", "a run"};
    for (const double scale : scales) {
        for (const int n : sizes) {
            for (int shape = 0; shape < 3; ++shape) {
                std::vector<double> values;
                for (int i = 1; i <= n; ++i) {
                    const double spread = std::fmod(i * 0.6180339887498949, 1.0) * 9 + 1;
                    const double value = shape == 0   ? spread
                                         : shape == 1 ? std::round(spread)
                                                      : (i <= n / 2 ? 3.0 : spread);
                    values.push_back(value * scale);
                }
                SCOPED_TRACE(testing::Message()
                             << n << " values, " << shapes[shape] << ", scale " << scale);
                const TSampleStats stats = SampleOf(values);
                const double alpha = SignificanceLevels[static_cast<std::size_t>(n) % 3];
                bool formed = true;
                try {
                    Characteristics(stats, alpha);
                } catch (const std::exception&) {
                    formed = false;
                }
                WorkingSection section;
                ASSERT_NO_THROW(section = CharacteristicsWorking(stats, alpha));
                if (!formed) {
                    ASSERT_EQ(section.Steps.size(), 1u);
                    EXPECT_EQ(section.Steps[0].What, "Числовые характеристики не вычислены");
                    continue;
                }
                ExpectEveryNumberNamed(stats, alpha);
                ExpectPlainText(stats, alpha);
                ExpectSumsElided(stats, alpha);
                ExpectDeviationsAddUp(stats, alpha);
                ExpectIntervalsFollow(stats, alpha);
                if (HasFailure()) {
                    return; // one sample's failures say enough
                }
            }
        }
    }
}

} // namespace
} // namespace pelor
