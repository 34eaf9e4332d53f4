// The rebuild merge: a new scene script of the house is loaded into a temporary part and merged
// with the old floor-plan part by floor-plan object id. What the floor plan owns (walls, floors,
// roofs) comes from the new model but keeps the user's textures, motions and children; what the
// user owns (placed fittings, user parts) stays and moves to its new place. Also the lighter
// replacement of the exterior shapes after a batch exterior change (command 134).
#pragma once

#include <cstdint>
#include <vector>

namespace tessaline::CommandForm {

// Floor-plan ids and the parts that carry them, side by side, and the entry count; the arrays
// grow ten at a time as entries come.
struct NWIDTable {
    std::vector<int32_t> ids = std::vector<int32_t>(11, 0);
    std::vector<int32_t> parts = std::vector<int32_t>(11, 0);
    int32_t count = 0;
    // The position of the first entry with the id, or -1.
    int32_t Find(int32_t id) const;
};

// A user part (work id -1) or a placed part (work flags bit 3): kept across a rebuild.
bool IsKeptPart(int32_t part);

// Lists the part and, below it, every part with an id; kept parts are listed but not entered
// (the root call always enters).
void CollectNWIDTable(int32_t part, NWIDTable& table, bool root);
// Normal rebuild (script kind 4).
void MergeRebuiltParts(const NWIDTable& olds, const NWIDTable& news);
// Parts rebuild (script kind 18): only kept parts are re-placed, under `oldParent` or the old
// part of their parent's id.
void MergeRebuiltPlacedParts(const NWIDTable& olds, const NWIDTable& news, int32_t oldParent,
                             int32_t tempPart);
// New parts the floor plan marks as copies of old ones (block 304) become engine copies of them.
void ApplyCopiedParts(const NWIDTable& olds, NWIDTable& news);
// New kept parts without an old one take the script's extended information as their own.
void CopyUnmatchedPartsInfo(const NWIDTable& olds, const NWIDTable& news);
// After a first build: every kept part takes the script's extended information as its own.
void CopyNewBuildPartsInfo();
// Walk-path actions on old parts point at the new part of the same id.
void RemapPathActions(const NWIDTable& olds, const NWIDTable& news);
void CopyPartsTextures(int32_t from, int32_t to);
void CopyPartsActions(int32_t from, int32_t to);
void CopyPartsAttributes(int32_t from, int32_t to);
// The child's position among the parent's children, -1 when it is none of them.
void GetChildPosition(int32_t parent, int32_t child, int32_t& position);
// The wall group the floor plan built among the children of `part` (work kind 9), or -1.
void FindPlanWallsChild(int32_t part, int32_t& child);
// Moves the wall group under the parent and back to `position` among its children.
void MoveWallsToPosition(int32_t wallGroup, int32_t parent, int32_t position);
// Command 134: the exterior shapes of the floor-plan part (-1 look it up) from the answer's script.
void ProcShapeReplace(int32_t part);
void ReplaceStructureShapes(const NWIDTable& olds, const NWIDTable& news);
// Deletes the structure shapes of the model, last first; mode 10 only the coping ("笠木").
void DeleteStructureShapes(int32_t model, int32_t mode);

} // namespace tessaline::CommandForm
