// What another process sends an automation object or leaves in the running-object table: the
// first byte picks a call's arguments, a reply to a call of that many arguments, or a table
// entry; the rest is the bytes.
#include "support.h"
#include "wire.h"

using namespace platform::automation;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tlfuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    switch (data[0] % 3) {
    case 0: {
        std::vector<Variant> args;
        if (wire::DecodeCall(bytes, args) == S_OK)
            (void)wire::EncodeReply(Variant::I4(0), args);
        break;
    }
    case 1: {
        // A caller of up to seven arguments, the by-reference ones alternating.
        std::vector<Variant> args;
        for (int i = 0; i < (data[0] >> 5); ++i)
            args.push_back(i % 2 ? Variant::ByRef(VT_BSTR) : Variant::I4(i));
        Variant result;
        wire::DecodeReply(bytes, args, result);
        break;
    }
    default: {
        RunningEntry e;
        if (wire::DecodeEntry(bytes, e))
            (void)wire::EncodeEntry(e);
        break;
    }
    }
    return 0;
}
