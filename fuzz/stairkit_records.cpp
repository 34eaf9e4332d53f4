// The stairs builder's records as the floor-plan editor hands them over: a stairs Info record with
// its blocks, stored options and outdoor flag built through the object database, or the same
// records built as a preview.
//
// Input: one byte of switches (bit 0 the object's build path, else the preview; bit 1 the stored
// options entry; bit 2 the outdoor flag; bit 3 the preview asks the stairs object), the floor's
// index (int32), the 112-byte Info record, then the preview options record (48 bytes, then its
// blocks). The object's blocks are those of the options record, as many as its count says and
// the input holds; its options entry is the options record from its first byte on.
#include "support.h"

#include <meshbase/store.h>
#include <planbase/mdi.h>
#include <stairkit/stairkit.h>
#include <tlos/dynlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Both libraries are loaded by name, as the host loads them: linked in, each one's ordinal table
// would stand for the other's.
struct Libraries {
    decltype(&Mdi_CreateInstance) createInstance;
    decltype(&Mdi_CreateHouse) createHouse;
    decltype(&Mdi_CreateFloor) createFloor;
    decltype(&Mdi_SetFloorInfo) setFloorInfo;
    decltype(&Mdi_CreateStairs) createStairs;
    decltype(&Mdi_SetStairsInfo) setStairsInfo;
    decltype(&Mdi_SetStairsBlocks) setStairsBlocks;
    decltype(&Mdi_SetObjectData) setObjectData;
    decltype(&Mdi_GetObjectNWID) getObjectNWID;
    decltype(&Mdi_DeleteObject) deleteObject;
    decltype(&Ski_BuildUpStairs) buildUpStairs;
    decltype(&Ski_GetPreviewStairs) getPreviewStairs;
};

template <typename Fn> void Bind(Fn& fn, platform::HMODULE lib, const char* name) {
    fn = reinterpret_cast<Fn>(platform::GetProcAddress(lib, name));
    if (!fn) {
        std::fprintf(stderr, "fuzz: %s\n", platform::DynlibLastError().c_str());
        std::abort();
    }
}

Libraries g_lib;

constexpr std::size_t kHead = 1 + 4 + SKI_SIZE_STAIRS_INFO;
// Room for more blocks than any shape reads, so that the preview may read every block its count
// claims without leaving the record.
constexpr std::size_t kMaxBlocks = 8;
constexpr std::size_t kOptionsSize = SKI_SIZE_PREVIEW_OPTIONS_HEAD + kMaxBlocks * SKI_SIZE_STAIRS_BLOCK;
constexpr std::int32_t kDataOptions = 6;
constexpr std::int32_t kDataOutdoor = 7;

std::int32_t I32(const std::uint8_t* p) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | p[i];
    return static_cast<std::int32_t>(v);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tlfuzz::Start();
    const platform::HMODULE planbase = platform::LoadLibrary("Planbase.dll");
    const platform::HMODULE stairkit = platform::LoadLibrary("Stairkit.dll");
    Bind(g_lib.createInstance, planbase, "Mdi_CreateInstance");
    Bind(g_lib.createHouse, planbase, "Mdi_CreateHouse");
    Bind(g_lib.createFloor, planbase, "Mdi_CreateFloor");
    Bind(g_lib.setFloorInfo, planbase, "Mdi_SetFloorInfo");
    Bind(g_lib.createStairs, planbase, "Mdi_CreateStairs");
    Bind(g_lib.setStairsInfo, planbase, "Mdi_SetStairsInfo");
    Bind(g_lib.setStairsBlocks, planbase, "Mdi_SetStairsBlocks");
    Bind(g_lib.setObjectData, planbase, "Mdi_SetObjectData");
    Bind(g_lib.getObjectNWID, planbase, "Mdi_GetObjectNWID");
    Bind(g_lib.deleteObject, planbase, "Mdi_DeleteObject");
    Bind(g_lib.buildUpStairs, stairkit, "Ski_BuildUpStairs");
    Bind(g_lib.getPreviewStairs, stairkit, "Ski_GetPreviewStairs");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kHead)
        return 0;
    const std::uint8_t switches = data[0];
    std::uint8_t floorInfo[48] = {};
    std::memcpy(floorInfo + 12, data + 1, 4);
    const std::uint8_t* info = data + 5;
    const std::size_t restSize = size - kHead;
    std::vector<std::uint8_t> options(std::max(restSize, kOptionsSize), 0);
    std::copy(data + kHead, data + size, options.begin());

    meshbase::Reset();
    const MdiObjectHandle root = g_lib.createInstance();
    const MdiObjectHandle floor = g_lib.createFloor(g_lib.createHouse(root));
    g_lib.setFloorInfo(floor, floorInfo);
    const MdiObjectHandle stairs = g_lib.createStairs(floor);
    g_lib.setStairsInfo(stairs, info);

    const std::size_t present = restSize > SKI_SIZE_PREVIEW_OPTIONS_HEAD
        ? (restSize - SKI_SIZE_PREVIEW_OPTIONS_HEAD) / SKI_SIZE_STAIRS_BLOCK
        : 0;
    const std::int32_t claimed = I32(options.data() + 32);
    const std::int32_t blocks =
        static_cast<std::int32_t>(std::min<std::size_t>(present, kMaxBlocks));
    if (claimed > 0)
        g_lib.setStairsBlocks(stairs, options.data() + SKI_SIZE_PREVIEW_OPTIONS_HEAD,
                            std::min(claimed, blocks));
    if (switches & 2) {
        std::vector<std::uint8_t> entry(SKI_SIZE_OPTION_ENTRY, 0);
        std::copy_n(options.begin(), std::min<std::size_t>(options.size(), entry.size()),
                    entry.begin());
        g_lib.setObjectData(stairs, kDataOptions, entry.data(), SKI_SIZE_OPTION_ENTRY, 1);
    }
    if (switches & 4) {
        const std::uint8_t outdoor = 1;
        g_lib.setObjectData(stairs, kDataOutdoor, &outdoor, 1, 1);
    }

    if (switches & 1)
        g_lib.buildUpStairs(0, g_lib.getObjectNWID(stairs));
    else
        g_lib.getPreviewStairs(static_cast<std::int32_t>((switches & 8) ? stairs : 0), info,
                             options.data());
    g_lib.deleteObject(root);
    meshbase::Reset();
    return 0;
}
