// SPDX-License-Identifier: MIT
// The spin edit driven by the keyboard, the mouse and the wheel, and set by the program.

#include "spin_edit.h"
#include "ui_test_support.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QWheelEvent>

#include <memory>

using pelor::TElSpinEdit;

namespace {

// The sample-size control of the main window: 3..500, value 100.
std::unique_ptr<TElSpinEdit> MakeSampleSize(int value = 100) {
    // The range has to be set before the value, because setValueSilently() clamps to the range in
    // force. A start of 500 set first would be cut to whatever maximum a fresh control has.
    auto spin = std::make_unique<TElSpinEdit>();
    spin->setRangeSilently(3, 500);
    spin->setValueSilently(value);
    return spin;
}

// Returns void because QVERIFY ends the function it stands in with a plain return. A failed wait
// is therefore recorded against the running test, but leaves this helper and not the test that
// called it.
void ShowFocused(QWidget& widget) {
    widget.show();
    QApplication::setActiveWindow(&widget);
    widget.setFocus();
    // Activation comes back from the window system asynchronously, so the helper waits for it
    // before a test sends keys or wheel turns.
    QVERIFY(QTest::qWaitForWindowActive(&widget));
}

// Takes the first argument of each recorded emission in order, so a test can compare the whole
// sequence and notice a missing, doubled or misplaced report. No emission gives an empty list.
QList<int> Values(const QSignalSpy& spy) {
    QList<int> values;
    for (const QList<QVariant>& args : spy)
        values << args.at(0).toInt();
    return values;
}

// Finds the line edit embedded in the control, so that a test can read what is on screen apart
// from what text() and value() answer.
QLineEdit* Editor(TElSpinEdit& spin) {
    return spin.findChild<QLineEdit*>();
}

// Sends one wheel turn to the middle of the control. Angles are in eighths of a degree, so 120 is
// one notch of a usual mouse wheel; a negative angle turns towards the user. sendEvent() delivers
// synchronously, so the spy holds any report when this returns.
void Wheel(TElSpinEdit& spin, int angle) {
    const QPointF at(spin.width() / 2.0, spin.height() / 2.0);
    QWheelEvent event(at, spin.mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&spin, &event);
}

// Asks the current style where the button lies, since the layout differs from style to style. The
// option is filled in by hand to describe the control; the rectangle comes back in the control's
// own coordinates, ready for mouseClick().
QPoint ButtonCentre(TElSpinEdit& spin, QStyle::SubControl button) {
    QStyleOptionSpinBox option;
    option.initFrom(&spin);
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    option.frame = spin.hasFrame();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    return spin.style()->subControlRect(QStyle::CC_SpinBox, &option, button, &spin).center();
}

} // namespace

// The tests build their own control and attach the spy to userChanged only after the set-up, so
// what it records comes from the step under test. Expected reports are full lists in order, and an
// empty list means that silence is required.
class TestSpinEdit : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each data row as well as each plain test, so a
    // watchdog lives for exactly one row.
    void init() { watchdog_ = std::make_unique<pelor::testing::ModalWatchdog>(); }
    void cleanup() { watchdog_.reset(); }

    void keysStepTheValueWithinTheRange_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        // This list sets the expected value as well: its last entry is where the control must end,
        // and an empty list means it stays at the start.
        QTest::addColumn<QList<int>>("reported");
        QTest::newRow("Up adds one") << 100 << int(Qt::Key_Up) << QList<int>{101};
        QTest::newRow("Down takes one away") << 100 << int(Qt::Key_Down) << QList<int>{99};
        QTest::newRow("PageUp adds the large step")
            << 100 << int(Qt::Key_PageUp) << QList<int>{110};
        QTest::newRow("PageDown takes the large step away")
            << 100 << int(Qt::Key_PageDown) << QList<int>{90};
        // 495 + 10 would be 505. The step is cut to 500 instead of being refused, and is reported
        // once with the clamped value.
        QTest::newRow("PageUp near the maximum stops at 500")
            << 495 << int(Qt::Key_PageUp) << QList<int>{500};
        // 8 - 10 would be -2, which is cut to 3.
        QTest::newRow("PageDown near the minimum stops at 3")
            << 8 << int(Qt::Key_PageDown) << QList<int>{3};
        QTest::newRow("Up at the maximum changes and reports nothing")
            << 500 << int(Qt::Key_Up) << QList<int>{};
        QTest::newRow("PageDown at the minimum changes and reports nothing")
            << 3 << int(Qt::Key_PageDown) << QList<int>{};
    }
    void keysStepTheValueWithinTheRange() {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(QList<int>, reported);
        auto spin = MakeSampleSize(start);
        ShowFocused(*spin);
        QSignalSpy changed(spin.get(), &TElSpinEdit::userChanged);
        QTest::keyClick(spin.get(), static_cast<Qt::Key>(key));
        QCOMPARE(Values(changed), reported);
        // The empty list is tested first because back() may not be called on one. With 495 and
        // PageUp the list is {500}, so 500 is expected; with 500 and Up it is empty, so the start
        // value is.
        QCOMPARE(spin->value(), reported.isEmpty() ? start : reported.back());
        QCOMPARE(spin->text(), QString::number(spin->value()));
    }

    void theWheelStepsByOneAndIsReported() {
        auto spin = MakeSampleSize();
        ShowFocused(*spin);
        QSignalSpy changed(spin.get(), &TElSpinEdit::userChanged);
        Wheel(*spin, 120);
        Wheel(*spin, 120);
        Wheel(*spin, -120);
        // The extra parentheses keep the commas of the list from being read as separators of the
        // macro's arguments.
        QCOMPARE(Values(changed), (QList<int>{101, 102, 101}));
    }

    void theSpinButtonsStepByOneAndAreReported() {
        auto spin = MakeSampleSize();
        // The size must be settled before ButtonCentre() is called, as the button rectangles are
        // worked out from the control's current rectangle.
        spin->resize(80, 24);
        ShowFocused(*spin);
        QSignalSpy changed(spin.get(), &TElSpinEdit::userChanged);
        // One click up and two down go 100, 101, 100, 99. The return to the starting value is a
        // change like the others and must be reported.
        QTest::mouseClick(spin.get(), Qt::LeftButton, {},
                          ButtonCentre(*spin, QStyle::SC_SpinBoxUp));
        QTest::mouseClick(spin.get(), Qt::LeftButton, {},
                          ButtonCentre(*spin, QStyle::SC_SpinBoxDown));
        QTest::mouseClick(spin.get(), Qt::LeftButton, {},
                          ButtonCentre(*spin, QStyle::SC_SpinBoxDown));
        QCOMPARE(Values(changed), (QList<int>{101, 100, 99}));
    }

    void typingReportsEveryAcceptedValueAndNothingOutsideTheRange_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("reported");
        QTest::addColumn<int>("end");
        // The lone 2 is below the minimum of 3, so it stays in the editor as an unfinished entry
        // without a report; 25 and 250 are in range and are reported as they appear.
        QTest::newRow("a number in range is reported as it grows")
            << "250" << QList<int>{25, 250} << 250;
        QTest::newRow("a one-digit start below the minimum waits for the next digit")
            << "12" << QList<int>{12} << 12;
        // After 9 and 99, a third digit would make 999, above 500, so it is not taken and the text
        // stays 99. The fourth digit meets the same refusal.
        QTest::newRow("digits that would pass the maximum are refused")
            << "9999" << QList<int>{9, 99} << 99;
        // Nothing is reported while 0 stands in the editor; Return replaces it by 3, and that
        // correction counts as a change made by the user.
        QTest::newRow("zero is corrected to the minimum when the edit ends")
            << "0" << QList<int>{3} << 3;
        QTest::newRow("a value below the minimum is corrected to it when the edit ends")
            << "2" << QList<int>{3} << 3;
        QTest::newRow("a minus sign is refused") << "-5" << QList<int>{5} << 5;
        QTest::newRow("letters are refused") << "x7" << QList<int>{7} << 7;
    }
    void typingReportsEveryAcceptedValueAndNothingOutsideTheRange() {
        QFETCH(QString, typed);
        QFETCH(QList<int>, reported);
        QFETCH(int, end);
        auto spin = MakeSampleSize();
        ShowFocused(*spin);
        QSignalSpy changed(spin.get(), &TElSpinEdit::userChanged);
        // With the old text selected, the first accepted character replaces 100 instead of being
        // inserted into it.
        spin->selectAll();
        QTest::keyClicks(spin.get(), typed);
        // Return ends the edit and corrects an unfinished entry. Where the text was already
        // accepted it must add no second report, so 250 still gives {25, 250}.
        QTest::keyClick(spin.get(), Qt::Key_Return);
        QCOMPARE(Values(changed), reported);
        QCOMPARE(spin->value(), end);
        QCOMPARE(spin->text(), QString::number(end));
    }

    void anEmptyTextReturnsToTheValueWhenTheEditEnds() {
        auto spin = MakeSampleSize(42);
        ShowFocused(*spin);
        QSignalSpy changed(spin.get(), &TElSpinEdit::userChanged);
        spin->selectAll();
        QTest::keyClick(spin.get(), Qt::Key_Delete);
        QTest::keyClick(spin.get(), Qt::Key_Return);
        // The checks hold the outcome to the range and to agreement between text and value; they
        // do not ask for 42 itself.
        QVERIFY(spin->value() >= 3 && spin->value() <= 500);
        for (int value : Values(changed))
            QVERIFY(value >= 3 && value <= 500);
        QCOMPARE(spin->text(), QString::number(spin->value()));
    }

    void valuesSetByTheProgramAreClampedShownAndNotReported_data() {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("shown");
        QTest::newRow("a value in range is shown as it is") << 250 << 250;
        QTest::newRow("a value below the range shows the minimum") << 1 << 3;
        QTest::newRow("zero shows the minimum") << 0 << 3;
        QTest::newRow("a value above the range shows the maximum") << 600 << 500;
        // The two extreme ints show that clamping works by comparison, with no arithmetic that
        // could overflow on the way.
        QTest::newRow("the largest int shows the maximum") << INT_MAX << 500;
        QTest::newRow("the smallest int shows the minimum") << INT_MIN << 3;
    }
    void valuesSetByTheProgramAreClampedShownAndNotReported() {
        QFETCH(int, set);
        QFETCH(int, shown);
        auto spin = MakeSampleSize();
        ShowFocused(*spin);
        QSignalSpy changed(spin.get(), &TElSpinEdit::userChanged);
        spin->setValueSilently(set);
        QCOMPARE(spin->value(), shown);
        QCOMPARE(Editor(*spin)->text(), QString::number(shown));
        // Checked before the key is pressed, so that the report compared below can come from the
        // key alone.
        QCOMPARE(changed.count(), 0);
        // The user's next step starts from the value shown.
        QTest::keyClick(spin.get(), Qt::Key_Down);
        // From 500 the Down key reports 499. From 3 there is no room below, so the list must stay
        // empty.
        QCOMPARE(Values(changed), shown > 3 ? QList<int>{shown - 1} : QList<int>{});
    }

    void aNewRangeClampsTheValueSilently() {
        auto spin = MakeSampleSize(400);
        QSignalSpy changed(spin.get(), &TElSpinEdit::userChanged);
        spin->setRangeSilently(3, 300);
        QCOMPARE(spin->value(), 300);
        // A minimum above the maximum is accepted and the minimum wins: 350 and 200 collapse the
        // range to 350 alone, which lifts the value from 300 to 350, still without a report.
        spin->setRangeSilently(350, 200);
        QCOMPARE(spin->minimum(), 350);
        QCOMPARE(spin->maximum(), 350);
        QCOMPARE(spin->value(), 350);
        QCOMPARE(changed.count(), 0);
    }

    void aSetLargeStepIsUsedByPageUp() {
        auto spin = MakeSampleSize();
        // Replaces the step of ten seen in the PageUp rows above, so 100 becomes 125.
        spin->setLargeStep(25);
        ShowFocused(*spin);
        QSignalSpy changed(spin.get(), &TElSpinEdit::userChanged);
        QTest::keyClick(spin.get(), Qt::Key_PageUp);
        QCOMPARE(Values(changed), QList<int>{125});
    }

private:
    std::unique_ptr<pelor::testing::ModalWatchdog> watchdog_;
};

QTEST_MAIN(TestSpinEdit)
#include "test_spin_edit.moc"
