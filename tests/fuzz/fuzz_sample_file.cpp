// SPDX-License-Identifier: MIT
// Arbitrary bytes as a sample file: the reader must deliver what a plain reference reader of the
// format delivers (a leading UTF-8 byte-order mark skipped, lines split at LF, carriage returns
// dropped, Ctrl+Z at a line's start ending the file, the first "." made a ","), the writer must
// give the header and CR LF lines byte for byte, and what is delivered, written out again, must
// read back the same; so must the same bytes fed in small pieces, keeping all texts or only the
// first two and counting the rest. The Windows-1251 conversion must survive the same bytes.
#include "sample_file.h"

#include "number_texts.h"

#include <algorithm>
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

// The header of a written file, in Windows-1251: "Значения одномерной выборки по Пелор:",
// "(можно выделить все значения и вставить в Excel)" and a line of one blank.
constexpr std::string_view kHeader =
    "\xC7\xED\xE0\xF7\xE5\xED\xE8\xFF \xEE\xE4\xED\xEE\xEC\xE5\xF0\xED\xEE\xE9 "
    "\xE2\xFB\xE1\xEE\xF0\xEA\xE8 \xEF\xEE \xCF\xE5\xEB\xEE\xF0:\r\n"
    "(\xEC\xEE\xE6\xED\xEE \xE2\xFB\xE4\xE5\xEB\xE8\xF2\xFC \xE2\xF1\xE5 "
    "\xE7\xED\xE0\xF7\xE5\xED\xE8\xFF \xE8 \xE2\xF1\xF2\xE0\xE2\xE8\xF2\xFC \xE2 "
    "Excel)\r\n \r\n";

// The reader's rules written the plain way, one line at a time.
std::vector<std::string> ReferenceTexts(std::string_view bytes) {
    std::vector<std::string> texts;
    // A UTF-8 byte-order mark at the very start is no part of the first line.
    std::size_t start = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (start < bytes.size()) {
        if (bytes[start] == '\x1A') {
            break;
        }
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) {
            end = bytes.size();
        }
        std::string line;
        for (const char c : bytes.substr(start, end - start)) {
            if (c != '\r') {
                line += c;
            }
        }
        if (const std::size_t dot = line.find('.'); dot != std::string::npos) {
            line[dot] = ',';
        }
        if (pelor::IsFloatText(line)) {
            texts.push_back(line);
        }
        start = end + 1;
    }
    return texts;
}

// The bytes fed to a builder in pieces of 1 to 16 bytes, their sizes taken from the bytes
// themselves, keeping only the first `keep` texts.
pelor::SampleTexts ParseInPieces(std::string_view bytes, std::size_t keep, std::size_t& count) {
    std::string buffer(bytes);
    pelor::SampleTextsBuilder builder(buffer.size(), keep);
    std::size_t at = 0;
    for (std::size_t i = 0; at < buffer.size(); ++i) {
        const std::size_t piece = std::min<std::size_t>(
            1 + static_cast<unsigned char>(buffer[i % buffer.size()]) % 16, buffer.size() - at);
        builder.Feed(buffer.data() + at, piece);
        at += piece;
    }
    pelor::SampleTexts texts = builder.Finish();
    count = builder.count();
    return texts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const pelor::SampleTexts texts = pelor::ParseSampleBytes(bytes);
    std::size_t total = 0;
    std::vector<std::string> copies;
    copies.reserve(texts.size());
    for (const std::string_view text : texts) {
        Check(pelor::IsFloatText(text));
        Check(text.find_first_of("\r\n.") == std::string_view::npos);
        total += text.size();
        copies.emplace_back(text);
    }
    Check(total <= size);
    const std::vector<std::string> reference = ReferenceTexts(bytes);
    Check(copies == reference);

    // A line split anywhere reads as a whole one; texts past those kept are counted alike.
    for (const std::size_t keep : {reference.size(), std::size_t{2}}) {
        std::size_t count = 0;
        const pelor::SampleTexts pieces = ParseInPieces(bytes, keep, count);
        Check(count == reference.size());
        Check(pieces.size() == std::min(keep, reference.size()));
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            Check(pieces[i] == reference[i]);
        }
    }

    std::string expected(kHeader);
    for (const std::string& text : copies) {
        expected += text + "\r\n";
    }
    Check(pelor::FormatSampleBytes(copies) == expected);

    const pelor::SampleTexts again = pelor::ParseSampleBytes(pelor::FormatSampleBytes(copies));
    Check(again.size() == copies.size());
    for (std::size_t i = 0; i < copies.size(); ++i) {
        Check(again[i] == copies[i]);
    }

    // Every byte but the undefined one survives the way to UTF-8 and back.
    const std::string back = pelor::Cp1251FromUtf8(pelor::Utf8FromCp1251(bytes));
    Check(back.size() == size);
    for (std::size_t i = 0; i < size; ++i) {
        Check(back[i] == (bytes[i] == '\x98' ? '?' : bytes[i]));
    }
    // Arbitrary bytes as UTF-8 give at most one byte per input byte.
    Check(pelor::Cp1251FromUtf8(bytes).size() <= size);
    return 0;
}
