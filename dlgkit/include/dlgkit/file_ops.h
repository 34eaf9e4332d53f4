// The file operations the move exports carry out after their dialog.
#pragma once

#include <QString>

namespace dlgkit {

// Copies `from` to `to`, failing when `to` exists; the copy is written beside its target and
// renamed into place, so a failure never leaves half a file.
bool CopyFileNoOverwrite(const QString& from, const QString& to);
// Clears the read-only attribute (gives the owner write permission).
void SetNormalAttributes(const QString& path);

} // namespace dlgkit
