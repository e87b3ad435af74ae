// SPDX-License-Identifier: MIT
#include "text_column.h"

#include <algorithm>
#include <utility>

namespace pelor {

// Each row has one 64-bit entry: the offset of its bytes (upper 40 bits) and their length (lower
// 24 bits); an all-zero entry is an empty text. A text too long for the length field is kept
// apart. Overwritten bytes stay in the buffer as garbage until there is more garbage than text,
// then the buffer is rebuilt.
std::string_view TextColumn::text(std::size_t row) const {
    if (row >= entries_.size() || entries_[row] == 0)
        return row >= numberedFirst_ && row <= numberedLast_ ? numberText(row) : std::string_view();
    const std::uint64_t entry = entries_[row];
    const std::uint64_t length = entry & kLengthMask;
    if (length == kLongText)
        return long_.at(row);
    return {bytes_.data() + (entry >> kLengthBits), static_cast<std::size_t>(length)};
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

void TextColumn::adopt(std::size_t first, std::string&& bytes, std::vector<std::uint64_t>&& ends) {
    const std::size_t count = ends.size();
    // The texts of other rows come along into the new buffer; when they are many (the rows past
    // a shorter import), copying the new texts in costs less.
    std::vector<std::pair<std::size_t, std::string>> kept;
    for (std::size_t row = 0; row < entries_.size(); ++row) {
        if (entries_[row] != 0 && (row < first || row >= first + count)) {
            if (kept.size() == 64) {
                std::size_t start = 0;
                for (std::size_t i = 0; i < count; ++i) {
                    set(first + i, std::string_view(bytes).substr(start, ends[i] - start));
                    start = ends[i];
                }
                return;
            }
            kept.emplace_back(row, std::string(text(row)));
        }
    }
    // ends become entries in place: room for the rows before `first` at the front.
    ends.insert(ends.begin(), first, 0);
    std::unordered_map<std::size_t, std::string> longTexts;
    std::size_t garbage = 0;
    std::uint64_t start = 0;
    for (std::size_t i = first; i < ends.size(); ++i) {
        const std::uint64_t end = ends[i];
        const std::uint64_t length = end - start;
        if (length == 0) {
            ends[i] = 0;
        } else if (length >= kLongText || start > kMaxOffset - length) {
            longTexts.emplace(
                i, bytes.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length)));
            ends[i] = kLongText;
            garbage += static_cast<std::size_t>(length);
        } else {
            ends[i] = (start << kLengthBits) | length;
        }
        start = end;
    }
    bytes_ = std::move(bytes);
    entries_ = std::move(ends);
    long_ = std::move(longTexts);
    garbage_ = garbage;
    size_ = std::max(size_, first + count);
    for (const auto& [row, text] : kept)
        set(row, text);
}

void TextColumn::reserve(std::size_t rows, std::size_t moreBytes) {
    entries_.reserve(rows);
    bytes_.reserve(bytes_.size() + moreBytes);
}

void TextColumn::set(std::size_t row, std::string_view utf8) {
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
        long_[row] = std::string(utf8);
        entries_[row] = kLongText;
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
    const std::uint64_t length = entries_[row] & kLengthMask;
    if (length == kLongText)
        long_.erase(row);
    else
        garbage_ += static_cast<std::size_t>(length);
}

void TextColumn::compact() {
    std::string packed;
    packed.reserve(bytes_.size() - std::min(garbage_, bytes_.size()));
    for (std::uint64_t& entry : entries_) {
        const std::uint64_t length = entry & kLengthMask;
        if (length == 0 || length == kLongText)
            continue;
        const std::size_t offset = static_cast<std::size_t>(entry >> kLengthBits);
        entry = (static_cast<std::uint64_t>(packed.size()) << kLengthBits) | length;
        packed.append(bytes_, offset, static_cast<std::size_t>(length));
    }
    bytes_ = std::move(packed);
    garbage_ = 0;
}

} // namespace pelor
