// SPDX-License-Identifier: MIT
#include "grouped_file.h"

#include "cp1251.h"
#include "input_file.h"
#include "names_file.h"
#include "safe_file.h"

#include <algorithm>
#include <vector>

namespace pelor {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

bool IsOnlyBlanks(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

// The fields of a group's line, its comment already cut. A line with a ";" is split at every
// ";", its tabs being blanks; a line without one at every run of tabs, tabs at either end
// separating nothing, as text aligned in columns by tabs has them.
std::vector<std::string> FieldsOfLine(std::string_view line) {
    std::vector<std::string> fields;
    const bool bySemicolons = line.find(';') != std::string_view::npos;
    const char separator = bySemicolons ? ';' : '\t';
    std::size_t start = 0;
    while (true) {
        const std::size_t end = line.find(separator, start);
        const std::string_view field = line.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (bySemicolons || !IsOnlyBlanks(field)) {
            fields.emplace_back(field);
        }
        if (end == std::string_view::npos) {
            return fields;
        }
        start = end + 1;
    }
}

} // namespace

GroupedSample ParseGroupedBytes(std::string_view bytes) {
    if (bytes.size() > kMaxGroupedFileBytes) {
        EGroupedFile tooLarge(0, "файл больше 16 МиБ: столько не занимают и 10 000 групп");
        tooLarge.TooLarge = true;
        throw tooLarge;
    }
    if (bytes.starts_with(kUtf8ByteOrderMark)) {
        bytes.remove_prefix(kUtf8ByteOrderMark.size());
    }
    // Only comments can hold letters; the code page matters for the texts a refusal quotes.
    std::string converted;
    if (!IsValidUtf8(bytes)) {
        converted = Utf8FromCp1251(bytes);
        bytes = converted;
    }
    std::vector<std::vector<std::string>> rows;
    std::vector<int> lineOfRow;
    int number = 0;
    std::size_t start = 0;
    // Rows past MaxGroups + 1 cannot change the refusal of too many groups.
    while (start < bytes.size() && rows.size() <= MaxGroups) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            end = bytes.size();
        }
        ++number;
        std::string_view line = bytes.substr(start, end - start);
        line = line.substr(0, line.find('#'));
        if (!IsOnlyBlanks(line)) {
            rows.push_back(FieldsOfLine(line));
            lineOfRow.push_back(number);
        }
        // CR LF, CR or LF ends the line.
        start = end;
        if (start < bytes.size() && bytes[start] == '\r') {
            ++start;
        }
        if (start < bytes.size() && bytes[start] == '\n') {
            ++start;
        }
    }
    try {
        return GroupsOfFields(rows);
    } catch (const EGroupedData& wrong) {
        if (wrong.Row < 0) {
            EGroupedFile whole(0, std::string("в файле ") + wrong.what());
            whole.TooFew = wrong.TooFew;
            throw whole;
        }
        throw EGroupedFile(lineOfRow.at(static_cast<std::size_t>(wrong.Row)), wrong.what());
    }
}

GroupedSample ReadGroupedFile(const std::string& path) {
    InputFile file(path);
    // One byte more than allowed tells a file too large, whatever size it said it had; a file
    // that grows while it is read is read on until then.
    constexpr std::size_t kMoreBytes = std::size_t{1} << 20;
    std::string bytes;
    std::size_t wanted =
        static_cast<std::size_t>(std::min<std::uint64_t>(file.size(), kMaxGroupedFileBytes)) + 1;
    while (true) {
        const std::size_t had = bytes.size();
        bytes.resize(had + wanted);
        const std::size_t got = file.read(bytes.data() + had, wanted);
        bytes.resize(had + got);
        if (got < wanted || bytes.size() > kMaxGroupedFileBytes) {
            break;
        }
        wanted = std::min(kMoreBytes, kMaxGroupedFileBytes + 1 - bytes.size());
    }
    return ParseGroupedBytes(bytes);
}

std::string FormatGroupedBytes(const GroupedSample& sample) {
    std::string bytes = sample.Kind == GroupedKind::Values ? "# xi; ni\r\n" : "# ai; bi; ni\r\n";
    for (std::size_t i = 0; i < sample.Groups.size(); ++i) {
        const std::vector<std::string> texts = GroupFieldTexts(sample, i);
        for (std::size_t j = 0; j < texts.size(); ++j) {
            if (j != 0) {
                bytes += "; ";
            }
            bytes += texts[j];
        }
        bytes += "\r\n";
    }
    return bytes;
}

void WriteGroupedFile(const std::string& path, const GroupedSample& sample) {
    WriteFileSafely(path, FormatGroupedBytes(sample));
}

} // namespace pelor
