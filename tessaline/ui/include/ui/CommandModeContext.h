// QW_UICTL: what a command mode change tells the folders whose menu items follow it. The ui
// folder fills one context per SetCommandMode and hands it, read-only, to each owner's mode
// state; the owner decides its own items from it (and from its own values), in its own record.
#pragma once

#include "shell/CommandMode.h"
#include "shell/MainWindow_menus.h"
#include "shell/MenuDecisions.h"

#include <cstdint>

namespace tessaline::QW_UICTL {

struct CommandModeContext {
    CommandMode Mode = CommandMode::Idle;
    // The parts tree window is open.
    bool TreeOpen = false;
    // In walk-through (mode 15): a path being recorded, or one played back; neither is walking.
    bool WalkRecording = false;
    bool WalkPlayback = false;
    // The selection: the part (-1 none), a shape's model (-1 none), a whole shape, and whether
    // the working level is below the model's top.
    int32_t SelectedPart = -1;
    int32_t ShapeModel = -1;
    bool ShapeSelected = false;
    bool BelowTopLevel = false;
    // The level part, or the layer part in the layer mode: where the model's output starts.
    int32_t WorkingPart = 0;
    // The light or daylight palette shown.
    bool LightPalettesShown = false;
    // New objects snap to the grid.
    bool GridAlign = false;
    // The running output-range editor's step and status (0 when none runs).
    int16_t OutputRangeMode = 0;
    int16_t OutputRangeStatus = 0;
};

// An owner's mode state: called on every SetCommandMode, after the ui folder's own items.
using ModeMenuOwner = void (*)(const CommandModeContext& context);
// Each folder's installer adds its own, once.
void AddModeMenuOwner(ModeMenuOwner owner);

} // namespace tessaline::QW_UICTL
