// SPDX-License-Identifier: MIT
#include "variant_options.h"

#include "number_texts.h"

#include <algorithm>
#include <charconv>

namespace pelor {

namespace {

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

std::string Dashed(Option option) {
    return "--" + std::string(kVariantOptionNames[option]);
}

std::string Quoted(std::string_view text) {
    return "«" + std::string(text) + "»";
}

// A whole number of decimal digits alone, no sign, no blank.
bool ReadWhole(const std::string& text, std::uint64_t& value) {
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// A whole number within [low, high], or the reason it is not.
std::string ReadCount(const std::optional<std::string>& text, Option option, int low, int high,
                      int& value) {
    std::uint64_t whole = 0;
    if (!ReadWhole(*text, whole) || whole < std::uint64_t(low) || whole > std::uint64_t(high))
        return "значение " + Dashed(option) + " должно быть целым числом от " +
               std::to_string(low) + " до " + std::to_string(high) + ", а не " + Quoted(*text);
    value = int(whole);
    return {};
}

// A real number with a decimal comma or point, at most kMaxVariantParameter in magnitude.
std::string ReadParameter(const std::optional<std::string>& text, Option option, Extended& value) {
    std::string comma = *text;
    std::replace(comma.begin(), comma.end(), '.', ',');
    if (!TryStrToFloat(comma, value))
        return "значение " + Dashed(option) + " " + Quoted(*text) + " — не число";
    if (value > kMaxVariantParameter || value < -kMaxVariantParameter)
        return "значение " + Dashed(option) + " " + Quoted(*text) +
               " больше 1 000 000 000 по модулю";
    return {};
}

} // namespace

std::optional<std::string>* GivenVariantOptions::slot(std::string_view name) {
    for (std::size_t i = 0; i < kVariantOptionNames.size(); ++i) {
        if (kVariantOptionNames[i] == name)
            return &values[i];
    }
    return nullptr;
}

bool GivenVariantOptions::any() const {
    return force || std::any_of(values.begin(), values.end(),
                                [](const std::optional<std::string>& v) { return v.has_value(); });
}

std::string CheckVariantOptions(const GivenVariantOptions& given, std::string_view lawName,
                                VariantPlan& plan) {
    const auto& v = given.values;
    if (!v[kVariants])
        return "не указано число вариантов: --variants N";
    if (std::string why = ReadCount(v[kVariants], kVariants, 1, kMaxVariants, plan.count);
        !why.empty())
        return why;
    if (!v[kSize])
        return "не указан объём выборки: --size n";
    if (std::string why = ReadCount(v[kSize], kSize, MinSampleSize, MaxSampleSize, plan.size);
        !why.empty())
        return why;
    if (v[kDecimals]) {
        if (std::string why = ReadCount(v[kDecimals], kDecimals, 0, 6, plan.decimals); !why.empty())
            return why;
    }
    if (!v[kOut])
        return "не указана папка вариантов: --out ПАПКА";
    if (v[kOut]->empty())
        return "пустое имя папки вариантов";
    plan.outFolder = *v[kOut];

    // Each law its own parameters, and no other's: a stray --sd for the uniform law is a slip.
    plan.lawName = std::string(lawName);
    std::array<Option, 2> needed{};
    if (lawName == "uniform") {
        plan.law.Law = TheoreticalLaw::Uniform;
        needed = {kMin, kMax};
    } else if (lawName == "exponential") {
        plan.law.Law = TheoreticalLaw::Exponential;
        needed = {kMean, kMean};
    } else {
        plan.law.Law = TheoreticalLaw::Normal;
        needed = {kMean, kSd};
    }
    for (const Option option : {kMean, kSd, kMin, kMax}) {
        const bool wanted = option == needed[0] || option == needed[1];
        if (wanted && !v[option])
            return "для закона " + plan.lawName + " нужен параметр " + Dashed(option);
        if (!wanted && v[option])
            return "у закона " + plan.lawName + " нет параметра " + Dashed(option);
    }
    Extended first = 0, second = 0;
    if (std::string why = ReadParameter(v[needed[0]], needed[0], first); !why.empty())
        return why;
    if (std::string why = ReadParameter(v[needed[1]], needed[1], second); !why.empty())
        return why;
    switch (plan.law.Law) {
    case TheoreticalLaw::Normal:
        if (!(second > 0))
            return "стандартное отклонение --sd должно быть больше 0, а не " + Quoted(*v[kSd]);
        break;
    case TheoreticalLaw::Uniform:
        if (!(first < second))
            return "--min должен быть меньше --max, а заданы " + Quoted(*v[kMin]) + " и " +
                   Quoted(*v[kMax]);
        // Only bounds on the grid of the values keep every rounded value inside them.
        if (!HasAtMostDecimals(first, plan.decimals) || !HasAtMostDecimals(second, plan.decimals))
            return "у границ --min и --max не больше знаков после запятой, чем у значений (" +
                   std::to_string(plan.decimals) + ", --decimals)";
        break;
    case TheoreticalLaw::Exponential:
        second = 0;
        if (!(first > 0))
            return "среднее --mean показательного закона должно быть больше 0, а не " +
                   Quoted(*v[kMean]);
        break;
    }
    plan.law.First = first;
    plan.law.Second = second;
    plan.firstText = FloatToStr(first);
    plan.secondText = plan.law.Law == TheoreticalLaw::Exponential ? "" : FloatToStr(second);

    if (v[kSeed]) {
        if (!ReadWhole(*v[kSeed], plan.seed))
            return "значение --seed должно быть целым числом от 0 до 18446744073709551615, а не " +
                   Quoted(*v[kSeed]);
        plan.seedGiven = true;
    } else {
        plan.seed = DefaultVariantSeed(plan);
    }
    plan.namesFile = v[kNames];
    if (plan.namesFile && plan.namesFile->empty())
        return "пустое имя файла имён";
    if (v[kKeyFormat]) {
        if (std::find(kKeyFormatNames.begin(), kKeyFormatNames.end(), *v[kKeyFormat]) ==
            kKeyFormatNames.end())
            return "неизвестный формат ключей " + Quoted(*v[kKeyFormat]) +
                   ": txt, pdf, odt или html";
        plan.keyFormat = *v[kKeyFormat];
    }
    plan.force = given.force;
    return {};
}

std::uint64_t DefaultVariantSeed(const VariantPlan& plan) {
    const std::string description = "variants;law=" + plan.lawName + ";" + plan.firstText + ";" +
                                    plan.secondText + ";size=" + std::to_string(plan.size) +
                                    ";decimals=" + std::to_string(plan.decimals);
    return Fnv1a64(description);
}

} // namespace pelor
