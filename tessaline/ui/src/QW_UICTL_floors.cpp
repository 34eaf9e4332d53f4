// The main window's walk-round path, floor tabs, layer combo and palette drop switches as the
// start-up, the document commands and the save reach them.
#include "ui/QW_UICTL.h"

#include "animation/MainWindow_walk.h"

#include <kx3d/kx3d.h>

#include <QByteArray>

namespace tessaline::QW_UICTL {


// least form: no walk-round path is made yet, so there is none to delete. Owner: animation/,
// the automatic walk-round path.
void DeleteLocusPath() {}
// least form: makes no path. Owner: animation/, the automatic walk-round path.
void CreateLocusPath(int32_t& flag) { (void)flag; }
// least form: looks the tour up by its name; the tour itself is not made yet. Owner:
// animation/, the automatic walk-round path.
int32_t FindLocusPath() {
    const QByteArray wanted = MainWindow::Walk.TurnCaption.toUtf8();
    char name[KX_TEXT_CAPACITY + 4] = {};
    for (int32_t id = Kxi_GetViewNameTop(2, name); id >= 0; id = Kxi_GetViewNameNext(2, name))
        if (wanted == name)
            return id;
    return -1;
}

// least form: the editing menus stay as the command mode sets them. Owner: ui/, the command
// modes of the menus.
void ShowEditingMenus(bool show) { (void)show; }

void SetPaletteDropFlag(bool flag) { PaletteDropFlag = flag; }

// least form: the panes have no texture tiling yet. Owner: materials/, the texture tile
// slider.
void EnableTextureTiling(bool on) { (void)on; }

// The floor tabs and the placement layer lists are in QW_UICTL_floorlists.cpp.

} // namespace tessaline::QW_UICTL
