// SPDX-License-Identifier: MIT
#include "number_texts.h"

#include "engine_errors.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace pelor {

namespace {

constexpr char kSeparator = ',';

// ---------------------------------------------------------------------------------------------
// Parsing

// The pieces of a text that has the form of a number; the digit runs point into the text.
struct NumberParts {
    bool Negative = false;
    std::string_view IntDigits;  // digits before the separator
    std::string_view FracDigits; // digits after the separator
    int Exponent = 0;            // the exponent as written, sign applied
};

constexpr bool IsDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

// Checks the grammar: blanks, sign, mantissa, exponent, blanks, end. Linear in the text.
bool ScanNumber(std::string_view text, NumberParts& parts) noexcept {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end && *p == ' ') {
        ++p;
    }
    if (p != end && (*p == '+' || *p == '-')) {
        parts.Negative = *p == '-';
        ++p;
    }
    const char* const intBegin = p;
    while (p != end && IsDigit(*p)) {
        ++p;
    }
    parts.IntDigits = std::string_view(intBegin, static_cast<std::size_t>(p - intBegin));
    bool separator = false;
    if (p != end && *p == kSeparator) {
        separator = true;
        ++p;
        const char* const fracBegin = p;
        while (p != end && IsDigit(*p)) {
            ++p;
        }
        parts.FracDigits = std::string_view(fracBegin, static_cast<std::size_t>(p - fracBegin));
    }
    if (parts.IntDigits.empty() && parts.FracDigits.empty() && !separator) {
        return false;
    }
    if (p != end && (*p == 'E' || *p == 'e')) {
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == '+' || *p == '-')) {
            negativeExponent = *p == '-';
            ++p;
        }
        // Digits are taken only while the exponent is below 500; a digit left over then fails
        // the end test below, so 1E1000 is read whole and 1E5000 is not a number.
        int exponent = 0;
        while (p != end && IsDigit(*p) && exponent < 500) {
            exponent = exponent * 10 + (*p - '0');
            ++p;
        }
        parts.Exponent = negativeExponent ? -exponent : exponent;
    }
    while (p != end && *p == ' ') {
        ++p;
    }
    return p == end;
}

// Where the significant digits of the mantissa lie, and how large the value is.
struct Magnitude {
    bool Zero = true;
    // The value is S * 10^(Order - L) with S the L significant digits (no leading or trailing
    // zeros), so 10^(Order - 1) <= |value| < 10^Order.
    long long Order = 0;
    std::size_t First = 0; // index of the first nonzero digit in IntDigits + FracDigits
    std::size_t Last = 0;  // index of the last nonzero digit
};

// The digit at index i of the mantissa's digits, the separator skipped.
inline char MantissaDigit(const NumberParts& parts, std::size_t i) noexcept {
    return i < parts.IntDigits.size() ? parts.IntDigits[i]
                                      : parts.FracDigits[i - parts.IntDigits.size()];
}

Magnitude MeasureMantissa(const NumberParts& parts, bool needLast) noexcept {
    Magnitude m;
    const std::size_t total = parts.IntDigits.size() + parts.FracDigits.size();
    std::size_t i = 0;
    while (i < total && MantissaDigit(parts, i) == '0') {
        ++i;
    }
    if (i == total) {
        return m;
    }
    m.Zero = false;
    m.First = i;
    m.Order = static_cast<long long>(parts.Exponent) +
              static_cast<long long>(parts.IntDigits.size()) - static_cast<long long>(i);
    if (needLast) {
        std::size_t j = total - 1;
        while (MantissaDigit(parts, j) == '0') {
            --j;
        }
        m.Last = j;
    }
    return m;
}

// The largest finite extended value is about 1,19E4932: every value of order 4932 or less fits,
// every value of order 4934 or more does not; order 4933 needs the conversion to tell.
constexpr long long kTopOrder = 4933;
// The smallest subnormal extended value is about 3,65E-4951; a value below 10^-4951 is less than
// half of it and rounds to zero.
constexpr long long kZeroOrder = -4951;

// Significant digits handed to the conversion. Every value where the rounding to extended
// changes (a representable value or a midpoint between two) has at most about 11 520
// significant decimal digits, so truncating to more than that and appending one nonzero sticky
// digit keeps the correctly rounded result.
constexpr std::size_t kMaxConvertedDigits = 12000;

locale_t CLocale() noexcept {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// Correctly rounded conversion of the significant digits to extended; false when the magnitude
// is beyond the extended range.
bool ConvertMantissa(const NumberParts& parts, const Magnitude& m, Extended& magnitude) noexcept {
    // digits, sticky digit, 'e', sign, up to 20 exponent digits, NUL
    std::array<char, kMaxConvertedDigits + 32> buffer;
    char* out = buffer.data();
    const std::size_t significant = m.Last - m.First + 1;
    const std::size_t taken = std::min(significant, kMaxConvertedDigits);
    for (std::size_t i = 0; i < taken; ++i) {
        *out++ = MantissaDigit(parts, m.First + i);
    }
    std::size_t written = taken;
    if (taken < significant) {
        *out++ = '1'; // the dropped digits end in a nonzero digit
        ++written;
    }
    *out++ = 'e';
    const long long exponent = m.Order - static_cast<long long>(written);
    const auto result = std::to_chars(out, buffer.data() + buffer.size() - 1, exponent);
    out = result.ptr;
    *out = '\0';
    // The text holds no radix character, so even the plain strtold would read it alike in every
    // locale; the "C" locale makes that explicit.
    const locale_t c = CLocale();
    const Extended converted = c != static_cast<locale_t>(nullptr)
                                   ? strtold_l(buffer.data(), nullptr, c)
                                   : std::strtold(buffer.data(), nullptr);
    if (std::isinf(converted)) {
        return false;
    }
    magnitude = converted;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Formatting

constexpr int kMaxDigits = 18;

// Significant digits d1 d2 ... of a magnitude, with the decimal exponent E: the magnitude is
// 0,d1d2... * 10^E. Count 0 stands for the value 0.
struct DigitString {
    std::array<char, kMaxDigits> Digit{};
    int Count = 0;
    int E = 0;
};

// The magnitude of a finite value written with 18 significant digits, correctly rounded from its
// exact binary value (the library's conversion, ties to the even digit); trailing zeros stay.
DigitString EighteenDigits(Extended value) noexcept {
    DigitString s;
    if (value == 0) {
        return s;
    }
    const Extended magnitude = std::fabs(value);
    // "d.ddddddddddddddddde+XXXX": 17 digits after the point give 18 significant digits.
    std::array<char, 48> buffer;
    std::to_chars_result result;
    const double asDouble = static_cast<double>(magnitude);
    if (static_cast<Extended>(asDouble) == magnitude) {
        // A double widened to extended (the usual case) has the same digits; the double
        // conversion is several times faster.
        result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), asDouble,
                               std::chars_format::scientific, kMaxDigits - 1);
    } else {
        result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                               std::chars_format::scientific, kMaxDigits - 1);
    }
    const char* p = buffer.data();
    s.Digit[0] = p[0];
    for (int i = 1; i < kMaxDigits; ++i) {
        s.Digit[static_cast<std::size_t>(i)] = p[i + 1];
    }
    p += kMaxDigits + 1; // at the 'e'
    ++p;
    const bool negativeExponent = *p == '-';
    ++p;
    int exponent = 0;
    for (; p != result.ptr; ++p) {
        exponent = exponent * 10 + (*p - '0');
    }
    s.Count = kMaxDigits;
    s.E = (negativeExponent ? -exponent : exponent) + 1;
    return s;
}

// Keeps n significant digits, rounding half up on the digit string, and drops trailing zeros.
void KeepDigits(DigitString& s, int n) noexcept {
    if (s.Count == 0 || n < 0) {
        s.Count = 0;
        return;
    }
    if (n < s.Count) {
        const bool roundUp = s.Digit[static_cast<std::size_t>(n)] >= '5';
        s.Count = n;
        if (roundUp) {
            int i = n - 1;
            while (i >= 0 && s.Digit[static_cast<std::size_t>(i)] == '9') {
                --i;
            }
            if (i < 0) {
                // A carry out of d1 (or n == 0 with d1 >= 5): the single digit 1.
                s.Digit[0] = '1';
                s.Count = 1;
                ++s.E;
            } else {
                ++s.Digit[static_cast<std::size_t>(i)];
                s.Count = i + 1;
            }
        }
    }
    while (s.Count > 0 && s.Digit[static_cast<std::size_t>(s.Count - 1)] == '0') {
        --s.Count;
    }
}

// A text under construction, kept on the stack so that a short text costs no allocation. The
// longest text written is a negative fixed one: "-", 18 digits, the separator, 18 decimals.
class TextBuilder {
public:
    void Put(char c) noexcept { chars_[size_++] = c; }

    void PutDigits(const DigitString& s, int from, int to) noexcept {
        const auto count = static_cast<std::size_t>(to - from);
        std::memcpy(chars_.data() + size_, s.Digit.data() + from, count);
        size_ += count;
    }

    void PutZeros(int count) noexcept {
        if (count > 0) {
            std::memset(chars_.data() + size_, '0', static_cast<std::size_t>(count));
            size_ += static_cast<std::size_t>(count);
        }
    }

    // A nonnegative integer in decimal, without leading zeros.
    void PutInteger(int value) noexcept {
        std::array<char, 12> reversed;
        std::size_t count = 0;
        do {
            reversed[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        while (count > 0) {
            Put(reversed[--count]);
        }
    }

    std::size_t Size() const noexcept { return size_; }

    std::string Str() const { return std::string(chars_.data(), size_); }

private:
    std::array<char, 64> chars_;
    std::size_t size_ = 0;
};

std::string WriteGeneral(const DigitString& s, bool negative, int precision) {
    if (s.Count == 0) {
        return "0";
    }
    TextBuilder out;
    if (negative) {
        out.Put('-');
    }
    if (s.E > precision || s.E < -3) {
        out.Put(s.Digit[0]);
        if (s.Count > 1) {
            out.Put(kSeparator);
            out.PutDigits(s, 1, s.Count);
        }
        out.Put('E');
        const int exponent = s.E - 1;
        if (exponent < 0) {
            out.Put('-');
        }
        out.PutInteger(exponent < 0 ? -exponent : exponent);
    } else if (s.E >= 1) {
        if (s.Count <= s.E) {
            out.PutDigits(s, 0, s.Count);
            out.PutZeros(s.E - s.Count);
        } else {
            out.PutDigits(s, 0, s.E);
            out.Put(kSeparator);
            out.PutDigits(s, s.E, s.Count);
        }
    } else {
        out.Put('0');
        out.Put(kSeparator);
        out.PutZeros(-s.E);
        out.PutDigits(s, 0, s.Count);
    }
    return out.Str();
}

// The digits the fixed format keeps: at most P significant digits, to D decimals.
void KeepFixedDigits(DigitString& s, int precision, int digits) noexcept {
    KeepDigits(s, std::min(precision, s.E + digits));
}

// Writes digits already kept by KeepFixedDigits.
std::string WriteFixed(const DigitString& s, bool negative, int precision, int digits) {
    TextBuilder out;
    if (s.Count == 0) {
        out.Put('0');
        if (digits > 0) {
            out.Put(kSeparator);
            out.PutZeros(digits);
        }
        return out.Str();
    }
    if (s.E > precision) {
        // The rounded E exceeds P only when E was P or more already, so the digits were kept
        // to P places: exactly what the general format keeps.
        return WriteGeneral(s, negative, precision);
    }
    if (negative) {
        out.Put('-');
    }
    int written = 0; // digits of s already in the text
    if (s.E <= 0) {
        out.Put('0');
    } else {
        written = std::min(s.E, s.Count);
        out.PutDigits(s, 0, written);
        out.PutZeros(s.E - written);
    }
    if (digits > 0) {
        out.Put(kSeparator);
        const std::size_t decimalsStart = out.Size();
        if (s.E < 0) {
            out.PutZeros(std::min(-s.E, digits));
        }
        out.PutDigits(s, written, s.Count);
        out.PutZeros(digits - static_cast<int>(out.Size() - decimalsStart));
    }
    return out.Str();
}

} // namespace

bool TryStrToFloat(std::string_view text, Extended& value) noexcept {
    NumberParts parts;
    if (!ScanNumber(text, parts)) {
        return false;
    }
    const Magnitude m = MeasureMantissa(parts, true);
    Extended magnitude = 0;
    if (!m.Zero) {
        if (m.Order > kTopOrder) {
            return false;
        }
        if (m.Order > kZeroOrder && !ConvertMantissa(parts, m, magnitude)) {
            return false;
        }
    }
    value = parts.Negative ? -magnitude : magnitude;
    return true;
}

bool IsFloatText(std::string_view text) noexcept {
    NumberParts parts;
    if (!ScanNumber(text, parts)) {
        return false;
    }
    const Magnitude m = MeasureMantissa(parts, false);
    if (m.Zero || m.Order < kTopOrder) {
        return true;
    }
    if (m.Order > kTopOrder) {
        return false;
    }
    Extended value;
    return TryStrToFloat(text, value);
}

Extended StrToFloat(std::string_view text) {
    Extended value = 0;
    if (!TryStrToFloat(text, value)) {
        throw EConvertError(text);
    }
    return value;
}

std::string FloatToStr(Extended value) {
    return FloatToStrF(value, TFloatFormat::ffGeneral, 15, 0);
}

std::string FloatToStrF(Extended value, TFloatFormat format, int precision, int digits) {
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    precision = std::clamp(precision, 2, kMaxDigits);
    digits = std::clamp(digits, 0, kMaxDigits);
    const bool negative = std::signbit(value);
    DigitString all = EighteenDigits(value);
    if (format == TFloatFormat::ffFixed) {
        KeepFixedDigits(all, precision, digits);
        return WriteFixed(all, negative, precision, digits);
    }
    KeepDigits(all, precision);
    return WriteGeneral(all, negative, precision);
}

std::string FixedOrGeneral(Extended value, int precision, int digits, int significant) {
    if (!std::isfinite(value)) {
        return FloatToStrF(value, TFloatFormat::ffFixed, precision, digits);
    }
    precision = std::clamp(precision, 2, kMaxDigits);
    digits = std::clamp(digits, 0, kMaxDigits);
    significant = std::clamp(significant, 2, kMaxDigits);
    const bool negative = std::signbit(value);
    const DigitString all = EighteenDigits(value);
    DigitString fixed = all;
    KeepFixedDigits(fixed, precision, digits);
    if (fixed.Count == 0 && all.Count != 0) {
        // Every digit fell below the last decimal: the fixed text would read as 0.
        DigitString general = all;
        KeepDigits(general, significant);
        return WriteGeneral(general, negative, significant);
    }
    return WriteFixed(fixed, negative, precision, digits);
}

std::string IntToStr(std::int32_t value) {
    return std::to_string(value);
}

} // namespace pelor
