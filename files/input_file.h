// SPDX-License-Identifier: MIT
// A file opened for reading, as the import reads it: regular files only, read in pieces.
#pragma once

#include "file_errors.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace pelor {

class InputFile {
public:
    /// Opens path for reading. Throws EInOutError (2, 4, 5, 100) when it cannot be opened and
    /// ENotARegularFile for a folder, a device, a pipe or a socket, told by the kind of file the
    /// path names before anything is opened; opening never waits, not even for a pipe without a
    /// writer.
    explicit InputFile(const std::string& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    /// The size of the file when it was opened.
    std::uint64_t size() const noexcept { return size_; }

    /// Fills buffer[0, capacity) from the file, as far as the file goes; returns the bytes read,
    /// fewer than capacity only at the end of the file. Throws EInOutError(100) on a read error.
    std::size_t read(char* buffer, std::size_t capacity);

private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

} // namespace pelor
