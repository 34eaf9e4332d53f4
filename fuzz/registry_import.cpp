// Registry import files (REGEDIT4 and version 5 text), checked whole and then written.
#include "support.h"

#include <tlos/regfile.h>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tlfuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    platform::ImportRegText(tlfuzz::Bytes(data, size), &error);
    return 0;
}
