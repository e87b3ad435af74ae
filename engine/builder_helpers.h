// SPDX-License-Identifier: MIT
// What the builders share inside the engine: reading x(i), the cell texts, the header row of
// both histogram tables, and the size of the interval tables.
#pragma once

#include "builder_output.h"
#include "number_texts.h"
#include "sample_stats.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>

namespace pelor::builder {

/// Entries 1..IntervalTableSize of the interval tables: the equal-interval counts V(1)..V(k),
/// so at most 100 intervals; the equal-probability boundaries A(1)..A(k) and B(k), so at most 99.
inline constexpr std::int32_t IntervalTableSize = 100;

/// x(i). Every index the builders use lies within the stored values 1..MaxSampleSize.
inline double X(const TSampleStats& stats, std::int32_t i) {
    assert(i >= 1 && i <= MaxSampleSize);
    return stats.SortedValues[static_cast<std::size_t>(i)];
}

/// A table cell: fixed format, precision 6, `digits` decimals.
inline std::string Fixed(Extended value, int digits) {
    return FloatToStrF(value, TFloatFormat::ffFixed, 6, digits);
}

/// A width, frequency or density cell of the histogram tables: fixed format, precision 6,
/// `digits` decimals, except that a value that is not 0 never reads as zeros only (a density of
/// 2,264E-5, a frequency of 0,002): there it takes the general format with four significant
/// digits.
inline std::string NonZeroFixed(Extended value, int digits) {
    return FixedOrGeneral(value, 6, digits, 4);
}

/// Row 0 of both histogram tables.
inline void HistogramHeaderRow(const CellSink& cell) {
    static constexpr std::array<const char*, 7> headers = {"j",  "Aj",  "Bj", "hj",
                                                           "Vj", "p*j", "f*j"};
    for (int col = 0; col < int(headers.size()); ++col) {
        cell(0, col, headers[static_cast<std::size_t>(col)]);
    }
}

} // namespace pelor::builder
