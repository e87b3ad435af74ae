// SPDX-License-Identifier: MIT
// Arbitrary bytes as a names file: the reader either refuses them (a file too large, naming no
// line; a name too long, naming a line that exists) or delivers exactly the lines a plain
// reading finds a name on, each one line of well-formed UTF-8 without a control character or a
// blank at either end, and no longer than allowed.
#include "names_file.h"

#include "cp1251.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The plain reading: the text in UTF-8, its lines by LF, CR LF or CR, and those with a
// character that is neither a blank nor a control.
std::vector<std::string_view> LinesWithText(std::string_view text, int& lines) {
    std::vector<std::string_view> found;
    lines = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') {
            ++end;
        }
        ++lines;
        const std::string_view line = text.substr(start, end - start);
        bool any = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const auto c = static_cast<unsigned char>(line[i]);
            const bool c1 =
                c == 0xC2 && i + 1 < line.size() && static_cast<unsigned char>(line[i + 1]) < 0xA0;
            if (c1) {
                ++i;
                continue;
            }
            if (c > 0x20 && c != 0x7F) {
                any = true;
            }
        }
        if (any) {
            found.push_back(line);
        }
        start = end;
        if (start < text.size() && text[start] == '\r') {
            ++start;
        }
        if (start < text.size() && text[start] == '\n') {
            ++start;
        }
    }
    return found;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string_view body = bytes;
    if (body.starts_with("\xEF\xBB\xBF")) {
        body.remove_prefix(3);
    }
    const std::string text =
        pelor::IsValidUtf8(body) ? std::string(body) : pelor::Utf8FromCp1251(body);
    int lines = 0;
    const std::vector<std::string_view> plain = LinesWithText(text, lines);
    try {
        const std::vector<std::string> names = pelor::ParseNamesBytes(bytes);
        Check(size <= pelor::kMaxNamesFileBytes);
        Check(names.size() == plain.size());
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string& name = names[i];
            Check(!name.empty() && pelor::IsValidUtf8(name));
            Check(name.front() != ' ' && name.back() != ' ');
            std::size_t characters = 0;
            for (std::size_t j = 0; j < name.size(); ++j) {
                const auto c = static_cast<unsigned char>(name[j]);
                Check(c >= 0x20 && c != 0x7F);
                Check(!(c == 0xC2 && j + 1 < name.size() &&
                        static_cast<unsigned char>(name[j + 1]) < 0xA0));
                characters += (c & 0xC0) != 0x80 ? 1 : 0;
            }
            Check(characters <= pelor::kMaxNameLength);
            // The name is its line's text, less what the reader blanks and trims.
            Check(plain[i].find(name.substr(0, 1)) != std::string_view::npos);
        }
    } catch (const pelor::ENamesFile& error) {
        if (error.Line == 0) {
            Check(size > pelor::kMaxNamesFileBytes);
        } else {
            Check(size <= pelor::kMaxNamesFileBytes && error.Line >= 1 && error.Line <= lines);
        }
    }
    return 0;
}
