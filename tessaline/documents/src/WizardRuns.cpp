// The end of the runs on thread-control element 0: the image tools, the renderers and the
// wizards, whose scene script becomes a new part (a re-edit replaces the old one) or a new model
// for the menu program; and the house defaults a wizard's model brings.
#include "documents/MainWindow_outside.h"
#include "view/MenuItemStates.h"
#include "documents/MainWindow_wizards.h"
#include "documents/CurtainWizard.h"

#include "channel/CommandForm.h"
#include "channel/CommandForm_nwid.h"
#include "channel/CommandForm_pending.h"
#include "channel/WaitForm.h"
#include "documents/Document.h"
#include "documents/DocumentsState.h"
#include "documents/MainWindow_docs.h"
#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/MainWindow_parts.h"
#include "parts/PRT_ALOC.h"
#include "parts/PartsLayers.h"
#include "parts/PartsState.h"
#include "parts/Prt_AllocateForm.h"
#include "shapes/MDL_MAIN.h"
#include "shapes/ShapesState.h"
#include "documents/MaterialRequests.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/QW_REG.h"
#include "shell/QW_UTIL.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/KxRegistClass.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_layers.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/UiState.h"
#include "view/MainWindow_startview.h"
#include "view/MainWindow_view.h"
#include "view/MainWindow_viewcmds.h"
#include "view/VIW_MAIN_navigate.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <controls/Tab3DCR3.h>
#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_error.h>
#include <qtforms/rt_format.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>

namespace tessaline::MainWindow {

namespace {

constexpr int32_t kFloorPlanWizard = 2;

QString WorkFile(const char* name) {
    return QDir(Shell().TempWorkDir).filePath(QString::fromLatin1(name));
}

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

bool PropertySheetOpen() {
    return Prt_AllocateForm::IsLoaded() && Prt_AllocateForm::Instance().isVisible();
}

int32_t PlacementLayer() {
    const auto& sel = CurrentSelection();
    return Ui().PartsLayerMode != 0 ? sel.LayerPart : sel.LevelPart;
}

bool AnyTopPartOfTheFloorPlan() {
    for (int32_t p = Kxi_GetTopPartsIndex(); p >= 0; p = Kxi_GetNextPartsIndex())
        if (Kxi_GetWizardID(p) == kFloorPlanWizard)
            return true;
    return false;
}

void RecordWizard(int32_t part, const HandOffState& h) {
    Kxi_SetWizard(part, h.WizardId, h.WizardName.toUtf8().constData(),
                  h.ProgramPath.toUtf8().constData(), Native(h.ParameterPath).constData());
}

void RestoreSavedCamera(HandOffState& h) {
    if (!h.CameraSaved)
        return;
    QW_UTIL::Vector3D eye{h.SavedEye[0], h.SavedEye[1], h.SavedEye[2]},
        direction{h.SavedDirection[0], h.SavedDirection[1], h.SavedDirection[2]};
    float distance = h.SavedDistance;
    QW_UTIL::SetViewByDirection(0, 0, eye, direction, h.SavedFov, h.SavedBank, distance,
                                h.SavedViewName.toUtf8().constData());
    h.CameraSaved = false;
}

// A result started from the 3D window: the new part takes the place of the re-edit part.
void LoadResultInside(HandOffState& h, int32_t id, const QString& script) {
    const auto& sel = CurrentSelection();
    const bool sizeHandles = Prt_AllocateForm::IsLoaded() &&
                             Prt_AllocateForm::Instance().SizeChangeCheck &&
                             Prt_AllocateForm::Instance().SizeChangeCheck->isChecked();
    Kxi_SelectParts(-1);
    const int32_t sw = sizeHandles ? 7 : 0;
    Kxi_SetHandleControlSW(sw, sw, sw);
    SelectPart(-1);
    ClearShapeSelection();
    SetSelectedShapeKind(-1);
    SetBufferKind(2);
    MarkModified();
    PRT_ALOC::ClearSelection();
    int32_t group = 2, reserved = 0;
    if (Docs().g_ReEditPartsID >= 0)
        Kxi_GetPartsVisibleGroup(Docs().g_ReEditPartsID, &group, &reserved);
    const int32_t part = Kxi_CreateChildParts(sel.LevelPart);
    CommandForm::SetNewNWID(part, -1);
    Kxi_SetPartsVisibleGroup(part, group);
    // A script that does not load keeps the re-edit part; the new part stays beside it, with
    // the wizard recorded, so the wizard can be run on it again.
    const bool loaded = Kxi_LoadWizardScript(part, Native(script).constData(), 0) == 0;
    if (loaded && id != kFloorPlanWizard && Docs().g_ReEditPartsID >= 0 &&
        Docs().g_ReEditPartsID != part)
        Kxi_DeleteParts(Docs().g_ReEditPartsID);
    SetReEditPartsID(-1);
    Mai_CheckHouseParameter();
    const bool selected = Kxi_SelectParts(part) == 0;
    SelectPart(part);
    PRT_ALOC::LoadCurrentOffset();
    // The camera of the last view command; one never read has no direction and is no camera.
    VIW_MAIN::CameraState last = View().DragStartView;
    if (selected && !(last.Direction == QW_UTIL::Vector3D{}))
        QW_UTIL::SetViewByDirection(0, 0, last.Eye, last.Direction, last.Fov, last.Bank,
                                    last.Distance, "現在の視点");
    RecordWizard(part, h);
    PRT_ALOC::ApplyCurrentOffset();
    if (documents::MaterialRequestsTable().ReloadUsedColorList)
        documents::MaterialRequestsTable().ReloadUsedColorList();
    const int32_t level = sel.LevelPart;
    QW_UICTL::RefreshLayerCombo();
    QW_UICTL::SelectAllocateLayer(sel.LevelPart);
    // The list rebuilt on the same level is no change of level: the result stays selected.
    if (sel.LevelPart == level)
        SelectPart(part);
    Mai_PrintGridInterval();
    if (Parts().TreeWindowOpen != 0)
        LEV_PRT::RefreshSelectedPartsNodeName();
    if (HasMenu(QStringLiteral("OpenWindowMode")) &&
        Menu(QStringLiteral("OpenWindowMode")).Checked()) {
        OffsetTriple o = sel.Offset;
        PRT_ALOC::FitWallOpeningToParts(o.Position, o.Rotation, o.Size);
        SetSelectionOffset(o);
    }
    if (id != kFloorPlanWizard)
        Kxi_ClearWizardPartsID(part);
    RestoreSavedCamera(h);
}

// A result the menu program asked for: the new model.
void LoadResultAsModel(HandOffState& h, int32_t id, const QString& script) {
    const int32_t part = Kxi_CreateChildParts(0);
    CommandForm::SetNewNWID(part, -1);
    Kxi_SetPartsVisibleGroup(part, 2);
    Kxi_LoadWizardScript(part, Native(script).constData(), 0);
    Mai_CheckHouseParameter();
    RecordWizard(part, h);
    KeepStartView();
    Kxi_ViewWholeOrthogonal(0);
    Kxi_ViewWholePerspective(0, 0, 0.7f);
    QW_UICTL::RefreshLayerCombo();
    Mai_PrintGridInterval();
    Mai_PartsLayerListToMenu();
    Mai_ViewPointToMenu();
    VIW_MAIN::RebuildViewpointCombo();
    QW_UICTL::SetToolbarSyncEnabled(true);
    MarkModified();
    if (id != kFloorPlanWizard)
        Kxi_ClearWizardPartsID(part);
}

// After any wizard result: everything shown, the grid off, the layer mode as the model asks.
void ResetDisplayAfterResult(int32_t id, bool inside) {
    if (View().PartsDispMode != RoofDisplay::Shown) {
        for (RoofDisplay d : {RoofDisplay::Shown, RoofDisplay::Translucent, RoofDisplay::Hidden})
            CheckPartsDispModeItem(d, d == RoofDisplay::Shown);
        RecordPartsDispMode(RoofDisplay::Shown);
        Kxi_SetPartsDispMode(StoredNumber(RoofDisplay::Shown));
    }
    WallDispModeSelect_CB(0, -1);
    const int32_t grid = Kxi_GetGridMode();
    if (grid & 1)
        Kxi_SetGridMode((grid - 1) & 11);
    QW_MAIN::SetPartsLayerMode(id == kFloorPlanWizard || AnyTopPartOfTheFloorPlan() ? 1 : 0);
    MarkModified();
    if (PropertySheetOpen()) {
        QW_UICTL::SetCommandMode(CommandMode::PartSelected);
        QW_MAIN::SetPartHandles(CurrentSelection().SelectedPart);
    } else {
        if (inside)
            PRT_ALOC::ClearSelection();
        QW_UICTL::SetCommandMode(CommandMode::Select);
    }
}

// A new empty model in place of a run the menu program asked for: after an image tool the
// modified mark goes last, after a cancelled floor plan first.
void StartNewModel(bool unmodifiedFirst) {
    QW_UICTL::SetToolbarSyncEnabled(false);
    if (unmodifiedFirst)
        MarkUnmodified();
    Mai_NewFile(false);
    InitMenu_Click();
    if (!unmodifiedFirst)
        MarkUnmodified();
}

} // namespace

bool RunProgramAsync(int32_t id, const QString& name, const QString& commandLine) {
    return RunJobOnThread(id, name, commandLine);
}

void FinishExternalRun(int32_t& id, int32_t& result) {
    auto& h = HandOff();
    h.Running = false;
    const bool inside = h.ReEdit;
    auto* w = MainWindowForm::InstanceIfLoaded();
    switch (id) {
    case kJobImageTool1:
    case kJobImageTool2:
        if (!inside) {
            SetBusyFlag(0);
            StartNewModel(false);
            return;
        }
        break;
    case kJobRenderClient:
        SetBusyFlag(0);
        if (Render_RenderClientFinished())
            result = kJobRestarted;
        return;
    case kJobCurtainWizard:
        SetBusyFlag(0);
        CurtainWizardFinished();
        return;
    case kJobLocalRenderer:
    case kJobLocalRendererOld:
        SetBusyFlag(0);
        Render_LocalRendererFinished();
        return;
    default: {
        const QString script = WorkFile("~QWWIZ.QWS");
        if (QFile::exists(script)) {
            // Loading a large result takes a while: the user sees why nothing answers.
            WaitForm& wait = WaitForm::Instance();
            wait.Show(w);
            wait.repaint();
            Undo().Clear();
            if (inside)
                LoadResultInside(h, id, script);
            else
                LoadResultAsModel(h, id, script);
            ResetDisplayAfterResult(id, inside);
        } else {
            QFile::remove(WorkFile("~QWWIZ.QWP"));
            SetReEditPartsID(-1);
            QW_MAIN::SetPartsLayerMode(CommandForm::FindWizardIndex(kFloorPlanWizard, -1) != -1 ? 1
                                                                                            : 0);
            QW_UICTL::RefreshLayerCombo();
            QW_UICTL::SelectAllocateLayer(PlacementLayer());
            if (!inside) {
                SetBusyFlag(0);
                h.CameraSaved = false;
                if (id == kFloorPlanWizard) {
                    StartNewModel(true);
                } else {
                    int32_t mode = 0;
                    QW_REG::WriteExchangeInfo(mode);
                    CommandForm::ReturnMenuInvokeWiz();
                }
                return;
            }
        }
        break;
    }
    }
    // The common ending of the image tools started inside and of the wizards.
    if (PropertySheetOpen()) {
        Prt_AllocateForm::Instance().Show(w);
        PRT_ALOC::RefreshPropertyDialog();
    }
    SetBusyFlag(0);
    if (w)
        w->show();
    if (inside && documents::MaterialRequestsTable().Mai_UpdatePalette)
        documents::MaterialRequestsTable().Mai_UpdatePalette();
    if (WaitForm* wait = WaitForm::InstanceIfLoaded()) {
        wait->Unload();
        // The box had the focus; the window it stood over takes it back.
        if (w && w->isVisible())
            w->activateWindow();
    }
    if (w && Controls().FloorTab)
        Controls().FloorTab->update();
    CommandForm::SetIdolInvokeWiz();
    Undo().Clear();
    // The Edit menu stops offering the steps the cleared history no longer holds.
    QW_UICTL::UpdateUndoMenus();
    QW_UICTL::SetStatusMessage(QStringLiteral("処理を完了しました"));
    QW_MAIN::RedrawAllViews();
}

namespace {
// The house defaults in metres and the grid interval under "Environment".
void StoreHouseDefaults() {
    int32_t unit = 0;
    Kxi_GetUnit(&unit);
    float factor = 1.0f;
    switch (unit) {
    case 1:
        factor = 10.0f;
        break;
    case 2:
        factor = 1000.0f;
        break;
    case 3:
        factor = 25.4f;
        break;
    default:
        break;
    }
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    if (!key)
        return;
    auto metres = [factor](float v) { return rt::Format(v * factor / 1000.0f).toUtf8(); };
    Kxi_RegSetValueString(key, "WallDefaultThickness",
                          metres(Shapes().WallDefaultThickness).constData());
    Kxi_RegSetValueString(key, "WallDefaultHeight", metres(Shapes().WallDefaultHeight).constData());
    Kxi_RegSetValueString(key, "FloorDefaultHeight",
                          metres(Shapes().FloorDefaultHeight).constData());
    float interval = 0;
    Kxi_GetGridInterval(&interval);
    if (interval > 0) {
        Kxi_RegSetValueString(key, "GridInterval", rt::Format(interval).toUtf8().constData());
    } else {
        QString text;
        if (EngineRegistry::GetValueText(key, "GridInterval", text) == KX_OK)
            Kxi_SetGridInterval(float(rt::Val(text)));
    }
    Kxi_RegCloseKey(key);
}
} // namespace

void Mai_CheckHouseParameter() {
    float thickness = -1, height = -1, floor = -1;
    Kxi_GetHouseInfo(&thickness, &height, &floor);
    MDL_MAIN::SetHouseDefaults(thickness, height, floor);
    // An error part way does the unit and the values again from the start, once; a second one
    // goes to the caller.
    try {
        StoreHouseDefaults();
    } catch (const rt::Error&) {
        StoreHouseDefaults();
    }
}

} // namespace tessaline::MainWindow
