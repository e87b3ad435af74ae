// SPDX-License-Identifier: MIT
#include "paged_table.h"

namespace pelor {

void LayTableRows(const std::vector<double>& heights, double pageHeight, PagePosition& at,
                  const std::function<void(std::size_t row, PagePosition position)>& lay) {
    auto place = [&](std::size_t row) {
        lay(row, at);
        at.top += heights[row];
    };
    for (std::size_t r = 0; r < heights.size(); ++r) {
        if (at.top > 0 && at.top + heights[r] > pageHeight) {
            ++at.page;
            at.top = 0;
            if (r > 0)
                place(0);
        }
        place(r);
    }
}

} // namespace pelor
