// SPDX-License-Identifier: MIT
#include "spin_edit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>

namespace pelor {
namespace {

// While one lives, changes of the value are the program's own.
class SilentScope {
public:
    explicit SilentScope(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
    ~SilentScope() { flag_ = before_; }
    SilentScope(const SilentScope&) = delete;
    SilentScope& operator=(const SilentScope&) = delete;

private:
    bool& flag_;
    bool before_;
};

} // namespace

TElSpinEdit::TElSpinEdit(QWidget* parent) : QSpinBox(parent) {
    {
        SilentScope silent(silent_);
        QSpinBox::setRange(0, 100);
        QSpinBox::setValue(0);
    }
    setSingleStep(1);
    setWrapping(false);
    setAccelerated(false);
    setKeyboardTracking(true);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    setFrame(false);
    // QSpinBox repeats valueChanged for the same value when a typed edit ends; only a real
    // change is the user's.
    connect(this, &QSpinBox::valueChanged, this, [this](int value) {
        const bool changed = value != last_;
        last_ = value;
        if (changed && !silent_)
            emit userChanged(value);
    });
}

void TElSpinEdit::setValueSilently(int value) {
    SilentScope silent(silent_);
    QSpinBox::setValue(std::clamp(value, minimum(), maximum()));
}

void TElSpinEdit::setRangeSilently(int minimum, int maximum) {
    SilentScope silent(silent_);
    QSpinBox::setRange(minimum, std::max(minimum, maximum));
}

void TElSpinEdit::paintEvent(QPaintEvent* event) {
    QSpinBox::paintEvent(event);
    // The flat look: one black line around the text and the buttons.
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TElSpinEdit::resizeEvent(QResizeEvent* event) {
    QSpinBox::resizeEvent(event);
    // Keep the text field off the border line.
    lineEdit()->setGeometry(lineEdit()->geometry().adjusted(1, 1, 0, -1));
}

void TElSpinEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((key == Qt::Key_PageUp || key == Qt::Key_PageDown) && !isReadOnly()) {
        // Qt's own large step is ten single steps; ours is set apart from the single step.
        const long long step = key == Qt::Key_PageUp ? largeStep_ : -largeStep_;
        const long long target = std::clamp<long long>(value() + step, minimum(), maximum());
        QSpinBox::setValue(static_cast<int>(target));
        selectAll();
        event->accept();
        return;
    }
    QSpinBox::keyPressEvent(event);
}

} // namespace pelor
