// SPDX-License-Identifier: MIT
// The grid's text store under any sequence of writes, appends, row numberings, blocks taken over
// whole and reads: after every step each row reads back what a plain vector of strings holds (or
// its number, in a numbered range, while it holds nothing), through the garbage compactions, the
// texts too long for the packed entries and the taken-over rows getting entries of their own.
#include "text_column.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "fuzz_text_column: %s\n", what);
    std::abort();
}

// A text of some shape: given bytes, a repeated byte up to past the compaction floor, and once
// per input a text too long for an entry's length field.
std::string NextText(FuzzedDataProvider& data, bool& longTextUsed) {
    // The large shapes are rare, so that most inputs run many steps.
    switch (data.ConsumeIntegralInRange<int>(0, 99)) {
    case 0:
    case 1:
        return {};
    case 2:
        return std::string(data.ConsumeIntegralInRange<std::size_t>(1, 70000),
                           static_cast<char>(data.ConsumeIntegral<std::uint8_t>()));
    case 3:
        if (!longTextUsed) {
            longTextUsed = true;
            return std::string((std::size_t{1} << 24) - 1 + data.ConsumeIntegralInRange(0, 2),
                               static_cast<char>(data.ConsumeIntegral<std::uint8_t>()));
        }
        return "x";
    default:
        return data.ConsumeRandomLengthString(64);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    pelor::TextColumn column;
    std::vector<std::string> expected;
    // The numbered rows; first > last stands for none.
    std::size_t numberedFirst = 1;
    std::size_t numberedLast = 0;
    const auto expectedText = [&](std::size_t row) {
        if (row < expected.size() && !expected[row].empty()) {
            return expected[row];
        }
        return row >= numberedFirst && row <= numberedLast ? std::to_string(row) : std::string();
    };
    bool longTextUsed = false;
    while (data.remaining_bytes() > 0) {
        switch (data.ConsumeIntegralInRange<int>(0, 5)) {
        case 0: {
            const std::size_t row = data.ConsumeIntegralInRange<std::size_t>(0, 2000);
            std::string text = NextText(data, longTextUsed);
            column.set(row, text);
            if (row >= expected.size()) {
                expected.resize(row + 1);
            }
            expected[row] = std::move(text);
            break;
        }
        case 1: {
            std::string text = NextText(data, longTextUsed);
            column.append(text);
            expected.push_back(std::move(text));
            break;
        }
        case 2:
            column.reserve(data.ConsumeIntegralInRange<std::size_t>(0, 4000),
                           data.ConsumeIntegralInRange<std::size_t>(0, 1 << 16));
            break;
        case 3: {
            const std::size_t first = data.ConsumeIntegralInRange<std::size_t>(0, 2100);
            const std::size_t last = first + data.ConsumeIntegralInRange<std::size_t>(0, 300);
            column.numberRows(first, last);
            // A range that meets or overlaps the one before joins it; any other replaces it.
            if (numberedFirst <= numberedLast && first <= numberedLast + 1 &&
                numberedFirst <= last + 1) {
                numberedFirst = std::min(first, numberedFirst);
                numberedLast = std::max(last, numberedLast);
            } else {
                numberedFirst = first;
                numberedLast = last;
            }
            break;
        }
        case 4: {
            const std::size_t first = data.ConsumeIntegralInRange<std::size_t>(0, 2000);
            const std::size_t count = data.ConsumeIntegralInRange<std::size_t>(0, 40);
            std::string bytes;
            std::vector<std::uint32_t> ends;
            for (std::size_t i = 0; i < count; ++i) {
                std::string text = NextText(data, longTextUsed);
                bytes += text;
                ends.push_back(static_cast<std::uint32_t>(bytes.size()));
                if (first + i >= expected.size()) {
                    expected.resize(first + i + 1);
                }
                expected[first + i] = std::move(text);
            }
            column.adopt(first, std::move(bytes), std::move(ends));
            break;
        }
        default: {
            const std::size_t row = data.ConsumeIntegralInRange<std::size_t>(0, 2500);
            if (column.text(row) != expectedText(row)) {
                Fail("a row that does not read back what was written");
            }
            break;
        }
        }
        if (column.size() != expected.size()) {
            Fail("a row count other than the highest row written plus one");
        }
    }
    for (std::size_t row = 0; row < expected.size(); ++row) {
        if (column.text(row) != expectedText(row)) {
            Fail("a row that does not read back what was written");
        }
    }
    return 0;
}
