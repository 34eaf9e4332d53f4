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
    // The finished copy is renamed in only where no file of that name exists, in one step, so
    // a file that appears meanwhile is never replaced. File systems without that rename get
    // the check before the rename.
    const int fd = ::open(out.tempPath().c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!synced)
        return false;
    if (::renameat2(AT_FDCWD, out.tempPath().c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return true; // the temporary name is gone; the writer's discard finds nothing
    if (errno != EINVAL || ::access(target.c_str(), F_OK) == 0)
        return false;
    return out.Commit();
}

void SetNormalAttributes(const QString& path) {
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner |
                                    QFileDevice::WriteUser);
}

} // namespace dlgkit
