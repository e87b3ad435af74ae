// SPDX-License-Identifier: MIT
// Number texts: every number the program reads from a text or shows as a text passes through
// these four operations. The decimal separator is always the comma; nothing follows the locale.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace pelor {

/// The 80-bit x87 extended type: all intermediate arithmetic is done in it.
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "Extended must be the 80-bit x87 extended type (64-bit significand)");

enum class TFloatFormat { ffGeneral, ffFixed };

/// Reads a number: blanks, optional sign, digits with an optional ",", optional exponent
/// (E or e, optional sign, digits; at most up to 500), blanks. Throws EConvertError otherwise,
/// and for a magnitude beyond the extended range.
Extended StrToFloat(std::string_view text);

/// The same grammar and result as StrToFloat; returns false (value untouched) instead of
/// throwing. A magnitude too small for the extended type gives 0 or a subnormal value.
bool TryStrToFloat(std::string_view text, Extended& value) noexcept;

/// True exactly when StrToFloat would accept the text. Checks the grammar and the magnitude
/// without converting, except for texts whose magnitude lies at the very top of the extended
/// range; cheap enough to call on every line of a large file.
bool IsFloatText(std::string_view text) noexcept;

/// General format with 15 significant digits.
std::string FloatToStr(Extended value);

/// General or fixed format. precision: significant digits, limited to 2..18; digits: decimals
/// of the fixed format, limited to 0..18, unused by the general format. Values are finite by
/// the program's floating-point rules; should an infinity or a NaN slip through anyway it is
/// written "INF", "-INF" or "NAN" rather than as a number that looks right.
std::string FloatToStrF(Extended value, TFloatFormat format, int precision, int digits);

/// The fixed format, as FloatToStrF writes it, unless its text would show a value that is not 0
/// as zeros only (0,000015 with four decimals would read 0,0000, 0,002 with two 0,00): such a
/// value is written in the general format with `significant` digits instead (1,5E-5; 0,002), so
/// that a small quantity never reads as none. The value 0 keeps its fixed text.
std::string FixedOrGeneral(Extended value, int precision, int digits, int significant);

/// Decimal digits of a 32-bit integer, "-" before a negative one.
std::string IntToStr(std::int32_t value);

} // namespace pelor
