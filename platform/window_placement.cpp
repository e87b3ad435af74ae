// SPDX-License-Identifier: MIT
#include "window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace pelor {

FramePlacement::FramePlacement(QWidget* window, QSize outerSize)
    : QObject(window), window_(window), outerSize_(outerSize) {
    window_->installEventFilter(this);
}

bool FramePlacement::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_ || frameKnown_)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Show:
        if (!shown_) {
            shown_ = true;
            place();
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Expose:
    case QEvent::UpdateRequest:
    case QEvent::WindowActivate:
        if (shown_) {
            const QWindow* handle = window_->windowHandle();
            const QMargins frame = handle != nullptr ? handle->frameMargins() : QMargins();
            if (!frame.isNull()) {
                frameKnown_ = true;
                if (frame != placedWith_)
                    place();
            }
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void FramePlacement::place() {
    const QWindow* handle = window_->windowHandle();
    placedWith_ = handle != nullptr ? handle->frameMargins() : QMargins();
    const QSize frameExtra(placedWith_.left() + placedWith_.right(),
                           placedWith_.top() + placedWith_.bottom());
    if (outerSize_.isValid())
        window_->resize(outerSize_ - frameExtra);
    QScreen* screen =
        window_->screen() != nullptr ? window_->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    QRect outer(QPoint(), window_->size() + frameExtra);
    outer.moveCenter(screen->availableGeometry().center());
    // The client area is placed inside the frame by the margins just read. Not move(): it takes
    // the frame from the widget's own copy of the margins, which can still be the empty one of
    // before the frame was known, and would then put the client where the frame belongs.
    window_->setGeometry(
        QRect(outer.topLeft() + QPoint(placedWith_.left(), placedWith_.top()), window_->size()));
}

} // namespace pelor
