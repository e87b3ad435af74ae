// SPDX-License-Identifier: MIT
#include "sample_fingerprint.h"

#include "number_texts.h"
#include "random_variates.h"

namespace pelor {

// Chains one hash through the texts in order, so the same values need the same order; the overload
// for computed samples formats the sorted values and delegates here.
std::string SampleFingerprint(const std::vector<std::string>& seriesTexts) {
    std::uint64_t hash = Fnv1a64({});
    // The line feed keeps "1", "23" from hashing like "12", "3".
    for (const std::string& text : seriesTexts)
        hash = Fnv1a64("\n", Fnv1a64(text, hash));
    std::string code(kFingerprintLength, '0');
    // The shift falls from 59 to 24, so the low 24 bits go unused.
    for (std::size_t i = 0; i < kFingerprintLength; ++i)
        code[i] = kFingerprintAlphabet[(hash >> (59 - 5 * i)) & 31];
    return code;
}

std::string SampleFingerprint(const TSampleStats& stats) {
    std::vector<std::string> texts;
    // A negative size would convert to a huge std::size_t.
    texts.reserve(std::size_t(std::max(stats.SampleSize, 0)));
    for (std::int32_t i = 1; i <= stats.SampleSize; ++i)
        texts.push_back(FloatToStr(stats.SortedValues[std::size_t(i)]));
    return SampleFingerprint(texts);
}

} // namespace pelor
