// SPDX-License-Identifier: MIT
// The colours the adapters share: the side bar and the chart meet in the same navy, and every
// grid's fixed cells are the same sky blue.
#pragma once

#include <QColor>

namespace pelor::palette {

/// The colour value 8404992, read as blue-green-red: the dark end of both gradients.
inline const QColor kNavy(0x00, 0x40, 0x80);

/// The fixed row and column of a grid unless a window chooses another shade.
inline const QColor kSkyBlue(0xA6, 0xCA, 0xF0);

} // namespace pelor::palette
