// The catalogue services' replies: the popularity file (gzip), the search hit and attribute lines, the
// album service's answer, and a saved result list. The first byte picks the reader, the rest is
// the reply.
#include "CVD_Lib.h"
#include "mdAlbumAccess.h"
#include "mdDCAccess.h"
#include "popularity_file.h"
#include "support.h"

#include <tltest/sandbox.h>


extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tlfuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string text = tlfuzz::Bytes(data + 1, size - 1);
    switch (data[0] % 5) {
    case 0: {
        // As the service's file is read: through zlib, a gzip stream or plain text.
        const std::string path = tlfuzz::AsFile(data + 1, size - 1, "popularity.csv.gz");
        corelink::PopularityParser parser;
        corelink::ReadPopularityGz(path, parser, {});
        corelink::PopularityMap counts;
        parser.Finish(counts);
        break;
    }
    case 1: {
        corelink::mdDCAccessAgent agent("258", 40);
        corelink::PARTNAME hit;
        agent.ParseListLine(text, hit);
        break;
    }
    case 2: {
        corelink::mdDCAccessAgent agent("258", 40);
        corelink::AttributeRecord record;
        agent.ParseAttrLine(text, record);
        break;
    }
    case 3: {
        corelink::mdAlbumAccessAgent album(10);
        album.ReadAnswer(text);
        break;
    }
    default: {
        const std::string path = tlfuzz::AsFile(data + 1, size - 1, "DCSEARCH.dat");
        corelink::CVD_Lib lib;
        lib.savedResultFiles.push_back(path);
        const int n = lib.LoadFileDC(path);
        for (int i = -1; i <= n; ++i)
            lib.FoldedPosition(i);
        break;
    }
    }
    return 0;
}
