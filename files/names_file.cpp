// SPDX-License-Identifier: MIT
#include "names_file.h"

#include "cp1251.h"
#include "input_file.h"

namespace pelor {

namespace {

// The length of the UTF-8 sequence at the start of text, 0 when none is well-formed there.
std::size_t SequenceLength(std::string_view text) noexcept {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto continues = [&](std::size_t i, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return i < text.size() && byte(i) >= low && byte(i) <= high;
    };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return continues(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return continues(1, low, high) && continues(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return continues(1, low, high) && continues(2) && continues(3) ? 4 : 0;
    }
    return 0;
}

// One line as a name: controls (C0, DEL, C1) blank, blanks at the ends dropped.
std::string NameOfLine(std::string_view line, int number) {
    std::string name;
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t length = SequenceLength(line.substr(i));
        const auto lead = static_cast<unsigned char>(line[i]);
        const bool control =
            (length == 1 && (lead < 0x20 || lead == 0x7F)) ||
            (length == 2 && lead == 0xC2 && static_cast<unsigned char>(line[i + 1]) < 0xA0);
        if (control)
            name += ' ';
        else
            name.append(line.substr(i, length));
        i += length;
    }
    const std::size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    name = name.substr(first, name.find_last_not_of(' ') - first + 1);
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
        const std::size_t length = SequenceLength(bytes.substr(i));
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
    bytes.resize(file.read(bytes.data(), bytes.size()));
    return ParseNamesBytes(bytes);
}

} // namespace pelor
