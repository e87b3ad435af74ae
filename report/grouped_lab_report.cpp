// SPDX-License-Identifier: MIT
#include "lab_report.h"

#include <stdexcept>

namespace pelor {

LabReport BuildLabReport(const GroupedSample&, const ReportSource&) {
    throw std::logic_error("BuildLabReport of grouped data: not built yet");
}

} // namespace pelor
