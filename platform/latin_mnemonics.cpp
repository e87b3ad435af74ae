// SPDX-License-Identifier: MIT
#include "latin_mnemonics.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QPointer>

namespace pelor {
namespace {

// The Russian layout over the US one, key by key in the US layout's lower-case characters; the
// Qt key code of each is its upper-case ASCII code.
constexpr struct {
    char latin;
    char16_t cyrillic;
} kKeys[] = {
    {'q', u'Й'}, {'w', u'Ц'},  {'e', u'У'}, {'r', u'К'}, {'t', u'Е'}, {'y', u'Н'}, {'u', u'Г'},
    {'i', u'Ш'}, {'o', u'Щ'},  {'p', u'З'}, {'[', u'Х'}, {']', u'Ъ'}, {'a', u'Ф'}, {'s', u'Ы'},
    {'d', u'В'}, {'f', u'А'},  {'g', u'П'}, {'h', u'Р'}, {'j', u'О'}, {'k', u'Л'}, {'l', u'Д'},
    {';', u'Ж'}, {'\'', u'Э'}, {'z', u'Я'}, {'x', u'Ч'}, {'c', u'С'}, {'v', u'М'}, {'b', u'И'},
    {'n', u'Т'}, {'m', u'Ь'},  {',', u'Б'}, {'.', u'Ю'}, {'`', u'Ё'},
};

QChar CyrillicOnText(const QString& text) {
    if (text.size() != 1)
        return {};
    const char16_t c = QChar(text.front()).toLower().unicode();
    for (const auto& key : kKeys) {
        if (static_cast<char16_t>(key.latin) == c)
            return QChar(key.cyrillic);
    }
    return {};
}

// The mnemonic letter of a caption, upper case; null when it has none.
QChar MnemonicOf(const QString& caption) {
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
    if (mnemonic.isEmpty())
        return {};
    return QChar(static_cast<char16_t>(mnemonic[0].key())).toUpper();
}

bool IsInside(const QObject* object, const QObject* window) {
    for (; object != nullptr; object = object->parent()) {
        if (object == window)
            return true;
    }
    return false;
}

QAction* ActionWithMnemonic(const QList<QAction*>& actions, QChar letter) {
    for (QAction* action : actions) {
        if (action->isVisible() && action->isEnabled() && !action->isSeparator() &&
            MnemonicOf(action->text()) == letter)
            return action;
    }
    return nullptr;
}

QAction* FirstChoosableAction(const QList<QAction*>& actions) {
    for (QAction* action : actions) {
        if (action->isVisible() && action->isEnabled() && !action->isSeparator())
            return action;
    }
    return nullptr;
}

class LatinMnemonics final : public QObject {
public:
    explicit LatinMnemonics(QWidget* window) : QObject(window), window_(window) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || window_ == nullptr || !IsInside(watched, window_))
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (auto* menu = qobject_cast<QMenu*>(watched))
            return typeInto(menu, *key, menu->actions());
        if (auto* bar = qobject_cast<QMenuBar*>(watched))
            return typeInto(bar, *key, bar->actions());
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (mods != Qt::AltModifier)
            return false;
        // A key press with Alt held is delivered only when it matched no shortcut, mnemonics
        // included: under a Latin layout the letter of a Cyrillic mnemonic never does.
        const QChar letter = CyrillicOnKey(key->key());
        return !letter.isNull() && trigger(letter);
    }

private:
    // Inside an open menu, or the menu bar in keyboard mode, a mnemonic is typed without Alt:
    // the Latin character is handed on as its Cyrillic one when that names an item there.
    static bool typeInto(QWidget* target, const QKeyEvent& key, const QList<QAction*>& actions) {
        const QChar letter = CyrillicOnText(key.text());
        if (letter.isNull() || ActionWithMnemonic(actions, letter) == nullptr)
            return false;
        QKeyEvent cyrillic(QEvent::KeyPress, Qt::Key_unknown, key.modifiers(),
                           QString(letter.toLower()));
        QCoreApplication::sendEvent(target, &cyrillic);
        return true;
    }

    bool trigger(QChar letter) {
        if (auto* bar = window_->findChild<QMenuBar*>()) {
            if (QAction* menu = ActionWithMnemonic(bar->actions(), letter)) {
                bar->setActiveAction(menu);
                // A menu opened by its mnemonic comes up with its first item active, as Qt
                // opens it for Alt+Ф, so that one Enter chooses that item.
                if (QMenu* popup = menu->menu(); popup != nullptr && popup->isVisible()) {
                    if (QAction* first = FirstChoosableAction(popup->actions()))
                        popup->setActiveAction(first);
                }
                return true;
            }
        }
        for (QAbstractButton* button : window_->findChildren<QAbstractButton*>()) {
            if (button->isVisibleTo(window_) && button->isEnabled() &&
                MnemonicOf(button->text()) == letter) {
                // What Qt does for a mnemonic, without the click's animation delay.
                button->setFocus(Qt::ShortcutFocusReason);
                button->click();
                return true;
            }
        }
        return false;
    }

    QPointer<QWidget> window_;
};

} // namespace

QChar CyrillicOnKey(int qtKey) {
    for (const auto& key : kKeys) {
        const int code = key.latin >= 'a' && key.latin <= 'z' ? key.latin - 'a' + 'A' : key.latin;
        if (code == qtKey)
            return QChar(key.cyrillic);
    }
    return {};
}

void InstallLatinMnemonics(QWidget* window) {
    new LatinMnemonics(window);
}

} // namespace pelor
