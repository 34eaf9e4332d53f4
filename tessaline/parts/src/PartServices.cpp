// The tables through which the parts folder asks the folders above it; each is filled by the
// folder that owns what it asks.
#include "parts/PartAnimations.h"
#include "parts/PartLights.h"
#include "parts/PartMaterials.h"
#include "parts/PartServices.h"

#include "parts/ActionView.h"
#include "parts/LEV_PRT.h"
#include "parts/MainWindow_editcmds.h"
#include "parts/MainWindow_levels.h"
#include "parts/MenuItemStates.h"
#include "parts/PRT_ALOC.h"
#include "ui/FeatureSteps.h"
#include "parts/ActionView.h"

namespace tessaline::parts {

// The table is built on the first call, so a folder may fill it at start-up whatever the order of
// static objects. Callers share this one object and test an entry before calling it.
PartLights& PartLightsTable() {
    static PartLights lights;
    return lights;
}

AnimationDialogs& AnimationDialogsTable() {
    static AnimationDialogs dialogs;
    return dialogs;
}

ScheduleKeys& ScheduleKeysTable() {
    static ScheduleKeys keys;
    return keys;
}

WalkExits& WalkExitsTable() {
    static WalkExits exits;
    return exits;
}

ShapeDialogs& ShapeDialogsTable() {
    static ShapeDialogs dialogs;
    return dialogs;
}

// Pasting and replacement both come here: a pasted part uses SetNewNWID, a replacing part
// SetupNWID, and both then use QueryLightPartsTable.
FloorPlanLink& FloorPlanLinkTable() {
    static FloorPlanLink link;
    return link;
}

// Without DragFileInfo or LoadReplacementParts, Mai_ChangeParts gives up; its palette and texture
// entries are merely skipped when empty.
DroppedItems& DroppedItemsTable() {
    static DroppedItems items;
    return items;
}

SelectionMaterials& SelectionMaterialsTable() {
    static SelectionMaterials materials;
    return materials;
}

PartMaterials& PartMaterialsTable() {
    static PartMaterials materials;
    return materials;
}

PartWizards& PartWizardsTable() {
    static PartWizards wizards;
    return wizards;
}

} // namespace tessaline::parts

namespace tessaline::MainWindow {

// Works the other way round: it puts this folder's functions into tables that other code calls. It
// has to run before the first mode change that relies on them.
void ConnectPartsServices() {
    MainWindow::PaletteModeStepsTable().SwitchActionView = &ActionView::SwitchActionView;
    auto& mode = MainWindow::ModeChangeStepsTable();
    mode.ClearSelection = &PRT_ALOC::ClearSelection;
    mode.Mai_DispSelectLevel = &Mai_DispSelectLevel;
    mode.MarkCurrentLevelNodes = &LEV_PRT::MarkCurrentLevelNodes;
    mode.EnableTreeLevelUp = &LEV_PRT::EnableTreeLevelUp;
    MainWindow::MenuItemSettersTable().SetUndoMenuState = &SetUndoMenuState;
}

} // namespace tessaline::MainWindow
