// The shape property dialogs, one per shape kind, as the selection code reaches them.
#pragma once

#include "shapes/MDL_MAIN.h"
#include "ui/QW_MAIN_window_helpers.h"
#include "ui/UiState.h"

#include <cstdint>

namespace tessaline::Mdl_Forms {
// Makes the open dialog of that shape-dialog word (0 polyhedron ... 10 roof, 99 box) read the
// offset buffer again; other words do nothing.
void Mdl_SetData(int16_t dialogWord);
// Shows the property dialog of the shape kind (0 polyhedron ... 10 roof, 99 box) modeless over
// the main window; false when none opened.
bool ShowShapeDialog(int16_t kind);
// The same for the shape the creation menu has just made, as a window of its own with no owner:
// the main window may come in front of it.
bool ShowNewShapeDialog(int16_t kind);
} // namespace tessaline::Mdl_Forms

namespace tessaline::QW_MAIN {
// Kept in the shapes folder's state (shapes/ShapesState.h).
struct ShapeFormValues {
    // The basic-shape kind the shape creation menu last chose, -1 none; kept with the command
    // mode's menus, which put the check mark back on it (ui/QW_UICTL.h).
    int16_t& CurrentShapeKind = Ui().CurrentShapeKind;
};
} // namespace tessaline::QW_MAIN

namespace tessaline::MainWindow {
// The basic-shape menu: shape creation by kind (0 floor or ceiling ... 10 sweep, 11 plug-in):
// a drag in the panes with the mouse method, else at once at the centre of the views.
void ModelCreate_Click(int16_t Index);
// Sets the mouse creation of menu item Index (0 to 10) up: its guidance, kind, outline,
// divisions, height step and pointer, command mode 12 at its first step.
void StartShapeDrag(int16_t Index);
// The plug-in creation: the plug-in list, the run and the loading of its script into a new
// plug-in shape of the current level's model.
void Mai_PluginModelCreate();
// What the folders below ask of the shapes (the view's shape creation on the panes and the
// sweep route), filled once by the start-up's list before any window exists.
// It also gives the shape creation menu's check the panes' rubber bands and the parts' property command
// the shapes' dialogs; called once by the start-up, before any window exists.
void ConnectShapesServices();
} // namespace tessaline::MainWindow

