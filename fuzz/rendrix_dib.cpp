// The rendering client's bitmap reader, as the pictures of the rendering service reach it: read
// from a device, turned into an image (run-length bits decoded), packed and unpacked, written.
#include "support.h"

#include "CDib.h"

#include <QBuffer>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tlfuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    rendrix::CDib dib;
    if (!dib.Read(file))
        return 0;
    (void)dib.CreateBitmap();
    if (dib.Compress(nullptr, true))
        (void)dib.CreateBitmap();
    dib.Compress(nullptr, false);
    (void)dib.FileBytes();
    return 0;
}
