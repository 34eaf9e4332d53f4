// The model open dialog on the system's file dialog (Qt's own, not the desktop's), filtered to
// ".k3d", ".zrd" and ".d3u", with a "コメント" box that shows the comment of the model file
// selected in it.
#pragma once

#include <QString>

class QFileDialog;

namespace dlgkit {

// False when the system dialog is refused; the own dialog then takes over. The environment
// variable TL_DLGKIT_NO_SYSTEM_DIALOG=1 refuses it (the tests' seam).
bool SystemFileDialogAvailable();

// 1 with the chosen path, 0 when cancelled.
int RunSystemOpenDialog(const QString& folder, QString& chosen);

// The comment box's answer to a selection change: the model file's comment, or empty for a
// folder, a floor-plan document or a file without a model head.
QString SelectionComment(const QString& selected);

} // namespace dlgkit
