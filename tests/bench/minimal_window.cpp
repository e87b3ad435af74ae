// SPDX-License-Identifier: MIT
// The yardstick of the start-up benchmark: a Qt Widgets program that shows one empty window of
// the main window's size and, like the program with PELOR_EXIT_AFTER_SHOW=1, prints "shown" once
// the window has been painted for the first time, and quits.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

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

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(760, 420);
    ExitAfterFirstPaint exitAfterShow;
    window.installEventFilter(&exitAfterShow);
    window.show();
    return QApplication::exec();
}
