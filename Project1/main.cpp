// SPDX-License-Identifier: MIT
// The program: the application object, its title and windows, the event loop.
#include "TForm1.h"
#include "application_shell.h"
#include "command_line.h"

#include <QApplication>

#include <optional>

int main(int argc, char** argv) {
    // The command line's options run without a window; without them the program starts as ever.
    if (const std::optional<int> status = pelor::RunCommandLine(argc, argv))
        return *status;

    QApplication app(argc, argv);
    pelor::ApplicationWindows windows = pelor::CreateApplicationWindows(app);
    pelor::Form1->show();
    return QApplication::exec();
}
