// SPDX-License-Identifier: MIT
#include "cp1251.h"

#include <gtest/gtest.h>

#include <string>

namespace pelor {
namespace {

// Checks the conversion between UTF-8 and the one-byte Cyrillic code page in both directions. The
// first two tests take letters and then bytes of the upper half through a round trip that must
// lose nothing. The table that follows covers conversion from UTF-8, including characters the code
// page lacks and malformed sequences, which turn into question marks. The last test reads the one
// byte that stands for no character.
TEST(Cp1251, EveryCyrillicLetterRoundTripsThroughItsByte) {
    // А..я are the bytes C0..FF in alphabetical order, Ё and ё stand apart at A8 and B8.
    const std::string upper = "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
    const std::string lower = "абвгдежзийклмнопрстуфхцчшщъыьэюя";
    std::string expected;
    // The counter is an int because an unsigned char could never exceed 0xFF and the loop would
    // not end.
    for (int b = 0xC0; b <= 0xFF; ++b) {
        expected += static_cast<char>(b);
    }
    EXPECT_EQ(Cp1251FromUtf8(upper + lower), expected);
    EXPECT_EQ(Utf8FromCp1251(expected), upper + lower);
    EXPECT_EQ(Cp1251FromUtf8("Ёё"), "\xA8\xB8");
    EXPECT_EQ(Utf8FromCp1251("\xA8\xB8"), "Ёё");
}

TEST(Cp1251, EveryDefinedByteOfTheUpperHalfRoundTrips) {
    for (int b = 0x80; b <= 0xFF; ++b) {
        // 0x98 has no character; it reads as a question mark, which could not lead back to the
        // byte.
        if (b == 0x98) {
            continue;
        }
        const std::string byte(1, static_cast<char>(b));
        const std::string utf8 = Utf8FromCp1251(byte);
        // Characters outside ASCII take two bytes or more in UTF-8, so a one-byte question mark
        // fails here.
        EXPECT_GE(utf8.size(), 2u) << "byte " << b;
        EXPECT_EQ(Cp1251FromUtf8(utf8), byte) << "byte " << b;
    }
}

struct ConversionCase {
    const char* name;
    std::string from;
    std::string to;
};

void PrintTo(const ConversionCase& c, std::ostream* os) {
    *os << c.name;
}

class Cp1251FromUtf8Cases : public testing::TestWithParam<ConversionCase> {};

TEST_P(Cp1251FromUtf8Cases, GivesTheBytes) {
    EXPECT_EQ(Cp1251FromUtf8(GetParam().from), GetParam().to);
}

// A well-formed character without a byte gives one question mark, however long it is: the four
// bytes of U+1F600 give one. Malformed input gives one per byte: C0 AF gives two, ED A0 80 three.
const ConversionCase kFromUtf8Cases[] = {
    {"ascii_passes_unchanged", "1,5 Excel:()", "1,5 Excel:()"},
    {"signs_of_the_upper_half_have_their_bytes", "№€—«»", "\xB9\x88\x97\xAB\xBB"},
    {"ukrainian_and_serbian_letters_have_their_bytes", "ЄіЇЂђ", "\xAA\xB3\xAF\x80\x90"},
    {"a_letter_outside_the_code_page_becomes_one_question_mark", "aΩb", "a?b"},
    {"a_character_beyond_the_basic_plane_becomes_one_question_mark", "a\U0001F600b", "a?b"},
    {"a_stray_continuation_byte_becomes_a_question_mark",
     "a\x80"
     "b",
     "a?b"},
    {"a_cut_sequence_at_the_end_becomes_a_question_mark", "a\xD0", "a?"},
    {"an_overlong_encoding_is_not_a_character", "\xC0\xAF", "??"},
    {"an_encoded_surrogate_is_not_a_character", "\xED\xA0\x80", "???"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Cp1251FromUtf8Cases, testing::ValuesIn(kFromUtf8Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Cp1251, TheUndefinedByteReadsAsAQuestionMark) {
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // escape.
    EXPECT_EQ(Utf8FromCp1251("a\x98"
                             "b"),
              "a?b");
}

} // namespace
} // namespace pelor
