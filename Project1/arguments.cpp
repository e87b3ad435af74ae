// SPDX-License-Identifier: MIT
#include "arguments.h"

#include "option_values.h"
#include "utf8.h"

#include <algorithm>
#include <array>

namespace pelor {

namespace {

// Qt's own options of a windowed program (QGuiApplication, QApplication and the X11 platform),
// which a desktop user may give any Qt program; each is passed on as "-name" or "-name value".
struct QtOption {
    // Written without dashes: ParseArguments strips one or two from the argument and compares the
    // whole rest, so "style" does not match "stylesheet".
    std::string_view name;
    // When true, the value is the text after "=" or else the next argument; when false, an
    // argument with "=" is refused as unknown.
    bool takesValue;
};
constexpr std::array kQtOptions = {
    QtOption{"platform", true},        QtOption{"platformpluginpath", true},
    QtOption{"platformtheme", true},   QtOption{"plugin", true},
    QtOption{"qwindowgeometry", true}, QtOption{"qwindowicon", true},
    QtOption{"qwindowtitle", true},    QtOption{"session", true},
    QtOption{"style", true},           QtOption{"stylesheet", true},
    QtOption{"display", true},         QtOption{"geometry", true},
    QtOption{"reverse", false},        QtOption{"widgetcount", false},
    QtOption{"nograb", false},         QtOption{"dograb", false},
    QtOption{"sync", false},
};

std::string Quoted(std::string_view text) {
    return "«" + std::string(text) + "»";
}

// Starts from a fresh Arguments, so nothing parsed before the refusal travels with it: callers see
// the default fields, the action and the reason.
Arguments Refused(std::string reason) {
    Arguments refused;
    refused.action = Arguments::Action::Refused;
    refused.refusal = std::move(reason);
    return refused;
}

// A set of variants: its options checked, no option or file of a report among them.
Arguments VariantsArguments(const GivenVariantOptions& given, const std::optional<std::string>& law,
                            bool reportOptions) {
    if (reportOptions)
        return Refused(
            "с --variants не бывает файла выборки, --check и параметров отчёта (--report, "
            "--alpha, --student, --group, --variant, --teacher, --no-working)");
    // Copied, not moved: `law` belongs to the caller, and the default name has to stand in when
    // --law was not given.
    const std::string lawName = law ? *law : std::string(kDefaultLawName);
    // Checked here as well as in ParseArguments, because a set of variants returns before the
    // check made there for a report.
    if (std::none_of(kLawNames.begin(), kLawNames.end(),
                     [&](const LawName& known) { return known.name == lawName; }))
        return Refused("неизвестный закон " + Quoted(lawName) + ": " + OfferedNames(kLawNames));
    Arguments parsed;
    parsed.action = Arguments::Action::Variants;
    parsed.law = lawName;
    // An empty text means the options were accepted. The law goes in by name, so it has to be
    // known to be valid by now.
    if (std::string why = CheckVariantOptions(given, lawName, parsed.variants); !why.empty())
        return Refused(std::move(why));
    return parsed;
}

// Sets the convention an option names from its value; the refusal's text when the value is none
// of those offered.
std::string SetConvention(Conventions& c, const ConventionOptionName& option,
                          const std::string& value) {
    // Matches the value with the i-th name offered. The position carries the meaning: the switch
    // below takes 0 for the first convention and 1 for the second, so the order of option.values
    // must agree with it.
    const auto is = [&](std::size_t i) { return value == option.values[i].name; };
    // --k alone also takes a number. Its two names skip this block and are handled by the switch
    // like the other conventions.
    if (option.option == ConventionOption::Intervals && !is(0) && !is(1)) {
        // At most two characters, digits only, so std::stoi can neither throw nor overflow: "07"
        // reads as 7, while "+7", "7.0" and "007" count as no number. A MaxTypedIntervals above 99
        // would need a longer limit here.
        const bool digits =
            !value.empty() && value.size() <= 2 &&
            std::all_of(value.begin(), value.end(), [](char d) { return d >= '0' && d <= '9'; });
        // 0 stands for "not a number" and is turned away by the range check below, which relies on
        // MinTypedIntervals being above 0.
        const int k = digits ? std::stoi(value) : 0;
        if (k < MinTypedIntervals || k > MaxTypedIntervals)
            return "неверное значение " + Quoted(value) + " параметра «--k»: course, sturges или " +
                   "целое число от " + std::to_string(MinTypedIntervals) + " до " +
                   std::to_string(MaxTypedIntervals);
        // The rule and the count are set together; the named rules below put the count back to 0.
        c.Intervals = IntervalRule::Typed;
        c.TypedIntervals = k;
        return {};
    }
    if (!is(0) && !is(1))
        return "неверное значение " + Quoted(value) + " параметра «--" + std::string(option.name) +
               "»: " + OfferedNames(option.values);
    // From here the value is one of the two names, so one flag is enough: "--merge observed" has
    // index 1 and gives MergeMeasure::Observed.
    const bool second = is(1);
    // There is no default branch: a ConventionOption without a case here would be accepted and
    // leave the conventions as they were.
    switch (option.option) {
    case ConventionOption::Intervals:
        c.Intervals = second ? IntervalRule::Sturges : IntervalRule::Course;
        c.TypedIntervals = 0;
        break;
    case ConventionOption::Merge:
        c.Merge = second ? MergeMeasure::Observed : MergeMeasure::Expected;
        break;
    case ConventionOption::MergeTo:
        c.MergeTo = second ? MergeDirection::Smaller : MergeDirection::Left;
        break;
    case ConventionOption::Sigma:
        c.Sigma = second ? SigmaEstimate::Biased : SigmaEstimate::Corrected;
        break;
    case ConventionOption::KolmogorovAt:
        c.KolmogorovAt = second ? KolmogorovPoints::Bounds : KolmogorovPoints::Jumps;
        break;
    case ConventionOption::Quartiles:
        c.Quartiles = second ? QuartileRule::Halves : QuartileRule::Interpolated;
        break;
    }
    return {};
}

} // namespace

// Works in two passes: first it copies sequence by sequence, replacing what cannot stand in a
// line, then it trims. Inner blanks are not merged, so "a\r\nb" becomes "a", two blanks, "b", and
// a tab at either end goes with the trim.
std::string OneLineText(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        // 0 means that no well-formed sequence starts here. That case steps on by one byte, so the
        // loop advances even over bytes that are not UTF-8.
        const std::size_t length = Utf8SequenceLength(bytes.substr(i));
        if (length == 0) {
            text += "\xEF\xBF\xBD"; // U+FFFD for the byte, and on with the next one
            ++i;
            continue;
        }
        // The whole sequence gives one blank, however many bytes it has.
        if (IsUtf8Control(bytes.substr(i), length))
            text += ' ';
        else
            text.append(bytes.substr(i, length));
        i += length;
    }
    // Text that is empty or all blanks must leave here: substr with npos as its start would throw.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    // For "  ab " the first is 2 and the last is 3, so the length is 3 - 2 + 1 = 2.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Teacher leaves the switch and shares the final return, which gives every path a field to refer
// to.
std::string& TitleFieldOf(Arguments& arguments, TitleField field) {
    switch (field) {
    case TitleField::Student:
        return arguments.student;
    case TitleField::Group:
        return arguments.group;
    case TitleField::Variant:
        return arguments.variant;
    case TitleField::Teacher:
        break;
    }
    return arguments.teacher;
}

// The cast writes nothing: the other overload just picks a member, and the result is const again
// on return.
const std::string& TitleFieldOf(const Arguments& arguments, TitleField field) {
    return TitleFieldOf(const_cast<Arguments&>(arguments), field);
}

// Works in two stages. The loop sorts the arguments into raw values, flags and files, refusing
// only faults of form; then the action is chosen and the values it uses are checked. So "--alpha 7
// --help" gives the help, while an unknown option is refused even beside --help. When an option is
// repeated, its last value holds.
Arguments ParseArguments(const std::vector<std::string_view>& arguments) {
    Arguments parsed;
    // An empty optional means "not given", which differs from a given empty text: "--report=" is
    // refused later for its empty file name.
    std::optional<std::string> report, law, alpha, check;
    // The title block's fields in the order of kTitleOptionNames.
    std::array<std::optional<std::string>, kTitleOptionNames.size()> title;
    // The conventions' values in the order of kConventionOptionNames.
    std::array<std::optional<std::string>, kConventionOptionNames.size()> conventions;
    bool help = false, version = false, noWorking = false, checkKeys = false, grouped = false;
    GivenVariantOptions variantOptions;
    std::vector<std::string> files;

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // Whatever follows is a file name, even "-h" or a second "--".
        if (argument == "--") {
            for (++i; i < arguments.size(); ++i)
                files.emplace_back(arguments[i]);
            break;
        }
        // "-" is the usual name of standard input or output, so a file name, as is "".
        if (argument.size() < 2 || argument[0] != '-') {
            files.emplace_back(argument);
            continue;
        }
        if (argument == "-h" || argument == "-?" || argument == "--help") {
            help = true;
            continue;
        }
        if (argument == "-v" || argument == "--version") {
            version = true;
            continue;
        }
        // "--name value" or "--name=value"; the value may itself begin with "-".
        const std::size_t equals = argument.find('=');
        // Only the first "=" splits: "--report=a=b" gives the name "--report" and the value "a=b".
        // Without "=" the count is npos and the name is the whole argument.
        const std::string_view name = argument.substr(0, equals);
        // Taking the next argument also moves `i` past it, so call this at most once for an
        // option. It gives nothing only when the name is the last argument and has no "=".
        const auto value = [&]() -> std::optional<std::string> {
            if (equals != std::string_view::npos)
                return std::string(argument.substr(equals + 1));
            if (i + 1 < arguments.size())
                return std::string(arguments[++i]);
            return std::nullopt;
        };
        // Points at the place the value will go, so that all options with a value share one
        // assignment below. The names include both dashes: "-report" does not match and goes on to
        // Qt's options.
        std::optional<std::string>* ours = name == "--report"  ? &report
                                           : name == "--law"   ? &law
                                           : name == "--alpha" ? &alpha
                                           : name == "--check" ? &check
                                                               : nullptr;
        // The index `t` links the table and `title`; the same holds for `c` and `conventions`
        // below.
        for (std::size_t t = 0; t < kTitleOptionNames.size(); ++t) {
            if (name.starts_with("--") && name.substr(2) == kTitleOptionNames[t].name)
                ours = &title[t];
        }
        for (std::size_t c = 0; c < kConventionOptionNames.size(); ++c) {
            if (name.starts_with("--") && name.substr(2) == kConventionOptionNames[c].name)
                ours = &conventions[c];
        }
        // Asked last, so an option already matched keeps its place: --law stays in `law`, which
        // VariantsArguments receives separately.
        if (name.starts_with("--") && ours == nullptr)
            ours = variantOptions.slot(name.substr(2));
        if (ours != nullptr) {
            *ours = value();
            if (!*ours)
                return Refused("отсутствует значение после " + Quoted(name));
            continue;
        }
        if (name.starts_with("--") && name.substr(2) == kNoWorkingName) {
            if (equals != std::string_view::npos)
                return Refused("у параметра " + Quoted(name) + " не бывает значения");
            noWorking = true;
            continue;
        }
        // A flag, although a file usually follows it: the file is gathered with the other files,
        // so "--grouped a b" counts as two.
        if (name.starts_with("--") && name.substr(2) == kGroupedName) {
            if (equals != std::string_view::npos)
                return Refused("у параметра " + Quoted(name) + " не бывает значения");
            grouped = true;
            continue;
        }
        if (name == "--check-keys") {
            if (equals != std::string_view::npos)
                return Refused("у параметра " + Quoted(name) + " не бывает значения");
            checkKeys = true;
            continue;
        }
        if (name.starts_with("--") && name.substr(2) == kForceName) {
            if (equals != std::string_view::npos)
                return Refused("у параметра " + Quoted(name) + " не бывает значения");
            variantOptions.force = true;
            continue;
        }
        // The plain forms were taken above, so this is reached only with "=", as in "--help=x".
        if (name == "--help" || name == "--version")
            return Refused("у параметра " + Quoted(name) + " не бывает значения");
        // Qt takes its options with one dash or two.
        const std::string_view bare = name.substr(name.size() > 1 && name[1] == '-' ? 2 : 1);
        const QtOption* qt = nullptr;
        for (const QtOption& option : kQtOptions) {
            if (option.name == bare)
                qt = &option;
        }
        if (qt == nullptr || (!qt->takesValue && equals != std::string_view::npos))
            return Refused("неизвестный параметр " + Quoted(argument));
        // Stored with one dash and the value as its own element: "--style=fusion" becomes
        // "-style", "fusion".
        parsed.qtOptions.push_back("-" + std::string(bare));
        if (qt->takesValue) {
            std::optional<std::string> given = value();
            if (!given)
                return Refused("отсутствует значение после " + Quoted(name));
            parsed.qtOptions.push_back(std::move(*given));
        }
    }

    // Help goes before version, and version before the key check. The other values gathered are
    // dropped unchecked.
    if (help) {
        parsed.action = Arguments::Action::Help;
        return parsed;
    }
    if (version) {
        parsed.action = Arguments::Action::Version;
        return parsed;
    }
    if (checkKeys) {
        parsed.action = Arguments::Action::CheckKeys;
        return parsed;
    }
    // Counts a field that was given, even an empty one such as "--student=".
    const bool titled =
        std::any_of(title.begin(), title.end(),
                    [](const std::optional<std::string>& field) { return field.has_value(); });
    const bool conventional =
        std::any_of(conventions.begin(), conventions.end(),
                    [](const std::optional<std::string>& value) { return value.has_value(); });
    if (variantOptions.any() && conventional)
        return Refused("соглашения (--k, --merge, --merge-to, --sigma, --ks-at, --quartiles) "
                       "задаются только с --report или --check");
    // Has to come before the tests for a missing report below, which would otherwise refuse --law.
    // The law is not among the options counted against a set, since variants take one too.
    if (variantOptions.any())
        return VariantsArguments(variantOptions, law,
                                 report || check || alpha || titled || noWorking || grouped ||
                                     !files.empty());
    // The title block and the working belong to a report; a check made together with a report may
    // have them.
    if (check && !report) {
        if (titled || noWorking)
            return Refused("не указан файл отчёта: --report ФАЙЛ");
    }
    // Neither a report nor a check: the window. It takes at most one file, and without one
    // sampleFile stays unset.
    if (!report && !check) {
        if (law || alpha || titled || noWorking || conventional)
            return Refused("не указан файл отчёта: --report ФАЙЛ");
        if (files.size() > 1)
            return Refused("указано больше одного файла выборки");
        if (grouped && files.empty())
            return Refused("не указан файл сгруппированных данных после --grouped");
        if (!files.empty())
            parsed.sampleFile = std::move(files.front());
        parsed.grouped = grouped;
        return parsed;
    }

    // With both options the action is Report and answersFile is filled as well, so a report's
    // answersFile tells whether a check goes with it.
    parsed.action = report ? Arguments::Action::Report : Arguments::Action::Check;
    // These are meant for the window's application object, and no window is opened here.
    parsed.qtOptions.clear();
    if (files.size() != 1)
        return Refused(files.empty() ? grouped ? "не указан файл сгруппированных данных"
                                               : "не указан файл выборки"
                                     : "указано больше одного файла выборки");
    parsed.sampleFile = std::move(files.front());
    parsed.grouped = grouped;
    if (report) {
        if (report->empty())
            return Refused("пустое имя файла отчёта");
        parsed.reportFile = std::move(*report);
    }
    if (check) {
        if (check->empty())
            return Refused("пустое имя файла ответов");
        parsed.answersFile = std::move(*check);
    }
    if (law) {
        if (std::none_of(kLawNames.begin(), kLawNames.end(),
                         [&](const LawName& known) { return known.name == *law; }))
            return Refused("неизвестный закон " + Quoted(*law) + ": " + OfferedNames(kLawNames));
        // Moved only after the check, whose refusal still quotes the name.
        parsed.law = std::move(*law);
    }
    if (alpha) {
        // A copy, so that a refusal quotes the level as typed. "0,05" becomes "0.05" and is kept
        // in that form; the comparison is of text, not of numbers, so the spelling must be that of
        // kLevelNames.
        std::string level = *alpha;
        for (char& c : level) {
            if (c == ',')
                c = '.';
        }
        if (std::none_of(kLevelNames.begin(), kLevelNames.end(),
                         [&](const LevelName& known) { return known.name == level; }))
            return Refused("неверный уровень значимости " + Quoted(*alpha) + ": " +
                           OfferedNames(kLevelNames));
        parsed.alpha = std::move(level);
    }
    // A field of blanks alone comes out empty, the same as one not given.
    for (std::size_t t = 0; t < kTitleOptionNames.size(); ++t) {
        if (title[t])
            TitleFieldOf(parsed, kTitleOptionNames[t].field) = OneLineText(*title[t]);
    }
    for (std::size_t c = 0; c < kConventionOptionNames.size(); ++c) {
        if (!conventions[c])
            continue;
        // Writes straight into parsed.conventions; if a later value is refused, the settings made
        // so far go with `parsed`.
        if (std::string why =
                SetConvention(parsed.conventions, kConventionOptionNames[c], *conventions[c]);
            !why.empty())
            return Refused(std::move(why));
    }
    parsed.includeWorking = !noWorking;
    return parsed;
}

Arguments ParseArguments(int argc, const char* const* argv) {
    std::vector<std::string_view> arguments;
    // Starts at 1 to skip the program's name; with no arguments the list is empty and the result
    // is the window. The views point into argv, and the texts gathered from them are copied into
    // strings.
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    return ParseArguments(arguments);
}

} // namespace pelor
