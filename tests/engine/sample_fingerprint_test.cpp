// SPDX-License-Identifier: MIT
#include "sample_fingerprint.h"
#include "sample_stats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelor {
namespace {

std::string FingerprintOfTyped(const std::vector<std::string>& texts) {
    TSampleStats stats;
    LoadSample(stats, std::int32_t(texts.size()), texts);
    return SampleFingerprint(stats);
}

TEST(SampleFingerprint, IsTheHashOfTheSeriesTextsInItsAlphabet) {
    // FNV-1a 64 of "-3\n1,5\n2\n" is 0xe431b16c3762a973; its top 40 bits in base 32.
    EXPECT_EQ(SampleFingerprint(std::vector<std::string>{"-3", "1,5", "2"}), "WGRV2V1Q");
    EXPECT_EQ(FingerprintOfTyped({"2", "-3", "1,5"}), "WGRV2V1Q");
}

TEST(SampleFingerprint, IsOneForTheSameValuesHoweverWritten) {
    const std::string code = FingerprintOfTyped({"1,5", "2", "-3", "0,1"});
    // Another order, trailing zeros, an exponent, the point of a file line turned comma.
    EXPECT_EQ(FingerprintOfTyped({"-3", "0,1", "2,00", "1,50"}), code);
    EXPECT_EQ(FingerprintOfTyped({"15E-1", "  2", "-3,0", "1E-1"}), code);
}

TEST(SampleFingerprint, ChangesWithAnyValue) {
    const std::vector<std::string> base{"1,5", "2", "-3", "0,1"};
    const std::string code = FingerprintOfTyped(base);
    const std::vector<std::vector<std::string>> others = {
        {"1,5", "2", "-3", "0,2"},        // one value
        {"1,5", "2", "3", "0,1"},         // one sign
        {"1,5", "2", "-3", "0,1", "0,1"}, // one more value, a tie
        {"1,5", "2", "-3"},               // one value fewer
        {"15", "2", "-3", "0,1"},         // a decimal lost
    };
    for (const auto& texts : others)
        EXPECT_NE(FingerprintOfTyped(texts), code) << texts.size();
    // The line feed between texts keeps "1" and "12" from reading as "11" and "2".
    EXPECT_NE(SampleFingerprint(std::vector<std::string>{"1", "12"}),
              SampleFingerprint(std::vector<std::string>{"11", "2"}));
}

TEST(SampleFingerprint, HasEightCharactersThatReadUnambiguously) {
    for (const std::string letter : {"I", "L", "O", "U"})
        EXPECT_EQ(std::string(kFingerprintAlphabet).find(letter), std::string::npos);
    for (int n = 3; n <= 500; n += 7) {
        std::vector<std::string> texts;
        for (int i = 0; i < n; ++i)
            texts.push_back(std::to_string(i * 37 % 101));
        const std::string code = FingerprintOfTyped(texts);
        ASSERT_EQ(code.size(), kFingerprintLength);
        for (const char c : code)
            ASSERT_NE(std::string(kFingerprintAlphabet).find(c), std::string::npos) << code;
    }
}

} // namespace
} // namespace pelor
