// SPDX-License-Identifier: MIT
#include "pasted_values.h"

#include "number_texts.h"
#include "sample_lines.h"

#include <QString>

#include <string>

namespace pelor {
namespace {

// A piece that holds nothing but blanks, by QChar::isSpace as everywhere in the program.
bool IsBlank(std::string_view piece) {
    for (const char c : piece) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) // a character beyond ASCII: ask Qt, which knows every kind of space
            return QString::fromUtf8(piece.data(), static_cast<qsizetype>(piece.size()))
                .trimmed()
                .isEmpty();
        if (byte != ' ' && (byte < '\t' || byte > '\r'))
            return false;
    }
    return true;
}

bool IsSeparator(char c) {
    return c == '\n' || c == '\r' || c == '\t' || c == ';';
}

} // namespace

PastedValues SplitPastedValues(std::string_view utf8) {
    PastedValues values;
    values.texts.reserve(0, utf8.size());
    std::string piece;
    std::size_t start = 0;
    for (;;) {
        std::size_t stop = start;
        while (stop != utf8.size() && !IsSeparator(utf8[stop]))
            ++stop;
        const std::string_view raw = utf8.substr(start, stop - start);
        if (!IsBlank(raw)) {
            piece.assign(raw);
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
