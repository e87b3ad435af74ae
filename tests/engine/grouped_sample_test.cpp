// SPDX-License-Identifier: MIT
#include "grouped_sample.h"

#include "case_name.h"
#include "number_texts.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace pelor {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// One grid that GroupsOfFields must refuse. Row is the index the exception should carry, or -1
// when the fault belongs to the whole grid. Reason is compared with what() in full, so a changed
// wording breaks the case.
struct FieldsRefusal {
    // Used twice: PrintTo shows it in failure output and CaseName builds the test name from it.
    // gtest needs names unique within a suite, so two cases must not share a sentence.
    const char* Sentence;
    Rows Fields;
    int Row;
    std::string Reason;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of the type.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const FieldsRefusal& c, std::ostream* out) {
    *out << c.Sentence;
}

class GroupsOfGridRows : public testing::TestWithParam<FieldsRefusal> {};

// The grid numbers its rows itself: the refusal carries the row from 0 and a reason without one.
TEST_P(GroupsOfGridRows, RefusesTheFirstWrongRow) {
    const FieldsRefusal& c = GetParam();
    try {
        GroupsOfFields(c.Fields);
        // Reached only when nothing was thrown. An exception of another type passes the handler
        // below, and gtest reports it as a failure.
        FAIL() << "accepted";
    } catch (const EGroupedData& error) {
        EXPECT_EQ(error.Row, c.Row);
        EXPECT_EQ(std::string(error.what()), c.Reason);
    }
}

// Rows of 11 and 21 fields pin the Russian plural: 21 takes "поле", while 11 takes "полей"
// although it also ends in 1. {} is a grid without rows, refused as a whole with -1; {{}} holds
// one empty row, refused as row 0. In the last case each row is good and only the sum 1 + 1 = 2 is
// too small, hence -1 again.
INSTANTIATE_TEST_SUITE_P(
    Rows, GroupsOfGridRows,
    testing::Values(FieldsRefusal{"no rows", {}, -1, "нет ни одной группы"},
                    FieldsRefusal{"a first row of no field",
                                  {{}},
                                  0,
                                  "0 полей вместо двух (xi; ni) или трёх (ai; bi; ni)"},
                    FieldsRefusal{"a row of eleven fields after a good one",
                                  {{"1", "2"}, Rows::value_type(11, "1")},
                                  1,
                                  "11 полей вместо двух (xi; ni) или трёх (ai; bi; ni)"},
                    FieldsRefusal{"a row of twenty-one fields",
                                  {Rows::value_type(21, "1")},
                                  0,
                                  "21 поле вместо двух (xi; ni) или трёх (ai; bi; ni)"},
                    FieldsRefusal{"a blank cell", {{"1", "2"}, {"   ", "2"}}, 1, "нет значения"},
                    FieldsRefusal{"a frequency of a fraction in the third row",
                                  {{"0", "1", "2"}, {"1", "2", "2"}, {"2", "3", " 0,5 "}},
                                  2,
                                  "частота «0,5» не целое число"},
                    FieldsRefusal{"a total below three",
                                  {{"1", "1"}, {"2", "1"}},
                                  -1,
                                  "сумма частот n = 2, а нужно не меньше 3"}),
    [](const testing::TestParamInfo<FieldsRefusal>& info) {
        // gtest accepts only letters, digits and underscores in a parameter name, so the sentence
        // with its spaces cannot be returned as it is.
        return CaseName(info.param.Sentence);
    });

// The parameterized suite is registered as Rows/GroupsOfGridRows, so this plain TEST can share the
// name without mixing two fixtures in one suite.
TEST(GroupsOfGridRows, ReadsBlanksAroundTextsAndBothSeparators) {
    // A row of two fields becomes a group whose two bounds are equal. The frequency " 1,0 " is
    // accepted as 1: what counts is a whole value, not a text without a separator.
    const GroupedSample sample = GroupsOfFields({{" 1,5 ", "2"}, {"2.5", " 1,0 "}});
    EXPECT_EQ(sample, (GroupedSample{GroupedKind::Values, {{1.5, 1.5, 2}, {2.5, 2.5, 1}}}));
}

// The counterpart of FieldsRefusal for CheckGroups. The sample is built from numbers directly, so
// it can hold NaN, infinity or unequal bounds in a value series.
struct SampleRefusal {
    const char* Sentence;
    GroupedSample Sample;
    int Row;
    std::string Reason;
};

void PrintTo(const SampleRefusal& c, std::ostream* out) {
    *out << c.Sentence;
}

class CheckedGroups : public testing::TestWithParam<SampleRefusal> {};

TEST_P(CheckedGroups, RefuseABrokenSample) {
    const SampleRefusal& c = GetParam();
    try {
        CheckGroups(c.Sample);
        FAIL() << "accepted";
    } catch (const EGroupedData& error) {
        EXPECT_EQ(error.Row, c.Row);
        EXPECT_EQ(std::string(error.what()), c.Reason);
    }
}

// Builds the values 0, 1, 2 and so on, each with equal bounds and the same frequency. They
// strictly increase, so a refusal can come only from the number of groups or from the frequencies.
// ManyValues(2, 5) gives {0, 0, 5} and {1, 1, 5}.
GroupedSample ManyValues(std::size_t count, std::int64_t frequency) {
    GroupedSample sample{GroupedKind::Values, {}};
    for (std::size_t i = 0; i < count; ++i) {
        const double x = static_cast<double>(i);
        sample.Groups.push_back({x, x, frequency});
    }
    return sample;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Frequencies that are not under test add up to at least 3, so the minimum total cannot cause the
// refusal; even 5 and -1 leave 4. 10 000 groups of 10¹⁵ make 10¹⁹, above the 64-bit maximum of
// about 9.2·10¹⁸, so the limit must be noticed before the sum overflows. -0.0 equals 0 and counts
// as a repeat. 0.1 + 0.2 lies just above 0.3, but both show as 0,3 at fifteen digits, so the
// reason needs the longer text.
INSTANTIATE_TEST_SUITE_P(
    Samples, CheckedGroups,
    testing::Values(
        SampleRefusal{"no group", {GroupedKind::Intervals, {}}, -1, "нет ни одной группы"},
        SampleRefusal{"a value that is not a number",
                      {GroupedKind::Values, {{1, 1, 2}, {kNaN, kNaN, 2}}},
                      1,
                      "граница группы не конечное число"},
        SampleRefusal{"an infinite interval end",
                      {GroupedKind::Intervals, {{0, kInfinity, 3}}},
                      0,
                      "граница группы не конечное число"},
        SampleRefusal{"a value given as an interval",
                      {GroupedKind::Values, {{1, 2, 3}}},
                      0,
                      "в ряду значений группа задана интервалом"},
        SampleRefusal{"a negative frequency",
                      {GroupedKind::Values, {{1, 1, 5}, {2, 2, -1}}},
                      1,
                      "частота -1 отрицательна"},
        SampleRefusal{"a frequency above the largest total",
                      {GroupedKind::Values, {{1, 1, MaxGroupedTotal + 1}}},
                      0,
                      "частота 1000000000000001 больше 10¹⁵, наибольшей суммы частот"},
        SampleRefusal{"frequencies whose sum would leave a 64-bit integer",
                      ManyValues(MaxGroups, MaxGroupedTotal), -1, "сумма частот больше 10¹⁵"},
        SampleRefusal{"more groups than allowed", ManyValues(MaxGroups + 1, 1), -1,
                      "групп больше 10 000"},
        SampleRefusal{"a repeated value",
                      {GroupedKind::Values, {{-0.0, -0.0, 2}, {0, 0, 2}}},
                      1,
                      "значение 0 повторяет предыдущее: каждое значение xi даётся одной строкой "
                      "со своей частотой"},
        SampleRefusal{"an interval of no width",
                      {GroupedKind::Intervals, {{0, 1, 2}, {1, 1, 2}}},
                      1,
                      "начало интервала 1 не меньше его конца 1"},
        SampleRefusal{"an overlap that fifteen digits would hide",
                      {GroupedKind::Intervals, {{0, 0.1 + 0.2, 2}, {0.3, 1, 2}}},
                      1,
                      "интервал [0,3; 1) перекрывается с предыдущим [0; 0,30000000000000004): "
                      "каждый интервал начинается там, где кончился предыдущий"}),
    [](const testing::TestParamInfo<SampleRefusal>& info) {
        return CaseName(info.param.Sentence);
    });

TEST(CheckedGroups, AcceptTheLimitsThemselves) {
    EXPECT_NO_THROW(CheckGroups({GroupedKind::Values, {{0, 0, 3}}}));
    // Zero frequencies are allowed, so the last group alone can bring the total to exactly the
    // maximum while the number of groups is also at its limit.
    GroupedSample largest = ManyValues(MaxGroups, 0);
    largest.Groups.back().Frequency = MaxGroupedTotal;
    EXPECT_NO_THROW(CheckGroups(largest));
    // Touching intervals are no overlap, and the total is exactly 3. The span from -DBL_MAX to
    // DBL_MAX overflows a double, so the check must not depend on that difference being finite.
    EXPECT_NO_THROW(CheckGroups(
        {GroupedKind::Intervals, {{-DBL_MAX, 0, 1}, {0, DBL_MIN, 0}, {DBL_MIN, DBL_MAX, 2}}}));
}

// Texts holds the expected fields of the first group: two for a value series, three for an
// interval series.
struct FieldTexts {
    const char* Sentence;
    GroupedSample Sample;
    std::vector<std::string> Texts;
};

void PrintTo(const FieldTexts& c, std::ostream* out) {
    *out << c.Sentence;
}

class GroupTexts : public testing::TestWithParam<FieldTexts> {};

TEST_P(GroupTexts, ShowEveryNumberSoThatItReadsBack) {
    EXPECT_EQ(GroupFieldTexts(GetParam().Sample, 0), GetParam().Texts);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, GroupTexts,
    testing::Values(FieldTexts{"a value series by FloatToStr",
                               {GroupedKind::Values, {{1.5, 1.5, 12}}},
                               {"1,5", "12"}},
                    FieldTexts{"an interval series with a negative start",
                               {GroupedKind::Intervals, {{-0.25, 1E300, 1'000'000'000'000'000}}},
                               {"-0,25", "1E300", "1000000000000000"}},
                    FieldTexts{"a sum that needs seventeen digits",
                               {GroupedKind::Values, {{0.1 + 0.2, 0.1 + 0.2, 0}}},
                               {"0,30000000000000004", "0"}},
                    FieldTexts{"a third that needs sixteen",
                               {GroupedKind::Values, {{1.0 / 3, 1.0 / 3, 3}}},
                               {"0,3333333333333333", "3"}},
                    FieldTexts{"the largest double",
                               {GroupedKind::Values, {{DBL_MAX, DBL_MAX, 3}}},
                               {"1,7976931348623157E308", "3"}},
                    FieldTexts{"the smallest subnormal",
                               {GroupedKind::Values, {{4.9E-324, 4.9E-324, 3}}},
                               {"4,94065645841247E-324", "3"}}),
    [](const testing::TestParamInfo<FieldTexts>& info) { return CaseName(info.param.Sentence); });

// Doubles of every exponent: the texts read back as the same double and are FloatToStr's where
// its 15 digits are enough.
TEST(GroupTexts, ReadBackAsTheSameDoubleOfAnyMagnitude) {
    // The standard fixes the output of this generator, so the constant seed gives the same numbers
    // on every run and a failure can be repeated.
    std::mt19937_64 random(20270102);
    for (int i = 0; i < 20000; ++i) {
        // Random bits make each exponent equally likely; a uniform distribution over a range would
        // hardly ever give small magnitudes.
        double x = std::bit_cast<double>(random());
        // About one pattern in 2048 has the exponent of infinity or NaN, and NaN would fail the
        // equality below even against itself.
        if (!std::isfinite(x)) {
            continue;
        }
        // The total here is 1, below the minimum of CheckGroups, so GroupFieldTexts has to work on
        // a sample that would not pass that check.
        const std::string text = GroupFieldTexts({GroupedKind::Values, {{x, x, 1}}}, 0)[0];
        Extended back = 0;
        ASSERT_TRUE(TryStrToFloat(text, back)) << text;
        // The text is parsed into an Extended, so the comparison is made after rounding to double,
        // the precision the text must preserve.
        ASSERT_EQ(static_cast<double>(back), x) << text;
        Extended shortBack = 0;
        // Selects the numbers for which FloatToStr already reads back. 1.5 qualifies and must keep
        // the text 1,5; 0.1 + 0.2 gives 0,3, which is another double, so its longer text is not
        // compared.
        if (TryStrToFloat(FloatToStr(x), shortBack) && static_cast<double>(shortBack) == x) {
            ASSERT_EQ(text, FloatToStr(x));
        }
    }
}

} // namespace
} // namespace pelor
