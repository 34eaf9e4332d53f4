// The keys of the view pane that has the focus: the arrows move, turn or scale the selected
// part or shape by grid steps as one undo record; Space steps the selection through the objects
// found under the last mouse press.
#pragma once

#include <cstdint>

namespace tessaline {
class MainWindowForm;
}

namespace tessaline::MainWindow {

// Kept in the view folder's state (view/ViewState.h).
struct MainWindowPanekeysValues {
    // True from the start and after every release of Space: one press steps the pick once.
    bool SpaceKeyReleased = true;
};

void DrawAreaPicture_KeyDown(int16_t pane, int16_t KeyCode, int16_t Shift);
// A space (32) or an ideographic space (U+3000) goes on as key 32 without modifiers.
void DrawAreaPicture_KeyPress(int16_t pane, int32_t KeyAscii);
// The panes' key presses to the handlers above; a held key's repeats press again but do not
// release, so Space steps once per press.
void ConnectPaneKeys(MainWindowForm& window);
// The selection by a press in the wizard and plug-in pick mode (command mode 9): a shape of the
// current level part, or the child of the level part that holds what was hit. The selection is
// not shown by the engine; the pick's result is returned.
int32_t PickAndSelectAtPoint(int16_t pane, float x, float y, float pickOption, int16_t shift);

} // namespace tessaline::MainWindow
