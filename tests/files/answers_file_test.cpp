// SPDX-License-Identifier: MIT
#include "answers_file.h"
#include "scratch_folder.h"

#include "engine_errors.h"
#include "file_errors.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace pelor {
namespace {

using namespace std::string_literals;

// Keeps the Key and Text of each answer in the order the parser returned them, so one vector
// comparison checks content, order and count together.
std::vector<std::pair<std::string, std::string>> Pairs(const std::vector<StudentAnswer>& answers) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const StudentAnswer& answer : answers) {
        pairs.emplace_back(answer.Key, answer.Text);
    }
    return pairs;
}

TEST(AnswersFile, ReadsKeysAndValuesWithCommentsAndBlankLines) {
    // One text mixes what an editor may leave behind: a byte-order mark, CR LF and LF ends, blanks
    // and tabs around keys and values, and a last line without an end. A value is compared as
    // typed, not as a number: "2,5E0" and the U+2212 minus of "−1,5" must come back unchanged,
    // while the comment after 4.456 is cut off along with the blank before it.
    const std::string bytes = "\xEF\xBB\xBF# Лабораторная 1, вариант 7\r\n"
                              "\r\n"
                              "n = 10\r\n"
                              "   mean=4,2   \r\n"
                              "\tvar =\t4.456 # с точкой\r\n"
                              "ei_V3 = 2,5E0\n"
                              "   # ещё комментарий\n"
                              "pearson_np1 = −1,5";
    const std::vector<std::pair<std::string, std::string>> expected = {{"n", "10"},
                                                                       {"mean", "4,2"},
                                                                       {"var", "4.456"},
                                                                       {"ei_V3", "2,5E0"},
                                                                       {"pearson_np1", "−1,5"}};
    EXPECT_EQ(Pairs(ParseAnswersBytes(bytes)), expected);
    // A text with no answers gives an empty list and no exception, whether it is empty, a lone
    // byte-order mark or comments only.
    EXPECT_TRUE(ParseAnswersBytes("").empty());
    EXPECT_TRUE(ParseAnswersBytes("\xEF\xBB\xBF").empty());
    EXPECT_TRUE(ParseAnswersBytes("\n\n# only a comment\n").empty());
}

// Line counts from 1, with 0 for a refusal that concerns the whole file. Message is only the
// required beginning of the error text. Bytes is a std::string so that a case can hold NUL bytes.
struct Refusal {
    const char* Sentence;
    std::string Bytes;
    int Line;
    const char* Message;
};

// GoogleTest prints a parameter through this operator, so a failure shows the sentence instead of
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Refusal& r) {
    return out << r.Sentence;
}

class AnswersFileRefusal : public testing::TestWithParam<Refusal> {};

const Refusal Refusals[] = {
    {"a line without an equals sign", "mean = 4,2\nvar 4,5\n", 2,
     "строка 2: нужно «ключ = значение», а не «var 4,5»"},
    {"an unknown key", "# x\n\nmeam = 4,2\n", 3,
     "строка 3: неизвестный ключ «meam» (список ключей: pelor9 --check-keys)"},
    {"a key in another case", "Mean = 4,2", 1, "строка 1: неизвестный ключ «Mean»"},
    {"a row of a per-row key with a leading zero", "ei_V03 = 1", 1,
     "строка 1: неизвестный ключ «ei_V03»"},
    {"a row key without its row", "ei_V = 1", 1, "строка 1: неизвестный ключ «ei_V»"},
    {"no key", " = 4,2", 1, "строка 1: нет ключа перед «=»"},
    {"no value", "mean =   # забыл", 1, "строка 1: нет значения после «=»"},
    {"a value that is not a number", "mean = 4,2 ± 0,1", 1,
     "строка 1: значение «4,2 ± 0,1» — не число"},
    {"two equals signs", "mean = 4 = 2", 1, "строка 1: значение «4 = 2» — не число"},
    {"a key twice", "mean = 4,2\nvar = 4,5\nmean = 4,3\n", 3,
     "строка 3: ключ «mean» уже был в строке 1"},
    {"a long line is quoted by its start", "Выборочное среднее равно четыре целых две десятых\n", 1,
     "строка 1: нужно «ключ = значение», а не «Выборочное среднее равно четыре целых дв…»"},
    {"a byte-order mark not at the start", "n = 10\n\xEF\xBB\xBFmean = 4,2\n", 2,
     "строка 2: неизвестный ключ «\xEF\xBB\xBFmean»"},
    {"binary data", "\x00\x01\x02\x03"s, 1, "строка 1: нужно «ключ = значение»"},
    {"a file too large", std::string(kMaxAnswersFileBytes + 1, '\n'), 0,
     "файл ответов слишком велик: больше 1 МиБ"},
};

TEST_P(AnswersFileRefusal, NamesTheLine) {
    const Refusal& r = GetParam();
    try {
        ParseAnswersBytes(r.Bytes);
        // Reached only when nothing was thrown. An exception of another type passes the handler
        // and GoogleTest reports it as a failure.
        FAIL() << "accepted";
    } catch (const EAnswersFile& error) {
        EXPECT_EQ(error.Line, r.Line);
        EXPECT_TRUE(std::string(error.what()).starts_with(r.Message)) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(AnswersFile, AnswersFileRefusal, testing::ValuesIn(Refusals),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in a name,
                             // and names must differ, so sentences must still differ after the
                             // replacement: "no key" becomes no_key.
                             std::string name;
                             for (const char c : std::string(info.param.Sentence)) {
                                 // The cast matters because isalnum is undefined for a negative
                                 // char.
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

class AnswersFileOnDisk : public ScratchFolderTest {};

TEST_F(AnswersFileOnDisk, ReadsAFileAndRefusesWhatTheImportRefuses) {
    Put(Path("ответы.txt"), "mean = 4,2\nvar = 4,46\n");
    EXPECT_EQ(ReadAnswersFile(Path("ответы.txt")).size(), 2u);
    EXPECT_THROW(ReadAnswersFile(Path("нет.txt")), EInOutError);
    EXPECT_THROW(ReadAnswersFile(Path(".")), ENotARegularFile);
    // The content is one long comment, which would read as an empty list if the size were not
    // checked.
    Put(Path("большой.txt"), std::string(kMaxAnswersFileBytes + 1, '#'));
    EXPECT_THROW(ReadAnswersFile(Path("большой.txt")), EAnswersFile);
}

} // namespace
} // namespace pelor
