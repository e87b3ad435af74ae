// SPDX-License-Identifier: MIT
// The colours the adapters share, so that the side bar and the chart meet in the same navy.
#pragma once

#include <QColor>

namespace pelor::palette {

/// The colour value 8404992, read as blue-green-red: the dark end of both gradients.
inline const QColor kNavy(0x00, 0x40, 0x80);

} // namespace pelor::palette
