// SPDX-License-Identifier: MIT
#include "working.h"

namespace pelor {

// Not yet worded: none.
std::vector<std::string> Conclusions(const TSampleStats&, TheoreticalLaw, double) {
    return {};
}

} // namespace pelor
