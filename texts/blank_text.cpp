// SPDX-License-Identifier: MIT
#include "blank_text.h"

#include <QChar>

#include <algorithm>
#include <cstddef>

namespace pelor {
namespace {

constexpr char32_t kNoCharacter = 0xFFFFFFFF;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The character that starts at text[at] and its length in bytes, or kNoCharacter for bytes
// that are not a well-formed UTF-8 sequence (an overlong form of a space is no space).
char32_t DecodeAt(std::string_view text, std::size_t at, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[at]);
    length = 1;
    if (lead < 0x80)
        return lead;
    std::size_t count = 0;
    char32_t c = 0;
    char32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        count = 2;
        c = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        count = 3;
        c = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        count = 4;
        c = lead & 0x07;
        least = 0x10000;
    } else {
        return kNoCharacter;
    }
    if (text.size() - at < count)
        return kNoCharacter;
    for (std::size_t i = 1; i < count; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!IsContinuation(byte))
            return kNoCharacter;
        c = c << 6 | (byte & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return kNoCharacter;
    length = count;
    return c;
}

} // namespace

bool IsZeroWidthBlank(char32_t c) noexcept {
    return c == 0x200B || c == 0x2060 || c == 0xFEFF;
}

bool IsBlank(char32_t c) noexcept {
    return QChar::isSpace(c) || IsZeroWidthBlank(c);
}

std::string_view WithoutOuterBlanks(std::string_view utf8) noexcept {
    std::size_t start = 0;
    while (start < utf8.size()) {
        std::size_t length = 0;
        if (!IsBlank(DecodeAt(utf8, start, length)))
            break;
        start += length;
    }
    std::size_t stop = utf8.size();
    while (stop > start) {
        // The last character begins at most three continuation bytes back.
        std::size_t begin = stop - 1;
        while (begin > start && stop - begin < 4 &&
               IsContinuation(static_cast<unsigned char>(utf8[begin])))
            --begin;
        std::size_t length = 0;
        const char32_t c = DecodeAt(utf8, begin, length);
        if (begin + length != stop || !IsBlank(c))
            break;
        stop = begin;
    }
    return utf8.substr(start, stop - start);
}

QString WithZeroWidthBlanksShown(QString text) {
    const auto hidden = [](QChar c) { return IsZeroWidthBlank(c.unicode()); };
    if (std::none_of(text.cbegin(), text.cend(), hidden))
        return text; // shared, as most texts are: nothing to copy
    std::replace_if(text.begin(), text.end(), hidden, QChar(QLatin1Char(' ')));
    return text;
}

} // namespace pelor
