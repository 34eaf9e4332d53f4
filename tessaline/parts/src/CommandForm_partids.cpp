// The floor-plan object ids of the parts and the channel's values in the model's extension
// blocks, read and written on one part; an absent or damaged block reads as absent.
#include "parts/CommandForm_partids.h"

#include <kx3d/kx3d.h>

#include <cstring>

namespace tessaline::CommandForm {

namespace {
// The getter and setter of a value must use the same number, and the same family of calls, header
// or part.
constexpr int32_t kBlockProduct = 4, kBlockSaveApp = 300, kBlockDirection = 301, kBlockNWID = 302,
                  kBlockCopyNWID = 304, kBlockFloorNWID = 310;

// The engine name of the elevation grid, compared byte for byte.
constexpr char kElevationGrid[] = "エレベーショングリッド１";

// A read counts only when the block is as long as the value and its data call succeeds.
template <typename T>
bool ReadBlock(int32_t (*getSize)(int32_t, int32_t, int32_t*),
               int32_t (*getData)(int32_t, int32_t, void*), int32_t part, int32_t number,
               T& value) {
    // The length is compared before any data is fetched, so a block of another size cannot overrun
    // v: an int32_t needs exactly 4 bytes, a double 8. The caller's variable is assigned only at
    // the end, so on failure it keeps the default it came with.
    int32_t size = 0;
    if (getSize(part, number, &size) != 0 || size != static_cast<int32_t>(sizeof value))
        return false;
    T v{};
    if (getData(part, number, &v) != 0)
        return false;
    value = v;
    return true;
}

// The model's (part 0's header) blocks and a part's own blocks.
template <typename T> bool ReadHeader(int32_t part, int32_t number, T& value) {
    return ReadBlock(&Kxi_GetExtendBlockEx, &Kxi_GetExtendBlockDataEx, part, number, value);
}
template <typename T> bool ReadPart(int32_t part, int32_t number, T& value) {
    return ReadBlock(&Kxi_GetPartsExtendBlockEx, &Kxi_GetPartsExtendBlockDataEx, part, number,
                     value);
}

// The kind is in the low 16 bits and counts only with kWorkPartBit set. The test for -1 is needed
// because -1 has all its bits set and would pass the bit test.
bool IsWorkKind(int32_t part, int32_t kind) {
    int32_t id = -1, flags = 0;
    WorkId(part, id, flags);
    return id != -1 && (id & kWorkPartBit) != 0 && (id & 0xFFFF) == kind;
}

// Accepts the top part, an interior or a roof; a part without a parent is turned down first.
bool EligibleParent(int32_t parent) {
    if (parent == -1)
        return false;
    bool top = false;
    IsTopParts(parent, top);
    return top || CheckInterior(parent) || CheckRoof(parent);
}
} // namespace

// A failed call resets both values again, so callers see -1 and 0 whatever the call wrote.
void WorkId(int32_t part, int32_t& id, int32_t& flags) {
    id = -1;
    flags = 0;
    if (Kxi_GetWorkPartsID(part, &id, &flags) != 0) {
        id = -1;
        flags = 0;
    }
}

// GetSaveApp reads part 0, so a code stored on another part is not the one it returns.
void SetSaveApp(int32_t part, int32_t code) {
    Kxi_SetExtendBlockDataEx(part, kBlockSaveApp, &code, 4);
}
// Returns 4 when the block is absent or has the wrong length.
int32_t GetSaveApp() {
    int32_t app = 4;
    ReadHeader(0, kBlockSaveApp, app);
    return app;
}
void SetSaveProduct(int32_t part, int32_t code) {
    Kxi_SetExtendBlockDataEx(part, kBlockProduct, &code, 4);
}
int32_t GetSaveProduct() {
    int32_t product = -1;
    ReadHeader(0, kBlockProduct, product);
    return product;
}
// The 8 bytes written here match the size of the double that GetSaveDirection insists on.
void SetSaveDirection(int32_t part, double direction) {
    Kxi_SetExtendBlockDataEx(part, kBlockDirection, &direction, 8);
}
double GetSaveDirection() {
    double direction = 0;
    ReadHeader(0, kBlockDirection, direction);
    return direction;
}
void SetCopyNWID(int32_t part, int32_t id) {
    Kxi_SetExtendBlockDataEx(part, kBlockCopyNWID, &id, 4);
}
// Absence shows as -1 here, while GetSaveFloorNWID returns false and leaves its argument alone.
void GetCopyNWID(int32_t part, int32_t& id) {
    id = -1;
    ReadHeader(part, kBlockCopyNWID, id);
}
void SetSaveFloorNWID(int32_t nFLoorNWID, int32_t part) {
    Kxi_SetPartsExtendBlockDataEx(part, kBlockFloorNWID, &nFLoorNWID, 4);
}
bool GetSaveFloorNWID(int32_t& nFLoorNWID, int32_t part) {
    return ReadPart(part, kBlockFloorNWID, nFLoorNWID);
}

// A positive wizard id decides at once; otherwise the name does, and a name that cannot be read
// counts as no match.
bool CheckExceptCoop(int32_t part) {
    if (Kxi_GetWizardID(part) > 0)
        return true;
    char name[260] = {};
    if (Kxi_GetPartsName(part, name) != 0)
        return false;
    name[sizeof name - 1] = '\0';
    return std::strcmp(name, kElevationGrid) == 0;
}
bool CheckInterior(int32_t part) {
    return IsWorkKind(part, kWorkInterior);
}
bool CheckRoof(int32_t part) {
    return IsWorkKind(part, kWorkRoof);
}
void IsTopParts(int32_t part, bool& top) {
    top = part == 0;
}
bool GetNWizID(int32_t part, int32_t& id) {
    return ReadPart(part, kBlockNWID, id);
}
void SetNWizID(int32_t part, int32_t id) {
    Kxi_SetPartsExtendBlockDataEx(part, kBlockNWID, &id, 4);
}

// Looks at the direct parent only, so a part deeper down qualifies just when that parent is an
// interior or a roof.
bool MayCarryId(int32_t part) {
    return !CheckExceptCoop(part) && EligibleParent(Kxi_GetParentPartsIndex(part));
}

// The id itself is not used; reading it only shows whether there is a block to delete.
void DeleteNWID(int32_t part) {
    int32_t id = 0;
    if (GetNWizID(part, id))
        Kxi_DeletePartsExtendBlockEx(part, kBlockNWID);
}

// Calls itself for each child, so the whole subtree below the part is covered.
void StripNWIDs(int32_t part) {
    DeleteNWID(part);
    int32_t copied = -1;
    GetCopyNWID(part, copied);
    if (copied != -1)
        Kxi_DeletePartsExtendBlockEx(part, kBlockCopyNWID);
    ForEachChild(part, [](int32_t child) { StripNWIDs(child); });
}

} // namespace tessaline::CommandForm
