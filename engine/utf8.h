// SPDX-License-Identifier: MIT
// The reading of UTF-8 that every reader of outside text shares (the names file, the command
// line's arguments), so that they agree on which bytes are well-formed and which are controls.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pelor {

/// The length of the well-formed UTF-8 sequence at the start of `text`, 0 when none starts there
/// (a stray continuation byte, an overlong form, a surrogate, a value beyond U+10FFFF, a cut).
std::size_t Utf8SequenceLength(std::string_view text) noexcept;

/// Whether the well-formed sequence of `length` bytes at the start of `text` is a control: C0,
/// DEL or C1 (U+0080..U+009F, C2 80..C2 9F).
bool IsUtf8Control(std::string_view text, std::size_t length) noexcept;

/// The text without the blanks and tabs at its ends.
std::string_view TrimBlanks(std::string_view text) noexcept;

/// A text as a refusal quotes it, in «»: a long one by its first 40 characters and "…", never
/// cut inside a UTF-8 character, a control (a NUL from a binary file) shown as a blank and a byte
/// that is no UTF-8 as "?", so that the message stays one readable line.
std::string QuotedForMessage(std::string_view text);

} // namespace pelor
