// The main window's walk-round path, floor tabs, layer combo and palette drop switches as the
// start-up, the document commands and the save reach them.
#include "ui/QW_UICTL.h"

#include "materials/DragDropMat.h"
#include "materials/Tex_Tile.h"
#include "shell/AppInfo.h"
#include "shell/MainWindow_menus.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/QW_UICTL_tiling.h"
#include "ui/UiState.h"

#include <qtforms/MenuItem.h>

namespace tessaline::QW_UICTL {



// A start straight into walking offers no editing: the Edit and Tool menus go, and come back
// when the walk ends. The command mode sets only their enabled states, never their visibility.
void ShowEditingMenus(bool show) {
    for (const char* name : {"EditMenu", "ToolMenu"})
        if (MainWindow::HasMenu(QString::fromLatin1(name)))
            MainWindow::Menu(QString::fromLatin1(name)).SetVisible(show);
}

void SetPaletteDropFlag(bool flag) {
    Ui().PaletteDropFlag = flag;
}

struct FloorTileValues {
    bool TileOn = false;
};

namespace {
FloorTileValues& Tile() {
    return Made(Ui().FloorTile);
}
}

// Tiling is on only while a texture file is remembered; the product line's drop-range buttons
// go off with it.
void EnableTextureTiling(bool on) {
    Tile().TileOn = on && TileFileSet();
    Tex_Tile::ShowTileControls(Tile().TileOn);
    if (!on && App().IsTessaform())
        MaterialDrag().SetRangeBtnEnabled(0);
}

bool IsTextureTiling() {
    return Tile().TileOn;
}

// The floor tabs and the placement layer lists are in QW_UICTL_floorlists.cpp.

} // namespace tessaline::QW_UICTL

template <>
void tessaline::StateDeleter<tessaline::QW_UICTL::FloorTileValues>::operator()(
    tessaline::QW_UICTL::FloorTileValues* p) const {
    delete p;
}
