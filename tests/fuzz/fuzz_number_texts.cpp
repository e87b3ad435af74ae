// SPDX-License-Identifier: MIT
// Number texts on arbitrary bytes: the reader's three entry points agree with each other and with
// a reference reader (the grammar as a regular expression, the value from the C library's
// correctly rounded conversion); the formatter never crashes for any precision and digits, its
// general texts read back within the rounding of their digits, and 18 digits give every finite
// double back.
#include "engine_errors.h"
#include "number_texts.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <regex>
#include <string>
#include <string_view>

namespace {

using pelor::Extended;
using pelor::TFloatFormat;

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The reference reader: true and the value when the text is a number. The form is a regular
// expression; the exponent's digits are read only while the exponent is below 500; the value is
// the C library's correctly rounded reading of the same text with a point for the comma.
bool ReferenceRead(std::string_view text, Extended& value) {
    static const std::regex form(" *([+-]?)([0-9]*,?[0-9]*)(?:[Ee]([+-]?)([0-9]*))? *");
    std::match_results<std::string_view::const_iterator> match;
    if (!std::regex_match(text.begin(), text.end(), match, form) || match[2].length() == 0) {
        return false;
    }
    int exponent = 0;
    const std::string exponentDigits = match[4].str();
    for (const char c : exponentDigits) {
        if (exponent >= 500) {
            return false;
        }
        exponent = exponent * 10 + (c - '0');
    }
    const bool negative = match[1].str() == "-";
    const std::string mantissa = match[2].str();
    if (mantissa.find_first_of("0123456789") == std::string::npos) {
        value = negative ? -0.0L : 0.0L; // the separator alone
        return true;
    }
    std::string plain = match[1].str() + mantissa;
    if (!exponentDigits.empty()) {
        plain += "e" + match[3].str() + exponentDigits;
    }
    for (char& c : plain) {
        c = c == ',' ? '.' : c;
    }
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const Extended read = strtold_l(plain.c_str(), nullptr, c);
    if (std::isinf(read)) {
        return false;
    }
    value = read;
    return true;
}

void CheckReading(std::string_view text) {
    Extended tried = 0;
    const bool accepted = pelor::TryStrToFloat(text, tried);
    Check(pelor::IsFloatText(text) == accepted);
    bool thrown = false;
    Extended read = 0;
    try {
        read = pelor::StrToFloat(text);
    } catch (const pelor::EConvertError&) {
        thrown = true;
    }
    Check(thrown == !accepted);
    if (accepted) {
        Check(std::isfinite(tried));
        Check(read == tried && std::signbit(read) == std::signbit(tried));
    }
    // The regular expression backtracks; long texts are left to the checks above.
    if (text.size() <= 4096) {
        Extended expected = 0;
        Check(ReferenceRead(text, expected) == accepted);
        Check(!accepted || (tried == expected && std::signbit(tried) == std::signbit(expected)));
    }
}

void CheckDoubleRoundTrip(double d) {
    const std::string text = pelor::FloatToStrF(d, TFloatFormat::ffGeneral, 18, 0);
    Extended read = 0;
    Check(pelor::TryStrToFloat(text, read));
    Check(static_cast<double>(read) == d);
}

// Any precision and digits: the text is produced, and one that is a number reads back close to
// the value (a fixed text may hold fewer digits, so it is only read).
void CheckFormatting(Extended x, int precision, int digits) {
    for (const TFloatFormat format : {TFloatFormat::ffGeneral, TFloatFormat::ffFixed}) {
        const std::string text = pelor::FloatToStrF(x, format, precision, digits);
        Check(!text.empty());
        Extended read = 0;
        const bool accepted = pelor::TryStrToFloat(text, read);
        // Only a value rounded up beyond the largest extended value can fail to read back.
        Check(accepted || std::fabs(x) > 1e4932L);
        if (accepted && format == TFloatFormat::ffGeneral) {
            // P digits rounded half up from 18 correctly rounded ones: off by at most half a
            // unit of the P-th digit plus half a unit of the 18th.
            const int p = std::clamp(precision, 2, 18);
            const Extended unit = std::pow(10.0L, static_cast<Extended>(1 - p));
            const Extended error = std::fabs(read - x);
            Check(error <= std::fabs(x) * (unit / 2 + 1e-17L) * (1 + 1e-15L) +
                               std::numeric_limits<Extended>::denorm_min());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckReading(std::string_view(reinterpret_cast<const char*>(data), size));

    if (size >= 10) {
        double d;
        std::memcpy(&d, data, sizeof d);
        const int precision = static_cast<std::int8_t>(data[8]);
        const int digits = static_cast<std::int8_t>(data[9]);
        if (std::isfinite(d)) {
            CheckDoubleRoundTrip(d);
            CheckFormatting(d, precision, digits);
        }
        if (size >= 20) {
            // An extended value of any magnitude, built from a significand and an exponent so
            // that no invalid x87 encoding arises.
            std::uint64_t significand;
            std::memcpy(&significand, data + 10, sizeof significand);
            std::int16_t exponent;
            std::memcpy(&exponent, data + 18, sizeof exponent);
            const Extended x = std::ldexp(static_cast<Extended>(significand), exponent / 2 - 63);
            if (std::isfinite(x)) {
                CheckFormatting(data[9] & 1 ? -x : x, precision, digits);
            }
        }
    }
    return 0;
}
