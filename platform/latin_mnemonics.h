// SPDX-License-Identifier: MIT
#pragma once

// Mnemonics of Cyrillic captions ("&Файл", "Вы&числить") also answer while a Latin keyboard layout
// is active, by the key that carries their letter on the Russian layout: Alt+A opens "Файл" as
// Alt+Ф does, and inside an open menu the key B picks "&Импорт выборки" as И does. The keys are
// those of the standard Russian layout over the US one (Й on Q, Ф on A, and so on). A key that
// does not name a mnemonic of the window passes on unchanged, and under the Russian layout the
// mnemonics work as Qt makes them work, untouched.

#include <QChar>

class QWidget;

namespace pelor {

/// The Cyrillic letter, upper case, on the key that carries `qtKey` (Qt::Key_A, Qt::Key_BracketLeft
/// ...) on the US layout; a null QChar for a key that carries none.
QChar CyrillicOnKey(int qtKey);

/// Makes the mnemonics of `window`'s menu bar, its menus and its buttons answer to the Latin keys
/// too. The window owns what this installs.
void InstallLatinMnemonics(QWidget* window);

} // namespace pelor
