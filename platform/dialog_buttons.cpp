// SPDX-License-Identifier: MIT
#include "dialog_buttons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace pelor {

// The buttons belong to the dialog at once, but the row has no owner until the caller adds it to a
// layout.
DialogButtons MakeDialogButtons(QDialog* dialog) {
    DialogButtons buttons;
    buttons.ok = new QPushButton(QStringLiteral("OK"), dialog);
    buttons.cancel = new QPushButton(QStringLiteral("Отмена"), dialog);
    buttons.ok->setDefault(true);
    QObject::connect(buttons.ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(buttons.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    buttons.row = new QHBoxLayout;
    // The stretch comes first and takes the spare width, which keeps both buttons at the right.
    buttons.row->addStretch(1);
    buttons.row->addWidget(buttons.ok);
    buttons.row->addWidget(buttons.cancel);
    return buttons;
}

} // namespace pelor
