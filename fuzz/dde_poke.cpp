// A DDE poke as another process sends it: the payload split into its item and data, and the
// data taken as the path text the hand-off reads.
#include "support.h"

#include <msglayer/dde.h>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tlfuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray payload(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString item, text;
    QByteArray poked;
    if (msglayer::dde::SplitPoke(payload, item, poked))
        msglayer::dde::PokedText(poked, 260, text);
    return 0;
}
