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
#include "file_errors.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelor {

/// The most value texts an import keeps. An imported line costs the program about 30 bytes in
/// all (its text, its end offset, a row in each of the main window's two grids); 30 million
/// lines are about a gigabyte, beyond which a desktop machine starts to swap or refuse.
inline constexpr std::size_t kMaxSampleTexts = 30'000'000;
/// The most bytes of value texts an import keeps, so a file of endless number-like lines (a
/// digit and then gigabytes of blanks) ends in a clear refusal too.
inline constexpr std::size_t kMaxSampleTextBytes = std::size_t{1} << 30;

/// A file with more numbers than an import keeps (kMaxSampleTexts, kMaxSampleTextBytes).
class ESampleFileTooLarge : public Exception {
public:
    ESampleFileTooLarge()
        : Exception("Файл слишком велик: в нём больше 30 000 000 чисел или больше 1 ГиБ их "
                    "текста, столько не поместится в памяти. Введённые значения не изменены") {}
};

/// A file in which no line is a number (a text of other kind, another encoding, binary data).
class ESampleFileWithoutNumbers : public Exception {
public:
    ESampleFileWithoutNumbers()
        : Exception("В файле нет ни одной строки с числом. Введённые значения не изменены") {}
};

/// The accepted value texts of a sample file, in file order. The texts lie end to end in one
/// buffer, with one 4-byte end offset each (the texts stay below kMaxSampleTextBytes), so a
/// million of them cost about their bytes plus 4 bytes each, and the grid can take both buffers
/// over as they are.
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

    /// Hands the two buffers over and leaves the texts empty: `chars` holds the texts end to end,
    /// text i ending at ends[i]. The buffers keep spare room, so that a taker can add a little
    /// without moving them.
    void release(std::string& chars, std::vector<std::uint32_t>& ends) noexcept {
        chars = std::move(chars_);
        ends = std::move(ends_);
        chars_.clear();
        ends_.clear();
    }

private:
    friend class SampleTextsBuilder;

    std::string chars_;
    std::vector<std::uint32_t> ends_;
};

/// The reader's rules on bytes that arrive in pieces of any size, as a file is read: the lines
/// are those of ForEachSampleLine (sample_lines.h); a leading UTF-8 byte-order mark is skipped;
/// every line that, after its first "." is replaced by ",", is a number for StrToFloat is
/// accepted as that replaced line, untrimmed. Other lines are skipped.
///
/// A line within one piece is judged where it lies. A line that runs on past a piece is gathered
/// straight into the texts' buffer, where it stays if it is kept, so that even a line of a
/// gigabyte is held once; a byte that no number can hold ends the gathering, so other text
/// costs nothing. The accepted texts (and the line being gathered with them) may not pass the
/// limits above: past them Feed throws ESampleFileTooLarge.
class SampleTextsBuilder {
public:
    /// expectedBytes: about how many bytes will be fed. Room for as much text is reserved at
    /// once: pages never written cost no memory, while a buffer grown by copies would need the
    /// old and the new one side by side. Only the first `keep` accepted texts are kept; the later
    /// ones are judged and counted alike, so that the limits hold as for a read that keeps all.
    explicit SampleTextsBuilder(std::size_t expectedBytes, std::size_t keep = kMaxSampleTexts);

    /// Takes the next piece; its bytes may be changed.
    void Feed(char* data, std::size_t size);
    /// True once a Ctrl+Z at the start of a line has ended the file: later pieces are ignored.
    bool ended() const noexcept { return ended_; }
    /// How many texts have been accepted so far, kept or not.
    std::size_t count() const noexcept { return count_; }
    /// The kept texts, a last line without a line end judged first. A buffer reserved for much
    /// more than it holds comes back to the system.
    SampleTexts Finish();

private:
    void Collect(const char* first, const char* last);
    void EndRunningLine();
    void Offer(char* line, std::size_t length);
    bool Count(std::size_t length);

    SampleTexts texts_;
    std::size_t keep_;
    std::size_t count_ = 0;
    std::size_t bytes_ = 0;     // of every accepted text, kept or not
    std::size_t markBytes_ = 0; // of the byte-order mark seen so far
    bool atStart_ = true;
    bool inLine_ = false;
    bool skipping_ = false;
    bool ended_ = false;
    // Where the line that runs on starts in the texts' buffer.
    std::size_t runningStart_ = 0;
};

/// SampleTextsBuilder's rules on one buffer of file bytes. Throws ESampleFileTooLarge past the
/// limits above.
SampleTexts ParseSampleBytes(std::string_view bytes);

/// As ParseSampleBytes, parsing in the given buffer (which it takes over).
SampleTexts ParseSampleBuffer(std::string&& bytes);

/// Told how far a read has come (bytes read, file size); returns false to cancel the read.
using ReadProgress = std::function<bool(std::uint64_t done, std::uint64_t total)>;

/// Reads a sample file piece by piece, with the rules of ParseSampleBytes, and closes it; nothing
/// is delivered unless the whole file was read. Only a regular file is read: anything else
/// (a folder, a device, a named pipe) throws ENotARegularFile before a byte is read, so no
/// source can keep a read going for ever. Memory stays bounded whatever the file holds: lines
/// that are no number cost nothing, and more numbers than the limits above throw
/// ESampleFileTooLarge. A file without any number throws ESampleFileWithoutNumbers.
/// progress, when given, is called after every piece (a mebibyte); when it returns false the
/// read stops and the result is empty. Other failures throw EInOutError:
///   2 "File not found":     no such file, a path component that is not a folder, a path too
///                           long, too many symbolic links, an empty path;
///   5 "File access denied": no permission;
///   4 "I/O error 4":        too many open files;
///   100 "I/O error 100":    any other failure to open or read (a disk read error).
std::optional<SampleTexts> ReadSampleFile(const std::string& path, const ReadProgress& progress);

/// ReadSampleFile without progress or cancelling.
SampleTexts ReadSampleFile(const std::string& path);

/// The first texts of a sample file and how many it holds.
struct SampleFileHead {
    SampleTexts Texts; ///< the first `keep` accepted texts, or all when there are fewer
    std::size_t Count; ///< every accepted text of the file
};

/// As ReadSampleFile, keeping only the first `keep` texts: a file of millions of lines costs what
/// those few hold. The other texts are judged and counted as the import judges them, so a file
/// is refused exactly when the import refuses it.
SampleFileHead ReadSampleFileHead(const std::string& path, std::size_t keep);

/// The bytes of a sample file: the three header lines in Windows-1251, then each text as given,
/// every line ended by CR LF and nothing after the last. An empty text gives an empty line.
std::string FormatSampleBytes(const std::vector<std::string>& texts);

/// Writes FormatSampleBytes(texts) to path with WriteFileSafely (safe_file.h): a failure
/// leaves an existing file as it was and throws EInOutError.
void WriteSampleFile(const std::string& path, const std::vector<std::string>& texts);

} // namespace pelor
