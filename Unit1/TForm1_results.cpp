// SPDX-License-Identifier: MIT
// "Дополнительно": opens the results window.
#include "TForm1.h"

namespace pelor {

// The main window goes to the task bar while the results window is open; closing that window
// brings it back. The start-up shows the results window on this request.
void TForm1::ElGraphicButton2Click() {
    showMinimized();
    emit resultsRequested(SampleStats_.IntervalCount + 1);
}

} // namespace pelor
