// SPDX-License-Identifier: MIT
#pragma once

// The row of "OK" and "Отмена" the program's own dialogs end with.

class QDialog;
class QHBoxLayout;
class QPushButton;

namespace pelor {

struct DialogButtons {
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    /// The row, pushed to the right, for the dialog's layout to take.
    QHBoxLayout* row = nullptr;
};

/// "OK" (the default button, accepting the dialog) and "Отмена" (rejecting it) with our own
/// captions, whatever translation of Qt is loaded, in the order of the program's other boxes, so
/// that the tab order reads as the row does.
DialogButtons MakeDialogButtons(QDialog* dialog);

} // namespace pelor
