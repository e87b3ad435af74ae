// SPDX-License-Identifier: MIT
// The manual page states the values the program defines: the laws and the levels --law and
// --alpha take, with their defaults, and the sizes of a sample. A value added, renamed or made the
// default in the code and not in the page (or the other way round) fails here.
#include "grouped_file.h"
#include "grouped_sample.h"
#include "option_values.h"
#include "sample_stats.h"
#include "variant_options.h"

#include <gtest/gtest.h>

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace pelor {
namespace {

std::string ManPage() {
    std::ifstream in(PELOR_MAN_PAGE, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The lines of an option's paragraph: from its ".BI" line to the next paragraph.
std::vector<std::string> OptionParagraph(std::string_view option) {
    const std::vector<std::string> lines = Lines(ManPage());
    const std::string start = ".BI \\-\\-" + std::string(option) + " ";
    std::vector<std::string> paragraph;
    bool inside = false;
    for (const std::string& line : lines) {
        if (inside &&
            (line.starts_with(".TP") || line.starts_with(".PP") || line.starts_with(".SH")))
            break;
        if (line.starts_with(start))
            inside = true;
        else if (inside)
            paragraph.push_back(line);
    }
    return paragraph;
}

// The values a paragraph sets in bold, one a line (".B normal", ".BR exponential ."), each with
// the line after it.
struct BoldValue {
    std::string value;
    std::string next;
};

std::vector<BoldValue> BoldValues(const std::vector<std::string>& paragraph) {
    std::vector<BoldValue> values;
    for (std::size_t i = 0; i < paragraph.size(); ++i) {
        std::string_view line = paragraph[i];
        if (line.starts_with(".B "))
            line.remove_prefix(3);
        else if (line.starts_with(".BR "))
            line.remove_prefix(4);
        else
            continue;
        values.push_back({std::string(line.substr(0, line.find(' '))),
                          i + 1 < paragraph.size() ? paragraph[i + 1] : std::string()});
    }
    return values;
}

template <class Names>
void ExpectOffered(std::string_view option, const Names& names, std::string_view defaultName) {
    const std::vector<BoldValue> stated = BoldValues(OptionParagraph(option));
    ASSERT_EQ(stated.size(), names.size()) << "--" << option << " offers another set of values";
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(stated[i].value, names[i].name) << "--" << option << ", value " << i + 1;
        EXPECT_EQ(stated[i].next.starts_with("(по умолчанию)"), names[i].name == defaultName)
            << "--" << option << ": the default is marked at " << names[i].name;
    }
}

TEST(ManPageTest, OffersTheLawsTheOptionTakes) {
    ExpectOffered("law", kLawNames, kDefaultLawName);
}

TEST(ManPageTest, OffersTheLevelsTheOptionTakes) {
    ExpectOffered("alpha", kLevelNames, kDefaultLevelName);
}

// Each option of the title block has its paragraph with the text it takes, and --no-working its
// own; a name written as roff writes it, every "-" as "\-".
TEST(ManPageTest, StatesTheTitleBlockAndTheWorkingOptions) {
    const auto roff = [](std::string_view name) {
        std::string text;
        for (const char c : name) {
            if (c == '-')
                text += '\\';
            text += c;
        }
        return text;
    };
    for (const TitleOptionName& option : kTitleOptionNames) {
        const std::vector<std::string> paragraph = OptionParagraph(roff(option.name));
        EXPECT_FALSE(paragraph.empty()) << "--" << option.name;
        EXPECT_NE(ManPage().find(".BI \\-\\-" + roff(option.name) + " \" ТЕКСТ\"\n"),
                  std::string::npos)
            << "--" << option.name;
    }
    EXPECT_NE(ManPage().find("\n.B \\-\\-" + roff(kNoWorkingName) + "\n"), std::string::npos);
}

// Each convention's option offers its values in the code's order, the first the default, a name
// written as roff writes it.
TEST(ManPageTest, OffersTheValuesOfEveryConvention) {
    for (const ConventionOptionName& option : kConventionOptionNames) {
        std::string roff;
        for (const char c : option.name) {
            if (c == '-')
                roff += '\\';
            roff += c;
        }
        ExpectOffered(roff, option.values, option.values[0].name);
    }
}

// Each option of a set of variants has its paragraph, and the key formats are those offered.
TEST(ManPageTest, StatesTheVariantOptions) {
    const auto roff = [](std::string_view name) {
        std::string text;
        for (const char c : name) {
            if (c == '-')
                text += '\\';
            text += c;
        }
        return text;
    };
    for (const std::string_view name : kVariantOptionNames)
        EXPECT_FALSE(OptionParagraph(roff(name)).empty()) << "--" << name;
    EXPECT_NE(ManPage().find("\n.B \\-\\-" + roff(kForceName) + "\n"), std::string::npos);
    const std::vector<std::string> formats = OptionParagraph("key\\-format");
    std::string paragraph;
    for (const std::string& line : formats)
        paragraph += line + "\n";
    for (const std::string_view format : kKeyFormatNames)
        EXPECT_NE(paragraph.find(std::string(format)), std::string::npos) << format;
    EXPECT_NE(paragraph.find(std::string(kKeyFormatNames[0]) + "\n(по умолчанию)"),
              std::string::npos);
}

TEST(ManPageTest, StatesTheSizesOfASample) {
    const std::string page = ManPage();
    const std::string range = "выборку из " + std::to_string(MinSampleSize) + "\\(en" +
                              std::to_string(MaxSampleSize) + " чисел";
    const std::string head = "берутся первые " + std::to_string(MaxSampleSize) + " значений";
    EXPECT_NE(page.find(range), std::string::npos) << range;
    EXPECT_NE(page.find(head), std::string::npos) << head;
}

// A number as the page writes it: groups of three digits apart ("10 000").
std::string Grouped(std::size_t value) {
    std::string digits = std::to_string(value);
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, " ");
    return digits;
}

// The option has its paragraph, and the file of groups its section with the limits the reader
// keeps: the totals, the groups and the bytes.
TEST(ManPageTest, StatesTheGroupedFileAndItsLimits) {
    const std::string page = ManPage();
    EXPECT_NE(page.find(".TP\n.B \\-\\-" + std::string(kGroupedName) + "\n"), std::string::npos);
    EXPECT_NE(page.find(".SH \"ФАЙЛ СГРУППИРОВАННЫХ ДАННЫХ\"\n"), std::string::npos);
    // The largest total is written as the power of ten it is.
    ASSERT_EQ(MaxGroupedTotal, 1'000'000'000'000'000);
    const std::string totals = "от " + std::to_string(MinGroupedTotal) +
                               " до 10¹⁵; групп не больше " + Grouped(MaxGroups) +
                               ", файл не больше " + std::to_string(kMaxGroupedFileBytes >> 20) +
                               " МиБ";
    EXPECT_NE(page.find(totals), std::string::npos) << totals;
}

// The command line writes a level as its name; the name must read as the level it stands for.
// Each option of ПАРАМЕТРЫ is a paragraph of its own: without the ".TP" before it, man runs its
// heading into the text of the option above.
TEST(ManPageTest, OpensEveryOptionWithAParagraphOfItsOwn) {
    const std::vector<std::string> lines = Lines(ManPage());
    bool inOptions = false;
    int options = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].starts_with(".SH"))
            inOptions = lines[i] == ".SH ПАРАМЕТРЫ";
        if (!inOptions || !lines[i].starts_with(".BI \\-\\-"))
            continue;
        ++options;
        EXPECT_EQ(lines[i - 1], ".TP") << lines[i];
    }
    EXPECT_GT(options, 0);
}

TEST(LevelNamesTest, ReadAsTheLevelsTheyName) {
    for (const LevelName& level : kLevelNames) {
        double read = 0;
        const auto [end, error] =
            std::from_chars(level.name.data(), level.name.data() + level.name.size(), read);
        EXPECT_TRUE(error == std::errc() && end == level.name.data() + level.name.size())
            << level.name;
        EXPECT_EQ(read, level.level) << level.name;
    }
    EXPECT_EQ(LevelNamed(kDefaultLevelName), DefaultSignificanceLevel);
}

} // namespace
} // namespace pelor
