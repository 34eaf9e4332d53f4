// The frames of the local message channel, as a peer's bytes arrive on an endpoint's or a
// client's connection: taken one after the other until one is incomplete or damaged.
#include "support.h"
#include "wire.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tlfuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray buf(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    msglayer::detail::Frame frame;
    while (msglayer::detail::DecodeFrame(buf, frame) == msglayer::detail::DecodeResult::Taken)
        (void)msglayer::detail::EncodeFrame(frame);
    return 0;
}
