// SPDX-License-Identifier: MIT
#include "text_column.h"

#include <algorithm>
#include <utility>

namespace pelor {

// Each row has one 64-bit entry: the offset of its bytes (upper 40 bits) and their length (lower
// 24 bits); an all-zero entry is an empty text. A text too long for the length field lies in
// the buffer too, its offset and length kept apart, so that an imported text of a gigabyte is
// never copied out of the buffer it came in. Overwritten bytes stay in the buffer as garbage until
// there is more garbage than text, then the buffer is rebuilt. Adopted rows keep only their 4-byte
// ends (a file's million numbers cost half as much so) until a row at or past them is written; then
// they get entries too.
std::string_view TextColumn::text(std::size_t row) const {
    if (inBlock(row)) {
        const std::size_t i = row - blockFirst_;
        const std::size_t start = i == 0 ? 0 : blockEnds_[i - 1];
        if (blockEnds_[i] != start)
            return {bytes_.data() + start, blockEnds_[i] - start};
    } else if (row < entries_.size() && entries_[row] != 0) {
        const std::uint64_t entry = entries_[row];
        const std::uint64_t length = entry & kLengthMask;
        if (length == kLongText) {
            const LongText& text = long_.at(row);
            return {bytes_.data() + text.offset, static_cast<std::size_t>(text.length)};
        }
        return {bytes_.data() + (entry >> kLengthBits), static_cast<std::size_t>(length)};
    }
    return row >= numberedFirst_ && row <= numberedLast_ ? numberText(row) : std::string_view();
}

void TextColumn::numberRows(std::size_t first, std::size_t last) {
    if (numberedFirst_ <= numberedLast_ && first <= numberedLast_ + 1 &&
        numberedFirst_ <= last + 1) {
        numberedFirst_ = std::min(first, numberedFirst_);
        numberedLast_ = std::max(last, numberedLast_);
    } else {
        numberedFirst_ = first;
        numberedLast_ = last;
    }
}

std::string_view TextColumn::numberText(std::size_t row) const {
    char* const end = numberBuffer_ + sizeof numberBuffer_;
    char* p = end;
    do {
        *--p = static_cast<char>('0' + row % 10);
        row /= 10;
    } while (row != 0);
    return {p, static_cast<std::size_t>(end - p)};
}

void TextColumn::adopt(std::size_t first, std::string&& bytes, std::vector<std::uint32_t>&& ends) {
    const std::size_t count = ends.size();
    if (count == 0)
        return;
    // The texts of other rows come along into the new buffer; when they are many (the rows past
    // a shorter import), copying the new texts in costs less.
    const auto outside = [&](std::size_t row) { return row < first || row >= first + count; };
    std::vector<std::pair<std::size_t, std::string>> kept;
    bool many = false;
    const auto keep = [&](std::size_t row) {
        many = kept.size() == 64;
        if (!many)
            kept.emplace_back(row, std::string(text(row)));
    };
    for (std::size_t row = 0; row < entries_.size() && !many; ++row) {
        if (entries_[row] != 0 && outside(row))
            keep(row);
    }
    // The rows of an earlier block that the new one does not cover.
    const std::size_t blockEnd = blockFirst_ + blockEnds_.size();
    for (std::size_t row = blockFirst_; row < blockEnd && !many; ++row) {
        if (!outside(row)) {
            row = first + count - 1;
            continue;
        }
        const std::size_t i = row - blockFirst_;
        if (blockEnds_[i] != (i == 0 ? 0 : blockEnds_[i - 1]))
            keep(row);
    }
    if (many) {
        std::size_t start = 0;
        for (std::size_t i = 0; i < count; ++i) {
            set(first + i, std::string_view(bytes).substr(start, ends[i] - start));
            start = ends[i];
        }
        return;
    }
    std::vector<std::uint64_t>().swap(entries_);
    long_.clear();
    garbage_ = 0;
    bytes_ = std::move(bytes);
    blockFirst_ = first;
    blockEnds_ = std::move(ends);
    size_ = std::max(size_, first + count);
    // Rows before the block go after its bytes, in the room the buffer keeps; a row past it
    // gives the block's rows entries of their own.
    for (const auto& [row, text] : kept)
        set(row, text);
}

void TextColumn::spreadBlock() {
    if (blockEnds_.empty())
        return;
    const std::vector<std::uint32_t> ends = std::move(blockEnds_);
    blockEnds_.clear();
    entries_.resize(blockFirst_ + ends.size(), 0);
    std::uint64_t start = 0;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        const std::size_t row = blockFirst_ + i;
        const std::uint64_t end = ends[i];
        const std::uint64_t length = end - start;
        if (length == 0) {
            entries_[row] = 0;
        } else if (length >= kLongText) {
            long_.emplace(row, LongText{start, length});
            entries_[row] = kLongText;
        } else {
            // The block's bytes lie below 4 GiB, far below kMaxOffset.
            entries_[row] = (start << kLengthBits) | length;
        }
        start = end;
    }
}

void TextColumn::reserve(std::size_t rows, std::size_t moreBytes) {
    entries_.reserve(rows);
    bytes_.reserve(bytes_.size() + moreBytes);
}

void TextColumn::set(std::size_t row, std::string_view utf8) {
    // The entries may not reach into the block's rows.
    if (row >= blockFirst_)
        spreadBlock();
    size_ = std::max(size_, row + 1);
    if (row >= entries_.size()) {
        if (utf8.empty())
            return;
        entries_.resize(row + 1, 0);
    }
    forget(row);
    if (utf8.empty()) {
        entries_[row] = 0;
    } else if (utf8.size() >= kLongText) {
        if (bytes_.size() + utf8.size() > kMaxOffset)
            compact();
        long_[row] = LongText{bytes_.size(), utf8.size()};
        entries_[row] = kLongText;
        bytes_.append(utf8);
    } else {
        const std::uint64_t offset = bytes_.size();
        if (offset + utf8.size() > kMaxOffset)
            compact();
        entries_[row] = (static_cast<std::uint64_t>(bytes_.size()) << kLengthBits) |
                        static_cast<std::uint64_t>(utf8.size());
        bytes_.append(utf8);
    }
    if (garbage_ > kCompactFloor && garbage_ > bytes_.size() / 2)
        compact();
}

void TextColumn::forget(std::size_t row) {
    std::uint64_t length = entries_[row] & kLengthMask;
    if (length == kLongText) {
        length = long_.at(row).length;
        long_.erase(row);
    }
    garbage_ += static_cast<std::size_t>(length);
}

void TextColumn::compact() {
    spreadBlock();
    std::string packed;
    packed.reserve(bytes_.size() - std::min(garbage_, bytes_.size()));
    for (std::size_t row = 0; row < entries_.size(); ++row) {
        std::uint64_t& entry = entries_[row];
        const std::uint64_t length = entry & kLengthMask;
        if (length == 0)
            continue;
        if (length == kLongText) {
            LongText& text = long_.at(row);
            const std::uint64_t offset = text.offset;
            text.offset = packed.size();
            packed.append(bytes_, static_cast<std::size_t>(offset),
                          static_cast<std::size_t>(text.length));
            continue;
        }
        const std::size_t offset = static_cast<std::size_t>(entry >> kLengthBits);
        entry = (static_cast<std::uint64_t>(packed.size()) << kLengthBits) | length;
        packed.append(bytes_, offset, static_cast<std::size_t>(length));
    }
    bytes_ = std::move(packed);
    garbage_ = 0;
}

} // namespace pelor
