// SPDX-License-Identifier: MIT
#include "russian_qt_texts.h"

#include <QFileSystemModel>
#include <QLocale>

#include <array>
#include <bit>
#include <cmath>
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

// The file dialog's size column, whose only sizes are of files: QFileSystemModel::size's column.
constexpr int kSizeColumn = 1;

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

QString RussianDataSize(qint64 bytes) {
    // No group separator: the numbers have at most four digits before the comma, which Russian
    // writes together ("1023 байта", not "1 023 байта").
    QLocale russian(QLocale::Russian, QLocale::Russia);
    russian.setNumberOptions(QLocale::OmitGroupSeparator);
    const quint64 size = bytes < 0 ? 0 : quint64(bytes);
    if (size < 1024) {
        // The plural of "байт": "байта" after 2, 3 and 4 but not after 12, 13 and 14 (2, 24, 102
        // байта); "байт" after everything else, 1 and 21 included (the singular and the genitive
        // plural are the same word).
        const quint64 units = size % 10;
        const quint64 tens = size % 100;
        const bool few = units >= 2 && units <= 4 && (tens < 12 || tens > 14);
        return russian.toString(size) + (few ? QStringLiteral(" байта") : QStringLiteral(" байт"));
    }
    // The binary units of IEC 80000-13 in their Russian letters.
    static const std::array<QString, 6> kUnits = {QStringLiteral("КиБ"), QStringLiteral("МиБ"),
                                                  QStringLiteral("ГиБ"), QStringLiteral("ТиБ"),
                                                  QStringLiteral("ПиБ"), QStringLiteral("ЭиБ")};
    const int power = (std::bit_width(size) - 1) / 10; // 1..6, as QLocale::formattedDataSize
    const double value = double(size) / std::pow(1024.0, power);
    return russian.toString(value, 'f', 2) + QLatin1Char(' ') + kUnits[std::size_t(power - 1)];
}

QVariant RussianFileSizes::data(const QModelIndex& index, int role) const {
    const QVariant own = QIdentityProxyModel::data(index, role);
    if (role != Qt::DisplayRole || index.column() != kSizeColumn)
        return own;
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    // Folders and drives have no size: the model shows nothing for them.
    if (files == nullptr || own.toString().isEmpty())
        return own;
    return RussianDataSize(files->size(mapToSource(index)));
}

} // namespace pelor
