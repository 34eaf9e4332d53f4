/*
 * Builds the closing button row of a dialog. AddOkCancelRow makes the two buttons and EndButtonRow
 * places them and registers them with the form; a dialog with its own buttons or row can call the
 * second alone.
 */
#include "shell/DialogButtons.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace tessaline {

OkCancelButtons AddOkCancelRow(Form& form, QBoxLayout* layout, const char* okName,
                               const char* cancelName, int stretch) {
    auto* row = new QHBoxLayout;
    OkCancelButtons b;
    b.ok = new QPushButton(QStringLiteral("OK"), &form);
    b.ok->setObjectName(QString::fromLatin1(okName));
    b.cancel = new QPushButton(QStringLiteral("キャンセル"), &form);
    b.cancel->setObjectName(QString::fromLatin1(cancelName));
    EndButtonRow(form, row, layout, b.ok, b.cancel, stretch);
    return b;
}

void EndButtonRow(Form& form, QBoxLayout* row, QBoxLayout* layout, QPushButton* ok,
                  QPushButton* cancel, int stretch) {
    // The stretch goes in first, so it pushes the buttons to the right end.
    row->addStretch(stretch);
    row->addWidget(ok);
    row->addWidget(cancel);
    // The row has no parent until this call, which hands it to the outer layout.
    layout->addLayout(row);
    form.SetDefaultButton(ok);
    form.SetCancelButton(cancel);
}

} // namespace tessaline
