// SPDX-License-Identifier: MIT
#pragma once

// The command line: `pelor9 --report OUT SAMPLE.txt` writes the lab report of a sample file
// without a window; --help and --version answer and end. Started without any of these options
// the program is the windowed one.

#include <optional>

namespace pelor {

/// Exit statuses of the command line, one per kind of failure.
enum CommandLineStatus : int {
    kExitOk = 0,
    kExitOtherError = 1,
    kExitBadArguments = 2,
    kExitUnreadableSample = 3,
    kExitTooFewValues = 4,
    kExitComputeFailed = 5,
    kExitWriteFailed = 6,
};

/// When the arguments name one of the command line's options (--report, --law, --alpha, --help,
/// --version, -h, -v), runs it on the offscreen platform without making a window and returns the
/// exit status; otherwise returns nothing and the caller starts the windows. Must run before any
/// application object exists.
std::optional<int> RunCommandLine(int argc, char** argv);

} // namespace pelor
