// SPDX-License-Identifier: MIT
#pragma once

// The one meeting of Qt's names and the file system's: a QString becomes file-name bytes here and
// nowhere else, and bytes are shown as text here and nowhere else.

#include <QString>

#include <string>

namespace pelor {

/// A file name as the file system holds it: its bytes, which need not be UTF-8. Qt's QString
/// names cannot carry such bytes (it reads them as U+FFFD), so a chosen name travels as this from
/// the dialog or the command line to the system call.
struct FilePath {
    std::string bytes;

    bool isEmpty() const { return bytes.empty(); }
    /// The path for a message: its bytes read as UTF-8, U+FFFD in place of those that are not.
    QString shown() const;
    /// The last part of the path, shown the same way.
    QString shownFileName() const;
    /// The bytes Qt gives a QString name on this system (QFile::encodeName).
    static FilePath fromQString(const QString& name);
};

} // namespace pelor
