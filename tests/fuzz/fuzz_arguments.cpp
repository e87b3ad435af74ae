// SPDX-License-Identifier: MIT
// Any argument list (the input split at NUL bytes) is read into an action or refused with a
// reason, and never otherwise: a file name comes back byte for byte as one of the arguments, a
// report's law and level are among those offered, and the arguments after "--" are file names
// whatever they look like.
#include "arguments.h"

#include <algorithm>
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

void CheckParsed(const pelor::Arguments& parsed, const std::vector<std::string_view>& arguments) {
    using Action = pelor::Arguments::Action;
    switch (parsed.action) {
    case Action::Refused:
        Check(!parsed.refusal.empty(), "a refusal without a reason");
        return;
    case Action::Help:
    case Action::Version:
        Check(parsed.refusal.empty(), "an answer with a refusal");
        return;
    case Action::Window:
        Check(parsed.refusal.empty(), "a window with a refusal");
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
        return;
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
        Check(arguments.empty() ? !named.sampleFile
                                : named.sampleFile && *named.sampleFile == arguments.front(),
              "the file after -- changed");
    }
    return 0;
}
