// SPDX-License-Identifier: MIT
// The planner of every chart's axes, on ranges of every kind: each plan is checked for what a
// reader relies on (few ticks, labels that name exactly the ticks they stand at, ascending and
// inside the axis), and where the labels are known, against them.
#include "axis_plan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace pelor {
namespace {

using Real = long double;
using Labels = std::vector<std::string>;

constexpr Real kLargest = std::numeric_limits<double>::max();
constexpr Real kSmallest = std::numeric_limits<double>::denorm_min();

// A label as an exact decimal: digits times ten to the exponent. nullopt for anything that is
// not the planner's notation ("-12,5", "0,001", "2,5E-311").
// Wide enough for a label's digits aligned to its neighbours' exponent.
__extension__ using Wide = __int128;

struct Decimal {
    Wide digits = 0;
    int exponent = 0;
};

std::optional<Decimal> ParseDecimal(const std::string& text) {
    Decimal value;
    std::size_t at = 0;
    const bool negative = text.starts_with('-');
    if (negative)
        ++at;
    bool any = false, comma = false;
    for (; at < text.size() && text[at] != 'E'; ++at) {
        if (text[at] == ',' && !comma) {
            comma = true;
            continue;
        }
        if (text[at] < '0' || text[at] > '9')
            return std::nullopt;
        value.digits = value.digits * 10 + (text[at] - '0');
        any = true;
        if (comma)
            --value.exponent;
    }
    if (!any || value.digits > Wide(1e30))
        return std::nullopt;
    if (at < text.size())
        value.exponent += std::atoi(text.c_str() + at + 1);
    if (negative)
        value.digits = -value.digits;
    return value;
}

Real ValueOf(std::string text) {
    for (char& c : text) {
        if (c == ',')
            c = '.';
    }
    return std::strtold(text.c_str(), nullptr);
}

// Empty if the plan is sound, else what is wrong with it.
std::string Fault(const AxisPlan& plan) {
    if (plan.ticks < 1 || plan.ticks > kMostAxisTicks)
        return std::to_string(plan.ticks) + " ticks";
    if (plan.labels.size() != std::size_t(plan.ticks))
        return "labels and ticks differ in number";
    if (!(plan.min < plan.max) || !(plan.unit > 0))
        return "an empty axis or step";
    std::vector<Decimal> decimals;
    for (int i = 0; i < plan.ticks; ++i) {
        const std::string& label = plan.labels[std::size_t(i)];
        const std::optional<Decimal> decimal = ParseDecimal(label);
        if (!decimal)
            return "label " + label + " is not a decimal";
        decimals.push_back(*decimal);
        // The label names the tick it stands at: within a millionth of a step.
        const Real tick = plan.fromAxis(i);
        if (!(std::fabs(ValueOf(label) - tick) <= plan.unit * 1e-6L))
            return "label " + label + " stands elsewhere";
        if (tick < plan.min - plan.unit * 1e-9L || tick > plan.max + plan.unit * 1e-9L)
            return "label " + label + " outside the axis";
    }
    // Exact decimals: the same step, digit for digit, between every two neighbours.
    int exponent = std::numeric_limits<int>::max();
    for (const Decimal& d : decimals) {
        if (d.digits != 0)
            exponent = std::min(exponent, d.exponent);
    }
    std::vector<Wide> aligned;
    for (const Decimal& d : decimals) {
        Wide digits = d.digits;
        for (int e = d.exponent; digits != 0 && e > exponent; --e)
            digits *= 10;
        aligned.push_back(digits);
    }
    for (std::size_t i = 1; i < aligned.size(); ++i) {
        if (!(aligned[i] > aligned[i - 1]))
            return "labels not ascending at " + plan.labels[i];
        if (aligned[i] - aligned[i - 1] != aligned[1] - aligned[0])
            return "uneven step at " + plan.labels[i];
    }
    return {};
}

bool AnyFit(const Labels&) {
    return true;
}

struct RangeCase {
    const char* name;
    Real lo;
    Real hi;
    bool roundEnds;
    Real minimumUnit;
    Labels labels; ///< empty: only the plan's soundness is checked
};

void PrintTo(const RangeCase& c, std::ostream* out) {
    *out << c.name;
}

class AxisPlanTest : public testing::TestWithParam<RangeCase> {};

TEST_P(AxisPlanTest, LabelsEveryTickExactly) {
    const RangeCase& c = GetParam();
    const AxisRange range = WidenEmptyRange(c.lo, c.hi);
    const AxisPlan plan =
        PlanAxis(range.min, range.max, c.roundEnds, c.roundEnds, c.minimumUnit, AnyFit);
    EXPECT_EQ(Fault(plan), "");
    if (!c.labels.empty()) {
        EXPECT_EQ(plan.labels, c.labels);
    }
    if (c.roundEnds) {
        // Out to the steps, or onto one that the end misses by rounding noise only.
        EXPECT_LE(plan.min, range.min + plan.unit * 1e-9L);
        EXPECT_GE(plan.max, range.max - plan.unit * 1e-9L);
    } else {
        EXPECT_EQ(plan.min, range.min);
        EXPECT_EQ(plan.max, range.max);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, AxisPlanTest,
    testing::Values(
        RangeCase{"the five values from 25000 to 78000",
                  25000,
                  78000,
                  true,
                  0,
                  {"20000", "30000", "40000", "50000", "60000", "70000", "80000"}},
        RangeCase{"heights from 1510 to 1890",
                  1510,
                  1890,
                  true,
                  0,
                  {"1500", "1550", "1600", "1650", "1700", "1750", "1800", "1850", "1900"}},
        RangeCase{"frequencies up to 1,02 with the hundredth as the finest step",
                  0,
                  1.02,
                  true,
                  0.01,
                  {"0", "0,2", "0,4", "0,6", "0,8", "1", "1,2"}},
        RangeCase{
            "a range below the finest step still gets steps of its own",
            0,
            0.004,
            true,
            0.01,
            {"0", "0,0005", "0,001", "0,0015", "0,002", "0,0025", "0,003", "0,0035", "0,004"}},
        RangeCase{"negative values", -1700.5, -1699.25, true, 0, {}},
        RangeCase{"across zero",
                  -0.3,
                  0.7,
                  true,
                  0,
                  {"-0,3", "-0,2", "-0,1", "0", "0,1", "0,2", "0,3", "0,4", "0,5", "0,6", "0,7"}},
        RangeCase{"all values 0",
                  0,
                  0,
                  true,
                  0,
                  {"-1", "-0,8", "-0,6", "-0,4", "-0,2", "0", "0,2", "0,4", "0,6", "0,8", "1"}},
        RangeCase{"all values 83", 83, 83, true, 0, {}},
        RangeCase{"all values the largest double", kLargest, kLargest, true, 0, {}},
        RangeCase{"all values the smallest subnormal", kSmallest, kSmallest, true, 0, {}},
        RangeCase{
            "the largest doubles of both signs",
            -kLargest,
            kLargest,
            true,
            0,
            {"-2E308", "-1,5E308", "-1E308", "-5E307", "0", "5E307", "1E308", "1,5E308", "2E308"}},
        RangeCase{"the largest negative doubles", -kLargest, -1e308, true, 0, {}},
        RangeCase{"subnormal values only",
                  5e-324,
                  2e-310,
                  true,
                  0,
                  {"0", "2E-311", "4E-311", "6E-311", "8E-311", "1E-310", "1,2E-310", "1,4E-310",
                   "1,6E-310", "1,8E-310", "2E-310"}},
        RangeCase{
            "a span of a few units in the last place, not rounded", 1, 1 + 0x1p-50L, false, 0, {}},
        RangeCase{"a span below the eighteenth digit, where a label could not be exact",
                  1,
                  1 + 1e-18L,
                  false,
                  0,
                  {"1"}},
        RangeCase{"a span of a millionth of the centre near 1E15", 1e15, 1e15 + 1e9, true, 0, {}},
        RangeCase{"a zoom into 1E300 of both signs", -1e300, 1e300, false, 0, {}},
        RangeCase{"values between 1E-6 and the fifth digit", 1e-6, 1.00003e-6, true, 0, {}}),
    [](const testing::TestParamInfo<RangeCase>& info) {
        std::string name;
        for (const char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// With less room the planner takes the next coarser round step, and never more than two
// ticks are refused: an axis too short for any two labels still shows its ends' steps.
TEST(AxisPlanRoom, TakesCoarserStepsUntilTheLabelsFit) {
    struct Room {
        std::size_t mostLabels;
        Labels labels;
    };
    const Room rooms[] = {
        {11, {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}},
        {6, {"0", "20", "40", "60", "80", "100"}},
        {3, {"0", "50", "100"}},
        {0, {"0", "100"}},
    };
    for (const Room& room : rooms) {
        int asked = 0;
        const AxisPlan plan = PlanAxis(0, 100, true, true, 0, [&](const Labels& labels) {
            ++asked;
            return labels.size() <= room.mostLabels;
        });
        EXPECT_EQ(plan.labels, room.labels) << room.mostLabels << " labels of room";
        EXPECT_EQ(Fault(plan), "");
        EXPECT_GT(asked, 0);
    }
}

// One notation for a whole axis, chosen by its largest value (fixed from 1E-5 up to below
// 1E15): a tick of 5E-7 beside 0,000005 would read as another kind of number.
TEST(AxisPlanNotation, OneNotationPerAxis) {
    struct Notation {
        Real lo, hi;
        Labels labels;
    };
    const Notation cases[] = {
        {0,
         5e-6L,
         {"0", "5E-7", "1E-6", "1,5E-6", "2E-6", "2,5E-6", "3E-6", "3,5E-6", "4E-6", "4,5E-6",
          "5E-6"}},
        {0,
         5e-5L,
         {"0", "0,000005", "0,00001", "0,000015", "0,00002", "0,000025", "0,00003", "0,000035",
          "0,00004", "0,000045", "0,00005"}},
        {0,
         5e14L,
         {"0", "50000000000000", "100000000000000", "150000000000000", "200000000000000",
          "250000000000000", "300000000000000", "350000000000000", "400000000000000",
          "450000000000000", "500000000000000"}},
        {0,
         5e15L,
         {"0", "5E14", "1E15", "1,5E15", "2E15", "2,5E15", "3E15", "3,5E15", "4E15", "4,5E15",
          "5E15"}},
    };
    for (const Notation& c : cases)
        EXPECT_EQ(PlanAxis(c.lo, c.hi, true, true, 0, AnyFit).labels, c.labels);
}

} // namespace
} // namespace pelor
