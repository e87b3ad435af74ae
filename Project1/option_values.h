// SPDX-License-Identifier: MIT
#pragma once

// The values the command line offers for --law and --alpha, each written once: the reading of the
// arguments checks against these, the report takes the law and the level they name, and the help
// and the refusals list them from here. The manual page states them too, and a test holds it to
// these definitions; so are the names of the title block's options.

#include "characteristics.h"
#include "conventions.h"
#include "theoretical_laws.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace pelor {

struct LawName {
    std::string_view name;
    TheoreticalLaw law;
};

inline constexpr std::array kLawNames = {
    LawName{"normal", TheoreticalLaw::Normal},
    LawName{"uniform", TheoreticalLaw::Uniform},
    LawName{"exponential", TheoreticalLaw::Exponential},
};
inline constexpr std::string_view kDefaultLawName = "normal";

/// A level as the command line writes it, with a point; the level itself is the windows' own.
struct LevelName {
    std::string_view name;
    double level;
};

inline constexpr std::array kLevelNames = {
    LevelName{"0.1", SignificanceLevels[0]},
    LevelName{"0.05", SignificanceLevels[1]},
    LevelName{"0.01", SignificanceLevels[2]},
};
static_assert(kLevelNames.size() == std::size(SignificanceLevels),
              "the command line offers the levels the windows offer");
inline constexpr std::string_view kDefaultLevelName = "0.05";

/// The options that fill the report's title block, each taking a text, in the order the block
/// lists them; and the option that leaves the working out. The manual page states each.
enum class TitleField { Student, Group, Variant, Teacher };

struct TitleOptionName {
    std::string_view name;
    TitleField field;
};

inline constexpr std::array kTitleOptionNames = {
    TitleOptionName{"student", TitleField::Student},
    TitleOptionName{"group", TitleField::Group},
    TitleOptionName{"variant", TitleField::Variant},
    TitleOptionName{"teacher", TitleField::Teacher},
};
inline constexpr std::string_view kNoWorkingName = "no-working";

/// The option that reads the sample file as grouped data (grouped_file.h), for the window, a
/// report and a check alike.
inline constexpr std::string_view kGroupedName = "grouped";

/// The options of the textbook's conventions (conventions.h), each with its values, the default
/// first. --k takes a whole number of intervals too (MinTypedIntervals..MaxTypedIntervals).
enum class ConventionOption { Intervals, Merge, MergeTo, Sigma, KolmogorovAt, Quartiles };

struct ConventionValueName {
    std::string_view name;
};

struct ConventionOptionName {
    std::string_view name;
    ConventionOption option;
    std::array<ConventionValueName, 2> values;
};

inline constexpr std::array kConventionOptionNames = {
    ConventionOptionName{"k", ConventionOption::Intervals, {{{"course"}, {"sturges"}}}},
    ConventionOptionName{"merge", ConventionOption::Merge, {{{"expected"}, {"observed"}}}},
    ConventionOptionName{"merge-to", ConventionOption::MergeTo, {{{"left"}, {"smaller"}}}},
    ConventionOptionName{"sigma", ConventionOption::Sigma, {{{"corrected"}, {"biased"}}}},
    ConventionOptionName{"ks-at", ConventionOption::KolmogorovAt, {{{"jumps"}, {"bounds"}}}},
    ConventionOptionName{
        "quartiles", ConventionOption::Quartiles, {{{"interpolated"}, {"halves"}}}},
};

/// The law a checked name names; the default law for any other.
constexpr TheoreticalLaw LawNamed(std::string_view name) {
    for (const LawName& known : kLawNames) {
        if (known.name == name)
            return known.law;
    }
    return LawNamed(kDefaultLawName);
}

/// The level a checked name names; the default level for any other.
constexpr double LevelNamed(std::string_view name) {
    for (const LevelName& known : kLevelNames) {
        if (known.name == name)
            return known.level;
    }
    return LevelNamed(kDefaultLevelName);
}

/// The names of the options, in their order, as a sentence lists them: "normal, uniform или
/// exponential".
template <class Names> std::string OfferedNames(const Names& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += i + 1 == names.size() ? " или " : ", ";
        text += names[i].name;
    }
    return text;
}

} // namespace pelor
