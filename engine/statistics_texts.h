// SPDX-License-Identifier: MIT
// Shared by the characteristics and the criteria: their number formats, their summary rows and
// the one place where Boost.Math's errors become the engine's own.
#pragma once

#include "builder_helpers.h"
#include "builder_output.h"
#include "characteristics.h"
#include "engine_errors.h"
#include "float_checks.h"
#include "number_texts.h"

#include <stdexcept>
#include <string>

namespace pelor {

/// Values of the sample's scale, moments, ratios and statistics: general format, 6 significant
/// digits, so that any magnitude shows only digits of its own.
inline std::string GeneralText(Extended value) {
    return FloatToStrF(value, TFloatFormat::ffGeneral, 6, 0);
}

/// Bounded quantities (probabilities, D and λ, quantiles of t and χ² below 1000): fixed format with
/// the given decimals, at most 6 significant digits.
inline std::string QuantileText(Extended value, int digits) {
    return builder::Fixed(value, digits);
}

/// p-values: general format with 4 significant digits, so that a small one still shows its
/// order of magnitude (2,883E-5) instead of reading 0,0000.
inline std::string PValueText(Extended value) {
    return FloatToStrF(value, TFloatFormat::ffGeneral, 4, 0);
}

/// A row of a name (column 0) and its value (column 4).
inline void SummaryRow(const CellSink& cell, int row, const std::string& name,
                       const std::string& value) {
    cell(row, 0, name);
    cell(row, SummaryValueColumn, value);
}

/// A row of one text in column 0.
inline void NoteRow(const CellSink& cell, int row, const std::string& text) {
    cell(row, 0, text);
}

inline void CheckSignificanceLevel(double alpha) {
    if (!(alpha > 0 && alpha < 1)) {
        throw std::invalid_argument("significance level outside (0, 1)");
    }
}

/// Runs a Boost.Math evaluation, turning its domain and overflow errors into EInvalidOp and
/// EOverflow, and checking the result is finite.
template <typename Evaluation> Extended BoostChecked(Evaluation evaluation) {
    try {
        return CheckedExtended(evaluation());
    } catch (const std::overflow_error&) {
        throw EOverflow();
    } catch (const std::domain_error&) {
        throw EInvalidOp();
    }
}

} // namespace pelor
