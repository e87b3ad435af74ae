// SPDX-License-Identifier: MIT
// The program: the application object, its title and windows, the event loop.
#include "TForm1.h"
#include "application_shell.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Start-up measurement only (tests/bench/bench_startup.cpp): with PELOR_EXIT_AFTER_SHOW=1 the
// program prints "shown" once the main window has been painted for the first time, and quits.
class ExitAfterFirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            QTimer::singleShot(0, [] {
                std::puts("shown");
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool done_ = false;
};

bool ExitAfterShowRequested() {
    const char* value = std::getenv("PELOR_EXIT_AFTER_SHOW");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    pelor::ApplicationWindows windows = pelor::CreateApplicationWindows(app);

    ExitAfterFirstPaint exitAfterShow;
    if (ExitAfterShowRequested())
        pelor::Form1->installEventFilter(&exitAfterShow);

    pelor::Form1->show();
    return QApplication::exec();
}
