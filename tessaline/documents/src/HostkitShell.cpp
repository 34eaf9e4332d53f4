#include "documents/HostkitShell.h"

#include "shell/HostkitImports.h"

#include <QApplication>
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

int32_t SendK3DMail(int32_t, const QString& address, const QString& name, const QString& subject,
                    const QString& body, const QString& attachment) {
    static auto fn = HOSTKIT_FN(SendK3DMail);
    if (!fn)
        return -3; // as a system without mail
    // The mail program's window goes over the window the command came from.
    return fn(QApplication::activeWindow(), address.toUtf8().constData(),
              name.toUtf8().constData(), subject.toUtf8().constData(), body.toUtf8().constData(),
              QFile::encodeName(attachment).constData());
}

} // namespace tessaline::Hostkit
