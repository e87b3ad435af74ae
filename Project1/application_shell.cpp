// SPDX-License-Identifier: MIT
#include "application_shell.h"

#include "TAboutBox.h"
#include "TForm1.h"
#include "TForm2.h"
#include "pelor_resources.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace pelor {

QString ApplicationTitle() {
    return QStringLiteral("Пелор_9");
}

void SetApplicationTitle() {
    // Not setApplicationDisplayName: once that is set, the platform appends it to every window
    // title ("Расчет параметров одномерной выборки — Пелор_9").
    QCoreApplication::setApplicationName(ApplicationTitle());
}

MainWindowShell::MainWindowShell(QWidget* mainWindow) : mainWindow_(mainWindow) {
    mainWindow_->installEventFilter(this);
}

bool MainWindowShell::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mainWindow_) {
        if (event->type() == QEvent::WindowStateChange) {
            followWindowState();
        } else if (event->type() == QEvent::Close) {
            // The window may still refuse the close; once the event is handled, a hidden main
            // window means the close went through.
            QTimer::singleShot(0, this, [this] {
                if (!mainWindow_->isVisible())
                    QCoreApplication::quit();
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

void MainWindowShell::followWindowState() {
    const bool minimised = mainWindow_->isMinimized();
    if (minimised && !titleShown_) {
        caption_ = mainWindow_->windowTitle();
        titleShown_ = true;
        mainWindow_->setWindowTitle(ApplicationTitle());
    } else if (!minimised && titleShown_) {
        titleShown_ = false;
        mainWindow_->setWindowTitle(caption_);
    }
}

void ConnectWindows(TForm1& mainWindow, TForm2& results, QWidget& aboutBox) {
    QObject::connect(&mainWindow, &TForm1::resultsRequested, &results, [&mainWindow, &results] {
        results.showOnCharts(mainWindow.SampleStats().IntervalCount + 1);
    });
    QObject::connect(&mainWindow, &TForm1::resultsWithdrawn, &results, &QWidget::hide);
    QObject::connect(&mainWindow, &TForm1::aboutRequested, &aboutBox, [&aboutBox] {
        aboutBox.show();
        aboutBox.raise();
        aboutBox.activateWindow();
    });
}

ApplicationWindows::ApplicationWindows() = default;
ApplicationWindows::~ApplicationWindows() {
    // The windows that point at Form1 go first.
    shell.reset();
    if (AboutBox != nullptr && AboutBox == aboutBox.get())
        AboutBox = nullptr;
    aboutBox.reset();
    form2.reset();
    form1.reset(); // clears Form1 itself
}
ApplicationWindows::ApplicationWindows(ApplicationWindows&&) noexcept = default;

ApplicationWindows CreateApplicationWindows(QApplication& app) {
    SetApplicationTitle();
    // Only the main window's close ends the run; the results window and the About box only hide.
    app.setQuitOnLastWindowClosed(false);

    ApplicationWindows windows;
    windows.form1 = std::make_unique<TForm1>();
    Form1 = windows.form1.get();
    windows.form2 = std::make_unique<TForm2>(Form1->SampleStats(), Form1);
    windows.form2->hide();
    windows.aboutBox = std::make_unique<TAboutBox>();
    AboutBox = windows.aboutBox.get();
    AboutBox->hide();

    ConnectWindows(*Form1, *windows.form2, *AboutBox);
    windows.shell = std::make_unique<MainWindowShell>(Form1);
    QApplication::setWindowIcon(resources::ApplicationIcon());
    return windows;
}

} // namespace pelor
