// What a part carries for the floor-plan coordination, read and written on the part alone: its
// floor-plan object id (302) and the model-wide values kept in the model's extension blocks:
// saving product (4) and program (300), north direction (301), copied-object id (304) and the
// floor saved on part 0 (310). The id table of the whole model is the channel's
// (channel/CommandForm_nwid.h).
#pragma once

#include <kx3d/kx3d.h>

#include <cstdint>

namespace tessaline::CommandForm {

// Bit 28 of a work id marks a part the floor plan built; its low 16 bits are the kind.
inline constexpr int32_t kWorkPartBit = 0x10000000;
inline constexpr int32_t kWorkInterior = 1, kWorkRoof = 4, kWorkWallGroup = 9;
// Work flags of a part placed whole: the parts below it are not floor-plan objects.
inline constexpr int32_t kWorkPlaced = 8;

// Stores the saving application's code as extension block 300 of the part.
void SetSaveApp(int32_t part, int32_t code);
void SetSaveProduct(int32_t part, int32_t code);
// -1 when the model carries none.
int32_t GetSaveProduct();
// 4 (this program's own save) when the model carries none.
int32_t GetSaveApp();
void SetSaveDirection(int32_t part, double direction);
// 0 when the model carries none.
double GetSaveDirection();
void SetCopyNWID(int32_t part, int32_t id);
// -1 when the part's header carries none.
void GetCopyNWID(int32_t part, int32_t& id);
void SetSaveFloorNWID(int32_t nFLoorNWID, int32_t part);
bool GetSaveFloorNWID(int32_t& nFLoorNWID, int32_t part);

// Wizard parts and the elevation grid take no part in the floor-plan coordination.
bool CheckExceptCoop(int32_t part);
bool CheckInterior(int32_t part);
bool CheckRoof(int32_t part);
void IsTopParts(int32_t part, bool& top);
bool GetNWizID(int32_t part, int32_t& id);
void SetNWizID(int32_t part, int32_t id);
// Strips every id below the part, so parts read from files never bring another model's ids.
void StripNWIDs(int32_t part);

// The engine's work id and flags of a part; -1 and 0 for an ordinary part.
void WorkId(int32_t part, int32_t& id, int32_t& flags);
// Whether the part may carry an id of its own: no wizard part or grid, below the top part, an
// interior or a roof.
bool MayCarryId(int32_t part);
// Takes the part's own id away, when it has one.
void DeleteNWID(int32_t part);

// Calls f with each child part of the part, in the engine's order.
template <typename F> void ForEachChild(int32_t part, F&& f) {
    const int32_t n = Kxi_GetChildPartsNum(part);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t child = Kxi_GetChildPartsIndex(part, i);
        if (child >= 0)
            f(child);
    }
}

} // namespace tessaline::CommandForm
