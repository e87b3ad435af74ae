// SPDX-License-Identifier: MIT
// The stop of every benchmark that runs "to the finished paint": the first paint of a chosen
// top-level window after a start point. A window paints itself and then its children in one pass,
// inside one event; a call queued from the window's own paint event therefore runs once the whole
// window, children included, has been painted and flushed.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <functional>
#include <utility>

namespace pelor::bench {

using Clock = std::chrono::steady_clock;

inline double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// Watches every widget of the application; once armed, waits for the first paint of a top-level
/// window that `isTarget` accepts and, when that paint has finished, disarms and calls `done`
/// with the milliseconds since `start`.
class PaintWatch : public QObject {
public:
    using Target = std::function<bool(const QWidget* window)>;
    using Done = std::function<void(double milliseconds)>;

    PaintWatch() { QApplication::instance()->installEventFilter(this); }

    void arm(Clock::time_point start, Target isTarget, Done done) {
        start_ = start;
        isTarget_ = std::move(isTarget);
        done_ = std::move(done);
        armed_ = true;
    }

    /// A target that is exactly `window`.
    static Target Window(const QWidget* window) {
        return [window](const QWidget* w) { return w == window; };
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (armed_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
            isTarget_(static_cast<QWidget*>(watched)->window())) {
            armed_ = false;
            QTimer::singleShot(0, this, [this] {
                // `done` may arm the watch again.
                const Done done = std::move(done_);
                done(MillisecondsSince(start_));
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool armed_ = false;
    Clock::time_point start_;
    Target isTarget_;
    Done done_;
};

/// The wait for a file dialog ends when the user can pick a file: at the end of the first paint of
/// the dialog once its folder has been listed. The listing comes from a thread of the dialog's own,
/// so the dialog's first paint may still show an empty list.
class ListedFileDialogWatch : public QObject {
public:
    explicit ListedFileDialogWatch(PaintWatch& watch) : watch_(watch) {
        QApplication::instance()->installEventFilter(this);
    }

    void arm(Clock::time_point start, PaintWatch::Done done) {
        start_ = start;
        done_ = std::move(done);
        armed_ = true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QFileDialog*>(watched);
        if (armed_ && dialog != nullptr && event->type() == QEvent::Show) {
            armed_ = false;
            // The model's signal comes through the event loop, so after this show.
            auto* model = dialog->findChild<QFileSystemModel*>();
            connect(model, &QFileSystemModel::directoryLoaded, this,
                    [this, dialog](const QString& path) {
                        if (listed_ || QDir(path) != dialog->directory())
                            return;
                        listed_ = true;
                        watch_.arm(start_, PaintWatch::Window(dialog), std::move(done_));
                        // A paint is due even if the listing changed nothing in view.
                        if (auto* list =
                                dialog->findChild<QAbstractItemView*>(QStringLiteral("listView")))
                            list->viewport()->update();
                    });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    PaintWatch& watch_;
    bool armed_ = false;
    bool listed_ = false;
    Clock::time_point start_;
    PaintWatch::Done done_;
};

/// What a child of child_process.h prints once its measured paint has finished; then it ends.
inline void ReportPaintedAndQuit(double milliseconds) {
    std::printf("painted %.6f\n", milliseconds);
    std::fflush(stdout);
    // Leaves every event loop, a modal dialog's included.
    QCoreApplication::exit(0);
}

} // namespace pelor::bench
