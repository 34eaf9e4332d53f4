// The answer the tests give a dialog that names its file in a "FileName" edit (the save and open
// dialogs, the engine's DXF dialog).
#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

namespace tessaline::testing {

// `path` written into the edit and the dialog accepted; with no path, or no such edit, the
// dialog is cancelled (0).
inline int AnswerWithFile(QDialog& d, const QString& path) {
    auto* name = d.findChild<QLineEdit*>(QStringLiteral("FileName"));
    if (!name || path.isEmpty())
        return 0;
    name->setText(path);
    d.accept();
    return d.result();
}

// The answer to a file dialog: `path` chosen in `folder` and Open pressed; any other dialog is
// cancelled.
inline int OpenInFileDialog(QDialog& d, const QString& folder, const QString& path) {
    auto* files = qobject_cast<QFileDialog*>(&d);
    if (!files)
        return int(QDialog::Rejected);
    files->setDirectory(folder);
    files->selectFile(path);
    d.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
        ->button(QDialogButtonBox::Open)
        ->click();
    return d.result();
}

} // namespace tessaline::testing
