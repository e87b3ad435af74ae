// SPDX-License-Identifier: MIT
// "Дополнительно": opens the results window.
#include "TForm1.h"

namespace pelor {

void TForm1::ElGraphicButton2Click() {}

} // namespace pelor
