// The main window's walk-round path, floor tabs, layer combo and palette drop switches as the
// start-up, the document commands and the save reach them.
#include "ui/QW_UICTL.h"

namespace tessaline::QW_UICTL {


// least form: no walk-round path is made yet, so there is none to delete. Owner: animation/,
// the automatic walk-round path.
void DeleteLocusPath() {}
// least form: makes no path. Owner: animation/, the automatic walk-round path.
void CreateLocusPath(int32_t& flag) { (void)flag; }

// least form: the editing menus stay as the command mode sets them. Owner: ui/, the command
// modes of the menus.
void ShowEditingMenus(bool show) { (void)show; }

void SetPaletteDropFlag(bool flag) { PaletteDropFlag = flag; }

// least form: the panes have no texture tiling yet. Owner: materials/, the texture tile
// slider.
void EnableTextureTiling(bool on) { (void)on; }

// least form: the window has no floor tabs yet. Owner: ui/, the floor tabs.
void MarkFloorTabs(const QString& pattern, bool flag) {
    (void)pattern;
    (void)flag;
}
// least form: no floor tab to select. Owner: ui/, the floor tabs.
void SelectFloorTab(int16_t tab) { (void)tab; }
// least form: no floor tab is shown. Owner: ui/, the floor tabs.
int16_t CurrentFloorTab() { return -1; }
// least form: no floor tabs are shown yet. Owner: ui/, the floor tabs.
void EnableFloorTabs(bool on) { (void)on; }
// least form: no floor tabs are shown yet. Owner: ui/, the floor tabs.
void MarkAllFloorTabs() {}
// least form: no floor tabs are shown yet. Owner: ui/, the floor tabs.
void RebuildFloorTabs(int16_t from) { (void)from; }
// least form: no floor tabs to remove. Owner: ui/, the floor tabs.
void ClearFloorTabs() {}
// least form: the placement layer combo lists nothing yet. Owner: parts/, the levels and
// layers.
void SelectAllocateLayer(int32_t part) { (void)part; }
// least form: the placement layer combo lists nothing yet. Owner: parts/, the levels and
// layers.
void SelectAllocateFloor(int32_t layer) { (void)layer; }

} // namespace tessaline::QW_UICTL
