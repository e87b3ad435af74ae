// SPDX-License-Identifier: MIT
// The digits rules the working of the estimates follows, shared by the raw sample's working and
// the grouped data's: a number a step substitutes is written with the fewest digits, from 6 up,
// from which the step's result recomputes by hand to the text the main window shows, and the
// step's note says where that text is rounded.
#pragma once

#include "number_texts.h"

#include <functional>
#include <string>

namespace pelor::working {

/// What the note of an estimate's step says of its result.
inline constexpr const char* ResultNote =
    "результат округлён до 4 значащих цифр, как в главном окне";

/// A number as a step substitutes it.
struct Substitute {
    std::string Text;
    int Digits = 0;
    bool Rounded = false; ///< the text is not the value itself
};

/// The shortest general text of value, from 6 significant digits up to 18, whose value makes
/// `reproduces` true; where none does, the 15-digit text (the program's own rounding made the
/// result, and the step says so).
Substitute EnoughDigits(Extended value, const std::function<bool(Extended)>& reproduces);

/// "Σx_{i} подставлена с 6 значащими цифрами; " when the text is rounded, else nothing.
std::string DigitsNote(const std::string& symbol, const char* participle,
                       const Substitute& substitute);

} // namespace pelor::working
