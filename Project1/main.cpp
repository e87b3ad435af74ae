// SPDX-License-Identifier: MIT
// The program: the application object, its title and windows, the event loop.
#include "TForm1.h"
#include "application_shell.h"
#include "arguments.h"
#include "command_line.h"
#include "windowed_application.h"

#include <QApplication>

#include <string>
#include <vector>

int main(int argc, char** argv) {
    const pelor::Arguments arguments = pelor::ParseArguments(argc, argv);
    // A report, the help, the version and wrong arguments are answered without a window.
    if (arguments.action != pelor::Arguments::Action::Window)
        return pelor::RunCommandLine(arguments, argv[0]);

    // The application object sees Qt's own options only: a sample file's name is no business
    // of Qt's, which would read it as UTF-8.
    std::vector<std::string> qtOptions = arguments.qtOptions;
    std::vector<char*> qtArguments = {argv[0]};
    for (std::string& option : qtOptions)
        qtArguments.push_back(option.data());
    int qtArgc = int(qtArguments.size());
    qtArguments.push_back(nullptr);
    const auto app = pelor::MakeWindowedApplication(qtArgc, qtArguments.data());
    pelor::ApplicationWindows windows = pelor::CreateApplicationWindows(*app);
    pelor::ShowMainWindow(windows, arguments.sampleFile, arguments.grouped);
    return QApplication::exec();
}
