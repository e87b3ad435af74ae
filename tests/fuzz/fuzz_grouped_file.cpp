// SPDX-License-Identifier: MIT
// Arbitrary bytes as a grouped file: the reader either refuses them, naming a line that exists
// (or none, for a fault of the whole file), or delivers a sample that passes CheckGroups, has a
// group for every line that a plain reading of the format finds fields on, and reads back the
// same from the bytes FormatGroupedBytes writes for it.
#include "grouped_file.h"
#include "grouped_sample.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The lines of the bytes (ended by LF, CR LF or CR), and those of them that hold more than
// blanks before a "#".
struct PlainReading {
    int Lines = 0;
    std::size_t GroupLines = 0;
};

PlainReading Read(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    }
    PlainReading reading;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = start;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') {
            ++end;
        }
        ++reading.Lines;
        const std::string_view line = bytes.substr(start, end - start);
        const std::string_view kept = line.substr(0, line.find('#'));
        if (kept.find_first_not_of(" \t") != std::string_view::npos) {
            ++reading.GroupLines;
        }
        start = end;
        if (start < bytes.size() && bytes[start] == '\r') {
            ++start;
        }
        if (start < bytes.size() && bytes[start] == '\n') {
            ++start;
        }
    }
    return reading;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Line ends and "#" are the same bytes in both code pages, so the plain reading needs no
    // conversion.
    const PlainReading plain = Read(bytes);
    pelor::GroupedSample sample;
    try {
        sample = pelor::ParseGroupedBytes(bytes);
    } catch (const pelor::EGroupedFile& refused) {
        const std::string_view message = refused.what();
        if (refused.Line == 0) {
            Check(message.starts_with("в файле ") ||
                  (size > pelor::kMaxGroupedFileBytes && message.starts_with("файл больше")));
            return 0;
        }
        Check(refused.Line >= 1 && refused.Line <= plain.Lines);
        Check(message.starts_with("строка " + std::to_string(refused.Line) + ": "));
        Check(message.size() > ("строка " + std::to_string(refused.Line) + ": ").size());
        return 0;
    }
    Check(sample.Groups.size() == plain.GroupLines);
    try {
        pelor::CheckGroups(sample);
    } catch (const pelor::EGroupedData&) {
        Check(false);
    }
    const std::int64_t total = sample.Total();
    Check(total >= pelor::MinGroupedTotal && total <= pelor::MaxGroupedTotal);
    const std::string again = pelor::FormatGroupedBytes(sample);
    Check(pelor::ParseGroupedBytes(again) == sample);
    // Written once more, the bytes are the same: the texts are a function of the values.
    Check(pelor::FormatGroupedBytes(pelor::ParseGroupedBytes(again)) == again);
    return 0;
}
