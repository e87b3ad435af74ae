// SPDX-License-Identifier: MIT
// The working of the estimates, of k and M, of both histograms and of F*(x): every number it
// substitutes is the typed result or the table text it names, a hand recomputation from the
// shown numbers gives the shown result, and every control sum is recomputed here.
#include "distribution_function.h"
#include "equal_interval.h"
#include "equal_probability.h"
#include "number_texts.h"
#include "sample_stats.h"
#include "working.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelor {
namespace {

using Table = std::vector<std::vector<std::string>>;

// The count handed to LoadSample is the number of texts itself, so the two cannot disagree.
// Nothing is caught here: an exception while loading ends the test that asked for the sample.
// SortedValues of the result is read from index 1 to n throughout these tests.
TSampleStats SampleOf(const std::vector<std::string>& texts) {
    TSampleStats stats;
    LoadSample(stats, static_cast<std::int32_t>(texts.size()), texts);
    return stats;
}

// The cells a table builder delivers before it ends, an error included.
Table CellsOf(const std::function<void(const TSampleStats&, const CellSink&)>& builder,
              const TSampleStats& stats) {
    // Declared outside the try block so that cells delivered before an exception survive it. The
    // caller is not told that the builder threw; it can only see this from a short table or an
    // absent cell.
    Table table;
    try {
        builder(stats, [&](int row, int col, const std::string& text) {
            // The table grows to fit whatever position arrives, so the builder may deliver cells
            // in any order. Positions it skips stay as empty rows or empty texts.
            if (table.size() <= static_cast<std::size_t>(row)) {
                table.resize(static_cast<std::size_t>(row) + 1);
            }
            auto& cells = table[static_cast<std::size_t>(row)];
            if (cells.size() <= static_cast<std::size_t>(col)) {
                cells.resize(static_cast<std::size_t>(col) + 1);
            }
            cells[static_cast<std::size_t>(col)] = text;
        });
    } catch (const std::exception&) {
    }
    return table;
}

// A position outside the table reads as an empty text instead of going out of range. A comparison
// with a cell that a builder did not reach therefore works, but an expected empty text cannot tell
// a blank cell from an absent one.
std::string Cell(const Table& table, std::size_t row, std::size_t col) {
    return row < table.size() && col < table[row].size() ? table[row][col] : std::string();
}

// The value is handed back as Extended, so sums and quotients formed from shown texts run in that
// type. A comparison with a stored double needs a cast back, as the test of F*(x) does.
Extended Read(const std::string& text) {
    return StrToFloat(text);
}

// The steps of a section from the heading `heading` (a step with only What) to the next one;
// all steps when heading is empty.
std::vector<WorkingStep> Part(const WorkingSection& section, std::string_view heading) {
    std::vector<WorkingStep> steps;
    // With an empty heading this starts true and the branch below cannot change it, so the result
    // holds every step, the heading steps included.
    bool inside = heading.empty();
    for (const WorkingStep& step : section.Steps) {
        // Numbers and Check are not looked at, so a step with a title and numbers alone would also
        // count as a heading. A step that shares the histogram's title but carries a Note is not
        // one, and stays in the part it closes.
        const bool isHeading = step.Formula.empty() && step.Substituted.empty() &&
                               step.Result.empty() && step.Note.empty() && step.Rows.empty();
        if (isHeading && !heading.empty()) {
            // Each heading decides afresh, so the next different heading closes the part. The
            // heading step itself is left out, and a heading that does not occur gives an empty
            // result.
            inside = step.What == heading;
            continue;
        }
        if (inside) {
            steps.push_back(step);
        }
    }
    return steps;
}

// Returns the first number with exactly this symbol. Both histograms use names such as V_{1} and
// p*_{1}, so callers cut the steps down with Part before searching for those. The pointer refers
// into the given vector and lasts only as long as it does. Tests also call this directly to prove
// that a number is absent.
const WorkingNumber* Find(const std::vector<WorkingStep>& steps, std::string_view symbol) {
    for (const WorkingStep& step : steps) {
        for (const WorkingNumber& number : step.Numbers) {
            if (number.Symbol == symbol) {
                return &number;
            }
        }
    }
    return nullptr;
}

// The number named `symbol`, failing the test when the working has none.
WorkingNumber Named(const std::vector<WorkingStep>& steps, std::string_view symbol) {
    const WorkingNumber* number = Find(steps, symbol);
    // An ASSERT macro needs a function returning void, so this one records the failure and goes
    // on. The default number returned below lets the remaining comparisons run instead of
    // dereferencing null.
    EXPECT_NE(number, nullptr) << "no number " << symbol;
    return number ? *number : WorkingNumber{};
}

// Matching by prefix lets the tests name a step without its full title; the first match wins. A
// missing step is recorded as a failure and gives null, so callers must still check the pointer
// with ASSERT before using it. The pointer refers into the given vector.
const WorkingStep* StepStarting(const std::vector<WorkingStep>& steps, std::string_view what) {
    for (const WorkingStep& step : steps) {
        if (step.What.starts_with(what)) {
            return &step;
        }
    }
    ADD_FAILURE() << "no step " << what;
    return nullptr;
}

// Builds the marked-up form in which the working names its numbers: "V" and 3 give "V_{3}". Find
// compares symbols exactly, so the braces are needed for one-digit indices too.
std::string Indexed(std::string_view symbol, std::size_t j) {
    return std::string(symbol) + "_{" + std::to_string(j) + "}";
}

// Every text of every step reads without leftover markup.
void ExpectPlainTextReads(const WorkingSection& section) {
    for (const WorkingStep& step : section.Steps) {
        std::vector<std::string> texts = {step.What, step.Formula, step.Substituted, step.Result,
                                          step.Note};
        for (const auto& row : step.Rows) {
            texts.insert(texts.end(), row.begin(), row.end());
        }
        for (const std::string& text : texts) {
            // Only the openings of a subscript, a superscript and a bar are looked for after the
            // conversion, because a brace alone could belong to the text itself.
            const std::string plain = MathPlainText(text);
            EXPECT_EQ(plain.find("_{"), std::string::npos) << plain;
            EXPECT_EQ(plain.find("^{"), std::string::npos) << plain;
            EXPECT_EQ(plain.find("\\bar{"), std::string::npos) << plain;
        }
        EXPECT_FALSE(step.What.empty());
    }
}

// Counts without overlap, since the search resumes after the piece just found: " + " occurs twice
// in "a + b + c". The piece must not be empty, or the position would not advance and the loop
// would not end.
std::size_t Occurrences(std::string_view text, std::string_view piece) {
    std::size_t count = 0;
    for (std::size_t at = text.find(piece); at != std::string_view::npos;
         at = text.find(piece, at + piece.size())) {
        ++count;
    }
    return count;
}

// A fraction text "3/11" or a whole number "0".
Extended Fraction(const std::string& text) {
    // Splitting at the slash and dividing in Extended turns "3/11" into 0,2727…, with only the
    // rounding of one division. A text without a slash is read as it stands.
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos) {
        return Read(text);
    }
    return Read(text.substr(0, slash)) / Read(text.substr(slash + 1));
}

// One parameter of the suite: a sample together with what its working must say. The stream
// operator makes gtest print the case by its name in a failure message.
struct WorkingCase {
    std::string Name;
    std::vector<std::string> Texts;
    std::vector<std::int32_t> Candidates; ///< empty where n is a perfect square
    // Pieces of text that must occur in the note of the counts step. An empty list checks nothing;
    // it does not claim that no value lies on a boundary.
    std::vector<std::string> NamedOnBoundaries;
    std::string GroupNote; ///< what the groups step says of the last group
    friend std::ostream& operator<<(std::ostream& out, const WorkingCase& c) {
        return out << c.Name;
    }
};

class WorkingOfSample : public testing::TestWithParam<WorkingCase> {
protected:
    // The member n is initialised from stats, so stats must stay declared first. gtest builds a
    // new fixture for each test, so every test loads its own sample.
    TSampleStats stats = SampleOf(GetParam().Texts);
    std::int32_t n = stats.SampleSize;
};

TEST_P(WorkingOfSample, estimatesAreTheMainWindowsTextsAndRecomputeFromTheShownNumbers) {
    const WorkingSection section = EstimatesWorking(stats);
    ExpectPlainTextReads(section);
    const auto& steps = section.Steps;
    const double mean = SampleMean(stats);
    const SampleSpreadResult spread = SampleSpread(stats, mean);

    // Values are compared without tolerance and texts through EstimateText. An estimate computed
    // along another path, agreeing only after rounding, would fail here.
    EXPECT_EQ(Named(steps, "\\bar{x}").Value, mean);
    EXPECT_EQ(Named(steps, "\\bar{x}").Text, EstimateText(mean));
    EXPECT_EQ(Named(steps, "S^{2}_{о}").Value, spread.UnbiasedVariance);
    EXPECT_EQ(Named(steps, "S^{2}_{о}").Text, EstimateText(spread.UnbiasedVariance));
    EXPECT_EQ(Named(steps, "S^{2}").Value, spread.BiasedVariance);
    EXPECT_EQ(Named(steps, "S^{2}").Text, EstimateText(spread.BiasedVariance));
    EXPECT_EQ(Named(steps, "S_{о}").Value, spread.StandardDeviation);
    EXPECT_EQ(Named(steps, "S_{о}").Text, EstimateText(spread.StandardDeviation));

    // Σx_i is the sum of the values; divided by n by hand it gives the shown mean.
    Extended sum = 0;
    // The comparison below is exact, so this loop has to add the same values in the same type and
    // order as the working does. Another order could change the last bits of the sum.
    for (std::int32_t i = 1; i <= n; ++i) {
        sum += stats.SortedValues[static_cast<std::size_t>(i)];
    }
    const WorkingNumber sumOfValues = Named(steps, "Σx_{i}");
    EXPECT_EQ(sumOfValues.Value, sum);
    // Starts from the shown text, as a reader with a calculator would. The text is already
    // rounded, so the quotient is compared in its shown form and not as a value.
    EXPECT_EQ(EstimateText(Read(sumOfValues.Text) / n), EstimateText(mean));

    // The sum of squares is the one the estimates divide; its text and its table of terms
    // recompute them by hand.
    const WorkingNumber squares = Named(steps, "Σ(x_{i} − \\bar{x})^{2}");
    // One sum has to serve both divisors. For 2, 4, 7 the mean is 13/3 and the squares add up to
    // 49/9 + 1/9 + 64/9 = 12,667, which gives 6,333 when divided by 2 and 4,222 when divided by 3.
    EXPECT_EQ(squares.Value / (n - 1), spread.UnbiasedVariance);
    EXPECT_EQ(squares.Value / n, spread.BiasedVariance);
    EXPECT_EQ(EstimateText(Read(squares.Text) / (n - 1)), EstimateText(spread.UnbiasedVariance));
    EXPECT_EQ(EstimateText(Read(squares.Text) / n), EstimateText(spread.BiasedVariance));
    const WorkingStep* terms = StepStarting(steps, "Сумма квадратов");
    ASSERT_NE(terms, nullptr);
    // Row 0 is the header, so row i belongs to the sorted value with the same index i. Column 1
    // holds the value and column 3 its squared deviation. The ASSERT keeps the loop below within
    // SortedValues.
    ASSERT_EQ(terms->Rows.size(), static_cast<std::size_t>(n) + 1);
    Extended handSquares = 0;
    for (std::size_t i = 1; i < terms->Rows.size(); ++i) {
        EXPECT_EQ(terms->Rows[i][1], FloatToStr(stats.SortedValues[i]));
        handSquares += Read(terms->Rows[i][3]);
    }
    EXPECT_EQ(EstimateText(handSquares / (n - 1)), EstimateText(spread.UnbiasedVariance));
    // The first number of the last step has to be the unbiased variance, because its root is
    // compared with the standard deviation. A step added after it, or another order of its
    // numbers, would break this line.
    const WorkingNumber variance = steps.back().Numbers.front();
    EXPECT_EQ(EstimateText(std::sqrt(Read(variance.Text))), EstimateText(spread.StandardDeviation));

    // A long sum shows its first three and last two terms.
    const WorkingStep* sumStep = StepStarting(steps, "Сумма значений");
    ASSERT_NE(sumStep, nullptr);
    const std::size_t shown = n > 5 ? 5 : static_cast<std::size_t>(n);
    EXPECT_EQ(Occurrences(sumStep->Substituted, "…"), n > 5 ? 1u : 0u) << sumStep->Substituted;
    // The ellipsis is a member of the sum with its own plus sign. Ten values show as three terms,
    // the ellipsis and two terms, which makes five signs for five shown terms; three values show
    // in full with two signs.
    EXPECT_EQ(Occurrences(sumStep->Substituted, " + "), n > 5 ? shown : shown - 1);
    EXPECT_EQ(Occurrences(terms->Substituted, "^{2}"), shown);
}

TEST_P(WorkingOfSample, intervalCountFollowsItsCandidatesAndIsTheOneTheHistogramsUse) {
    const WorkingSection section = IntervalsWorking(stats);
    ExpectPlainTextReads(section);
    const auto& steps = section.Steps;
    EXPECT_EQ(Named(steps, "k").Value, stats.IntervalCount);
    EXPECT_EQ(Named(steps, "M").Value, stats.ValuesPerInterval);
    EXPECT_EQ(Named(steps, "M").Text, std::to_string(stats.ValuesPerInterval));

    const auto& candidates = GetParam().Candidates;
    // The sample size is then a perfect square and k is its root, with no candidates to weigh:
    // nine values give k = 3.
    if (candidates.empty()) {
        EXPECT_EQ(Find(steps, "c_{1}"), nullptr);
        EXPECT_EQ(stats.IntervalCount * stats.IntervalCount, n);
        return;
    }
    // Each distance is |[n/c] − n/c|, its fraction text reads as its value, and k is the
    // candidate of the smallest one: of equal ones the smaller below 101 values, the larger
    // above.
    std::int32_t chosen = 0;
    // A distance to the nearest whole number is at most 0,5, so starting from 1 makes the first
    // candidate win its comparison.
    Extended best = 1;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const std::string c = "c_{" + std::to_string(i + 1) + "}";
        EXPECT_EQ(Named(steps, c).Value, candidates[i]);
        const WorkingNumber d = Named(steps, "d(" + c + ")");
        const Extended q = static_cast<Extended>(n) / candidates[i];
        // rintl rounds a half to the even neighbour in the default rounding mode: 10/4 = 2,5 goes
        // to 2, a distance of 0,5. Against 10/3 with its distance of 1/3 this leaves k = 3 for ten
        // values.
        EXPECT_EQ(d.Value, std::fabs(std::rintl(q) - q));
        EXPECT_NEAR(static_cast<double>(Fraction(d.Text)), static_cast<double>(d.Value), 1e-15)
            << d.Text;
        // The strict comparison keeps the first of equal candidates, the added one takes the last.
        // These are the smaller and the larger only because the cases list candidates in ascending
        // order. Six values divide evenly by 2 and 3 and take 2; 120 values divide evenly by 4, 6
        // and 8 and take 8.
        if (d.Value < best || (d.Value == best && n > 100)) {
            best = d.Value;
            chosen = candidates[i];
        }
    }
    EXPECT_EQ(chosen, stats.IntervalCount);
}

TEST_P(WorkingOfSample, equalIntervalNumbersAreTheTablesAndItsControlsHold) {
    const auto steps = Part(IntervalsWorking(stats), "Равноинтервальная гистограмма");
    const Table table = CellsOf(EqualIntervalTableRows, stats);
    const std::vector<double> bounds = EqualIntervalBounds(stats);
    const std::vector<double> counts = EqualIntervalCounts(stats);
    const std::size_t k = static_cast<std::size_t>(stats.IntervalCount);
    // A header and one row for each interval. A builder stopped by an exception before its last
    // row fails here, before its missing cells are compared.
    ASSERT_EQ(table.size(), k + 1);

    EXPECT_EQ(Named(steps, "h").Text, Cell(table, 1, 3));
    // There are k + 1 boundaries for k intervals, numbered from a_{0}, so this loop includes both
    // 0 and k.
    for (std::size_t j = 0; j <= k; ++j) {
        const WorkingNumber a = Named(steps, Indexed("a", j));
        EXPECT_EQ(a.Value, bounds[j]) << j;
        EXPECT_EQ(a.Text, FloatToStr(bounds[j]));
    }
    Extended sumOfCounts = 0;
    Extended sumOfFrequencies = 0;
    Extended shownFrequencies = 0;
    Extended shownAreas = 0;
    for (std::size_t j = 1; j <= k; ++j) {
        EXPECT_EQ(Named(steps, Indexed("A", j)).Text, Cell(table, j, 1));
        EXPECT_EQ(Named(steps, Indexed("B", j)).Text, Cell(table, j, 2));
        const WorkingNumber v = Named(steps, Indexed("V", j));
        EXPECT_EQ(v.Value, counts[j]);
        EXPECT_EQ(v.Text, Cell(table, j, 4));
        const WorkingNumber p = Named(steps, Indexed("p*", j));
        EXPECT_EQ(p.Text, Cell(table, j, 5));
        EXPECT_NEAR(static_cast<double>(p.Value), counts[j] / n, 1e-15);
        const WorkingNumber f = Named(steps, Indexed("f*", j));
        EXPECT_EQ(f.Text, Cell(table, j, 6));
        sumOfCounts += Read(Cell(table, j, 4));
        // The frequencies are summed twice. This sum divides the counts anew and decides whether
        // the control holds; the next one adds the rounded cells of the table and must match the
        // text shown, which need not be exactly 1.
        sumOfFrequencies += Read(Cell(table, j, 4)) / n;
        shownFrequencies += Read(Cell(table, j, 5));
        shownAreas += Read(Cell(table, j, 6)) * Read(Cell(table, j, 3));
    }
    const WorkingStep* countsControl = StepStarting(steps, "Контроль: сумма частот");
    const WorkingStep* frequencyControl = StepStarting(steps, "Контроль: сумма относительных");
    const WorkingStep* areaControl = StepStarting(steps, "Контроль: сумма площадей");
    ASSERT_TRUE(countsControl && frequencyControl && areaControl);
    // Counts are whole or half numbers, which binary holds exactly, so the sum can be compared
    // with n by equality. The frequencies carry a rounding from each division and need the
    // tolerance.
    EXPECT_EQ(countsControl->Check, sumOfCounts == n ? WorkingCheck::Holds : WorkingCheck::Fails);
    EXPECT_EQ(frequencyControl->Check,
              std::fabs(sumOfFrequencies - 1) < 1e-9 ? WorkingCheck::Holds : WorkingCheck::Fails);
    EXPECT_TRUE(frequencyControl->Result.starts_with(
        FloatToStrF(shownFrequencies, TFloatFormat::ffFixed, 6, 2)))
        << frequencyControl->Result;
    EXPECT_EQ(areaControl->Check, WorkingCheck::Holds);
    EXPECT_TRUE(
        areaControl->Result.starts_with(FloatToStrF(shownAreas, TFloatFormat::ffFixed, 6, 4)))
        << areaControl->Result;

    // The values on inner boundaries are named, each counting half to either side.
    const WorkingStep* countStep = StepStarting(steps, "Частоты интервалов");
    ASSERT_NE(countStep, nullptr);
    // For 1 to 7 with k = 3 the width is 2 and a_{1} is 3, so the value 3 adds a half to intervals
    // 1 and 2. The counts are 3,5, 2,5 and 4, which still add up to 10.
    for (const std::string& named : GetParam().NamedOnBoundaries) {
        EXPECT_NE(countStep->Note.find(named), std::string::npos) << countStep->Note;
    }
}

TEST_P(WorkingOfSample, equalProbabilityNumbersAreTheTablesAndItsControlsHold) {
    const auto steps = Part(IntervalsWorking(stats), "Равновероятностная гистограмма");
    const Table table = CellsOf(EqualProbabilityTableRows, stats);
    const std::vector<double> bounds = EqualProbabilityBounds(stats);
    const std::size_t k = static_cast<std::size_t>(stats.IntervalCount);
    ASSERT_EQ(table.size(), k + 1);

    Extended sumOfCounts = 0;
    Extended shownFrequencies = 0;
    Extended areas = 0;
    for (std::size_t j = 1; j <= k; ++j) {
        const WorkingNumber a = Named(steps, Indexed("A", j));
        const WorkingNumber b = Named(steps, Indexed("B", j));
        // Neighbouring intervals share a boundary: the right end of interval j and the left end of
        // interval j + 1 are both bounds[j].
        EXPECT_EQ(a.Value, bounds[j - 1]);
        EXPECT_EQ(b.Value, bounds[j]);
        EXPECT_EQ(a.Text, Cell(table, j, 1));
        EXPECT_EQ(b.Text, Cell(table, j, 2));
        EXPECT_EQ(Named(steps, Indexed("h", j)).Text, Cell(table, j, 3));
        EXPECT_EQ(Named(steps, Indexed("V", j)).Text, Cell(table, j, 4));
        EXPECT_EQ(Named(steps, Indexed("p*", j)).Text, Cell(table, j, 5));
        EXPECT_EQ(Named(steps, Indexed("f*", j)).Text, Cell(table, j, 6));
        sumOfCounts += Read(Cell(table, j, 4));
        shownFrequencies += Read(Cell(table, j, 5));
        // Uses the unrounded values and not the cells, because the products of rounded texts would
        // miss 1 by more than the tolerance of 1e-9 applied below.
        areas += Named(steps, Indexed("f*", j)).Value * Named(steps, Indexed("h", j)).Value;
    }
    // The group of each V_j: M values but the last, which holds the rest.
    const std::int32_t m = stats.ValuesPerInterval;
    // With n = 10, k = 3 and M = 3 the last group holds 10 − 2·3 = 4 values. When M divides the
    // sample evenly it holds M like the others.
    EXPECT_EQ(Named(steps, Indexed("V", k)).Value, n - (stats.IntervalCount - 1) * m);

    const WorkingStep* countsControl = StepStarting(steps, "Контроль: сумма частот");
    const WorkingStep* frequencyControl = StepStarting(steps, "Контроль: сумма относительных");
    const WorkingStep* areaControl = StepStarting(steps, "Контроль: сумма площадей");
    ASSERT_TRUE(countsControl && frequencyControl && areaControl);
    // Each frequency is a count divided by n, so the frequencies add up to 1 exactly when the
    // counts add up to n. One verdict serves both controls.
    const WorkingCheck countsHold = sumOfCounts == n ? WorkingCheck::Holds : WorkingCheck::Fails;
    EXPECT_EQ(countsControl->Check, countsHold);
    EXPECT_EQ(frequencyControl->Check, countsHold);
    EXPECT_TRUE(frequencyControl->Result.starts_with(
        FloatToStrF(shownFrequencies, TFloatFormat::ffFixed, 6, 2)));
    EXPECT_EQ(areaControl->Check,
              std::fabs(areas - 1) < 1e-9 ? WorkingCheck::Holds : WorkingCheck::Fails);

    const WorkingStep* groups = StepStarting(steps, "Группы");
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(groups->Rows.size(), k + 1);
    // The whole note is compared, so an empty GroupNote in a case requires that the step has no
    // note.
    EXPECT_EQ(groups->Note, GetParam().GroupNote);
}

TEST_P(WorkingOfSample, distributionFunctionRowsAreTheTablesWithTheValuesBelowEachX) {
    const WorkingSection section = DistributionFunctionWorking(stats);
    ExpectPlainTextReads(section);
    const Table table = CellsOf(DistributionFunctionTableRows, stats);
    ASSERT_EQ(section.Steps.size(), 1u);
    const WorkingStep& step = section.Steps.front();
    ASSERT_EQ(step.Rows.size(), table.size());
    // The rows carry a header and the numbers do not, hence the index row − 1 for numbers below.
    ASSERT_EQ(step.Numbers.size(), table.size() - 1);
    for (std::size_t row = 1; row < table.size(); ++row) {
        const std::string x = Cell(table, row, 0);
        EXPECT_EQ(step.Rows[row][0], x);
        EXPECT_EQ(step.Numbers[row - 1].Text, Cell(table, row, 1));
        // Values below x: none left of x(1), all right of x(n).
        std::int32_t below = 0;
        // The first and last stretches of the function are labelled with a sign in front of a
        // value, so they cannot be read as numbers and are settled by that sign.
        if (x.front() == '>') {
            below = n;
        } else if (x.front() != '<') {
            for (std::int32_t i = 1; i <= n; ++i) {
                // The comparison is strict: a value equal to x does not count. In the sample 2, 4,
                // 7 one value lies below 4, so the row for 4 shows 1 / 3. The text is cast to
                // double to match the type of the stored values.
                below +=
                    stats.SortedValues[static_cast<std::size_t>(i)] < static_cast<double>(Read(x))
                        ? 1
                        : 0;
            }
        }
        EXPECT_EQ(step.Numbers[row - 1].Value, static_cast<Extended>(below) / n) << x;
        EXPECT_EQ(step.Rows[row][1], std::to_string(below) + " / " + std::to_string(n));
    }
}

// A fixed sample without random numbers, starting with 37,1. The whole part repeats after 101
// steps and the digit after 10, so a pair could recur only after 1010 steps and all 500 values
// differ.
std::vector<std::string> FiveHundredValues() {
    std::vector<std::string> texts;
    for (int i = 1; i <= 500; ++i) {
        texts.push_back(std::to_string((i * 37) % 101) + "," + std::to_string(i % 10));
    }
    return texts;
}

// Gives 17 distinct values from 0 to 0,016, each seven times and 0,001 eight times, so this sample
// is full of ties as well as above the limit of 100 values.
std::vector<std::string> HundredTwenty() {
    std::vector<std::string> texts;
    for (int i = 1; i <= 120; ++i) {
        texts.push_back(std::to_string(i % 17) + "E-3");
    }
    return texts;
}

// The sizes reach each way of choosing k: a perfect square (9), a single best candidate (3, 10 and
// 500), and ties on either side of 100 values (6 and 120). A new case needs its candidates in
// ascending order, or an empty list when its size is a perfect square.
INSTANTIATE_TEST_SUITE_P(
    Samples, WorkingOfSample,
    testing::Values(
        WorkingCase{"Three values form one interval",
                    {"2", "7", "4"},
                    {1, 2},
                    {},
                    "k = 1: одна группа — вся выборка"},
        WorkingCase{"A value on the first inner boundary counts half on each side",
                    {"1", "2", "2,5", "3", "4", "4", "5,5", "6", "7", "7"},
                    {3, 4},
                    {"значение 3 лежит на границе a_{1} и засчитывается по ½ в интервалы 1 и 2"},
                    "последняя группа содержит n − (k − 1)·M = 10 − 2·3 = 4 значения"},
        WorkingCase{"A value typed as a rounded boundary counts half on each side",
                    {"0", "0,2", "0,3", "0,5", "0,667", "0,7", "0,9", "1", "1"},
                    {},
                    {"значение 0,667 лежит на границе a_{2}"},
                    ""},
        WorkingCase{"The last group of four values counts four and the frequencies add up",
                    {"1,2", "1,7", "2,1", "2,9", "3,3", "3,5", "4,1", "4,8", "5,6", "6,0"},
                    {3, 4},
                    {},
                    "последняя группа содержит n − (k − 1)·M = 10 − 2·3 = 4 значения"},
        WorkingCase{
            "Boundaries a few rounding steps apart count on the nominal ones",
            {"1", "1,0001", "1,0002", "1,0003", "1,0004", "1,0005", "1,0006", "1,0007", "1,0008"},
            {},
            {},
            ""},
        WorkingCase{"Negative and large values in parentheses with a tie of candidates",
                    {"-3", "-1,5", "0", "2,25", "1E10", "-7"},
                    {2, 3},
                    {},
                    ""},
        WorkingCase{"Three candidates tie above a hundred values and the last wins",
                    HundredTwenty(),
                    {4, 6, 8},
                    {},
                    ""},
        WorkingCase{
            "Five hundred values elide their sums", FiveHundredValues(), {5, 8, 11}, {}, ""}),
    [](const testing::TestParamInfo<WorkingCase>& info) { return CaseName(info.param.Name); });

TEST(WorkingOfEqualValues, saysInWordsThatNoHistogramIsFormed) {
    const TSampleStats stats = SampleOf({"5", "5", "5"});
    const WorkingSection estimates = EstimatesWorking(stats);
    const WorkingSection intervals = IntervalsWorking(stats);
    const WorkingSection function = DistributionFunctionWorking(stats);
    for (const WorkingSection* section : {&estimates, &intervals, &function}) {
        ExpectPlainTextReads(*section);
    }
    EXPECT_EQ(Named(estimates.Steps, "S^{2}_{о}").Text, "0");
    EXPECT_EQ(Named(estimates.Steps, "S_{о}").Text, "0");

    const auto equalInterval = Part(intervals, "Равноинтервальная гистограмма");
    EXPECT_EQ(Named(equalInterval, "h").Value, 0);
    // The longer prefix picks the step that explains why no histogram is formed. Part has already
    // removed the heading with the same opening words.
    const WorkingStep* none = StepStarting(equalInterval, "Равноинтервальная гистограмма не");
    ASSERT_NE(none, nullptr);
    EXPECT_NE(none->Note.find("h = 0"), std::string::npos);
    // The table's first row up to its density, as the table shows it.
    const Table table = CellsOf(EqualIntervalTableRows, stats);
    // The table builder gives the count and the frequency before it reaches the density, and
    // CellsOf keeps them, so the working must show the same two numbers and then no f*_{1}.
    EXPECT_EQ(Named(equalInterval, "V_{1}").Text, Cell(table, 1, 4));
    EXPECT_EQ(Named(equalInterval, "p*_{1}").Text, Cell(table, 1, 5));
    EXPECT_EQ(Find(equalInterval, "f*_{1}"), nullptr);

    const auto equalProbability = Part(intervals, "Равновероятностная гистограмма");
    EXPECT_EQ(Named(equalProbability, "h_{1}").Value, 0);
    EXPECT_EQ(Find(equalProbability, "f*_{1}"), nullptr);
    const WorkingStep* density = StepStarting(equalProbability, "Плотности");
    ASSERT_NE(density, nullptr);
    EXPECT_EQ(density->Rows.back().back(), "не определена");
}

TEST(WorkingOfValuesPerInterval, namesTheRuleThatGaveM) {
    // Under a typed k the nearest whole number to n / k may leave the last equal-probability
    // interval without a value ((k − 1)·M + 1 > n); M is then ⌊n / k⌋, and the step says so.
    struct Case {
        std::int32_t k;
        std::string formula;
        std::int32_t m;
    };
    // For k = 4, 10/4 = 2,5 rounds to 2, and 3·2 + 1 = 7 leaves values for the last interval, so M
    // = 2 stands. For k = 6, 10/6 rounds to 2, but 5·2 + 1 = 11 exceeds 10, so M falls to 1.
    for (const Case& c : {Case{4, "M = [n / k]", 2}, Case{6, "M = ⌊n / k⌋", 1}}) {
        SCOPED_TRACE(c.k);
        TSampleStats stats = SampleOf({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
        Conventions typed;
        typed.Intervals = IntervalRule::Typed;
        typed.TypedIntervals = c.k;
        // Rewrites the interval count and M of the loaded sample. The same conventions must then
        // go to IntervalsWorking, so that the text explains the rule that was really applied.
        ApplyIntervalRule(stats, typed);
        ASSERT_EQ(stats.ValuesPerInterval, c.m);
        const WorkingSection section = IntervalsWorking(stats, typed);
        // This search keeps the last step with the prefix, where StepStarting would return the
        // first.
        const WorkingStep* step = nullptr;
        for (const WorkingStep& s : section.Steps) {
            if (s.What.starts_with("Число значений в интервале")) {
                step = &s;
            }
        }
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->Formula, c.formula);
        EXPECT_EQ(step->Result, std::to_string(c.m));
        EXPECT_EQ(Named(section.Steps, "M").Value, c.m);
    }
}

TEST(WorkingOfAPointInterval, endsAtTheIntervalOfWidthZeroAsTheTableDoes) {
    // Nine values give k = 3 and M = 3. The middle group is x(4) to x(6), and its neighbours x(3)
    // and x(7) are also 3, so both of its boundaries fall on 3 and its width is zero.
    const TSampleStats stats = SampleOf({"1", "2", "3", "3", "3", "3", "3", "8", "9"});
    const auto steps = Part(IntervalsWorking(stats), "Равновероятностная гистограмма");
    const Table table = CellsOf(EqualProbabilityTableRows, stats);
    ASSERT_EQ(table.size(), 3u); // row 2 ends before its f*j
    EXPECT_EQ(Named(steps, "f*_{1}").Text, Cell(table, 1, 6));
    EXPECT_EQ(Named(steps, "h_{2}").Text, "0,000");
    EXPECT_EQ(Named(steps, "p*_{2}").Text, Cell(table, 2, 5));
    EXPECT_EQ(Find(steps, "f*_{2}"), nullptr);
    // Nothing of the third interval may appear, since the working stops at the second one just as
    // the table does.
    EXPECT_EQ(Find(steps, "V_{3}"), nullptr);
    const WorkingStep* widths = StepStarting(steps, "Ширины");
    ASSERT_NE(widths, nullptr);
    EXPECT_NE(widths->Note.find("x(3) … x(7) равны 3"), std::string::npos) << widths->Note;
    // The areas cannot be added up while a density is missing, so their control must be left out
    // altogether rather than shown as failed.
    for (const WorkingStep& step : steps) {
        EXPECT_FALSE(step.What.starts_with("Контроль: сумма площадей"));
    }
}

TEST(WorkingOfRoundedSums, saysWhereTheProgramsSumsDifferFromTheExactOnes) {
    // The rounded partial sums of x(i)/n leave a remainder where the values cancel: the main
    // window shows it, and the step says why the quotient of the substituted sum is 0.
    const TSampleStats cancelling = SampleOf({"0,428571428571429", "0", "-0,428571428571429"});
    const WorkingSection estimates = EstimatesWorking(cancelling);
    ExpectPlainTextReads(estimates);
    const WorkingNumber mean = Named(estimates.Steps, "\\bar{x}");
    EXPECT_EQ(mean.Text, EstimateText(SampleMean(cancelling)));
    EXPECT_NE(mean.Text, "0");
    EXPECT_EQ(Named(estimates.Steps, "Σx_{i}").Text, "0");
    const WorkingStep* meanStep = StepStarting(estimates.Steps, "Выборочное среднее");
    ASSERT_NE(meanStep, nullptr);
    EXPECT_NE(meanStep->Note.find("Σx_{i} / n = 0"), std::string::npos) << meanStep->Note;
    EXPECT_NE(meanStep->Note.find("получает " + mean.Text), std::string::npos) << meanStep->Note;

    // Squares of subnormal deviations vanish from the double partial sums.
    const TSampleStats tiny = SampleOf({"1E-310", "2E-310", "4E-310"});
    const WorkingSection spread = EstimatesWorking(tiny);
    EXPECT_EQ(Named(spread.Steps, "Σ(x_{i} − \\bar{x})^{2}").Text, "0");
    const WorkingStep* squares = StepStarting(spread.Steps, "Сумма квадратов");
    ASSERT_NE(squares, nullptr);
    // In units of 1E-310 the mean is 7/3 and the squares are 16/9, 1/9 and 25/9, together 4,667.
    // The scale becomes 1E-620, far below the smallest double, so the program's own sum is 0 while
    // the note can still give the exact one.
    EXPECT_NE(squares->Note.find("точная сумма слагаемых 4,667E-620"), std::string::npos)
        << squares->Note;
}

TEST(WorkingOfSubnormalValues, keepsTheStepsUpToTheDensityBeyondTheRangeAndSaysWhy) {
    // Three values make one interval of width 3E-310. Its density 1/3E-310 is about 3,3E309, above
    // the largest double of about 1,8E308.
    const TSampleStats stats = SampleOf({"1E-310", "2E-310", "4E-310"});
    const WorkingSection intervals = IntervalsWorking(stats);
    ExpectPlainTextReads(intervals);
    const Table table = CellsOf(EqualIntervalTableRows, stats);
    const auto equalInterval = Part(intervals, "Равноинтервальная гистограмма");
    ASSERT_FALSE(equalInterval.empty());
    EXPECT_EQ(Named(equalInterval, "p*_{1}").Text, Cell(table, 1, 5));
    EXPECT_EQ(Cell(table, 1, 6), ""); // the table ends at the density, as the working does
    EXPECT_EQ(Find(equalInterval, "f*_{1}"), nullptr);
    const WorkingStep& last = equalInterval.back();
    EXPECT_EQ(last.What, "Равноинтервальная гистограмма не строится");
    EXPECT_NE(last.Note.find("Плотность f*1"), std::string::npos) << last.Note;

    // The other histogram forms its densities in the extended range and stands.
    const auto equalProbability = Part(intervals, "Равновероятностная гистограмма");
    EXPECT_EQ(Named(equalProbability, "f*_{1}").Text,
              Cell(CellsOf(EqualProbabilityTableRows, stats), 1, 6));
    const WorkingStep* areas = StepStarting(equalProbability, "Контроль: сумма площадей");
    ASSERT_NE(areas, nullptr);
    EXPECT_EQ(areas->Check, WorkingCheck::Holds);
}

// Samples of every magnitude, from subnormal to near the largest double, of sizes around
// every rule of k, with distinct values, values on a grid of 0,001 and runs of ties: the
// working never throws, names every number with a text, holds every control and shows the
// table's texts; where the main window's mean is not the quotient of the shown sum, the step
// says why.
TEST(WorkingOfGeneratedSamples, holdsItsControlsAndShowsTheTablesTextsAtEveryMagnitude) {
    // The fixed seed repeats the same samples on every run with one standard library. How the
    // distribution maps the generator's output is left to the library, so another one may give
    // other samples.
    std::mt19937 random(19);
    std::uniform_int_distribution<int> digit(-50, 50);
    for (const double magnitude : {1e-310, 1e-300, 1e-5, 1.0, 1e5, 1e150, 1e300, 1e307}) {
        for (const std::int32_t n : {3, 5, 7, 10, 49, 101, 120, 177, 500}) {
            for (int kind = 0; kind < 3; ++kind) {
                std::vector<std::string> texts;
                for (std::int32_t i = 0; i < n; ++i) {
                    // The remainder keeps the sign of the dividend, so kind 2 draws from −2 to 2
                    // only, and such few distinct values form long runs of ties.
                    const int d = kind == 2 ? digit(random) % 3 : digit(random);
                    double value = d * magnitude / 7;
                    if (kind == 1) {
                        // At magnitudes of 1e-5 and below this rounds every value to zero, so kind
                        // 1 also supplies samples without any spread.
                        value = std::round(value * 1000) / 1000;
                    }
                    texts.push_back(FloatToStr(value));
                }
                TSampleStats stats;
                try {
                    LoadSample(stats, n, texts);
                    // The result is dropped; the call only finds out whether the estimates can be
                    // computed. The values were drawn before the try block, so a skipped sample
                    // does not shift the random sequence of those after it.
                    SampleSpread(stats, SampleMean(stats));
                } catch (const std::exception&) {
                    continue; // a compute the main window refuses has no working
                }
                SCOPED_TRACE(FloatToStr(magnitude) + ", n = " + std::to_string(n) + ", kind " +
                             std::to_string(kind));
                const WorkingSection estimates = EstimatesWorking(stats);
                const WorkingSection intervals = IntervalsWorking(stats);
                const WorkingSection function = DistributionFunctionWorking(stats);
                for (const WorkingSection* section : {&estimates, &intervals, &function}) {
                    ExpectPlainTextReads(*section);
                    for (const WorkingStep& step : section->Steps) {
                        // Only a failed check is refused, since a step that is not a control has
                        // nothing to hold.
                        EXPECT_NE(step.Check, WorkingCheck::Fails) << step.What << step.Note;
                        for (const WorkingNumber& number : step.Numbers) {
                            EXPECT_FALSE(number.Text.empty()) << number.Symbol;
                        }
                    }
                }
                const WorkingStep* meanStep = StepStarting(estimates.Steps, "Выборочное среднее");
                ASSERT_NE(meanStep, nullptr);
                if (EstimateText(Read(Named(estimates.Steps, "Σx_{i}").Text) / n) !=
                    EstimateText(SampleMean(stats))) {
                    EXPECT_NE(meanStep->Note.find("здесь Σx_{i} / n"), std::string::npos);
                }
                // The equal-interval histogram has one width h for all intervals, the other one a
                // width for each, so the symbol compared with the first row's width cell differs.
                for (const auto& [heading, builder, width] :
                     {std::tuple{"Равноинтервальная гистограмма", &EqualIntervalTableRows, "h"},
                      std::tuple{"Равновероятностная гистограмма", &EqualProbabilityTableRows,
                                 "h_{1}"}}) {
                    const Table table = CellsOf(builder, stats);
                    const auto steps = Part(intervals, heading);
                    EXPECT_EQ(Named(steps, width).Text, Cell(table, 1, 3));
                    for (std::size_t j = 1; j < table.size(); ++j) {
                        for (const auto& [symbol, col] : {std::pair{"A", 1}, std::pair{"V", 4},
                                                          std::pair{"p*", 5}, std::pair{"f*", 6}}) {
                            const std::string cell = Cell(table, j, col);
                            // A table cut short leaves its last row incomplete. The working then
                            // need not have that number, and asking Named for it would fail the
                            // test.
                            if (!cell.empty()) {
                                EXPECT_EQ(Named(steps, Indexed(symbol, j)).Text, cell);
                            }
                        }
                    }
                }
            }
        }
    }
}

TEST(WorkingLegend, matchesTheMainWindowsSymbolsWithTheTextbooks) {
    const auto legend = WorkingLegend();
    ASSERT_FALSE(legend.empty());
    EXPECT_EQ(legend.front(), (std::vector<std::string>{"Обозначение", "Смысл"}));
    // The symbols are joined with a newline after each. The header row comes first, so every
    // symbol after it stands between two newlines and can be found as a whole line: "\nn\n" does
    // not match an n inside another symbol.
    std::string symbols;
    for (const auto& row : legend) {
        ASSERT_EQ(row.size(), 2u);
        EXPECT_FALSE(row[1].empty());
        for (const std::string& cell : row) {
            const std::string plain = MathPlainText(cell);
            EXPECT_EQ(plain.find('{'), std::string::npos) << plain;
        }
        symbols += MathPlainText(row[0]) + "\n";
    }
    for (const char* symbol : {"X̄ = x̄в", "S²ₒ = s²", "S² = Dв", "Sₒ = s", "\nn\n", "\nk\n", "\nM\n",
                               "Aⱼ, Bⱼ", "\nVⱼ\n", "\np*ⱼ\n", "\nf*ⱼ\n", "\nF*(x)\n"}) {
        EXPECT_NE(symbols.find(symbol), std::string::npos) << symbol;
    }
}

} // namespace
} // namespace pelor
