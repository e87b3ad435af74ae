// SPDX-License-Identifier: MIT
// A group's list of names, one a line, for the variants handed out to it: the name of line i
// goes with variant i.
//
// The file is text in UTF-8 (a leading byte-order mark skipped) or, when it is not valid UTF-8,
// in Windows-1251, as a list saved by an older office suite is; lines end in LF, CR LF or CR. In
// a line every control character (a tab) reads as a blank and the blanks at either end are
// dropped; a line left empty is skipped.
#pragma once

#include "engine_errors.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pelor {

/// The most bytes a names file may have: a group's list is a few kilobytes.
inline constexpr std::size_t kMaxNamesFileBytes = std::size_t{1} << 20;
/// The most characters of one name, so that the summary's table stays readable.
inline constexpr std::size_t kMaxNameLength = 200;

/// A names file that is not one. Line is the line at fault (from 1), or 0 for the file as a
/// whole; the message is in Russian, "строка 3: …".
class ENamesFile : public Exception {
public:
    ENamesFile(int line, const std::string& reason)
        : Exception(line > 0 ? "строка " + std::to_string(line) + ": " + reason : reason),
          Line(line) {}
    int Line;
};

/// Whether the bytes are well-formed UTF-8 (no overlong form, no surrogate, nothing past
/// U+10FFFF).
bool IsValidUtf8(std::string_view bytes) noexcept;

/// The names of a file's bytes in the order of their lines, each well-formed UTF-8 without a
/// control character or a blank at either end. Throws ENamesFile for a file above
/// kMaxNamesFileBytes and a name above kMaxNameLength characters.
std::vector<std::string> ParseNamesBytes(std::string_view bytes);

/// Reads a names file with the rules of ParseNamesBytes. Throws EInOutError and ENotARegularFile
/// as the import does, and ENamesFile.
std::vector<std::string> ReadNamesFile(const std::string& path);

} // namespace pelor
