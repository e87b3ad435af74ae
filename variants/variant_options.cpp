// SPDX-License-Identifier: MIT
#include "variant_options.h"

#include "number_texts.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

namespace pelor {

namespace {

// Turns the given options, each an optional string, into a checked VariantPlan.
// FindVariantOptionFault reads them in a fixed order through ReadCount and ReadParameter and stops
// at the first fault, which VariantOptionMessage then words in Russian. The enumerators index both
// the given values and kVariantOptionNames, so their order must match that of the names. The law's
// parameters are checked after the decimals, which the uniform bounds depend on, and the seed
// comes after both, because the default one is a hash of the law, its parameters, the size and the
// decimals.
enum Option : std::size_t {
    kVariants,
    kMean,
    kSd,
    kMin,
    kMax,
    kSize,
    kDecimals,
    kSeed,
    kNames,
    kKeyFormat,
    kOut,
};

std::string Quoted(std::string_view text) {
    return "«" + std::string(text) + "»";
}

// A whole number of decimal digits alone, no sign, no blank.
bool ReadWhole(const std::string& text, std::uint64_t& value) {
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    // Digits alone can still overflow: 18446744073709551616, one past the 64-bit maximum, sets the
    // error and leaves value as it was.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

VariantOptionError Fault(VariantOptionFault fault, Option option, std::string text = {}) {
    VariantOptionError error;
    error.fault = fault;
    error.option = kVariantOptionNames[option];
    error.text = std::move(text);
    return error;
}

// A whole number within [low, high], or what is wrong with it.
VariantOptionError ReadCount(const std::optional<std::string>& text, Option option, int low,
                             int high, int& value) {
    // The option must have been given, as the text is dereferenced unchecked. The range is tested
    // in 64 bits, before the narrowing to int; otherwise 4294967297 could wrap to 1 and pass.
    std::uint64_t whole = 0;
    if (!ReadWhole(*text, whole) || whole < std::uint64_t(low) || whole > std::uint64_t(high)) {
        VariantOptionError error = Fault(VariantOptionFault::NotWhole, option, *text);
        error.low = std::uint64_t(low);
        error.high = std::uint64_t(high);
        return error;
    }
    value = int(whole);
    return {};
}

// A real number with a decimal comma or point, at most kMaxVariantParameter in magnitude.
VariantOptionError ReadParameter(const std::optional<std::string>& text, Option option,
                                 Extended& value) {
    // Only the copy gets commas, so "1.5" and "1,5" read alike while a fault quotes the text as
    // the user typed it.
    std::string comma = *text;
    std::replace(comma.begin(), comma.end(), '.', ',');
    if (!TryStrToFloat(comma, value))
        return Fault(VariantOptionFault::NotNumber, option, *text);
    if (value > kMaxVariantParameter || value < -kMaxVariantParameter)
        return Fault(VariantOptionFault::TooLarge, option, *text);
    return {};
}

} // namespace

// The index of the name is the index of its value. The caller gets a pointer into this object, to
// be used only while the object lives, or null for an unknown name.
std::optional<std::string>* GivenVariantOptions::slot(std::string_view name) {
    for (std::size_t i = 0; i < kVariantOptionNames.size(); ++i) {
        if (kVariantOptionNames[i] == name)
            return &values[i];
    }
    return nullptr;
}

// An option given with an empty text counts too, and so does force alone.
bool GivenVariantOptions::any() const {
    return force || std::any_of(values.begin(), values.end(),
                                [](const std::optional<std::string>& v) { return v.has_value(); });
}

// The plan is filled step by step, so after a fault it holds the values read so far and must not
// be used. An optional option that is absent leaves the plan's own value in place, except the seed
// and the names file.
VariantOptionError FindVariantOptionFault(const GivenVariantOptions& given,
                                          std::string_view lawName, VariantPlan& plan) {
    const auto& v = given.values;
    if (!v[kVariants])
        return Fault(VariantOptionFault::Missing, kVariants);
    if (VariantOptionError why = ReadCount(v[kVariants], kVariants, 1, kMaxVariants, plan.count);
        why)
        return why;
    if (!v[kSize])
        return Fault(VariantOptionFault::Missing, kSize);
    if (VariantOptionError why =
            ReadCount(v[kSize], kSize, MinSampleSize, MaxSampleSize, plan.size);
        why)
        return why;
    if (v[kDecimals]) {
        if (VariantOptionError why = ReadCount(v[kDecimals], kDecimals, 0, 6, plan.decimals); why)
            return why;
    }
    if (!v[kOut])
        return Fault(VariantOptionFault::Missing, kOut);
    if (v[kOut]->empty())
        return Fault(VariantOptionFault::Empty, kOut);
    plan.outFolder = *v[kOut];

    // Each law its own parameters, and no other's: a stray --sd for the uniform law is a slip.
    plan.lawName = std::string(lawName);
    std::array<Option, 2> needed{};
    if (lawName == "uniform") {
        plan.law.Law = TheoreticalLaw::Uniform;
        needed = {kMin, kMax};
    } else if (lawName == "exponential") {
        plan.law.Law = TheoreticalLaw::Exponential;
        // The single parameter fills both places, so the check and the two reads below need no
        // special case.
        needed = {kMean, kMean};
    } else {
        // Every name other than the two above is taken as the normal law, while lawName keeps the
        // text it was given.
        plan.law.Law = TheoreticalLaw::Normal;
        needed = {kMean, kSd};
    }
    for (const Option option : {kMean, kSd, kMin, kMax}) {
        const bool wanted = option == needed[0] || option == needed[1];
        // Wanted and given, or neither, is right. For the uniform law a given --sd has wanted
        // false and a value present, so it is reported as not of the law; an absent --min is the
        // reverse and is reported as missing.
        if (wanted == v[option].has_value())
            continue;
        VariantOptionError error =
            Fault(wanted ? VariantOptionFault::Missing : VariantOptionFault::NotOfLaw, option);
        error.law = plan.lawName;
        return error;
    }
    Extended first = 0, second = 0;
    if (VariantOptionError why = ReadParameter(v[needed[0]], needed[0], first); why)
        return why;
    if (VariantOptionError why = ReadParameter(v[needed[1]], needed[1], second); why)
        return why;
    switch (plan.law.Law) {
    case TheoreticalLaw::Normal:
        if (!(second > 0))
            return Fault(VariantOptionFault::NotPositive, kSd, *v[kSd]);
        break;
    case TheoreticalLaw::Uniform:
        if (!(first < second)) {
            // Both bounds are at fault here, so the second text travels in other for the message
            // to quote.
            VariantOptionError error = Fault(VariantOptionFault::MinNotBelowMax, kMin, *v[kMin]);
            error.other = *v[kMax];
            return error;
        }
        // Only bounds on the grid of the values keep every rounded value inside them.
        if (!HasAtMostDecimals(first, plan.decimals) || !HasAtMostDecimals(second, plan.decimals)) {
            // Here low carries the number of decimals, not a lower limit. With one decimal, a
            // minimum of 0,24 would let 0,241 round to 0,2, below the bound.
            VariantOptionError error = Fault(VariantOptionFault::BoundsTooFine, kMin);
            error.low = std::uint64_t(plan.decimals);
            return error;
        }
        break;
    case TheoreticalLaw::Exponential:
        // The mean was read into second as well; it is cleared so that the law does not carry it
        // as a second parameter.
        second = 0;
        if (!(first > 0))
            return Fault(VariantOptionFault::NotPositive, kMean, *v[kMean]);
        break;
    }
    plan.law.First = first;
    plan.law.Second = second;
    // The texts are made from the parsed numbers, not from what was typed, so a point or a comma
    // in the option gives the same default seed. They must be set before DefaultVariantSeed reads
    // them.
    plan.firstText = FloatToStr(first);
    plan.secondText = plan.law.Law == TheoreticalLaw::Exponential ? "" : FloatToStr(second);

    if (v[kSeed]) {
        if (!ReadWhole(*v[kSeed], plan.seed)) {
            VariantOptionError error = Fault(VariantOptionFault::NotWhole, kSeed, *v[kSeed]);
            error.high = std::numeric_limits<std::uint64_t>::max();
            return error;
        }
        plan.seedGiven = true;
    } else {
        // Without --seed, the same law, parameters, size and decimals lead to the same seed on
        // every run.
        plan.seed = DefaultVariantSeed(plan);
    }
    plan.namesFile = v[kNames];
    if (plan.namesFile && plan.namesFile->empty())
        return Fault(VariantOptionFault::Empty, kNames);
    if (v[kKeyFormat]) {
        if (std::find(kKeyFormatNames.begin(), kKeyFormatNames.end(), *v[kKeyFormat]) ==
            kKeyFormatNames.end())
            return Fault(VariantOptionFault::UnknownFormat, kKeyFormat, *v[kKeyFormat]);
        plan.keyFormat = *v[kKeyFormat];
    }
    plan.force = given.force;
    return {};
}

// No fault gives an empty string. The wording relies on the fields that each kind of fault fills:
// low and high for a range, other for the second bound, law for a parameter that is missing or out
// of place.
std::string VariantOptionMessage(const VariantOptionError& error) {
    const std::string dashed = "--" + std::string(error.option);
    switch (error.fault) {
    case VariantOptionFault::None:
        return {};
    case VariantOptionFault::Missing:
        if (error.option == kVariantOptionNames[kVariants])
            return "не указано число вариантов: --variants N";
        if (error.option == kVariantOptionNames[kSize])
            return "не указан объём выборки: --size n";
        if (error.option == kVariantOptionNames[kOut])
            return "не указана папка вариантов: --out ПАПКА";
        // The required options that belong to no law are handled above, so what remains is a
        // parameter of the law, and error.law is set.
        return "для закона " + error.law + " нужен параметр " + dashed;
    case VariantOptionFault::NotOfLaw:
        return "у закона " + error.law + " нет параметра " + dashed;
    case VariantOptionFault::Empty:
        return error.option == kVariantOptionNames[kOut] ? "пустое имя папки вариантов"
                                                         : "пустое имя файла имён";
    case VariantOptionFault::NotWhole:
        return "значение " + dashed + " должно быть целым числом от " + std::to_string(error.low) +
               " до " + std::to_string(error.high) + ", а не " + Quoted(error.text);
    case VariantOptionFault::NotNumber:
        return "значение " + dashed + " " + Quoted(error.text) + " — не число";
    case VariantOptionFault::TooLarge:
        return "значение " + dashed + " " + Quoted(error.text) + " больше 1 000 000 000 по модулю";
    case VariantOptionFault::NotPositive:
        if (error.option == kVariantOptionNames[kSd])
            return "стандартное отклонение --sd должно быть больше 0, а не " + Quoted(error.text);
        return "среднее --mean показательного закона должно быть больше 0, а не " +
               Quoted(error.text);
    case VariantOptionFault::MinNotBelowMax:
        return "--min должен быть меньше --max, а заданы " + Quoted(error.text) + " и " +
               Quoted(error.other);
    case VariantOptionFault::BoundsTooFine:
        return "у границ --min и --max не больше знаков после запятой, чем у значений (" +
               std::to_string(error.low) + ", --decimals)";
    case VariantOptionFault::UnknownFormat:
        return "неизвестный формат ключей " + Quoted(error.text) + ": txt, pdf, odt или html";
    }
    return {};
}

// An empty result means that the plan is complete; any other is the message to show.
std::string CheckVariantOptions(const GivenVariantOptions& given, std::string_view lawName,
                                VariantPlan& plan) {
    return VariantOptionMessage(FindVariantOptionFault(given, lawName, plan));
}

std::uint64_t DefaultVariantSeed(const VariantPlan& plan) {
    // Changing a character of this text changes every default seed. The number of variants is left
    // out, so asking for 30 instead of 20 keeps the seed. For the exponential law secondText is
    // empty and two semicolons stand side by side.
    const std::string description = "variants;law=" + plan.lawName + ";" + plan.firstText + ";" +
                                    plan.secondText + ";size=" + std::to_string(plan.size) +
                                    ";decimals=" + std::to_string(plan.decimals);
    return Fnv1a64(description);
}

} // namespace pelor
