// SPDX-License-Identifier: MIT
// Arbitrary bytes as a sample file: the reader must not crash, must deliver only number texts
// without line ends, and what it delivers, written out again, must read back the same. The
// Windows-1251 conversion must survive the same bytes.
#include "sample_file.h"

#include "number_texts.h"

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
