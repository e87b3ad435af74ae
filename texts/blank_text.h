// SPDX-License-Identifier: MIT
#pragma once

// The program's one reading of blank, for every text a user brings into a grid (typed, pasted)
// and for what a cell shows and a compute reads of it.

#include <QString>

#include <string_view>

namespace pelor {

/// A blank: a character that QChar::isSpace names (the Unicode white space, no-break spaces
/// included), or one of the three that draw as nothing and stand where a space or a joiner
/// would: U+200B ZERO WIDTH SPACE, U+2060 WORD JOINER and U+FEFF ZERO WIDTH NO-BREAK SPACE, the
/// byte-order mark that some programs put before the text they copy.
bool IsBlank(char32_t c) noexcept;

/// The blanks that take no room when drawn: U+200B, U+2060, U+FEFF.
bool IsZeroWidthBlank(char32_t c) noexcept;

/// A UTF-8 text without the blanks at its start and its end: the part of it that can be a
/// value. Bytes that are not well-formed UTF-8 are no blanks.
std::string_view WithoutOuterBlanks(std::string_view utf8) noexcept;

/// The text with every zero-width blank drawn as a space, so that a cell never hides a
/// character that a compute reads.
QString WithZeroWidthBlanksShown(QString text);

} // namespace pelor
