// SPDX-License-Identifier: MIT
#include "characteristics.h"
#include "engine_errors.h"
#include "number_texts.h"
#include "sample_stats.h"

#include "case_name.h"
#include "criteria_test_support.h"

#include <gtest/gtest.h>

#include <exception>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace pelor {
namespace {

// The value cells of rows 1..25, in the order of the table. Produced by
// tests/engine/criteria_reference.R with characteristics(x, k, alpha), k being the interval count
// the compute command chooses for n; only m3 and m4 of "huge" and "tiny" lie beyond a double in R,
// and stand here as the figures of "three" times 10^450, 10^600 and 10^-450, 10^-600.
struct CharacteristicsCase {
    // CaseName turns the sentence into the test's name, and GoogleTest requires the names within
    // one suite to be unique. Two sentences that differ only in punctuation or spaces would
    // therefore collide: "level 0.1" and "level 0,1" both become level_0_1.
    const char* Sentence;
    // The values may stand in any order: Three is written 2, 7, 4 and its expected minimum and
    // maximum are still 2 and 7.
    std::vector<double> Values;
    double Alpha;
    // One text per row, without the header and the closing note. The position matters:
    // CharacteristicsNumbers uses the numeric value of the CharacteristicId as the index, so a row
    // added or moved in the table must be added or moved here in every case.
    std::vector<std::string> Expected;
};

// GoogleTest prints a parameter through this operator when a test fails. Without it the report
// would show the raw bytes of the struct instead of the sentence.
std::ostream& operator<<(std::ostream& out, const CharacteristicsCase& c) {
    return out << c.Sentence;
}

// The sum is 42, so the mean is 4,2. Three intervals of width 2 start at 1; the value 3 lies on a
// boundary and counts half on each side, which gives 3,5, 2,5 and 4. The last interval is modal,
// and the mode is 5 + 2 · 1,5 / (1,5 + 4) = 5,54545. The cases below copy these vectors during
// static initialization, which runs in order of definition, so they must stay above the table.
const std::vector<double> Worked = {1, 2, 2.5, 3, 4, 4, 5.5, 6, 7, 7};
// Deliberately small enough to check by hand: the mean is 13/3, the deviations are −7/3, 8/3 and
// −1/3, so m2 = 114/27 = 4,22222 and m3 = 168/27 / 3 = 2,07407. With a single interval the mode is
// its middle, 4,5.
const std::vector<double> Three = {2, 7, 4};
const char* const NotPositive =
    "не определён: коэффициент вариации имеет смысл для положительных значений";

// The cells of `n` values all equal to `value` at the level 0,05. Nothing spreads: every moment
// and the variation are 0, the intervals of the mean, the variance and S shrink to a point, and
// the modal interval, the mode, the asymmetry and the excess say why they do not exist. Only the
// quantiles of t and of chi-square depend on n.
std::vector<std::string> AllEqualCells(const std::string& n, const std::string& value,
                                       const std::string& t, const std::string& chiSquare) {
    // The order is that of the table's rows. The "0" for the coefficient of variation holds only
    // for a positive value; equal values that are zero or negative get the NotPositive text there,
    // so this helper does not fit them.
    return {n,
            value,
            value,
            "0",
            value,
            "0",
            value,
            value,
            value,
            "не определён: все значения равны",
            "не определена: все значения равны",
            "0",
            "0",
            "0",
            "не определена: все значения равны",
            "не определён: все значения равны",
            "0",
            "0",
            "0,05",
            "0,95",
            t,
            "(" + value + "; " + value + ")",
            chiSquare,
            "(0; 0)",
            "(0; 0)"};
}

// Both parameterized suites run over this array, once comparing texts and once comparing numbers.
// The first three cases share one sample, so their first eighteen cells are identical and only the
// cells from the level onward change. In the cases scaled by 1e150 and 1e-150 the moments scale
// with the second, third and fourth power, for instance 26,7407 becomes 2,67407E601, while the
// asymmetry, the excess and V keep the figures of the unscaled sample.
const CharacteristicsCase CharacteristicsCases[] = {
    // Rscript: characteristics(worked, 3, 0.05)
    {"ten values with ties and a half counted boundary at the level 0.05",
     Worked,
     0.05,
     {"10",
      "1",
      "7",
      "6",
      "4,2",
      "2,11082",
      "4",
      "2,625",
      "5,875",
      "3: [5; 7]",
      "5,54545",
      "4,01",
      "0,186",
      "27,4997",
      "0,0231631",
      "-1,28983",
      "50,2576",
      "0,667499",
      "0,05",
      "0,95",
      "2,2622",
      "(2,69001; 5,70999)",
      "(2,700; 19,023)",
      "(2,1080; 14,8497)",
      "(1,45190; 3,85353)"}},
    // Rscript: characteristics(worked, 3, 0.1)
    {"ten values at the level 0.1",
     Worked,
     0.1,
     {"10",
      "1",
      "7",
      "6",
      "4,2",
      "2,11082",
      "4",
      "2,625",
      "5,875",
      "3: [5; 7]",
      "5,54545",
      "4,01",
      "0,186",
      "27,4997",
      "0,0231631",
      "-1,28983",
      "50,2576",
      "0,667499",
      "0,1",
      "0,9",
      "1,8331",
      "(2,9764; 5,4236)",
      "(3,325; 16,919)",
      "(2,3701; 12,0597)",
      "(1,53952; 3,47271)"}},
    // Rscript: characteristics(worked, 3, 0.01)
    {"ten values at the level 0.01",
     Worked,
     0.01,
     {"10",
      "1",
      "7",
      "6",
      "4,2",
      "2,11082",
      "4",
      "2,625",
      "5,875",
      "3: [5; 7]",
      "5,54545",
      "4,01",
      "0,186",
      "27,4997",
      "0,0231631",
      "-1,28983",
      "50,2576",
      "0,667499",
      "0,01",
      "0,99",
      "3,2498",
      "(2,03074; 6,36926)",
      "(1,735; 23,589)",
      "(1,6999; 23,1133)",
      "(1,30381; 4,80763)"}},
    // Rscript: characteristics(three, 1, 0.05)
    {"three values in one interval",
     Three,
     0.05,
     {"3",
      "2",
      "7",
      "5",
      "4,33333",
      "2,51661",
      "4",
      "3",
      "5,5",
      "1: [2; 7]",
      "4,5",
      "4,22222",
      "2,07407",
      "26,7407",
      "0,239063",
      "-1,5",
      "58,0756",
      "1,45297",
      "0,05",
      "0,95",
      "4,3027",
      "(-1,9183; 10,5849)",
      "(0,051; 7,378)",
      "(1,717; 250,153)",
      "(1,3103; 15,8162)"}},
    // Rscript: characteristics(wide, 5, 0.05)
    {"five hundred whole numbers with many ties",
     WideSample(),
     0.05,
     {"500",
      "5",
      "74",
      "69",
      "40,05",
      "13,8682",
      "40",
      "30",
      "50",
      "3: [32,6; 46,4]",
      "39,294",
      "191,944",
      "-28,4296",
      "89813,1",
      "-0,0106908",
      "-0,56223",
      "34,6273",
      "0,620207",
      "0,05",
      "0,95",
      "1,9647",
      "(38,8315; 41,2685)",
      "(438,998; 562,789)",
      "(170,529; 218,615)",
      "(13,0587; 14,7857)"}},
    // Rscript: characteristics(centred, 2, 0.05)
    {"values of either sign leave the coefficient of variation undefined",
     {-3, -1, 1, 3},
     0.05,
     {"4",
      "-3",
      "3",
      "6",
      "0",
      "2,58199",
      "0",
      "-1,5",
      "1,5",
      "1: [-3; 0]",
      "0",
      "5",
      "0",
      "41",
      "0",
      "-1,36",
      NotPositive,
      "1,29099",
      "0,05",
      "0,95",
      "3,1824",
      "(-4,10852; 4,10852)",
      "(0,216; 9,348)",
      "(2,1394; 92,6804)",
      "(1,46267; 9,62707)"}},
    // Rscript: characteristics(bell, 10, 0.05); its zero leaves V undefined
    {"a hundred values with half counts on every inner boundary",
     BellSample(),
     0.05,
     {"100",
      "0",
      "20",
      "20",
      "10,53",
      "4,27928",
      "10",
      "8",
      "13,25",
      "5: [8; 10]",
      "10",
      "18,1291",
      "-1,80415",
      "856,081",
      "-0,0233726",
      "-0,395272",
      NotPositive,
      "0,427928",
      "0,05",
      "0,95",
      "1,9842",
      "(9,6809; 11,3791)",
      "(73,361; 128,422)",
      "(14,1168; 24,7121)",
      "(3,75724; 4,97113)"}},
    // Rscript: characteristics(three * 1e150, 1, 0.05)
    {"huge magnitudes whose fourth powers lie beyond a double",
     Scaled(Three, 1e150),
     0.05,
     {"3",
      "2E150",
      "7E150",
      "5E150",
      "4,33333E150",
      "2,51661E150",
      "4E150",
      "3E150",
      "5,5E150",
      "1: [2E150; 7E150]",
      "4,5E150",
      "4,22222E300",
      "2,07407E450",
      "2,67407E601",
      "0,239063",
      "-1,5",
      "58,0756",
      "1,45297E150",
      "0,05",
      "0,95",
      "4,3027",
      "(-1,91828E150; 1,05849E151)",
      "(0,051; 7,378)",
      "(1,71687E300; 2,50153E302)",
      "(1,31029E150; 1,58162E151)"}},
    // Rscript: characteristics(three * 1e-150, 1, 0.05)
    {"tiny magnitudes whose cubes lie below a double",
     Scaled(Three, 1e-150),
     0.05,
     {"3",
      "2E-150",
      "7E-150",
      "5E-150",
      "4,33333E-150",
      "2,51661E-150",
      "4E-150",
      "3E-150",
      "5,5E-150",
      "1: [2E-150; 7E-150]",
      "4,5E-150",
      "4,22222E-300",
      "2,07407E-450",
      "2,67407E-599",
      "0,239063",
      "-1,5",
      "58,0756",
      "1,45297E-150",
      "0,05",
      "0,95",
      "4,3027",
      "(-1,91828E-150; 1,05849E-149)",
      "(0,051; 7,378)",
      "(1,71687E-300; 2,50153E-298)",
      "(1,31029E-150; 1,58162E-149)"}},
    // Not from R: with S = 0 the intervals collapse onto the mean and the shape figures do not
    // exist; the table says so instead of failing.
    {"an all equal sample names what does not exist",
     {5, 5, 5, 5},
     0.05,
     AllEqualCells("4", "5", "3,1824", "(0,216; 9,348)")},
    // Rscript: characteristics(women$height - mean(women$height), 3, 0.05). A running sum of
    // x/n leaves 1,03623E-16 for this mean, and V of 4,3E18 %.
    {"heights minus their mean have a mean of exactly zero",
     {-7, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7},
     0.05,
     {"15",
      "-7",
      "7",
      "14",
      "0",
      "4,47214",
      "0",
      "-3,5",
      "3,5",
      "1: [-7,00000; -2,33333]",
      "-2,33333",
      "18,6667",
      "0",
      "623,467",
      "0",
      "-1,21071",
      NotPositive,
      "1,1547",
      "0,05",
      "0,95",
      "2,1448",
      "(-2,47659; 2,47659)",
      "(5,629; 26,119)",
      "(10,7202; 49,7448)",
      "(3,27417; 7,05300)"}},
    // Not from R: ten times 3/10 summed is 2,9999999999999996, whose deviations made A = 1,
    // E = −2 and S = 4,68E-16 of a sample without any spread.
    {"ten equal values whose running mean is off by a unit in the last place",
     std::vector<double>(10, 3.0), 0.05, AllEqualCells("10", "3", "2,2622", "(2,700; 19,023)")},
    // Rscript: characteristics(c(9, 10, 10, 11, 11, 11, 12, 12, 13), 3, 0.05). The running mean
    // is 11 + 1,8E-15, which left m3 = -7,1E-15 and A of -4,6E-15.
    {"integers placed symmetrically about their mean have m3 of exactly zero",
     {9, 10, 10, 11, 11, 11, 12, 12, 13},
     0.05,
     {"9",
      "9",
      "13",
      "4",
      "11",
      "1,22474",
      "11",
      "10",
      "12",
      "1: [9,0000; 10,3333]",
      "10,3333",
      "1,33333",
      "0",
      "4",
      "0",
      "-0,75",
      "11,134",
      "0,408248",
      "0,05",
      "0,95",
      "2,3060",
      "(10,0586; 11,9414)",
      "(2,180; 17,535)",
      "(0,68436; 5,50527)",
      "(0,82726; 2,34633)"}},
};

// Holds no state. It exists as a type of its own because GoogleTest ties TEST_P to its
// instantiation by the class name, and the same cases are used again for another suite.
class CharacteristicsTable : public ::testing::TestWithParam<CharacteristicsCase> {};

// Checks the whole way from the sample to the written cells: the rows go into the collecting sink,
// and the value column is compared as text, so a change in rounding, decimal comma or notation
// fails here even when the number is right.
TEST_P(CharacteristicsTable, AgreesWithTheReferenceToTheDigitsShown) {
    const CharacteristicsCase& c = GetParam();
    CollectedTable table;
    CharacteristicsTableRows(SampleOf(c.Values), c.Alpha, table.Sink());
    std::vector<std::string> values = table.Column(SummaryValueColumn);
    // This has to stop the test on a mismatch, because front, back, erase and pop_back below are
    // undefined on an empty vector. The expected total is 25 + 2 = 27.
    ASSERT_EQ(values.size(), c.Expected.size() + 2) << "header, 25 rows and the closing note";
    EXPECT_EQ(values.front(), "Значение");
    EXPECT_EQ(values.back(), "");
    // Dropping the header and the note makes the remaining positions line up with Expected, so the
    // vectors can be compared as a whole and a failure shows both lists.
    values.erase(values.begin());
    values.pop_back();
    EXPECT_EQ(values, c.Expected);
    // Covers all the collected texts and not just the value column, so a NaN or an infinity is
    // caught wherever it might be written.
    for (const std::string& text : table.AllTexts()) {
        EXPECT_FALSE(LooksNonFinite(text)) << text;
    }
}

// The lambda supplies readable test names in place of GoogleTest's running numbers. CaseName is
// needed because spaces and full stops are not allowed in them.
INSTANTIATE_TEST_SUITE_P(Samples, CharacteristicsTable, ::testing::ValuesIn(CharacteristicsCases),
                         [](const auto& info) { return CaseName(info.param.Sentence); });

// One sample is enough because the parameterized suite compares the values alone, while this test
// pins the wording and order of the first column. The closing note has its text in that column
// too, which is why the list has 27 entries for 25 characteristics.
TEST(CharacteristicsTableNames, NameEveryRowAndTheQuantileRule) {
    CollectedTable table;
    CharacteristicsTableRows(SampleOf(Worked), 0.05, table.Sink());
    const std::vector<std::string> expected = {
        "Характеристика",
        "Объём выборки n",
        "Минимум x(1)",
        "Максимум x(n)",
        "Размах R = x(n) − x(1)",
        "Выборочное среднее x̄",
        "Исправленное с. к. о. S",
        "Медиана Me",
        "Нижний квартиль Q1",
        "Верхний квартиль Q3",
        "Модальный интервал",
        "Мода Mo интервального ряда",
        "Центральный момент m2",
        "Центральный момент m3",
        "Центральный момент m4",
        "Асимметрия A = m3 / m2^(3/2)",
        "Эксцесс E = m4 / m2² − 3",
        "Коэффициент вариации V = S / x̄, %",
        "Стандартная ошибка среднего S / √n",
        "Уровень значимости α",
        "Доверительная вероятность γ = 1 − α",
        "Квантиль Стьюдента t(1 − α/2; n − 1)",
        "Доверительный интервал для среднего",
        "Квантили χ²(α/2; n − 1) и χ²(1 − α/2; n − 1)",
        "Доверительный интервал для дисперсии",
        "Доверительный интервал для с. к. о.",
        "Квантили: линейная интерполяция между порядковыми статистиками",
    };
    EXPECT_EQ(table.Column(0), expected);
}

// The numbers of the result against the same reference figures, each within the rounding of
// the digits R's figure is given to; the modal interval gives its number and both ends.
class CharacteristicsNumbers : public ::testing::TestWithParam<CharacteristicsCase> {};

// Works on the result before it is turned into text, so together with the table suite it shows
// whether a failure comes from the computation or from the formatting.
TEST_P(CharacteristicsNumbers, AgreeWithTheReference) {
    const CharacteristicsCase& c = GetParam();
    const CharacteristicsResult result = Characteristics(SampleOf(c.Values), c.Alpha);
    EXPECT_FALSE(result.Stopped);
    // Expected is indexed by i below, so unequal lengths must end the test here.
    ASSERT_EQ(result.Items.size(), c.Expected.size());
    for (std::size_t i = 0; i < result.Items.size(); ++i) {
        const Characteristic& item = result.Items[i];
        // The enumerators have to count from 0 in row order. Inserting one in the middle shifts
        // the later ones and fails here unless the result's items follow the same order.
        EXPECT_EQ(static_cast<std::size_t>(item.Id), i) << "in the order of the table";
        std::vector<long double> figures;
        // Each characteristic keeps its figures in different members: a plain number in Value, an
        // interval or a pair of quantiles in Low and High, and the modal interval its ordinal in
        // Number as well. The figures must be listed in the order the text writes them, so "3: [5;
        // 7]" corresponds to 3, 5, 7. A new characteristic with two ends needs a case here, or
        // only its Value is compared.
        switch (item.Id) {
        case CharacteristicId::ModalInterval:
            // The cast is needed because a braced list does not accept an implicit conversion from
            // a non-constant integer to long double.
            figures = {static_cast<long double>(item.Number), item.Low, item.High};
            break;
        case CharacteristicId::MeanInterval:
        case CharacteristicId::ChiSquareQuantiles:
        case CharacteristicId::VarianceInterval:
        case CharacteristicId::DeviationInterval:
            figures = {item.Low, item.High};
            break;
        default:
            figures = {item.Value};
            break;
        }
        if (item.State == CharacteristicState::Defined) {
            EXPECT_TRUE(ShownAs(figures, c.Expected[i])) << "item " << i;
        } else {
            // A call to rfind at position 0 tests for a prefix. The prefix stops before the
            // ending, since the Russian texts use both "не определён" and "не определена". Only
            // the fact of being undefined is checked here; the reason is checked by the table
            // suite and by CharacteristicsStates.
            EXPECT_EQ(c.Expected[i].rfind("не определ", 0), 0u) << "item " << i;
        }
    }
}

// The same sentences can serve as names a second time because the suite's class name differs.
INSTANTIATE_TEST_SUITE_P(Samples, CharacteristicsNumbers, ::testing::ValuesIn(CharacteristicsCases),
                         [](const auto& info) { return CaseName(info.param.Sentence); });

// Which characteristics a sample leaves undefined, and why.
TEST(CharacteristicsStates, EqualValuesAndValuesNotAllPositive) {
    struct Case {
        std::vector<double> Values;
        std::vector<std::pair<CharacteristicId, CharacteristicState>> Undefined;
    };
    // The undefined items are listed in the order of the result, since the two vectors are
    // compared element by element. The negative equal sample has both reasons at once, with the
    // variation last. For 0, 1, 5 the mean is 2 and so positive, yet the single zero is enough to
    // leave the variation undefined. Worked has an empty list: nothing may be reported for an
    // ordinary sample.
    const Case cases[] = {
        {{3, 3, 3},
         {{CharacteristicId::ModalInterval, CharacteristicState::AllValuesEqual},
          {CharacteristicId::Mode, CharacteristicState::AllValuesEqual},
          {CharacteristicId::Skewness, CharacteristicState::AllValuesEqual},
          {CharacteristicId::Kurtosis, CharacteristicState::AllValuesEqual}}},
        {{-2, -2, -2},
         {{CharacteristicId::ModalInterval, CharacteristicState::AllValuesEqual},
          {CharacteristicId::Mode, CharacteristicState::AllValuesEqual},
          {CharacteristicId::Skewness, CharacteristicState::AllValuesEqual},
          {CharacteristicId::Kurtosis, CharacteristicState::AllValuesEqual},
          {CharacteristicId::Variation, CharacteristicState::NotPositive}}},
        {{0, 1, 5}, {{CharacteristicId::Variation, CharacteristicState::NotPositive}}},
        {Worked, {}},
    };
    for (const Case& c : cases) {
        const CharacteristicsResult result = Characteristics(SampleOf(c.Values), 0.05);
        std::vector<std::pair<CharacteristicId, CharacteristicState>> undefined;
        for (const Characteristic& item : result.Items) {
            if (item.State != CharacteristicState::Defined) {
                undefined.emplace_back(item.Id, item.State);
            }
        }
        // The first value identifies the failing case in the message, so it should differ between
        // the cases; here it is 3, −2, 0 and 1.
        EXPECT_EQ(undefined, c.Undefined) << c.Values.front();
    }
}

// An evaluation that fails after the moments ends the list there: the items before it stay,
// their rows are delivered, then the error is raised, without the closing note.
TEST(CharacteristicsStates, AnErrorAfterTheMomentsKeepsWhatCameBefore) {
    // One value, which the compute command never hands over: the moments exist, the later
    // evaluations (the histogram's mode, Student's quantile of no degree of freedom) do not.
    TSampleStats one;
    // The statistics are filled in by hand instead of through SampleOf. SortedValues counts from
    // 1, so the smallest value belongs at index 1.
    one.SampleSize = 1;
    one.SortedValues[1] = 5;
    one.IntervalCount = 1;
    one.ValuesPerInterval = 1;
    const CharacteristicsResult result = Characteristics(one, 0.05);
    // Characteristics does not throw here: it returns the error in Stopped next to the items
    // already computed. The table function called below throws instead.
    ASSERT_TRUE(result.Stopped);
    // The pointer is dereferenced in the next check, so a missing mean must end the test at this
    // point.
    ASSERT_NE(result.Find(CharacteristicId::Mean), nullptr);
    EXPECT_EQ(result.Find(CharacteristicId::Mean)->Value, 5);
    // Find answers a null pointer for an item that was never reached, so callers must test the
    // pointer before using it after a stopped evaluation.
    EXPECT_EQ(result.Find(CharacteristicId::StudentQuantile), nullptr);

    std::vector<TableRow> delivered;
    EXPECT_THROW(CharacteristicsTableRows(one, 0.05,
                                          [&delivered](int row, const TableRow& cells) {
                                              // Rows must be numbered from 0 without gaps. The
                                              // size of the list before the push is the number of
                                              // the row expected next: the header is 0 and the
                                              // sample size is 1.
                                              EXPECT_EQ(row, static_cast<int>(delivered.size()));
                                              delivered.push_back(cells);
                                          }),
                 std::exception);
    // The rows collected before the throw stay in the vector, which shows that delivery happens
    // first and the error follows. A complete table would have one row more, the note.
    ASSERT_EQ(delivered.size(), result.Items.size() + 1) << "the header and the items";
    EXPECT_EQ(delivered.back().Kind, TableRowKind::NameValue) << "no closing note";
}

// The texts of a given result on their own: the value cell of every format and state, the
// name/value kind of every row, the note only under a complete list.
TEST(CharacteristicsTexts, EveryFormatAndStateOfAGivenResult) {
    struct Case {
        Characteristic Item;
        const char* Name;
        const char* Value;
    };
    // The initializers follow the member order Id, State, Value, Low, High, Number, so an interval
    // needs a placeholder 0 for Value. The texts show the different roundings: Student's quantile
    // 2.2621571627 gets four decimals as 2,2622, a chi-square quantile 2.7003895 gets three as
    // 2,700, and the ends 9 and 10.333333 share four decimals, which pads the 9 to 9,0000.
    const Case cases[] = {
        {{CharacteristicId::SampleSize, CharacteristicState::Defined, 500},
         "Объём выборки n",
         "500"},
        {{CharacteristicId::Minimum, CharacteristicState::Defined, 4567891},
         "Минимум x(1)",
         "4567891"},
        {{CharacteristicId::ModalInterval, CharacteristicState::Defined, 0, 9, 10.333333L, 1},
         "Модальный интервал",
         "1: [9,0000; 10,3333]"},
        {{CharacteristicId::ModalInterval, CharacteristicState::AllValuesEqual},
         "Модальный интервал",
         "не определён: все значения равны"},
        {{CharacteristicId::Mode, CharacteristicState::AllValuesEqual},
         "Мода Mo интервального ряда",
         "не определена: все значения равны"},
        {{CharacteristicId::M3, CharacteristicState::Defined, 0.186L},
         "Центральный момент m3",
         "0,186"},
        {{CharacteristicId::Skewness, CharacteristicState::AllValuesEqual},
         "Асимметрия A = m3 / m2^(3/2)",
         "не определена: все значения равны"},
        {{CharacteristicId::Kurtosis, CharacteristicState::Defined, -1.2898296L},
         "Эксцесс E = m4 / m2² − 3",
         "-1,28983"},
        {{CharacteristicId::Variation, CharacteristicState::NotPositive},
         "Коэффициент вариации V = S / x̄, %",
         "не определён: коэффициент вариации имеет смысл для положительных значений"},
        {{CharacteristicId::Level, CharacteristicState::Defined, 0.01L},
         "Уровень значимости α",
         "0,01"},
        {{CharacteristicId::StudentQuantile, CharacteristicState::Defined, 2.2621571627L},
         "Квантиль Стьюдента t(1 − α/2; n − 1)",
         "2,2622"},
        {{CharacteristicId::MeanInterval, CharacteristicState::Defined, 0, 2.690011L, 5.709989L},
         "Доверительный интервал для среднего",
         "(2,69001; 5,70999)"},
        {{CharacteristicId::ChiSquareQuantiles, CharacteristicState::Defined, 0, 2.7003895L,
          19.022768L},
         "Квантили χ²(α/2; n − 1) и χ²(1 − α/2; n − 1)",
         "(2,700; 19,023)"},
    };
    // The list is far from a full set of characteristics and even repeats some. The texts are made
    // item by item, so that does not matter, and no sample has to be found that yields each state.
    CharacteristicsResult result;
    for (const Case& c : cases) {
        result.Items.push_back(c.Item);
    }
    // A name/value row has five cells, with the name in the first, the value in the last and three
    // empty ones between. The header has the same shape and kind.
    const auto row = [](const std::string& name, const std::string& value) {
        return TableRow{TableRowKind::NameValue, {name, "", "", "", value}};
    };
    std::vector<TableRow> expected = {row("Характеристика", "Значение")};
    for (const Case& c : cases) {
        expected.push_back(row(c.Name, c.Value));
    }
    const TableRow note{TableRowKind::Note,
                        {"Квантили: линейная интерполяция между порядковыми статистиками"}};
    expected.push_back(note);
    EXPECT_EQ(TableOf(result), expected);

    // A set Stopped is enough to drop the note, whatever error it holds. TableOf must not rethrow
    // it; were it to throw, the comparison below would fail.
    result.Stopped = std::make_exception_ptr(EOverflow());
    expected.pop_back();
    EXPECT_EQ(TableOf(result), expected);
}

// Values in the sample's units are written in fixed notation wherever the cell holds the text
// (at most 11 characters), else in the general format; the two ends of an interval share one
// number of decimals.
struct NotationCase {
    const char* Sentence;
    std::vector<double> Values;
    // Only the rows that show the point of the case are listed, and each is looked up by its name
    // in the first column, so the names must match the table's wording exactly.
    std::vector<std::pair<std::string, std::string>> Rows; // name, value
};

std::ostream& operator<<(std::ostream& out, const NotationCase& c) {
    return out << c.Sentence;
}

// The smallest case shows the limit: the quartile 0,0000135 has 9 characters and stays fixed,
// while the mean with six digits would be 0,0000153333, which has 12, and is written 1,53333E-5.
// The interval (4567881; 4567910) is longer than 11 characters as a whole, so the limit applies to
// each number and not to the pair.
const NotationCase NotationCases[] = {
    {"seven digit values are written whole, not as 4,56789E6",
     {4567891, 4567893, 4567902},
     {{"Минимум x(1)", "4567891"},
      {"Выборочное среднее x̄", "4567895"},
      {"Модальный интервал", "1: [4567891; 4567902]"},
      {"Доверительный интервал для среднего", "(4567881; 4567910)"},
      {"Доверительный интервал для дисперсии", "(9,31; 1356,09)"}}},
    {"negative values of nine digits still fit the cell",
     {-98765432.1, 12345678.9, 55555555.5},
     {{"Минимум x(1)", "-98765432"}, {"Размах R = x(n) − x(1)", "154320988"}}},
    {"small values with few digits are written in fixed notation",
     {0.000012, 0.000015, 0.000019},
     {{"Минимум x(1)", "0,000012"},
      {"Нижний квартиль Q1", "0,0000135"},
      {"Модальный интервал", "1: [0,000012; 0,000019]"},
      {"Выборочное среднее x̄", "1,53333E-5"}}},
    {"six digits of a small value do not fit and keep the general format",
     {0.0000123456, 0.0000154321, 0.0000198765},
     {{"Минимум x(1)", "1,23456E-5"},
      {"Модальный интервал", "1: [1,23456E-5; 1,98765E-5]"},
      {"Доверительный интервал для среднего", "(6,48029E-6; 2,52892E-5)"}}},
};

class CharacteristicsNotation : public ::testing::TestWithParam<NotationCase> {};

// The level is fixed at 0.05 because the notation under test depends on the size of the numbers;
// the expected intervals for the mean and the variance are those of this level.
TEST_P(CharacteristicsNotation, FixedWhereTheCellHoldsIt) {
    const NotationCase& c = GetParam();
    CollectedTable table;
    CharacteristicsTableRows(SampleOf(c.Values), 0.05, table.Sink());
    for (const auto& [name, value] : c.Rows) {
        EXPECT_EQ(table.At(table.RowNamed(name), SummaryValueColumn), value) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, CharacteristicsNotation, ::testing::ValuesIn(NotationCases),
                         [](const auto& info) { return CaseName(info.param.Sentence); });

// Values R's quantile(x, p, type = 7) gives, for the interpolation at both ends and between
// ties. Rscript -e 'x <- c(1,2,2.5,3,4,4,5.5,6,7,7); quantile(x, c(0,.1,.25,.5,.9,1))'
TEST(SampleQuantileRule, InterpolatesBetweenOrderStatisticsLikeRsDefault) {
    // The position of the quantile p is 1 + (n − 1)p. With ten values p = 0,1 gives 1,9, so the
    // result is 1 + 0,9 · (2 − 1) = 1,9; p = 0,25 gives 3,25 and 2,5 + 0,25 · 0,5 = 2,625. At p =
    // 1 the position is 10, the last value, with no neighbour above it to interpolate towards.
    const TSampleStats stats = SampleOf(Worked);
    // Results that equal a value of the sample are compared exactly; the interpolated ones are
    // allowed a difference of 1e-15, a few units in the last place of a double.
    EXPECT_EQ(SampleQuantile(stats, 0), 1);
    EXPECT_NEAR(static_cast<double>(SampleQuantile(stats, 0.1L)), 1.9, 1e-15);
    EXPECT_NEAR(static_cast<double>(SampleQuantile(stats, 0.25L)), 2.625, 1e-15);
    EXPECT_EQ(SampleQuantile(stats, 0.5L), 4);
    EXPECT_EQ(SampleQuantile(stats, 0.9L), 7);
    EXPECT_EQ(SampleQuantile(stats, 1), 7);
}

// These values lie below the smallest normal double, where the spacing is fixed at about 4,94E-324
// and few digits remain. The nearest double to 1e-320 is 2024 such steps, or 9,99989E-321, so the
// expected minimum is the stored value and not a formatting error.
TEST(CharacteristicsTableLimits, SubnormalValuesGiveATableWithoutAnError) {
    CollectedTable table;
    CharacteristicsTableRows(SampleOf({1e-320, 2e-320, 4e-320}), 0.05, table.Sink());
    EXPECT_EQ(table.At(table.RowNamed("Минимум x(1)"), SummaryValueColumn), "9,99989E-321");
    for (const std::string& text : table.AllTexts()) {
        EXPECT_FALSE(LooksNonFinite(text)) << text;
    }
}

// The squares are 1E616, far beyond the largest double of about 1,8E308, and the error must be
// EOverflow itself and not another exception. SampleOf stands inside the checked expression, so
// the test passes whichever of the two calls raises it. The huge case above differs: its squares
// stay near 1E300 and only the higher moments leave the range of a double.
TEST(CharacteristicsTableLimits, ASumOfSquaresBeyondADoubleIsTheEnginesOverflow) {
    CollectedTable table;
    EXPECT_THROW(CharacteristicsTableRows(SampleOf({-1e308, 0, 1e308}), 0.05, table.Sink()),
                 EOverflow);
}

// Both ends of the range are excluded, so 0 and 1 are refused like a negative level. Unlike a
// failure after the moments, which leaves the finished rows in the sink, a bad level must leave
// the sink untouched, without even the header. The table is created anew for each level so that
// the check for emptiness concerns that level alone.
TEST(CharacteristicsTableLimits, ALevelOutsideZeroToOneIsRefusedBeforeAnyCell) {
    for (const double alpha : {0.0, 1.0, -0.05}) {
        CollectedTable table;
        EXPECT_THROW(CharacteristicsTableRows(SampleOf(Worked), alpha, table.Sink()),
                     std::invalid_argument);
        EXPECT_TRUE(table.AllTexts().empty());
    }
}

} // namespace
} // namespace pelor
