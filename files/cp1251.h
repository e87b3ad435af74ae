// SPDX-License-Identifier: MIT
// Windows-1251, the single-byte code page of the sample files' header lines. The windows hold
// their texts as Unicode; they convert to and from these bytes at their edge with the two
// functions below.
#pragma once

#include <string>
#include <string_view>

namespace pelor {

/// Converts UTF-8 text to Windows-1251 bytes. Every character that Windows-1251 lacks, and every
/// byte that does not start a well-formed UTF-8 sequence, becomes one '?'.
std::string Cp1251FromUtf8(std::string_view utf8);

/// Converts Windows-1251 bytes to UTF-8. The one byte that Windows-1251 leaves undefined (0x98)
/// becomes '?'.
std::string Utf8FromCp1251(std::string_view cp1251);

} // namespace pelor
