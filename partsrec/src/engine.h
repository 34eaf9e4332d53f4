// The host's engine as Partsrec reaches it: by ordinal where the engine's ordinal table has the
// role, by name otherwise. Bound once, at first use; every pointer is null while the engine is
// missing, and the collector then answers as for a part without data.
#pragma once

#include <kx3d/kx3d_types.h>

#include <cstdint>

namespace partsrec {

struct Engine {
    // by ordinal
    int32_t (*GetPartsExtendBlockEx)(int32_t part, int32_t number, int32_t* size) = nullptr;
    int32_t (*GetPartsExtendBlockDataEx)(int32_t part, int32_t number, void* buffer) = nullptr;
    int32_t (*GetPartsName)(int32_t part, char* name) = nullptr;
    int32_t (*GetPartsOffset)(int32_t part, KxVec3* pos, KxVec3* rot, KxVec3* size) = nullptr;
    int32_t (*GetPartsBoundary)(int32_t part, int32_t kind, KxVec3* out) = nullptr;
    int32_t (*GetTopPartsIndex)() = nullptr;
    int32_t (*GetPartsLayer)(int32_t part, int32_t* layer) = nullptr;
    int32_t (*GetPartsFloorWord)(int32_t part) = nullptr;
    int32_t (*GetPartsDefineIndex)(int32_t part) = nullptr;
    int32_t (*GetCatalogRecord)(int32_t define, char* record, int32_t* unused) = nullptr;
    int32_t (*CutCatalogField)(const char* record, int32_t start, int32_t length, int32_t trim,
                               char* out) = nullptr;
    int32_t (*GetDefineMaker)(int32_t define, char* maker) = nullptr;
    int32_t (*GetSymbolElementTop)(intptr_t h, int32_t* value, int32_t* kind,
                                   uint8_t** data) = nullptr;
    int32_t (*GetSymbolElementNext)(intptr_t h, int32_t* value, int32_t* kind,
                                    uint8_t** data) = nullptr;
    int32_t (*ReleaseSymbolBlock)(intptr_t h) = nullptr;
    int32_t (*BeginOutline)(int32_t part, int32_t a, int32_t b) = nullptr;
    int32_t (*ComputeOutline)() = nullptr;
    int32_t (*GetOutlineNum)(int16_t* count) = nullptr;
    int32_t (*GetOutlineTable)(int32_t* first, int32_t* second, int16_t* counts,
                               int16_t* total) = nullptr;
    int32_t (*GetOutlinePoints)(float* xy) = nullptr;
    int32_t (*EndOutline)() = nullptr;
    // by name
    int32_t (*GetParentPartsIndex)(int32_t part) = nullptr;
    int32_t (*GetUnit)(int32_t* unit) = nullptr;
    int32_t (*GetPartsDefInfoEx)(int32_t part, uint8_t* record) = nullptr;
    int32_t (*GetPartsNum)() = nullptr;
    int32_t (*GetNextPartsIndex)() = nullptr;
    int32_t (*SaveFile)(int32_t part, const char* path, const char* comment, int32_t dataOffset,
                        int32_t saveOption) = nullptr;
    int32_t (*GetSymbolBlockHandleEx2)(int32_t part, intptr_t* handle) = nullptr;

    bool complete = false; // every pointer above was found
};

// The bound engine; binding is tried again at each call until it succeeds.
const Engine& E();

} // namespace partsrec
