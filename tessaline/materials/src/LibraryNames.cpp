/*
 * Checks a file name's form and whether a file or its mount is read-only.
 */
#include "materials/LibraryNames.h"

#include <QFile>
#include <QFileInfo>

#include <sys/statvfs.h>

namespace tessaline {

bool IsPlainName(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c == QChar(0))
            return false;
    return true;
}

bool IsReadOnlyFile(const QString& path) {
    const QFileInfo fi(path);
    // Tests the owner's write bit, not this process's own access; a missing file gives false.
    return fi.exists() && !(fi.permissions() & QFileDevice::WriteOwner);
}

bool IsOnReadOnlyMount(const QString& path) {
    struct statvfs st {};
    // A path that cannot be queried, such as a missing one, gives false.
    if (path.isEmpty() || ::statvfs(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return (st.f_flag & ST_RDONLY) != 0;
}

} // namespace tessaline
