// SPDX-License-Identifier: MIT
#include "grouped_file.h"

#include <stdexcept>

namespace pelor {

GroupedSample ParseGroupedBytes(std::string_view) {
    throw std::logic_error("ParseGroupedBytes: not built yet");
}

GroupedSample ReadGroupedFile(const std::string&) {
    throw std::logic_error("ReadGroupedFile: not built yet");
}

std::string FormatGroupedBytes(const GroupedSample&) {
    throw std::logic_error("FormatGroupedBytes: not built yet");
}

void WriteGroupedFile(const std::string&, const GroupedSample&) {
    throw std::logic_error("WriteGroupedFile: not built yet");
}

} // namespace pelor
