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

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace pelor {

/// Values of the sample's scale, moments, ratios and statistics: general format, 6 significant
/// digits, so that any magnitude shows only digits of its own.
inline std::string GeneralText(Extended value) {
    return FloatToStrF(value, TFloatFormat::ffGeneral, 6, 0);
}

/// The longest number text a value cell of these tables shows whole at the results window's
/// default size: Pearson's boundary columns are the narrowest, about 11 digits wide.
inline constexpr std::size_t CellCharacters = 11;

/// Ends of intervals that are read side by side (Pearson's boundaries, the two ends of a
/// confidence interval), all at one precision. The rule: 6 significant digits for the end of the
/// largest magnitude fix the most decimals any end may have; every end gets the decimals the
/// one needing most of them (at 6 significant digits) takes, up to that limit, so 1672,96 stands
/// beside 1735,00. Fixed notation when every end then fits CellCharacters, otherwise the general
/// format with 6 significant digits and one number of mantissa decimals for all ends
/// (1,88000E151 beside 1,60295E151).
std::vector<std::string> EndTexts(const std::vector<Extended>& ends);

/// A value in the sample's own units: the rule of EndTexts for one end, so 4567891 rather than
/// 4,56789E6, and 0,000012 rather than 1,2E-5, wherever the cell holds it.
std::string ScaleText(Extended value);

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

/// A row of a name (column 0) and its value (column SummaryValueColumn).
inline TableRow NameValueRow(std::string name, std::string value) {
    TableRow row{TableRowKind::NameValue, std::vector<std::string>(SummaryValueColumn + 1)};
    row.Cells.front() = std::move(name);
    row.Cells.back() = std::move(value);
    return row;
}

/// A row of one text across the table.
inline TableRow NoteRow(std::string text) {
    return {TableRowKind::Note, {std::move(text)}};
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
