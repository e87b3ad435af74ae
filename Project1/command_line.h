// SPDX-License-Identifier: MIT
#pragma once

// The command line: `pelor9 --report OUT SAMPLE.txt` writes the lab report of a sample file
// without a window; `pelor9 --check ANSWERS SAMPLE.txt` checks a student's answers against the
// sample; --check-keys, --help and --version answer and end; wrong arguments are refused.
// Without any of these (no arguments, or a sample file to open) the program is the windowed one.

#include "arguments.h"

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
    /// The window cannot open: no display, or Qt's platform cannot start on it.
    kExitNoDisplay = 7,
    /// --check: at least one answer is wrong.
    kExitWrongAnswers = 8,
};

/// Runs what the arguments ask for other than the window (a report, the help, the version, or
/// the refusal of wrong arguments) on the offscreen platform and returns the exit status. Must
/// run before any application object exists.
int RunCommandLine(const Arguments& arguments, const char* programPath);

} // namespace pelor
