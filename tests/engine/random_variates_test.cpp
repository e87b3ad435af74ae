// SPDX-License-Identifier: MIT
#include "number_texts.h"
#include "random_variates.h"
#include "theoretical_laws.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace pelor {
namespace {

// ---------------------------------------------------------------------------------------------
// The generators against their authors' reference outputs

TEST(RandomBits, Xoshiro256StarStarGivesTheReferenceOutputsFromState1234) {
    Xoshiro256StarStar generator = Xoshiro256StarStar::FromState({1, 2, 3, 4});
    const std::array<std::uint64_t, 10> expected = {
        11520ull,
        0ull,
        1509978240ull,
        1215971899390074240ull,
        1216172134540287360ull,
        607988272756665600ull,
        16172922978634559625ull,
        8476171486693032832ull,
        10595114339597558777ull,
        2904607092377533576ull,
    };
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(generator.next(), expected[i]) << "output " << i + 1;
}

TEST(RandomBits, SplitMix64GivesTheReferenceOutputsOfSeed1234567) {
    SplitMix64 generator(1234567);
    const std::array<std::uint64_t, 5> expected = {
        6457827717110365317ull, 3203168211198807973ull,  9817491932198370423ull,
        4593380528125082431ull, 16408922859458223821ull,
    };
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(generator.next(), expected[i]) << "output " << i + 1;
}

TEST(RandomBits, Fnv1a64GivesThePublishedHashes) {
    EXPECT_EQ(Fnv1a64(""), 0xcbf29ce484222325ull);
    EXPECT_EQ(Fnv1a64("a"), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(Fnv1a64("foobar"), 0x85944171f73967e8ull);
    // Hashing on from a previous hash is hashing the joined bytes.
    EXPECT_EQ(Fnv1a64("bar", Fnv1a64("foo")), Fnv1a64("foobar"));
}

TEST(RandomBits, TheZeroSeedStillGivesBits) {
    Xoshiro256StarStar generator(0);
    std::uint64_t any = 0;
    for (int i = 0; i < 4; ++i)
        any |= generator.next();
    EXPECT_NE(any, 0u);
}

// ---------------------------------------------------------------------------------------------
// The logarithm of our own

TEST(PortableLog, IsExactWhereTheLogarithmIsKnown) {
    EXPECT_EQ(PortableLog(1.0L), 0.0L);
    EXPECT_FALSE(std::signbit(PortableLog(1.0L)));
    const Extended ln2 = 0.693147180559945309417232121458176568L;
    for (const int e : {-16445, -1000, -64, -1, 1, 2, 64, 1000, 16383})
        EXPECT_NEAR(double(PortableLog(std::ldexp(1.0L, e)) / (e * ln2)), 1.0, 1e-18) << e;
}

TEST(PortableLog, AgreesWithTheLibraryToAFewUnitsInTheLastPlace) {
    // The library's logl is accurate to about one unit; ours is to be within a few more.
    const Extended ulp = std::numeric_limits<Extended>::epsilon();
    // From the least subnormal (whose product with 1.37 would round back to itself) by doubling,
    // then by a factor that meets every significand's pattern.
    for (Extended x = std::numeric_limits<Extended>::denorm_min(); x < 1e4000L;
         x = x < 1e-4900L ? x * 2 : x * 1.37L) {
        const Extended expected = std::log(x);
        const Extended got = PortableLog(x);
        const Extended scale = std::max(std::fabs(expected), 1.0L);
        ASSERT_LE(std::fabs(got - expected), 4 * ulp * scale) << double(x);
    }
    for (Extended x = 0.5L; x < 2; x += 1.0L / 4096) {
        const Extended expected = std::log(x);
        ASSERT_LE(std::fabs(PortableLog(x) - expected),
                  4 * ulp * std::max(std::fabs(expected), ulp))
            << double(x);
    }
}

TEST(PortableLog, RefusesWhatHasNoLogarithm) {
    EXPECT_THROW(PortableLog(0), std::domain_error);
    EXPECT_THROW(PortableLog(-1), std::domain_error);
    EXPECT_THROW(PortableLog(std::numeric_limits<Extended>::infinity()), std::domain_error);
}

// ---------------------------------------------------------------------------------------------
// Variants: the exact texts, every machine alike

struct GoldenCase {
    const char* Name;
    VariateLaw Law;
    int Decimals;
    std::uint64_t Seed;
    int Variant;
    std::vector<std::string> Texts;
};

void PrintTo(const GoldenCase& c, std::ostream* os) {
    *os << c.Name;
}

class VariantGolden : public testing::TestWithParam<GoldenCase> {};

// These texts were checked against a second implementation of the same definitions (exact
// rational arithmetic for the uniform values, double-precision logarithms for the others):
// a change here is a change of every variant a teacher has handed out.
TEST_P(VariantGolden, GivesTheSameTextsOnEveryMachine) {
    const GoldenCase& c = GetParam();
    EXPECT_EQ(VariantSampleTexts(c.Law, int(c.Texts.size()), c.Decimals, c.Seed, c.Variant),
              c.Texts);
}

constexpr VariateLaw kNormal{TheoreticalLaw::Normal, 10, 2};
constexpr VariateLaw kUniform{TheoreticalLaw::Uniform, -1, 3};
constexpr VariateLaw kExponential{TheoreticalLaw::Exponential, 2, 0};

INSTANTIATE_TEST_SUITE_P(
    Seeds, VariantGolden,
    testing::Values(GoldenCase{"normal 10 and 2, seed 1",
                               kNormal,
                               3,
                               1,
                               1,
                               {"6,997", "10,322", "10,455", "10,296", "10,929", "12,390"}},
                    GoldenCase{"normal 10 and 2, seed 20270102",
                               kNormal,
                               3,
                               20270102,
                               1,
                               {"10,384", "9,132", "10,412", "12,820", "6,856", "10,542"}},
                    GoldenCase{"uniform on -1 to 3, seed 1",
                               kUniform,
                               3,
                               1,
                               1,
                               {"2,309", "2,955", "-0,125", "1,121", "2,645", "2,072"}},
                    GoldenCase{"uniform on -1 to 3, seed 20270102",
                               kUniform,
                               3,
                               20270102,
                               1,
                               {"1,765", "-0,729", "-0,935", "0,347", "2,527", "-0,508"}},
                    GoldenCase{"exponential of mean 2, seed 1",
                               kExponential,
                               3,
                               1,
                               1,
                               {"3,511", "8,955", "0,494", "1,511", "4,845", "2,921"}},
                    GoldenCase{"exponential of mean 2, seed 20270102",
                               kExponential,
                               3,
                               20270102,
                               1,
                               {"2,350", "0,140", "0,033", "0,821", "4,272", "0,262"}}),
    [](const testing::TestParamInfo<GoldenCase>& info) { return CaseName(info.param.Name); });

TEST(VariantSamples, RefusesUniformBoundsOffTheGridOfTheDecimals) {
    // 0,4 to 0,6 in whole numbers would give texts of 0 and 1, outside the bounds.
    const VariateLaw law{TheoreticalLaw::Uniform, StrToFloat("0,4"), StrToFloat("0,6")};
    EXPECT_THROW(VariantSampleTexts(law, 10, 0, 1, 1), std::invalid_argument);
    EXPECT_NO_THROW(VariantSampleTexts(law, 10, 1, 1, 1));
    EXPECT_THROW(VariantSampleTexts(kNormal, 10, 7, 1, 1), std::invalid_argument);
    EXPECT_THROW(VariantSampleTexts(kNormal, 10, -1, 1, 1), std::invalid_argument);
}

TEST(VariantSamples, OneSeedGivesOneSampleAndAnotherSeedOrVariantAnother) {
    const auto texts = [](std::uint64_t seed, int variant) {
        return VariantSampleTexts(kNormal, 500, 2, seed, variant);
    };
    EXPECT_EQ(texts(5, 1), texts(5, 1));
    EXPECT_NE(texts(5, 1), texts(6, 1));
    EXPECT_NE(texts(5, 1), texts(5, 2));
    // Variant 2 of one seed is not variant 1 of a neighbouring one, as it would be with a seed
    // plus the variant's number.
    EXPECT_NE(texts(5, 2), texts(6, 1));
    EXPECT_NE(texts(6, 2), texts(5, 1));
}

// A value text's decimals after the comma.
int DecimalsOf(const std::string& text) {
    const auto comma = text.find(',');
    return comma == std::string::npos ? 0 : int(text.size() - comma - 1);
}

struct ShapeCase {
    const char* Name;
    VariateLaw Law;
    Extended Least;
    Extended Greatest;
    int FewestDecimals = 0;
};

class VariantShape : public testing::TestWithParam<ShapeCase> {};

TEST_P(VariantShape, EveryTextHasTheDecimalsAndStaysInTheLawsRange) {
    const ShapeCase& c = GetParam();
    for (int decimals = c.FewestDecimals; decimals <= 6; ++decimals) {
        for (int variant = 1; variant <= 20; ++variant) {
            const std::vector<std::string> texts =
                VariantSampleTexts(c.Law, 500, decimals, 77, variant);
            ASSERT_EQ(texts.size(), 500u);
            for (const std::string& text : texts) {
                ASSERT_EQ(DecimalsOf(text), decimals) << text;
                ASSERT_TRUE(IsFloatText(text)) << text;
                const Extended value = StrToFloat(text);
                ASSERT_GE(value, c.Least) << text;
                ASSERT_LE(value, c.Greatest) << text;
                ASSERT_FALSE(text.front() == '-' && value == 0) << "a zero with a sign: " << text;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Laws, VariantShape,
    testing::Values(
        // A normal value beyond 13 σ needs s below 2^−120, which 64-bit uniforms cannot give.
        ShapeCase{"normal", kNormal, 10 - 13 * 2, 10 + 13 * 2},
        ShapeCase{"uniform", kUniform, -1, 3},
        // Bounds with decimals: no text rounds past them, 0,45 not to 0,4 nor 0,5501 to 0,551.
        ShapeCase{"uniform between bounds of two decimals",
                  {TheoreticalLaw::Uniform, StrToFloat("0,45"), StrToFloat("0,55")},
                  StrToFloat("0,45"),
                  StrToFloat("0,55"),
                  2},
        ShapeCase{"uniform on a narrow range",
                  {TheoreticalLaw::Uniform, 7, StrToFloat("7,000001")},
                  7,
                  StrToFloat("7,000001"),
                  6},
        ShapeCase{"exponential", kExponential, 0, std::numeric_limits<Extended>::max()},
        ShapeCase{"exponential of a tiny mean", {TheoreticalLaw::Exponential, 1e-9L, 0}, 0, 1e-6L},
        ShapeCase{
            "normal of a large mean", {TheoreticalLaw::Normal, -1e9L, 1e8L}, -2.4e9L, 0.4e9L}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return CaseName(info.param.Name); });

// ---------------------------------------------------------------------------------------------
// The values follow their law: z-tests at a fixed seed

struct LawMoments {
    const char* Name;
    VariateLaw Law;
    double Mean;
    double Variance;
    /// The fourth central moment: the variance of a sample variance of N values is about
    /// (μ₄ − σ⁴)/N.
    double FourthMoment;
    /// Three points of the law and its distribution function there.
    std::array<std::pair<double, double>, 3> Points;
};

class VariantMoments : public testing::TestWithParam<LawMoments> {};

// 200 variants of 500 values of each law, pooled: the mean, the variance and the shares below
// three points of the law are each tested against the law's own by a two-sided z-test at
// α = 0,001 (|z| < 3,29). The seed is fixed, so the outcome is too. With 100 000 values a
// transform off by a few per cent in its scale, its centre or its tail fails.
TEST_P(VariantMoments, AgreeWithTheLawWithinTheirSamplingError) {
    const LawMoments& c = GetParam();
    constexpr double kZ = 3.29;
    std::vector<double> values;
    for (int variant = 1; variant <= 200; ++variant) {
        for (const std::string& text : VariantSampleTexts(c.Law, 500, 6, 20270102, variant))
            values.push_back(double(StrToFloat(text)));
    }
    const double n = double(values.size());
    double sum = 0;
    for (const double v : values)
        sum += v;
    const double mean = sum / n;
    double squares = 0;
    for (const double v : values)
        squares += (v - mean) * (v - mean);
    const double variance = squares / (n - 1);

    const double zMean = (mean - c.Mean) / std::sqrt(c.Variance / n);
    EXPECT_LT(std::fabs(zMean), kZ) << "mean " << mean;
    const double zVariance =
        (variance - c.Variance) / std::sqrt((c.FourthMoment - c.Variance * c.Variance) / n);
    EXPECT_LT(std::fabs(zVariance), kZ) << "variance " << variance;
    for (const auto& [x, p] : c.Points) {
        double below = 0;
        for (const double v : values)
            below += v <= x ? 1 : 0;
        const double z = (below / n - p) / std::sqrt(p * (1 - p) / n);
        EXPECT_LT(std::fabs(z), kZ) << "share below " << x << ": " << below / n;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Laws, VariantMoments,
    testing::Values(
        // N(10, 2²): μ₄ = 3σ⁴; Φ(−1), Φ(0), Φ(2).
        LawMoments{"normal",
                   kNormal,
                   10,
                   4,
                   3 * 16,
                   {{{8, 0.15865525393145705}, {10, 0.5}, {14, 0.9772498680518208}}}},
        // U(−1, 3): σ² = 4²/12, μ₄ = 4⁴/80.
        LawMoments{"uniform",
                   kUniform,
                   1,
                   16.0 / 12,
                   256.0 / 80,
                   {{{-0.8, 0.05}, {1, 0.5}, {2.9, 0.975}}}},
        // Exp of mean 2: σ² = 4, μ₄ = 9·2⁴; 1 − e^(−x/2).
        LawMoments{
            "exponential",
            kExponential,
            2,
            4,
            9 * 16,
            {{{0.1, 0.048770575499285984}, {2, 0.6321205588285577}, {8, 0.9816843611112658}}}}),
    [](const testing::TestParamInfo<LawMoments>& info) { return CaseName(info.param.Name); });

} // namespace
} // namespace pelor
