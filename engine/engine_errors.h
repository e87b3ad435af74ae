// SPDX-License-Identifier: MIT
// Errors raised by the engine and the sample files. Each kind has its own class; the message is
// the text the user finally reads (the error report adds the full stop).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace pelor {

/// Base of every error the program raises on purpose; carries the message shown to the user.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A text that is not a number: "'<text>' is not a valid floating point value".
class EConvertError : public Exception {
public:
    explicit EConvertError(std::string_view text)
        : Exception("'" + std::string(text) + "' is not a valid floating point value") {}
};

/// A result beyond the range of a double (or of the extended type).
class EOverflow : public Exception {
public:
    EOverflow() : Exception("Floating point overflow") {}
};

/// A division by zero.
class EZeroDivide : public Exception {
public:
    EZeroDivide() : Exception("Floating point division by zero") {}
};

/// An operation without a defined result (0/0, the root of a negative number).
class EInvalidOp : public Exception {
public:
    EInvalidOp() : Exception("Invalid floating point operation") {}
};

// The one numbering of file errors. Every file operation of the program reports its failures as
// EInOutError with one of these codes.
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

/// A file that cannot be opened, read or written. Code follows the run-time numbering:
/// 2 "File not found", 5 "File access denied", anything else "I/O error <code>".
class EInOutError : public Exception {
public:
    explicit EInOutError(int code) : Exception(MessageFor(code)), ErrorCode(code) {}

    static std::string MessageFor(int code) {
        switch (code) {
        case kFileNotFound:
            return "File not found";
        case kAccessDenied:
            return "File access denied";
        default:
            return "I/O error " + std::to_string(code);
        }
    }

    int ErrorCode;
};

} // namespace pelor
