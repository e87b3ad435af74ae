// SPDX-License-Identifier: MIT
// Number texts on arbitrary bytes: the reader never crashes, its three entry points agree and
// every accepted value is finite; the formatter never crashes for any precision and digits, and
// 18 digits give every finite double back; the exact 18 digits agree with the library's
// conversion.
#include "decimal_digits.h"
#include "engine_errors.h"
#include "number_texts.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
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
        if (accepted && format == TFloatFormat::ffGeneral && precision >= 18) {
            const Extended error = std::fabs(read - x);
            Check(error <= std::fabs(x) * 1e-17L + std::numeric_limits<Extended>::denorm_min());
        }
    }
}

// The exact digits, where they are given, are those of std::to_chars; every magnitude from 1e-30
// to 1e30 has them.
void CheckExactDigits(Extended x) {
    const Extended magnitude = std::fabs(x);
    const std::optional<pelor::ScientificDigits> exact = pelor::ExactEighteenDigits(magnitude);
    Check(exact.has_value() || magnitude < 1e-30L || magnitude > 1e30L);
    if (!exact) {
        return;
    }
    Check(exact->Digits >= 100000000000000000u && exact->Digits < 1000000000000000000u);
    char expected[64];
    const auto written = std::to_chars(expected, expected + sizeof expected, magnitude,
                                       std::chars_format::scientific, 17);
    std::string text = std::to_string(exact->Digits);
    text.insert(1, ".");
    const int e = exact->Exponent < 0 ? -exact->Exponent : exact->Exponent;
    text += exact->Exponent < 0 ? "e-" : "e+";
    text += (e < 10 ? "0" : "") + std::to_string(e);
    Check(text == std::string_view(expected, static_cast<std::size_t>(written.ptr - expected)));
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
            CheckExactDigits(d);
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
                CheckExactDigits(x);
                // The same significand within the exact range, wherever the exponent fell.
                CheckExactDigits(
                    std::ldexp(static_cast<Extended>(significand), exponent % 101 - 64));
            }
        }
    }
    return 0;
}
