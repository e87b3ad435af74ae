// SPDX-License-Identifier: MIT
#include "russian_qt_texts.h"

#include <array>
#include <cstring>

namespace pelor {

namespace {

struct Text {
    const char* english;
    const char* russian;
};

// What Qt 6.4's QAbstractFileIconProvider::type() may say on Linux (a file of a known format reads
// its format's name instead; "File" is said when Qt is built without the format database).
constexpr std::array kFileTypes = {
    Text{"Drive", "Диск"},     Text{"File", "Файл"},          Text{"Folder", "Папка"},
    Text{"Shortcut", "Ярлык"}, Text{"Unknown", "Неизвестно"},
};

} // namespace

QString QtTextsSupplement::translate(const char* context, const char* sourceText,
                                     const char* /*disambiguation*/, int /*n*/) const {
    if (context == nullptr || sourceText == nullptr ||
        std::strcmp(context, "QAbstractFileIconProvider") != 0)
        return {};
    for (const Text& text : kFileTypes) {
        if (std::strcmp(sourceText, text.english) == 0)
            return QString::fromUtf8(text.russian);
    }
    // A null string, not an empty one: Qt then asks the next translator.
    return {};
}

} // namespace pelor
