// SPDX-License-Identifier: MIT
// The results window on grouped data.
#include "TForm2.h"

namespace pelor {

void TForm2::showGroupedOnCharts(const GroupedSample&) {
    showOnCharts(11);
}

} // namespace pelor
