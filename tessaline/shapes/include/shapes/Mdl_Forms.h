// The shape property dialogs, one per shape kind, as the selection code reaches them.
#pragma once

#include "shapes/MDL_MAIN.h"

#include <cstdint>

namespace tessaline::Mdl_Forms {
// Makes the open dialog of that shape-dialog word (0 polyhedron ... 10 roof, 99 box) read the
// offset buffer again; other words do nothing.
void Mdl_SetData(int16_t dialogWord);
// Shows the property dialog of the shape kind (0 polyhedron ... 10 roof, 99 box) modeless over
// the main window; false when none opened.
bool ShowShapeDialog(int16_t kind);
} // namespace tessaline::Mdl_Forms

namespace tessaline::QW_MAIN {
// Kept in the shapes folder's state (shapes/ShapesState.h).
struct ShapeFormValues {
    // The basic-shape kind the shape creation menu last chose, -1 none.
    int16_t CurrentShapeKind = -1;
};
// Puts the check mark of the basic-shape menu on the item of that creation mode (1 to 8 the
// shape kinds, 9 wall, 10 roof, 99 floor or ceiling; others none) and enables the plug-in item
// only with plug-ins registered; -1 (creation ended) also removes the panes' rubber bands.
// In ui/QW_MAIN_window_helpers.cpp.
void CheckShapeCreateMenu(int16_t kind);
} // namespace tessaline::QW_MAIN

namespace tessaline::MainWindow {
// The basic-shape menu: shape creation by kind (0 floor or ceiling ... 10 sweep, 11 plug-in):
// a drag in the panes with the mouse method, else at once at the centre of the views.
void ModelCreate_Click(int16_t Index);
// The plug-ins of the basic-shape menu by entry (the modelling toolbar's 3D polygon and 3D text
// are entries 0 and 1): the plug-in named by the entry runs and its result becomes a new part.
void ModelPlugIn_Click(int16_t Index);
// The plug-in creation: the plug-in list, the run and the loading of its script into a new
// plug-in shape of the current level's model.
void Mai_PluginModelCreate();
// Binds the two to their menu items.
void ConnectShapeCommands();
// The shapes folder's menu commands; called once by the start-up.
void InstallShapesCommands();
} // namespace tessaline::MainWindow

