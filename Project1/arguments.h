// SPDX-License-Identifier: MIT
#pragma once

// The program's arguments, read as the bytes the system hands over: a file name is whatever
// bytes it has (a name need not be UTF-8), and it reaches the file system as it came.
//
//   pelor9 [ВЫБОРКА]                                   the window, with ВЫБОРКА imported
//   pelor9 --grouped ГРУППЫ                            the window, with ГРУППЫ imported as groups
//   pelor9 --report ФАЙЛ [--law ЗАКОН] [--alpha УРОВЕНЬ] [--student ТЕКСТ] [--group ТЕКСТ]
//          [--variant ТЕКСТ] [--teacher ТЕКСТ] [--no-working] [СОГЛАШЕНИЯ] ВЫБОРКА
//   pelor9 --check ОТВЕТЫ [--law ЗАКОН] [--alpha УРОВЕНЬ] [СОГЛАШЕНИЯ] ВЫБОРКА
//     СОГЛАШЕНИЯ: --k course|sturges|N --merge expected|observed --merge-to left|smaller
//                 --sigma corrected|biased --ks-at jumps|bounds --quartiles interpolated|halves
//     A report and a check take "--grouped ГРУППЫ" in place of ВЫБОРКА: the one sample file is
//     then a file of groups (grouped_file.h); "--grouped" marks it wherever it stands.
//   pelor9 --variants N [--law ЗАКОН] ПАРАМЕТРЫ --size n ... --out ПАПКА   (variant_options.h)
//   pelor9 --check-keys | --help | --version
//
// "--" ends the options: every argument after it is a file name. Qt's own options of a windowed
// program (-style fusion, -platform xcb, -reverse...) are known too; they go to the application
// object of the window and mean nothing to a report.

#include "option_values.h"
#include "variant_options.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelor {

struct Arguments {
    enum class Action { Window, Report, Check, CheckKeys, Variants, Help, Version, Refused };
    Action action = Action::Window;
    /// Window: the file to import on start, if one is given. Report: the sample file.
    std::optional<std::string> sampleFile;
    /// Window, report and check: with --grouped, sampleFile is a file of groups.
    bool grouped = false;
    /// Report: where the report goes, "-" for standard output.
    std::string reportFile;
    /// Check: the answers file to check against the sample.
    std::string answersFile;
    /// Report and check: the law and the level as written ("normal", "0.05" unless given; a level
    /// may be written with a comma). Checked to be one of those offered.
    std::string law{kDefaultLawName};
    std::string alpha{kDefaultLevelName};
    /// Report: the title block's fields, each as one line of well-formed UTF-8: a byte that is
    /// not part of UTF-8 reads as U+FFFD, a control character (a line end, a tab) as a blank,
    /// and the blanks at either end are dropped. Empty when not given; an empty field is left
    /// out of the block.
    std::string student;
    std::string group;
    std::string variant;
    std::string teacher;
    /// Report: false with --no-working, which leaves the working out.
    bool includeWorking = true;
    /// Report and check: the textbook's conventions, the defaults unless given.
    Conventions conventions;
    /// Variants: the checked set, its law named by `law`.
    VariantPlan variants;
    /// Refused: why, in UTF-8 (a name in it as given, shown readably by whoever prints it).
    std::string refusal;
    /// Window: Qt's own options among the arguments, in their order, each with its value.
    std::vector<std::string> qtOptions;
};

/// Reads the arguments after the program's name. Never fails: an argument list that names no
/// action or a wrong one comes back as Refused with the reason.
Arguments ParseArguments(const std::vector<std::string_view>& arguments);

/// The same over main's argc and argv.
Arguments ParseArguments(int argc, const char* const* argv);

/// The field of `arguments` a title option fills.
std::string& TitleFieldOf(Arguments& arguments, TitleField field);
const std::string& TitleFieldOf(const Arguments& arguments, TitleField field);

/// A text of any bytes as one line of well-formed UTF-8, as the title block's fields are kept
/// (see Arguments::student).
std::string OneLineText(std::string_view bytes);

} // namespace pelor
