/*
 * Lets the user pick a model file in Qt's file dialog, extended with a box that shows the comment
 * of the highlighted file. RunSystemOpenDialog builds the dialog, refreshes the box through
 * SelectionComment when the current item changes, and returns 1 with the chosen path, or 0 with
 * the caller's string untouched.
 */
#include "dlgkit/SystemOpenDialog.h"

#include "dlgkit/helpers.h"

#include <qtforms/CommonDialogs.h>
#include <qtforms/RunModal.h>
#include <qtforms/rt_trap.h>

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace dlgkit {

bool SystemFileDialogAvailable() {
    // Only the exact value 1 turns the dialog off; an unset variable leaves it available.
    return qgetenv("TL_DLGKIT_NO_SYSTEM_DIALOG") != "1";
}

QString SelectionComment(const QString& selected) {
    if (selected.isEmpty() || !QFileInfo(selected).isFile())
        return {};
    return ReadModelComment(selected);
}

int RunSystemOpenDialog(const QString& folder, QString& chosen) {
    QFileDialog dialog(QApplication::activeWindow(), QStringLiteral("開く"));
    dialog.setObjectName(QStringLiteral("CasarelOpenDialogEx"));
    // The comment box goes into the dialog's own widget layout, which a native dialog would not
    // offer.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(ui::QtNameFilters(QStringLiteral(
        "読み込み可能なすべての形式|*.K3D;*.ZRD;*.D3U|K3Dデータ|*.K3D|ZRDデータ|*.ZRD|D3Uデータ|*.D3U||")));
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        dialog.setDirectory(folder);

    auto* group = new QGroupBox(QStringLiteral("コメント"), &dialog);
    group->setObjectName(QStringLiteral("2000"));
    auto* box = new QVBoxLayout(group);
    auto* comment = new QPlainTextEdit(group);
    comment->setObjectName(QStringLiteral("2"));
    comment->setReadOnly(true);
    comment->setFixedHeight(60);
    box->addWidget(comment);
    // rowCount() is the first row after the existing ones, so the box lies below them and spans
    // all columns.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(group, grid->rowCount(), 0, 1, grid->columnCount());
    else if (dialog.layout())
        dialog.layout()->addWidget(group);

    rt::Connect(&dialog, &QFileDialog::currentChanged, &dialog,
                QStringLiteral("CDialogEventHandler.OnSelectionChange"),
                [comment](const QString& path) {
                    // Without a current item nothing changes: the box keeps what it shows.
                    if (path.isEmpty())
                        return;
                    // Cleared before the file is read, so that a file without a comment does not
                    // keep the text of the previous one.
                    comment->clear();
                    const QString text = SelectionComment(path);
                    if (!text.isEmpty())
                        comment->setPlainText(text);
                });
    if (ui::RunModal(dialog) != QDialog::Accepted)
        return 0;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || !QFileInfo(files.front()).isFile())
        return 0;
    chosen = files.front();
    return 1;
}

} // namespace dlgkit
