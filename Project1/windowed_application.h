// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>

#include <memory>

namespace pelor {

/// The application object of the windowed program. Where Qt's platform cannot start (no display
/// is set, or the one set cannot be reached) Qt itself would end the process by abort() with an
/// English text; instead standard error says so in Russian and the process ends with
/// kExitNoDisplay. Qt's notes while it starts are held back until then and, once it has started,
/// passed on as Qt would have written them. argc and argv must outlive the object.
std::unique_ptr<QApplication> MakeWindowedApplication(int& argc, char** argv);

} // namespace pelor
