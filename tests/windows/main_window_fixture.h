// SPDX-License-Identifier: MIT
// The main window as its tests meet it: made anew for each test, shown and active, with the fake
// boxes and dialogs in force and a watchdog for any real modal box.
#pragma once

#include "TForm1.h"
#include "spin_edit.h"
#include "ui_test_support.h"

#include <QTest>

#include <memory>

namespace pelor::testing {

class MainWindowFixture {
protected:
    /// From a test class's init(): a new window, shown and active.
    void openWindow() {
        seams_ = std::make_unique<FakeSeams>();
        watchdog_ = std::make_unique<ModalWatchdog>();
        form_ = std::make_unique<TForm1>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }

    /// From a test class's cleanup(): the window gone, and no real modal box shown meanwhile.
    void closeWindow() {
        form_.reset();
        QCOMPARE(watchdog_->unexpected(), 0);
        watchdog_.reset();
        seams_.reset();
    }

    TForm1& form() { return *form_; }

    /// A user change of the sample size: the old text selected and the new number typed over it.
    void setSampleSizeByUser(int n) {
        TElSpinEdit* spin = form().sampleSizeEdit();
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, QString::number(n));
        QCOMPARE(spin->value(), n);
    }

    std::unique_ptr<FakeSeams> seams_;
    std::unique_ptr<ModalWatchdog> watchdog_;
    std::unique_ptr<TForm1> form_;
};

} // namespace pelor::testing
