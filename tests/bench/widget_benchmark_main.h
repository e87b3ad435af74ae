// SPDX-License-Identifier: MIT
// The main of a benchmark that drives widgets: the offscreen platform unless another one is
// asked for, the offscreen platform's notes about what it cannot do kept out of the figures, one
// application object, then Google Benchmark's usual run.
#pragma once

#include <QApplication>
#include <QLatin1String>
#include <QString>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace pelor::bench {

/// Runs on the offscreen platform unless QT_QPA_PLATFORM names another; called before the
/// application object is made (a child process started by the benchmark inherits it).
inline void PreferOffscreen() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

namespace detail {

inline QtMessageHandler& PreviousHandler() {
    static QtMessageHandler handler = nullptr;
    return handler;
}

// The offscreen platform warns each time a window's size hints change or a dialog asks to be
// raised; that says nothing about the figures and would bury them.
inline void DropPlatformNotes(QtMsgType type, const QMessageLogContext& context,
                              const QString& text) {
    if (!text.contains(QLatin1String("propagateSizeHints")) &&
        !text.contains(QLatin1String("support raise()")) && PreviousHandler() != nullptr)
        PreviousHandler()(type, context, text);
}

} // namespace detail

/// The whole main of a widget benchmark.
inline int RunWidgetBenchmarks(int argc, char** argv) {
    PreferOffscreen();
    detail::PreviousHandler() = qInstallMessageHandler(detail::DropPlatformNotes);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}

} // namespace pelor::bench
