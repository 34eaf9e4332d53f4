// The floor-plan object ids the parts carry, so that the floor-plan program and this program
// agree which part stands for which floor-plan object, and the model-wide values the channel
// keeps in the model's extension blocks: saving product (4) and program (300), north direction
// (301), copied-object id (304), the part's id (302) and the floor saved on part 0 (310).
#pragma once

#include <cstdint>

namespace tessaline::CommandForm {

// Bit 28 of a work id marks a part the floor plan built; its low 16 bits are the kind.
inline constexpr int32_t kWorkPartBit = 0x10000000;
inline constexpr int32_t kWorkInterior = 1, kWorkRoof = 4, kWorkWallGroup = 9;
// Work flags of a part placed whole: the parts below it are not floor-plan objects.
inline constexpr int32_t kWorkPlaced = 8;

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
// Gives the part a new id (kept when it has one and `Overwrite` is false), or takes its id away
// when it may not carry one. Only the part itself, never its children.
void SetNewNWID(int32_t part, int16_t Overwrite);
// Strips every id below the part, so parts read from files never bring another model's ids, then
// SetNewNWID.
bool SetupNWID(int32_t part, int16_t Overwrite);
void StripNWIDs(int32_t part);
// Forgets every id the generator knows; its errors are of no consequence.
void ClearAllNWIDTable();
// Renumbers from the model (-1 the top part): duplicates get new ids, floor-plan work parts
// without one get theirs, and the stored views are collected again.
void ReloadNWIDs(int32_t part);
void RegisterNWIDs(int32_t part, bool& goOn);
void AddPartsView(int32_t part, int32_t id);
// The id table item: every floor-plan work part with an id, down to the placed parts; empty,
// but still closed, while the model is an old file.
void AddNWIDTable();
void AddNWIDEntries(int32_t part, bool& goOn);

} // namespace tessaline::CommandForm
