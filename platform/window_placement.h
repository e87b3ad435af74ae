// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QObject>
#include <QSize>

class QWidget;

namespace pelor {

/// Places a top-level window on its first showing: optionally at an outer size (its frame
/// included), and centred on its screen's available area by its outer frame. A window manager
/// on X11 tells the frame only after the window is first shown, so the window is placed again,
/// once, as soon as its frame becomes known; later showings keep wherever it is then. Without a
/// frame (offscreen, or a manager that draws none) the frame is the window itself.
class FramePlacement : public QObject {
public:
    /// `outerSize` invalid: the window keeps its own size.
    FramePlacement(QWidget* window, QSize outerSize = QSize());

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QWidget* window_;
    QSize outerSize_;
    QMargins placedWith_;
    bool shown_ = false;
    bool frameKnown_ = false;
};

} // namespace pelor
