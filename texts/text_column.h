// SPDX-License-Identifier: MIT
#pragma once

// The grid's text store, plain C++ so that it can be tested and fuzzed without Qt.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pelor {

/// A column of texts held compactly: one UTF-8 buffer and one 8-byte entry per row, so that a
/// million short texts take a few bytes each; rows taken over in one piece (adopt) cost 4 bytes
/// each until a row at or past them is written. Rows are numbered from 0. Used by the grid for
/// its own cells and by callers that keep blocks of cell texts (for undo, say).
class TextColumn {
public:
    /// One more than the last row written, empty texts included.
    std::size_t size() const { return size_; }
    /// The text of a row; empty for a row never written.
    std::string_view text(std::size_t row) const;
    /// Makes room for `rows` rows in all and `moreBytes` bytes of texts beyond those held.
    void reserve(std::size_t rows, std::size_t moreBytes);
    void set(std::size_t row, std::string_view utf8);
    void append(std::string_view utf8) { set(size_, utf8); }
    /// Takes over texts that lie end to end in `bytes` (text i ends at ends[i]) as rows first,
    /// first + 1, ... without copying them: the ends stay the rows' entries. A text of the column
    /// outside those rows is kept.
    void adopt(std::size_t first, std::string&& bytes, std::vector<std::uint32_t>&& ends);
    /// Rows first..last show their row number ("1", "2", ...) while they hold no text of their
    /// own, without storing it; a range that meets the one before joins it. The view text()
    /// gives of such a row lies in a buffer that the next such call reuses.
    void numberRows(std::size_t first, std::size_t last);

private:
    static constexpr int kLengthBits = 24;
    static constexpr std::uint64_t kLengthMask = (std::uint64_t{1} << kLengthBits) - 1;
    static constexpr std::uint64_t kLongText = kLengthMask;
    static constexpr std::uint64_t kMaxOffset = (std::uint64_t{1} << (64 - kLengthBits)) - 1;
    static constexpr std::size_t kCompactFloor = 64 * 1024;

    void forget(std::size_t row);
    void compact();
    bool inBlock(std::size_t row) const {
        return row >= blockFirst_ && row - blockFirst_ < blockEnds_.size();
    }
    /// Gives the adopted rows entries of their own and drops their ends.
    void spreadBlock();
    std::string_view numberText(std::size_t row) const;

    std::string bytes_;
    std::vector<std::uint64_t> entries_;
    // Texts too long for an entry's length field: their place in bytes_, by row.
    struct LongText {
        std::uint64_t offset;
        std::uint64_t length;
    };
    std::unordered_map<std::size_t, LongText> long_;
    // Adopted rows: row blockFirst_ + i holds bytes_[ends[i - 1], ends[i]) (from 0 for i = 0).
    // While they are there, entries_ covers no row from blockFirst_ on.
    std::size_t blockFirst_ = 0;
    std::vector<std::uint32_t> blockEnds_;
    std::size_t garbage_ = 0;
    // Rows past the entries are empty and cost nothing.
    std::size_t size_ = 0;
    // Row numbers are not stored: a million of them would cost as much as the texts beside them.
    std::size_t numberedFirst_ = 1;
    std::size_t numberedLast_ = 0;
    mutable char numberBuffer_[24] = {};
};

} // namespace pelor
