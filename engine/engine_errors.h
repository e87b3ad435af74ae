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

/// A file that cannot be opened, read or written. Code follows the run-time numbering:
/// 2 "File not found", 5 "File access denied", anything else "I/O error <code>".
class EInOutError : public Exception {
public:
    explicit EInOutError(int code) : Exception(MessageFor(code)), ErrorCode(code) {}

    static std::string MessageFor(int code) {
        switch (code) {
        case 2:
            return "File not found";
        case 5:
            return "File access denied";
        default:
            return "I/O error " + std::to_string(code);
        }
    }

    int ErrorCode;
};

} // namespace pelor
