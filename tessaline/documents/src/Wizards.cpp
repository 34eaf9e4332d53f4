/*
 * Runs the plug-ins and turns the script a run leaves behind into a part of the model.
 * BuildPlugInMenu fills the menu from the engine's list, and ModelPlugIn_Click goes from a caption
 * back to the program and calls Kxb_PlugInExeute, which hides the main window, waits for the
 * program and loads the script within one undo recording. A re-edit comes in through
 * Mai_PreBackWizard, which needs the part selected and has to run before Mai_ExeWizard2 starts the
 * program.
 */
#include "documents/MainWindow_wizards.h"
#include "shapes/MenuItemStates.h"

#include "documents/DocumentsState.h"
#include "documents/MainWindow_outside.h"
#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/MainWindow_parts.h"
#include "parts/PRT_ALOC.h"
#include "parts/PartsState.h"
#include "shapes/Mdl_Forms.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/MainWindow_state.h"
#include "shell/QW_PROC.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/UiState.h"
#include "view/MainWindow_viewcmds.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tessaline::MainWindow {

namespace {

constexpr int32_t kFloorPlanPlugIn = 2;

// The part of the result that sits directly under the placement parent: the part itself, or
// its ancestor below the parent (a renewal under a deeper parent); the part when there is none.
int32_t ResultPart(int32_t part, int32_t parent) {
    // Climbs one parent at a time, and the guard ends the walk should the links form a ring. With
    // parent 3 and the chain 9, 7, 3, the first step moves p from 9 to 7, the second finds 3 above
    // it and returns 7.
    for (int32_t p = part, guard = 0; p >= 0 && guard < 4096; ++guard) {
        const int32_t up = Kxi_GetParentPartsIndex(p);
        if (up == parent)
            return p;
        // The top is reached, or a part that names itself as parent, without meeting the wanted
        // one.
        if (up < 0 || up == p)
            break;
        p = up;
    }
    return part;
}

} // namespace

void BuildPlugInMenu() {
    int32_t count = 0;
    // The engine holds the place in this walk: each Kxi_GetPlugInNextNum goes on from here, so no
    // second walk may start before the loop is done.
    int32_t id = Kxi_GetPlugInFirstNum(&count);
    // Reset ahead of the early returns, so a menu left unfilled counts no items.
    Docs().PlugInMenuCount = 0;
    if (!HasMenu(QStringLiteral("ModelPlugIn"), 0))
        return;
    if (count <= 0) {
        HidePlugInItems();
        return;
    }
    QMenu* menu = SubMenu(QStringLiteral("ModelCreateMenu"));
    char name[KX_TEXT_CAPACITY] = {};
    Kxi_GetPlugInName(id, name);
    ShowPlugInItem(menu, 0, QString::fromUtf8(name), true);
    int16_t i = 1;
    id = Kxi_GetPlugInNextNum();
    // The walk ends at 0 (the engine also answers -1 past the last one).
    for (; i < count && id != 0 && id != -1; ++i) {
        char entry[KX_TEXT_CAPACITY] = {};
        Kxi_GetPlugInName(id, entry);
        ShowPlugInItem(menu, i, QString::fromUtf8(entry), id != kFloorPlanPlugIn);
        id = Kxi_GetPlugInNextNum();
    }
    // The number of items really filled, which can be below count: if count is 5 and the walk ends
    // after the third plug-in, i is 3.
    Docs().PlugInMenuCount = i;
}

void Kxb_PlugInExeute(int32_t id, const QString& name, const QString& program,
                      const QString& parameterFile, int16_t renewal) {
    // Leftovers have to go before the run, because a script found afterwards is the only sign that
    // the program delivered a result.
    QW_PROC::RemoveStalePlugInFiles();
    const QString script = QW_PROC::PlugInScriptPath();
    FormHide();
    QW_PROC::RunAndWait(program, QW_PROC::PlugInCommandLine(program, parameterFile));
    const auto& sel = CurrentSelection();
    const int32_t parent = Ui().PartsLayerMode != 0 ? sel.LayerPart : sel.LevelPart;
    auto* w = MainWindowForm::InstanceIfLoaded();
    // No script means no result: the window comes back, and neither the model nor the undo history
    // has been touched.
    if (!QFileInfo::exists(script)) {
        if (w)
            w->show();
        return;
    }
    Undo().BeginRecording(26, QStringLiteral("形状作成"),
                          QStringLiteral("形状作成:Kxb_PlugInExecute"));
    KxVec3 oldPos{}, oldRot{}, oldSize{};
    int32_t group = 2, reserved = 0, part = -1;
    // A renewal replaces the selected part at its place. With no part to replace (a plug-in
    // asked for by the start file or the command channel before anything is selected) there is
    // no old place either, and the result is placed as a new part.
    const bool renewing = renewal != 0 && parent != -1 && sel.SelectedPart > 0;
    if (parent == -1) {
        part = Kxi_CreateChildParts(0);
    } else if (renewing) {
        const int32_t old = sel.SelectedPart;
        // Group, offset and parent are read while the old part still exists; after Kxi_DeleteParts
        // its index can no longer be asked.
        Kxi_GetPartsVisibleGroup(old, &group, &reserved);
        Kxi_GetPartsOffset(old, &oldPos, &oldRot, &oldSize);
        const int32_t oldParent = Kxi_GetParentPartsIndex(old);
        Kxi_DeleteParts(old);
        // The old part may have sat deeper than the placement parent. The new one goes to the same
        // depth, which is why ResultPart has to climb afterwards.
        part = Kxi_CreateChildParts(oldParent >= 0 ? oldParent : parent);
    } else {
        part = Kxi_CreateChildParts(parent);
    }
    Kxi_SetPartsVisibleGroup(part, group);
    const bool loaded =
        part >= 0 && Kxi_LoadScript(part, QFile::encodeName(script).constData(), 0) >= 0;
    if (loaded) {
        Kxi_SetWizard(part, id, name.toUtf8().constData(), QFile::encodeName(program).constData(),
                      QFile::encodeName(parameterFile).constData());
        // The wizard record stays on the part that took the script, while selection and placement
        // below apply to the part directly under the placement parent.
        const int32_t result = parent == -1 ? part : ResultPart(part, parent);
        KxVec3 pos{}, rot{}, size{};
        Kxi_GetPartsOffset(result, &pos, &rot, &size);
        PRT_ALOC::ClearSelection();
        SelectPart(result);
        if (renewing) {
            // Position and rotation come from the old part, but the size is the new result's own,
            // as the run may have changed it.
            Kxi_SetPartsOffset(result, &oldPos, &oldRot, &size);
        } else {
            const KxVec3 at{0, -10000, 0}, none{0, 0, 0};
            Kxi_SetPartsOffset(result, &at, &none, &size);
            // The program fits the panes, not the user: the navigation keeps its view.
            AllViewMenu_CB(0, true, false);
        }
        Kxi_SelectParts(result);
        QW_MAIN::SetPartHandles(result);
        MarkModified();
        // Wiz_AskForm::Message reads this ID to choose its text; a floor plan keeps it.
        if (id != kFloorPlanPlugIn)
            Kxi_ClearWizardPartsID(part);
    }
    if (w)
        w->show();
    QW_MAIN::RedrawAllViews();
    if (Parts().TreeWindowOpen != 0)
        LEV_PRT::MarkCurrentLevelNodes(sel.LevelPart, sel.SelectedPart);
    // The recording must not stay open. It is dropped when the load fails and also when no part
    // could be created, since the load is then not tried.
    if (loaded)
        Undo().EndRecording();
    else
        Undo().CancelRecording();
    QW_UICTL::UpdateUndoMenus();
}

void ModelPlugIn_Click(int16_t Index) {
    if (!HasMenu(QStringLiteral("ModelPlugIn"), Index))
        return;
    // The caption is the key for both lookups below, so it has to match the engine's plug-in name
    // exactly as BuildPlugInMenu set it.
    const QByteArray name = PlugInItemCaption(Index).toUtf8();
    char exe[KX_TEXT_CAPACITY] = {};
    Kxi_GetPlugInExePathforName(name.constData(), exe);
    const int32_t id = Kxi_GetPlugInNumforName(name.constData());
    const QString parameters = QW_PROC::PlugInParameterPath();
    // A menu call makes a new part, so no parameters of an earlier run may reach the program.
    QFile::remove(parameters);
    Kxb_PlugInExeute(id, QString::fromUtf8(name), QFile::decodeName(exe), parameters, 0);
    const int32_t selected = CurrentSelection().SelectedPart;
    if (Shell().CommandMode != CommandMode::PickResult && selected != 0 && selected != -1)
        QW_UICTL::SetCommandMode(CommandMode::PartSelected);
    UpdateReCalcWireFlag();
}

void Mai_PreBackWizard() {
    auto& h = HandOff();
    const QDir work(Shell().TempWorkDir);
    h.ScriptPath = work.filePath(QStringLiteral("~QWWIZ.QWS"));
    h.ParameterPath = work.filePath(QStringLiteral("~QWWIZ.QWP"));
    // Both files go before Kxi_GetWizard is handed the parameter path. An old script left here
    // would be taken for a result by FinishExternalRun.
    QFile::remove(h.ScriptPath);
    QFile::remove(h.ParameterPath);
    int32_t id = 0;
    char name[KX_TEXT_CAPACITY] = {}, exe[KX_TEXT_CAPACITY] = {};
    Kxi_GetWizard(CurrentSelection().SelectedPart, &id, name, exe,
                  QFile::encodeName(h.ParameterPath).constData());
    // Mai_ExeWizard2 puts this ID back after a plug-in run; for a wizard found by name,
    // StartWizard writes these fields anew.
    h.WizardId = id;
    h.WizardName = QString::fromUtf8(name);
    h.ProgramPath = QString::fromUtf8(exe);
}

} // namespace tessaline::MainWindow
