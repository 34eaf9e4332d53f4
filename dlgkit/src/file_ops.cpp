#include "dlgkit/file_ops.h"

#include "dlgkit/CFileMoveDialog.h"

#include <tlos/atomic_file.h>

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace dlgkit {

bool CopyFileNoOverwrite(const QString& from, const QString& to) {
    if (from.isEmpty() || to.isEmpty() || ExistsAnyCase(to) || !QFileInfo(from).isFile())
        return false;
    std::string data;
    if (!platform::ReadFile(QFile::encodeName(from).toStdString(), data))
        return false;
    const std::string target = QFile::encodeName(to).toStdString();
    platform::AtomicFile out(target);
    if (!out.ok() || !out.Write(data))
        return false;
    // Commit renames over the target; a file that appeared meanwhile is never replaced.
    if (::access(target.c_str(), F_OK) == 0)
        return false;
    return out.Commit();
}

void SetNormalAttributes(const QString& path) {
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner |
                                    QFileDevice::WriteUser);
}

} // namespace dlgkit
