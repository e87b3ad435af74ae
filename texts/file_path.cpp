// SPDX-License-Identifier: MIT
#include "file_path.h"

#include <QFile>

#include <string_view>

namespace pelor {

// Converts between Qt strings and the raw bytes of a file name; reading bytes as text can lose
// some, so a shown name must not be turned back into a path.
QString FilePath::shown() const {
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

QString FilePath::shownFileName() const {
    const std::size_t slash = bytes.rfind('/');
    // A path without a slash is its own name; one that ends in a slash, as "a/b/", gives an empty
    // name.
    const std::string_view name = slash == std::string::npos
                                      ? std::string_view(bytes)
                                      : std::string_view(bytes).substr(slash + 1);
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

FilePath FilePath::fromQString(const QString& name) {
    const QByteArray bytes = QFile::encodeName(name);
    return {std::string(bytes.constData(), std::size_t(bytes.size()))};
}

} // namespace pelor
