// SPDX-License-Identifier: MIT
// Any argument list (the input split at NUL bytes) is read into an action or refused with a
// reason, and never otherwise: a file name comes back byte for byte as one of the arguments (a
// check's answers file too), a report's or a check's law and level are among those offered, a title
// block's field is one line of well-formed UTF-8 made from a value given, the working is left out
// only when asked, a convention other than the default only where its option is given (and a
// typed k within its range), a file read as groups only with --grouped, and the arguments after
// "--" are file names whatever they look like.
#include "arguments.h"
#include "sample_stats.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "fuzz_arguments: %s\n", what);
    std::abort();
}

void Check(bool condition, const char* what) {
    if (!condition)
        Fail(what);
}

bool IsOneOf(std::string_view text, const std::vector<std::string_view>& arguments) {
    return std::find(arguments.begin(), arguments.end(), text) != arguments.end();
}

// `--report=NAME` gives its name after the sign.
bool IsGivenName(const std::string& name, const std::vector<std::string_view>& arguments) {
    if (IsOneOf(name, arguments))
        return true;
    return std::any_of(arguments.begin(), arguments.end(), [&](std::string_view argument) {
        const std::size_t equals = argument.find('=');
        return equals != std::string_view::npos && argument.substr(equals + 1) == name;
    });
}

// Well-formed UTF-8 (no overlong form, surrogate or value beyond U+10FFFF), checked by decoding
// rather than by the parser's own table.
bool IsOneLineUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80       ? 1
                                   : lead >> 5 == 6  ? 2
                                   : lead >> 4 == 14 ? 3
                                   : lead >> 3 == 30 ? 4
                                                     : 0;
        if (length == 0 || i + length > text.size())
            return false;
        std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (next >> 6 != 2)
                return false;
            code = code << 6 | (next & 0x3F);
        }
        constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        if (code < 0x20 || (code >= 0x7F && code < 0xA0))
            return false; // a control character: the field is one line
        i += length;
    }
    return text.empty() || (text.front() != ' ' && text.back() != ' ');
}

// A field is empty or the one-line form of a value given, as an argument or after "=".
bool IsGivenField(const std::string& field, const std::vector<std::string_view>& arguments) {
    if (!IsOneLineUtf8(field))
        return false;
    if (field.empty())
        return true;
    return std::any_of(arguments.begin(), arguments.end(), [&](std::string_view argument) {
        const std::size_t equals = argument.find('=');
        return pelor::OneLineText(argument) == field ||
               (equals != std::string_view::npos &&
                pelor::OneLineText(argument.substr(equals + 1)) == field);
    });
}

// Whether an option "--name" is among the arguments, alone or as "--name=value".
bool IsOptionGiven(std::string_view name, const std::vector<std::string_view>& arguments) {
    return std::any_of(arguments.begin(), arguments.end(), [&](std::string_view argument) {
        return argument.starts_with("--") &&
               argument.substr(2, argument.find('=') == std::string_view::npos
                                      ? std::string_view::npos
                                      : argument.find('=') - 2) == name;
    });
}

// Every convention is the default, or its option is given; a typed k is within its range.
void CheckConventions(const pelor::Conventions& c, const std::vector<std::string_view>& arguments,
                      bool offered) {
    const pelor::Conventions d;
    const auto may = [&](bool differs, std::string_view name) {
        Check(!differs || (offered && IsOptionGiven(name, arguments)),
              "a convention other than the default without its option");
    };
    may(c.Intervals != d.Intervals || c.TypedIntervals != d.TypedIntervals, "k");
    may(c.Merge != d.Merge, "merge");
    may(c.MergeTo != d.MergeTo, "merge-to");
    may(c.Sigma != d.Sigma, "sigma");
    may(c.KolmogorovAt != d.KolmogorovAt, "ks-at");
    may(c.Quartiles != d.Quartiles, "quartiles");
    Check((c.Intervals == pelor::IntervalRule::Typed) ==
              (c.TypedIntervals >= pelor::MinTypedIntervals &&
               c.TypedIntervals <= pelor::MaxTypedIntervals),
          "a typed k out of range, or a k without its rule");
}

void CheckParsed(const pelor::Arguments& parsed, const std::vector<std::string_view>& arguments) {
    using Action = pelor::Arguments::Action;
    CheckConventions(parsed.conventions, arguments,
                     parsed.action == Action::Report || parsed.action == Action::Check);
    // A file is read as groups only when --grouped asks for it, and there is one then.
    Check(!parsed.grouped || (IsOneOf("--grouped", arguments) && parsed.sampleFile),
          "a file read as groups unasked, or groups without a file");
    switch (parsed.action) {
    case Action::Refused:
        Check(!parsed.refusal.empty(), "a refusal without a reason");
        return;
    case Action::Help:
    case Action::Version:
    case Action::CheckKeys:
        Check(parsed.refusal.empty(), "an answer with a refusal");
        return;
    case Action::Window:
        Check(parsed.refusal.empty(), "a window with a refusal");
        Check(parsed.student.empty() && parsed.group.empty() && parsed.variant.empty() &&
                  parsed.teacher.empty() && parsed.includeWorking,
              "a title block for the window");
        if (parsed.sampleFile)
            Check(IsOneOf(*parsed.sampleFile, arguments), "a file to open that was not given");
        for (const std::string& option : parsed.qtOptions)
            Check(IsGivenName(option, arguments) || option.starts_with('-'),
                  "a Qt option that was not given");
        return;
    case Action::Report:
        Check(parsed.refusal.empty(), "a report with a refusal");
        Check(parsed.sampleFile && IsOneOf(*parsed.sampleFile, arguments),
              "a sample that was not given");
        Check(!parsed.reportFile.empty() && IsGivenName(parsed.reportFile, arguments),
              "a report file that was not given");
        Check(parsed.law == "normal" || parsed.law == "uniform" || parsed.law == "exponential",
              "a law that is not offered");
        Check(parsed.alpha == "0.1" || parsed.alpha == "0.05" || parsed.alpha == "0.01",
              "a level that is not offered");
        Check(parsed.qtOptions.empty(), "Qt options for a report");
        for (const pelor::TitleOptionName& option : pelor::kTitleOptionNames)
            Check(IsGivenField(pelor::TitleFieldOf(parsed, option.field), arguments),
                  "a title field that is not one line of a value given");
        Check(parsed.includeWorking || IsOneOf("--no-working", arguments),
              "the working left out unasked");
        Check(parsed.answersFile.empty() || IsGivenName(parsed.answersFile, arguments),
              "an answers file that was not given");
        return;
    case Action::Check:
        Check(parsed.refusal.empty(), "a check with a refusal");
        Check(parsed.sampleFile && IsOneOf(*parsed.sampleFile, arguments),
              "a sample that was not given");
        Check(!parsed.answersFile.empty() && IsGivenName(parsed.answersFile, arguments),
              "an answers file that was not given");
        Check(parsed.reportFile.empty(), "a report file for a check alone");
        Check(parsed.law == "normal" || parsed.law == "uniform" || parsed.law == "exponential",
              "a law that is not offered");
        Check(parsed.alpha == "0.1" || parsed.alpha == "0.05" || parsed.alpha == "0.01",
              "a level that is not offered");
        Check(parsed.qtOptions.empty(), "Qt options for a check");
        return;
    case Action::Variants: {
        const pelor::VariantPlan& plan = parsed.variants;
        Check(parsed.refusal.empty() && parsed.qtOptions.empty() && !parsed.sampleFile,
              "a set of variants with a refusal, a Qt option or a sample");
        Check(plan.count >= 1 && plan.count <= pelor::kMaxVariants, "a count out of range");
        Check(plan.size >= pelor::MinSampleSize && plan.size <= pelor::MaxSampleSize,
              "a sample size out of range");
        Check(plan.decimals >= 0 && plan.decimals <= 6, "decimals out of range");
        Check(!plan.outFolder.empty() && IsGivenName(plan.outFolder, arguments),
              "a folder that was not given");
        Check(!plan.namesFile || IsGivenName(*plan.namesFile, arguments),
              "a names file that was not given");
        Check(std::find(pelor::kKeyFormatNames.begin(), pelor::kKeyFormatNames.end(),
                        plan.keyFormat) != pelor::kKeyFormatNames.end(),
              "a key format that is not offered");
        Check(plan.lawName == parsed.law && pelor::LawNamed(plan.lawName) == plan.law.Law,
              "a law other than the one named");
        const auto& law = plan.law;
        const bool bounded = std::fabs(law.First) <= pelor::kMaxVariantParameter &&
                             std::fabs(law.Second) <= pelor::kMaxVariantParameter;
        const bool fits = law.Law == pelor::TheoreticalLaw::Normal    ? law.Second > 0
                          : law.Law == pelor::TheoreticalLaw::Uniform ? law.First < law.Second
                                                                      : law.First > 0;
        Check(bounded && fits, "a law's parameters out of range");
        Check(plan.seedGiven || plan.seed == pelor::DefaultVariantSeed(plan),
              "a seed neither given nor the default");
        Check(!plan.force || IsOneOf("--force", arguments), "--force that was not given");
        // Every checked plan draws: the bounds of a uniform law lie on the grid of the values.
        (void)pelor::VariantSampleTexts(law, pelor::MinSampleSize, plan.decimals, plan.seed, 1);
        return;
    }
    }
    Fail("an action of no kind");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> arguments;
    for (std::size_t start = 0; start <= input.size();) {
        std::size_t end = input.find('\0', start);
        if (end == std::string::npos)
            end = input.size();
        arguments.push_back(std::string_view(input).substr(start, end - start));
        start = end + 1;
    }
    if (size == 0)
        arguments.clear();

    CheckParsed(pelor::ParseArguments(arguments), arguments);

    // After "--" everything is a file name: none opens the window, one is opened, more are
    // refused.
    std::vector<std::string_view> files = {"--"};
    files.insert(files.end(), arguments.begin(), arguments.end());
    const pelor::Arguments named = pelor::ParseArguments(files);
    CheckParsed(named, files);
    if (arguments.size() > 1) {
        Check(named.action == pelor::Arguments::Action::Refused, "two files after -- accepted");
    } else {
        Check(named.action == pelor::Arguments::Action::Window, "a file after -- not opened");
        Check(named.qtOptions.empty(), "a Qt option after --");
        Check(!named.grouped, "a file after -- read as groups");
        Check(arguments.empty() ? !named.sampleFile
                                : named.sampleFile && *named.sampleFile == arguments.front(),
              "the file after -- changed");
    }
    return 0;
}
