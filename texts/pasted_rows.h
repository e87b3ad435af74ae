// SPDX-License-Identifier: MIT
#pragma once

// The rows of a text pasted into the grid of grouped data, apart from the window so that they
// can be tested and fuzzed without one.

#include <string>
#include <string_view>
#include <vector>

namespace pelor {

/// The rows of a pasted text, as a spreadsheet copies them: a row per line (LF, CR LF, CR), its
/// fields between tabs and semicolons, each without the blanks at its ends (IsBlank) and with its
/// first "." made ",". A line of blanks only is no row, and the empty fields after a row's last
/// text are no fields (a copied row may end with a tab); an empty field between two texts stays,
/// so that each text lands in the column the user expects.
struct PastedRows {
    std::vector<std::vector<std::string>> rows;
    /// True when at least one of the fields is a number.
    bool holdsANumber = false;
};

/// Splits the UTF-8 text of a paste. The separators are ASCII, so the text is split as bytes.
PastedRows SplitPastedRows(std::string_view utf8);

} // namespace pelor
