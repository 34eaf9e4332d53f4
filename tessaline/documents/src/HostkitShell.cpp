#include "documents/HostkitShell.h"

#include <tlos/atomic_file.h>

#include <QFile>

namespace tessaline::Hostkit {

int32_t HKIT_RegistJumpList() {
    return 0;
}

int32_t HKIT_AddJumpList(const QString&) {
    return 0;
}

int32_t HKIT_SetPNGThumbImage(const QString& modelFile, const QString& pngFile) {
    std::string model, png;
    if (!platform::ReadFile(QFile::encodeName(modelFile).toStdString(), model) ||
        !platform::ReadFile(QFile::encodeName(pngFile).toStdString(), png) || png.empty())
        return -1;
    model += png;
    return platform::WriteFileAtomic(QFile::encodeName(modelFile).toStdString(), model) ? 0 : -1;
}

int32_t SendK3DMail(int32_t, const QString&, const QString&, const QString&, const QString&,
                    const QString&) {
    return -1;
}

} // namespace tessaline::Hostkit
