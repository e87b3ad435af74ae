// SPDX-License-Identifier: MIT
#include "conventions.h"
#include "equal_interval.h"
#include "goodness_of_fit.h"
#include "number_texts.h"
#include "statistics_texts.h"
#include "theoretical_laws.h"
#include "working.h"

#include "case_name.h"
#include "criteria_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace pelor {
namespace {

// Checks that the step-by-step working written out for the Pearson and Kolmogorov criteria agrees
// with the results of those criteria and can be followed by hand. A sample goes through SampleOf,
// then the criterion and the working are computed separately from the same statistics, law and α,
// and the steps are compared with the result and its table. Small lookup helpers find table rows,
// steps and numbers by their texts, which are parsed back so that sums, differences and roundings
// can be redone from what a reader sees. One parameterised suite uses the default conventions and
// another uses chosen ones. The closing tests pin exact verdict sentences, an input too large to
// compute and controls that must fail.
const std::vector<double> Worked = {1, 2, 2.5, 3, 4, 4, 5.5, 6, 7, 7};
const std::vector<double> Skewed = {0.1, 0.2, 0.2, 0.3, 0.5, 0.6, 0.8, 1.1,
                                    1.5, 1.9, 2.4, 3.1, 4.2, 5.9, 8.3, 12.5};

// Gives 0, 1, ..., n - 1 in ascending order, so EvenlySpread(100) runs from 0 to 99 without ties;
// n of 0 or less gives an empty sample.
std::vector<double> EvenlySpread(int n) {
    std::vector<double> values;
    for (int i = 0; i < n; ++i) {
        values.push_back(i);
    }
    return values;
}

// 300 values that pile up at the left like an exponential sample: the normal law leaves its
// left tail empty and is rejected, and the far right intervals are joined.
std::vector<double> Decaying() {
    std::vector<double> values;
    for (int i = 1; i <= 300; ++i) {
        // The i-th value is the exponential quantile -5·ln(1 - p) at p = (i - 0.5)/300, rounded to
        // one decimal by rounding ten times the value and dividing by 10. For i = 1 that is 0.083,
        // stored as 0; for i = 300 it is 31.98, stored as 32. The shift by 0.5 keeps p below 1,
        // where the logarithm would be infinite. Rounding also creates ties.
        values.push_back(std::round(-50 * std::log(1 - (i - 0.5) / 300)) / 10);
    }
    return values;
}

// Takes the values by copy and shifts that copy, so the sample passed in stays as it was.
std::vector<double> Shifted(std::vector<double> values, double by) {
    for (double& v : values) {
        v += by;
    }
    return values;
}

// What a case expects. TooFewGroups means that the criterion applies but the joined groups leave
// fewer than one degree of freedom, while NotApplicable means that the law cannot be tried on the
// sample at all.
enum class Outcome { Agrees, Rejects, TooFewGroups, NotApplicable };

struct CriteriaCase {
    const char* Sentence;
    // Raw observations; each test turns them into statistics with SampleOf, so they need no
    // preparation here.
    std::vector<double> Values;
    TheoreticalLaw Law;
    Outcome Pearson;
    bool Merged; // some intervals of Pearson's table are joined
};

// GoogleTest finds this operator through the type's namespace and prints the sentence of a failing
// case instead of a dump of its bytes.
std::ostream& operator<<(std::ostream& out, const CriteriaCase& c) {
    return out << c.Sentence;
}

// Worked and Skewed are copied in while this array is initialised, so they have to stay above it:
// objects at namespace scope in one source file are initialised in the order of their definitions.
// Merged is not read for NotApplicable cases, since the Pearson test returns before comparing it.
const CriteriaCase Cases[] = {
    {"five hundred values agree with the normal law", WideSample(), TheoreticalLaw::Normal,
     Outcome::Agrees, false},
    {"five hundred values are rejected by the uniform law", WideSample(), TheoreticalLaw::Uniform,
     Outcome::Rejects, false},
    {"five hundred values are rejected by the exponential law", WideSample(),
     TheoreticalLaw::Exponential, Outcome::Rejects, false},
    {"decaying values are rejected by the normal law with the right tail joined", Decaying(),
     TheoreticalLaw::Normal, Outcome::Rejects, true},
    {"decaying values agree with the exponential law", Decaying(), TheoreticalLaw::Exponential,
     Outcome::Agrees, true},
    {"evenly spread values agree with the uniform law", EvenlySpread(100), TheoreticalLaw::Uniform,
     Outcome::Agrees, false},
    {"values of the order 1E-6 read as the ones of order 1", Scaled(WideSample(), 1e-6),
     TheoreticalLaw::Normal, Outcome::Agrees, false},
    {"values of the order 1E150 read as the ones of order 1", Scaled(WideSample(), 1e150),
     TheoreticalLaw::Normal, Outcome::Agrees, false},
    {"negative values bracket their signs", Shifted(WideSample(), -60), TheoreticalLaw::Uniform,
     Outcome::Rejects, false},
    {"ties on the boundaries count halves", BellSample(), TheoreticalLaw::Normal, Outcome::Agrees,
     true},
    {"ten values join into too few groups", Worked, TheoreticalLaw::Normal, Outcome::TooFewGroups,
     true},
    {"a skewed sample joins its tail into one group", Skewed, TheoreticalLaw::Exponential,
     Outcome::TooFewGroups, true},
    {"three values leave no degree of freedom",
     {1, 2, 4},
     TheoreticalLaw::Uniform,
     Outcome::TooFewGroups,
     false},
    {"all values equal", {3, 3, 3, 3, 3}, TheoreticalLaw::Normal, Outcome::NotApplicable, false},
    {"a negative value and the exponential law",
     {-1, 2, 3, 5, 8},
     TheoreticalLaw::Exponential,
     Outcome::NotApplicable,
     false},
};

// The expected verdicts below spell this value out as "0,05", so a change here has to be made in
// those strings too.
constexpr double Alpha = 0.05;

// The value cell of a name/value row of a criterion's table, by the start of its name.
std::string TableValue(const std::vector<TableRow>& rows, const std::string& prefix) {
    for (const TableRow& row : rows) {
        // rfind with position 0 can match only at the very start, which makes it a prefix test.
        // The first matching row wins, so a prefix must be long enough to tell its row from the
        // ones above it.
        if (row.Kind == TableRowKind::NameValue && row.Cells.front().rfind(prefix, 0) == 0) {
            return row.Cells.back();
        }
    }
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded and an empty text goes back. The caller runs on, and its own comparison may then
    // fail as well.
    ADD_FAILURE() << "no row " << prefix;
    return {};
}

// Pearson's rows of groups as the table shows them.
std::vector<std::vector<std::string>> GroupRows(const PearsonResult& result) {
    std::vector<std::vector<std::string>> rows;
    for (const TableRow& row : TableOf(result)) {
        if (row.Kind == TableRowKind::Cells) {
            rows.push_back(row.Cells);
        }
    }
    // With the header gone, row g belongs to result.Groups[g]. The callers rely on that and on the
    // columns: 0 is the group's name, 3 its count, 4 its pj, 5 its n·pj and 6 its term of χ².
    rows.erase(rows.begin()); // the header
    return rows;
}

// Matches the start of a step's title and returns the first such step, or nullptr, which the tests
// also use to prove that a step is absent. The pointer refers into the section's own Steps, so the
// section must outlive it.
const WorkingStep* StepNamed(const WorkingSection& section, const std::string& what) {
    for (const WorkingStep& step : section.Steps) {
        if (step.What.rfind(what, 0) == 0) {
            return &step;
        }
    }
    return nullptr;
}

// Unlike the step lookup, this compares the whole symbol, so the markup has to be given exactly,
// as in "χ²_{кр}". The pointer is valid as long as the step is.
const WorkingNumber* NumberNamed(const WorkingStep& step, const std::string& symbol) {
    for (const WorkingNumber& number : step.Numbers) {
        if (number.Symbol == symbol) {
            return &number;
        }
    }
    return nullptr;
}

// Turns a displayed number, written with a decimal comma, back into a value, so that the
// arithmetic below starts from the rounded text and not from the stored number.
Extended Read(const std::string& text) {
    return StrToFloat(text);
}

// Every text of every step: no markup left in its plain reading, no infinity or NaN leaked.
void ExpectReadable(const WorkingSection& section) {
    // Conversion to plain text must consume the markup completely; a brace that survives points to
    // markup the converter did not understand.
    const auto check = [](const std::string& markup) {
        const std::string plain = MathPlainText(markup);
        for (const char* marker : {"_{", "^{", "\\bar{", "{", "}"}) {
            EXPECT_EQ(plain.find(marker), std::string::npos) << plain;
        }
        EXPECT_FALSE(LooksNonFinite(plain)) << plain;
    };
    // A fatal assertion in a helper leaves only the helper, so the calling test continues after
    // this failure.
    ASSERT_FALSE(section.Steps.empty());
    for (const WorkingStep& step : section.Steps) {
        EXPECT_FALSE(step.What.empty());
        // Drawn as "Formula = Substituted = Result": the right side never repeats the left one,
        // and the result is a value alone.
        if (!step.Formula.empty()) {
            // The left side is everything before the first " = ". For "σ = S" it is "σ", and the
            // substituted text must then not begin with "σ = ". A formula without an equals sign
            // is taken whole, because find gives npos.
            const std::string left = step.Formula.substr(0, step.Formula.find(" = "));
            EXPECT_NE(step.Substituted.rfind(left + " = ", 0), 0u) << step.Substituted;
            EXPECT_EQ(step.Result.find(" = "), std::string::npos) << step.Result;
        }
        for (const std::string* text :
             {&step.What, &step.Formula, &step.Substituted, &step.Result, &step.Note}) {
            check(*text);
        }
        for (const auto& row : step.Rows) {
            // The first row sets the width, and later checks index cells by column on that basis.
            // Steps without a table have no rows and skip this loop.
            EXPECT_EQ(row.size(), step.Rows.front().size()) << step.What;
            for (const std::string& cell : row) {
                check(cell);
            }
        }
        // Each number's text is its value as rounded for the step (a negative r is written
        // with the minus sign of the formulas, which the reading of number texts does not take).
        for (const WorkingNumber& number : step.Numbers) {
            check(number.Symbol);
            check(number.Text);
            if (number.Text.rfind("−", 0) != 0) {
                EXPECT_TRUE(ShownAs({number.Value}, number.Text))
                    << step.What << ": " << number.Symbol;
            }
        }
    }
}

// Holds no state: both tests bound to it build their statistics, result and section anew from the
// case.
class CriteriaWorking : public ::testing::TestWithParam<CriteriaCase> {};

// Follows the section from top to bottom: parameters, joining, probabilities, controls, degrees of
// freedom, terms, χ², critical value and verdict. It returns early for a criterion that does not
// apply and for one left without a degree of freedom, after checking that the later steps are
// absent and the verdict is empty.
TEST_P(CriteriaWorking, pearsonSubstitutesTheTableTextsAndItsNumbersAddUp) {
    const TSampleStats stats = SampleOf(GetParam().Values);
    const PearsonResult result = PearsonCriterion(stats, GetParam().Law, Alpha);
    const WorkingSection section = PearsonWorking(stats, GetParam().Law, Alpha);
    EXPECT_EQ(section.Topic, WorkingTopic::Pearson);
    EXPECT_EQ(section.Title, "Критерий Пирсона");
    ExpectReadable(section);

    if (GetParam().Pearson == Outcome::NotApplicable) {
        // The reason lives in the result, and the working must repeat it word for word. Without it
        // there would be nothing to compare the step with, hence the fatal form.
        ASSERT_FALSE(result.NotApplicable.empty());
        const WorkingStep* reason = StepNamed(section, "Критерий неприменим");
        ASSERT_NE(reason, nullptr);
        EXPECT_EQ(reason->Note, result.NotApplicable);
        EXPECT_EQ(PearsonVerdictText(result), "");
        EXPECT_EQ(StepNamed(section, "Вероятности"), nullptr);
        return;
    }
    const std::int32_t n = stats.SampleSize;
    const std::vector<std::vector<std::string>> table = GroupRows(result);
    // Fatal because the loops below index the table by the number of groups.
    ASSERT_EQ(table.size(), result.Groups.size());
    // Fewer groups than intervals is what joining means here, and the comparison works both ways:
    // a case marked as not merged fails if any intervals were joined.
    EXPECT_EQ(result.Groups.size() < static_cast<std::size_t>(result.Intervals), GetParam().Merged);

    // The law's parameters, one step each, read together as the table states them.
    const std::vector<TableRow> rows = TableOf(result);
    std::string parameters;
    // Step 0 is passed over, and the parameter steps run from step 1 up to the step with exactly
    // this title, which must therefore be present.
    for (std::size_t i = 1; section.Steps[i].What != "Функция распределения закона"; ++i) {
        const WorkingStep& step = section.Steps[i];
        // Keeps the symbol from the formula and replaces its right side with the result: "σ = S"
        // with the result 2 would become "σ = 2". Several parameters are separated by "; ", as in
        // the table.
        parameters += (parameters.empty() ? "" : "; ") +
                      step.Formula.substr(0, step.Formula.find(" = ")) + " = " + step.Result;
    }
    EXPECT_EQ(parameters, TableValue(rows, "Оценки параметров закона"));

    // The joining, interval by interval: a group closes where its n·p, as written, reaches 5,
    // and the groups closed are the groups of the table (a last one below 5 joins the one
    // before, or is the only one).
    const WorkingStep* merging = StepNamed(section, "Объединение интервалов");
    ASSERT_NE(merging, nullptr);
    EXPECT_EQ(merging->Result, IntToStr(static_cast<int>(result.Groups.size())));
    if (GetParam().Merged) {
        // One row for each original interval plus the header, which is why the walk below starts
        // at 1.
        ASSERT_EQ(merging->Rows.size(), static_cast<std::size_t>(result.Intervals) + 1);
        std::size_t closed = 0;
        for (std::size_t j = 1; j < merging->Rows.size(); ++j) {
            const std::vector<std::string>& row = merging->Rows[j];
            const bool closes = row[5].rfind("≥ 5: группа ", 0) == 0;
            // The rounded text in the row is compared with 5, not the stored value, so what a
            // reader sees always explains the decision next to it.
            EXPECT_EQ(Read(row[4]) >= 5, closes) << row[0] << ": " << row[4];
            if (closes) {
                // The same first interval: the last group may take in a rest below 5.
                const auto first = [](const std::string& name) {
                    // For "3–5" this gives "3", and a name without a dash is returned whole. If a
                    // step closes group "3" and the table later shows "3–5" because a small rest
                    // was added, both still give "3".
                    return name.substr(0, name.find("–"));
                };
                // size() counts bytes, as substr does. The sign and the Cyrillic letters take
                // several bytes each, so the length is taken from the literal and not typed in as
                // a number of characters.
                const std::string said = row[5].substr(std::string("≥ 5: группа ").size());
                EXPECT_EQ(first(said), first(table[closed][0])) << row[5];
                ++closed;
            }
        }
        // The second alternative covers a sample where no running total ever reached 5: nothing
        // closed, and everything forms a single group.
        EXPECT_TRUE(closed == result.Groups.size() || (closed == 0 && result.Groups.size() == 1))
            << closed << " groups closed";
    } else {
        // With nothing joined the step carries its result but no table.
        EXPECT_TRUE(merging->Rows.empty());
    }

    // Probabilities: each pj and n·pj is the group's, its F difference gives pj, and n times
    // pj gives the table's n·pj, from the texts as they are written.
    const WorkingStep* probabilities = StepNamed(section, "Вероятности попадания");
    ASSERT_NE(probabilities, nullptr);
    ASSERT_EQ(probabilities->Rows.size(), result.Groups.size() + 1);
    // The last four columns are addressed from the end: F at the lower end, F at the upper end, pj
    // and n·pj. Columns 0 to 2 are addressed from the front.
    const std::size_t columns = probabilities->Rows.front().size();
    for (std::size_t g = 0; g < result.Groups.size(); ++g) {
        const PearsonGroup& group = result.Groups[g];
        const std::vector<std::string>& shown = table[g];
        const std::vector<std::string>& row = probabilities->Rows[g + 1];
        SCOPED_TRACE("group " + shown[0]);
        EXPECT_EQ(row[0], shown[0]);
        EXPECT_EQ(row[1], shown[1]);
        EXPECT_EQ(row[2], shown[2]);
        const WorkingNumber* p = NumberNamed(*probabilities, "p_{" + shown[0] + "}");
        const WorkingNumber* e = NumberNamed(*probabilities, "n·p_{" + shown[0] + "}");
        ASSERT_NE(p, nullptr);
        ASSERT_NE(e, nullptr);
        // Exact equality is meant here: the step must carry the criterion's own number, not one
        // worked out along another path.
        EXPECT_EQ(p->Value, group.Probability);
        EXPECT_EQ(e->Value, group.Expected);
        EXPECT_TRUE(ShownAs({group.Probability}, p->Text));
        EXPECT_EQ(row[columns - 2], p->Text);
        EXPECT_EQ(e->Text, shown[5]);
        EXPECT_EQ(row[columns - 1], shown[5]);
        // The table's text must follow from the written pj, which needs enough digits to avoid
        // double rounding. A probability of 0.123549 written as 0,12355 would give 0,1236, while
        // rounding it directly gives 0,1235.
        EXPECT_EQ(QuantileText(Read(p->Text), 4), shown[4]);
        // Multiplying by n magnifies the rounding of pj. With n = 500 a pj written to four
        // decimals can be off by 0.00005, which moves n·pj by 0.025 and shows in its second
        // decimal.
        EXPECT_EQ(QuantileText(n * Read(p->Text), 2), shown[5]);
        const Extended lower = Read(row[columns - 4]);
        const Extended upper = Read(row[columns - 3]);
        // The difference is formatted with as many decimals as pj itself has: for "0,12345" the
        // length is 7 and the comma is at 1, so 7 - 1 - 1 = 5. Subtracting the two written F
        // values must then give exactly the written pj.
        EXPECT_EQ(FloatToStrF(upper - lower, TFloatFormat::ffFixed, 18,
                              static_cast<int>(p->Text.size() - p->Text.find(',') - 1)),
                  p->Text);
    }

    // The controls of the probabilities, recomputed here.
    Extended pSum = 0;
    Extended eSum = 0;
    for (const PearsonGroup& group : result.Groups) {
        pSum += group.Probability;
        eSum += group.Expected;
    }
    EXPECT_NEAR(static_cast<double>(pSum), 1, 1e-12);
    EXPECT_NEAR(static_cast<double>(eSum), n, 1e-9);
    const WorkingStep* pControl = StepNamed(section, "Контроль: сумма вероятностей");
    const WorkingStep* eControl = StepNamed(section, "Контроль: сумма ожидаемых частот");
    ASSERT_NE(pControl, nullptr);
    ASSERT_NE(eControl, nullptr);
    EXPECT_EQ(pControl->Check, WorkingCheck::Holds);
    EXPECT_EQ(eControl->Check, WorkingCheck::Holds);
    EXPECT_EQ(pControl->Numbers.front().Value, pSum);
    EXPECT_EQ(eControl->Numbers.front().Value, eSum);
    // The expected frequencies must add up to the sample size, so the written sum is n itself with
    // two decimals.
    EXPECT_EQ(eControl->Result, QuantileText(n, 2));

    const WorkingStep* freedom = StepNamed(section, "Число степеней свободы");
    ASSERT_NE(freedom, nullptr);
    // l counts the groups after joining, not the original intervals, so every joining lowers the
    // degrees of freedom.
    EXPECT_EQ(NumberNamed(*freedom, "l")->Value, static_cast<Extended>(result.Groups.size()));
    EXPECT_EQ(NumberNamed(*freedom, "s")->Value, result.Fit.EstimatedParameters);
    EXPECT_EQ(NumberNamed(*freedom, "r")->Value, result.DegreesOfFreedom);

    if (GetParam().Pearson == Outcome::TooFewGroups) {
        // Without a degree of freedom there is no distribution to compare χ² with, so the section
        // must say that no conclusion is possible, omit the observed value and leave the verdict
        // empty.
        EXPECT_LT(result.DegreesOfFreedom, 1);
        EXPECT_NE(StepNamed(section, "Вывод невозможен"), nullptr);
        EXPECT_EQ(StepNamed(section, "Наблюдаемое значение"), nullptr);
        EXPECT_EQ(PearsonVerdictText(result), "");
        return;
    }
    ASSERT_TRUE(result.Decides());
    EXPECT_EQ(result.Agrees, GetParam().Pearson == Outcome::Agrees);

    // The terms: each from its Vj and the n·pj written beside it; their sum gives χ².
    const WorkingStep* terms = StepNamed(section, "Слагаемые критерия");
    ASSERT_NE(terms, nullptr);
    ASSERT_EQ(terms->Rows.size(), result.Groups.size() + 1);
    // Adds the terms as written, so that a reader who sums the column arrives at the χ² shown in
    // the table.
    Extended shownTerms = 0;
    Extended squares = 0;
    for (std::size_t g = 0; g < result.Groups.size(); ++g) {
        const PearsonGroup& group = result.Groups[g];
        const std::vector<std::string>& row = terms->Rows[g + 1];
        SCOPED_TRACE("group " + row[0]);
        EXPECT_EQ(row[1], table[g][3]);
        EXPECT_EQ(Read(row[1]), group.Count);
        EXPECT_TRUE(ShownAs({group.Expected}, row[2]));
        EXPECT_TRUE(ShownAs({group.Term}, row[3]));
        const Extended e = Read(row[2]);
        // Uses the n·pj written in this row, which therefore needs enough digits for its rounding
        // not to show in the term.
        const Extended recomputed = (group.Count - e) * (group.Count - e) / e;
        // Written with the table's digits or more: then the table's text is its rounding.
        EXPECT_TRUE(row[3] == table[g][6] || row[3].size() > table[g][6].size()) << row[3];
        EXPECT_TRUE(ShownAs({recomputed}, row[3])) << "by hand " << recomputed;
        shownTerms += Read(row[3]);
        // Prepares the second formula, Σ V²/E - n, which equals Σ (V - E)²/E because both V and E
        // sum to n. With counts 6 and 4 against 5 and 5, the first form gives 0.2 + 0.2 = 0.4 and
        // the second 7.2 + 3.2 - 10 = 0.4. The unrounded E is used, as subtracting n would bring
        // out any rounding.
        squares += group.Count * group.Count / group.Expected;
    }
    const std::string chi = TableValue(rows, "Наблюдаемое значение χ²набл");
    EXPECT_EQ(GeneralText(shownTerms), chi);
    const WorkingStep* chiStep = StepNamed(section, "Наблюдаемое значение критерия");
    ASSERT_NE(chiStep, nullptr);
    EXPECT_EQ(chiStep->Result, chi);
    EXPECT_EQ(NumberNamed(*chiStep, "χ²_{набл}")->Value, result.ChiSquare);

    // The second formula, recomputed here, and beside it χ².
    EXPECT_NEAR(static_cast<double>(squares - n), static_cast<double>(result.ChiSquare), 1e-9 * n);
    const WorkingStep* control = StepNamed(section, "Контроль: χ²_{набл} по второй формуле");
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->Check, WorkingCheck::Holds);
    EXPECT_EQ(control->Result, GeneralText(squares - n));
    EXPECT_NE(control->Note.find("χ²_{набл} = " + chi), std::string::npos) << control->Note;

    const WorkingStep* critical = StepNamed(section, "Критическое значение");
    ASSERT_NE(critical, nullptr);
    EXPECT_EQ(critical->Result, TableValue(rows, "Критическое значение χ²кр(α; r)"));
    EXPECT_EQ(NumberNamed(*critical, "χ²_{кр}")->Value, result.Critical);
    EXPECT_EQ(StepNamed(section, "p-значение")->Result, TableValue(rows, "p-значение"));

    const std::string verdict = PearsonVerdictText(result);
    // The verdict closes the section, so it must be the last step, in the same words as the
    // separate verdict function gives.
    EXPECT_EQ(section.Steps.back().Result, verdict);
    // The sign is tied to Agrees: only a strictly smaller χ² agrees, and a value equal to the
    // critical one is written with ≥ and counts as a rejection.
    EXPECT_EQ(verdict, "χ²_{набл} = " + chi + (result.Agrees ? " < " : " ≥ ") + "χ²_{кр}(0,05; " +
                           IntToStr(result.DegreesOfFreedom) + ") = " + critical->Result +
                           ": выборка " + (result.Agrees ? "согласуется" : "не согласуется") +
                           " с " + LawInstrumental(GetParam().Law) + " законом");
}

// Needs no branch for too few groups, because D is sought over the sample values and not over
// joined intervals. A case's Pearson field matters here only when the criterion does not apply.
TEST_P(CriteriaWorking, kolmogorovSubstitutesTheTableTextsAndFindsDAmongItsRows) {
    const TSampleStats stats = SampleOf(GetParam().Values);
    const KolmogorovResult result = KolmogorovCriterion(stats, GetParam().Law, Alpha);
    const WorkingSection section = KolmogorovWorking(stats, GetParam().Law, Alpha);
    EXPECT_EQ(section.Topic, WorkingTopic::Kolmogorov);
    ExpectReadable(section);
    if (!result.NotApplicable.empty()) {
        // The case has no separate expectation for Kolmogorov, so a sample refused here must be
        // one that the case also marks as not applicable for Pearson.
        EXPECT_EQ(GetParam().Pearson, Outcome::NotApplicable);
        const WorkingStep* reason = StepNamed(section, "Критерий неприменим");
        ASSERT_NE(reason, nullptr);
        EXPECT_EQ(reason->Note, result.NotApplicable);
        EXPECT_EQ(KolmogorovVerdictText(result), "");
        return;
    }
    const std::vector<TableRow> rows = TableOf(result);
    const std::string d = TableValue(rows, "D = max");
    const std::string lambda = TableValue(rows, "λ = D·√n");
    const std::string critical = TableValue(rows, "Критическое значение λкр(α)");

    // D recomputed here over both sides of every jump.
    const std::int32_t n = stats.SampleSize;
    Extended largest = 0;
    int jumps = 0;
    for (std::int32_t i = 1; i <= n;) {
        std::int32_t j = i;
        // SortedValues is indexed from 1, and j moves to the last of a run of equal values, which
        // makes a single jump. In Worked the value 4 stands at places 5 and 6 of 10, so F* jumps
        // from 0.4 to 0.6 there. Grouping ties also makes jumps the number of distinct values, on
        // which the row count below depends.
        while (j < n && stats.SortedValues[j + 1] == stats.SortedValues[i]) {
            ++j;
        }
        const Extended f = LawDistribution(result.Fit, stats.SortedValues[i]);
        largest =
            std::max({largest, std::fabs(Extended(i - 1) / n - f), std::fabs(Extended(j) / n - f)});
        ++jumps;
        i = j + 1;
    }
    // Holds exactly only while this loop and the criterion do the same operations in Extended
    // precision.
    EXPECT_EQ(largest, result.D);

    // Each row's differences from its F* and F as written; the largest of them is D.
    const WorkingStep* table = StepNamed(section, "Эмпирическая и теоретическая");
    ASSERT_NE(table, nullptr);
    // Up to 20 distinct values the table lists them all; beyond that it is an excerpt around the
    // largest deviation and its note says so. Worked has 8 distinct values and is shown whole,
    // while 100 evenly spread values are cut.
    const bool whole = jumps <= 20;
    EXPECT_EQ(table->Rows.size() - 1 == static_cast<std::size_t>(jumps), whole);
    EXPECT_EQ(table->Note.find("около наибольшего отклонения") == std::string::npos, whole);
    bool reached = false;
    for (std::size_t r = 1; r < table->Rows.size(); ++r) {
        const std::vector<std::string>& row = table->Rows[r];
        // Such a row stands for values left out and holds no numbers to parse.
        if (row[0] == "…") {
            continue;
        }
        const Extended law = Read(row[3]);
        EXPECT_EQ(QuantileText(std::fabs(Read(row[1]) - law), 4), row[4]) << row[0];
        EXPECT_EQ(QuantileText(std::fabs(Read(row[2]) - law), 4), row[5]) << row[0];
        EXPECT_LE(std::max(Read(row[4]), Read(row[5])), Read(d)) << row[0];
        // The D in the summary must be visible in the row of the x where it is reached, on one
        // side of the jump or the other. This also proves that an excerpt did not cut that row
        // away.
        reached = reached || (row[0] == ScaleText(result.At) && (row[4] == d || row[5] == d));
    }
    EXPECT_TRUE(reached) << "no row shows D = " << d;

    const WorkingStep* dStep = StepNamed(section, "Наибольшее отклонение");
    ASSERT_NE(dStep, nullptr);
    EXPECT_EQ(dStep->Result, d);
    EXPECT_EQ(NumberNamed(*dStep, "D")->Value, result.D);
    EXPECT_EQ(NumberNamed(*dStep, "x")->Text, TableValue(rows, "Достигается при x"));

    // λ from the D it substitutes, by hand.
    const WorkingStep* lambdaStep = StepNamed(section, "Статистика критерия");
    ASSERT_NE(lambdaStep, nullptr);
    EXPECT_EQ(lambdaStep->Result, lambda);
    // This D carries more digits than the four-decimal one above where λ needs them: with n = 500,
    // √n is about 22.4, and an error of 0.00005 in D would shift λ by about 0.001, changing its
    // four decimals.
    const WorkingNumber* dLong = NumberNamed(*lambdaStep, "D");
    ASSERT_NE(dLong, nullptr);
    EXPECT_TRUE(ShownAs({result.D}, dLong->Text));
    EXPECT_EQ(QuantileText(Read(dLong->Text) * std::sqrt(Extended(n)), 4), lambda);
    EXPECT_EQ(NumberNamed(*lambdaStep, "λ")->Value, result.Lambda);

    const WorkingStep* criticalStep = StepNamed(section, "Критическое значение");
    ASSERT_NE(criticalStep, nullptr);
    EXPECT_EQ(NumberNamed(*criticalStep, "λ_{кр}")->Text, critical);
    EXPECT_EQ(NumberNamed(*criticalStep, "λ_{кр}")->Value, result.Critical);
    EXPECT_EQ(StepNamed(section, "p-значение")->Result, TableValue(rows, "p-значение"));

    const std::string verdict = KolmogorovVerdictText(result);
    EXPECT_EQ(section.Steps.back().Result, verdict);
    EXPECT_EQ(verdict, "λ = " + lambda + (result.Agrees ? " < " : " ≥ ") +
                           "λ_{кр}(0,05) = " + critical + ": выборка " +
                           (result.Agrees ? "согласуется" : "не согласуется") + " с " +
                           LawInstrumental(GetParam().Law) + " законом");
}

// The generated name comes from the sentence, and GoogleTest requires the names within a suite to
// be unique, so no two cases may share a sentence.
INSTANTIATE_TEST_SUITE_P(Samples, CriteriaWorking, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return CaseName(info.param.Sentence); });

// The working under conventions other than the default reaches the results the criteria give
// under the same ones, and names the rule it follows.
struct ConventionCase {
    const char* Sentence;
    std::vector<double> Values;
    TheoreticalLaw Law;
    // Passed to both the criterion and the working. The case states no expected outcome; the
    // criterion's result under the same choices serves as the reference.
    Conventions Choices;
};

std::ostream& operator<<(std::ostream& out, const ConventionCase& c) {
    return out << c.Sentence;
}

// An argument left out is value-initialised, which for an enumeration means the enumerator with
// value zero, and it overwrites whatever Conventions sets by itself.
Conventions With(MergeMeasure merge, MergeDirection to, SigmaEstimate sigma = {},
                 KolmogorovPoints at = {}) {
    Conventions c;
    c.Merge = merge;
    c.MergeTo = to;
    c.Sigma = sigma;
    c.KolmogorovAt = at;
    return c;
}

// The two measures and the two directions occur here in all four combinations. The tests have no
// branch for a criterion that does not apply, so a new case needs a sample its law can be tried
// on.
const ConventionCase ConventionCases[] = {
    {"decaying values merged by Vj from the left", Decaying(), TheoreticalLaw::Normal,
     With(MergeMeasure::Observed, MergeDirection::Left)},
    {"decaying values merged by n·pj towards the smaller neighbour", Decaying(),
     TheoreticalLaw::Normal, With(MergeMeasure::Expected, MergeDirection::Smaller)},
    {"a skewed sample merged by Vj towards the smaller neighbour", Skewed,
     TheoreticalLaw::Exponential, With(MergeMeasure::Observed, MergeDirection::Smaller)},
    {"ties on the boundaries with σ biased and D at the interval ends", BellSample(),
     TheoreticalLaw::Normal,
     With(MergeMeasure::Expected, MergeDirection::Left, SigmaEstimate::Biased,
          KolmogorovPoints::Bounds)},
    {"ten values with every choice changed", Worked, TheoreticalLaw::Normal,
     With(MergeMeasure::Observed, MergeDirection::Smaller, SigmaEstimate::Biased,
          KolmogorovPoints::Bounds)},
    {"the uniform law's D at the interval ends", WideSample(), TheoreticalLaw::Uniform,
     With(MergeMeasure::Expected, MergeDirection::Left, SigmaEstimate::Corrected,
          KolmogorovPoints::Bounds)},
};

class ConventionWorking : public ::testing::TestWithParam<ConventionCase> {};

// Writes groups the way the steps do: a single interval as "1", a run as "2–4", separated by
// commas, so groups 1 to 1 and 2 to 4 give "1, 2–4".
std::string GroupsText(const std::vector<PearsonGroup>& groups) {
    std::string text;
    for (const PearsonGroup& g : groups) {
        text +=
            (text.empty() ? "" : ", ") +
            (g.First == g.Last ? IntToStr(g.First) : IntToStr(g.First) + "–" + IntToStr(g.Last));
    }
    return text;
}

// Checks the σ step for the normal law and does nothing for other laws, so the tests can call it
// for every case.
void ExpectSigma(const WorkingSection& section, const LawFit& fit, const Conventions& c,
                 std::int32_t n) {
    if (fit.Law != TheoreticalLaw::Normal) {
        return;
    }
    const WorkingStep* sigma = StepNamed(section, "Параметр σ");
    ASSERT_NE(sigma, nullptr);
    EXPECT_EQ(sigma->Result, ScaleText(fit.Second));
    if (c.Sigma == SigmaEstimate::Biased) {
        EXPECT_NE(sigma->What.find("смещённая"), std::string::npos) << sigma->What;
        EXPECT_NE(sigma->Note.find(SigmaText(c)), std::string::npos) << sigma->Note;
        // σ recomputed from the substituted S gives the shown σ.
        const WorkingNumber* s = NumberNamed(*sigma, "S");
        ASSERT_NE(s, nullptr);
        // The biased estimate is S·√((n - 1)/n); for n = 10 the factor is √0.9, about 0.949. The
        // cast comes before the division, since 9/10 in integers would be 0. S is read from its
        // text, so it must be written precisely enough to give the shown σ.
        EXPECT_EQ(ScaleText(Read(s->Text) * std::sqrt(static_cast<Extended>(n - 1) / n)),
                  sigma->Result);
    } else {
        EXPECT_EQ(sigma->Formula, "σ = S");
    }
}

TEST_P(ConventionWorking, pearsonMergesByTheChosenRuleIntoTheCriterionsGroups) {
    const ConventionCase& c = GetParam();
    const TSampleStats stats = SampleOf(c.Values);
    const PearsonResult result = PearsonCriterion(stats, c.Law, Alpha, c.Choices);
    const WorkingSection section = PearsonWorking(stats, c.Law, Alpha, c.Choices);
    ExpectReadable(section);
    ExpectSigma(section, result.Fit, c.Choices, stats.SampleSize);
    const WorkingStep* merge = StepNamed(section, "Объединение интервалов");
    ASSERT_NE(merge, nullptr);
    EXPECT_EQ(merge->Result, IntToStr(static_cast<std::int32_t>(result.Groups.size())));
    const bool observed = c.Choices.Merge == MergeMeasure::Observed;
    EXPECT_NE(merge->What.find(observed ? "V_{j}" : "n·p_{j}"), std::string::npos);
    // The program's own merging is worked and checked as before, without naming its rule.
    if (result.Groups.size() == static_cast<std::size_t>(result.Intervals) ||
        (!observed && c.Choices.MergeTo == MergeDirection::Left)) {
        // What follows concerns only a table of joinings made under a chosen rule; with no
        // intervals joined there is none to examine.
        return;
    }
    EXPECT_NE(merge->Note.find(observed ? "V_{j} < 5" : "n·p_{j} < 5"), std::string::npos)
        << merge->Note;
    if (c.Choices.MergeTo == MergeDirection::Smaller) {
        EXPECT_NE(merge->Note.find("с меньшим соседом"), std::string::npos) << merge->Note;
        // Every joining is of a group below 5, and the last row lists the criterion's groups.
        for (std::size_t r = 1; r + 1 < merge->Rows.size(); ++r) {
            // This layout has one row for each joining, with the measure of the group being joined
            // in column 2. The header and the closing list of groups are left out of the loop.
            EXPECT_LT(Read(merge->Rows[r][2]), 5) << merge->Rows[r][2];
        }
        EXPECT_EQ(merge->Rows.back().back(), "группы: " + GroupsText(result.Groups));
    } else {
        // The rows that close a group name the criterion's groups, in order, save a last one
        // below 5 that joins the group before it.
        std::vector<std::string> closed;
        for (const auto& row : merge->Rows) {
            // The header is scanned too, but it does not start with this text and so adds nothing.
            if (row.back().rfind("≥ 5: группа ", 0) == 0) {
                closed.push_back(row.back().substr(std::string("≥ 5: группа ").size()));
            }
        }
        std::string names;
        for (const std::string& name : closed) {
            names += (names.empty() ? "" : ", ") + name;
        }
        // When the rest joins the previous group, that group was already named by its shorter run:
        // the rows may say "1, 2–4" while the criterion has "1, 2–5". Only the number of groups
        // can then be compared.
        if (merge->Rows.back().back().find("к предыдущей") == std::string::npos) {
            EXPECT_EQ(names, GroupsText(result.Groups));
        } else {
            EXPECT_EQ(closed.size(), result.Groups.size());
        }
        if (observed) {
            // Vj of each interval is its count in the table.
            for (std::size_t r = 1; r < merge->Rows.size(); ++r) {
                // Element r of the counts belongs to interval r, so row and count share an index
                // once the header takes row 0. Column 3 holds the interval's own Vj, not the
                // running total.
                EXPECT_EQ(Read(merge->Rows[r][3]),
                          static_cast<Extended>(EqualIntervalCounts(stats)[r]));
            }
        }
    }
}

// For every choice the reported D, its place and λ must match the criterion; the table is examined
// further only where D is sought at the interval ends.
TEST_P(ConventionWorking, kolmogorovFindsTheCriterionsDWhereItIsSought) {
    const ConventionCase& c = GetParam();
    const TSampleStats stats = SampleOf(c.Values);
    const KolmogorovResult result = KolmogorovCriterion(stats, c.Law, Alpha, c.Choices);
    const WorkingSection section = KolmogorovWorking(stats, c.Law, Alpha, c.Choices);
    ExpectReadable(section);
    ExpectSigma(section, result.Fit, c.Choices, stats.SampleSize);
    const WorkingStep* d = StepNamed(section, "Наибольшее отклонение");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Result, QuantileText(result.D, 4));
    EXPECT_EQ(NumberNamed(*d, "x")->Text, ScaleText(result.At));
    const WorkingStep* lambda = StepNamed(section, "Статистика критерия");
    ASSERT_NE(lambda, nullptr);
    EXPECT_EQ(lambda->Result, QuantileText(result.Lambda, 4));
    if (c.Choices.KolmogorovAt != KolmogorovPoints::Bounds) {
        return;
    }
    const WorkingStep* table = StepNamed(section, "Эмпирическая и теоретическая");
    ASSERT_NE(table, nullptr);
    EXPECT_NE(table->What.find("на концах интервалов"), std::string::npos);
    EXPECT_NE(table->Note.find(KolmogorovPointsText(c.Choices)), std::string::npos);
    // One row per end A0..Ak, its F* the accumulated count over n and its gap recomputed from
    // the shown F* and F; the largest gap is D.
    const std::vector<double> counts = EqualIntervalCounts(stats);
    // k intervals have k + 1 ends, and the counts also have k + 1 elements because intervals are
    // numbered from 1. The header adds the one extra row.
    ASSERT_EQ(table->Rows.size(), counts.size() + 1);
    double accumulated = 0;
    std::string largest;
    // Starts below any possible gap, so even a first gap of 0 is taken.
    Extended largestGap = -1;
    for (std::size_t j = 1; j < table->Rows.size(); ++j) {
        const auto& row = table->Rows[j];
        if (j > 1) {
            // Row 1 is the end A0, with nothing accumulated yet and F* = 0. Row 2 adds counts[1],
            // and so on, so row j holds the total of the first j - 1 intervals.
            accumulated += counts[j - 1];
        }
        EXPECT_EQ(Read(row[2]), accumulated) << row[0];
        // 0.00005 is half a unit of the fourth decimal, the most that rounding F* to four decimals
        // can change it.
        EXPECT_NEAR(Read(row[3]), accumulated / stats.SampleSize, 0.00005) << row[0];
        EXPECT_EQ(QuantileText(std::fabs(Read(row[3]) - Read(row[4])), 4), row[5]) << row[0];
        if (Read(row[5]) > largestGap) {
            largestGap = Read(row[5]);
            largest = row[5];
        }
    }
    // Compared as text: the largest gap in the table must read exactly as the D stated in the
    // step.
    EXPECT_EQ(largest, d->Result);
}

INSTANTIATE_TEST_SUITE_P(Choices, ConventionWorking, ::testing::ValuesIn(ConventionCases),
                         [](const auto& info) { return CaseName(info.param.Sentence); });

// Pins whole sentences with literal numbers, whereas the parameterised tests assemble the expected
// verdict from the result and would follow a change in the computed values.
TEST(CriteriaVerdict, statesTheInequalityOfTheAgreeingAndTheRejectingCase) {
    const TSampleStats wide = SampleOf(WideSample());
    EXPECT_EQ(PearsonVerdictText(PearsonCriterion(wide, TheoreticalLaw::Normal, 0.05)),
              "χ²_{набл} = 1,42847 < χ²_{кр}(0,05; 2) = 5,9915: выборка согласуется с "
              "нормальным законом");
    EXPECT_EQ(PearsonVerdictText(PearsonCriterion(wide, TheoreticalLaw::Uniform, 0.05)),
              "χ²_{набл} = 20,9075 ≥ χ²_{кр}(0,05; 2) = 5,9915: выборка не согласуется с "
              "равномерным законом");
    const TSampleStats worked = SampleOf(Worked);
    EXPECT_EQ(KolmogorovVerdictText(KolmogorovCriterion(worked, TheoreticalLaw::Normal, 0.05)),
              "λ = 0,4356 < λ_{кр}(0,05) = 1,3581: выборка согласуется с нормальным законом");
    EXPECT_EQ(KolmogorovVerdictText(KolmogorovCriterion(wide, TheoreticalLaw::Exponential, 0.01)),
              "λ = 7,3936 ≥ λ_{кр}(0,01) = 1,6276: выборка не согласуется с показательным законом");
}

TEST(CriteriaVerdict, showsMoreDigitsWhereTheTableTextsWouldReadEqual) {
    PearsonResult pearson = PearsonCriterion(SampleOf(WideSample()), TheoreticalLaw::Normal, 0.05);
    pearson.Critical = 5.991464547L;
    pearson.ChiSquare = pearson.Critical - 1e-7L; // both read 5,99146 and 5,9915
    // Agrees is a stored field and is not updated when χ² or the critical value is overwritten, so
    // it is set to match the altered numbers.
    pearson.Agrees = true;
    const std::string agrees = PearsonVerdictText(pearson);
    const std::vector<ShownNumber> shown = ShownNumbers(agrees);
    ASSERT_EQ(shown.size(), 4u) << agrees; // χ², α, r, χ²кр
    EXPECT_LT(shown[0].Value, shown[3].Value) << agrees;

    KolmogorovResult kolmogorov =
        KolmogorovCriterion(SampleOf(Worked), TheoreticalLaw::Normal, 0.05);
    // Only 1e-9 above the critical value, so four decimals cannot separate the two numbers.
    kolmogorov.Lambda = kolmogorov.Critical + 1e-9L;
    kolmogorov.Agrees = false;
    const std::string rejects = KolmogorovVerdictText(kolmogorov);
    const std::vector<ShownNumber> numbers = ShownNumbers(rejects);
    ASSERT_GE(numbers.size(), 3u) << rejects;
    // Index 0 is λ, 1 is α and 2 the critical value. Equal readings are accepted, because the sign
    // written between them is ≥.
    EXPECT_GE(numbers[0].Value, numbers[2].Value) << rejects;
    EXPECT_NE(rejects.find(" ≥ "), std::string::npos) << rejects;
}

TEST(CriteriaWorkingFailure, saysWhyACriterionCouldNotBeComputed) {
    // The range of this sample is 2e308, beyond the largest double of about 1.8e308. The section
    // must then consist of a single step that names this limit, and nothing computed from an
    // infinity may appear.
    const TSampleStats stats = SampleOf({-1e308, 0, 5, 7, 1e308});
    for (const WorkingSection& section : {PearsonWorking(stats, TheoreticalLaw::Normal, 0.05),
                                          KolmogorovWorking(stats, TheoreticalLaw::Normal, 0.05)}) {
        ASSERT_EQ(section.Steps.size(), 1u) << section.Title;
        EXPECT_EQ(section.Steps.front().What, "Критерий не вычислен");
        EXPECT_NE(section.Steps.front().Note.find("1,8E308"), std::string::npos)
            << section.Steps.front().Note;
    }
}

TEST(CriteriaWorkingControls, showAResultThatDoesNotAddUpAsFailed) {
    const TSampleStats stats = SampleOf(WideSample());
    PearsonResult result = PearsonCriterion(stats, TheoreticalLaw::Normal, 0.05);
    // The overload that takes a finished result lets the test alter it first. The probabilities
    // now sum to 1.01, the expected frequencies to n + 5, and χ² no longer matches the second
    // formula, so each of the three controls has something to catch.
    result.Groups[1].Probability += 0.01L;
    result.Groups[1].Expected += 5;
    result.ChiSquare += 1;
    const WorkingSection section = PearsonWorking(stats, result);
    for (const char* what : {"Контроль: сумма вероятностей", "Контроль: сумма ожидаемых частот",
                             "Контроль: χ²_{набл} по второй формуле"}) {
        const WorkingStep* step = StepNamed(section, what);
        ASSERT_NE(step, nullptr) << what;
        EXPECT_EQ(step->Check, WorkingCheck::Fails) << what;
        // A failed control has to be explained in its note and not only flagged.
        EXPECT_FALSE(step->Note.empty()) << what;
    }
}

} // namespace
} // namespace pelor
