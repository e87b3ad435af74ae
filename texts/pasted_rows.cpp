// SPDX-License-Identifier: MIT
#include "pasted_rows.h"

#include "blank_text.h"
#include "number_texts.h"
#include "sample_lines.h"

namespace pelor {

// Walks the bytes once, cutting a field at each separator; a line end or the end of the text
// closes the row and moves it into the result.
PastedRows SplitPastedRows(std::string_view utf8) {
    PastedRows pasted;
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        std::size_t stop = start;
        while (stop != utf8.size() && utf8[stop] != '\n' && utf8[stop] != '\r' &&
               utf8[stop] != '\t' && utf8[stop] != ';')
            ++stop;
        const std::string_view value = WithoutOuterBlanks(utf8.substr(start, stop - start));
        std::string& field = fields.emplace_back(value);
        FirstDotToComma(field.data(), field.size());
        if (!pasted.holdsANumber && !field.empty())
            pasted.holdsANumber = IsFloatText(field);
        const bool lineEnds = stop == utf8.size() || utf8[stop] == '\n' || utf8[stop] == '\r';
        if (lineEnds) {
            // "a", tab, tab, "b", tab reads as a, empty, b, empty: the last field goes, the one
            // between the texts stays.
            while (!fields.empty() && fields.back().empty())
                fields.pop_back();
            if (!fields.empty())
                pasted.rows.push_back(std::move(fields));
            // A moved-from vector has no promised content, so it is emptied before the next row
            // fills it.
            fields.clear();
        }
        if (stop == utf8.size())
            break;
        start = stop + 1;
        if (utf8[stop] == '\r' && start != utf8.size() && utf8[start] == '\n')
            ++start;
    }
    return pasted;
}

} // namespace pelor
