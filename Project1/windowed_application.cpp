// SPDX-License-Identifier: MIT
#include "windowed_application.h"

#include "command_line.h"

#include <QByteArray>
#include <QMessageLogger>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace pelor {

namespace {

struct HeldNote {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString message;
};

std::vector<HeldNote> heldNotes;

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

[[noreturn]] void EndWithoutDisplay() {
    const std::string x11 = Environment("DISPLAY");
    const std::string wayland = Environment("WAYLAND_DISPLAY");
    std::string text = "pelor9: окно программы не открыть: ";
    if (x11.empty() && wayland.empty())
        text += "нет графического дисплея (не заданы переменные DISPLAY и WAYLAND_DISPLAY)";
    else
        text += "графический дисплей «" + (x11.empty() ? wayland : x11) + "» недоступен";
    text += ".\nОтчёт о выборке записывается и без дисплея: pelor9 --report ФАЙЛ ВЫБОРКА\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
    // Not exit(): the application object is half made, and its static parts must not be torn
    // down from inside its constructor.
    std::_Exit(kExitNoDisplay);
}

// Qt's one fatal message while the application starts is that no platform could be started:
// the xcb platform without an X server, the wayland platform without a compositor.
void HoldWhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg)
        EndWithoutDisplay();
    heldNotes.push_back({type, QByteArray(context.file), QByteArray(context.function),
                         QByteArray(context.category), context.line, message});
}

} // namespace

std::unique_ptr<QApplication> MakeWindowedApplication(int& argc, char** argv) {
    const QtMessageHandler previous = qInstallMessageHandler(HoldWhileStarting);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    for (const HeldNote& note : heldNotes) {
        const QMessageLogger logger(note.file.constData(), note.line, note.function.constData(),
                                    note.category.constData());
        const QByteArray text = note.message.toUtf8();
        switch (note.type) {
        case QtDebugMsg:
            logger.debug("%s", text.constData());
            break;
        case QtInfoMsg:
            logger.info("%s", text.constData());
            break;
        case QtWarningMsg:
            logger.warning("%s", text.constData());
            break;
        case QtCriticalMsg:
        case QtFatalMsg:
            logger.critical("%s", text.constData());
            break;
        }
    }
    heldNotes.clear();
    return app;
}

} // namespace pelor
