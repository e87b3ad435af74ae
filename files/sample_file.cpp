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

SampleTextsBuilder::SampleTextsBuilder(std::size_t expectedBytes, std::size_t keep) : keep_(keep) {
    // A line of a number takes two bytes at least, its line end included.
    texts_.chars_.reserve(std::min(expectedBytes, kMaxSampleTextBytes) + kSpareBytes);
    texts_.ends_.reserve(std::min({expectedBytes / 2 + 1, kMaxSampleTexts, keep}) + kSpareTexts);
}

void SampleTextsBuilder::Feed(char* data, std::size_t size) {
    if (ended_ || size == 0) {
        return;
    }
    if (atStart_) {
        // The mark may arrive split across pieces.
        while (size != 0 && markBytes_ < kUtf8ByteOrderMark.size() &&
               *data == kUtf8ByteOrderMark[markBytes_]) {
            ++markBytes_;
            ++data;
            --size;
        }
        if (size == 0 && markBytes_ < kUtf8ByteOrderMark.size()) {
            return;
        }
        atStart_ = false;
        if (markBytes_ != 0 && markBytes_ < kUtf8ByteOrderMark.size()) {
            // The first line starts with part of a mark: no number, whatever follows.
            inLine_ = true;
            skipping_ = true;
        }
        if (size == 0) {
            return;
        }
    }
    char* p = data;
    char* const end = data + size;
    if (inLine_) {
        char* const lf = static_cast<char*>(std::memchr(p, '\n', size));
        Collect(p, lf != nullptr ? lf : end);
        if (lf == nullptr) {
            return;
        }
        EndRunningLine();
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
        inLine_ = true;
        runningStart_ = texts_.chars_.size();
        Collect(rest, end);
    }
}

SampleTexts SampleTextsBuilder::Finish() {
    if (inLine_) {
        EndRunningLine();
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

// Adds [first, last) to the line that runs on, at the end of the texts' buffer, unless a byte
// shows it is no number; then what was gathered goes.
void SampleTextsBuilder::Collect(const char* first, const char* last) {
    if (skipping_) {
        return;
    }
    std::string& chars = texts_.chars_;
    std::size_t carriageReturns = 0;
    for (const char* q = first; q != last; ++q) {
        const unsigned char c = static_cast<unsigned char>(*q);
        if (c == '\r') {
            ++carriageReturns;
        } else if (!MayBeNumberByte(c)) {
            skipping_ = true;
            chars.resize(runningStart_);
            return;
        }
    }
    const std::size_t running = chars.size() - runningStart_;
    const std::size_t adding = static_cast<std::size_t>(last - first) - carriageReturns;
    if (adding > kMaxSampleTextBytes - bytes_ - running) {
        throw ESampleFileTooLarge();
    }
    while (first != last) {
        const char* const cr = static_cast<const char*>(
            std::memchr(first, '\r', static_cast<std::size_t>(last - first)));
        chars.append(first, cr != nullptr ? cr : last);
        first = cr != nullptr ? cr + 1 : last;
    }
}

// The line that ran on has ended: judged where it was gathered, and kept there or dropped.
void SampleTextsBuilder::EndRunningLine() {
    std::string& chars = texts_.chars_;
    if (!skipping_) {
        char* const line = chars.data() + runningStart_;
        const std::size_t length = chars.size() - runningStart_;
        FirstDotToComma(line, length);
        if (IsFloatText(std::string_view(line, length)) && Count(length)) {
            // Below 4 GiB: the texts are bounded by kMaxSampleTextBytes.
            texts_.ends_.push_back(static_cast<std::uint32_t>(chars.size()));
        } else {
            chars.resize(runningStart_);
        }
    }
    inLine_ = false;
    skipping_ = false;
}

// A whole line within a piece: kept when, its first "." made a ",", it is a number.
void SampleTextsBuilder::Offer(char* line, std::size_t length) {
    FirstDotToComma(line, length);
    if (!IsFloatText(std::string_view(line, length)) || !Count(length)) {
        return;
    }
    std::string& chars = texts_.chars_;
    chars.append(line, length);
    texts_.ends_.push_back(static_cast<std::uint32_t>(chars.size()));
}

// Counts an accepted text against the limits; true when it is one of those kept.
bool SampleTextsBuilder::Count(std::size_t length) {
    if (count_ >= kMaxSampleTexts || length > kMaxSampleTextBytes - bytes_) {
        throw ESampleFileTooLarge();
    }
    bytes_ += length;
    return count_++ < keep_;
}

namespace {

// Feeds the file to the builder piece by piece; false when progress cancelled the read.
bool ReadPieces(InputFile& file, SampleTextsBuilder& builder, const ReadProgress& progress) {
    const std::uint64_t size = file.size();
    std::unique_ptr<char[]> piece(new char[kPieceBytes]);
    std::uint64_t done = 0;
    while (!builder.ended()) {
        const std::size_t got = file.read(piece.get(), kPieceBytes);
        builder.Feed(piece.get(), got);
        done += got;
        if (progress && !progress(done, std::max(size, done))) {
            return false;
        }
        if (got < kPieceBytes) {
            break;
        }
    }
    return true;
}

std::size_t ExpectedBytes(const InputFile& file) {
    return static_cast<std::size_t>(
        std::min<std::uint64_t>(file.size(), std::numeric_limits<std::size_t>::max()));
}

} // namespace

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
    SampleTextsBuilder builder(ExpectedBytes(file));
    if (!ReadPieces(file, builder, progress)) {
        return std::nullopt;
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

SampleFileHead ReadSampleFileHead(const std::string& path, std::size_t keep) {
    InputFile file(path);
    SampleTextsBuilder builder(ExpectedBytes(file), keep);
    ReadPieces(file, builder, ReadProgress());
    SampleTexts texts = builder.Finish();
    if (builder.count() == 0) {
        throw ESampleFileWithoutNumbers();
    }
    return {std::move(texts), builder.count()};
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
