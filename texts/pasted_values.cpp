// SPDX-License-Identifier: MIT
#include "pasted_values.h"

#include "blank_text.h"
#include "number_texts.h"
#include "sample_lines.h"

#include <string>

namespace pelor {
namespace {

// Cuts a pasted text at its separators in one pass and appends each piece that is not blank to a
// single column.
bool IsSeparator(char c) {
    return c == '\n' || c == '\r' || c == '\t' || c == ';';
}

} // namespace

PastedValues SplitPastedValues(std::string_view utf8) {
    PastedValues values;
    // The pieces together are no longer than the input, so its size is room enough; their number
    // is not known yet.
    values.texts.reserve(0, utf8.size());
    std::string piece;
    std::size_t start = 0;
    for (;;) {
        std::size_t stop = start;
        while (stop != utf8.size() && !IsSeparator(utf8[stop]))
            ++stop;
        const std::string_view value = WithoutOuterBlanks(utf8.substr(start, stop - start));
        // CR LF needs no case of its own: the empty piece between the two is dropped here.
        if (!value.empty()) {
            piece.assign(value);
            FirstDotToComma(piece.data(), piece.size());
            values.texts.append(piece);
            if (!values.holdsANumber)
                values.holdsANumber = IsFloatText(piece);
        }
        if (stop == utf8.size())
            break;
        start = stop + 1;
    }
    return values;
}

} // namespace pelor
