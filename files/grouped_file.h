// SPDX-License-Identifier: MIT
// Grouped sample files: one group a line, "xi; ni" (a value series) or "ai; bi; ni" (an interval
// series), read into a GroupedSample (grouped_sample.h).
//
// The bytes are UTF-8 (a leading byte-order mark skipped) or, when they are not well-formed
// UTF-8, Windows-1251, the code page the sample import reads. Lines end in LF, CR LF or CR. A
// line is blank, a comment (its first character other than a blank is "#"), or a group: its
// fields separated by ";" or a tab, blanks around each allowed, a "#" after the last field
// starting a comment. A line with a ";" is split at its ";" only, a tab there being a blank; in
// a line without one a run of tabs is one separator and tabs at either end are none, so that
// columns aligned by tabs read as they look. The numbers follow GroupsOfFields's rules. Anything
// else refuses the whole file, naming the first line that is wrong; nothing is changed then.
#pragma once

#include "engine_errors.h"
#include "grouped_sample.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace pelor {

/// The most bytes a grouped file may have: MaxGroups lines of long numbers fit in far less.
inline constexpr std::size_t kMaxGroupedFileBytes = std::size_t{16} << 20;

/// A grouped file that is not one. Line is the first wrong line (from 1), or 0 when the file as
/// a whole is wrong (too large, no group, a total below 3); the message is in Russian,
/// "строка 3: …".
class EGroupedFile : public Exception {
public:
    EGroupedFile(int line, const std::string& reason)
        : Exception(line > 0 ? "строка " + std::to_string(line) + ": " + reason : reason),
          Line(line) {}
    int Line;
    /// The file has no group or a total below MinGroupedTotal (EGroupedData::TooFew).
    bool TooFew = false;
    /// The file is larger than kMaxGroupedFileBytes.
    bool TooLarge = false;
};

/// The grouped sample of a file's bytes. Throws EGroupedFile.
GroupedSample ParseGroupedBytes(std::string_view bytes);

/// Reads a grouped file with the rules of ParseGroupedBytes. Throws EInOutError and
/// ENotARegularFile as the sample import does, and EGroupedFile.
GroupedSample ReadGroupedFile(const std::string& path);

/// The bytes of a grouped file: a comment line naming the kind ("# xi; ni" or "# ai; bi; ni"),
/// then a line per group with GroupFieldTexts joined by "; ", in UTF-8, every line ended by
/// CR LF. ParseGroupedBytes reads them back to the same sample.
std::string FormatGroupedBytes(const GroupedSample& sample);

/// Writes FormatGroupedBytes(sample) to path with WriteFileSafely (safe_file.h): a failure
/// leaves an existing file as it was and throws EInOutError.
void WriteGroupedFile(const std::string& path, const GroupedSample& sample);

} // namespace pelor
