// SPDX-License-Identifier: MIT
#pragma once

// The values of a pasted text, apart from the window so that they can be tested and fuzzed
// without one.

#include "text_column.h"

#include <string_view>

namespace pelor {

/// The values of a pasted text: pieces between line ends (LF, CR LF, CR), tabs and semicolons,
/// each without the blanks at its ends (IsBlank: a byte-order mark before a copied text is no
/// part of its first value) and with its first "." made ",". Pieces that are empty or blank are
/// no values; every other piece is kept, a text that is no number too, so that a value lands in
/// the row the user expects even when its neighbour is not a number.
struct PastedValues {
    TextColumn texts;
    /// True when at least one of the texts is a number.
    bool holdsANumber = false;
};

/// Splits the UTF-8 text of a paste. The separators are ASCII, so the text is split as bytes, in
/// one pass, into one compact column.
PastedValues SplitPastedValues(std::string_view utf8);

} // namespace pelor
