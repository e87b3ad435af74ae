// SPDX-License-Identifier: MIT
#pragma once

// The Russian texts of Qt's own dialogs that Qt's Russian translation (qtbase_ru) does not give:
// the types of folders and drives in the file dialog, and the sizes of its files.

#include <QIdentityProxyModel>
#include <QString>
#include <QTranslator>

namespace pelor {

/// Answers, in Russian, the few texts of Qt's dialogs that qtbase_ru of Qt 6.4 lacks: the types
/// the file dialog shows for what is not a file with a known format ("Папка", "Диск", "Ярлык",
/// "Файл", "Неизвестно"). Every other text it leaves to the translators installed before it, so
/// it is installed after qtbase_ru, which makes Qt ask it first.
class QtTextsSupplement final : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override;
    /// False: QCoreApplication::installTranslator refuses an empty translator (it returns false
    /// and tells no window of a new language).
    bool isEmpty() const override { return false; }
};

/// A data size as the file dialog shows it, in Russian: a size under 1 KiB in bytes with the
/// Russian plural ("1 байт", "3 байта", "30 байт"), a larger one in binary units with two
/// decimals and a decimal comma ("1,85 КиБ", "2,86 МиБ", "5,00 ГиБ").
QString RussianDataSize(qint64 bytes);

/// The file dialog's model seen through RussianDataSize: the size column of a file reads in
/// Russian units. Everything else, folders' empty sizes included, is the file system model's
/// own; sorting is the file system model's too, which sorts by the sizes themselves.
class RussianFileSizes final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

} // namespace pelor
