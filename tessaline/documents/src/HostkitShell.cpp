#include "documents/HostkitShell.h"

#include "shell/HostkitImports.h"

#include <QFile>

namespace tessaline::Hostkit {

int32_t HKIT_RegistJumpList() {
    return 0;
}

int32_t HKIT_AddJumpList(const QString&) {
    return 0;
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
