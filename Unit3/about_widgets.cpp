// SPDX-License-Identifier: MIT
#include "about_widgets.h"

#include <QDesktopServices>
#include <QMouseEvent>

namespace pelor {

namespace {

// The event position is in the widget's own coordinates, so it is compared with rect(). The test
// is needed because Qt also sends the release to the pressed widget when the pointer has left it.
bool IsLeftInside(const QWidget* widget, const QMouseEvent* event) {
    return event->button() == Qt::LeftButton &&
           widget->rect().contains(event->position().toPoint());
}

} // namespace

ClickableImage::ClickableImage(QWidget* parent) : QLabel(parent) {}

void ClickableImage::mousePressEvent(QMouseEvent* event) {
    // Another button's press while the left one is held clears the flag, so that gesture no longer
    // counts as a click.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void ClickableImage::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && IsLeftInside(this, event);
    // Cleared before the signal, so a slot sees the widget at rest.
    pressed_ = false;
    event->accept();
    if (click)
        emit clicked();
}

MailLinkLabel::MailLinkLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    QPalette linkColours = palette();
    linkColours.setColor(QPalette::WindowText, linkColours.color(QPalette::Link));
    setPalette(linkColours);
}

void MailLinkLabel::setUrl(const QUrl& url) {
    url_ = url;
    // For a mailto: URL the path is the address without its scheme.
    setToolTip(url.path());
}

void MailLinkLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void MailLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && IsLeftInside(this, event);
    pressed_ = false;
    event->accept();
    // A default QUrl is invalid, so a click before setUrl opens nothing.
    if (click && url_.isValid())
        QDesktopServices::openUrl(url_);
}

} // namespace pelor
