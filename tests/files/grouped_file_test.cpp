// SPDX-License-Identifier: MIT
#include "grouped_file.h"
#include "scratch_folder.h"

#include "engine_errors.h"
#include "file_errors.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <ostream>
#include <string>
#include <vector>

namespace pelor {

// Found by GoogleTest through the sample's own namespace.
void PrintTo(const GroupedSample& sample, std::ostream* out) {
    *out << (sample.Kind == GroupedKind::Values ? "values" : "intervals");
    // A value group shows its value twice, since Low and High are equal there: 1.5 with frequency
    // 2 prints as [1.5 1.5 2].
    for (const SampleGroup& g : sample.Groups) {
        *out << " [" << g.Low << " " << g.High << " " << g.Frequency << "]";
    }
}

namespace {

using namespace std::string_literals;

// Builds the form the parser must return for a value series: each value is stored as both Low and
// High, so {1.5, 2} becomes {1.5, 1.5, 2}.
GroupedSample Values(std::vector<std::pair<double, std::int64_t>> groups) {
    GroupedSample sample{GroupedKind::Values, {}};
    for (const auto& [x, n] : groups) {
        sample.Groups.push_back({x, x, n});
    }
    return sample;
}

// Takes the groups as given and checks neither their order nor that they touch, so the caller must
// write them as the parser would return them.
GroupedSample Intervals(std::vector<SampleGroup> groups) {
    return {GroupedKind::Intervals, std::move(groups)};
}

// A value series of the values 0, 1, …, count − 1, each of the given frequency.
std::string ValueLines(std::size_t count, const std::string& frequency) {
    // The frequency is text and goes into the line unchanged, which lets a case use a form such as
    // 1E11. ValueLines(2, "1E11") gives "0;1E11\n1;1E11\n".
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) {
        bytes += std::to_string(i) + ";" + frequency + "\n";
    }
    return bytes;
}

// An interval series of `count` touching intervals [i; i + 1), each of frequency 1.
std::string TouchingIntervals(std::size_t count) {
    // TouchingIntervals(2) gives "0;1;1\n1;2;1\n". Each end is written exactly as the next start,
    // so the series has no gap or overlap at any count, and its total equals the count.
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) {
        bytes += std::to_string(i) + ";" + std::to_string(i + 1) + ";1\n";
    }
    return bytes;
}

// Sample is the whole expected result, so the kind of the series and the zero-frequency groups are
// compared too.
struct Accepted {
    const char* Sentence;
    std::string Bytes;
    GroupedSample Sample;
};

// Keeps reports to the sentence; without it GoogleTest would print the struct as raw bytes.
void PrintTo(const Accepted& c, std::ostream* out) {
    *out << c.Sentence;
}

class GroupedFileReading : public testing::TestWithParam<Accepted> {};

// On a mismatch both samples are printed by the PrintTo for GroupedSample above, group by group.
TEST_P(GroupedFileReading, GivesTheGroupsOfTheLines) {
    EXPECT_EQ(ParseGroupedBytes(GetParam().Bytes), GetParam().Sample);
}

// "# Рост, см" in Windows-1251.
const std::string kCp1251Comment = "# \xD0\xEE\xF1\xF2, \xF1\xEC";

// Two fields make a value series and three an interval series. A run of tabs counts as one
// separator and tabs at the ends are dropped, but in a line with semicolons a tab is only a blank,
// as in "1 ;\t 4". The decimal mark may change from line to line. Touching ends are compared as
// doubles, so "0,1" followed by "0.10" is no gap. The largest total, 1E15, is itself allowed. In
// the Windows-1251 case the bytes D0 EE are not valid UTF-8, yet the numbers around the comment
// must still be read.
INSTANTIATE_TEST_SUITE_P(
    Files, GroupedFileReading,
    testing::Values(
        Accepted{"a value series in UTF-8 with a byte-order mark and CR LF",
                 "\xEF\xBB\xBF# Значения и частоты\r\n1,5; 2\r\n2,5; 3\r\n4; 5\r\n",
                 Values({{1.5, 2}, {2.5, 3}, {4, 5}})},
        Accepted{"an interval series in UTF-8 without a mark, with a decimal point",
                 "150.5;155.5;10\n155.5;160.5;25\n160.5;165.5;15",
                 Intervals({{150.5, 155.5, 10}, {155.5, 160.5, 25}, {160.5, 165.5, 15}})},
        Accepted{"a Windows-1251 comment above and after the fields",
                 kCp1251Comment + "\r\n150;155;10 " + kCp1251Comment + "\r\n155;160;5\r\n",
                 Intervals({{150, 155, 10}, {155, 160, 5}})},
        Accepted{"tab-separated fields", "1\t4\n2\t5\n", Values({{1, 4}, {2, 5}})},
        Accepted{"columns aligned by runs of tabs, with tabs at the ends",
                 "\t0\t\t5\t\t\t1\t\n5\t\t10\t2\n", Intervals({{0, 5, 1}, {5, 10, 2}})},
        Accepted{"blanks around fields and around separators", "  1 ;\t 4  \n 2;5 ",
                 Values({{1, 4}, {2, 5}})},
        Accepted{"blank lines, blank-only lines and comment lines anywhere",
                 "\n   \n# заголовок\n1;1\n\n  # ещё\n\t\n2;1\n3;1 # конец\n\n",
                 Values({{1, 1}, {2, 1}, {3, 1}})},
        Accepted{"lone CR line ends", "1;1\r2;1\r3;1\r", Values({{1, 1}, {2, 1}, {3, 1}})},
        Accepted{"a comma in one line and a point in the next", "0,5;1\n1.5;2\n",
                 Values({{0.5, 1}, {1.5, 2}})},
        Accepted{"frequencies written as whole numbers in other forms", "1;12,0\n2;1E3\n3;+5\n",
                 Values({{1, 12}, {2, 1000}, {3, 5}})},
        Accepted{"zero frequencies, first and last among them", "0;0\n1;3\n2;0\n",
                 Values({{0, 0}, {1, 3}, {2, 0}})},
        Accepted{"a single group", "7,25;3", Values({{7.25, 3}})},
        Accepted{"a single interval of the largest total", "-1;1;1E15",
                 Intervals({{-1, 1, 1'000'000'000'000'000}})},
        Accepted{"negative values in ascending order", "-3;1\n-2,5;1\n-0,5;1\n0;1\n",
                 Values({{-3, 1}, {-2.5, 1}, {-0.5, 1}, {0, 1}})},
        Accepted{"values from subnormal to the top of a double's range",
                 "4,9E-324;1\n1E-300;1\n1;1\n1E308;1\n1,7976931348623157E308;1\n",
                 Values({{4.9E-324, 1}, {1E-300, 1}, {1, 1}, {1E308, 1}, {DBL_MAX, 1}})},
        Accepted{"interval ends equal as doubles though written differently",
                 "0;0,1;1\n0.10;2,5E-1;1\n0,25;1;1\n",
                 Intervals({{0, 0.1, 1}, {0.1, 0.25, 1}, {0.25, 1, 1}})}),
    [](const testing::TestParamInfo<Accepted>& info) {
        // The sentence becomes the test's name, in which GoogleTest allows letters, digits and
        // underscores: "tab-separated fields" gives tab_separated_fields. Two sentences that
        // differ only in punctuation would collide, and duplicate names are rejected.
        std::string name;
        for (const char c : std::string(info.param.Sentence)) {
            // isalnum needs a value in the range of unsigned char, and plain char may be negative.
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

// Line counts from 1; 0 marks a refusal that belongs to no single line, such as a wrong total, too
// many groups or too many bytes. Message is the complete error text, so changing any wording in
// the parser means changing it here.
struct Refused {
    const char* Sentence;
    std::string Bytes;
    int Line;
    std::string Message;
};

void PrintTo(const Refused& c, std::ostream* out) {
    *out << c.Sentence;
}

// Both limits are inclusive. The second check reaches them together: 10 000 groups of 1E11 add up
// to exactly 1E15, the largest total. One group more, or a total one higher, is among the refusals
// below.
TEST(GroupedFile, ReadsAsManyGroupsAsAllowed) {
    EXPECT_EQ(ParseGroupedBytes(TouchingIntervals(MaxGroups)).Groups.size(), MaxGroups);
    EXPECT_EQ(ParseGroupedBytes(ValueLines(MaxGroups, "1E11")).Total(), MaxGroupedTotal);
}

class GroupedFileRefusal : public testing::TestWithParam<Refused> {};

TEST_P(GroupedFileRefusal, NamesTheLine) {
    const Refused& r = GetParam();
    try {
        const GroupedSample sample = ParseGroupedBytes(r.Bytes);
        // Prints the groups that were read, which shows how the parser understood a text it should
        // have refused.
        FAIL() << "accepted: " << testing::PrintToString(sample);
    } catch (const EGroupedFile& error) {
        EXPECT_EQ(error.Line, r.Line);
        // The whole text is compared, not just its beginning, so quoted fields, number forms and
        // plural endings are all covered.
        EXPECT_EQ(std::string(error.what()), r.Message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, GroupedFileRefusal,
    testing::Values(
        Refused{"a line of one field", "1;5\n2\n", 2,
                "строка 2: 1 поле вместо двух (xi; ni) или трёх (ai; bi; ni)"},
        Refused{"a line of four fields", "1;2;3;4", 1,
                "строка 1: 4 поля вместо двух (xi; ni) или трёх (ai; bi; ni)"},
        Refused{"a line of five fields", "1;2;3;4;5", 1,
                "строка 1: 5 полей вместо двух (xi; ni) или трёх (ai; bi; ni)"},
        Refused{"a hash inside the fields cuts them short", "1 # рост; 5", 1,
                "строка 1: 1 поле вместо двух (xi; ni) или трёх (ai; bi; ni)"},
        Refused{"a field left empty between semicolons", "0;;5", 1,
                "строка 1: нет конца интервала"},
        Refused{"a trailing semicolon makes an empty frequency", "1;5;", 1,
                "строка 1: нет частоты"},
        Refused{"an empty value before a semicolon", " ;5", 1, "строка 1: нет значения"},
        Refused{"a value that is not a number", "1;5\nабв;2\n", 2,
                "строка 2: значение «абв» не число"},
        Refused{"an interval start that is not a number", "a;5;2", 1,
                "строка 1: начало интервала «a» не число"},
        Refused{"an interval end that is not a number", "0;5 см;2", 1,
                "строка 1: конец интервала «5 см» не число"},
        Refused{"a frequency that is not a number", "1;пять", 1,
                "строка 1: частота «пять» не число"},
        Refused{"a number with two decimal points", "1.5.2;3", 1,
                "строка 1: значение «1.5.2» не число"},
        Refused{"a number with a thousands blank", "1 000;3", 1,
                "строка 1: значение «1 000» не число"},
        Refused{"a frequency that is not a whole number", "1;2\n2;2,5\n", 2,
                "строка 2: частота «2,5» не целое число"},
        Refused{"a frequency just short of a whole number", "1;3,0000001", 1,
                "строка 1: частота «3,0000001» не целое число"},
        Refused{"a negative frequency", "1;-3", 1, "строка 1: частота «-3» отрицательна"},
        Refused{"a frequency above the largest total", "1;1000000000000001", 1,
                "строка 1: частота «1000000000000001» больше 10¹⁵, наибольшей суммы частот"},
        Refused{"a frequency beyond every integer type", "1;1E300", 1,
                "строка 1: частота «1E300» больше 10¹⁵, наибольшей суммы частот"},
        Refused{"a value beyond a double", "1E309;3", 1,
                "строка 1: значение «1E309» вне диапазона чисел (по модулю не больше 1,79E308)"},
        Refused{"an interval end beyond a double", "0;-2E308;3", 1,
                "строка 1: конец интервала «-2E308» вне диапазона чисел (по модулю не больше "
                "1,79E308)"},
        Refused{"a value beyond a double but not beyond the extended type", "1E600;3", 1,
                "строка 1: значение «1E600» вне диапазона чисел (по модулю не больше 1,79E308)"},
        Refused{"an exponent too large to read", "1E5000;3", 1,
                "строка 1: значение «1E5000» не число"},
        Refused{"a tab inside a field of a line split by semicolons", "1;2\t3", 1,
                "строка 1: частота «2 3» не число"},
        Refused{"an interval line after value lines", "1;5\n2;5\n2;3;5\n", 3,
                "строка 3: 3 поля, а в первой группе два: ряд значений (xi; ni) и интервальный "
                "ряд (ai; bi; ni) не смешиваются"},
        Refused{"a value line after interval lines", "0;1;5\n1;5\n", 2,
                "строка 2: 2 поля, а в первой группе три: ряд значений (xi; ni) и интервальный "
                "ряд (ai; bi; ni) не смешиваются"},
        Refused{"values out of order", "1;5\n3;5\n2;5\n", 3,
                "строка 3: значение 2 меньше предыдущего (3): значения xi идут по возрастанию"},
        Refused{"a value repeated in another form", "1;5\n1,0;3\n", 2,
                "строка 2: значение 1 повторяет предыдущее: каждое значение xi даётся одной "
                "строкой со своей частотой"},
        Refused{"an interval that starts at its end", "5;5;2", 1,
                "строка 1: начало интервала 5 не меньше его конца 5"},
        Refused{"an interval that starts after its end", "0;1;1\n1;2;1\n5;3;2\n", 3,
                "строка 3: начало интервала 5 не меньше его конца 3"},
        Refused{"overlapping intervals", "0;5;1\n4;8;2\n", 2,
                "строка 2: интервал [4; 8) перекрывается с предыдущим [0; 5): каждый интервал "
                "начинается там, где кончился предыдущий"},
        Refused{"a gap between intervals", "0;5;1\n6;8;2\n", 2,
                "строка 2: между интервалом [6; 8) и предыдущим [0; 5) пропуск: каждый интервал "
                "начинается там, где кончился предыдущий"},
        Refused{"a gap of the last unit of a double", "0;0,3;1\n0,30000000000000004;1;2\n", 2,
                "строка 2: между интервалом [0,30000000000000004; 1) и предыдущим [0; 0,3) "
                "пропуск: каждый интервал начинается там, где кончился предыдущий"},
        Refused{"intervals out of order", "5;10;1\n0;5;2\n", 2,
                "строка 2: интервал [0; 5) лежит ниже предыдущего [5; 10): интервалы идут по "
                "возрастанию"},
        Refused{"the first wrong line wins over a later one", "1;5\n0;3\nx;2\n", 2,
                "строка 2: значение 0 меньше предыдущего (1): значения xi идут по возрастанию"},
        Refused{"lines counted with comments, blank lines and lone CR", "# c\r\n\r\n1;2\r\r x;3", 5,
                "строка 5: значение «x» не число"},
        Refused{"a long text quoted by its start", "Рост студентов первого курса в сантиметрах;5",
                1, "строка 1: значение «Рост студентов первого курса в сантиметр…» не число"},
        Refused{"binary data with NUL bytes", "\x00\x01;\x02"s, 1,
                "строка 1: значение «  » не число"},
        Refused{"a byte-order mark not at the start",
                "1;1\n\xEF\xBB\xBF"
                "2;2\n",
                2,
                "строка 2: значение «\xEF\xBB\xBF"
                "2» не число"},
        Refused{"a total below three", "1;1\n2;1\n", 0,
                "в файле сумма частот n = 2, а нужно не меньше 3"},
        Refused{"frequencies all zero", "1;0\n2;0\n3;0\n", 0,
                "в файле сумма частот n = 0, а нужно не меньше 3"},
        Refused{"a total above the largest", "1;1E15\n2;1\n", 0,
                "в файле сумма частот больше 10¹⁵"},
        Refused{"a total of ten thousand largest frequencies", ValueLines(MaxGroups, "1E15"), 0,
                "в файле сумма частот больше 10¹⁵"},
        Refused{"more groups than allowed", TouchingIntervals(MaxGroups + 1), 0,
                "в файле групп больше 10 000"},
        Refused{"an empty file", "", 0, "в файле нет ни одной группы"},
        Refused{"comments and blank lines only", "\xEF\xBB\xBF# xi; ni\r\n\r\n   \r\n", 0,
                "в файле нет ни одной группы"},
        Refused{"a file too large", std::string(kMaxGroupedFileBytes + 1, '\n'), 0,
                "файл больше 16 МиБ: столько не занимают и 10 000 групп"}),
    [](const testing::TestParamInfo<Refused>& info) {
        // Same rule as for the accepted cases: the replaced sentences must be unique within this
        // instantiation.
        std::string name;
        for (const char c : std::string(info.param.Sentence)) {
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

// The command line answers a file of too few values as it answers a raw one, and a file too
// large as one it cannot read: the refusal says which it is.
TEST(GroupedFile, TellsTooFewValuesAndTooManyBytesFromOtherFaults) {
    // At most one flag is set in a case. Both false means an ordinary fault of the content,
    // whether it has a line number or not.
    struct Case {
        std::string bytes;
        bool tooFew, tooLarge;
    };
    // tooFew covers a total below 3, including a file with no group at all. tooLarge is about
    // bytes only: a total above 1E15 or one group too many leaves it false. The oversized text of
    // blanks holds no group either, yet it must be reported as too large and not as too few. In
    // "1;1\n1;1\n" the frequencies add up to only 2, but the repeated value is the fault reported,
    // so tooFew stays false.
    const Case cases[] = {
        {"", true, false},
        {"# xi; ni\n", true, false},
        {"1;1\n2;1\n", true, false},
        {"1;0\n", true, false},
        {std::string(kMaxGroupedFileBytes + 1, ' '), false, true},
        {"1;1E15\n2;1\n", false, false},
        {TouchingIntervals(MaxGroups + 1), false, false},
        {"1;1\n1;1\n", false, false},
        {"1;1;1;1\n", false, false},
    };
    for (const Case& c : cases) {
        try {
            ParseGroupedBytes(c.bytes);
            // ADD_FAILURE lets the loop go on to the remaining cases, where FAIL would leave the
            // test. Only 20 bytes are quoted because one of the texts is over the size limit.
            ADD_FAILURE() << "accepted: " << c.bytes.substr(0, 20);
        } catch (const EGroupedFile& error) {
            EXPECT_EQ(error.TooFew, c.tooFew) << error.what();
            EXPECT_EQ(error.TooLarge, c.tooLarge) << error.what();
        }
    }
}

TEST(GroupedFile, WritesAFileThatReadsBackTheSame) {
    // 0.1 + 0.2 is not the double nearest 0.3, so it comes back the same only if all 17 digits are
    // written. The zero frequency checks that an empty group is kept.
    const GroupedSample values = Values({{-1.5, 2}, {0.1 + 0.2, 0}, {1E300, 1'000'000'000'000}});
    const std::string bytes = FormatGroupedBytes(values);
    // The writer uses decimal commas, CR LF and a heading that starts with #, which the reader
    // skips as a comment. A large value may take an exponent, but the frequency 1000000000000 is
    // written out in digits.
    EXPECT_EQ(bytes, "# xi; ni\r\n-1,5; 2\r\n0,30000000000000004; 0\r\n1E300; 1000000000000\r\n");
    EXPECT_EQ(ParseGroupedBytes(bytes), values);

    // The middle interval has frequency 0 and must still be written: without it, 155,5 and 161
    // would no longer meet and the reader would refuse the file for a gap.
    const GroupedSample intervals = Intervals({{150, 155.5, 10}, {155.5, 161, 0}, {161, 170, 3}});
    EXPECT_EQ(FormatGroupedBytes(intervals),
              "# ai; bi; ni\r\n150; 155,5; 10\r\n155,5; 161; 0\r\n161; 170; 3\r\n");
    EXPECT_EQ(ParseGroupedBytes(FormatGroupedBytes(intervals)), intervals);
}

class GroupedFileOnDisk : public ScratchFolderTest {};

TEST_F(GroupedFileOnDisk, ReadsAndWritesFilesAndRefusesWhatIsNoFile) {
    const GroupedSample sample = Intervals({{0, 5, 1}, {5, 10, 2}});
    WriteGroupedFile(Path("рост.txt"), sample);
    // The bytes on disk must equal the formatted ones, so writing may not translate line ends; the
    // text already carries CR LF.
    EXPECT_EQ(Contents(Path("рост.txt")), FormatGroupedBytes(sample));
    EXPECT_EQ(ReadGroupedFile(Path("рост.txt")), sample);

    // A missing file is told by its error code, while a folder given for reading has an exception
    // type of its own. Writing to a folder is reported as access denied.
    EXPECT_EQ(CodeOf([&] { ReadGroupedFile(Path("нет.txt")); }), kFileNotFound);
    EXPECT_THROW(ReadGroupedFile(Path(".")), ENotARegularFile);
    EXPECT_EQ(CodeOf([&] { WriteGroupedFile(Path("."), sample); }), kAccessDenied);

    Put(Path("большой.txt"), std::string(kMaxGroupedFileBytes + 1, '#'));
    try {
        ReadGroupedFile(Path("большой.txt"));
        FAIL() << "a file too large was read";
    } catch (const EGroupedFile& error) {
        // Too many bytes is a fault of the file as a whole, so no line is named.
        EXPECT_EQ(error.Line, 0);
    }
    // The fault is in the second line, whose frequency 2,5 is not whole. Reading from disk must
    // pass on the line number that the parser found.
    Put(Path("дробные.txt"), "1;1\n2;2,5\n");
    try {
        ReadGroupedFile(Path("дробные.txt"));
        FAIL() << "a fractional frequency was read";
    } catch (const EGroupedFile& error) {
        EXPECT_EQ(error.Line, 2);
    }
}

} // namespace
} // namespace pelor
