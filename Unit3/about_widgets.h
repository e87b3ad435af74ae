// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>
#include <QUrl>

class QMouseEvent;

namespace pelor {

// A picture that reports a click: a left-button press and release both inside it.
class ClickableImage : public QLabel {
    Q_OBJECT
public:
    explicit ClickableImage(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

// A mail link: shows its caption as plain, underlined text and opens its address with the
// desktop's mail handler when clicked. The caption and the address are kept apart, so the
// address can change while the caption stays.
class MailLinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit MailLinkLabel(QWidget* parent = nullptr);

    // A mailto: address; the tool tip shows the bare address.
    void setUrl(const QUrl& url);
    QUrl url() const { return url_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QUrl url_;
    bool pressed_ = false;
};

} // namespace pelor
