// The lighting folder's program-wide values in one object, kept for the whole run:
// Lighting().Lights.LightEntries (LIT_MAIN::state()). ResetLightingState() puts them all back
// to the values the program starts with.
#pragma once

#include "lighting/LIT_MAIN.h"
#include "lighting/Lit_NewForm.h"
#include "lighting/Lit_SunDirect.h"
#include "lighting/PartsLightForm.h"
#include "shell/MenuDecisions.h"
#include "shell/SubsystemState.h"

#include <cstdint>

namespace tessaline {

struct LightingState {
    // What the command mode last made of this folder's menu items, which they answer from.
    MenuDecisions ModeMenus;
    // The light list and the light dialog's state.
    LIT_MAIN::State Lights;
    // The light dialog's view reset choice while the dialog is not loaded (its opening sets it).
    bool viewResetDefault = true;
    // The sunlight check's marker sphere: its part and colour, -1 while there is none.
    int32_t markerPart = -1, markerColor = -1;
    // The dialogs' values kept between their openings.
    PartsLightFormValues PartsLight;
    Lit_SunDirectValues SunDirect;
    Lit_NewFormValues NewLight;
};

template <> void StateDeleter<LightingState>::operator()(LightingState* p) const;

inline LightingState& Lighting() {
    return FolderState<LightingState>::Get();
}
inline void ResetLightingState() {
    FolderState<LightingState>::Reset();
}

} // namespace tessaline
