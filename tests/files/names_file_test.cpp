// SPDX-License-Identifier: MIT
#include "names_file.h"
#include "scratch_folder.h"

#include "engine_errors.h"
#include "file_errors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace pelor {
namespace {

using namespace std::string_literals;

// One row of the table below: Bytes goes to ParseNamesBytes and Names is the exact list, in order,
// that must come back. Name becomes part of the test's name, so it holds only letters, digits and
// underscores and may not repeat.
struct NamesCase {
    const char* Name;
    std::string Bytes;
    std::vector<std::string> Names;
};

// GoogleTest finds this by argument-dependent lookup and shows a failing case by its name instead
// of dumping the whole struct.
void PrintTo(const NamesCase& c, std::ostream* os) {
    *os << c.Name;
}

class NamesFileReading : public testing::TestWithParam<NamesCase> {};

TEST_P(NamesFileReading, GivesTheNamesOfTheLines) {
    EXPECT_EQ(ParseNamesBytes(GetParam().Bytes), GetParam().Names);
}

// In the Windows-1251 row, C8 would open a two-byte UTF-8 sequence, but E2 cannot continue one, so
// the bytes are not UTF-8. In the row of line ends, "c\n\rd" gives c, an empty line ended by the
// lone CR, which is skipped, and d. In the row of controls, 01 and the two bytes C2 85 (one
// character, U+0085) become one blank each, hence two blanks before the exclamation mark.
INSTANTIATE_TEST_SUITE_P(
    Lists, NamesFileReading,
    testing::Values(NamesCase{"UTF8_with_a_byte_order_mark_and_CR_LF",
                              "\xEF\xBB\xBFИванова А. С.\r\nПетров П. П.\r\n",
                              {"Иванова А. С.", "Петров П. П."}},
                    NamesCase{"Windows1251_when_not_UTF8",
                              "\xC8\xE2\xE0\xED\xEE\xE2\xE0 \xC0.\n\xCF\xE5\xF2\xF0\xEE\xE2",
                              {"Иванова А.", "Петров"}},
                    NamesCase{"blank_lines_skipped_and_blanks_trimmed",
                              "\n   \n  Сидоров  \n\t\n",
                              {"Сидоров"}},
                    NamesCase{"a_lone_CR_ends_a_line_and_CR_LF_one_line_only",
                              "a\rb\r\nc\n\rd",
                              {"a", "b", "c", "d"}},
                    NamesCase{"controls_inside_a_name_read_as_blanks",
                              "Иван\tИванов\x01\xC2\x85!"s,
                              {"Иван Иванов  !"}},
                    NamesCase{"an_empty_file", "", {}},
                    NamesCase{"a_name_of_the_longest_length",
                              std::string(kMaxNameLength, 'x'),
                              {std::string(kMaxNameLength, 'x')}}),
    [](const testing::TestParamInfo<NamesCase>& info) { return std::string(info.param.Name); });

TEST(NamesFile, RefusesANameTooLongByItsLine) {
    try {
        ParseNamesBytes("Иванов\n\n" + std::string(kMaxNameLength + 1, 'x') + "\n");
        FAIL() << "a name too long was read";
    } catch (const ENamesFile& error) {
        EXPECT_EQ(error.Line, 3);
        EXPECT_STREQ(error.what(), "строка 3: имя длиннее 200 знаков");
    }
    // Characters, not bytes: 200 Cyrillic letters are 400 bytes and one name.
    std::string cyrillic;
    for (std::size_t i = 0; i < kMaxNameLength; ++i)
        cyrillic += "ж";
    EXPECT_EQ(ParseNamesBytes(cyrillic), std::vector<std::string>{cyrillic});
}

TEST(NamesFile, RefusesAFileTooLargeForAGroupList) {
    try {
        ParseNamesBytes(std::string(kMaxNamesFileBytes + 1, 'x'));
        FAIL() << "a file too large was read";
    } catch (const ENamesFile& error) {
        EXPECT_EQ(error.Line, 0);
    }
}

class NamesFileOnDisk : public ScratchFolderTest {};

TEST_F(NamesFileOnDisk, ReadsAFileAndRefusesWhatIsNoFile) {
    const std::string path = Path("группа.txt");
    Put(path, "Иванова\r\nПетров\r\n");
    EXPECT_EQ(ReadNamesFile(path), (std::vector<std::string>{"Иванова", "Петров"}));
    EXPECT_EQ(CodeOf([&] { ReadNamesFile(Path("нет.txt")); }), 2);
    Put(Path("большой.txt"), std::string(kMaxNamesFileBytes + 1, 'x'));
    EXPECT_THROW(ReadNamesFile(Path("большой.txt")), ENamesFile);
    // A folder has its own exception type, apart from the error code of a missing file and the
    // ENamesFile of a file too large.
    std::filesystem::create_directory(Path("папка"));
    EXPECT_THROW(ReadNamesFile(Path("папка")), ENotARegularFile);
}

} // namespace
} // namespace pelor
