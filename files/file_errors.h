// SPDX-License-Identifier: MIT
// Errors of the sample files beyond EInOutError, whose codes engine_errors.h numbers.
#pragma once

#include "engine_errors.h"

#include <string>

namespace pelor {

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
