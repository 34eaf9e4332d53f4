// The main window's walk-round path, floor tabs, layer combo and palette drop switches as the
// start-up, the document commands and the save reach them.
#include "ui/QW_UICTL.h"

#include "dragdrop/DropState.h"
#include "materials/DragDropMat.h"
#include "materials/Tex_Tile.h"
#include "shell/AppInfo.h"
#include "ui/QW_UICTL_modes.h"

namespace tessaline::QW_UICTL {



// least form: the editing menus stay as the command mode sets them. Owner: ui/, the command
// modes of the menus.
void ShowEditingMenus(bool show) { (void)show; }

void SetPaletteDropFlag(bool flag) { PaletteDropFlag = flag; }

namespace {
bool TileOn = false;
}

// Tiling is on only while a texture file is remembered; the product line's drop-range buttons
// go off with it.
void EnableTextureTiling(bool on) {
    TileOn = on && MainWindow::TileTextureSet;
    Tex_Tile::ShowTileControls(TileOn);
    if (!on && App().IsTessaform())
        MaterialDrag().SetRangeBtnEnabled(0);
}

bool IsTextureTiling() {
    return TileOn;
}

// The floor tabs and the placement layer lists are in QW_UICTL_floorlists.cpp.

} // namespace tessaline::QW_UICTL
