// The header queries of a model file, which read the head of the body without loading it.
#include "kx3d_session.h"
#include "support.h"

#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tlfuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = tlfuzz::AsFile(data, size, "input.k3d");
    const int32_t picture = tlfuzz::PictureLength(data, size);
    tlfuzz::EngineSession session;
    char title[KX_TEXT_CAPACITY], text[1024];
    Kxi_GetFileComment(path.c_str(), picture, title, text);
    Kxi_GetFileAttribute(path.c_str(), title, text);
    KxVec3 a, b, c, d;
    Kxi_GetBoundaryFromFileEx(path.c_str(), &a, &b, &c, &d);
    int32_t fileBlocks = 0, partBlocks = 0;
    if (Kxi_OpenExtendBlock(path.c_str(), 1, &fileBlocks, text, &partBlocks) == 0) {
        // Blocks are asked for by number, as the callers do: the suite's numbers are 300 on.
        for (int32_t level : {-1, 0})
            for (int32_t number = 300; number < 350; ++number) {
                int32_t bytes = 0;
                if (Kxi_GetExtendBlockEx(level, number, &bytes) < 0 || bytes <= 0 ||
                    bytes > (1 << 24))
                    continue;
                std::vector<std::uint8_t> buffer(static_cast<std::size_t>(bytes));
                Kxi_GetExtendBlockDataEx(level, number, buffer.data());
            }
        std::uint8_t record[344];
        Kxi_GetPartsDefInfoEx(-1, record);
        Kxi_CloseExtendBlock();
    }
    return 0;
}
