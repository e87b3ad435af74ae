// SPDX-License-Identifier: MIT
#include "engine_errors.h"
#include "number_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

namespace pelor {
namespace {

// A case name for GoogleTest: letters, digits and underscores only.
std::string CaseName(std::string_view sentence) {
    std::string name;
    for (const char c : sentence) {
        const bool keep =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        name += keep ? c : '_';
    }
    return name;
}

// ---------------------------------------------------------------------------------------------
// Formatting

struct FormatCase {
    const char* Name;
    Extended Value;
    TFloatFormat Format;
    int Precision;
    int Digits;
    const char* Text;
};

std::string FormatCaseName(const testing::TestParamInfo<FormatCase>& info) {
    return CaseName(info.param.Name);
}

class FloatToStrFTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FloatToStrFTest, WritesTheExpectedText) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FloatToStrF(c.Value, c.Format, c.Precision, c.Digits), c.Text);
}

constexpr auto G = TFloatFormat::ffGeneral;
constexpr auto F = TFloatFormat::ffFixed;

// The general format with precision 15, as FloatToStr writes it.
INSTANTIATE_TEST_SUITE_P(
    GeneralPrecision15, FloatToStrFTest,
    testing::Values(
        FormatCase{"zero is 0", 0.0L, G, 15, 0, "0"},
        FormatCase{"negative zero is 0 without a sign", -0.0L, G, 15, 0, "0"},
        FormatCase{"a tenth as a double", 0.1, G, 15, 0, "0,1"},
        FormatCase{"a third as a double", 1.0 / 3.0, G, 15, 0, "0,333333333333333"},
        FormatCase{"two thirds rounds the last digit up", 2.0 / 3.0, G, 15, 0, "0,666666666666667"},
        FormatCase{"a third in extended", 1.0L / 3.0L, G, 15, 0, "0,333333333333333"},
        FormatCase{"twelve and a half", 12.5, G, 15, 0, "12,5"},
        FormatCase{"minus two and a half", -2.5, G, 15, 0, "-2,5"},
        FormatCase{"one hundred", 100.0, G, 15, 0, "100"},
        FormatCase{"fifteen digits stay plain", 123456789012345.0, G, 15, 0, "123456789012345"},
        FormatCase{"ten to the fifteen is scientific", 1e15, G, 15, 0, "1E15"},
        FormatCase{"sixteen digits round to fifteen in scientific", 1234567890123456.0, G, 15, 0,
                   "1,23456789012346E15"},
        FormatCase{"one and a half times ten to the twenty", 1.5e20, G, 15, 0, "1,5E20"},
        FormatCase{"a ten thousandth stays plain", 0.0001, G, 15, 0, "0,0001"},
        FormatCase{"a small value with three zeros stays plain", 0.000123, G, 15, 0, "0,000123"},
        FormatCase{"a hundred thousandth is scientific", 0.00001, G, 15, 0, "1E-5"},
        FormatCase{"a small value with four zeros is scientific", 0.0000123, G, 15, 0, "1,23E-5"}),
    FormatCaseName);

INSTANTIATE_TEST_SUITE_P(
    GeneralPrecision4, FloatToStrFTest,
    testing::Values(FormatCase{"two and a half", 2.5, G, 4, 10, "2,5"},
                    FormatCase{"a dropped digit below five is cut", 1234.4, G, 4, 10, "1234"},
                    FormatCase{"four nines stay plain", 9999.0, G, 4, 10, "9999"},
                    FormatCase{"a dropped five rounds half up", 12345.0, G, 4, 10, "1,235E4"},
                    FormatCase{"ten thousand is scientific", 10000.0, G, 4, 10, "1E4"},
                    FormatCase{"five nines carry into a new digit", 99999.0, G, 4, 10, "1E5"},
                    FormatCase{"two hundred thirds", 200.0 / 3.0, G, 4, 10, "66,67"},
                    FormatCase{"an eighth", 0.125, G, 4, 10, "0,125"},
                    FormatCase{"a small value with two zeros stays plain", 0.001234, G, 4, 10,
                               "0,001234"},
                    FormatCase{"a small value with four zeros goes scientific", 0.00001234, G, 4,
                               10, "1,234E-5"}),
    FormatCaseName);

INSTANTIATE_TEST_SUITE_P(
    FixedPrecision6, FloatToStrFTest,
    testing::Values(
        FormatCase{"zero with three decimals", 0.0, F, 6, 3, "0,000"},
        FormatCase{"a half with three decimals", 0.5, F, 6, 3, "0,500"},
        FormatCase{"two with three decimals", 2.0, F, 6, 3, "2,000"},
        FormatCase{"a negative value keeps its sign", -1.25, F, 6, 3, "-1,250"},
        FormatCase{"a sixteenth rounds half up on the digit string", 0.0625, F, 6, 3, "0,063"},
        FormatCase{"three decimals of twelve point three", 12.3456789, F, 6, 3, "12,346"},
        FormatCase{"six significant digits then zeros", 1234.5678, F, 6, 3, "1234,570"},
        FormatCase{"six integer digits and zero decimals", 123456.7, F, 6, 3, "123457,000"},
        FormatCase{"six nines below the carry", 999999.4, F, 6, 3, "999999,000"},
        FormatCase{"six nines that carry go to the general format", 999999.5, F, 6, 3, "1E6"},
        FormatCase{"seven integer digits go to the general format", 1234567.0, F, 6, 3,
                   "1,23457E6"},
        FormatCase{"a negative value rounding to zero has no sign", -0.0004, F, 6, 3, "0,000"},
        FormatCase{"a negative value rounding up to a unit keeps its sign", -0.0005, F, 6, 3,
                   "-0,001"},
        FormatCase{"three with one decimal", 3.0, F, 6, 1, "3,0"},
        FormatCase{"minus five hundredths with one decimal", -0.05, F, 6, 1, "-0,1"},
        FormatCase{"a quarter with two decimals", 0.25, F, 6, 2, "0,25"},
        FormatCase{"two thirds with two decimals", 2.0 / 3.0, F, 6, 2, "0,67"},
        FormatCase{"five integer digits leave one significant decimal", 12345.678, F, 6, 2,
                   "12345,70"},
        FormatCase{"four decimals of two ninths", 0.2222222, F, 6, 4, "0,2222"},
        FormatCase{"three integer digits with four decimals", 123.456789, F, 6, 4, "123,4570"},
        FormatCase{"six decimals of a value below one", 0.1234567, F, 6, 6, "0,123457"},
        FormatCase{"six decimals with a leading zero", 0.01234567, F, 6, 6, "0,012346"},
        FormatCase{"six decimals after two integer digits", 12.3456789, F, 6, 6, "12,345700"},
        FormatCase{"ten to the minus seven with six decimals", 1e-7, F, 6, 6, "0,000000"}),
    FormatCaseName);

TEST(FloatToStrTest, IsTheGeneralFormatWithPrecision15) {
    EXPECT_EQ(FloatToStr(2.0 / 3.0), "0,666666666666667");
    EXPECT_EQ(FloatToStr(1e15), "1E15");
}

TEST(IntToStrTest, WritesDecimalDigitsWithAMinusBeforeNegatives) {
    EXPECT_EQ(IntToStr(1), "1");
    EXPECT_EQ(IntToStr(100), "100");
    EXPECT_EQ(IntToStr(-7), "-7");
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(INT32_MAX), "2147483647");
    EXPECT_EQ(IntToStr(INT32_MIN), "-2147483648");
}

// ---------------------------------------------------------------------------------------------
// Parsing

struct ParseCase {
    const char* Name;
    std::string_view Text;
    bool Valid;
    Extended Value; // compared exactly, sign of zero included
};

std::string ParseCaseName(const testing::TestParamInfo<ParseCase>& info) {
    return CaseName(info.param.Name);
}

class StrToFloatTest : public testing::TestWithParam<ParseCase> {};

TEST_P(StrToFloatTest, AcceptsExactlyTheNumbersAndReadsTheirValue) {
    const ParseCase& c = GetParam();
    Extended value = 12345;
    EXPECT_EQ(TryStrToFloat(c.Text, value), c.Valid);
    EXPECT_EQ(IsFloatText(c.Text), c.Valid);
    if (c.Valid) {
        EXPECT_EQ(value, c.Value);
        EXPECT_EQ(std::signbit(value), std::signbit(c.Value));
        const Extended thrown = StrToFloat(c.Text);
        EXPECT_EQ(thrown, c.Value);
    } else {
        EXPECT_EQ(value, 12345) << "a failed conversion leaves the value alone";
        EXPECT_THROW(StrToFloat(c.Text), EConvertError);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, StrToFloatTest,
    testing::Values(
        ParseCase{"one and a half", "1,5", true, 1.5L},
        ParseCase{"blanks around a signed number with an exponent", " -1,5e-3 ", true, -1.5e-3L},
        ParseCase{"a separator with no decimals", "12,", true, 12},
        ParseCase{"a separator with no integer digits", ",5", true, 0.5L},
        ParseCase{"the separator alone is zero", ",", true, 0},
        ParseCase{"a sign and the separator are zero", "+,", true, 0},
        ParseCase{"the separator with an exponent is zero", ",E5", true, 0},
        ParseCase{"an exponent without digits", "1e", true, 1},
        ParseCase{"an exponent with a sign and no digits", "1E+", true, 1},
        ParseCase{"minus zero is negative zero", "-0", true, -0.0L},
        ParseCase{"ten to the minus 400 fits the extended range", "1E-400", true, 1e-400L},
        ParseCase{"ten to the 1000 fits the extended range", "1E1000", true, 1e1000L}),
    ParseCaseName);

INSTANTIATE_TEST_SUITE_P(
    NotNumbers, StrToFloatTest,
    testing::Values(ParseCase{"the empty text", "", false, 0},
                    ParseCase{"a single blank", " ", false, 0},
                    ParseCase{"a plus alone", "+", false, 0},
                    ParseCase{"a decimal point", "1.5", false, 0},
                    ParseCase{"a blank inside the digits", "1 000", false, 0},
                    ParseCase{"an exponent without a mantissa", "E5", false, 0},
                    ParseCase{"a second separator", "1,5,", false, 0},
                    ParseCase{"a second exponent", "1e5e5", false, 0},
                    ParseCase{"two minus signs", "--1", false, 0},
                    ParseCase{"a hexadecimal prefix", "0x10", false, 0},
                    ParseCase{"a blank before the exponent", "1,5 e3", false, 0},
                    ParseCase{"a tab before the number", "\t1", false, 0},
                    ParseCase{"a tab after the number", "1\t", false, 0},
                    ParseCase{"an exponent digit left after 500", "1E5000", false, 0},
                    ParseCase{"an exponent beyond the extended range", "1E4999", false, 0}),
    ParseCaseName);

TEST(StrToFloatErrorTest, NamesTheTextInTheMessage) {
    try {
        StrToFloat("1.5");
        FAIL() << "no error raised";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'1.5' is not a valid floating point value");
    }
    try {
        StrToFloat("");
        FAIL() << "no error raised";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'' is not a valid floating point value");
    }
}

} // namespace
} // namespace pelor
