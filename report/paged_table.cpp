// SPDX-License-Identifier: MIT
#include "paged_table.h"

#include <algorithm>

namespace pelor {

// Splits a table over pages and shares out its width by arithmetic on measured sizes alone: rows
// reach the caller through a callback, columns come from a bisection.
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
            // A header that itself moved to the new page is laid by the call below; repeating it
            // here would lay it twice.
            if (r > 0)
                place(0);
        }
        place(r);
    }
}

std::vector<double> FitColumnWidths(const std::vector<double>& whole,
                                    const std::vector<double>& word, double room) {
    const std::size_t columns = whole.size();
    auto cut = [&](double level) {
        double sum = 0;
        for (std::size_t c = 0; c < columns; ++c)
            sum += std::min(whole[c], std::max(word[c], level));
        return sum;
    };
    // `whole` must not be empty, since its largest element is dereferenced.
    double level = *std::max_element(whole.begin(), whole.end());
    if (cut(level) > room) {
        double low = 0, high = level;
        for (int i = 0; i < 40; ++i) {
            const double middle = (low + high) / 2;
            (cut(middle) > room ? high : low) = middle;
        }
        // The low end is the side that fits: whole {100, 40}, words {20, 20} and room 100 give a
        // level of about 60, so widths 60 and 40. When the longest words alone exceed the room, it
        // stays 0 and the table overruns.
        level = low;
    }
    std::vector<double> widths(columns);
    for (std::size_t c = 0; c < columns; ++c)
        widths[c] = std::min(whole[c], std::max(word[c], level));
    return widths;
}

} // namespace pelor
