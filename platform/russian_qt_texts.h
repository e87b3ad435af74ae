// SPDX-License-Identifier: MIT
#pragma once

// The Russian texts of Qt's own dialogs that Qt's Russian translation (qtbase_ru) does not give:
// the types of folders and drives in the file dialog.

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

} // namespace pelor
