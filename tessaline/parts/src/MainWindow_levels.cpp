#include "parts/MainWindow_levels.h"

#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/PRT_ALOC.h"
#include "parts/MainWindow_parts.h"
#include "parts/Prt_NameForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/guidance.h"
#include "shell/qw_main/redraw.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_modes.h"
#include "view/MainWindow_viewcmds.h"

#include <kx3d/kx3d.h>

namespace tessaline::MainWindow {

void Mai_DispSelectLevel(int32_t part, int16_t redraw) {
    auto& sel = CurrentSelection();
    sel.LevelPart = part;
    if (Kxi_SetCurrentParts(part) == 0) {
        Kxi_ViewInitialize();
        Kxi_ViewWholeOrthogonal(1);
        Kxi_ViewWholePerspective(1, 0, 1.0f);
    }
    if (LEV_PRT::TreeWindowOpen == -1)
        LEV_PRT::MarkCurrentLevelNodes(part, sel.SelectedPart);
    if (redraw != 0)
        QW_MAIN::RedrawAllViews();
}

void MoveUpMenu_Click(int16_t Index) {
    auto& sel = CurrentSelection();
    const int32_t old = sel.LevelPart;
    PRT_ALOC::ClearSelection();
    if (Index == 1) {
        Mai_DispSelectLevel(0, 0);
        QW_UICTL::SetCommandMode(1);
    } else {
        if (old == 0)
            return;
        const int32_t up = Kxi_GetParentPartsIndex(old);
        Mai_DispSelectLevel(up < 0 ? 0 : up, 0);
        sel.SelectedPart = old;
        Kxi_SelectParts(old);
        QW_MAIN::SetPartHandles(old);
        QW_UICTL::SetCommandMode(2);
    }
    if (LEV_PRT::TreeWindowOpen == -1)
        LEV_PRT::MarkCurrentLevelNodes(sel.LevelPart, sel.SelectedPart);
    QW_MAIN::RedrawAllViews();
}

void CreateChildPartsMenu_Click() {
    QW_MAIN::ShowGuidance(QStringLiteral("CreateChildParts"));
    PRT_ALOC::ClearSelection();
    Prt_NameForm::createLevel();
    Edit3DFlag = 1;
}

void ConnectLevelCommands() {
    SetMenuHandler(QStringLiteral("MoveUpMenu"), [](int16_t i) { MoveUpMenu_Click(i); });
    SetMenuHandler(QStringLiteral("CreateChildPartsMenu"),
                   [](int16_t) { CreateChildPartsMenu_Click(); });
}

} // namespace tessaline::MainWindow
