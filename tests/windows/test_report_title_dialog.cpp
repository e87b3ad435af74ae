// SPDX-License-Identifier: MIT
// The title block's dialog as a user meets it: the fields and the check box in their order, the
// keyboard (Tab, Enter, Escape, Space, the mnemonics), and the real modal run the program makes.
#include "report_title_dialog.h"
#include "ui_test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using pelor::ReportTitle;
using pelor::ReportTitleDialog;
using pelor::testing::FakeSeams;
using pelor::testing::ModalWatchdog;

namespace {

// Types `text` into the widget with the focus, letter by letter, Cyrillic included (keyClicks
// sends Latin-1 only).
void Type(const QString& text) {
    for (const QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown,
                            QString(letter), Qt::NoModifier);
}

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

const ReportTitle kFilled = {QStringLiteral("Иванов И. И."), QStringLiteral("ПМ-21"),
                             QStringLiteral("7"), QStringLiteral("Петрова А. С."), false};

} // namespace

class TestReportTitleDialog : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ReportTitleDialog> dialog_;

    // The dialog shown and active, as exec() would show it.
    ReportTitleDialog& shown(const ReportTitle& title = {}) {
        dialog_ = std::make_unique<ReportTitleDialog>();
        dialog_->setTitle(title);
        dialog_->show();
        dialog_->activateWindow();
        [&] { QVERIFY(QTest::qWaitForWindowActive(dialog_.get())); }();
        return *dialog_;
    }

private slots:
    void cleanup() { dialog_.reset(); }

    void opensWithEmptyFieldsTheWorkingCheckedAndTheFirstFieldFocused() {
        ReportTitleDialog& dialog = shown();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Титульный блок отчёта"));
        const Qt::WindowFlags flags = dialog.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        const QList<std::pair<QLineEdit*, QString>> fields = {
            {dialog.studentEdit(), QStringLiteral("&Студент:")},
            {dialog.groupEdit(), QStringLiteral("&Группа:")},
            {dialog.variantEdit(), QStringLiteral("&Вариант:")},
            {dialog.teacherEdit(), QStringLiteral("&Преподаватель:")}};
        auto* form = dialog.findChild<QFormLayout*>();
        QVERIFY(form != nullptr);
        for (int row = 0; row < fields.size(); ++row) {
            const auto [edit, caption] = fields[row];
            QCOMPARE(form->itemAt(row, QFormLayout::FieldRole)->widget(), edit);
            auto* label =
                qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget());
            QVERIFY(label != nullptr);
            QCOMPARE(label->text(), caption);
            QCOMPARE(label->buddy(), edit);
            QCOMPARE(edit->text(), QString());
        }
        QCOMPARE(dialog.workingBox()->text(), QStringLiteral("Включить &ход решения"));
        QVERIFY(dialog.workingBox()->isChecked());
        QCOMPARE(dialog.okButton()->text(), QStringLiteral("OK"));
        QCOMPARE(dialog.cancelButton()->text(), QStringLiteral("Отмена"));
        QVERIFY(dialog.okButton()->isDefault());
        QCOMPARE(QApplication::focusWidget(), dialog.studentEdit());
        QCOMPARE(dialog.title(), ReportTitle{});
    }

    // Tab goes down the form, to the box and along the buttons, and round; Shift+Tab back.
    void tabGoesDownTheFieldsThenTheBoxAndTheButtons() {
        ReportTitleDialog& dialog = shown();
        const QList<QWidget*> order = {
            dialog.studentEdit(), dialog.groupEdit(), dialog.variantEdit(), dialog.teacherEdit(),
            dialog.workingBox(),  dialog.okButton(),  dialog.cancelButton()};
        for (int i = 1; i <= order.size(); ++i) {
            Press(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), order[i % order.size()]);
        }
        for (int i = order.size() - 1; i >= 0; --i) {
            Press(Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), order[i]);
        }
    }

    void enterTakesTheValuesFromWhereverTheFocusIs_data() {
        QTest::addColumn<int>("tabs"); // from the first field to where Enter is pressed
        QTest::newRow("in the first field") << 0;
        QTest::newRow("in the last field") << 3;
        QTest::newRow("on the check box") << 4;
        QTest::newRow("on OK") << 5;
    }

    // Typed values, blanks at their ends dropped, and the box unchecked by Space.
    void enterTakesTheValuesFromWhereverTheFocusIs() {
        QFETCH(int, tabs);
        ReportTitleDialog& dialog = shown();
        Type(QStringLiteral("  Иванов И. И. "));
        Press(Qt::Key_Tab);
        Type(QStringLiteral("ПМ-21"));
        Press(Qt::Key_Tab);
        Type(QStringLiteral("7"));
        Press(Qt::Key_Tab);
        Type(QStringLiteral("Петрова А. С."));
        Press(Qt::Key_Tab);
        Press(Qt::Key_Space);
        for (int i = 0; i < 3; ++i) // past the buttons, round to the first field again
            Press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), dialog.studentEdit());
        for (int i = 0; i < tabs; ++i)
            Press(Qt::Key_Tab);
        Press(Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.title(), kFilled);
    }

    // Escape, and Enter on "Отмена", cancel: the caller keeps what it had.
    void escapeAndCancelReject_data() {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Escape") << true;
        QTest::newRow("Enter on Отмена") << false;
    }

    void escapeAndCancelReject() {
        QFETCH(bool, byEscape);
        ReportTitleDialog& dialog = shown();
        Type(QStringLiteral("Иванов"));
        if (byEscape) {
            Press(Qt::Key_Escape);
        } else {
            Press(Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), dialog.cancelButton());
            Press(Qt::Key_Return);
        }
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
    }

    // The values given are shown, selected, so that typing replaces the first field's.
    void showsTheValuesItIsGivenSelected() {
        ReportTitleDialog& dialog = shown(kFilled);
        QCOMPARE(dialog.title(), kFilled);
        QVERIFY(!dialog.workingBox()->isChecked());
        QCOMPARE(dialog.studentEdit()->selectedText(), kFilled.student);
        Type(QStringLiteral("Сидоров"));
        Press(Qt::Key_Enter);
        ReportTitle expected = kFilled;
        expected.student = QStringLiteral("Сидоров");
        QCOMPARE(dialog.title(), expected);
    }

    // A field's mnemonic takes the focus to it, and the box's toggles it.
    void mnemonicsReachTheFieldsAndTheBox() {
        ReportTitleDialog& dialog = shown();
        const QList<std::pair<QChar, QWidget*>> keys = {{QChar(u'П'), dialog.teacherEdit()},
                                                        {QChar(u'Г'), dialog.groupEdit()},
                                                        {QChar(u'В'), dialog.variantEdit()},
                                                        {QChar(u'С'), dialog.studentEdit()}};
        for (const auto& [letter, widget] : keys) {
            QTest::sendKeyEvent(QTest::Click, &dialog, Qt::Key(letter.toUpper().unicode()),
                                QString(letter.toLower()), Qt::AltModifier);
            QCOMPARE(QApplication::focusWidget(), widget);
        }
        QTest::sendKeyEvent(QTest::Click, &dialog, Qt::Key(QChar(u'Х').unicode()),
                            QStringLiteral("х"), Qt::AltModifier);
        // A button's mnemonic clicks it after a short press, as a click by the mouse shows.
        QTRY_VERIFY(!dialog.workingBox()->isChecked());
        QVERIFY(dialog.isVisible());
    }

    // The program's own run of the dialog: modal over its window, filled with the values it is
    // given, and handing back the values taken, or nothing when cancelled.
    void theRealSeamRunsTheDialogModally() {
        FakeSeams seams;
        ModalWatchdog watchdog;
        ReportTitle title = kFilled;
        bool sawFilled = false;
        watchdog.expectModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<ReportTitleDialog*>(modal);
            QVERIFY(dialog != nullptr);
            sawFilled = dialog->title() == kFilled;
            QTRY_COMPARE(QApplication::focusWidget(), dialog->studentEdit());
            Type(QStringLiteral("Сидоров"));
            Press(Qt::Key_Return);
        });
        QVERIFY(seams.realReportTitleDialog(nullptr, title));
        QVERIFY(sawFilled);
        ReportTitle expected = kFilled;
        expected.student = QStringLiteral("Сидоров");
        QCOMPARE(title, expected);

        watchdog.expectModal([&](QWidget* modal) {
            QTRY_VERIFY(QApplication::focusWidget() != nullptr);
            Type(QStringLiteral("Петров"));
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        QVERIFY(!seams.realReportTitleDialog(nullptr, title));
        QCOMPARE(title, expected);
        QCOMPARE(watchdog.unexpected(), 0);
        QCOMPARE(watchdog.seen(), 2);
    }
};

QTEST_MAIN(TestReportTitleDialog)
#include "test_report_title_dialog.moc"
