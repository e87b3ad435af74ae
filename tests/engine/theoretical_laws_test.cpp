// SPDX-License-Identifier: MIT
#include "theoretical_laws.h"

#include "case_name.h"
#include "criteria_test_support.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace pelor {
namespace {

// Checks how the normal, uniform and exponential laws are fitted to a sample, what their
// distribution and density give, and which points their curves deliver to a sink. The
// parameterized tests fit these ten numbers once per row of LawCases: one compares with figures
// from R, the other checks the shape of both curves. The LawCurves tests then cover the edges of
// the uniform density and the inputs that must deliver no points. The expected figures in LawCases
// derive from this sample, so a changed value here means running the R command again.
const std::vector<double> Worked = {1, 2, 2.5, 3, 4, 4, 5.5, 6, 7, 7};

// F(3) and f(3) of each law fitted to the worked sample, from R:
// Rscript -e 'x <- c(1,2,2.5,3,4,4,5.5,6,7,7); m <- mean(x); s <- sd(x);
//   a <- m - sqrt(3)*s; b <- m + sqrt(3)*s;
//   sprintf("%.15g", c(pnorm(3,m,s), dnorm(3,m,s), punif(3,a,b), dunif(3,a,b),
//                      pexp(3,1/m), dexp(3,1/m), a, b, 1/m))'
struct LawCase {
    // Goes through CaseName to become the test's name, and is what a failing case prints.
    const char* Sentence;
    TheoreticalLaw Law;
    // What First and Second hold depends on the law: mean and S, the ends a and b, or λ and an
    // unused 0.
    double First;
    double Second;
    double F3;
    double Density3;
    // Six significant digits with a decimal comma: 7.85604522218567 becomes 7,85605.
    const char* Parameters;
};

std::ostream& operator<<(std::ostream& out, const LawCase& c) {
    return out << c.Sentence;
}

const LawCase LawCases[] = {
    {"the normal law takes the mean and S", TheoreticalLaw::Normal, 4.2, 2.11081869319834,
     0.284847821524558, 0.160797346913444, "a = 4,2; σ = 2,11082"},
    {"the uniform law spreads root three S either side of the mean", TheoreticalLaw::Uniform,
     0.54395477781433, 7.85604522218567, 0.335888244390668, 0.13675979634111,
     "a = 0,54395; b = 7,85605"},
    {"the exponential law takes one over the mean", TheoreticalLaw::Exponential, 0.238095238095238,
     0, 0.510458340443047, 0.116557537989751, "λ = 0,238095"},
};

class FittedLaw : public ::testing::TestWithParam<LawCase> {};

TEST_P(FittedLaw, AgreesWithR) {
    const LawCase& c = GetParam();
    const LawFit fit = FitLaw(SampleOf(Worked), c.Law);
    ASSERT_TRUE(fit.Defined) << fit.Reason;
    EXPECT_NEAR(static_cast<double>(fit.First), c.First, 1e-13);
    EXPECT_NEAR(static_cast<double>(fit.Second), c.Second, 1e-13);
    EXPECT_NEAR(static_cast<double>(LawDistribution(fit, 3)), c.F3, 1e-14);
    EXPECT_NEAR(static_cast<double>(LawDensity(fit, 3)), c.Density3, 1e-14);
    EXPECT_EQ(LawParametersText(fit), c.Parameters);
}

TEST_P(FittedLaw, CurvesRunFromEndToEndWithXNeverDecreasing) {
    const LawFit fit = FitLaw(SampleOf(Worked), GetParam().Law);
    for (const bool density : {true, false}) {
        std::vector<ChartPoint> points;
        const PointSink sink = [&](ChartPoint p) { points.push_back(p); };
        if (density) {
            LawDensityPoints(fit, -1, 9, sink);
        } else {
            LawDistributionPoints(fit, -1, 9, sink);
        }
        // A lower bound, not an exact count, because the edges of the uniform density add points
        // of their own.
        ASSERT_GE(points.size(), 201u);
        EXPECT_EQ(points.front().x, -1);
        EXPECT_EQ(points.back().x, 9);
        for (std::size_t i = 1; i < points.size(); ++i) {
            // Equal neighbours are allowed: the uniform density has two points at the same x at
            // each edge, and both edges lie within -1 to 9.
            EXPECT_LE(points[i - 1].x, points[i].x) << i;
            EXPECT_GE(points[i].y, 0);
        }
        if (!density) {
            EXPECT_NEAR(points.back().y, static_cast<double>(LawDistribution(fit, 9)), 1e-15);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Laws, FittedLaw, ::testing::ValuesIn(LawCases),
                         [](const auto& info) { return CaseName(info.param.Sentence); });

// The uniform density rises at a and falls at b: both show as a vertical segment, two points at
// the same x, so the curve does not lean across the edge.
// Parameters in the sample's units read as its values do: seven digits whole rather than
// 4,56789E6, the uniform law's two ends at one precision; λ, in inverse units, stays general.
TEST(LawParameterTexts, SevenDigitValuesReadWhole) {
    const TSampleStats stats = SampleOf({4567891, 4567893, 4567902});
    EXPECT_EQ(LawParametersText(FitLaw(stats, TheoreticalLaw::Normal)), "a = 4567895; σ = 5,85947");
    EXPECT_EQ(LawParametersText(FitLaw(stats, TheoreticalLaw::Uniform)),
              "a = 4567885; b = 4567905");
    EXPECT_EQ(LawParametersText(FitLaw(stats, TheoreticalLaw::Exponential)), "λ = 2,18919E-7");
}

// The fit takes the exact mean: ten times 3/10 summed reads 2,9999999999999996, and heights
// minus their mean 1,03623E-16, where a is 3 and 0.
TEST(LawParameterTexts, TheMeanOfTheFitHasNoRoundingNoise) {
    std::vector<double> centred;
    for (int v = -7; v <= 7; ++v) {
        centred.push_back(v);
    }
    EXPECT_EQ(FitLaw(SampleOf(centred), TheoreticalLaw::Normal).First, 0);
    const LawFit equal = FitLaw(SampleOf(std::vector<double>(10, 3.0)), TheoreticalLaw::Normal);
    EXPECT_EQ(equal.Mean, 3);
    EXPECT_EQ(equal.StandardDeviation, 0);
}

// The uniform density rises at a and falls at b: both show as a vertical segment, two points at
// the same x, so the curve does not lean across the edge.
TEST(LawCurves, TheUniformDensityJumpsAtBothEdges) {
    const LawFit fit = FitLaw(SampleOf(Worked), TheoreticalLaw::Uniform);
    std::vector<ChartPoint> points;
    LawDensityPoints(fit, 0, 9, [&](ChartPoint p) { points.push_back(p); });
    // 1 / (7.85605 - 0.543955) is about 0.13676, the density the R case expects at 3.
    const double height = static_cast<double>(1 / (fit.Second - fit.First));
    for (const double edge : {static_cast<double>(fit.First), static_cast<double>(fit.Second)}) {
        std::vector<double> ys;
        for (const ChartPoint& p : points) {
            // Exact equality is meant: a curve point must sit on the edge itself, not merely near
            // it.
            if (p.x == edge) {
                ys.push_back(p.y);
            }
        }
        ASSERT_EQ(ys.size(), 2u) << edge;
        EXPECT_NE(ys[0], ys[1]);
        EXPECT_TRUE((ys[0] == 0 && ys[1] == height) || (ys[0] == height && ys[1] == 0));
    }
}

TEST(LawCurves, AnUndefinedLawOrAnEmptyRangeDeliversNothing) {
    std::vector<ChartPoint> points;
    const PointSink sink = [&](ChartPoint p) { points.push_back(p); };
    // The mean here is 4/3, which is positive, so it is the negative value that must leave the
    // exponential law undefined.
    LawDensityPoints(FitLaw(SampleOf({-1, 2, 3}), TheoreticalLaw::Exponential), -2, 4, sink);
    // Three equal values give S = 0, and no normal curve can be drawn from that.
    LawDistributionPoints(FitLaw(SampleOf({5, 5, 5}), TheoreticalLaw::Normal), 4, 6, sink);
    // This law is well defined; only the range, from 5 to 5, is empty.
    LawDensityPoints(FitLaw(SampleOf(Worked), TheoreticalLaw::Normal), 5, 5, sink);
    EXPECT_TRUE(points.empty());
}

} // namespace
} // namespace pelor
