// SPDX-License-Identifier: MIT
// The reading of --grouped: it marks the one sample file as a file of groups for the window, a
// report and a check alike, wherever it stands, and every misuse is refused with its reason.
#include "arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace pelor {
namespace {

// Runs argument lists through ParseArguments and compares the fields of the result with those in
// the case. Accepted lists are checked for action, file and the grouped flag; refused ones for the
// exact message. In both suites the case's Name is printed on failure and also becomes part of the
// test's name, so within a suite names must still differ once every character but an ASCII letter
// is turned into an underscore. The tests share no state and can run in any order.
struct GroupedCase {
    std::string Name;
    // The views own no text. String literals outlive the stored cases; a view of a temporary
    // string would dangle by the time the test runs.
    std::vector<std::string_view> Arguments;
    Arguments::Action Action;
    std::string File;
    bool Grouped;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// GroupedCase; without it a failure shows the case as raw bytes.
void PrintTo(const GroupedCase& c, std::ostream* out) {
    *out << c.Name;
}

class GroupedOptionTest : public ::testing::TestWithParam<GroupedCase> {};

TEST_P(GroupedOptionTest, marksTheSampleFile) {
    const GroupedCase& c = GetParam();
    const Arguments parsed = ParseArguments(c.Arguments);
    // Stops here on a wrong action, since the other fields then tell little, and prints the
    // refusal to show why the list was turned down.
    ASSERT_EQ(parsed.action, c.Action) << parsed.refusal;
    EXPECT_EQ(parsed.sampleFile, c.File);
    EXPECT_EQ(parsed.grouped, c.Grouped);
}

using Action = Arguments::Action;

// GoogleTest takes only letters, digits and underscores here: "a check of groups" becomes
// a_check_of_groups. Digits are replaced too, so names that differ only in a digit would collide.
std::string CaseName(const ::testing::TestParamInfo<GroupedCase>& info) {
    std::string name;
    for (const char ch : info.param.Name)
        name += (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ? ch : '_';
    return name;
}

// With both --check and --report the action is Report; --check alone gives Check. The last case
// expects false, so a flag that is set regardless would not pass.
INSTANTIATE_TEST_SUITE_P(
    Options, GroupedOptionTest,
    ::testing::Values(
        GroupedCase{"the window with a file of groups",
                    {"--grouped", "g.txt"},
                    Action::Window,
                    "g.txt",
                    true},
        GroupedCase{
            "the option after the file", {"g.txt", "--grouped"}, Action::Window, "g.txt", true},
        GroupedCase{"a report of groups",
                    {"--report", "-", "--grouped", "g.txt", "--law", "uniform"},
                    Action::Report,
                    "g.txt",
                    true},
        GroupedCase{"a check of groups with a report",
                    {"--check", "a.txt", "--grouped", "g.txt", "--report=r.pdf"},
                    Action::Report,
                    "g.txt",
                    true},
        GroupedCase{"a check of groups",
                    {"--check", "a.txt", "--grouped", "g.txt"},
                    Action::Check,
                    "g.txt",
                    true},
        GroupedCase{"a name that looks like an option after the end of options",
                    {"--grouped", "--", "--grouped"},
                    Action::Window,
                    "--grouped",
                    true},
        GroupedCase{"a raw file is no file of groups",
                    {"--report", "-", "s.txt"},
                    Action::Report,
                    "s.txt",
                    false}),
    CaseName);

TEST(GroupedOption, leavesQtItsOwnOptions) {
    const Arguments parsed = ParseArguments({"-style", "fusion", "--grouped", "g.txt"});
    ASSERT_EQ(parsed.action, Arguments::Action::Window) << parsed.refusal;
    EXPECT_EQ(parsed.qtOptions, (std::vector<std::string>{"-style", "fusion"}));
    EXPECT_TRUE(parsed.grouped);
}

struct MisuseCase {
    std::string Name;
    std::vector<std::string_view> Arguments;
    // Compared whole, so any rewording of the parser's message must be repeated here.
    std::string Refusal;
};

void PrintTo(const MisuseCase& c, std::ostream* out) {
    *out << c.Name;
}

class GroupedMisuseTest : public ::testing::TestWithParam<MisuseCase> {};

TEST_P(GroupedMisuseTest, isRefusedWithItsReason) {
    const Arguments parsed = ParseArguments(GetParam().Arguments);
    EXPECT_EQ(parsed.action, Arguments::Action::Refused);
    EXPECT_EQ(parsed.refusal, GetParam().Refusal);
}

// The set of variants also ends in --grouped with no file, yet the message expected is the one
// about --variants, which fixes which refusal wins.
INSTANTIATE_TEST_SUITE_P(
    Options, GroupedMisuseTest,
    ::testing::Values(
        MisuseCase{"the window without the file",
                   {"--grouped"},
                   "не указан файл сгруппированных данных после --grouped"},
        MisuseCase{"a report without the file",
                   {"--report", "-", "--grouped"},
                   "не указан файл сгруппированных данных"},
        MisuseCase{"the option with a value",
                   {"--grouped=g.txt"},
                   "у параметра «--grouped» не бывает значения"},
        MisuseCase{
            "two files", {"--grouped", "g.txt", "h.txt"}, "указано больше одного файла выборки"},
        MisuseCase{"two files of a report",
                   {"--report", "-", "--grouped", "g.txt", "s.txt"},
                   "указано больше одного файла выборки"},
        MisuseCase{"a set of variants",
                   {"--variants", "3", "--mean", "0", "--sd", "1", "--size", "10", "--out", "d",
                    "--grouped"},
                   "с --variants не бывает файла выборки, --check и параметров отчёта (--report, "
                   "--alpha, --student, --group, --variant, --teacher, --no-working)"}),
    [](const ::testing::TestParamInfo<MisuseCase>& info) {
        // The same replacement as in CaseName, which cannot serve here because it takes the info
        // of a GroupedCase.
        std::string name;
        for (const char ch : info.param.Name)
            name += (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ? ch : '_';
        return name;
    });

} // namespace
} // namespace pelor
