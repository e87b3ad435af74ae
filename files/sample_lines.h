// SPDX-License-Identifier: MIT
// The line structure of a sample file, walked in place over a buffer that the caller owns.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace pelor {

/// The control character Ctrl+Z: at the start of a line it ends the file.
inline constexpr char kEndOfFileMark = '\x1A';

/// The reading rule of a value text, for a file's lines and pasted text alike: its first "." is
/// the decimal comma, so it becomes ",". Any later "." stays and makes the text no number.
inline void FirstDotToComma(char* text, std::size_t length) {
    if (void* dot = std::memchr(text, '.', length); dot != nullptr) {
        *static_cast<char*>(dot) = ',';
    }
}

/// The same rule on wider characters (UTF-16 text, for one).
template <class Char> void FirstDotToComma(Char* text, std::size_t length) {
    Char* const end = text + length;
    if (Char* dot = std::find(text, end, Char(u'.')); dot != end) {
        *dot = Char(u',');
    }
}

/// Calls on_line(char* first, std::size_t length) for every line of data[0, size), in order.
///
/// A line ends at a line feed; a line feed after a carriage return ends it alike, and every
/// other carriage return is dropped from the line (the line's bytes are moved left in place to
/// close the gap). A last line without a line feed is a line too; an empty buffer has no lines.
/// A Ctrl+Z as the first byte of a line, before anything is dropped, ends the walk; anywhere
/// else it is an ordinary byte. Every other byte, NUL included, belongs to its line.
///
/// on_line may change the bytes of its line and may write anywhere before the line's first
/// byte; the walk never looks back. Returns true when a Ctrl+Z ended the walk.
template <class OnLine> bool ForEachSampleLine(char* data, std::size_t size, OnLine&& on_line) {
    char* p = data;
    char* const end = data + size;
    while (p != end) {
        if (*p == kEndOfFileMark) {
            return true;
        }
        char* const lf =
            static_cast<char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        char* const line_end = lf != nullptr ? lf : end;
        char* kept_end = line_end;
        if (char* cr =
                static_cast<char*>(std::memchr(p, '\r', static_cast<std::size_t>(line_end - p)));
            cr != nullptr) {
            kept_end = cr;
            for (char* q = cr + 1; q != line_end; ++q) {
                if (*q != '\r') {
                    *kept_end++ = *q;
                }
            }
        }
        on_line(p, static_cast<std::size_t>(kept_end - p));
        if (lf == nullptr) {
            return false;
        }
        p = lf + 1;
    }
    return false;
}

} // namespace pelor
