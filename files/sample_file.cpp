// SPDX-License-Identifier: MIT
#include "sample_file.h"

#include "engine_errors.h"
#include "number_texts.h"
#include "sample_lines.h"

#include "input_file.h"
#include "safe_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>

namespace pelor {
namespace {

// The header lines, converted once from their UTF-8 source texts.
const std::string& HeaderBytes() {
    static const std::string bytes = Cp1251FromUtf8("Значения одномерной выборки по Пелор:\r\n"
                                                    "(можно выделить все значения и вставить в "
                                                    "Excel)\r\n"
                                                    " \r\n");
    return bytes;
}

// The UTF-8 byte-order mark that some editors put at the start of a text file.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The bytes a number line can hold before its first "." becomes ",": blanks, sign, digits,
// separator, exponent. A line with any other byte is no number, whatever follows, so a line that
// runs on past one piece of the file is kept only while it holds nothing else.
bool MayBeNumberByte(unsigned char c) {
    return c == ' ' || c == '+' || c == '-' || c == ',' || c == '.' || c == 'E' || c == 'e' ||
           (c >= '0' && c <= '9');
}

// The spare room the texts keep for a taker (the grid's header text, say).
constexpr std::size_t kSpareBytes = 256;
constexpr std::size_t kSpareTexts = 16;

// The bytes of a file are read in pieces of this size, so that a file of any size costs only
// what it holds in numbers.
constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

} // namespace

// Gathers the accepted texts of a file that arrives in pieces. A line that lies within one piece
// is judged where it lies; a line that runs on past the end of a piece is collected in pending_
// (its carriage returns dropped) and judged when its end comes.
class SampleTextsBuilder {
public:
    // Room for as much as the file can hold is reserved at once: pages never written cost no
    // memory, while growing by copies would need the old and the new buffer side by side. A
    // line of a number takes two bytes at least, its line end included.
    explicit SampleTextsBuilder(std::size_t expectedBytes) {
        texts_.chars_.reserve(std::min(expectedBytes, kMaxSampleTextBytes) + kSpareBytes);
        texts_.ends_.reserve(std::min(expectedBytes / 2 + 1, kMaxSampleTexts) + kSpareTexts);
    }

    bool ended() const noexcept { return ended_; }

    // Takes the next piece; its bytes may be changed.
    void Feed(char* data, std::size_t size) {
        if (ended_ || size == 0) {
            return;
        }
        if (first_) {
            first_ = false;
            if (std::string_view(data, size).substr(0, kUtf8ByteOrderMark.size()) ==
                kUtf8ByteOrderMark) {
                data += kUtf8ByteOrderMark.size();
                size -= kUtf8ByteOrderMark.size();
            }
        }
        char* p = data;
        char* const end = data + size;
        if (in_line_) {
            char* const lf = static_cast<char*>(std::memchr(p, '\n', size));
            Collect(p, lf != nullptr ? lf : end);
            if (lf == nullptr) {
                return;
            }
            if (!skipping_) {
                Offer(pending_.data(), pending_.size());
            }
            pending_.clear();
            in_line_ = false;
            skipping_ = false;
            p = lf + 1;
        }
        if (p == end) {
            return;
        }
        const void* last = ::memrchr(p, '\n', static_cast<std::size_t>(end - p));
        char* const rest = last != nullptr ? static_cast<char*>(const_cast<void*>(last)) + 1 : p;
        if (rest != p &&
            ForEachSampleLine(p, static_cast<std::size_t>(rest - p),
                              [&](char* line, std::size_t length) { Offer(line, length); })) {
            ended_ = true;
            return;
        }
        if (rest != end) {
            if (*rest == kEndOfFileMark) {
                ended_ = true;
                return;
            }
            in_line_ = true;
            Collect(rest, end);
        }
    }

    SampleTexts Finish() {
        if (in_line_ && !skipping_) {
            Offer(pending_.data(), pending_.size());
        }
        // What a file of few numbers among much else reserved comes back, with the spare room.
        std::string& chars = texts_.chars_;
        if (chars.size() < chars.capacity() / 2) {
            std::string packed;
            packed.reserve(chars.size() + kSpareBytes);
            packed = chars;
            chars.swap(packed);
        }
        std::vector<std::uint32_t>& ends = texts_.ends_;
        if (ends.size() < ends.capacity() / 2) {
            std::vector<std::uint32_t> packed;
            packed.reserve(ends.size() + kSpareTexts);
            packed = ends;
            ends.swap(packed);
        }
        return std::move(texts_);
    }

private:
    // Adds [first, last) to the line that runs on, unless a byte shows it is no number.
    void Collect(const char* first, const char* last) {
        if (skipping_) {
            return;
        }
        for (const char* q = first; q != last; ++q) {
            const unsigned char c = static_cast<unsigned char>(*q);
            if (c == '\r') {
                continue;
            }
            if (!MayBeNumberByte(c)) {
                skipping_ = true;
                pending_.clear();
                pending_.shrink_to_fit();
                return;
            }
            if (pending_.size() >= kMaxSampleTextBytes) {
                throw ESampleFileTooLarge();
            }
            pending_.push_back(static_cast<char>(c));
        }
    }

    // A whole line: kept when, its first "." made a ",", it is a number.
    void Offer(char* line, std::size_t length) {
        FirstDotToComma(line, length);
        if (!IsFloatText(std::string_view(line, length))) {
            return;
        }
        std::string& chars = texts_.chars_;
        if (texts_.ends_.size() >= kMaxSampleTexts || length > kMaxSampleTextBytes - chars.size()) {
            throw ESampleFileTooLarge();
        }
        chars.append(line, length);
        // Below 4 GiB: the texts are bounded by kMaxSampleTextBytes.
        texts_.ends_.push_back(static_cast<std::uint32_t>(chars.size()));
    }

    SampleTexts texts_;
    std::string pending_;
    bool first_ = true;
    bool in_line_ = false;
    bool skipping_ = false;
    bool ended_ = false;
};

SampleTexts ParseSampleBuffer(std::string&& bytes) {
    SampleTextsBuilder builder(bytes.size());
    builder.Feed(bytes.data(), bytes.size());
    return builder.Finish();
}

SampleTexts ParseSampleBytes(std::string_view bytes) {
    return ParseSampleBuffer(std::string(bytes));
}

std::optional<SampleTexts> ReadSampleFile(const std::string& path, const ReadProgress& progress) {
    InputFile file(path);
    const std::uint64_t size = file.size();
    SampleTextsBuilder builder(static_cast<std::size_t>(
        std::min<std::uint64_t>(size, std::numeric_limits<std::size_t>::max())));
    std::unique_ptr<char[]> piece(new char[kPieceBytes]);
    std::uint64_t done = 0;
    while (!builder.ended()) {
        const std::size_t got = file.read(piece.get(), kPieceBytes);
        builder.Feed(piece.get(), got);
        done += got;
        if (progress && !progress(done, std::max(size, done))) {
            return std::nullopt;
        }
        if (got < kPieceBytes) {
            break;
        }
    }
    SampleTexts texts = builder.Finish();
    if (texts.empty()) {
        throw ESampleFileWithoutNumbers();
    }
    return texts;
}

SampleTexts ReadSampleFile(const std::string& path) {
    return *ReadSampleFile(path, ReadProgress());
}

std::string FormatSampleBytes(const std::vector<std::string>& texts) {
    const std::string& header = HeaderBytes();
    std::size_t size = header.size();
    for (const std::string& text : texts) {
        size += text.size() + 2;
    }
    std::string bytes;
    bytes.reserve(size);
    bytes += header;
    for (const std::string& text : texts) {
        bytes += text;
        bytes += "\r\n";
    }
    return bytes;
}

void WriteSampleFile(const std::string& path, const std::vector<std::string>& texts) {
    WriteFileSafely(path, FormatSampleBytes(texts));
}

} // namespace pelor
