// SPDX-License-Identifier: MIT
// The one numbering of file errors. Every file operation of the program reports its failures as
// EInOutError with one of these codes, whose messages the user reads: 2 "File not found",
// 5 "File access denied", any other "I/O error <code>".
#pragma once

#include "engine_errors.h"

#include <string>

namespace pelor {

/// No such file or folder, an empty path, a NUL byte in the path, a loop of symbolic links.
inline constexpr int kFileNotFound = 2;
/// The process has too many files open.
inline constexpr int kTooManyOpenFiles = 4;
/// No permission, a read-only file or folder, a folder where a file is wanted.
inline constexpr int kAccessDenied = 5;
/// Any other failure to open or read (a disk read error).
inline constexpr int kDiskReadError = 100;
/// Any other failure to create, write, flush or rename (a disk write error, a full disk).
inline constexpr int kDiskWriteError = 101;
/// A named pipe written while nothing reads it, or whose reader went away during the write: the
/// number the run-time gives a write to a pipe that is being closed.
inline constexpr int kPipeWithoutReader = 232;

/// What a path names when it is not a regular file.
enum class FileKind { Folder, Device, Pipe, Socket, Other };

/// A file to be read that is no regular file: a folder, a device (/dev/zero), a named pipe. Such
/// a source may never end or never answer, so it is refused before anything is read.
class ENotARegularFile : public Exception {
public:
    explicit ENotARegularFile(FileKind kind) : Exception(MessageFor(kind)), Kind(kind) {}

    static std::string MessageFor(FileKind kind) {
        const std::string only = "Выборку можно прочитать только из обычного файла";
        switch (kind) {
        case FileKind::Folder:
            return only + ", а выбрана папка";
        case FileKind::Device:
            return only + ", а выбрано устройство";
        case FileKind::Pipe:
            return only + ", а выбран канал";
        case FileKind::Socket:
            return only + ", а выбран сокет";
        case FileKind::Other:
            break;
        }
        return only;
    }

    FileKind Kind;
};

} // namespace pelor
