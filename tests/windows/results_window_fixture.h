// SPDX-License-Identifier: MIT
// The results window as its tests meet it: the fake boxes and dialogs in force, a watchdog for any
// real modal box, a shown widget standing in for the main window it is opened from, and the
// window itself made for the sample the test chooses.
#pragma once

#include "TForm2.h"
#include "sample_stats.h"
#include "ui_test_support.h"

#include <QTest>
#include <QWidget>

#include <memory>

namespace pelor::testing {

class ResultsWindowFixture {
protected:
    /// From a test class's init(), before the test's sample makes the window.
    void setUpWindows() {
        seams_ = std::make_unique<FakeSeams>();
        watchdog_ = std::make_unique<ModalWatchdog>();
        mainWindow_ = std::make_unique<QWidget>();
        mainWindow_->resize(300, 200);
        mainWindow_->show();
    }

    /// From a test class's cleanup(): both windows gone, and no real modal box shown meanwhile.
    void tearDownWindows() {
        form_.reset();
        mainWindow_.reset();
        QCOMPARE(watchdog_->unexpected(), 0);
        watchdog_.reset();
        seams_.reset();
    }

    TForm2& form() { return *form_; }
    const TForm2& form() const { return *form_; }

    std::unique_ptr<FakeSeams> seams_;
    std::unique_ptr<ModalWatchdog> watchdog_;
    TSampleStats stats_;
    std::unique_ptr<QWidget> mainWindow_; // stands in for the main window
    std::unique_ptr<TForm2> form_;
};

} // namespace pelor::testing
