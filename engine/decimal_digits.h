// SPDX-License-Identifier: MIT
// The 18 significant decimal digits of an extended value, computed exactly with integer
// arithmetic. Internal to the number texts; declared here so that the tests can compare it with
// the C++ library's conversion.
#pragma once

#include "number_texts.h"

#include <cstdint>
#include <optional>

namespace pelor {

/// A positive value rounded to 18 significant digits: Digits * 10^(Exponent - 17), with
/// 10^17 <= Digits < 10^18, so Exponent is the power of ten of the first digit.
struct ScientificDigits {
    std::uint64_t Digits = 0;
    int Exponent = 0;
};

/// The 18 significant digits of a positive finite magnitude, rounded to nearest from its exact
/// binary value, an exact tie going to the even last digit: the same digits and exponent as
/// std::to_chars with the scientific format and 17 decimals. Covers at least every magnitude
/// from 1e-30 to 1e30; nothing (and the caller converts otherwise) outside its range, for zero,
/// negative and non-finite values.
std::optional<ScientificDigits> ExactEighteenDigits(Extended magnitude) noexcept;

} // namespace pelor
