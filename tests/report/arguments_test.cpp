// SPDX-License-Identifier: MIT
// The reading of the title block's options and of --no-working: each field the option it comes
// from, kept as one line of well-formed UTF-8, and every misuse refused with its reason.
#include "arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace pelor {
namespace {

// Feeds command lines to ParseArguments and compares the returned Arguments with what a table row
// expects. Accepted lines run through one parameterised test, which checks the title fields, the
// working flag and the two file names. Refused lines run through a second, which checks the action
// and the exact refusal text. A last plain test covers a file name that looks like an option. The
// rows share no state, so they can run in any order, and a new rule usually needs only a new row.
// Rows are filled by position: Student, Group, Variant, Teacher are all strings, so two swapped
// values still compile.
struct TitleCase {
    // Becomes the end of the test's name once its non-letters are replaced, so it must stay
    // distinct from the other rows after that replacement.
    std::string Name;
    // The views hold no text of their own. The rows fill them from string literals, which live as
    // long as the program; a view of a temporary string would dangle before the test runs.
    std::vector<std::string_view> Arguments;
    std::string Student;
    std::string Group;
    std::string Variant;
    std::string Teacher;
    // True is the expected value unless the row passes --no-working.
    bool IncludeWorking;
};

// Empty on purpose: it only ties the row type to the tests, which read their row through GetParam.
class TitleOptionsTest : public ::testing::TestWithParam<TitleCase> {};

// The two file names are compared with fixed values, so a row added to this table has to pass
// "--report", "-" and "s.txt" somewhere among its arguments.
TEST_P(TitleOptionsTest, fillTheirOwnFields) {
    const TitleCase& c = GetParam();
    const Arguments parsed = ParseArguments(c.Arguments);
    // ASSERT stops the row here, since the fields of a refused line would only add misleading
    // failures; the refusal text is printed to tell why.
    ASSERT_EQ(parsed.action, Arguments::Action::Report) << parsed.refusal;
    EXPECT_EQ(parsed.student, c.Student);
    EXPECT_EQ(parsed.group, c.Group);
    EXPECT_EQ(parsed.variant, c.Variant);
    EXPECT_EQ(parsed.teacher, c.Teacher);
    EXPECT_EQ(parsed.includeWorking, c.IncludeWorking);
    EXPECT_EQ(parsed.sampleFile, "s.txt");
    EXPECT_EQ(parsed.reportFile, "-");
}

// Expected texts stand in field order, not in the order typed: "--teacher" comes first in the
// second row, yet its value is the last string. "--group=a=b" gives "a=b", so only the first
// equals sign separates, and "-Ё-" after "--student" is taken as a value despite its dash. In the
// malformed row the teacher's first five bytes give five U+FFFD, while the well-formed pair C2 85
// becomes one blank before "x".
INSTANTIATE_TEST_SUITE_P(
    Options, TitleOptionsTest,
    ::testing::Values(
        TitleCase{"none", {"--report", "-", "s.txt"}, "", "", "", "", true},
        TitleCase{"all four and no working, in any order",
                  {"--teacher", "Петров П. П.", "--no-working", "--report", "-", "--variant", "7",
                   "--group=ПМ-21", "s.txt", "--student", "Иванов И. И."},
                  "Иванов И. И.",
                  "ПМ-21",
                  "7",
                  "Петров П. П.",
                  false},
        TitleCase{"a value that begins with a dash or holds an equals sign",
                  {"--report", "-", "--student", "-Ё-", "--group=a=b", "s.txt"},
                  "-Ё-",
                  "a=b",
                  "",
                  "",
                  true},
        TitleCase{"the last of an option given twice",
                  {"--variant", "3", "--report", "-", "--variant", "4", "s.txt"},
                  "",
                  "",
                  "4",
                  "",
                  true},
        TitleCase{"an empty value, left out like one not given",
                  {"--report", "-", "--student", "", "--teacher=", "s.txt"},
                  "",
                  "",
                  "",
                  "",
                  true},
        TitleCase{"line ends and tabs as blanks, outer blanks dropped",
                  {"--report", "-", "--student", "  Иванов\nИван\tИванович \r\n", "s.txt"},
                  "Иванов Иван Иванович",
                  "",
                  "",
                  "",
                  true},
        // Latin-1 "Müller", a lone continuation byte, a cut sequence, an overlong "/", a
        // surrogate, a C1 control: each byte that is not UTF-8 is one U+FFFD.
        TitleCase{"bytes that are not UTF-8 as U+FFFD",
                  {"--report", "-", "--student", "M\xFCller", "--group", "a\x80z", "--variant",
                   "\xD0", "--teacher", "\xC0\xAF\xED\xA0\x80\xC2\x85x", "s.txt"},
                  "M\uFFFDller",
                  "a\uFFFDz",
                  "\uFFFD",
                  "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD x",
                  true},
        TitleCase{"four-byte letters and the end of Unicode stay",
                  {"--report", "-", "--student", "\U0001D4D0\U0010FFFF", "s.txt"},
                  "\U0001D4D0\U0010FFFF",
                  "",
                  "",
                  "",
                  true}),
    [](const ::testing::TestParamInfo<TitleCase>& info) {
        // GoogleTest accepts only ASCII letters, digits and underscores in a parameter's name and
        // stops on duplicates. Digits are replaced here too, so "UTF-8 as" ends up as "UTF___as",
        // and two names differing only in digits or punctuation would clash.
        std::string name;
        for (const char ch : info.param.Name)
            name += (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ? ch : '_';
        return name;
    });

// A command line that must be refused, with the message expected for it.
struct MisuseCase {
    std::string Name;
    std::vector<std::string_view> Arguments;
    // Compared as a whole, so any change of wording or quotation marks in the parser's message has
    // to be made here as well.
    std::string Refusal;
};

class TitleMisuseTest : public ::testing::TestWithParam<MisuseCase> {};

// Both checks are EXPECT, so a line wrongly accepted also shows the refusal text that came back.
TEST_P(TitleMisuseTest, isRefusedWithItsReason) {
    const Arguments parsed = ParseArguments(GetParam().Arguments);
    EXPECT_EQ(parsed.action, Arguments::Action::Refused);
    EXPECT_EQ(parsed.refusal, GetParam().Refusal);
}

// The first three rows have a sample file but no report. "--teacher=" is refused there although
// its value is empty, so it is the option's presence that counts, not the field's content. The
// messages quote the option with its dashes as typed, but without an attached value:
// "--no-working=yes" is reported as "--no-working".
INSTANTIATE_TEST_SUITE_P(Options, TitleMisuseTest,
                         ::testing::Values(MisuseCase{"a title field without a report",
                                                      {"--student", "Иванов", "s.txt"},
                                                      "не указан файл отчёта: --report ФАЙЛ"},
                                           MisuseCase{"no working without a report",
                                                      {"--no-working", "s.txt"},
                                                      "не указан файл отчёта: --report ФАЙЛ"},
                                           MisuseCase{"an empty field without a report",
                                                      {"--teacher=", "s.txt"},
                                                      "не указан файл отчёта: --report ФАЙЛ"},
                                           MisuseCase{"a field without its value",
                                                      {"--report", "-", "s.txt", "--group"},
                                                      "отсутствует значение после «--group»"},
                                           MisuseCase{
                                               "no working with a value",
                                               {"--report", "-", "--no-working=yes", "s.txt"},
                                               "у параметра «--no-working» не бывает значения"},
                                           MisuseCase{"a single dash is no option of ours",
                                                      {"--report", "-", "-student", "x", "s.txt"},
                                                      "неизвестный параметр «-student»"},
                                           MisuseCase{"a misspelt option",
                                                      {"--report", "-", "--students", "x", "s.txt"},
                                                      "неизвестный параметр «--students»"}),
                         [](const ::testing::TestParamInfo<MisuseCase>& info) {
                             // Same replacement as in the table above, for the same GoogleTest
                             // naming rule.
                             std::string name;
                             for (const char ch : info.param.Name)
                                 name += (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ? ch
                                                                                              : '_';
                             return name;
                         });

// After "--" an option's name is a file's name, and fills no field.
TEST(TitleOptions, afterTheEndOfOptionsAreFileNames) {
    // Read as an option, "--student" would lack its value here, being the last argument. With no
    // report asked for, a lone file name leads to the Window action.
    const Arguments parsed = ParseArguments({"--", "--student"});
    EXPECT_EQ(parsed.action, Arguments::Action::Window);
    EXPECT_EQ(parsed.sampleFile, "--student");
    EXPECT_EQ(parsed.student, "");
}

} // namespace
} // namespace pelor
