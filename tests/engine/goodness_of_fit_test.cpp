// SPDX-License-Identifier: MIT
#include "characteristics.h"
#include "goodness_of_fit.h"
#include "number_texts.h"
#include "sample_stats.h"
#include "theoretical_laws.h"

#include "case_name.h"
#include "criteria_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace pelor {
namespace {

// The value 3 falls on an inner boundary when the range 1 to 7 is cut into three intervals of
// width 2, and the values 4 and 7 are each repeated. So this one sample brings both a half count
// for Pearson and ties for Kolmogorov. It has to stand above the case tables, which copy it while
// they are being initialised.
const std::vector<double> Worked = {1, 2, 2.5, 3, 4, 4, 5.5, 6, 7, 7};
// Four intervals of width 3.1 hold 12, 2, 1 and 1 of these values, so the long right tail expects
// too little on its own and has to be merged. The exponential law has mean 43.6 / 16 = 2.725,
// which leaves 16·exp(−3.2/2.725) ≈ 4.94 expected beyond the first boundary. That is just below
// five, so even the whole tail taken together joins the first interval.
const std::vector<double> Skewed = {0.1, 0.2, 0.2, 0.3, 0.5, 0.6, 0.8, 1.1,
                                    1.5, 1.9, 2.4, 3.1, 4.2, 5.9, 8.3, 12.5};

// These English names appear only in failure messages. The tables under test name the law in
// Russian, and the expected verdict for Kolmogorov takes that form from LawInstrumental.
const char* LawName(TheoreticalLaw law) {
    switch (law) {
    case TheoreticalLaw::Normal:
        return "normal";
    case TheoreticalLaw::Uniform:
        return "uniform";
    case TheoreticalLaw::Exponential:
        return "exponential";
    }
    // The switch has no default, so a compiler can warn about an enumerator without a case. This
    // return serves a value outside the listed ones, for which the function would otherwise end
    // without a result.
    return "?";
}

// Pearson's figures, produced by tests/engine/criteria_reference.R with pearson(x, k, law, alpha):
// one "j | Vj | pj | n·pj | term" text per group, then χ², r, χ²кр and the p-value; where r < 1
// the groups have no term and the table stops at the reason, so those four are empty.
struct PearsonCase {
    // The sentence is printed when a case fails and is also turned into the test's name by
    // CaseName. GoogleTest refuses two tests of one suite with the same name, so no two cases may
    // share a sentence.
    const char* Sentence;
    std::vector<double> Values;
    TheoreticalLaw Law;
    // The level moves the critical value, and through it possibly the verdict, but not the groups,
    // χ² or the p-value. The first two cases differ in this field and show 5,9915 against 9,2103.
    double Alpha;
    // The first field is the interval's number, or a range such as "1–2" where neighbours were
    // merged. Counts may end in a half, as in 6,5, when values fall on a boundary. The strings are
    // compared whole, so the dash and the number of decimals matter.
    std::vector<std::string> Groups;
    std::string Chi2; // this and the three below empty: too few groups for a verdict
    // r is the number of groups after merging, less one, less the number of estimated parameters.
    // Ten intervals merged into 8 groups give 8 − 1 − 2 = 5 for the normal law, and 9 groups give
    // 9 − 1 − 1 = 7 for the exponential one.
    std::string DegreesOfFreedom;
    // This text doubles as the flag for a decided case: both Pearson suites take an empty one to
    // mean that no verdict is possible. It must therefore be filled or left empty together with
    // χ², r and the p-value.
    std::string Critical;
    std::string PValue;
    // The table suite compares this as the beginning of the verdict row, so a shorter text is a
    // looser check. The numbers suite looks for "не согласуется" in it to learn which outcome to
    // expect.
    std::string Verdict;
};

// GoogleTest finds this operator through the type's namespace and uses it to print the parameter.
// Without it a failing case would be shown as raw bytes.
std::ostream& operator<<(std::ostream& out, const PearsonCase& c) {
    return out << c.Sentence;
}

// The beginning shared by every "too few intervals" reason in these cases. A case that uses it
// accepts whatever counts follow in brackets. It is defined above the table because globals of one
// source file are initialised in order and the cases copy it.
const std::string NoVerdict = "Вывод невозможен";

// The first case can be followed by hand: its five terms add up to 1,42847, r = 5 − 1 − 2 = 2, and
// for r = 2 the p-value is exp(−χ²/2) = exp(−0.714) ≈ 0.4896. Merging shows in the exponential
// case with ten intervals, where intervals 8 and 9 expect about 4.57 and 3.78 and together make
// the 8,36 of group "8–9". The scaled samples repeat the figures of the unscaled one, since
// neither χ² nor the probabilities depend on the unit of measurement.
const PearsonCase PearsonCases[] = {
    // Rscript: pearson(wide, 5, "normal", 0.05)
    {"five hundred values agree with the normal law",
     WideSample(),
     TheoreticalLaw::Normal,
     0.05,
     {"1 | 29 | 0,0627 | 31,36 | 0,178106", "2 | 123 | 0,2328 | 116,42 | 0,371998",
      "3 | 188 | 0,3809 | 190,46 | 0,0317181", "4 | 119 | 0,2504 | 125,20 | 0,307108",
      "5 | 41 | 0,0731 | 36,56 | 0,539541"},
     "1,42847",
     "2",
     "5,9915",
     "0,4896",
     "Вывод: выборка согласуется с нормальным законом при α = 0,05"},
    // Rscript: pearson(wide, 5, "normal", 0.01)
    {"the level 0.01 changes only the critical value",
     WideSample(),
     TheoreticalLaw::Normal,
     0.01,
     {"1 | 29 | 0,0627 | 31,36 | 0,178106", "2 | 123 | 0,2328 | 116,42 | 0,371998",
      "3 | 188 | 0,3809 | 190,46 | 0,0317181", "4 | 119 | 0,2504 | 125,20 | 0,307108",
      "5 | 41 | 0,0731 | 36,56 | 0,539541"},
     "1,42847",
     "2",
     "9,2103",
     "0,4896",
     "Вывод: выборка согласуется с нормальным законом при α = 0,01"},
    // Rscript: pearson(wide, 5, "uniform", 0.05)
    {"five hundred values do not agree with the uniform law",
     WideSample(),
     TheoreticalLaw::Uniform,
     0.05,
     {"1 | 29 | 0,0577 | 28,83 | 0,000946983", "2 | 123 | 0,2873 | 143,63 | 2,96243",
      "3 | 188 | 0,2873 | 143,63 | 13,7086", "4 | 119 | 0,2873 | 143,63 | 4,22277",
      "5 | 41 | 0,0806 | 40,28 | 0,0127509"},
     "20,9075",
     "2",
     "5,9915",
     "2,884E-5",
     "Вывод: выборка не согласуется с равномерным законом при α = 0,05"},
    // Rscript: pearson(wide, 5, "exponential", 0.05)
    {"five hundred values do not agree with the exponential law",
     WideSample(),
     TheoreticalLaw::Exponential,
     0.05,
     {"1 | 29 | 0,3746 | 187,32 | 133,805", "2 | 123 | 0,1823 | 91,14 | 11,1377",
      "3 | 188 | 0,1291 | 64,57 | 235,91", "4 | 119 | 0,0915 | 45,75 | 117,264",
      "5 | 41 | 0,2224 | 111,22 | 44,332"},
     "542,448",
     "3",
     "7,8147",
     "3,011E-117",
     "Вывод: выборка не согласуется с показательным законом при α = 0,05"},
    // Rscript: pearson(skewed, 4, "normal", 0.05)
    {"sixteen skewed values merge three intervals and leave too few for the normal law",
     Skewed,
     TheoreticalLaw::Normal,
     0.05,
     {"1 | 12 | 0,5541 | 8,87", "2–4 | 4 | 0,4459 | 7,13"},
     "",
     "",
     "",
     "",
     "Вывод невозможен: мало интервалов (l = 2, нужно не меньше 4)"},
    // Rscript: pearson(skewed, 4, "uniform", 0.05)
    {"sixteen skewed values merge three intervals for the uniform law",
     Skewed,
     TheoreticalLaw::Uniform,
     0.05,
     {"1 | 12 | 0,5393 | 8,63", "2–4 | 4 | 0,4607 | 7,37"},
     "",
     "",
     "",
     "",
     NoVerdict},
    // Rscript: pearson(skewed, 4, "exponential", 0.05)
    {"a last group below five joins the group before it, here all intervals",
     Skewed,
     TheoreticalLaw::Exponential,
     0.05,
     {"1–4 | 16 | 1,0000 | 16,00"},
     "",
     "",
     "",
     "",
     "Вывод невозможен: мало интервалов (l = 1, нужно не меньше 3)"},
    // Rscript: pearson(bell, 10, "normal", 0.05)
    {"a hundred values with half counts merge both tails for the normal law",
     BellSample(),
     TheoreticalLaw::Normal,
     0.05,
     {"1–2 | 6,5 | 0,0635 | 6,35 | 0,00349506", "3 | 8,0 | 0,0814 | 8,14 | 0,00235092",
      "4 | 13,5 | 0,1323 | 13,23 | 0,00554002", "5 | 18,0 | 0,1735 | 17,35 | 0,0241242",
      "6 | 18,0 | 0,1837 | 18,37 | 0,00736819", "7 | 14,0 | 0,1569 | 15,69 | 0,181813",
      "8 | 10,5 | 0,1081 | 10,81 | 0,00909399", "9–10 | 11,5 | 0,1006 | 10,06 | 0,206733"},
     "0,440518",
     "5",
     "11,0705",
     "0,9941",
     "Вывод: выборка согласуется с нормальным законом при α = 0,05"},
    // Rscript: pearson(bell, 10, "uniform", 0.05)
    {"a hundred values with half counts for the uniform law",
     BellSample(),
     TheoreticalLaw::Uniform,
     0.05,
     {"1–2 | 6,5 | 0,0595 | 5,95 | 0,0509605", "3 | 8,0 | 0,1349 | 13,49 | 2,2354",
      "4 | 13,5 | 0,1349 | 13,49 | 5,0234E-6", "5 | 18,0 | 0,1349 | 13,49 | 1,50641",
      "6 | 18,0 | 0,1349 | 13,49 | 1,50641", "7 | 14,0 | 0,1349 | 13,49 | 0,019145",
      "8 | 10,5 | 0,1349 | 13,49 | 0,663417", "9–10 | 11,5 | 0,1310 | 13,10 | 0,195424"},
     "6,17718",
     "5",
     "11,0705",
     "0,2894",
     "Вывод: выборка согласуется с равномерным законом при α = 0,05"},
    // Rscript: pearson(bell, 10, "exponential", 0.05)
    {"an inner interval below five joins the one after it for the exponential law",
     BellSample(),
     TheoreticalLaw::Exponential,
     0.05,
     {"1 | 2,5 | 0,1730 | 17,30 | 12,6599", "2 | 4,0 | 0,1431 | 14,31 | 7,42458",
      "3 | 8,0 | 0,1183 | 11,83 | 1,24074", "4 | 13,5 | 0,0978 | 9,78 | 1,41068",
      "5 | 18,0 | 0,0809 | 8,09 | 12,1311", "6 | 18,0 | 0,0669 | 6,69 | 19,1062",
      "7 | 14,0 | 0,0553 | 5,53 | 12,948", "8–9 | 17,5 | 0,0836 | 8,36 | 9,98388",
      "10 | 4,5 | 0,1810 | 18,10 | 10,2163"},
     "87,1214",
     "7",
     "14,0671",
     "4,82E-16",
     "Вывод: выборка не согласуется с показательным законом при α = 0,05"},
    // Rscript: pearson(wide * 1e150, 5, "normal", 0.05)
    {"huge magnitudes give the figures of the same sample unscaled",
     Scaled(WideSample(), 1e150),
     TheoreticalLaw::Normal,
     0.05,
     {"1 | 29 | 0,0627 | 31,36 | 0,178106", "2 | 123 | 0,2328 | 116,42 | 0,371998",
      "3 | 188 | 0,3809 | 190,46 | 0,0317181", "4 | 119 | 0,2504 | 125,20 | 0,307108",
      "5 | 41 | 0,0731 | 36,56 | 0,539541"},
     "1,42847",
     "2",
     "5,9915",
     "0,4896",
     "Вывод: выборка согласуется с нормальным законом при α = 0,05"},
    // Rscript: pearson(wide * 1e-150, 5, "normal", 0.05, nominal = TRUE)
    {"tiny magnitudes count over the nominal boundaries and give the same figures",
     Scaled(WideSample(), 1e-150),
     TheoreticalLaw::Normal,
     0.05,
     {"1 | 29 | 0,0627 | 31,36 | 0,178106", "2 | 123 | 0,2328 | 116,42 | 0,371998",
      "3 | 188 | 0,3809 | 190,46 | 0,0317181", "4 | 119 | 0,2504 | 125,20 | 0,307108",
      "5 | 41 | 0,0731 | 36,56 | 0,539541"},
     "1,42847",
     "2",
     "5,9915",
     "0,4896",
     "Вывод: выборка согласуется с нормальным законом при α = 0,05"},
    // Rscript: pearson(worked, 3, "normal", 0.05)
    {"ten values with a half counted boundary merge into one group",
     Worked,
     TheoreticalLaw::Normal,
     0.05,
     {"1–3 | 10 | 1,0000 | 10,00"},
     "",
     "",
     "",
     "",
     NoVerdict},
};

class PearsonTable : public ::testing::TestWithParam<PearsonCase> {};

// The table is read back by the names of its rows and not by their numbers, because the count of
// group rows, the note about merging and the summary rows all vary from case to case.
TEST_P(PearsonTable, AgreesWithTheReferenceToTheDigitsShown) {
    const PearsonCase& c = GetParam();
    CollectedTable table;
    // The returned row is the one after the last written, which the final check compares with the
    // verdict's position. A caller that writes more below the table depends on it.
    const int end = PearsonTableRows(SampleOf(c.Values), c.Law, c.Alpha, table.Sink());
    const bool decides = !c.Critical.empty();
    // An undecided table leaves the seventh heading blank, as it has no terms to put under it.
    const std::vector<std::string> header = {
        "j", "Aj", "Bj", "Vj", "pj", "n·pj", decides ? "(Vj − n·pj)²/(n·pj)" : ""};
    for (int col = 0; col < 7; ++col) {
        EXPECT_EQ(table.At(0, col), header[static_cast<std::size_t>(col)]);
    }
    const int parameters = table.RowNamed("Оценки параметров закона");
    // Row 0 is the heading, so a named row that was found lies above 0. The test stops here if it
    // was not, because the groups are read from the row after it.
    ASSERT_GT(parameters, 0);
    // A group's row fills its boundary columns; the notes and the name/value rows leave them.
    std::vector<std::string> groups;
    int row = parameters + 1;
    for (; !table.At(row, 1).empty(); ++row) {
        // The boundary columns 1 and 2 are left out of the comparison. The PearsonTableIntervals
        // tests check them.
        std::string group = table.At(row, 0) + " | " + table.At(row, 3) + " | " + table.At(row, 4) +
                            " | " + table.At(row, 5);
        // The term is added only when the table wrote one. A term shown in an undecided case, or
        // left out of a decided one, therefore changes the number of fields and fails the
        // comparison with the expected groups.
        if (!table.At(row, 6).empty()) {
            group += " | " + table.At(row, 6);
        }
        groups.push_back(group);
    }
    EXPECT_EQ(groups, c.Groups);
    const bool merged = table.RowNamed("Соседние интервалы с n·pj < 5 объединены") > 0;
    // The note has to appear exactly when merging took place. Eight groups from ten intervals need
    // it, while five from five must not have it.
    EXPECT_EQ(merged, c.Groups.size() < static_cast<std::size_t>(SampleOf(c.Values).IntervalCount));
    // Names are matched by their beginning because some go on with details of the case, as in "r =
    // l − 1 − 2". A row that is not found gives an empty string, so for an undecided case the same
    // comparisons check that no figure was written.
    const auto value = [&](const std::string& prefix) {
        const int named = table.RowStarting(prefix);
        return named < 0 ? std::string{} : table.At(named, SummaryValueColumn);
    };
    EXPECT_EQ(value("Наблюдаемое значение χ²набл"), c.Chi2);
    EXPECT_EQ(value("Число степеней свободы r"), c.DegreesOfFreedom);
    EXPECT_EQ(value("Критическое значение χ²кр(α; r)"), c.Critical);
    EXPECT_EQ(value("p-значение P(χ² ≥ χ²набл)"), c.PValue);
    // The prefix fits both outcomes, "Вывод:" and "Вывод невозможен". By now row points just past
    // the last group, so the assertion also checks that the verdict comes after all the groups.
    const int verdict = table.RowStarting("Вывод");
    ASSERT_GE(verdict, row);
    // rfind with position 0 can match only at the very start, which makes this a "starts with"
    // test. The whole row is printed on failure because the expected text may be just its
    // beginning.
    EXPECT_EQ(table.At(verdict, 0).rfind(c.Verdict, 0), 0u) << table.At(verdict, 0);
    EXPECT_EQ(end, verdict + 1);
}

// GoogleTest allows only letters, digits and underscores in a test name, so the sentence goes
// through CaseName before it is used as one.
INSTANTIATE_TEST_SUITE_P(Samples, PearsonTable, ::testing::ValuesIn(PearsonCases),
                         [](const auto& info) { return CaseName(info.param.Sentence); });

// The outer intervals reach to the edges of each law's support; the inner boundaries are the
// equal-interval histogram's counting boundaries, written with the decimals the uniform law's
// computed ends a and b need, so that the column reads at one precision.
TEST(PearsonTableIntervals, OuterIntervalsReachTheEdgesOfTheSupport) {
    // The uniform law's ends can be checked against the expected probabilities of the same sample:
    // b − a = 64.0705 − 16.0295 = 48.041, so the first interval has (18.8 − 16.0295) / 48.041 ≈
    // 0.0577 and a full one of width 13.8 has about 0.2873.
    const TSampleStats stats = SampleOf(WideSample());
    struct Edges {
        TheoreticalLaw Law;
        std::string Lower;
        std::string FirstInner;
        std::string LastInner;
        std::string Upper;
    };
    for (const Edges& e :
         {Edges{TheoreticalLaw::Normal, "−∞", "18,8", "60,2", "+∞"},
          Edges{TheoreticalLaw::Uniform, "16,0295", "18,8000", "60,2000", "64,0705"},
          Edges{TheoreticalLaw::Exponential, "0", "18,8", "60,2", "+∞"}}) {
        CollectedTable table;
        PearsonTableRows(stats, e.Law, 0.05, table.Sink());
        // Looking up "1" and "5" works because this sample keeps all five intervals under each of
        // the three laws. A merged group would be named by a range, and the lookup would not find
        // it.
        const int first = table.RowNamed("1");
        ASSERT_GT(first, 0) << LawName(e.Law);
        EXPECT_EQ(table.At(first, 1), e.Lower) << LawName(e.Law);
        EXPECT_EQ(table.At(first, 2), e.FirstInner) << LawName(e.Law);
        const int last = table.RowNamed("5");
        EXPECT_EQ(table.At(last, 1), e.LastInner) << LawName(e.Law);
        EXPECT_EQ(table.At(last, 2), e.Upper) << LawName(e.Law);
    }
}

// The inner boundaries at either end of the magnitudes, as the equal-interval histogram counts
// over them. Rscript: g(bounds(wide * 1e150, 5)); g(bounds(wide * 1e-150, 5, nominal = TRUE))
TEST(PearsonTableIntervals, HugeAndTinyBoundariesKeepTheirSixDigits) {
    struct Scale {
        double Factor;
        std::vector<std::string> Inner;
    };
    // The unscaled boundaries are 18.8, 32.6, 46.4 and 60.2, so the factor changes the exponent
    // alone: 18.8·1e150 is written 1,88E151 and 18.8·1e-150 is written 1,88E-149.
    for (const Scale& scale :
         {Scale{1e150, {"1,88E151", "3,26E151", "4,64E151", "6,02E151"}},
          Scale{1e-150, {"1,88E-149", "3,26E-149", "4,64E-149", "6,02E-149"}}}) {
        CollectedTable table;
        PearsonTableRows(SampleOf(Scaled(WideSample(), scale.Factor)), TheoreticalLaw::Normal, 0.05,
                         table.Sink());
        std::vector<std::string> inner;
        for (const char* j : {"1", "2", "3", "4"}) {
            inner.push_back(table.At(table.RowNamed(j), 2));
        }
        EXPECT_EQ(inner, scale.Inner) << scale.Factor;
        // The boundary between groups 4 and 5 is written twice, as the upper end of one and the
        // lower end of the other. The loop has read the first of these, and this reads the second.
        EXPECT_EQ(table.At(table.RowNamed("5"), 1), scale.Inner.back()) << scale.Factor;
    }
}

// Shifted by 0,4 the counting boundaries become 19,2, 33, 46,8 and 60,6: the whole one is written
// with the decimal the others need, so the column does not read 33 beside 19,2.
TEST(PearsonTableIntervals, BoundariesOfOneTableShareTheirDecimals) {
    std::vector<double> shifted = WideSample();
    for (double& v : shifted) {
        v += 0.4;
    }
    CollectedTable table;
    PearsonTableRows(SampleOf(shifted), TheoreticalLaw::Normal, 0.05, table.Sink());
    std::vector<std::string> ends;
    // Both ends of every group are taken, so each inner boundary is compared in the two places
    // where it is written. The infinite ends take no decimals from their neighbours.
    for (const char* j : {"1", "2", "3", "4", "5"}) {
        const int row = table.RowNamed(j);
        ends.push_back(table.At(row, 1) + " " + table.At(row, 2));
    }
    const std::vector<std::string> expected = {"−∞ 19,2", "19,2 33,0", "33,0 46,8", "46,8 60,6",
                                               "60,6 +∞"};
    EXPECT_EQ(ends, expected);
}

// Samples no law can be fitted to: a message row where the figures would stand, never an error.
struct NotApplicableCase {
    const char* Sentence;
    std::vector<double> Values;
    TheoreticalLaw Law;
    // The whole text of the message row. Both criteria must give the same one, since both depend
    // on fitting the same law to the same sample.
    std::string Message;
};

std::ostream& operator<<(std::ostream& out, const NotApplicableCase& c) {
    return out << c.Sentence;
}

// The cases also settle which reason is given. {5, 5, 5} has S = 0 as well but is reported as all
// equal, and {2, 2, 2, 2} is refused although its mean of 2 is positive. {−1, 2, 3, 4} also has
// mean 2 and is refused for its negative value. In {0, 0, 5e-324} a third of the smallest positive
// double rounds to zero. Differences near 1e-320 have squares near 1e-640, far below the range of
// double.
const NotApplicableCase NotApplicableCases[] = {
    {"an all equal sample for the normal law",
     {5, 5, 5},
     TheoreticalLaw::Normal,
     "Критерий неприменим: все значения выборки равны"},
    {"an all equal sample for the exponential law",
     {2, 2, 2, 2},
     TheoreticalLaw::Exponential,
     "Критерий неприменим: все значения выборки равны"},
    {"a negative value for the exponential law",
     {-1, 2, 3, 4},
     TheoreticalLaw::Exponential,
     "Критерий неприменим: в выборке есть отрицательные значения, показательный закон к ней "
     "неприменим"},
    {"a mean that rounds to zero for the exponential law",
     {0, 0, 5e-324},
     TheoreticalLaw::Exponential,
     "Критерий неприменим: среднее выборки не положительно, показательный закон к ней "
     "неприменим"},
    {"subnormal values whose S rounds to zero for the normal law",
     {1e-320, 2e-320, 4e-320},
     TheoreticalLaw::Normal,
     "Критерий неприменим: исправленное с. к. о. S = 0, нормальный закон не определён"},
    {"subnormal values whose S rounds to zero for the uniform law",
     {1e-320, 2e-320, 4e-320},
     TheoreticalLaw::Uniform,
     "Критерий неприменим: исправленное с. к. о. S = 0, равномерный закон не определён"},
};

class CriteriaNotApplicable : public ::testing::TestWithParam<NotApplicableCase> {};

TEST_P(CriteriaNotApplicable, SayWhyInBothCriteria) {
    const NotApplicableCase& c = GetParam();
    CollectedTable table;
    GoodnessOfFitTableRows(SampleOf(c.Values), c.Law, 0.05, table.Sink());
    // The whole first column is compared, so the test also fails if anything is written after
    // Kolmogorov's message. For a law that can be fitted, further rows do follow there.
    const std::vector<std::string> column = table.Column(0);
    const std::vector<std::string> expected = {"j", "Критерий Пирсона χ²", c.Message,
                                               "Критерий Колмогорова", c.Message};
    EXPECT_EQ(column, expected);
}

INSTANTIATE_TEST_SUITE_P(Samples, CriteriaNotApplicable, ::testing::ValuesIn(NotApplicableCases),
                         [](const auto& info) { return CaseName(info.param.Sentence); });

// Kolmogorov's figures: D and λ from R's ks.test(x, "pnorm" | "punif" | "pexp", <parameters>,
// exact = FALSE) and the p-value 1 − K(λ) from R's limiting distribution, to the last digit
// (tail_k), all through kolmogorov(x, law) of tests/engine/criteria_reference.R. ks.test's own
// p-value differs in two of them: 0,3761 for "spread" (its series keeps one term below λ = 1)
// and 0 for a far tail. The point where D is reached: the first x whose jump, ties taken
// together, has the largest gap on either side, by the same rule in R (sum(x < v) / n and
// sum(x <= v) / n against the law's F(v)).
struct KolmogorovCase {
    const char* Sentence;
    std::vector<double> Values;
    TheoreticalLaw Law;
    std::string D;
    // The value of x as the table writes it, in the sample's own units. This is why it scales with
    // the sample, 4 becoming 4E150, while D, λ and the p-value stay the same.
    std::string At;
    // λ is D·√n computed from the unrounded D. For ten values 0.13774·√10 gives 0,4356, while the
    // D shown, 0,1377, would give 0,4354.
    std::string Lambda;
    std::string PValue;
    // True while λ stays below the critical 1,3581 for α = 0,05, the level both Kolmogorov suites
    // use. The case with λ = 1,2884 still agrees, and its p-value 0,0723 is accordingly above
    // 0.05.
    bool Agrees;
};

std::ostream& operator<<(std::ostream& out, const KolmogorovCase& c) {
    return out << c.Sentence;
}

// For the first case the mean is 4.2 and S ≈ 2.1108, so F(4) ≈ 0.4623. The two fours lift F* from
// 0.4 to 0.6, and the gap above is 0.6 − 0.4623 = 0.1377. The gap may also lie below the jump: for
// {2, 7, 4} and the uniform law F(2) ≈ 0.2323 while F* is still 0, and that is D. The same sample
// is deliberately useful unsorted, since F* needs the values in order whatever order they are
// given in.
const KolmogorovCase KolmogorovCases[] = {
    {"ten values with ties against the normal law", Worked, TheoreticalLaw::Normal, "0,1377", "4",
     "0,4356", "0,9914", true},
    {"ten values against the uniform law", Worked, TheoreticalLaw::Uniform, "0,1274", "4", "0,4027",
     "0,9969", true},
    {"ten values against the exponential law", Worked, TheoreticalLaw::Exponential, "0,2789", "2",
     "0,8818", "0,4183", true},
    {"five hundred tied values against the normal law", WideSample(), TheoreticalLaw::Normal,
     "0,0336", "52", "0,7506", "0,6261", true},
    {"five hundred values close to rejecting the uniform law", WideSample(),
     TheoreticalLaw::Uniform, "0,0576", "31", "1,2884", "0,0723", true},
    {"five hundred values rejecting the exponential law with a far tail", WideSample(),
     TheoreticalLaw::Exponential, "0,3307", "22", "7,3936", "6,588E-48", false},
    {"sixteen skewed values against the normal law", Skewed, TheoreticalLaw::Normal, "0,2259",
     "0,1", "0,9038", "0,3875", true},
    {"sixteen skewed values against the exponential law", Skewed, TheoreticalLaw::Exponential,
     "0,1831", "0,8", "0,7324", "0,6569", true},
    {"huge magnitudes against the normal law", Scaled(Worked, 1e150), TheoreticalLaw::Normal,
     "0,1377", "4E150", "0,4356", "0,9914", true},
    {"tiny magnitudes against the normal law", Scaled(Worked, 1e-150), TheoreticalLaw::Normal,
     "0,1377", "4E-150", "0,4356", "0,9914", true},
    {"three values against the normal law",
     {2, 7, 4},
     TheoreticalLaw::Normal,
     "0,2194",
     "4",
     "0,3799",
     "0,9987",
     true},
    {"three values against the uniform law",
     {2, 7, 4},
     TheoreticalLaw::Uniform,
     "0,2323",
     "2",
     "0,4024",
     "0,9969",
     true},
    {"three values against the exponential law",
     {2, 7, 4},
     TheoreticalLaw::Exponential,
     "0,3697",
     "2",
     "0,6403",
     "0,8068",
     true},
    {"a hundred tied values against the normal law", BellSample(), TheoreticalLaw::Normal, "0,0593",
     "10", "0,5928", "0,8736", true},
    {"a hundred tied values against the uniform law", BellSample(), TheoreticalLaw::Uniform,
     "0,0919", "7", "0,9187", "0,3674", true},
    {"a hundred tied values rejecting the exponential law", BellSample(),
     TheoreticalLaw::Exponential, "0,3156", "7", "3,1561", "4,459E-9", false},
    {"a p-value just below lambda one to its fourth digit",
     {1, 2, 3.5, 2, 4, 5, 1.5, 3, 2.5, 6},
     TheoreticalLaw::Exponential,
     "0,2885",
     "1,5",
     "0,9122",
     "0,376",
     true},
};

class KolmogorovTable : public ::testing::TestWithParam<KolmogorovCase> {};

TEST_P(KolmogorovTable, AgreesWithTheReferenceToTheDigitsShown) {
    const KolmogorovCase& c = GetParam();
    CollectedTable table;
    // The last argument is the row to start from. A start other than 0 shows that the rows are
    // placed relative to it and that the returned row counts from it too, here 3 + 8 = 11.
    const int end = KolmogorovTableRows(SampleOf(c.Values), c.Law, 0.05, table.Sink(), 3);
    const std::vector<std::string> names = {
        "Критерий Колмогорова",
        "D = max |F*(x) − F(x)|",
        "Достигается при x",
        "λ = D·√n",
        "Критическое значение λкр(α)",
        "p-значение 1 − K(λ)",
        std::string("Вывод: ") + (c.Agrees ? "выборка согласуется" : "выборка не согласуется") +
            " с " + LawInstrumental(c.Law) + " законом при α = 0,05",
        "Параметры оценены по этой же выборке: критерий приближённый",
    };
    EXPECT_EQ(table.Column(0), names);
    EXPECT_EQ(end, 3 + static_cast<int>(names.size()));
    // The title, the verdict and the closing note carry no value, hence the empty strings. The
    // critical value is the same for every case because √n is already part of λ, so it depends on
    // α alone.
    const std::vector<std::string> values = {"", c.D, c.At, c.Lambda, "1,3581", c.PValue, "", ""};
    EXPECT_EQ(table.Column(SummaryValueColumn), values);
}

INSTANTIATE_TEST_SUITE_P(Samples, KolmogorovTable, ::testing::ValuesIn(KolmogorovCases),
                         [](const auto& info) { return CaseName(info.param.Sentence); });

// K(λ) and its quantiles against R's own limiting distribution:
// Rscript -e 'for (v in c(0.5,0.8,1,1.2238,2,3)) cat(.Call(stats:::C_pKS2, v, tol=1e-9), "\n")'
// Rscript -e 'f <- function(a) uniroot(function(q) .Call(stats:::C_pKS2, q, tol=1e-12) -
//             (1 - a), c(0.5, 3), tol = 1e-12)$root; sapply(c(0.1, 0.05, 0.01), f)'
TEST(KolmogorovLimit, DistributionAndQuantilesAgreeWithR) {
    struct Point {
        Extended Lambda;
        double K;
    };
    // At λ = 0.2 the true value is about 5e-13, not exactly zero, but that is well inside the
    // tolerance of 1e-9.
    for (const Point& p : {Point{0.2L, 0.0}, Point{0.5L, 0.0360547563}, Point{0.8L, 0.4558575884},
                           Point{1, 0.7300003283}, Point{1.2238L, 0.8999765722},
                           Point{2, 0.9993290747}, Point{3, 0.9999999695}}) {
        EXPECT_NEAR(static_cast<double>(KolmogorovDistribution(p.Lambda)), p.K, 1e-9)
            << static_cast<double>(p.Lambda);
    }
    // Zero is compared exactly, here and for the tail below. The series in exp(−2k²λ²) does not
    // converge at λ = 0, so the limits 0 and 1 have to be returned as such.
    EXPECT_EQ(KolmogorovDistribution(0), 0);
    // The tail summed as such: Rscript -e 'l <- 7; k <- 1:100; 2*sum((-1)^(k-1)*exp(-2*k^2*l^2))'
    EXPECT_NEAR(static_cast<double>(KolmogorovTail(7) / 5.497570016e-43L), 1.0, 1e-7);
    EXPECT_EQ(KolmogorovTail(0), 1);
    // Doubles next to 1 are at least 1e-16 away from it, so after the cast this tolerance accepts
    // nothing but exactly 1. The tail and the distribution must complement each other to the full
    // precision of a double.
    EXPECT_NEAR(static_cast<double>(KolmogorovTail(1) + KolmogorovDistribution(1)), 1.0, 1e-18);
    // The argument is the probability 1 − α and not α itself: 0.95 gives the 1,3581 that the
    // tables show for α = 0,05.
    EXPECT_EQ(FloatToStrF(KolmogorovQuantile(0.9L), TFloatFormat::ffFixed, 6, 4), "1,2238");
    EXPECT_EQ(FloatToStrF(KolmogorovQuantile(0.95L), TFloatFormat::ffFixed, 6, 4), "1,3581");
    EXPECT_EQ(FloatToStrF(KolmogorovQuantile(0.99L), TFloatFormat::ffFixed, 6, 4), "1,6276");
}

TEST(GoodnessOfFitTable, PearsonThenAnEmptyRowThenKolmogorov) {
    CollectedTable table;
    GoodnessOfFitTableRows(SampleOf(WideSample()), TheoreticalLaw::Normal, 0.05, table.Sink());
    const int kolmogorov = table.RowNamed("Критерий Колмогорова");
    // The two rows above the title are read next, so it must stand below row 2 for those indexes
    // to be valid and to lie past the heading.
    ASSERT_GT(kolmogorov, 2);
    EXPECT_EQ(table.At(kolmogorov - 1, 0), "");
    EXPECT_EQ(table.At(kolmogorov - 2, 0).rfind("Вывод: выборка согласуется", 0), 0u);
    // The ends −∞ and +∞ of the normal law's outer groups are among these texts, so LooksNonFinite
    // has to let those signs pass and react only to a figure that failed to be a number.
    for (const std::string& text : table.AllTexts()) {
        EXPECT_FALSE(LooksNonFinite(text)) << text;
    }
}

// The numbers of the results, not their texts, against the same reference figures: each within
// the rounding of the digits R's figure is given to.
class PearsonNumbers : public ::testing::TestWithParam<PearsonCase> {};

TEST_P(PearsonNumbers, AgreeWithTheReference) {
    const PearsonCase& c = GetParam();
    const PearsonResult result = PearsonCriterion(SampleOf(c.Values), c.Law, c.Alpha);
    ASSERT_TRUE(result.NotApplicable.empty()) << result.NotApplicable;
    // Intervals is the count before merging, so it can exceed the number of groups: 10 against 8
    // for the hundred values and the normal law.
    EXPECT_EQ(result.Intervals, SampleOf(c.Values).IntervalCount);
    ASSERT_EQ(result.Groups.size(), c.Groups.size());
    const bool decides = !c.Critical.empty();
    EXPECT_EQ(result.Decides(), decides);
    for (std::size_t g = 0; g < c.Groups.size(); ++g) {
        const PearsonGroup& group = result.Groups[g];
        std::vector<long double> figures;
        // The figures must follow the order of the numbers in the expected text. "1–2 | 6,5 | …"
        // begins with two interval numbers and "3 | 8,0 | …" with one, so First is added only for
        // a merged group.
        if (group.First != group.Last) {
            figures.push_back(group.First);
        }
        figures.insert(figures.end(), {static_cast<long double>(group.Last), group.Count,
                                       group.Probability, group.Expected});
        if (decides) {
            figures.push_back(group.Term);
        }
        EXPECT_TRUE(ShownAs(figures, c.Groups[g])) << "group " << g + 1;
    }
    // The groups tile the line: each ends where the next starts.
    for (std::size_t g = 1; g < result.Groups.size(); ++g) {
        EXPECT_EQ(result.Groups[g].First, result.Groups[g - 1].Last + 1);
        EXPECT_EQ(result.Groups[g].Lower, result.Groups[g - 1].Upper);
    }
    if (!decides) {
        // Too few groups is the same as r below 1. Two groups for the normal law give 2 − 1 − 2 =
        // −1. The test ends here because such a case has no expected χ², critical value or p-value
        // to compare with.
        EXPECT_LT(result.DegreesOfFreedom, 1);
        return;
    }
    EXPECT_TRUE(ShownAs({result.ChiSquare}, c.Chi2));
    EXPECT_TRUE(ShownAs({static_cast<long double>(result.DegreesOfFreedom)}, c.DegreesOfFreedom));
    EXPECT_TRUE(ShownAs({result.Critical}, c.Critical));
    EXPECT_TRUE(ShownAs({result.PValue}, c.PValue));
    // The search is for the phrase with "не", because "согласуется" alone occurs in both verdicts.
    EXPECT_EQ(result.Agrees, c.Verdict.find("не согласуется") == std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Samples, PearsonNumbers, ::testing::ValuesIn(PearsonCases),
                         [](const auto& info) { return CaseName(info.param.Sentence); });

// The outer ends are the edges of the support, which the uniform law's a and b replace.
TEST(PearsonNumbersEnds, OuterEndsAreTheEdgesOfTheLawsSupport) {
    const TSampleStats stats = SampleOf(WideSample());
    struct Edges {
        TheoreticalLaw Law;
        // True when the outer ends are the fixed edges of the support. The uniform law's a and b
        // are estimated from the sample, so its flags are false and its ends are compared with the
        // fitted parameters instead of with Lower.
        bool AtTheSupport;
        long double Lower;
    };
    const long double infinity = std::numeric_limits<long double>::infinity();
    for (const Edges& e :
         {Edges{TheoreticalLaw::Normal, true, -infinity},
          Edges{TheoreticalLaw::Exponential, true, 0}, Edges{TheoreticalLaw::Uniform, false, 0}}) {
        const PearsonResult result = PearsonCriterion(stats, e.Law, 0.05);
        ASSERT_FALSE(result.Groups.empty()) << LawName(e.Law);
        const PearsonGroup& first = result.Groups.front();
        const PearsonGroup& last = result.Groups.back();
        EXPECT_EQ(first.LowerIsSupportEdge, e.AtTheSupport) << LawName(e.Law);
        EXPECT_EQ(last.UpperIsSupportEdge, e.AtTheSupport) << LawName(e.Law);
        if (e.AtTheSupport) {
            EXPECT_EQ(first.Lower, e.Lower) << LawName(e.Law);
            EXPECT_EQ(last.Upper, infinity) << LawName(e.Law);
        } else {
            EXPECT_EQ(first.Lower, result.Fit.First);
            EXPECT_EQ(last.Upper, result.Fit.Second);
        }
    }
}

// The cases of KolmogorovTable again, taken from the result before any text is made. If only the
// table suite fails, the fault lies in the writing and not in the calculation.
class KolmogorovNumbers : public ::testing::TestWithParam<KolmogorovCase> {};

TEST_P(KolmogorovNumbers, AgreeWithTheReference) {
    const KolmogorovCase& c = GetParam();
    const KolmogorovResult result = KolmogorovCriterion(SampleOf(c.Values), c.Law, 0.05);
    ASSERT_TRUE(result.NotApplicable.empty()) << result.NotApplicable;
    EXPECT_TRUE(ShownAs({result.D}, c.D));
    EXPECT_TRUE(ShownAs({static_cast<long double>(result.At)}, c.At));
    EXPECT_TRUE(ShownAs({result.Lambda}, c.Lambda));
    EXPECT_TRUE(ShownAs({result.Critical}, "1,3581"));
    EXPECT_TRUE(ShownAs({result.PValue}, c.PValue));
    EXPECT_EQ(result.Agrees, c.Agrees);
}

INSTANTIATE_TEST_SUITE_P(Samples, KolmogorovNumbers, ::testing::ValuesIn(KolmogorovCases),
                         [](const auto& info) { return CaseName(info.param.Sentence); });

// Where a criterion does not apply the results say why, and hold no figures.
TEST(CriteriaNumbersNotApplicable, TheReasonAndNoFigures) {
    const TSampleStats equal = SampleOf({3, 3, 3});
    const TSampleStats negative = SampleOf({-1, 2, 4});
    struct Case {
        // This is a reference, so the samples have to be named variables that outlive the loop, as
        // they are above.
        const TSampleStats& Stats;
        TheoreticalLaw Law;
        const char* Reason;
    };
    for (const Case& c :
         {Case{equal, TheoreticalLaw::Normal, "Критерий неприменим: все значения выборки равны"},
          Case{negative, TheoreticalLaw::Exponential,
               "Критерий неприменим: в выборке есть отрицательные значения, показательный закон "
               "к ней неприменим"}}) {
        const GoodnessOfFitResult result = GoodnessOfFit(c.Stats, c.Law, 0.05);
        EXPECT_EQ(result.Pearson.NotApplicable, c.Reason);
        EXPECT_EQ(result.Kolmogorov.NotApplicable, c.Reason);
        EXPECT_FALSE(result.Pearson.Decides());
        EXPECT_TRUE(result.Pearson.Groups.empty());
        // D keeps its zero when the criterion does not apply. A caller must look at NotApplicable
        // first, because a zero D by itself reads like a perfect fit.
        EXPECT_EQ(result.Kolmogorov.D, 0);
    }
}

// The texts of given results on their own: what the table writes for each figure, and the kind
// of every row, whatever computed them.
PearsonResult GivenPearson(int degreesOfFreedom) {
    PearsonResult result;
    result.Fit.Law = TheoreticalLaw::Normal;
    result.Fit.Defined = true;
    result.Fit.First = 4.5;
    result.Fit.Second = 2;
    result.Fit.EstimatedParameters = 2;
    result.Alpha = 0.05;
    result.Intervals = 4;
    const long double infinity = std::numeric_limits<long double>::infinity();
    // The initialisers follow the order of the members: first and last interval, lower and upper
    // end, the two support flags, then count, probability, expected count and term.
    result.Groups = {
        {1, 2, -infinity, 3.25L, true, false, 6.5L, 0.3125L, 6.25L, 0.01L},
        {3, 3, 3.25L, 5.5L, false, false, 7, 0.35L, 7, 0},
        {4, 4, 5.5L, infinity, false, true, 6.5L, 0.3375L, 6.75L, 0.00925926L},
    };
    result.DegreesOfFreedom = degreesOfFreedom;
    result.ChiSquare = 0.0192593L;
    result.Critical = 3.841458820694124L;
    result.PValue = 0.889634L;
    result.Agrees = false; // not what the figures say: the table writes the verdict it is given
    return result;
}

TableRow Cells(std::vector<std::string> cells) {
    return {TableRowKind::Cells, std::move(cells)};
}

// The three blanks put the value in the fifth column. Rows are compared cell by cell, so the
// blanks are part of what the tests expect.
TableRow NameValue(std::string name, std::string value) {
    return {TableRowKind::NameValue, {std::move(name), "", "", "", std::move(value)}};
}

TableRow Note(std::string text) {
    return {TableRowKind::Note, {std::move(text)}};
}

TEST(CriteriaTexts, PearsonWritesTheGroupsAndTheVerdictItIsGiven) {
    // Each column is written at one precision: 5.5 becomes 5,50 beside 3,25, and the count 7
    // becomes 7,0 beside 6,5. Terms follow no common number of decimals, so 0 stands beside
    // 0,00925926.
    const std::vector<TableRow> decided = {
        Cells({"j", "Aj", "Bj", "Vj", "pj", "n·pj", "(Vj − n·pj)²/(n·pj)"}),
        Note("Критерий Пирсона χ²"),
        NameValue("Оценки параметров закона", "a = 4,5; σ = 2"),
        Cells({"1–2", "−∞", "3,25", "6,5", "0,3125", "6,25", "0,01"}),
        Cells({"3", "3,25", "5,50", "7,0", "0,3500", "7,00", "0"}),
        Cells({"4", "5,50", "+∞", "6,5", "0,3375", "6,75", "0,00925926"}),
        Note("Соседние интервалы с n·pj < 5 объединены"),
        NameValue("Наблюдаемое значение χ²набл", "0,0192593"),
        NameValue("Число степеней свободы r = l − 1 − 2", "1"),
        NameValue("Критическое значение χ²кр(α; r)", "3,8415"),
        NameValue("p-значение P(χ² ≥ χ²набл)", "0,8896"),
        Note("Вывод: выборка не согласуется с нормальным законом при α = 0,05"),
    };
    EXPECT_EQ(TableOf(GivenPearson(1)), decided);

    // Too few groups: no terms, no figures, the reason instead of a verdict.
    const std::vector<TableRow> undecided = {
        Cells({"j", "Aj", "Bj", "Vj", "pj", "n·pj"}),
        Note("Критерий Пирсона χ²"),
        NameValue("Оценки параметров закона", "a = 4,5; σ = 2"),
        Cells({"1–2", "−∞", "3,25", "6,5", "0,3125", "6,25"}),
        Cells({"3", "3,25", "5,50", "7,0", "0,3500", "7,00"}),
        Cells({"4", "5,50", "+∞", "6,5", "0,3375", "6,75"}),
        Note("Соседние интервалы с n·pj < 5 объединены"),
        Note("Вывод невозможен: мало интервалов (l = 3, нужно не меньше 4)"),
    };
    EXPECT_EQ(TableOf(GivenPearson(0)), undecided);

    // Only what the exponential law changes is set anew. Fit.Second keeps the normal law's 2, and
    // the expected text shows that it is not written: λ comes from First alone.
    PearsonResult exponential = GivenPearson(1);
    exponential.Fit.Law = TheoreticalLaw::Exponential;
    exponential.Fit.First = 0.25;
    // The group is still marked as starting at the support's edge, so the zero must come out as
    // "0" and not as "0,00" like a boundary of this column.
    exponential.Groups.front().Lower = 0;
    exponential.Agrees = true;
    const std::vector<TableRow> rows = TableOf(exponential);
    EXPECT_EQ(rows[2], NameValue("Оценки параметров закона", "λ = 0,25"));
    EXPECT_EQ(rows[3].Cells[1], "0") << "the support's edge, not a boundary of two decimals";
    EXPECT_EQ(rows.back(), Note("Вывод: выборка согласуется с показательным законом при α = 0,05"));

    // A result with nothing but a reason still gets the heading, without the column for terms, and
    // the title. The reason takes the place of the parameters and of everything after them.
    PearsonResult notApplicable;
    notApplicable.NotApplicable = "Критерий неприменим: все значения выборки равны";
    EXPECT_EQ(TableOf(notApplicable), (std::vector<TableRow>{
                                          Cells({"j", "Aj", "Bj", "Vj", "pj", "n·pj"}),
                                          Note("Критерий Пирсона χ²"),
                                          Note("Критерий неприменим: все значения выборки равны"),
                                      }));
}

// The figures contradict the verdict on purpose of the check: a p-value of 2.9E-5 is far below α =
// 0,01, yet Agrees is true and the text must follow it. The value of x has seven digits and is
// written in full, while the p-value 2.8836E-5 is shortened to four digits.
TEST(CriteriaTexts, KolmogorovWritesItsFiguresAndTheVerdictItIsGiven) {
    KolmogorovResult result;
    result.Fit.Law = TheoreticalLaw::Uniform;
    result.Alpha = 0.01;
    result.D = 0.13774L;
    result.At = 4567891;
    result.Lambda = 0.43558L;
    result.Critical = 1.62762L;
    result.PValue = 2.8836E-5L;
    result.Agrees = true;
    EXPECT_EQ(TableOf(result),
              (std::vector<TableRow>{
                  Note("Критерий Колмогорова"),
                  NameValue("D = max |F*(x) − F(x)|", "0,1377"),
                  NameValue("Достигается при x", "4567891"),
                  NameValue("λ = D·√n", "0,4356"),
                  NameValue("Критическое значение λкр(α)", "1,6276"),
                  NameValue("p-значение 1 − K(λ)", "2,884E-5"),
                  Note("Вывод: выборка согласуется с равномерным законом при α = 0,01"),
                  Note("Параметры оценены по этой же выборке: критерий приближённый"),
              }));
    // The figures set above stay in the result, so this shows that a reason takes precedence over
    // them and that none of them is written.
    result.NotApplicable = "Критерий неприменим: все значения выборки равны";
    EXPECT_EQ(TableOf(result), (std::vector<TableRow>{
                                   Note("Критерий Колмогорова"),
                                   Note("Критерий неприменим: все значения выборки равны"),
                               }));
}

// The item's table: Pearson's rows, a gap of no cells, Kolmogorov's rows, then the criteria for
// estimated parameters (estimated_fit_criteria_test.cpp); the cell sink gets the same texts, the
// empty ones left out.
TEST(CriteriaTexts, GoodnessOfFitJoinsBothWithAGapAndTheCellsAgree) {
    const TSampleStats stats = SampleOf(BellSample());
    const GoodnessOfFitResult result = GoodnessOfFit(stats, TheoreticalLaw::Uniform, 0.05);
    const std::vector<TableRow> pearson = TableOf(result.Pearson);
    const std::vector<TableRow> kolmogorov = TableOf(result.Kolmogorov);
    const std::vector<TableRow> rows = TableOf(result);
    // This must hold before the rows are indexed below. The comparison is strict because other
    // rows have to follow Kolmogorov's.
    ASSERT_GT(rows.size(), pearson.size() + 1 + kolmogorov.size());
    EXPECT_TRUE(std::equal(pearson.begin(), pearson.end(), rows.begin()));
    // The gap is a row without cells, which is not equal to a row holding one empty text.
    EXPECT_EQ(rows[pearson.size()], TableRow{});
    EXPECT_TRUE(
        std::equal(kolmogorov.begin(), kolmogorov.end(), rows.begin() + pearson.size() + 1));

    CollectedTable table;
    GoodnessOfFitTableRows(stats, TheoreticalLaw::Uniform, 0.05, table.Sink());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t col = 0; col < 7; ++col) {
            // Rows differ in length, and seven columns is the width of Pearson's widest row. A
            // cell past a row's end is expected to read as empty, so the loop also catches text
            // written where the row has none.
            const std::string expected = col < rows[r].Cells.size() ? rows[r].Cells[col] : "";
            EXPECT_EQ(table.At(static_cast<int>(r), static_cast<int>(col)), expected)
                << r << "," << col;
        }
    }
}

} // namespace
} // namespace pelor

namespace pelor {
namespace {

// Generated samples of every magnitude the compute command accepts: every table of the
// characteristics and both criteria ends without an error and shows no infinity or NaN.
TEST(CriteriaProperty, EveryMagnitudeGivesFiniteTablesWithoutAnError) {
    // The constant seed makes every run draw the same samples. The standard defines the engine's
    // sequence but not how the distribution uses it, so the values may differ between standard
    // libraries.
    std::mt19937_64 random(20261222);
    // The scales reach where plain double arithmetic gives out: 1e-310 is already subnormal, the
    // square of 1e-300 vanishes, and the square of 1e150 still fits while its fourth power does
    // not.
    for (const double scale : {1e-310, 1e-300, 1e-150, 1e-5, 1.0, 1e5, 1e150}) {
        for (const int n : {3, 4, 17, 100, 500}) {
            // Values from 0 upwards let the exponential law be fitted. With negative ones allowed,
            // most samples lead it to the message that it does not apply, so that path is covered
            // at every scale as well.
            for (const bool positive : {true, false}) {
                std::uniform_real_distribution<double> spread(positive ? 0.0 : -1.0, 1.0);
                std::vector<double> values;
                for (int i = 0; i < n; ++i) {
                    // A few repeated values, so ties meet the boundaries as well.
                    values.push_back(i % 5 == 4 ? values.back() : spread(random) * scale);
                }
                const TSampleStats stats = SampleOf(values);
                CollectedTable table;
                // An exception ends the test here, with the scale and size printed, because the
                // texts checked further down would be incomplete.
                ASSERT_NO_THROW(CharacteristicsTableRows(stats, 0.05, table.Sink()))
                    << scale << " " << n;
                for (const TheoreticalLaw law : {TheoreticalLaw::Normal, TheoreticalLaw::Uniform,
                                                 TheoreticalLaw::Exponential}) {
                    // Each law writes into a table of its own, so a text found below belongs to
                    // the law of this pass and not to the one before it.
                    CollectedTable criteria;
                    ASSERT_NO_THROW(GoodnessOfFitTableRows(stats, law, 0.01, criteria.Sink()))
                        << scale << " " << n << " " << LawName(law);
                    for (const std::string& text : criteria.AllTexts()) {
                        EXPECT_FALSE(LooksNonFinite(text)) << text;
                    }
                }
                for (const std::string& text : table.AllTexts()) {
                    EXPECT_FALSE(LooksNonFinite(text)) << text;
                }
            }
        }
    }
}

} // namespace
} // namespace pelor
