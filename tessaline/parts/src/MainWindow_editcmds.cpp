#include "parts/MainWindow_editcmds.h"

#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/Lev_WindowForm.h"
#include "parts/MainWindow_parts.h"
#include "parts/PRT_ALOC.h"
#include "lighting/LightViewControl.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/guidance.h"
#include "shell/qw_main/redraw.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_modes.h"
#include "materials/MainWindow_palette_modes.h"
#include "view/MainWindow_mouse.h"
#include "view/MainWindow_viewcmds.h"

#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>

namespace tessaline::MainWindow {

namespace {
bool WallHoleOn() {
    return HasMenu(QStringLiteral("OpenWindowMode")) &&
           Menu(QStringLiteral("OpenWindowMode")).Checked();
}
void DefaultPointer() {
    if (MainWindowForm* w = MainWindowForm::InstanceIfLoaded())
        w->unsetCursor();
}
void StoreEnvironmentLong(const char* name, int32_t value) {
    const int32_t key = Kxi_RegOpenKey("Environment");
    Kxi_RegSetValueLong(key, name, value);
    Kxi_RegCloseKey(key);
}
} // namespace

void RefreshAfterUndo(int32_t type) {
    // The layer lists, palettes, views and lights that an undo of some types must follow.
    // least form: the lists and palettes they refresh are not built yet. Owner: parts/, the
    // edit commands.
    if (type == 36 || type == 37)
        if (MainWindowForm::IsLoaded() && form().ShellControls && Controls().LightPalette)
            Controls().LightPalette->Undo(type);
    auto& s = CurrentSelection();
    s.SelectedPart = s.ShapeModel = s.ShapeNumber = s.ShapeKind = -1;
    PickedHandle = -1;
    if (CommandMode == 2 || CommandMode == 4 || CommandMode == 21)
        CommandMode = 1;
    // These undo types change the part hierarchy the open tree shows.
    if ((type == 4 || type == 5 || type == 15) && LEV_PRT::TreeWindowOpen == -1)
        if (Lev_WindowForm* tree = Lev_WindowForm::InstanceIfLoaded())
            tree->Kxb_FormInit();
}

void PartsLevelViewMenu_Click() {
    QW_MAIN::ShowGuidance(QStringLiteral("PartsLevelView"));
    LEV_PRT::TreeWindowOpen = -1;
    Lev_WindowForm::Instance().Show(MainWindowForm::InstanceIfLoaded());
    QW_UICTL::SetCommandMode(CommandMode);
}

void UndoMenu_Click(int16_t Index) {
    int32_t type = 0;
    if (Index == 0) {
        QW_MAIN::ShowGuidance(QStringLiteral("Undo"));
        type = Undo().UndoType(1);
        Undo().Undo(1);
    } else if (Index == 1) {
        QW_MAIN::ShowGuidance(QStringLiteral("Redo"));
        type = Undo().RedoType(1);
        Undo().Redo(1);
    }
    RefreshAfterUndo(type);
    QW_UICTL::SetCommandMode(CommandMode);
    QW_MAIN::RedrawAllViews();
}

void EditModeMenu_Click() {
    CancelPickModes();
    SetLightEditMode(false);
    AbortSunnyPalette();
    QW_MAIN::ShowGuidance(QStringLiteral("EditMode"));
    if (!WallHoleOn())
        DefaultPointer();
    const auto& s = CurrentSelection();
    QW_UICTL::SetCommandMode(s.SelectedPart != -1 ? 2 : s.ShapeModel != -1 ? 4 : 1);
}

void DeselectMenu_Click() {
    QW_MAIN::ShowGuidance(QStringLiteral("Deselect"));
    CancelPickModes();
    PRT_ALOC::ClearSelection();
    if (!WallHoleOn())
        DefaultPointer();
    QW_MAIN::RedrawAllViews();
    QW_UICTL::SetCommandMode(1);
}

void AlignToGridMenu_Click() {
    QW_UICTL::EnableTextureTiling(false);
    QW_MAIN::ShowGuidance(QStringLiteral("AlignToGrid"));
    const int32_t m = Kxi_GetGridMode();
    const int32_t mode = ((m & 1) ? m - 1 : m + 1) & 11;
    Kxi_SetGridMode(mode);
    StoreEnvironmentLong("GridMode", mode);
    QW_UICTL::SetCommandMode(CommandMode);
}

void GravityMenu_Click() {
    auto& s = CurrentSelection();
    s.GravityOn = s.GravityOn != 0 ? 0 : -1;
    StoreEnvironmentLong("GravityMode", s.GravityOn);
    QW_UICTL::SetCommandMode(CommandMode);
}

void PersAxisSetMenu_Click(int16_t Index) {
    static const char* const keys[] = {"AxisXY", "AxisXZ", "AxisYZ"};
    if (Index < 0 || Index > 2)
        return;
    QW_MAIN::ShowGuidance(QString::fromLatin1(keys[Index]));
    auto& s = CurrentSelection();
    const QString name = QStringLiteral("PersAxisSetMenu");
    if (HasMenu(name, static_cast<int16_t>(s.PerspectivePlane)))
        Menu(name, static_cast<int16_t>(s.PerspectivePlane)).SetChecked(false);
    s.PerspectivePlane = Index;
    if (HasMenu(name, Index))
        Menu(name, Index).SetChecked(true);
    QW_MAIN::RedrawView(3, false);
}

// least form: deletes nothing yet. Owner: parts/, the edit commands.
void DeleteMenu_Click() {}
// least form: the mode does not start yet. Owner: parts/, the edit commands.
void OpenWindowMode_Click() {}

void ConnectEditCommands() {
    SetMenuHandler(QStringLiteral("DeleteMenu"), [](int16_t) { DeleteMenu_Click(); });
    SetMenuHandler(QStringLiteral("OpenWindowMode"), [](int16_t) { OpenWindowMode_Click(); });
    SetMenuHandler(QStringLiteral("UndoMenu"), [](int16_t i) { UndoMenu_Click(i); });
    SetMenuHandler(QStringLiteral("EditModeMenu"), [](int16_t) { EditModeMenu_Click(); });
    SetMenuHandler(QStringLiteral("DeselectMenu"), [](int16_t) { DeselectMenu_Click(); });
    SetMenuHandler(QStringLiteral("AlignToGridMenu"), [](int16_t) { AlignToGridMenu_Click(); });
    SetMenuHandler(QStringLiteral("GravityMenu"), [](int16_t) { GravityMenu_Click(); });
    SetMenuHandler(QStringLiteral("PersAxisSetMenu"),
                   [](int16_t i) { PersAxisSetMenu_Click(i); });
    SetMenuHandler(QStringLiteral("PartsLevelViewMenu"),
                   [](int16_t) { PartsLevelViewMenu_Click(); });
    ConnectPartsCommands();
}

} // namespace tessaline::MainWindow
