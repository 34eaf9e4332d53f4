// Light-parts linking: the floor-plan program knows which rooms and parts each lighting fixture
// belongs to and sends that as a tables item (kind 9); a fixture with a light of its own lights
// the listed parts, one without refers to their lights. The floor-plan id table here turns the
// program's ids into part indexes for that and for the other table answers.
#pragma once

#include "channel/CommandForm_merge.h"

#include <cstdint>

namespace tessaline::CommandForm {

// Kept in the channel folder's state (channel/ChannelState.h).
struct CommandFormLightsValues {
    // The form's id table, rebuilt from the model on every use.
    NWIDTable m_WizardIdTable;
};

// Rebuilds the id table from the top part down.
void BuildWizardIdTable();
// The part of the table's first entry with the id.
void WizardIdToPartIndex(int32_t id, int32_t& part, bool& found);
// Reads the tables item of a build (105) or an answer (127) and links the light parts.
void ProcLightParts();
// Asks the floor-plan program for the table of one part (-1 every floor-plan part) and waits,
// with the window's input blocked, until the answer 127 ends the request.
void QueryLightPartsTable(int32_t iPartsIdx);

} // namespace tessaline::CommandForm
