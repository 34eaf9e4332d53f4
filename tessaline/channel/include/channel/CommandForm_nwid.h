// The floor-plan object ids of the whole model, so that the floor-plan program and this program
// agree which part stands for which floor-plan object: new ids from the generator, the model
// renumbered, the stored views collected and the id table sent. What one part carries is read and
// written in parts/CommandForm_partids.h.
#pragma once

#include "parts/CommandForm_partids.h"

#include <cstdint>

namespace tessaline::CommandForm {

// Gives the part a new id (kept when it has one and `Overwrite` is false), or takes its id away
// when it may not carry one. Only the part itself, never its children.
void SetNewNWID(int32_t part, int16_t Overwrite);
// Strips every id below the part, so parts read from files never bring another model's ids, then
// SetNewNWID.
bool SetupNWID(int32_t part, int16_t Overwrite);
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

namespace tessaline::MainWindow {
// The north direction while the model holds the floor-plan program's house, else 0.
double GetDirection();
} // namespace tessaline::MainWindow
