// SPDX-License-Identifier: MIT
// Answers files: a student's numbers, one "key = value" a line, to be checked against the
// program's (answer_check.h).
//
// The file is UTF-8 text; a leading byte-order mark is skipped, lines end in LF or CR LF. A line
// is blank, a comment (its first character other than a blank is "#"), or a key of
// AnswerKeys(), "=", and a number with a decimal comma or point (IsAnswerNumber), blanks allowed
// around each, a "#" after the value starting a comment. Anything else refuses the whole file,
// naming the first line that is wrong.
#pragma once

#include "answer_check.h"
#include "engine_errors.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pelor {

/// The most bytes an answers file may have: a page of answers is a few kilobytes.
inline constexpr std::size_t kMaxAnswersFileBytes = std::size_t{1} << 20;

/// An answers file that is not one. Line is the first wrong line (from 1), or 0 when the file as
/// a whole is wrong (too large); the message is in Russian, "строка 3: …".
class EAnswersFile : public Exception {
public:
    EAnswersFile(int line, const std::string& reason)
        : Exception(line > 0 ? "строка " + std::to_string(line) + ": " + reason : reason),
          Line(line) {}
    int Line;
};

/// The answers of a file's bytes, in the order of their lines. Throws EAnswersFile.
std::vector<StudentAnswer> ParseAnswersBytes(std::string_view bytes);

/// Reads an answers file with the rules of ParseAnswersBytes. Throws EInOutError and
/// ENotARegularFile as the import does, and EAnswersFile.
std::vector<StudentAnswer> ReadAnswersFile(const std::string& path);

} // namespace pelor
