// Every feature folder registers its own menu handlers and toolbar commands in its installer;
// the start-up calls them here, once, in the order of the layers. A new menu command is
// registered in its folder's installer, never from another folder, and its row stands in the
// folder's table of menu rows.
#include "app/MainWindow_controls.h"

#include "animation/AnimationCommands.h"
#include "animation/MainWindow_walk.h"
#include "animation/WalkState.h"
#include "channel/CommandForm_requests.h"
#include "channel/ChannelRequests.h"
#include "documents/DocumentsCommands.h"
#include "documents/MainWindow_docs.h"
#include "dragdrop/DragdropCommands.h"
#include "dragdrop/MainWindow_dragparts.h"
#include "lighting/LightPaletteHooks.h"
#include "lighting/LightingCommands.h"
#include "materials/MaterialsCommands.h"
#include "materials/MainWindow_navi.h"
#include "materials/PaletteButtons.h"
#include "output/OutPutRange.h"
#include "output/OutputCommands.h"
#include "parts/MainWindow_editcmds.h"
#include "parts/PartsCommands.h"
#include "shapes/Mdl_Forms.h"
#include "shapes/ShapesCommands.h"
#include "shell/MainWindowForm.h"
#include "view/MainWindow_view.h"
#include "view/ViewCommands.h"

namespace tessaline::MainWindow {

void InstallFeatureCommands() {
    InstallPartsCommands();
    InstallViewCommands();
    InstallShapesCommands();
    InstallLightingCommands();
    InstallOutputCommands();
    InstallAnimationCommands();
    InstallDocumentsCommands();
    InstallMaterialsCommands();
    InstallDragdropCommands();
}

// Each folder's menu rows, kept beside its commands; handed to the base with the upward table,
// before any window exists, since the tree is built with the window, ahead of the installers.
void AddFeatureMenuRows() {
    AddPartsMenuRows();
    AddViewMenuRows();
    AddShapesMenuRows();
    AddLightingMenuRows();
    AddOutputMenuRows();
    AddAnimationMenuRows();
    AddDocumentsMenuRows();
    AddMaterialsMenuRows();
    AddDragdropMenuRows();
}

// What a lower folder asks of a higher one, in tables the lower folder owns, filled by the folder
// that does it, in the order of the layers. Filled with the upward table, before any window
// exists, so that what runs without a window finds them too.
void ConnectFeatureServices() {
    ConnectPartsServices();
    ConnectViewServices();
    ConnectShapesServices();
    ConnectLightingServices();
    ConnectChannelServices();
    ConnectOutputServices();
    ConnectAnimationServices();
    ConnectDocumentsServices();
    ConnectMaterialsServices();
    ConnectDragdropServices();
}

// The events of the controls the load makes in code, which exist only from then on; each
// feature connects its own, in the order of the layers.
void ConnectRuntimeControlEvents() {
    // The main timer's tick: the walk and playback steps, and the idle minute the autosave counts.
    ConnectMainTimer();
    ConnectLightPalettes();
    // The exterior turn's buttons are used from the exterior palette before any walk-through.
    if (form().ShellControls)
        ConnectWalkOptions();
    if (form().ShellControls)
        ConnectPaletteButtonEvents();
    ConnectAllocateCombo(form().AllocateCombo);
}

} // namespace tessaline::MainWindow
