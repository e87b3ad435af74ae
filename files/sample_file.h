// SPDX-License-Identifier: MIT
// Sample text files: one value text per line, read and written as bytes.
//
// A written file holds two Windows-1251 header lines, a line of one blank, then one line per
// value text, every line ended by CR LF. The reader accepts every line, wherever it stands, that
// is a number once its first "." is replaced by ","; so header lines, empty lines and other text
// are skipped without being recognised by position. Both sides work on bytes: the windows convert
// their Unicode texts with Cp1251FromUtf8 / Utf8FromCp1251 (cp1251.h) at their edge.
#pragma once

#include "cp1251.h"

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace pelor {

/// The accepted value texts of a sample file, in file order. The texts lie end to end in one
/// buffer, with one end offset each, so a million of them cost about their bytes plus 8 bytes
/// each.
class SampleTexts {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator() = default;
        std::string_view operator*() const noexcept { return (*texts_)[index_]; }
        const_iterator& operator++() noexcept {
            ++index_;
            return *this;
        }
        const_iterator operator++(int) noexcept {
            const_iterator old = *this;
            ++index_;
            return old;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) noexcept {
            return a.index_ == b.index_;
        }

    private:
        friend class SampleTexts;
        const_iterator(const SampleTexts* texts, std::size_t index) noexcept
            : texts_(texts), index_(index) {}

        const SampleTexts* texts_ = nullptr;
        std::size_t index_ = 0;
    };

    SampleTexts() = default;

    std::size_t size() const noexcept { return ends_.size(); }
    bool empty() const noexcept { return ends_.empty(); }

    /// The index-th text (from 0); index must be below size().
    std::string_view operator[](std::size_t index) const noexcept {
        const std::size_t first = index == 0 ? 0 : ends_[index - 1];
        return std::string_view(chars_).substr(first, ends_[index] - first);
    }

    const_iterator begin() const noexcept { return {this, 0}; }
    const_iterator end() const noexcept { return {this, ends_.size()}; }

private:
    friend SampleTexts ParseSampleBuffer(std::string&& bytes);

    std::string chars_;
    std::vector<std::size_t> ends_;
};

/// The reader's rules on a buffer of file bytes (see ForEachSampleLine in sample_lines.h for the
/// lines): every line that, after its first "." is replaced by ",", is a number for StrToFloat is
/// delivered as that replaced line, untrimmed. Other lines are skipped. Never throws but
/// std::bad_alloc.
SampleTexts ParseSampleBytes(std::string_view bytes);

/// As ParseSampleBytes, parsing in place in the given buffer (which it takes over).
SampleTexts ParseSampleBuffer(std::string&& bytes);

/// Reads the whole file in one go and parses it; nothing is delivered unless the whole file was
/// read. Throws EInOutError when the file cannot be opened or read:
///   2 "File not found":     no such file, a path component that is not a folder, a path too
///                           long, too many symbolic links, an empty path;
///   5 "File access denied": no permission, a folder instead of a file;
///   4 "I/O error 4":        too many open files;
///   100 "I/O error 100":    any other failure to open or read (a disk read error).
SampleTexts ReadSampleFile(const std::string& path);

/// The bytes of a sample file: the three header lines in Windows-1251, then each text as given,
/// every line ended by CR LF and nothing after the last. An empty text gives an empty line.
std::string FormatSampleBytes(const std::vector<std::string>& texts);

/// Writes FormatSampleBytes(texts) to path, replacing an existing file; the name is used as
/// given. A regular file is written safely: the bytes go to a new file beside the target, which
/// is flushed to disk and then renamed over the target, so that on any failure the temporary file
/// is removed, an existing target stays as it was and EInOutError is thrown. A new file gets the
/// permissions 0666 less the umask; a replaced one keeps its permissions. A target that exists
/// and is no regular file (a device such as /dev/null) is written directly, every write checked.
/// Codes as for ReadSampleFile, except that a failure to write, flush or rename is
/// 101 "I/O error 101" (a disk write error), a full disk included.
void WriteSampleFile(const std::string& path, const std::vector<std::string>& texts);

} // namespace pelor
