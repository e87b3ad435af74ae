// SPDX-License-Identifier: MIT
// A sample given already grouped, as course problems often give it: a value series (each value
// xi with its frequency ni) or an interval series (each interval [ai; bi) with its frequency ni).
// The raw sample of TSampleStats stays as it is; these groups are a second kind of input, and
// grouped_results.h computes from them.
#pragma once

#include "engine_errors.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pelor {

enum class GroupedKind {
    Values,    ///< xi; ni
    Intervals, ///< ai; bi; ni
};

/// One group. For a value series Low = High = xi; for an interval series [Low; High) = [ai; bi).
struct SampleGroup {
    double Low = 0;
    double High = 0;
    std::int64_t Frequency = 0; ///< ni ≥ 0
    friend bool operator==(const SampleGroup&, const SampleGroup&) = default;
};

/// The most groups a grouped sample may have: a file or a grid of more is refused.
inline constexpr std::size_t MaxGroups = 10'000;
/// The largest total of frequencies: beyond it n and the sums of frequencies would no longer be
/// exact in a double.
inline constexpr std::int64_t MaxGroupedTotal = 1'000'000'000'000'000; // 10^15
/// The smallest total of frequencies, as for a raw sample.
inline constexpr std::int64_t MinGroupedTotal = 3;

/// What every result of grouped data says of itself, in its title or caption.
inline constexpr std::string_view GroupedMark = "по сгруппированным данным";

/// A grouped sample that passed CheckGroups: at least one group, the groups in ascending order
/// (values strictly ascending; intervals with ai < bi and each starting where the one before
/// ended), every frequency ≥ 0, the total within MinGroupedTotal..MaxGroupedTotal.
struct GroupedSample {
    GroupedKind Kind = GroupedKind::Values;
    std::vector<SampleGroup> Groups;

    /// n = Σ ni.
    std::int64_t Total() const;
    /// xi of a value series; (ai + bi)/2 of an interval series, computed without overflow
    /// (ai/2 + bi/2 where the sum would leave the double's range) and rounded once.
    double Representative(std::size_t group) const;
    friend bool operator==(const GroupedSample&, const GroupedSample&) = default;
};

/// Grouped data that is not one. Row is the group (from 0) that is wrong, or -1 when the whole
/// is wrong (a total below 3, too many groups); the reason is a Russian sentence without the
/// row ("частота «2,5» не целое число"), which the file reader and the grid put after "строка N: ".
class EGroupedData : public Exception {
public:
    EGroupedData(int row, const std::string& reason) : Exception(reason), Row(row) {}
    int Row;
    /// Set when the whole holds too few values: no group, or a total below MinGroupedTotal (as
    /// a raw sample of fewer than 3 values is told apart from one that cannot be read).
    bool TooFew = false;
};

/// The groups of rows of field texts, as a file's lines or the grid's rows give them: each row
/// two texts (xi, ni) or three (ai, bi, ni), blanks around a text allowed, numbers with a
/// decimal comma or point, a frequency a number whose value is whole ("12", "12,0"; "2,5" is
/// refused). Every row must have the kind of the first. Then CheckGroups. Throws
/// EGroupedData for the first row that is wrong, in row order.
GroupedSample GroupsOfFields(const std::vector<std::vector<std::string>>& rows);

/// The rules of a grouped sample (see GroupedSample), throwing EGroupedData for the first group
/// that breaks one, or Row -1 for the whole.
void CheckGroups(const GroupedSample& sample);

/// The texts of a group's fields as the grid and an exported file show them: FloatToStr of each
/// number, the frequency in decimal digits. A number that FloatToStr's 15 digits would not read
/// back as the same double gets the fewest of 16, 17 or 18 digits that do (0,1 + 0,2 is
/// "0,30000000000000004"), so that a saved file or a refilled grid gives the same sample.
std::vector<std::string> GroupFieldTexts(const GroupedSample& sample, std::size_t group);

} // namespace pelor
