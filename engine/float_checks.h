// SPDX-License-Identifier: MIT
// The floating-point rules of the program in one place: intermediates in Extended, rounded to
// double only where stored, and overflow or division by zero raised as errors instead of
// producing an infinity or a NaN.
#pragma once

#include "engine_errors.h"
#include "number_texts.h"

#include <cmath>

namespace pelor {

/// Rounds an extended value to the nearest double, raising EOverflow when it leaves the range.
inline double StoreDouble(Extended value) {
    if (std::isnan(value)) {
        throw EInvalidOp();
    }
    const double stored = static_cast<double>(value);
    if (std::isinf(stored)) {
        throw EOverflow();
    }
    return stored;
}

/// Checks an extended result: an infinity is an overflow, a NaN an invalid operation.
inline Extended CheckedExtended(Extended value) {
    if (std::isnan(value)) {
        throw EInvalidOp();
    }
    if (std::isinf(value)) {
        throw EOverflow();
    }
    return value;
}

/// a / b in extended precision; b == 0 raises EZeroDivide (0/0 raises EInvalidOp).
inline Extended CheckedDivide(Extended a, Extended b) {
    if (b == 0) {
        if (a == 0) {
            throw EInvalidOp();
        }
        throw EZeroDivide();
    }
    return CheckedExtended(a / b);
}

} // namespace pelor
