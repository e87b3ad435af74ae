// SPDX-License-Identifier: MIT
// "Дополнительно": opens the results window.
#include "TForm1.h"
#include "TForm2.h"
#include "side_bar.h"
#include "string_grid.h"

namespace pelor {

// The main window goes to the task bar while the results window is open; closing that window
// brings it back. Selecting "Графики" again reports only a section change when it is current
// already, so the chart then keeps what it showed.
void TForm1::ElGraphicButton2Click() {
    showMinimized();
    auto* results = qobject_cast<TForm2*>(Form2);
    if (results != nullptr)
        results->ElSideBar1->setCurrentSection(TForm2::ChartsSection);
    if (Form2 != nullptr) {
        Form2->show();
        Form2->raise();
        Form2->activateWindow();
    }
    if (results != nullptr)
        results->StringGrid1->setRowCount(SampleStats().IntervalCount + 1);
}

} // namespace pelor
