// SPDX-License-Identifier: MIT
// The program: the application object, its title and windows, the event loop.
#include "TForm1.h"
#include "application_shell.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    pelor::ApplicationWindows windows = pelor::CreateApplicationWindows(app);
    pelor::Form1->show();
    return QApplication::exec();
}
