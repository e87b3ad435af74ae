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
#include <exception>
#include <iterator>
#include <string>
#include <vector>

namespace pelor {
namespace {

// Builds grouped samples by hand or from a seeded generator, asks the library for the typed
// results, their tables and the worked solution, and compares the three. Find and StepOf locate
// numbers and steps in a section by symbol or by the start of a title, so the titles and symbols
// quoted here must match the working's text byte for byte. Estimates, histograms, distribution
// functions, characteristics and criteria each have tests of their own, and a last group runs the
// topics over generated samples. Control sums of the method of products are kept in this 128-bit
// integer, so that they are exact even for totals above 10^15.
__extension__ typedef __int128 Whole;

// std::to_string has no overload for a 128-bit integer, so the digits are made here. The sign is
// split off first because value % 10 is negative for a negative value: −3 gives "-" followed by
// the digits of 3.
std::string WholeString(Whole value) {
    if (value < 0) {
        return "-" + WholeString(-value);
    }
    std::string digits;
    // A do-while, so that 0 gives "0" and not an empty string. Each remainder is the next digit
    // from the right and is put in front: 35 gives "5", then "35".
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value != 0);
    return digits;
}

// A value and its frequency. A frequency of 0 is allowed, and several tests rely on it.
struct ValueGroup {
    double X;
    std::int64_t N;
};

// An interval from A to B and its frequency. The series used here are contiguous: each A repeats
// the B before it.
struct IntervalGroup {
    double A;
    double B;
    std::int64_t N;
};

GroupedSample Values(const std::vector<ValueGroup>& groups) {
    GroupedSample sample;
    sample.Kind = GroupedKind::Values;
    for (const ValueGroup& g : groups) {
        // A single value is stored as a group whose two ends coincide, so both kinds of sample
        // share one group layout and only Kind tells them apart.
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

// Gathers the text fields and table cells of a step for searching. The line breaks between them
// keep a number from being found across the end of one field and the start of the next.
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
        // rfind with position 0 matches only at the start, so this is a starts-with test. Steps
        // that fail it are passed over, including those after a matching one.
        if (!what.empty() && step.What.rfind(what, 0) != 0) {
            continue;
        }
        for (const WorkingNumber& number : step.Numbers) {
            if (number.Symbol == symbol) {
                // The pointer leads into the section passed in, so the section must outlive it.
                // Calling this on a temporary section would leave it dangling.
                return &number;
            }
        }
    }
    return nullptr;
}

// Returns the first step whose title starts with the given text, or null. Where a section has
// several controls, a bare "Контроль" finds the first of them, so the tests of such sections pass
// a longer title.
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
    // Shown in failure traces and also compared with "tiny values" in the estimates test, so
    // renaming that case changes what is demanded of it.
    const char* Name;
    GroupedSample Sample;
    bool Products; ///< equally spaced: the method of products applies
};

// Cases for both ways of finding the estimates. The last four cannot use the method of products:
// the values 1, 2, 4 have steps 1 and 2, the midpoints 0.5, 2, 4.5 have steps 1.5 and 2.5, and a
// lone group has no step at all.
std::vector<ProductsCase> EstimatesCases() {
    return {
        {"values", Values({{10, 2}, {12, 5}, {14, 8}, {16, 4}, {18, 1}}), true},
        {"decimal values", Values({{0.1, 3}, {0.2, 0}, {0.3, 7}, {0.4, 2}}), true},
        {"intervals", Intervals({{0, 10, 3}, {10, 20, 7}, {20, 30, 10}, {30, 40, 4}}), true},
        {"negative intervals", Intervals({{-7.5, -2.5, 4}, {-2.5, 2.5, 1}, {2.5, 7.5, 4}}), true},
        {"huge total",
         Values({{1, 123456789012345}, {2, 987654321098765}, {3, 5}, {4, 77777777777}}), true},
        {"tiny values", Values({{1e-310, 3}, {2e-310, 4}, {3e-310, 1}}), true},
        {"large values", Values({{1e150, 3}, {2e150, 4}, {3e150, 1}}), true},
        {"unequal steps", Values({{1, 3}, {2, 5}, {4, 2}}), false},
        {"unequal midpoints", Intervals({{0, 1, 3}, {1, 3, 5}, {3, 6, 2}}), false},
        {"one group", Values({{5, 7}}), false},
        {"one interval", Intervals({{2, 4, 3}}), false},
    };
}

// Two series long enough for the working to shorten its table, which it does above 20 groups.
std::vector<ProductsCase> ManyGroups() {
    std::vector<ValueGroup> groups;
    for (int i = 0; i < 40; ++i) {
        // The remainders run 0, 4, 8, 1, 5, 9, 2, 6, 10, … with period 11, so the series has zero
        // frequencies and its largest frequency, 10, occurs more than once. This exercises both
        // empty groups and the choice among equal maxima.
        groups.push_back({1.5 + 0.5 * i, static_cast<std::int64_t>((i * 37) % 11)});
    }
    std::vector<ValueGroup> uneven = groups;
    // Moves the last value from 21 to 22, so the last step is 1.5 instead of 0.5. One uneven step
    // at the very end must be enough to rule out the method of products.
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
        // The law and the level 0.05 are only arguments the call requires here; none of the
        // expectations below depends on them.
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
            // A symbol can also appear as an operand in a later step, so a number counts only
            // where its text is the step's own result. At least one such step must exist, and each
            // one found must agree with the typed value.
            bool found = false;
            for (const WorkingStep& step : section.Steps) {
                for (const WorkingNumber& number : step.Numbers) {
                    if (number.Symbol == estimate.Symbol && step.Result == number.Text) {
                        found = true;
                        // Exact equality, not a tolerance: the working has to carry the typed
                        // estimate itself and not a value computed again from rounded figures.
                        EXPECT_EQ(number.Value, estimate.Value) << estimate.Symbol;
                        EXPECT_EQ(number.Text, EstimateText(estimate.Value)) << estimate.Symbol;
                    }
                }
            }
            EXPECT_TRUE(found) << estimate.Symbol << " is no step's result";
        }

        const WorkingStep* control = StepOf(section, "Контроль");
        if (!c.Products) {
            // Without equal steps there is no u and so no control sum. The working must fall back
            // to the definitions, and the rest of the loop body does not apply.
            EXPECT_EQ(control, nullptr);
            EXPECT_NE(StepOf(section, "Оценки по определениям"), nullptr);
            continue;
        }
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->Check, WorkingCheck::Holds);

        // C, h and the sums, recomputed from the groups.
        std::size_t zero = 0;
        for (std::size_t i = 0; i < sample.Groups.size(); ++i) {
            // The strict comparison keeps the first of several equal maxima, and the working must
            // choose the same zero. For the frequencies 4, 1, 4 it is group 0, so u runs 0, 1, 2;
            // taking the last group would change C and every sum.
            if (sample.Groups[i].Frequency > sample.Groups[zero].Frequency) {
                zero = i;
            }
        }
        ASSERT_NE(Find(section, "C"), nullptr);
        EXPECT_EQ(Find(section, "C")->Text, FloatToStr(sample.Representative(zero)));
        // Converted before subtracting, so the step is found in Extended precision. The first two
        // groups are enough because this point is reached only for equally spaced series.
        const Extended h =
            static_cast<Extended>(sample.Representative(1)) - sample.Representative(0);
        ASSERT_NE(Find(section, "h"), nullptr);
        EXPECT_EQ(Find(section, "h")->Text, FloatToStr(h));
        Whole s1 = 0;
        Whole s2 = 0;
        Whole s3 = 0;
        for (std::size_t i = 0; i < sample.Groups.size(); ++i) {
            // Both indices are unsigned, so they are widened to a signed type before subtracting;
            // groups in front of the zero need a negative u.
            const Whole u = static_cast<Whole>(i) - static_cast<Whole>(zero);
            const Whole f = sample.Groups[i].Frequency;
            s1 += f * u;
            s2 += f * u * u;
            s3 += f * (u + 1) * (u + 1);
        }
        // Since (u + 1)² = u² + 2u + 1, the third sum must be the second plus twice the first plus
        // n. This verifies the test's own sums before they are used to judge the working.
        ASSERT_EQ(s3, s2 + 2 * s1 + n);
        EXPECT_EQ(Find(section, "Σn_{i}·u_{i}")->Text, WholeString(s1));
        EXPECT_EQ(Find(section, "Σn_{i}·u_{i}^{2}")->Text, WholeString(s2));
        EXPECT_EQ(Find(section, "Σn_{i}·(u_{i} + 1)^{2}")->Text, WholeString(s3));
        EXPECT_EQ(control->Result, WholeString(s3));

        // The table's row of sums holds the same figures.
        const WorkingStep* table = StepOf(section, "Условные варианты");
        ASSERT_NE(table, nullptr);
        const std::vector<std::string>& sums = table->Rows.back();
        // The empty cells stand in the columns that have no meaningful sum. Frequencies, n·u, n·u²
        // and n·(u + 1)² are the columns that are totalled.
        EXPECT_EQ(sums, (std::vector<std::string>{"Σ", "", std::to_string(n), "", WholeString(s1),
                                                  WholeString(s2), WholeString(s3)}));
        // Up to 20 groups each have a row; longer series are cut to 11 body rows. The header and
        // the row of sums make the 2 added below, so the 40-value case has 13 rows. The sums still
        // cover all 40 groups.
        const std::size_t rows = sample.Groups.size() <= 20 ? sample.Groups.size() : 11;
        EXPECT_EQ(table->Rows.size(), rows + 2);

        // M1* and M2* as substituted recompute by hand to the estimates shown.
        const WorkingNumber* m1 = Find(section, "M^{*}_{1}");
        const WorkingNumber* m2 = Find(section, "M^{*}_{2}");
        ASSERT_NE(m1, nullptr);
        ASSERT_NE(m2, nullptr);
        // The same division of the same whole numbers in Extended, so the results can be compared
        // exactly.
        EXPECT_EQ(m1->Value, static_cast<Extended>(s1) / static_cast<Extended>(n));
        EXPECT_EQ(m2->Value, static_cast<Extended>(s2) / static_cast<Extended>(n));
        // From here the figures are read back from their printed text, so the estimates are
        // recomputed with just the digits a reader of the working would have.
        const Extended m1Read = StrToFloat(m1->Text);
        const Extended m2Read = StrToFloat(m2->Text);
        const Extended hRead = StrToFloat(FloatToStr(h));
        const Extended cRead = StrToFloat(FloatToStr(sample.Representative(zero)));
        // Where the program's own sums round differently (squares beneath the smallest double
        // vanish from its sum), the step says what the hand recomputation gives.
        const struct {
            const char* What;
            std::string ByHand;
            std::string Shown;
        } recomputed[] = {
            {"Выборочное среднее", EstimateText(m1Read * hRead + cRead),
             EstimateText(estimates.Mean)},
            {"Смещённая оценка", EstimateText((m2Read - m1Read * m1Read) * hRead * hRead),
             EstimateText(estimates.BiasedVariance)},
        };
        for (const auto& r : recomputed) {
            const WorkingStep* step = StepOf(section, r.What);
            ASSERT_NE(step, nullptr) << r.What;
            EXPECT_EQ(step->Result, r.Shown);
            // A difference between the two texts is accepted only if the step's note quotes the
            // recomputed figure, so the reader is told why the substituted numbers lead elsewhere.
            if (r.ByHand != r.Shown) {
                EXPECT_NE(step->Note.find("по подставленным числам получается " + r.ByHand),
                          std::string::npos)
                    << step->Note;
            }
        }
        // Only the tiny values may disagree: the square of 1e-310 is 0 in a double but not in
        // Extended. Every other case has to reproduce the shown estimates exactly, with no
        // explaining note to excuse it.
        if (std::string(c.Name) != "tiny values") {
            EXPECT_EQ(recomputed[0].ByHand, recomputed[0].Shown);
            EXPECT_EQ(recomputed[1].ByHand, recomputed[1].Shown);
        }
    }
}

// Squares of deviations beyond the range of a double make no estimates: the working says so in
// a step of its own rather than throwing.
TEST(GroupedWorking, estimatesBeyondADoubleAreAStepThatSaysSo) {
    const GroupedSample sample = Values({{1e300, 3}, {2e300, 4}, {3e300, 1}});
    // Establishes the premise: the squares are near 1e600, while a double ends near 1.8e308, and
    // the typed function throws. The working of the same sample must not.
    ASSERT_THROW(GroupedEstimatesOf(sample), std::exception);
    // Declared ahead of the macro because ASSERT_NO_THROW runs its statement in a scope of its
    // own, and the section is needed after it.
    WorkingSection section;
    ASSERT_NO_THROW(section = GroupedTopicWorking(sample, WorkingTopic::Estimates,
                                                  TheoreticalLaw::Normal, 0.05));
    ASSERT_EQ(section.Steps.size(), 2U);
    // The first step still gives the total, 3 + 4 + 1 = 8, which does not depend on the squares.
    EXPECT_EQ(section.Steps[0].Result, "8");
    EXPECT_EQ(section.Steps[1].What, "Точечные оценки не вычислены");
    EXPECT_FALSE(section.Steps[1].Note.empty());
}

// A textbook exercise worked by hand: C = 14, h = 2, Σn·u = −3, Σn·u² = 21, Σn·(u + 1)² = 35.
TEST(GroupedWorking, methodOfProductsOfATextbookSeries) {
    const GroupedSample sample = Values({{10, 2}, {12, 5}, {14, 8}, {16, 4}, {18, 1}});
    const WorkingSection section =
        GroupedTopicWorking(sample, WorkingTopic::Estimates, TheoreticalLaw::Normal, 0.05);
    // With u = −2, −1, 0, 1, 2 the sums are −4 − 5 + 0 + 4 + 2 = −3, then 8 + 5 + 0 + 4 + 4 = 21,
    // then 2 + 0 + 8 + 16 + 9 = 35. Dividing the first two by 20 gives −0.15 and 1.05. The
    // expected texts use a decimal comma.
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
    // A negative number is put in brackets when it is substituted, so that its sign does not run
    // into the multiplication: 21 − 6 + 20 = 35.
    EXPECT_EQ(control->Substituted, "21 + 2·(-3) + 20");
    EXPECT_EQ(control->Result, "35");
    const WorkingStep* mean = StepOf(section, "Выборочное среднее");
    ASSERT_NE(mean, nullptr);
    EXPECT_EQ(mean->Formula, "\\bar{x} = M^{*}_{1}·h + C");
    EXPECT_EQ(mean->Substituted, "(-0,15)·2 + 14");
}

// ----- the histograms and F* -----

using Cells = std::vector<std::vector<std::string>>;

// The rows of cells of a table after its header.
Cells BodyOf(const std::vector<TableRow>& table) {
    Cells body;
    bool header = true;
    for (const TableRow& row : table) {
        // Rows that are not cells are skipped before the header is looked for, so a row of another
        // kind above the header is not mistaken for it.
        if (row.Kind != TableRowKind::Cells) {
            continue;
        }
        if (!header) {
            body.push_back(row.Cells);
        }
        header = false;
    }
    return body;
}

// Reads a table cell as a number and gives 0 for text that is not one, so a cell without a figure
// adds nothing to a sum and does not end the test with an exception.
Extended Read(const std::string& text) {
    Extended value = 0;
    return TryStrToFloat(text, value) ? value : 0;
}

// Every shown Aj, Bj, hj, Vj, p*j and f*j of one histogram's steps is the bin's typed value and
// the table's text; the three controls hold and sum what the table shows.
void ExpectHistogramWorked(const WorkingSection& section, const std::string& heading,
                           const GroupedHistogram& histogram, std::int64_t n) {
    const Cells body = BodyOf(TableOf(histogram));
    // The bins index the table rows below, so there must be at least one row for each. The table
    // may have more rows after them.
    ASSERT_GE(body.size(), histogram.Bins.size());
    // The steps of this histogram: from its heading to the next heading.
    std::vector<const WorkingStep*> steps;
    bool inside = false;
    for (const WorkingStep& step : section.Steps) {
        // The whole title must match here. A prefix match would also accept the title saying that
        // the histogram is not formed.
        if (step.What == heading) {
            inside = true;
            continue;
        }
        // A heading has no formula, table or numbers, only a title naming a histogram. All of
        // these are tested because ordinary steps may mention a histogram in their titles too.
        if (inside && step.Formula.empty() && step.Rows.empty() && step.Numbers.empty() &&
            step.What.find("гистограмма") != std::string::npos) {
            break;
        }
        if (inside) {
            steps.push_back(&step);
        }
    }
    ASSERT_FALSE(steps.empty()) << heading;
    // Searches only this histogram's steps. Both histograms number their bins from 1, so V_{1} and
    // the others can occur twice in the section, and Find would return the first for both.
    const auto find = [&](const std::string& symbol) -> const WorkingNumber* {
        for (const WorkingStep* step : steps) {
            for (const WorkingNumber& number : step->Numbers) {
                if (number.Symbol == symbol) {
                    return &number;
                }
            }
        }
        return nullptr;
    };
    Extended counts = 0;
    Extended relative = 0;
    // Two of the controls are compared with sums of the rounded figures in the table, not of the
    // typed values, so their results may differ slightly from 1. The typed sums are kept apart
    // from them.
    Extended relativeShown = 0;
    Extended areasShown = 0;
    for (std::size_t i = 0; i < histogram.Bins.size(); ++i) {
        const GroupedBin& bin = histogram.Bins[i];
        const std::string j = std::to_string(i + 1);
        const struct {
            std::string Symbol;
            Extended Value;
            // Pairs each symbol with the bin's typed value and with its column in the table.
            // Symbols count bins from 1 while the rows are indexed from 0.
            std::size_t Column;
        } expected[] = {{"V_{" + j + "}", bin.Count, 4},    {"p*_{" + j + "}", bin.Relative, 5},
                        {"f*_{" + j + "}", bin.Density, 6}, {"h_{" + j + "}", bin.Width, 3},
                        {"A_{" + j + "}", bin.Low, 1},      {"B_{" + j + "}", bin.High, 2}};
        for (const auto& e : expected) {
            const WorkingNumber* number = find(e.Symbol);
            // With more than 20 bins only the first five and the last five are worked. For 21
            // bins, indices 5 to 15 are left out, and the symbols of those must be absent.
            if (histogram.Bins.size() > 20 && i >= 5 && i + 5 < histogram.Bins.size()) {
                EXPECT_EQ(number, nullptr) << heading << ": " << e.Symbol << " is not shown";
                continue;
            }
            ASSERT_NE(number, nullptr) << heading << ": " << e.Symbol;
            EXPECT_EQ(number->Value, e.Value) << heading << ": " << e.Symbol;
            EXPECT_EQ(number->Text, body[i][e.Column]) << heading << ": " << e.Symbol;
        }
        counts += bin.Count;
        relative += bin.Relative;
        relativeShown += Read(body[i][5]);
        areasShown += Read(body[i][6]) * Read(body[i][3]);
    }
    // Exact even when a value on a boundary is shared, because halves are exact in binary: a
    // frequency of 6 gives 3 to each side. The relative frequencies are rounded quotients and need
    // a tolerance.
    ASSERT_EQ(counts, static_cast<Extended>(n)) << heading;
    EXPECT_NEAR(static_cast<double>(relative), 1.0, 1e-12) << heading;
    const struct {
        const char* What;
        std::string Result;
    } controls[] = {
        {"Контроль: сумма частот равна объёму выборки", FloatToStr(counts)},
        {"Контроль: сумма относительных частот равна 1",
         FloatToStrF(relativeShown, TFloatFormat::ffFixed, 6, 2)},
        {"Контроль: сумма площадей столбцов равна 1",
         FloatToStrF(areasShown, TFloatFormat::ffFixed, 6, 4)},
    };
    for (const auto& control : controls) {
        // Looked for among this histogram's steps by full title, since the other histogram in the
        // same section has controls with the same titles.
        const WorkingStep* step = nullptr;
        for (const WorkingStep* s : steps) {
            if (s->What == control.What) {
                step = s;
                break;
            }
        }
        ASSERT_NE(step, nullptr) << heading << ": " << control.What;
        EXPECT_EQ(step->Check, WorkingCheck::Holds) << heading << ": " << step->Note;
        EXPECT_EQ(step->Result, control.Result) << heading << ": " << control.What;
    }
}

TEST(GroupedWorking, histogramsOfAValueSeriesAreTheirTablesWithTheirControls) {
    // 2,5 lies on an inner boundary of the equal intervals and counts half to each side.
    const GroupedSample samples[] = {
        Values({{1, 4}, {1.5, 0}, {2, 7}, {2.5, 6}, {3, 3}, {4, 5}}),
        Values({{-3e5, 1000}, {-1e5, 250000}, {0, 3}, {7e5, 123456789}}),
    };
    for (const GroupedSample& sample : samples) {
        const WorkingSection section =
            GroupedTopicWorking(sample, WorkingTopic::Intervals, TheoreticalLaw::Normal, 0.05);
        EXPECT_NE(section.Title.find("по сгруппированным данным"), std::string::npos);
        const IntervalChoice choice = GroupedIntervalCount(sample.Total(), {});
        ASSERT_NE(Find(section, "k"), nullptr);
        EXPECT_EQ(Find(section, "k")->Text, std::to_string(choice.IntervalCount));
        ExpectHistogramWorked(section, "Равноинтервальная гистограмма",
                              GroupedEqualIntervalHistogram(sample), sample.Total());
        const GroupedHistogram probability = GroupedEqualProbabilityHistogram(sample);
        // Either outcome is accepted for a sample, but the working has to agree with the typed
        // result: a full histogram if it was formed, or a step saying that it was not.
        if (probability.NotApplicable.empty()) {
            ExpectHistogramWorked(section, "Равновероятностная гистограмма", probability,
                                  sample.Total());
        } else {
            EXPECT_NE(StepOf(section, "Равновероятностная гистограмма не строится"), nullptr);
        }
    }
}

// All values equal: neither histogram is formed, each says why in its own words and leaves no
// empty table behind.
TEST(GroupedWorking, histogramsOfOneValueSayWhyTheyAreNotFormed) {
    // The value −3 has frequency 0, so it is not an observation and the sample really consists of
    // 5 alone. Counting it would give the sample a range it does not have.
    const GroupedSample sample = Values({{-3, 0}, {5, 7}});
    const WorkingSection section =
        GroupedTopicWorking(sample, WorkingTopic::Intervals, TheoreticalLaw::Normal, 0.05);
    const struct {
        const char* Title;
        GroupedHistogram Histogram;
    } cases[] = {{"Равноинтервальная гистограмма", GroupedEqualIntervalHistogram(sample)},
                 {"Равновероятностная гистограмма", GroupedEqualProbabilityHistogram(sample)}};
    for (const auto& c : cases) {
        ASSERT_FALSE(c.Histogram.NotApplicable.empty()) << c.Title;
        const WorkingStep* step = StepOf(section, std::string(c.Title) + " не строится");
        ASSERT_NE(step, nullptr) << c.Title;
        EXPECT_EQ(step->Note, c.Histogram.NotApplicable);
    }
    for (const WorkingStep& step : section.Steps) {
        // One row would be a header with nothing under it. No rows at all is fine, since most
        // steps need not have a table.
        EXPECT_NE(step.Rows.size(), 1U) << step.What << ": a table of its header alone";
    }
}

TEST(GroupedWorking, histogramOfAnIntervalSeriesIsOnItsOwnIntervals) {
    const GroupedSample sample = Intervals({{140, 150, 3},
                                            {150, 160, 12},
                                            {160, 170, 41},
                                            {170, 180, 30},
                                            {180, 190, 0},
                                            {190, 200, 14}});
    const WorkingSection section =
        GroupedTopicWorking(sample, WorkingTopic::Intervals, TheoreticalLaw::Normal, 0.05);
    ASSERT_NE(Find(section, "k"), nullptr);
    // The number of given intervals, including the empty one from 180 to 190, and not a number
    // worked out from the total of 100.
    EXPECT_EQ(Find(section, "k")->Text, "6");
    const GroupedHistogram histogram = GroupedEqualIntervalHistogram(sample);
    ExpectHistogramWorked(section, "Гистограмма на заданных интервалах", histogram, sample.Total());
    for (std::size_t i = 0; i < histogram.Bins.size(); ++i) {
        // Each bin takes its interval's frequency as it is. Nothing is shared between neighbours
        // here, as the series already says which interval each observation belongs to.
        EXPECT_EQ(histogram.Bins[i].Count, static_cast<Extended>(sample.Groups[i].Frequency));
    }
    const WorkingStep* limits = StepOf(section, "Равновероятностная гистограмма не строится");
    ASSERT_NE(limits, nullptr);
    EXPECT_EQ(limits->Note, GroupedLimitsText(sample));
    EXPECT_FALSE(limits->Note.empty());
}

TEST(GroupedWorking, distributionFunctionShowsTheAccumulatedFrequencies) {
    // A value of frequency 0 is no value of the sample and makes no step; a single value is
    // shown once more, as the raw table shows x(n) = x(1).
    const struct {
        GroupedSample Sample;
        // Counts strictly below each point, with a leading 0 and a closing n. In the first series
        // the values 1, 3 and 4 have 0, 2 and 7 observations below them, giving 0, 0, 2, 7, 10.
        std::vector<std::int64_t> Below;
    } values[] = {
        {Values({{1, 2}, {2, 0}, {3, 5}, {4, 3}}), {0, 0, 2, 7, 10}},
        {Values({{5, 7}}), {0, 0, 0, 7}},
        {Values({{-1, 0}, {2.5, 4}, {3, 0}}), {0, 0, 0, 4}},
    };
    for (const auto& c : values) {
        const GroupedSample& sample = c.Sample;
        const std::int64_t n = sample.Total();
        const WorkingSection section = GroupedTopicWorking(
            sample, WorkingTopic::DistributionFunction, TheoreticalLaw::Normal, 0.05);
        const Cells body = BodyOf(TableOf(GroupedDistributionOf(sample)));
        ASSERT_EQ(section.Steps.size(), 1U);
        const WorkingStep& step = section.Steps.front();
        ASSERT_EQ(step.Numbers.size(), c.Below.size());
        ASSERT_EQ(body.size(), c.Below.size());
        for (std::size_t r = 0; r < c.Below.size(); ++r) {
            EXPECT_EQ(step.Numbers[r].Value,
                      static_cast<Extended>(c.Below[r]) / static_cast<Extended>(n))
                << r;
            EXPECT_EQ(step.Numbers[r].Text, body[r][1]) << r;
            // Row 0 of the step's table is its header, so number r belongs to row r + 1. The cell
            // shows the unreduced fraction, such as "2 / 10".
            EXPECT_EQ(step.Rows[r + 1][1], std::to_string(c.Below[r]) + " / " + std::to_string(n))
                << r;
        }
    }
    {
        const GroupedSample sample = Intervals({{0, 2, 1}, {2, 4, 6}, {4, 6, 3}});
        const WorkingSection section = GroupedTopicWorking(
            sample, WorkingTopic::DistributionFunction, TheoreticalLaw::Normal, 0.05);
        const GroupedDistribution ogive = GroupedDistributionOf(sample);
        const Cells body = BodyOf(TableOf(ogive));
        const WorkingStep* step = StepOf(section, "Накопленные частоты");
        ASSERT_NE(step, nullptr);
        ASSERT_EQ(step->Numbers.size(), ogive.Points.size());
        // Three intervals have four ends, so there is one more point than there are groups: 0 at
        // the left end, then 1, 1 + 6 = 7 and 7 + 3 = 10.
        const std::int64_t accumulated[] = {0, 1, 7, 10};
        ASSERT_EQ(ogive.Points.size(), std::size(accumulated));
        for (std::size_t r = 0; r < ogive.Points.size(); ++r) {
            EXPECT_EQ(ogive.Points[r].Accumulated, accumulated[r]);
            EXPECT_EQ(step->Numbers[r].Value, ogive.Points[r].Relative) << r;
            // The printed value is in the third column here, whereas the table of a value series
            // has it in the second.
            EXPECT_EQ(step->Numbers[r].Text, body[r][2]) << r;
            EXPECT_EQ(step->Rows[r + 1][1], std::to_string(accumulated[r]) + " / 10") << r;
        }
        const WorkingStep* control = StepOf(section, "Контроль");
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->Check, WorkingCheck::Holds);
        EXPECT_EQ(control->Result, "10");
    }
}

// ----- the characteristics and the criteria -----

std::string CellOfItem(const CharacteristicsResult& result, CharacteristicId id) {
    const std::vector<TableRow> rows = TableOf(result);
    for (std::size_t i = 0; i < result.Items.size(); ++i) {
        if (result.Items[i].Id == id) {
            // Relies on the table having one header row and then one row per item in the same
            // order, with the value in the last cell.
            return rows[i + 1].Cells.back();
        }
    }
    return {};
}

TEST(GroupedWorking, characteristicsSubstituteTheGroupedTable) {
    const GroupedSample samples[] = {
        Values({{2, 3}, {3, 8}, {5, 6}, {6, 0}, {7, 4}}),
        Intervals({{10, 20, 5}, {20, 30, 14}, {30, 40, 20}, {40, 50, 9}, {50, 60, 2}}),
    };
    for (const GroupedSample& sample : samples) {
        const CharacteristicsResult result = GroupedCharacteristics(sample, 0.05);
        const WorkingSection section = GroupedTopicWorking(sample, WorkingTopic::Characteristics,
                                                           TheoreticalLaw::Normal, 0.05);
        EXPECT_NE(section.Title.find("по сгруппированным данным"), std::string::npos);
        const struct {
            const char* Symbol;
            CharacteristicId Id;
        } shown[] = {{"\\bar{x}", CharacteristicId::Mean},
                     {"S", CharacteristicId::StandardDeviation},
                     {"Me", CharacteristicId::Median},
                     {"Q_{1}", CharacteristicId::LowerQuartile},
                     {"Q_{3}", CharacteristicId::UpperQuartile},
                     {"Mo", CharacteristicId::Mode},
                     {"m_{2}", CharacteristicId::M2},
                     {"m_{3}", CharacteristicId::M3},
                     {"m_{4}", CharacteristicId::M4},
                     {"t", CharacteristicId::StudentQuantile}};
        for (const auto& e : shown) {
            const Characteristic* item = result.Find(e.Id);
            ASSERT_NE(item, nullptr) << e.Symbol;
            const WorkingNumber* number = nullptr;
            for (const WorkingStep& step : section.Steps) {
                for (const WorkingNumber& candidate : step.Numbers) {
                    // As with the estimates, a number counts only where it is the step's result.
                    // Symbols such as the mean are also substituted into later formulas.
                    if (candidate.Symbol == e.Symbol && step.Result == candidate.Text) {
                        number = &candidate;
                    }
                }
            }
            ASSERT_NE(number, nullptr) << e.Symbol << " is no step's result";
            EXPECT_EQ(number->Value, item->Value) << e.Symbol;
            EXPECT_EQ(number->Text, CellOfItem(result, e.Id)) << e.Symbol;
        }
        // Σ(xi − x̄)·ni = 0, recomputed here over the groups.
        const WorkingStep* control = StepOf(section, "Контроль: сумма отклонений");
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->Check, WorkingCheck::Holds) << control->Note;
        // Zero only up to rounding: the mean of the first series is 88/21, which has no exact
        // binary form. The group of frequency 0 adds nothing.
        Extended deviations = 0;
        for (std::size_t i = 0; i < sample.Groups.size(); ++i) {
            deviations += (sample.Representative(i) - result.Find(CharacteristicId::Mean)->Value) *
                          static_cast<Extended>(sample.Groups[i].Frequency);
        }
        EXPECT_NEAR(static_cast<double>(deviations), 0.0, 1e-9);
        EXPECT_EQ(control->Formula, "Σ(x_{i} − \\bar{x})·n_{i}");
    }
}

// The median of an interval series by hand: n/2 = 25 falls in [30; 40), after 19 values, among
// its 20: Me = 30 + 10·(25 − 19)/20 = 33.
TEST(GroupedWorking, medianOfAnIntervalSeriesIsInterpolatedInItsInterval) {
    const GroupedSample sample =
        Intervals({{10, 20, 5}, {20, 30, 14}, {30, 40, 20}, {40, 50, 9}, {50, 60, 2}});
    const WorkingSection section =
        GroupedTopicWorking(sample, WorkingTopic::Characteristics, TheoreticalLaw::Normal, 0.05);
    const WorkingStep* median = StepOf(section, "Медиана");
    ASSERT_NE(median, nullptr);
    // The minus between operands is the typographic sign, while a negative number such as (-3) is
    // printed with a plain hyphen. The comparison is of bytes, so the two cannot be swapped.
    EXPECT_EQ(median->Substituted, "30 + 10·(25 − 19) / 20");
    EXPECT_EQ(median->Result, "33");
    const CharacteristicsResult result = GroupedCharacteristics(sample, 0.05);
    EXPECT_EQ(median->Result, CellOfItem(result, CharacteristicId::Median));
}

TEST(GroupedWorking, criteriaEndAtTheGroupedVerdicts) {
    const GroupedSample samples[] = {
        Values({{1, 6}, {2, 14}, {3, 25}, {4, 30}, {5, 15}, {6, 10}}),
        Intervals({{0, 1, 8}, {1, 2, 20}, {2, 3, 35}, {3, 4, 25}, {4, 5, 12}}),
    };
    for (const GroupedSample& sample : samples) {
        for (TheoreticalLaw law :
             {TheoreticalLaw::Normal, TheoreticalLaw::Uniform, TheoreticalLaw::Exponential}) {
            const PearsonResult pearson = GroupedPearson(sample, law, 0.05);
            const WorkingSection chi =
                GroupedTopicWorking(sample, WorkingTopic::Pearson, law, 0.05);
            EXPECT_NE(chi.Title.find("по сгруппированным данным"), std::string::npos);
            if (pearson.Decides()) {
                // A verdict is expected as the last step only when the criterion can decide.
                // Otherwise just the title is checked for this law.
                EXPECT_EQ(chi.Steps.back().Result, PearsonVerdictText(pearson));
                // The controls, recomputed over the groups: Σpj = 1, Σn·pj = n and
                // ΣVj²/(n·pj) − n = χ²; the counts add up to n.
                Extended probabilities = 0;
                Extended expected = 0;
                Extended squares = 0;
                Extended counts = 0;
                for (const PearsonGroup& group : pearson.Groups) {
                    probabilities += group.Probability;
                    expected += group.Expected;
                    // Expanding Σ(V − E)²/E gives ΣV²/E − 2ΣV + ΣE, which is ΣV²/E − n only if the
                    // counts and the expected frequencies both add up to n. That is why those sums
                    // are checked along with this one.
                    squares += group.Count * group.Count / group.Expected;
                    counts += group.Count;
                }
                const auto n = static_cast<Extended>(sample.Total());
                EXPECT_EQ(counts, n);
                EXPECT_NEAR(static_cast<double>(probabilities), 1.0, 1e-12);
                EXPECT_NEAR(static_cast<double>(expected / n), 1.0, 1e-12);
                EXPECT_NEAR(static_cast<double>(squares - n),
                            static_cast<double>(pearson.ChiSquare), 1e-9);
                for (const char* control :
                     {"Контроль: сумма вероятностей", "Контроль: сумма ожидаемых частот",
                      "Контроль: χ²_{набл} по второй формуле"}) {
                    const WorkingStep* step = StepOf(chi, control);
                    ASSERT_NE(step, nullptr) << control;
                    EXPECT_EQ(step->Check, WorkingCheck::Holds) << control << ": " << step->Note;
                }
                // The search is limited to the step on the observed value, because the symbol may
                // stand in other steps as well. If that step has no such number, there is nothing
                // to compare.
                const WorkingNumber* statistic =
                    Find(chi, "χ²_{набл}", "Наблюдаемое значение критерия");
                if (statistic != nullptr) {
                    EXPECT_EQ(statistic->Value, pearson.ChiSquare);
                }
            }
            const KolmogorovResult kolmogorov = GroupedKolmogorov(sample, law, 0.05);
            const WorkingSection lambda =
                GroupedTopicWorking(sample, WorkingTopic::Kolmogorov, law, 0.05);
            if (kolmogorov.NotApplicable.empty()) {
                EXPECT_EQ(lambda.Steps.back().Result, KolmogorovVerdictText(kolmogorov));
                // Taken from the step that finds the largest deviation. The value must be the
                // typed D exactly, and the text its four-digit form.
                const WorkingNumber* d = Find(lambda, "D", "Наибольшее отклонение");
                ASSERT_NE(d, nullptr);
                EXPECT_EQ(d->Value, kolmogorov.D);
                EXPECT_EQ(d->Text, QuantileText(kolmogorov.D, 4));
            }
            // An interval series's F* is known at its interval ends only.
            const bool atEnds =
                StepOf(lambda, "Эмпирическая и теоретическая функции распределения на концах") !=
                nullptr;
            // For an applicable criterion the table of interval ends must be present for intervals
            // and absent for values. If the criterion is not applicable, the table is optional but
            // is still checked when it is there.
            if (kolmogorov.NotApplicable.empty()) {
                EXPECT_EQ(atEnds, sample.Kind == GroupedKind::Intervals);
            }
            if (atEnds) {
                // Σm at each end is the frequencies accumulated up to it.
                const WorkingStep* table =
                    StepOf(lambda, "Эмпирическая и теоретическая функции распределения на концах");
                // One row for the header and one for each of the ends, of which there is one more
                // than there are intervals.
                ASSERT_EQ(table->Rows.size(), sample.Groups.size() + 2);
                std::int64_t accumulated = 0;
                // The frequency is added before the comparison, so row j holds what lies to the
                // left of end j. The frequencies 8, 20, 35, 25, 12 give 0, 8, 28, 63, 88, 100.
                for (std::size_t j = 0; j <= sample.Groups.size(); ++j) {
                    if (j > 0) {
                        accumulated += sample.Groups[j - 1].Frequency;
                    }
                    EXPECT_EQ(table->Rows[j + 1][2], std::to_string(accumulated)) << j;
                }
            }
        }
    }
}

TEST(GroupedWorking, conclusionsSayTheyAreOfGroupedData) {
    const GroupedSample sample = Values({{1, 6}, {2, 14}, {3, 25}, {4, 30}, {5, 15}, {6, 10}});
    const std::vector<std::string> sentences =
        GroupedConclusions(sample, TheoreticalLaw::Normal, 0.05);
    // The order is fixed and the indices below depend on it: estimates, confidence statement,
    // Pearson verdict, Kolmogorov verdict.
    ASSERT_EQ(sentences.size(), 4U);
    for (const std::string& sentence : sentences) {
        EXPECT_EQ(sentence.rfind("По сгруппированным данным ", 0), 0U) << sentence;
        EXPECT_EQ(sentence.back(), '.') << sentence;
    }
    const GroupedEstimates estimates = GroupedEstimatesOf(sample);
    EXPECT_NE(sentences[0].find("n = 100"), std::string::npos) << sentences[0];
    EXPECT_NE(sentences[0].find(EstimateText(estimates.Mean)), std::string::npos);
    EXPECT_NE(sentences[1].find("γ = 1 − α = 0,95"), std::string::npos) << sentences[1];
    const PearsonResult pearson = GroupedPearson(sample, TheoreticalLaw::Normal, 0.05);
    // Both criteria have to reach a verdict for this sample, or there would be no verdict text to
    // look for. The sample must be kept such that they do.
    ASSERT_TRUE(pearson.Decides());
    EXPECT_NE(sentences[2].find(PearsonVerdictText(pearson)), std::string::npos) << sentences[2];
    const KolmogorovResult kolmogorov = GroupedKolmogorov(sample, TheoreticalLaw::Normal, 0.05);
    ASSERT_TRUE(kolmogorov.NotApplicable.empty());
    EXPECT_NE(sentences[3].find(KolmogorovVerdictText(kolmogorov)), std::string::npos)
        << sentences[3];
    // A significance level is a probability, so 1.5 must be refused with an exception and not
    // worked into sentences.
    EXPECT_THROW(GroupedConclusions(sample, TheoreticalLaw::Normal, 1.5), std::exception);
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
    // The seed is fixed, so each run tests the same 7 · 5 · 4 = 140 samples and a failure can be
    // repeated.
    Xoshiro256StarStar generator(20270102);
    // Keeps the upper 53 bits and scales them by 2^-53, which gives a number from 0 up to but not
    // including 1.
    const auto draw = [&] { return static_cast<Extended>(generator.next() >> 11) * 0x1p-53L; };
    const std::size_t counts[] = {1, 2, 3, 5, 8, 21, 60};
    const double scales[] = {1, 1e-300, 1e-5, 1e5, 1e300};
    const std::int64_t frequencies[] = {3, 40, 1000, 1'000'000'000'000};
    int round = 0;
    for (std::size_t k : counts) {
        for (double scale : scales) {
            for (std::int64_t most : frequencies) {
                ++round;
                // The kind changes every round and the spacing every third, so any six rounds in a
                // row contain values and intervals, both evenly and unevenly spaced.
                const bool intervals = round % 2 == 0;
                const bool even = round % 3 != 0;
                GroupedSample sample;
                sample.Kind = intervals ? GroupedKind::Intervals : GroupedKind::Values;
                // Starts between −50 and 50 times the scale, so many series cross zero. At the
                // scale 1e300, 60 groups of the greatest width 10 add at most 6e302, so the limits
                // themselves stay within a double.
                double at = static_cast<double>((draw() - 0.5L) * 100) * scale;
                const double step = (round % 5 + 1) * 0.5 * scale;
                for (std::size_t i = 0; i < k; ++i) {
                    // Uneven widths are from 1 to 4 times the step, drawn anew for each group.
                    const double width = even ? step : step * static_cast<double>(1 + draw() * 3);
                    const auto frequency =
                        static_cast<std::int64_t>(draw() * static_cast<Extended>(most));
                    // The conversion drops the fraction, so a frequency can be 0 but never reaches
                    // the limit: a limit of 3 gives 0, 1 or 2. The next group starts where this
                    // one ends, which keeps intervals contiguous.
                    sample.Groups.push_back({at, intervals ? at + width : at, frequency});
                    at += width;
                }
                // A few groups with small limits may fall short of the smallest permitted total;
                // one group with limit 3 has at most 2. The middle group is raised until the
                // sample is admissible.
                while (sample.Total() < MinGroupedTotal) {
                    ++sample.Groups[sample.Groups.size() / 2].Frequency;
                }
                samples.push_back(sample);
            }
        }
    }
    return samples;
}

TEST(GroupedWorking, ofEveryTopicIsCompleteForGeneratedSamples) {
    for (const GroupedSample& sample : GeneratedGroupedSamples()) {
        const std::string groups = std::to_string(sample.Groups.size()) + " groups from " +
                                   FloatToStr(sample.Groups.front().Low) +
                                   ", n = " + std::to_string(sample.Total());
        for (TheoreticalLaw law :
             {TheoreticalLaw::Normal, TheoreticalLaw::Uniform, TheoreticalLaw::Exponential}) {
            std::vector<WorkingSection> sections;
            // The vector is declared outside the macro so that it survives it. An exception ends
            // the test at once, with the group count, first limit and total to identify the
            // sample.
            ASSERT_NO_THROW(sections = GroupedSolutionWorking(sample, law, 0.05)) << groups;
            ASSERT_EQ(sections.size(), std::size(WorkingTopics));
            for (const WorkingSection& section : sections) {
                ASSERT_FALSE(section.Steps.empty()) << section.Title;
                EXPECT_NE(section.Title.find("по сгруппированным данным"), std::string::npos);
                for (const WorkingStep& step : section.Steps) {
                    const std::string where =
                        section.Title + " / " + step.What + " (" + groups + ")";
                    ExpectCompleteMarkup(Joined(step), where);
                    const std::size_t equals = step.Formula.find(" = ");
                    // The substitution must give only the right side. For \bar{x} = M^{*}_{1}·h +
                    // C it is "(-0,15)·2 + 14", without the mean and the equals sign repeated in
                    // front.
                    if (equals != std::string::npos && !step.Substituted.empty()) {
                        const std::string left = step.Formula.substr(0, equals);
                        EXPECT_NE(step.Substituted.rfind(left + " = ", 0), 0U) << where;
                    }
                    const std::string shown = Joined(step);
                    for (const WorkingNumber& number : step.Numbers) {
                        // Numbers whose symbol contains a space, such as Σn_{i}·(u_{i} + 1)^{2},
                        // are exempt. Every other number recorded for a step must be readable
                        // somewhere in its text or table.
                        if (number.Symbol.find(' ') != std::string::npos) {
                            continue;
                        }
                        EXPECT_NE(shown.find(number.Text), std::string::npos)
                            << where << ": " << number.Symbol << " = " << number.Text;
                    }
                    // Fails is excluded instead of requiring Holds, because the loop visits
                    // ordinary steps as well as controls.
                    EXPECT_NE(step.Check, WorkingCheck::Fails) << where << ": " << step.Note;
                }
            }
            std::vector<std::string> sentences;
            ASSERT_NO_THROW(sentences = GroupedConclusions(sample, law, 0.05)) << groups;
            for (const std::string& sentence : sentences) {
                ExpectCompleteMarkup(sentence, "Выводы (" + groups + ")");
            }
        }
    }
}

TEST(GroupedWorking, legendKeepsTheRawRowsAndNamesTheGroupedSymbols) {
    const auto raw = WorkingLegend();
    const auto legend = GroupedWorkingLegend();
    // Must come before the comparison below, which steps raw.size() rows into the grouped legend
    // and would run past its end if that were shorter.
    ASSERT_GT(legend.size(), raw.size());
    // The raw legend has to be the beginning of the grouped one, in the same order, so grouped
    // symbols may only be added after it.
    EXPECT_EQ(std::vector<std::vector<std::string>>(legend.begin(), legend.begin() + raw.size()),
              raw);
    std::string symbols;
    for (const auto& row : legend) {
        ASSERT_EQ(row.size(), 2U);
        ExpectCompleteMarkup(row[0] + row[1], "legend");
        symbols += row[0] + "\n";
    }
    for (const char* symbol : {"C", "u_{i}", "M^{*}_{1}", "N_{m−1}"}) {
        EXPECT_NE(symbols.find(symbol), std::string::npos) << symbol;
    }
}

} // namespace
} // namespace pelor
