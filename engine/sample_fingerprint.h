// SPDX-License-Identifier: MIT
#pragma once

// A sample's fingerprint: eight characters that a teacher reads off a hand-in and finds in the
// summary of the variants. It depends on the values alone, as the program writes them, so a
// typed sample, its file, and the same values in another order or with other trailing zeros
// ("1,50" for "1,5") all have one code.

#include "sample_stats.h"

#include <string>
#include <vector>

namespace pelor {

/// The characters of a fingerprint: Crockford's base 32, the digits and the capital letters
/// without I, L, O and U, so no two read alike (0 and O, 1 and I or L) by eye or over a phone.
inline constexpr char kFingerprintAlphabet[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
inline constexpr std::size_t kFingerprintLength = 8;

/// The fingerprint of a variational series given as the FloatToStr texts of x(1)..x(n): the
/// FNV-1a 64 hash (random_variates.h) of the texts, each followed by a line feed ("\n"), its 40
/// highest bits written as eight base-32 characters, the highest five bits first.
std::string SampleFingerprint(const std::vector<std::string>& seriesTexts);

/// The fingerprint of the computed sample in `stats`: of FloatToStr(x(i)) for i = 1..n.
std::string SampleFingerprint(const TSampleStats& stats);

} // namespace pelor
