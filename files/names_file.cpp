// SPDX-License-Identifier: MIT
#include "names_file.h"

#include "cp1251.h"
#include "input_file.h"
#include "utf8.h"

namespace pelor {

namespace {

// One line as a name: controls (C0, DEL, C1) blank, blanks at the ends dropped.
std::string NameOfLine(std::string_view line, int number) {
    std::string name;
    for (std::size_t i = 0; i < line.size();) {
        // A length of 0 would leave i standing still, so the line must be well-formed UTF-8;
        // ParseNamesBytes sees to that before it splits, and a cut at CR or LF never falls inside
        // a sequence.
        const std::size_t length = Utf8SequenceLength(line.substr(i));
        if (IsUtf8Control(line.substr(i), length))
            name += ' ';
        else
            name.append(line.substr(i, length));
        i += length;
    }
    const std::size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    name = name.substr(first, name.find_last_not_of(' ') - first + 1);
    // Counts every byte that is not a continuation byte (10xxxxxx), so "Ян", four bytes, counts as
    // 2.
    std::size_t characters = 0;
    for (const char c : name)
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    if (characters > kMaxNameLength)
        throw ENamesFile(number, "имя длиннее " + std::to_string(kMaxNameLength) + " знаков");
    return name;
}

} // namespace

bool IsValidUtf8(std::string_view bytes) noexcept {
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = Utf8SequenceLength(bytes.substr(i));
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::vector<std::string> ParseNamesBytes(std::string_view bytes) {
    if (bytes.size() > kMaxNamesFileBytes)
        throw ENamesFile(0, "файл имён больше 1 МиБ: это не список группы");
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    // Declared outside the if because bytes views it for the rest of the function.
    std::string converted;
    if (!IsValidUtf8(bytes)) {
        converted = Utf8FromCp1251(bytes);
        bytes = converted;
    }
    std::vector<std::string> names;
    int number = 0;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = bytes.size();
        ++number;
        std::string name = NameOfLine(bytes.substr(start, end - start), number);
        if (!name.empty())
            names.push_back(std::move(name));
        // CR LF, CR or LF ends the line.
        start = end;
        // Taking a CR and then an LF makes CR LF one line end: in "A\r\nB" start goes from 1 to 3.
        // LF CR counts as two.
        if (start < bytes.size() && bytes[start] == '\r')
            ++start;
        if (start < bytes.size() && bytes[start] == '\n')
            ++start;
    }
    return names;
}

std::vector<std::string> ReadNamesFile(const std::string& path) {
    InputFile file(path);
    std::string bytes;
    // One byte more than allowed tells a file too large, whatever size it said it had.
    bytes.resize(kMaxNamesFileBytes + 1);
    // Cut to what was read; a full buffer is one byte over the limit, so ParseNamesBytes throws.
    bytes.resize(file.read(bytes.data(), bytes.size()));
    return ParseNamesBytes(bytes);
}

} // namespace pelor
