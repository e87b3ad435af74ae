// SPDX-License-Identifier: MIT
#include "engine_errors.h"
#include "number_texts.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <locale.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace pelor {
namespace {

// ---------------------------------------------------------------------------------------------
// Formatting

struct FormatCase {
    // Serves twice: PrintTo shows it in failure messages and FormatCaseName makes the test name
    // from it.
    const char* Name;
    // A double literal keeps the error of the double when it is widened, so 0.1 and 0.1L are
    // different inputs. At 18 digits 0.1 reads 0,100000000000000006.
    Extended Value;
    TFloatFormat Format;
    // Significant digits. The rows for the limits show that values below 2 count as 2 and values
    // above 18 count as 18.
    int Precision;
    // Decimals of the fixed format, held to the range 0 to 18: -3 writes none and 25 writes
    // eighteen. Rows of the general format pass 0 or 10 and expect no padding from either.
    int Digits;
    const char* Text;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of FormatCase. Without it a failure would show the raw bytes of the struct.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.Name;
}

// GoogleTest accepts only letters, digits and underscores in these names, and each name once per
// instantiation. The descriptions contain blanks, so they pass through CaseName first, and two
// rows of one table must not share a description.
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

// With four digits the plain form ends where the integer part needs a fifth. 12345 rounds half up
// to 1,235 and has five integer digits, so it reads 1,235E4. The choice is made after rounding:
// 9999 stays plain, while 99999 carries to 100000 and reads 1E5. At the small end 0.001234 is
// plain and 0.00001234 is not.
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

// Carries, the limits of precision and digits, and values only the extended type holds.
INSTANTIATE_TEST_SUITE_P(
    RoundingAndLimits, FloatToStrFTest,
    testing::Values(
        FormatCase{"a carry through all kept digits in the general format", 9.9999999, G, 4, 0,
                   "10"},
        FormatCase{"a carry into the integer part in the fixed format", 0.9996, F, 6, 3, "1,000"},
        FormatCase{"a carry that adds an integer digit in the fixed format", 9.9996, F, 6, 3,
                   "10,000"},
        FormatCase{"a negative value just below the half unit rounds to zero", -0.00049, F, 6, 3,
                   "0,000"},
        FormatCase{"a value far below the last decimal is zero", 1e-10, F, 6, 6, "0,000000"},
        FormatCase{"no decimals writes no separator", 2.5, F, 6, 0, "3"},
        FormatCase{"precision below two counts as two", 1.25, G, 1, 0, "1,3"},
        FormatCase{"precision above eighteen counts as eighteen", 1.0 / 3.0, G, 30, 0,
                   "0,333333333333333315"},
        FormatCase{"eighteen digits show the double nearest a tenth", 0.1, G, 18, 0,
                   "0,100000000000000006"},
        FormatCase{"more than eighteen decimals count as eighteen", 0.5, F, 18, 25,
                   "0,500000000000000000"},
        FormatCase{"negative decimals count as none", 1.25, F, 6, -3, "1"},
        FormatCase{"a huge value in the fixed format goes to the general format", 1e300, F, 6, 2,
                   "1E300"},
        FormatCase{"the largest double", DBL_MAX, G, 18, 0, "1,79769313486231571E308"},
        FormatCase{"the smallest subnormal double", 4.9406564584124654e-324, G, 18, 0,
                   "4,94065645841246544E-324"},
        FormatCase{"the largest extended value", LDBL_MAX, G, 18, 0, "1,18973149535723177E4932"},
        FormatCase{"the smallest subnormal extended value",
                   std::numeric_limits<Extended>::denorm_min(), G, 18, 0,
                   "3,6451995318824746E-4951"},
        FormatCase{"an extended value beyond the double range", -1e1000L, G, 15, 0, "-1E1000"},
        FormatCase{"an extended value below the double range", 1.5e-400L, G, 15, 0, "1,5E-400"}),
    FormatCaseName);

// The fixed format that keeps a value that is not 0 from reading as zeros only: precision 6,
// the digits of the case, and the general format with four significant digits in their place.
struct NonZeroCase {
    const char* Name;
    Extended Value;
    // Decimals of the fixed format. The number of significant digits for the fallback is the same
    // for all rows and is set in the test body.
    int Digits;
    const char* Text;
};

void PrintTo(const NonZeroCase& c, std::ostream* os) {
    *os << c.Name;
}

class FixedOrGeneralTest : public testing::TestWithParam<NonZeroCase> {};

TEST_P(FixedOrGeneralTest, WritesZerosOnlyForZero) {
    const NonZeroCase& c = GetParam();
    // The arguments after the value are the fixed format's precision, its decimals and the
    // significant digits of the fallback. For 0.0049 with 2 decimals the fixed text would be 0,00,
    // so the general format answers with 0,0049.
    EXPECT_EQ(FixedOrGeneral(c.Value, 6, c.Digits, 4), c.Text);
}

// What decides is whether the rounded fixed text still shows a nonzero digit, not how small the
// value is. 0.00005 with 4 decimals rounds up to 0,0001 and stays fixed, while 0.0004999 with 3
// decimals would read 0,000 and goes general. Both zeros keep their fixed text. 1234567 reads
// 1,23457E6 with six digits, not 1,235E6, because the fixed format itself had already gone general
// before the fallback was needed.
INSTANTIATE_TEST_SUITE_P(
    Cells, FixedOrGeneralTest,
    testing::Values(
        NonZeroCase{"a density below the last decimal goes general", 2.0 / (5 * 53000.0 / 3), 4,
                    "2,264E-5"},
        NonZeroCase{"a frequency of one in five hundred keeps its digit", 1.0 / 500, 2, "0,002"},
        NonZeroCase{"a frequency of half a value in five hundred", 0.5 / 500, 2, "0,001"},
        NonZeroCase{"a width just below half the last decimal", 0.0004999, 3, "0,0004999"},
        NonZeroCase{"a value that rounds up to the last decimal stays fixed", 0.00005, 4, "0,0001"},
        NonZeroCase{"a value just below the half unit goes general", 0.0049, 2, "0,0049"},
        NonZeroCase{"a value that reads as its last decimal stays fixed", 0.0001, 4, "0,0001"},
        NonZeroCase{"zero keeps its fixed text", 0.0, 3, "0,000"},
        NonZeroCase{"negative zero keeps its fixed text", -0.0, 2, "0,00"},
        NonZeroCase{"a negative value near zero keeps its sign", -1e-5, 3, "-1E-5"},
        NonZeroCase{"a subnormal value goes general", 4.9406564584124654e-324, 4, "4,941E-324"},
        NonZeroCase{"an extended value below the double range", 1.5e-400L, 4, "1,5E-400"},
        NonZeroCase{"an ordinary value stays fixed", 0.1818181818, 4, "0,1818"},
        NonZeroCase{"a large value takes the fixed format's own general text", 1234567.0, 3,
                    "1,23457E6"}),
    [](const testing::TestParamInfo<NonZeroCase>& info) { return CaseName(info.param.Name); });

// The two values pin the precision from both sides: two thirds must show fifteen digits, and 1e15,
// which has sixteen integer digits, must no longer be plain.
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
    // The magnitude 2147483648 does not fit a 32-bit signed integer, so negating the value first
    // and then writing its digits would overflow.
    EXPECT_EQ(IntToStr(INT32_MIN), "-2147483648");
}

// ---------------------------------------------------------------------------------------------
// Parsing

struct ParseCase {
    const char* Name;
    // A std::string and not a C string, because some rows contain NUL bytes that would otherwise
    // end the text early.
    std::string Text;
    // Whether the whole text is a number within the extended range. When it is false, Value is not
    // looked at.
    bool Valid;
    Extended Value; // compared exactly, sign of zero included
};

// Only the name: some texts are a megabyte long.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.Name;
}

std::string ParseCaseName(const testing::TestParamInfo<ParseCase>& info) {
    return CaseName(info.param.Name);
}

class StrToFloatTest : public testing::TestWithParam<ParseCase> {};

// Runs each text through all three entry points, which must agree: TryStrToFloat reports by its
// result, IsFloatText only judges, and StrToFloat returns the value or throws.
TEST_P(StrToFloatTest, AcceptsExactlyTheNumbersAndReadsTheirValue) {
    const ParseCase& c = GetParam();
    // A marker that no row expects as its value, so a write to the output during a failed
    // conversion shows up in the else branch.
    Extended value = 12345;
    EXPECT_EQ(TryStrToFloat(c.Text, value), c.Valid);
    EXPECT_EQ(IsFloatText(c.Text), c.Valid);
    if (c.Valid) {
        EXPECT_EQ(value, c.Value);
        // Negative zero compares equal to zero, so the comparison above cannot tell them apart.
        // This check makes "-0" and "-1E-4999" keep their minus.
        EXPECT_EQ(std::signbit(value), std::signbit(c.Value));
        const Extended thrown = StrToFloat(c.Text);
        EXPECT_EQ(thrown, c.Value);
    } else {
        EXPECT_EQ(value, 12345) << "a failed conversion leaves the value alone";
        EXPECT_THROW(StrToFloat(c.Text), EConvertError);
    }
}

// Digits may be missing on either side of the separator, and the separator alone already counts as
// a zero. An exponent letter without digits means exponent 0, so "1e" is 1. The last two rows lie
// outside the range of a double and fail if the value passes through one on the way.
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

// The last two rows fail for different reasons. Exponent digits are taken while the number read so
// far is below 500. "5000" reaches 500 after three digits and leaves a 0 over, which spoils the
// form. "4999" is 499 after three digits, takes the fourth and has a valid form, but the value is
// beyond the range.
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

using namespace std::string_literals;

// 1 + 2^-64, exactly halfway between 1 and the next extended value.
const std::string kHalfwayAboveOne =
    "1,0000000000000000000542101086242752217003726400434970855712890625";

// The parentheses matter: with braces the compiler would prefer the list of characters and take
// the count as a character.
std::string Repeat(char c, std::size_t count) {
    return std::string(count, c);
}

// Leading zeros do not use up the exponent limit: "0005" is 5, while "0005000" reaches 500 with a
// digit left over. Too small is not an error but a zero with its sign, as long as the exponent is
// well formed, so -4999 is accepted and -5000 is not. Some literals are split because an escape
// would swallow the next digit: \x95 followed by 5 would be one hex escape, and \0 followed by 1
// one octal escape. The s suffix keeps the bytes after a NUL.
INSTANTIATE_TEST_SUITE_P(
    Awkward, StrToFloatTest,
    testing::Values(
        ParseCase{"blanks only", "    ", false, 0}, ParseCase{"a minus alone", "-", false, 0},
        ParseCase{"a sign after blanks and before a blank", " - 1", false, 0},
        ParseCase{"many blanks around a number", "     7,25     ", true, 7.25L},
        ParseCase{"a negative exponent without digits", "2e-", true, 2},
        ParseCase{"leading zeros in the exponent", "1E0005", true, 1e5L},
        ParseCase{"leading zeros in the exponent reaching 500 and more", "1E0005000", false, 0},
        ParseCase{"a negative exponent digit left after 500", "1E-5000", false, 0},
        ParseCase{"a tiny negative value becomes negative zero", "-1E-4999", true, -0.0L},
        ParseCase{"below half the smallest subnormal becomes zero", "1,8225997659412373012E-4951",
                  true, 0},
        ParseCase{"above half the smallest subnormal gives the smallest subnormal",
                  "1,8225997659412373013E-4951", true, std::numeric_limits<Extended>::denorm_min()},
        ParseCase{"the largest extended value", "1,18973149535723176502E4932", true, LDBL_MAX},
        ParseCase{"just below the midpoint above the largest value rounds down",
                  "1,1897314953572317650535E4932", true, LDBL_MAX},
        ParseCase{"the midpoint above the largest value is beyond the range",
                  "1,1897314953572317650536E4932", false, 0},
        ParseCase{"a value of order 4933 far beyond the range", "9E4932", false, 0},
        ParseCase{"an exponent and fraction digits that cancel", "12345,678E-3", true, 12.345678L},
        ParseCase{"a lowercase exponent with a plus", "2,5e+2", true, 250},
        ParseCase{"a no-break space after the number", "1\xC2\xA0", false, 0},
        ParseCase{"a Cyrillic letter",
                  "1\xD0\x95"
                  "5",
                  false, 0},
        ParseCase{"a byte above 127 alone", "\xFF", false, 0},
        ParseCase{"an embedded NUL after the digits", "1\0"s, false, 0},
        ParseCase{"an embedded NUL before the digits",
                  "\0"
                  "1"s,
                  false, 0},
        ParseCase{"a NUL alone", "\0"s, false, 0}),
    ParseCaseName);

// The range may be judged only after digits, leading zeros and exponent are combined. Five
// thousand zeros and then 125 are 1,25E-5001, and E4999 brings that back to 0,0125. Nor may digits
// be dropped unseen: a single 1 placed 20000 zeros behind the midpoint decides the rounding, while
// zeros alone leave the tie, which goes to the even neighbour 1. The megabyte rows also make the
// cost of a long text noticeable.
INSTANTIATE_TEST_SUITE_P(
    LongTexts, StrToFloatTest,
    testing::Values(
        ParseCase{"an integer of ten thousand digits is beyond the range", Repeat('9', 10000),
                  false, 0},
        ParseCase{"ten thousand leading zeros before a one", Repeat('0', 10000) + "1", true, 1},
        ParseCase{"four thousand zeros after the separator", "0," + Repeat('0', 3999) + "1", true,
                  1e-4000L},
        ParseCase{"five thousand zeros after the separator with a large exponent",
                  "0," + Repeat('0', 5000) + "125E4999", true, 0.0125L},
        ParseCase{"ten thousand zeros after the separator are below the range",
                  "0," + Repeat('0', 10000) + "1", true, 0},
        ParseCase{"four thousand trailing zeros with a negative exponent",
                  "5" + Repeat('0', 4000) + "E-4000", true, 5},
        ParseCase{"ten thousand digits with the separator after the first",
                  "2," + Repeat('0', 9998) + "5", true, 2},
        ParseCase{"the exact midpoint above one rounds to even", kHalfwayAboveOne, true, 1},
        ParseCase{"the midpoint above one and a far nonzero digit rounds up",
                  kHalfwayAboveOne + Repeat('0', 20000) + "1", true, std::nextafter(1.0L, 2.0L)},
        ParseCase{"the midpoint above one and far trailing zeros rounds to even",
                  kHalfwayAboveOne + Repeat('0', 20000), true, 1},
        ParseCase{"a megabyte of digits is beyond the range", Repeat('1', 1 << 20), false, 0},
        ParseCase{"a megabyte of zeros is zero", Repeat('0', 1 << 20), true, 0},
        ParseCase{"a megabyte of blanks before a number", Repeat(' ', 1 << 20) + "5", true, 5},
        ParseCase{"a megabyte of digits after the separator", "0," + Repeat('3', 1 << 20), true,
                  1.0L / 3.0L},
        ParseCase{"a megabyte of letters", Repeat('x', 1 << 20), false, 0},
        ParseCase{"a megabyte of digits with a bad last byte", Repeat('1', 1 << 20) + "x", false,
                  0}),
    ParseCaseName);

TEST(StrToFloatErrorTest, NamesTheTextInTheMessage) {
    try {
        StrToFloat("1.5");
        // Reached only when nothing was thrown. FAIL leaves the test at once, so the empty text
        // below is tried only after this one has raised its error.
        FAIL() << "no error raised";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'1.5' is not a valid floating point value");
    }
    try {
        StrToFloat("");
        FAIL() << "no error raised";
    } catch (const EConvertError& e) {
        // The quotes stay even around an empty text, so the message still shows that the text was
        // empty.
        EXPECT_STREQ(e.what(), "'' is not a valid floating point value");
    }
}

// ---------------------------------------------------------------------------------------------
// Properties over many values

// Every double comes back bit for bit from its 18 digits; negative zero is written "0".
void ExpectRoundTrip(double d) {
    const std::string text = FloatToStrF(d, TFloatFormat::ffGeneral, 18, 0);
    Extended read = 0;
    // An ASSERT leaves only this function and not the test that called it, so a caller that wants
    // to stop has to ask HasFatalFailure.
    ASSERT_TRUE(TryStrToFloat(text, read)) << text;
    // Narrowing a second time does no harm here. Eighteen digits miss a normal double by at most 5
    // parts in 10^18, and half the gap to its neighbour is at least about 5,5 parts in 10^17, so
    // the nearest double is still the original.
    const double back = static_cast<double>(read);
    // Also true for -0.0. Its text is "0", which reads back as positive zero, so a comparison of
    // the bits would fail on the sign.
    if (d == 0) {
        EXPECT_EQ(text, "0");
        EXPECT_EQ(back, 0.0);
    } else {
        ASSERT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(d))
            << "text " << text;
    }
}

TEST(RoundTripTest, EighteenDigitsGiveTheExtremeDoublesBack) {
    // Besides the ends of the range, these are values where neighbours are close or the spacing
    // changes: the largest subnormal just under DBL_MIN, and both neighbours of 1, where the gap
    // below is half the gap above. 9007199254740993 is 2^53 + 1, which a double cannot hold, so
    // the literal itself becomes 9007199254740992.
    const double extremes[] = {0.0,
                               -0.0,
                               DBL_MAX,
                               -DBL_MAX,
                               DBL_MIN,
                               -DBL_MIN,
                               std::numeric_limits<double>::denorm_min(),
                               -std::numeric_limits<double>::denorm_min(),
                               std::nextafter(DBL_MIN, 0.0),
                               std::nextafter(DBL_MAX, 0.0),
                               std::nextafter(1.0, 2.0),
                               std::nextafter(1.0, 0.0),
                               0.1,
                               1e23,
                               9007199254740993.0};
    for (const double d : extremes) {
        ExpectRoundTrip(d);
    }
}

TEST(RoundTripTest, EighteenDigitsGiveRandomDoublesBack) {
    // The fixed seed gives the same bit patterns on each run, so a failure can be repeated.
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 200000; ++i) {
        std::uint64_t bits = random();
        // Random bits have an all-zero exponent only about once in 2048 draws. Forcing every
        // eighth value makes about 25000 subnormals, sign and fraction left random, because the
        // mask clears just the eleven exponent bits.
        if (i % 8 == 0) {
            bits &= 0x800FFFFFFFFFFFFFu; // a subnormal
        }
        const double d = std::bit_cast<double>(bits);
        // An exponent of all ones is an infinity or a NaN, which this round trip does not cover.
        if (!std::isfinite(d)) {
            continue;
        }
        ExpectRoundTrip(d);
        // Stops at the first value that does not come back; otherwise one defect could print a
        // failure for each of the 200000 rounds.
        if (HasFatalFailure()) {
            return;
        }
    }
}

// An independent reading of short texts: a regular expression for the form and the C library's
// conversion for the value.
bool ReferenceRead(const std::string& text, Extended& value) {
    // Static, so the expression is compiled once and not for each of the 100000 texts. The groups
    // are sign, integer digits, separator, fraction digits, exponent sign and exponent digits.
    // Only blanks may surround the number, so a tab does not match.
    static const std::regex form(R"(^ *([+-]?)([0-9]*)(,?)([0-9]*)(?:[eE]([+-]?)([0-9]*))? *$)");
    std::smatch m;
    // Every part of the expression is optional, so it also matches the empty text, "+" and "E5".
    // At least one digit or the separator is required of the mantissa, which still lets ","
    // through.
    if (!std::regex_match(text, m, form) ||
        (m[2].length() == 0 && m[3].length() == 0 && m[4].length() == 0)) {
        return false;
    }
    const std::string exponent = m[6].str();
    int read = 0;
    std::size_t used = 0;
    // Stops once the number reaches 500. The largest value that can come out is 4999, from 499 and
    // one more digit, so the int cannot overflow however long the exponent is.
    while (used < exponent.size() && read < 500) {
        read = read * 10 + (exponent[used++] - '0');
    }
    // Digits left over mean the limit was reached too early, as in "5000", and the text is refused
    // whatever its mantissa is.
    if (used < exponent.size()) {
        return false;
    }
    // Rewrites the text in the C form with every gap filled by a zero: ",5E" becomes "0.5e0" and "
    // -1,5e-3 " becomes "-1.5e-3". The decimal comma turns into a point here.
    const std::string c = m[1].str() + (m[2].length() ? m[2].str() : "0") + "." +
                          (m[4].length() ? m[4].str() : "0") + "e" + m[5].str() +
                          std::to_string(read);
    // A locale object of its own makes strtold_l expect the point whatever the process locale
    // says. It is created on the first call and kept until the process ends.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    value = strtold_l(c.c_str(), nullptr, cLocale);
    // Overflow comes back as an infinity and makes the text invalid, whereas underflow gives zero
    // or a subnormal and stays valid. The output is already written at this point, so it means
    // something only when the result is true.
    return !std::isinf(value);
}

TEST(GrammarTest, ShortRandomTextsAreReadLikeTheReference) {
    // The blank, the separator and the digit 0 appear twice to be drawn more often, which yields
    // more texts near the edge of the grammar. The x, the point and the tab are there to be
    // refused.
    static constexpr char alphabet[] = "  +-,,eE00123456789x.\t";
    std::mt19937 random(7);
    // Both bounds are inclusive and sizeof counts the closing NUL, so the last usable index is the
    // size minus 2.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet - 2);
    std::uniform_int_distribution<int> length(0, 10);
    for (int i = 0; i < 100000; ++i) {
        std::string text;
        // The length is drawn once, before the loop. A draw of 0 leaves the text empty, which is a
        // case worth comparing too.
        for (int n = length(random); n > 0; --n) {
            text += alphabet[pick(random)];
        }
        Extended expected = 0;
        Extended value = 0;
        const bool valid = ReferenceRead(text, expected);
        // The quotes in the message make leading and trailing blanks visible.
        ASSERT_EQ(TryStrToFloat(text, value), valid) << "'" << text << "'";
        ASSERT_EQ(IsFloatText(text), valid) << "'" << text << "'";
        if (valid) {
            ASSERT_EQ(value, expected) << "'" << text << "'";
            ASSERT_EQ(std::signbit(value), std::signbit(expected)) << "'" << text << "'";
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Locales: the texts are the same whatever the process locale says.

// Switches the process to a locale. A locale that is not installed is compiled into a private
// directory when the system has localedef and its sources, so the comma locales are tested on a
// bare machine too; without them the case is skipped.
bool SwitchLocale(const std::string& name) {
    // A failed setlocale returns null and leaves the current locale in place, so trying the
    // installed one first costs nothing.
    if (setlocale(LC_ALL, name.c_str()) != nullptr) {
        return true;
    }
    // The dot separates the two inputs localedef needs, so a name without one, such as "C", cannot
    // be built here. The name goes into a shell command unquoted, and one with quotes, a
    // backslash, a blank, a dollar sign or a backquote is therefore refused.
    const std::size_t dot = name.find('.');
    if (dot == std::string::npos || name.find_first_of("'\"\\ $`") != std::string::npos) {
        return false;
    }
    // Has to be a writable array, because mkdtemp puts the chosen name in place of the six X
    // characters.
    char pattern[] = "/tmp/number_texts_locale_XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        return false;
    }
    const std::string directory = pattern;
    // For "de_DE.UTF-8" this runs localedef with -i de_DE and -f UTF-8 and writes to a
    // subdirectory with the full name, where setlocale will look for it.
    const std::string command = "localedef -i " + name.substr(0, dot) + " -f " +
                                name.substr(dot + 1) + " " + directory + "/" + name +
                                " >/dev/null 2>&1";
    bool switched = false;
    if (std::system(command.c_str()) == 0) {
        // The C library searches LOCPATH for locales when setlocale is called. The variable is set
        // just for this one call, so later switches, including the one back in TearDown, search
        // the usual places.
        setenv("LOCPATH", directory.c_str(), 1);
        switched = setlocale(LC_ALL, name.c_str()) != nullptr;
        unsetenv("LOCPATH");
    }
    // The loaded locale stays mapped; its files are no longer needed.
    std::error_code ignored;
    // The overload with an error code does not throw, so a directory that cannot be removed does
    // not fail the test.
    std::filesystem::remove_all(directory, ignored);
    return switched;
}

class LocaleTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // With a null name setlocale only reports the current locale. The string it returns may be
        // overwritten by the next call, so it is copied before SwitchLocale runs.
        saved_ = setlocale(LC_ALL, nullptr);
        if (!SwitchLocale(GetParam())) {
            // Skipping in SetUp keeps the test body from running, but TearDown still follows and
            // restores the saved locale.
            GTEST_SKIP() << "locale " << GetParam() << " is not available";
        }
    }
    // The locale belongs to the whole process, so without this the tests that run afterwards would
    // inherit it.
    void TearDown() override { setlocale(LC_ALL, saved_.c_str()); }

private:
    std::string saved_;
};

TEST_P(LocaleTest, TextsDoNotFollowTheProcessLocale) {
    const std::string name = GetParam();
    // Confirms that the switch took effect. If the process had stayed in the C locale, the checks
    // below could pass without having tried a comma locale at all.
    ASSERT_STREQ(localeconv()->decimal_point, name.starts_with("C") ? "." : ",")
        << "the case must run under the locale it names";
    EXPECT_EQ(FloatToStr(1234.5), "1234,5");
    EXPECT_EQ(FloatToStr(1.0L / 3.0L), "0,333333333333333");
    EXPECT_EQ(FloatToStrF(1.0L / 3.0L, TFloatFormat::ffGeneral, 18, 0), "0,333333333333333333");
    EXPECT_EQ(FloatToStrF(1234567.0, TFloatFormat::ffFixed, 6, 2), "1,23457E6");
    EXPECT_EQ(FloatToStrF(-0.0625, TFloatFormat::ffFixed, 6, 3), "-0,063");
    EXPECT_EQ(StrToFloat("1,5"), 1.5L);
    EXPECT_EQ(StrToFloat(" -12,25e2 "), -1225.0L);
    // A hundred digits exceed what an extended value can hold, so the text must round to the same
    // value as the division.
    EXPECT_EQ(StrToFloat("0," + std::string(100, '3')), 1.0L / 3.0L);
    // Under the two C locales the point is the process's own decimal sign, and the text must be
    // refused all the same.
    EXPECT_FALSE(IsFloatText("1.5"));
    EXPECT_THROW(StrToFloat("1.5"), EConvertError);
    EXPECT_THROW(StrToFloat("1 000,5"), EConvertError);
}

// Locale names contain dots and hyphens, which GoogleTest does not accept in a test name either.
std::string LocaleName(const testing::TestParamInfo<const char*>& info) {
    return CaseName(info.param);
}

// Two locales with a decimal point and two with a comma expect identical texts, so code that
// follows the process locale fails in at least one of the pairs.
INSTANTIATE_TEST_SUITE_P(Locales, LocaleTest,
                         testing::Values("C", "C.UTF-8", "de_DE.UTF-8", "ru_RU.UTF-8"), LocaleName);

} // namespace
} // namespace pelor
