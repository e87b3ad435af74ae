// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace pelor {

// A GoogleTest case name from a sentence: letters, digits and underscores only.
inline std::string CaseName(std::string_view sentence) {
    std::string name;
    for (const char c : sentence) {
        const bool keep =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        name += keep ? c : '_';
    }
    return name;
}

} // namespace pelor
