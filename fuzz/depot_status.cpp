// The data center's status replies (the parts to download and delete), read as the updater
// reads a saved reply.
#include "support.h"

#include <depotclient/Depotclient.h>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tlfuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = tlfuzz::AsFile(data, size, "status.xml");
    CDCDataReader reader;
    reader.ReadDCData(path);
    reader.GetTotalPartsCount();
    return 0;
}
