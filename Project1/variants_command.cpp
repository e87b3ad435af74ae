// SPDX-License-Identifier: MIT
#include "variants_command.h"

#include "command_line.h"

#include <cstdio>
#include <string>

namespace pelor {

namespace {

// Runs the variant-set writer and turns its outcome into an exit status, printing a message to
// standard error on failure and nothing on success.
constexpr const char* kProgram = "pelor9";

// Returns `status` unchanged so a caller can report and return in one statement; `message` needs
// no final newline, as one is added here.
int Fail(int status, const std::string& message) {
    const std::string line = std::string(kProgram) + ": " + message + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    return status;
}

} // namespace

int RunVariants(const VariantPlan& plan, QDate day) {
    const VariantSetOutcome outcome = WriteVariantSet(plan, day);
    switch (outcome.failure) {
    case VariantSetFailure::None:
        break;
    case VariantSetFailure::BadArguments:
        return Fail(kExitBadArguments, outcome.message + "\nПодробнее: " + kProgram + " --help");
    case VariantSetFailure::UnreadableNames:
        return Fail(kExitUnreadableSample, outcome.message);
    case VariantSetFailure::WriteFailed:
        return Fail(kExitWriteFailed, outcome.message);
    }
    return kExitOk;
}

} // namespace pelor
