// SPDX-License-Identifier: MIT
#include "utf8.h"

namespace pelor {

// The text must not be empty, since the first byte is read unchecked. Later bytes are tested
// against the size first, so a sequence cut short gives 0.
std::size_t Utf8SequenceLength(std::string_view text) noexcept {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto continues = [&](std::size_t i, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return i < text.size() && byte(i) >= low && byte(i) <= high;
    };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    // Leads C0 and C1 are excluded because they could only encode ASCII in two bytes, an overlong
    // form.
    if (lead >= 0xC2 && lead <= 0xDF)
        return continues(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // After E0 the second byte starts at A0, ruling out overlong forms below U+0800; after ED
        // it stops at 9F, ruling out the surrogates from U+D800.
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return continues(1, low, high) && continues(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // F0 90 begins U+10000 and F4 8F ends at U+10FFFF, so the narrowed second byte keeps the
        // value in that range.
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return continues(1, low, high) && continues(2) && continues(3) ? 4 : 0;
    }
    return 0;
}

bool IsUtf8Control(std::string_view text, std::size_t length) noexcept {
    const auto lead = static_cast<unsigned char>(text[0]);
    return (length == 1 && (lead < 0x20 || lead == 0x7F)) ||
           (length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0);
}

// The result views the caller's storage, so it must not outlive it.
std::string_view TrimBlanks(std::string_view text) noexcept {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string QuotedForMessage(std::string_view text) {
    constexpr std::size_t kShownCharacters = 40;
    std::string shown = "«";
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size();) {
        // Tested before reading the next character, so a text of exactly 40 characters is quoted
        // whole and the ellipsis appears only when a 41st exists.
        if (characters == kShownCharacters) {
            return shown + "…»";
        }
        const std::size_t length = Utf8SequenceLength(text.substr(i));
        if (length == 0) {
            shown += '?';
            // Moving on by a single byte lets a well-formed character right after a bad one still
            // be shown. Each bad byte counts towards the 40.
            ++i;
        } else {
            if (IsUtf8Control(text.substr(i), length)) {
                shown += ' ';
            } else {
                shown.append(text.substr(i, length));
            }
            i += length;
        }
        ++characters;
    }
    return shown + "»";
}

} // namespace pelor
