// SPDX-License-Identifier: MIT
// The reading of the conventions' options: each sets its own choice and no other, with a report
// or a check only, and a value not offered is refused with the values that are.
#include "arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace pelor {
namespace {

// Parses command lines and compares the resulting conventions as one whole value, so a choice that
// changes by mistake fails the row just as a missing one does. Expected values start from a
// default Conventions, and With alters only what the row's option should alter. A second table
// holds the refused lines with their full messages, which name the values on offer. Both tables go
// through ParseArguments alone and share no state beyond the constant text of the k values.
struct ConventionCase {
    const char* Name;
    std::vector<std::string_view> Arguments;
    // An empty {} in a row stands for the defaults.
    Conventions Expected;
};

// Builds an expected value from the defaults by letting the callable change a local copy, which is
// then returned. The callable must take its argument by reference: by value it would still
// compile, but its change would be lost and the row would expect plain defaults.
Conventions With(auto change) {
    Conventions c;
    change(c);
    return c;
}

// Carries only the row type; there is no set-up to share between rows.
class ConventionOptionsTest : public ::testing::TestWithParam<ConventionCase> {};

// The action is only required not to be Refused, because the table mixes reports with a check, and
// the two need not give the same action.
TEST_P(ConventionOptionsTest, setTheirOwnChoice) {
    const ConventionCase& c = GetParam();
    const Arguments parsed = ParseArguments(c.Arguments);
    ASSERT_NE(parsed.action, Arguments::Action::Refused) << parsed.refusal;
    // The comparison yields a plain bool, so a failure does not show which choice differs; the
    // row's name is the clue.
    EXPECT_TRUE(parsed.conventions == c.Expected);
}

// The first two rows expect the same value, which pins the defaults: naming "course", "expected",
// "left", "corrected", "jumps" and "interpolated" must equal naming nothing. If a default changes,
// the second row has to change with it. The rows after them move one choice away from its default.
// For "--k 5 --k sturges" the expected value is built without the 5, so its typed count stays at
// the default.
INSTANTIATE_TEST_SUITE_P(
    Options, ConventionOptionsTest,
    ::testing::Values(
        ConventionCase{"none", {"--report", "-", "s.txt"}, {}},
        ConventionCase{"the defaults named",
                       {"--report", "-", "--k", "course", "--merge", "expected", "--merge-to",
                        "left", "--sigma", "corrected", "--ks-at", "jumps", "--quartiles",
                        "interpolated", "s.txt"},
                       {}},
        ConventionCase{"sturges",
                       {"--report", "-", "--k", "sturges", "s.txt"},
                       With([](Conventions& c) { c.Intervals = IntervalRule::Sturges; })},
        ConventionCase{"typed k with a check",
                       {"--check", "a.txt", "--k=12", "s.txt"},
                       With([](Conventions& c) {
                           // A typed number sets two members: "--k=12" must give both the Typed
                           // rule and the count 12.
                           c.Intervals = IntervalRule::Typed;
                           c.TypedIntervals = 12;
                       })},
        ConventionCase{"the last k given holds",
                       {"--report", "-", "--k", "5", "--k", "sturges", "s.txt"},
                       With([](Conventions& c) { c.Intervals = IntervalRule::Sturges; })},
        ConventionCase{"merge observed",
                       {"--report", "-", "--merge=observed", "s.txt"},
                       With([](Conventions& c) { c.Merge = MergeMeasure::Observed; })},
        ConventionCase{"merge to smaller",
                       {"--report", "-", "--merge-to", "smaller", "s.txt"},
                       With([](Conventions& c) { c.MergeTo = MergeDirection::Smaller; })},
        ConventionCase{"sigma biased",
                       {"--report", "-", "--sigma", "biased", "s.txt"},
                       With([](Conventions& c) { c.Sigma = SigmaEstimate::Biased; })},
        ConventionCase{"ks at bounds",
                       {"--report", "-", "--ks-at", "bounds", "s.txt"},
                       With([](Conventions& c) { c.KolmogorovAt = KolmogorovPoints::Bounds; })},
        ConventionCase{"quartiles halves",
                       {"--report", "-", "--quartiles", "halves", "s.txt"},
                       With([](Conventions& c) { c.Quartiles = QuartileRule::Halves; })}),
    [](const ::testing::TestParamInfo<ConventionCase>& info) {
        // Name is a bare character pointer here, so it is wrapped in a std::string to be looped
        // over; that temporary lives until the loop ends. Characters other than ASCII letters
        // become underscores to satisfy GoogleTest's naming rule.
        std::string name;
        for (const char ch : std::string(info.param.Name))
            name += (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ? ch : '_';
        return name;
    });

// A line that must be refused and the complete message expected, compared character by character.
struct RefusalCase {
    const char* Name;
    std::vector<std::string_view> Arguments;
    std::string Refusal;
};

class ConventionRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

// The message is checked even when the action is wrong, which helps to tell a line accepted by
// mistake from one refused for another reason.
TEST_P(ConventionRefusalTest, isRefusedWithItsReason) {
    const Arguments parsed = ParseArguments(GetParam().Arguments);
    EXPECT_EQ(parsed.action, Arguments::Action::Refused);
    EXPECT_EQ(parsed.refusal, GetParam().Refusal);
}

// Shared ending of the messages about a bad "--k" value. The range it states, 2 to 99, is why the
// table tries 1 and 100, the nearest numbers outside it.
const std::string KValues = "course, sturges или целое число от 2 до 99";

// Values are matched strictly: "+5" is refused though 5 is in range, and "Sturges" though
// "sturges" is offered. "left" belongs to "--merge-to" and is refused for "--merge", so the
// options do not share their lists. A refused value is quoted as typed, an empty one as empty
// quotation marks. Conventions given with "--variants" get a message of their own, not the one
// asking for a report.
INSTANTIATE_TEST_SUITE_P(
    Options, ConventionRefusalTest,
    ::testing::Values(
        RefusalCase{"without a report",
                    {"--sigma", "biased", "s.txt"},
                    "не указан файл отчёта: --report ФАЙЛ"},
        RefusalCase{"with variants",
                    {"--variants", "3", "--k", "sturges"},
                    "соглашения (--k, --merge, --merge-to, --sigma, --ks-at, --quartiles) "
                    "задаются только с --report или --check"},
        RefusalCase{"k of one",
                    {"--report", "-", "--k", "1", "s.txt"},
                    "неверное значение «1» параметра «--k»: " + KValues},
        RefusalCase{"k of a hundred",
                    {"--report", "-", "--k", "100", "s.txt"},
                    "неверное значение «100» параметра «--k»: " + KValues},
        RefusalCase{"k with a sign",
                    {"--report", "-", "--k=+5", "s.txt"},
                    "неверное значение «+5» параметра «--k»: " + KValues},
        RefusalCase{"k empty",
                    {"--report", "-", "--k=", "s.txt"},
                    "неверное значение «» параметра «--k»: " + KValues},
        RefusalCase{"k in capitals",
                    {"--report", "-", "--k", "Sturges", "s.txt"},
                    "неверное значение «Sturges» параметра «--k»: " + KValues},
        RefusalCase{"merge unknown",
                    {"--report", "-", "--merge", "left", "s.txt"},
                    "неверное значение «left» параметра «--merge»: expected или observed"},
        RefusalCase{"merge to unknown",
                    {"--report", "-", "--merge-to", "right", "s.txt"},
                    "неверное значение «right» параметра «--merge-to»: left или smaller"},
        RefusalCase{"sigma unknown",
                    {"--check", "a.txt", "--sigma", "S", "s.txt"},
                    "неверное значение «S» параметра «--sigma»: corrected или biased"},
        RefusalCase{"ks at unknown",
                    {"--report", "-", "--ks-at", "ends", "s.txt"},
                    "неверное значение «ends» параметра «--ks-at»: jumps или bounds"},
        RefusalCase{"quartiles unknown",
                    {"--report", "-", "--quartiles", "tukey", "s.txt"},
                    "неверное значение «tukey» параметра «--quartiles»: interpolated или "
                    "halves"},
        RefusalCase{"a value missing",
                    {"--report", "-", "s.txt", "--ks-at"},
                    "отсутствует значение после «--ks-at»"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) {
        // Row names must remain distinct after this replacement, or GoogleTest stops at
        // registration: "k of one" becomes "k_of_one".
        std::string name;
        for (const char ch : std::string(info.param.Name))
            name += (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ? ch : '_';
        return name;
    });

} // namespace
} // namespace pelor
