// SPDX-License-Identifier: MIT
#include "cp1251.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace pelor {
namespace {

// The code points of bytes 0x80..0xFF; 0 marks the undefined byte 0x98.
constexpr std::array<char32_t, 128> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, // F8
};

// Pairs a code point with the byte it came from, because sorting loses the table index that gave
// that byte.
struct ReverseEntry {
    char32_t code_point;
    unsigned char byte;
};

// The upper half sorted by code point, for the way back.
constexpr auto kReverse = [] {
    // 127 is the 128 table slots less the single zero one. The two must agree: another zero in the
    // table would leave a blank {0, 0} entry here.
    std::array<ReverseEntry, 127> entries{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < kUpperHalf.size(); ++i) {
        if (kUpperHalf[i] != 0) {
            entries[n++] = {kUpperHalf[i], static_cast<unsigned char>(0x80 + i)};
        }
    }
    // Byte order is not code point order (0x80 holds U+0402, 0xA0 holds U+00A0), and the binary
    // search in ByteFor needs the latter.
    std::sort(entries.begin(), entries.end(), [](const ReverseEntry& a, const ReverseEntry& b) {
        return a.code_point < b.code_point;
    });
    return entries;
}();

// Bytes below 0x80 equal their code points, so only the rest is searched: U+20AC finds 0x88.
char ByteFor(char32_t code_point) {
    if (code_point < 0x80) {
        return static_cast<char>(code_point);
    }
    const auto it =
        std::lower_bound(kReverse.begin(), kReverse.end(), code_point,
                         [](const ReverseEntry& e, char32_t cp) { return e.code_point < cp; });
    // The search stops at the first entry not below code_point, so equality must be checked:
    // U+00A1 lands on U+00A4. Anything above U+2122, the greatest entry, lands on end().
    if (it != kReverse.end() && it->code_point == code_point) {
        return static_cast<char>(it->byte);
    }
    return '?';
}

// Decodes one well-formed UTF-8 sequence at the front of text: the code point and its length,
// or length 0 when the bytes there are not a well-formed sequence.
std::pair<char32_t, std::size_t> DecodeOne(std::string_view text) {
    // Plain char may be signed, which would make bytes from 0x80 up negative and break the range
    // tests below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // text must not be empty; the loop in Cp1251FromUtf8 ensures that.
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if (lead < 0x80) {
        return {lead, 1};
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1Fu;
        min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0Fu;
        min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07u;
        min = 0x10000;
    } else {
        return {0, 0};
    }
    // Must come before the loop, which reads up to length bytes.
    if (text.size() < length) {
        return {0, 0};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0u) != 0x80u) {
            return {0, 0};
        }
        // Each continuation byte adds six bits: D0 96 gives 0x10, then 0x10 << 6 | 0x16 = 0x416.
        cp = (cp << 6) | (byte(i) & 0x3Fu);
    }
    // Refuses overlong forms (E0 80 80 gives 0, below 0x800), values past the Unicode range (F4 90
    // 80 80 gives 0x110000) and surrogates.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return {0, 0};
    }
    return {cp, length};
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // U+0416 becomes D0 96.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        // The table holds nothing beyond the Basic Multilingual Plane.
        out += static_cast<char>(0xE0 | (cp >> 12));
        // U+20AC becomes E2 82 AC.
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

std::string Cp1251FromUtf8(std::string_view utf8) {
    std::string out;
    // Enough for the whole result, since each pass takes at least one byte and adds exactly one.
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const auto [cp, length] = DecodeOne(utf8);
        if (length == 0) {
            out += '?';
            utf8.remove_prefix(1);
        } else {
            out += ByteFor(cp);
            utf8.remove_prefix(length);
        }
    }
    return out;
}

std::string Utf8FromCp1251(std::string_view cp1251) {
    std::string out;
    // Only a lower bound: a byte from the upper half grows to two or three, and the string then
    // reallocates.
    out.reserve(cp1251.size());
    for (const char c : cp1251) {
        // The index below needs the unsigned value; a signed char would give a wrong offset.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
        } else if (const char32_t cp = kUpperHalf[byte - 0x80]; cp != 0) {
            AppendUtf8(out, cp);
        } else {
            out += '?';
        }
    }
    return out;
}

} // namespace pelor
