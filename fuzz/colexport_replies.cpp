// The upload service's replies: the result tags, the item lists and a header value, all over the
// same bytes.
#include "support.h"

#include <colexport/ServiceRequest.h>

#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tlfuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string reply = tlfuzz::Bytes(data, size);
    std::string message;
    colexport::ParseResult(reply, message);
    std::vector<std::string> ids, names, regtimes, users, thumbs, sizes, codes, frees, vidivis;
    colexport::ParseItemList(reply, ids, names, regtimes, users, thumbs, sizes, &codes, &frees,
                             &vidivis);
    colexport::ParseItemList(reply, ids, names, regtimes, users, thumbs, sizes, nullptr, nullptr,
                             nullptr);
    colexport::GetHeaderValue(reply, "Location: ");
    return 0;
}
