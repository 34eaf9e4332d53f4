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

void PasteMenu_Click() {
    auto& sel = CurrentSelection();
    if (sel.BufferKind != 2 || Kxi_CheckPartsBuffer() != 1)
        return;
    Undo().BeginRecording(1, QStringLiteral("貼り付け"), QStringLiteral("PasteMenu_Click"));
    PRT_ALOC::ClearSelection();
    const int32_t n = Kxi_PastePartsFromBuffer(sel.LevelPart);
    if (n < 0) {
        Undo().CancelRecording();
        return;
    }
    PRT_ALOC::ApplyPasteStep(n, -1, -1);
    Undo().EndRecording();
    sel.SelectedPart = n;
    Kxi_SelectParts(n);
    QW_MAIN::SetPartHandles(n);
    QW_MAIN::ShowGuidance(QStringLiteral("Paste"));
    if (LEV_PRT::TreeWindowOpen == -1) {
        LEV_PRT::AddChildPartsNode(sel.LevelPart, n, [n] {
            char name[KX_TEXT_CAPACITY] = {};
            Kxi_GetPartsName(n, name);
            name[sizeof name - 1] = '\0';
            return QString::fromUtf8(name);
        }());
        LEV_PRT::MarkCurrentLevelNodes(sel.LevelPart, n);
    }
    Edit3DFlag = 1;
    QW_UICTL::SetCommandMode(2);
    QW_MAIN::RedrawAllViews();
    UpdateReCalcWireFlag();
}

void CreateChildPartsMenu_Click() {
    QW_MAIN::ShowGuidance(QStringLiteral("CreateChildParts"));
    PRT_ALOC::ClearSelection();
    Prt_NameForm::createLevel();
    Edit3DFlag = 1;
}

void ConnectLevelCommands() {
    SetMenuHandler(QStringLiteral("MoveUpMenu"), [](int16_t i) { MoveUpMenu_Click(i); });
    SetMenuHandler(QStringLiteral("PasteMenu"), [](int16_t) { PasteMenu_Click(); });
    SetMenuHandler(QStringLiteral("CreateChildPartsMenu"),
                   [](int16_t) { CreateChildPartsMenu_Click(); });
}

} // namespace tessaline::MainWindow
