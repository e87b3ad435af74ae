// SPDX-License-Identifier: MIT
#pragma once

// The options of a set of variants for a group:
//
//   pelor9 --variants N [--law normal] --mean A --sd S  | --law uniform --min A --max B
//          | --law exponential --mean A,  --size n [--decimals d] [--seed S] [--names ФАЙЛ]
//          [--key-format pdf|odt|html|txt] --out ПАПКА [--force]
//
// read as given and then checked into a plan: the numbers with a decimal comma or point, each
// parameter of the law it belongs to and no other.

#include "conventions.h"
#include "random_variates.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelor {

/// The options that take a value, in the order the help lists them (without their "--").
inline constexpr std::array<std::string_view, 11> kVariantOptionNames = {
    "variants", "mean", "sd",    "min",        "max", "size",
    "decimals", "seed", "names", "key-format", "out",
};
/// The option without a value that lets a set replace the variants already in ПАПКА.
inline constexpr std::string_view kForceName = "force";
/// The key formats --key-format offers, the first the default; each is also the key's extension.
inline constexpr std::array<std::string_view, 4> kKeyFormatNames = {"txt", "pdf", "odt", "html"};

inline constexpr int kMaxVariants = 999;
/// Decimals of the values when --decimals is not given.
inline constexpr int kDefaultVariantDecimals = 2;
/// The largest magnitude of a parameter: the values then keep every decimal in the fixed format.
inline constexpr Extended kMaxVariantParameter = 1e9L;

/// The variant options as they stood among the arguments.
struct GivenVariantOptions {
    std::array<std::optional<std::string>, kVariantOptionNames.size()> values;
    bool force = false;

    /// The value slot of an option by its name without "--", or null for another name.
    std::optional<std::string>* slot(std::string_view name);
    /// Whether any variant option was given.
    bool any() const;
};

/// A checked set of variants.
struct VariantPlan {
    int count = 0;
    VariateLaw law;
    /// The law's name as the command line writes it, and its parameters as FloatToStr texts.
    std::string lawName;
    std::string firstText;
    std::string secondText;
    int size = 0;
    int decimals = kDefaultVariantDecimals;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::optional<std::string> namesFile;
    std::string keyFormat{kKeyFormatNames[0]};
    std::string outFolder;
    bool force = false;
    /// The conventions every key is computed under. The command line refuses them with
    /// --variants, so its sets keep the program's own; the main window passes the run's.
    Conventions conventions;
};

/// What is wrong with the variant options.
enum class VariantOptionFault {
    None,
    /// `option` not given (or, for a law's parameter, not given for `law`).
    Missing,
    /// `option` given for a law that has no such parameter.
    NotOfLaw,
    /// `option` given empty.
    Empty,
    /// `text` of `option` is no whole number within [`low`, `high`].
    NotWhole,
    /// `text` of `option` is no number.
    NotNumber,
    /// `text` of `option` is above kMaxVariantParameter in magnitude.
    TooLarge,
    /// `text` of `option` (--sd, or --mean of the exponential law) is not above 0.
    NotPositive,
    /// `text` of --min is not below `other`, that of --max.
    MinNotBelowMax,
    /// The bounds have more decimals than `low`, the values' decimals.
    BoundsTooFine,
    /// `text` of --key-format is none of kKeyFormatNames.
    UnknownFormat,
};

/// A refusal of the variant options, told by the command line and the window each in its words.
struct VariantOptionError {
    VariantOptionFault fault = VariantOptionFault::None;
    /// The option at fault, as kVariantOptionNames names it.
    std::string_view option;
    std::string law;
    std::string text;
    std::string other;
    std::uint64_t low = 0;
    std::uint64_t high = 0;

    explicit operator bool() const { return fault != VariantOptionFault::None; }
};

/// Checks the given options, with the law `lawName` (already known to be one the command line
/// offers) into `plan`. Returns what is wrong, a fault of None when they are fine.
VariantOptionError FindVariantOptionFault(const GivenVariantOptions& given,
                                          std::string_view lawName, VariantPlan& plan);

/// The refusal as the command line tells it, in Russian, with the options' names.
std::string VariantOptionMessage(const VariantOptionError& error);

/// FindVariantOptionFault told as the command line tells it: empty when the options are fine.
std::string CheckVariantOptions(const GivenVariantOptions& given, std::string_view lawName,
                                VariantPlan& plan);

/// The seed of a set when --seed is not given: FNV-1a 64 of the law's name, its parameters' texts,
/// n and d (not N, so that a set of more variants begins with the same ones).
std::uint64_t DefaultVariantSeed(const VariantPlan& plan);

} // namespace pelor
