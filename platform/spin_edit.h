// SPDX-License-Identifier: MIT
#pragma once

// A spin edit whose value never leaves its range and which tells the user's changes apart from the
// program's: userChanged() is emitted for every change the user makes, never for a value set by
// the program through setValueSilently() or setRangeSilently().

#include <QSpinBox>

namespace pelor {

class TElSpinEdit : public QSpinBox {
    Q_OBJECT

public:
    /// Range 0..100, value 0, step 1, large step 10, a flat black one-pixel border.
    explicit TElSpinEdit(QWidget* parent = nullptr);

    /// Sets the value clamped to the range and shows it; emits nothing.
    void setValueSilently(int value);
    /// Sets the range (max below min is raised to min) and clamps the value into it; emits nothing.
    void setRangeSilently(int minimum, int maximum);

    /// The step of PageUp/PageDown (10 unless set); the value stops at the range's ends.
    void setLargeStep(int step) { largeStep_ = step; }
    int largeStep() const { return largeStep_; }

    // The program sets the value and the range through the silent setters above only.
    void setValue(int) = delete;
    void setRange(int, int) = delete;
    void setMinimum(int) = delete;
    void setMaximum(int) = delete;

signals:
    /// The user changed the value to `value`, always within the range: by the arrow keys, the
    /// spin buttons, the mouse wheel, PageUp/PageDown, or by typing. Typing reports each accepted
    /// keystroke that makes the text a number within the range (typing "250" over "100" reports
    /// 25 and then 250); a text outside the range is refused or, when the edit ends, corrected to
    /// the nearest end of the range, and that correction is reported too.
    void userChanged(int value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int largeStep_ = 10;
    bool silent_ = false;
    int last_ = 0; // the value shown, as last reported by QSpinBox
};

} // namespace pelor
