#include "documents/HostkitShell.h"

#include "shell/HostkitImports.h"

#include <QFile>

namespace tessaline::Hostkit {

int32_t HKIT_RegistJumpList() {
    static auto fn = HOSTKIT_FN(HKIT_RegistJumpList);
    return fn ? fn() : 0;
}

int32_t HKIT_AddJumpList(const QString& path) {
    static auto fn = HOSTKIT_FN(HKIT_AddJumpList);
    return fn ? fn(QFile::encodeName(path).constData()) : 0;
}

int32_t HKIT_SetPNGThumbImage(const QString& modelFile, const QString& pngFile) {
    static auto fn = HOSTKIT_FN(HKIT_SetPNGThumbImage);
    if (!fn)
        return 0;
    // The main program's tag value is 0.
    return fn(QFile::encodeName(modelFile).constData(), QFile::encodeName(pngFile).constData(), 0);
}

int32_t SendK3DMail(int32_t, const QString&, const QString&, const QString&, const QString&,
                    const QString&) {
    return -1;
}

} // namespace tessaline::Hostkit
