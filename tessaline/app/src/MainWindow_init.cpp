// The engine and settings initialisation of the main window, and the draw windows of the panes.

#include "view/ViewCommands.h"
#include "animation/MainWindow_walk.h"
#include "output/OutPutRange.h"
#include "animation/MenuItemStates.h"
#include "parts/MenuItemStates.h"
#include "view/MenuItemStates.h"
#include "animation/WalkState.h"
#include "animation/qw_main/walk_methods.h"
#include "channel/CommandForm_nwid.h"
#include "channel/CommandForm_requests.h"
#include "documents/qw_main_docs.h"
#include "documents/MainWindow_docs.h"
#include "shapes/Mdl_OutlineForms.h"
#include "ui/QW_UICTL_layers.h"
#include "ui/QW_UICTL_openforms.h"
#include "view/MainWindow_startview.h"
#include "parts/Viw_EasyForm.h"
#include "viewpoints/Viw_NumericForm.h"
#include "view/VIW_MAIN_navigate.h"
#include "view/ViewEngine.h"
#include "view/ViewPanes.h"
#include "materials/MainWindow_navi.h"
#include "materials/MaterialsState.h"
#include "ui/QW_UICTL_floorlists.h"
#include "view/MainWindow_display.h"
#include "view/MainWindow_projection.h"
#include "view/MainWindow_viewcmds.h"
#include "view/qw_main_camera.h"
#include "viewpoints/Viw_LinePath.h"
#include "materials/DragDropMat.h"
#include "shapes/MDL_MAIN.h"
#include "shell/DBG_UTIL.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "app/MainWindow_shell.h"
#include "shell/MainWindow_state.h"
#include "app/OpenningForm.h"
#include "shell/QW_UTIL_reg.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/app_log.h"
#include "view/qw_main/redraw.h"
#include "shell/qw_main/settings.h"
#include "view/qw_main/units.h"
#include "view/qw_main/view_targets.h"
#include "materials/Bak_Image.h"
#include "materials/Pal_TexForm.h"
#include "channel/AppState.h"
#include "ui/NaviInfoClass.h"
#include "ui/QW_MAIN_window_helpers.h"
#include "ui/QW_UICTL.h"
#include "ui/SRCH_MAIN.h"
#include "ui/QW_UICTL_modes.h"
#include "view/QW_UTIL_vectors.h"

#include "parts/ActionView.h"
#include "parts/CurrentSelection.h"
#include "parts/PartsState.h"
#include "parts/QW_MAIN_editsteps.h"
#include "documents/QW_UTIL_materials.h"
#include "parts/PRT_ALOC.h"
#include "view/MainWindow_mouse.h"
#include "view/MainWindow_view.h"

#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>
#include "app/qw_main/layout.h"
#include "shell/MainWindow_controls.h"
#include "shell/ShellState.h"
#include "animation/AnimationState.h"
#include "app/StartupState.h"
#include "view/ViewState.h"
#include "materials/MaterialsState.h"

#include <controls/Bar3DCR3.h>
#include <controls/ImageControl.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_trap.h>
#include <tlos/run_folders.h>

#include <QDir>
#include <QLayout>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cstdint>

namespace tessaline {

using QW_MAIN::AppLog;
using QW_UTIL::GetRegLong;
using QW_UTIL::GetRegString;

namespace {
const QString kHyphens = QString(47, u'-');
constexpr int32_t kLibraryNotAvailable = -1200;

int32_t OpenEnvironment() {
    Kxi_RegSetDefaultRoot(1);
    return Kxi_RegOpenKey("Environment");
}

int32_t Long(int32_t key, const char* name, int32_t def) {
    int32_t v = def;
    GetRegLong(key, QString::fromLatin1(name), v, def);
    return v;
}

QString Text(int32_t key, const char* name, const char* def) {
    return GetRegString(key, QString::fromLatin1(name), QString::fromLatin1(def), true);
}


// Colour 0 from the program folder's default colour file, else the built-in default colour.
void LoadDefaultColour() {
    Kxi_SetMessageSwitch(0);
    const QString path = KxRegist().ProgramDir() + QStringLiteral("ﾃﾞﾌｫﾙﾄ色.qwc");
    KxColorInfo colour{};
    QString name;
    if (QW_UTIL::LoadColorOrDefault(path, colour, name)) {
        AppLog(path + QStringLiteral(" の読み込み成功"));
    } else {
        AppLog(path + QStringLiteral(" の読み込み失敗"));
        AppLog(QStringLiteral("既定のデフォルト色を適用"));
        QW_UTIL::LoadColorOrDefault(QStringLiteral("<default>"), colour, name);
    }
    const QByteArray text = name.toUtf8();
    Kxi_SetColor(0, &colour, text.constData());
    Kxi_SetMessageSwitch(2);
}

// Creates a temporary folder. One that is there already is kept as it is, and the run's work
// folder (a folder of this run only) is emptied instead.
bool MakeTempFolder(const QString& path) {
    if (QFileInfo(path).isSymLink() || QFileInfo::exists(path)) {
        MainWindow::Mai_CleanupTempDir();
        return platform::IsOwnFolder(QFile::encodeName(path).toStdString());
    }
    return QDir().mkpath(path);
}
} // namespace

namespace MainWindow {

int32_t GetDrawWindowMode(int16_t pane, int16_t mode, int32_t out[2]) {
    if (pane < 0 || pane > 3)
        return -1;
    if (mode == 1) {
        out[0] = 1;
        out[1] = 0x2;
        return 0;
    }
    if (mode != 0)
        return -1;
    int32_t flags = 0;
    int32_t key = OpenEnvironment();
    int32_t library = Long(key, "GraphicLibrary", 2);
    int32_t reuse = Long(key, "ReusePixelFormat", 0);
    if (Startup().NoAccelerateLatch == -1) {
        if (reuse == 0)
            flags |= 0x2;
    } else if (Startup().NoAccelerateLatch & 0x2) {
        flags |= 0x2;
    }
    if (Long(key, "ForceRGBColor", 0) != 0)
        flags |= 0x4;
    const bool openGL = library == 0 || library == 1;
    int32_t type = openGL ? 1 : 2;
    if (pane == 3) {
        int32_t shadow = Long(key, "ShadowMapResolutionLv", 3);
        int32_t shading = Long(key, "ShadingMethod", 1);
        int32_t post = Long(key, "UsePostEffect", 1);
        int32_t aa = Long(key, "PerspectiveViewAntialiasLv", 0);
        int32_t fixed = Long(key, "FixedBuffer", 0);
        int32_t fixedEx = Long(key, "FixedBufferEx", 1);
        int32_t bgTexture = 0, mipMap = 0;
        QW_UTIL::GetRegLongIfPresent(key, QStringLiteral("ManageBgAsTexture"), bgTexture);
        QW_UTIL::GetRegLongIfPresent(key, QStringLiteral("ForceMipMapTexture"), mipMap);
        if (!openGL) {
            bool needs9c = false;
            flags |= 0x20;
            if (aa >= 1 && aa <= 5)
                flags |= aa * 0x100;
            if (shadow >= 1 && shadow <= 3) {
                flags |= shadow * 0x1000;
                needs9c = true;
            }
            if (shading == 1) {
                flags |= 0x200000;
                needs9c = true;
            }
            if (post == 1 && shading == 1)
                flags |= 0x400000;
            if (fixed == 1 || (fixedEx == 1 && post == 1 && shading == 1))
                flags |= 0x100000;
            if (bgTexture == 0 && (needs9c || aa > 0))
                bgTexture = 3;
            if (bgTexture >= 1 && bgTexture <= 3)
                flags |= bgTexture * 0x10000;
            type = needs9c ? 3 : 2;
        } else if (mipMap > 0) {
            flags |= 0x20;
        }
    }
    if (key)
        Kxi_RegCloseKey(key);
    out[0] = type;
    out[1] = flags;
    return 0;
}

int32_t InitDrawWindow(int16_t pane, const int32_t in[2]) {
    if (pane < 0 || pane > 3)
        return -1;
    QW_MAIN::SetDrawWindow(pane, {});
    const int32_t type = in[0], flags = in[1];
    if (type == 1 && Startup().NoAccelerateLatch == -1)
        Startup().NoAccelerateLatch = flags & 0x2;
    if (pane == 3) {
        QString line = QStringLiteral("グラフィックライブラリ Type=") + QString::number(type);
        if (type == 1)
            line += QStringLiteral(" (NoACCELERATE=") + QString::number(flags & 0x2) + u')';
        DBG_UTIL::Trace(line);
    }
    Kxi_SetReusePixelFormatFlag((flags & 0x2) ? 0 : 1);
    Kxi_SetForceTrueColor((flags & 0x4) ? 1 : 0);
    if (pane == 3) {
        Kxi_SetDrawOption(33, (flags & 0x200000) ? 2 : 0);
        Kxi_SetDrawOption(0x20001, (flags & 0x200000) ? 1 : 0);
    }
    // The engine draws with one library only: another one is a library it cannot start, as
    // the engine itself would answer.
    const int32_t r = type == Kxi_GetGraphicLibrary()
                          ? view::Engine().InitDrawEx(view::PaneWindowHandle(pane), pane, flags,
                                                      0, type)
                          : kLibraryNotAvailable;
    // Any other answer counts as started.
    if (Kxi_GetLastReturnCode() == kLibraryNotAvailable || r == kLibraryNotAvailable)
        return -2;
    QW_MAIN::SetDrawWindow(pane, {type, flags, true});
    if (pane == 3)
        QW_MAIN::SetPerspectiveLibraryType(type);
    return 0;
}

void Mai_InitializeSpotLightSetting(int32_t key) {
    Kxi_SetForceFallOff(Long(key, "SpotForceFallOff", 1) != 0 ? 1 : 0);
    Kxi_SetFallOff(1, MDL_MAIN::StringToFloat(Text(key, "SpotGLFallOff", "12.0"), 12.0f));
    Kxi_SetFallOff(2, MDL_MAIN::StringToFloat(Text(key, "SpotDXFallOff", "0.5"), 0.5f));
    const float theta = MDL_MAIN::StringToFloat(Text(key, "SpotDXSpotThetaFact", "0.5"), 0.5f);
    const float phi = MDL_MAIN::StringToFloat(Text(key, "SpotDXSpotPhiFact", "1.1"), 1.1f);
    Kxi_SetSpotLightCone(theta, phi);
}

namespace {
int32_t StartEngine(bool first, int32_t key) {
    if (first)
        OpenningForm::Opn_LoadStatus(10, QStringLiteral("グラフィックライブラリを初期化しています"));
    // A reset keeps the panes' drawing (below), so the perspective pane keeps its library.
    if (first)
        QW_MAIN::SetPerspectiveLibraryType(0);
    Mai_InitializeSpotLightSetting(key);
    AppLog(QStringLiteral("グラフィックライブラリ初期化終了"));
    // Every model starts with the background image stretched to the view.
    Materials().m_isImageFitChecked = -1;
    SetCtrlKedDownMode(0);

    // The engine's work folder is this run's own folder, by its name in the temporary folder.
    Kxi_SetTempWork(
        QFile::encodeName(QFileInfo(QW_MAIN::EnsureWorkFolder()).fileName()).constData());
    // The engine's sessions nest: starting it again on a reset would only deepen the nesting
    // and leave one session open at the quit. The caller empties the model instead.
    if (first)
        Kxi_Initialize();
    AppLog(QStringLiteral("Kx3d.dll 初期化終了"));
    // The material changer's extra size code and colour mode.
    Kxi_SetExtraSizeCodeByChanger(1);
    Kxi_SetExtraColorModeByChanger(1);
    return Kxi_SetMessageSwitch(0);
}

void StartDrawWindows(bool first, int32_t key, int32_t previousSwitch) {
    // Stays 1 when the program dies while the draw windows start.
    QW_UTIL::SetRegLong(key, QStringLiteral("DirXAbend"), 1);
    Kxi_ClearLastReturnCode();
    OpenningForm::Opn_LoadStatus(20, QStringLiteral("描画ウィンドウを初期化しています"));
    // The graphics driver loads and compiles beside the rest of the start; the first draw
    // waits for it.
    if (first)
        Kxi_StartGraphics();
    // A reset keeps the panes' drawing of the first start: this engine draws with its one
    // renderer, so starting the panes again would only report the same fallback on every New.
    for (int16_t pane = 0; first && pane < 4; ++pane) {
        int32_t mode[2] = {0, 0};
        GetDrawWindowMode(pane, 0, mode);
        if (InitDrawWindow(pane, mode) < 0) {
            GetDrawWindowMode(pane, 1, mode);
            const QString failed = QStringLiteral("グラフィックスライブラリの初期化に失敗しました。");
            if (InitDrawWindow(pane, mode) < 0)
                DelayDispMessage(failed);
            else
                DelayDispMessage(failed + QChar(10) + QStringLiteral("OpenGLモードで開始します。"));
        }
    }
    DelayDispMessageClear();
    QW_UTIL::SetRegLong(key, QStringLiteral("DirXAbend"), 0);
    OpenningForm::Opn_LoadStatus(30, QStringLiteral("描画ウィンドウを初期化しています"));
    AppLog(QStringLiteral("描画ウインドウ 初期化終了"));
    Kxi_SetMessageSwitch(previousSwitch);
    DBG_UTIL::Trace(QStringLiteral("描画ウインドウ 初期化"));
}

void CreateAppStateAndUndo(int32_t key) {
    Startup().ToolbarHeight = int16_t(Controls().MainToolBar->height());
    QW_MAIN::LoadBitmapFolder();

    int32_t levels = 32;
    QW_UTIL::GetRegLongIfPresent(key, QStringLiteral("MaxUndoLv"), levels);
    AppState::Create();
    AppState::Initialize(0);
    Undo().Initialize(true, levels, &DBG_UTIL::SessionLog());
}

// A re-initialisation ends the walk around the exterior and shows the hidden levels as set.
void EndExteriorTurnForReset() {
    EndExteriorTurn();
    Kxi_SetPartsDispMode(StoredNumber(View().PartsDispMode));
}

// The layout of the first start: split mode, elevations, split cross, hidden levels.
void ReadLayoutValues(int32_t key) {
    auto& w = form();
    Long(key, "ShowToolTips", 1);
    QW_MAIN::LoadSplitMode(key);
    for (int16_t view : {0, 1}) {
        int32_t other = 0;
        QW_UTIL::GetRegLongIfPresent(
            key, view == 0 ? QStringLiteral("FrontOrBack") : QStringLiteral("RightOrLeft"),
            other);
        ChangeViewModeFlg(view, other == 1 ? -1 : 0);
    }
    int32_t x = 0, y = 0;
    if (QW_UTIL::GetRegLongIfPresent(key, QStringLiteral("SplitCrossX"), x) &&
        QW_UTIL::GetRegLongIfPresent(key, QStringLiteral("SplitCrossY"), y)) {
        w.PendingSplitX = rt::CInt(x);
        w.PendingSplitY = rt::CInt(y);
    } else {
        w.PendingSplitX = w.PendingSplitY = 0;
    }
    ApplyStartSplitLayout(Shell().SplitMode);
    AppLog(QStringLiteral("分割線設定終了"));
    const RoofDisplay parts =
        RoofDisplayOfNumber(Long(key, "PartsDispMode", StoredNumber(RoofDisplay::Hidden)));
    CheckPartsDispModeItem(parts, true);
    RecordPartsDispMode(parts);
    Kxi_SetPartsDispMode(StoredNumber(parts));
    Mai_SetPartsDispButtonImage(StoredNumber(parts));
    AppLog(QStringLiteral("非表示階層の表示方法初期化終了"));
    ResetWallDispMode();
    QW_MAIN::LoadTextureWizardPresence();
}

// The perspective size, modulation, drag and unit values.
void ReadDisplayValues(int32_t key) {
    DBG_UTIL::Trace(QStringLiteral("各種環境パラメータ 初期化"));
    QW_MAIN::LoadFixedPerspectiveSize(key);
    Kxi_SetForceModulation(Long(key, "ForceModulation", 0));
    int32_t drawFactor = 0;
    if (QW_UTIL::GetRegLongIfPresent(key, QStringLiteral("UseDrawFactor"), drawFactor))
        Kxi_UseDrawFactor(drawFactor);
    MaterialDrag().SetModeEnabled(Long(key, "RealTimeDragEnabled", 1) != 0);
    int32_t unit = Long(key, "Unit", 0);
    Kxi_SetUnit(unit);
    struct UnitRow {
        const char* format;
        float step;
    };
    static const UnitRow kUnits[4] = {
        {"####0.0", 0.1f}, {"####0.00", 0.01f}, {"####0.0000", 0.0001f}, {"####0.00", 0.01f}};
    if (unit >= 0 && unit <= 3)
        QW_MAIN::SetUnitFormat(QString::fromLatin1(kUnits[unit].format), kUnits[unit].step);
    AppLog(QStringLiteral("単位換算値設定終了"));
}

int16_t Clamp16(int32_t v) {
    return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX));
}

// A fixed perspective size puts the cross so that the pane right of it and above it gets that
// size, in the window as it is at this moment (the size the stored settings give it comes
// later); a window too small for it takes the stored cross. The first layout keeps a cross
// placed before the splitter has a size.
void PlaceCrossForFixedPerspective() {
    auto& w = form();
    if (w.layout())
        w.layout()->activate();
    // The client area lies under the menu bar and above the status bar.
    const int32_t width = w.ClientArea ? w.ClientArea->width() : w.width();
    const int32_t height = w.ClientArea ? w.ClientArea->height() : w.height();
    auto& split = Split();
    const int32_t bar = split.BarWidth;
    const ShellState& s = Shell();
    if (width - bar - 50 > s.FixPersWidth && height - bar - 50 > s.FixPersHeight) {
        split.CrossX = Clamp16(width - bar - s.FixPersWidth);
        split.CrossY = Clamp16(s.FixPersHeight);
    } else {
        split.CrossX = w.PendingSplitX;
        split.CrossY = w.PendingSplitY;
    }
    AppLog(QStringLiteral("分割線の位置復元終了"));
}

void ResetSplitAndCloseEnvironment(bool first, int32_t key) {
    if (first) {
        Split().Centre();
        AppLog(QStringLiteral("分割線のリセット終了"));
        if (Shell().FixPersSize != 0)
            PlaceCrossForFixedPerspective();
        Materials().NaviShown = false;
    }
    int32_t perseWidth = 0;
    if (key && !QW_UTIL::GetRegLongIfPresent(key, QStringLiteral("PerseWidth"), perseWidth))
        Mai_RegistPerseSize(key);
    if (key)
        Kxi_RegCloseKey(key);
}

void ResetLevelAndSelection(bool first) {
    if (first) {
        OpenningForm::Opn_LoadStatus(35, QStringLiteral("オブジェクトを初期化しています"));
        AppLog(QStringLiteral("オブジェクトを初期化開始"));
    }
    if (CurrentSelection().PerspectivePlane != 0)
        CheckPersAxisItem(CurrentSelection().PerspectivePlane, false);
    SetPerspectivePlane(0);
    CheckPersAxisItem(0, true);
    // The selection starts from nothing (no part, shape or light, the top level, no shape dialog
    // open) before the shape creation loads its placement base and settings into it.
    ResetSelection();
    PRT_ALOC::ResetSelectionKeptValues();
    MDL_MAIN::InitShapeCreation();
    Kxi_SetCurrentParts(0);
    Kxi_SetAllocateLayer(0);
}

// The view modes, the viewpoint menu and the attenuation of a new model.
void ResetViewModes(bool first) {
    AppLog(QStringLiteral("視線、視線を初期化開始"));
    if (first)
        OpenningForm::Opn_LoadStatus(40, QStringLiteral("視線、視線を初期化しています"));
    if (!first) {
        if (IsZooming(Shell().BothViewMode))
            CheckBothViewItem(Shell().BothViewMode, false);
        CheckOrthogonalViewItem(Shell().OrthogonalViewMode, false);
        view::CheckPerspectiveModeItem(Shell().PerspectiveViewMode, false);
    }
    AppLog(QStringLiteral("視点関連メニュー初期化終了"));
    QW_MAIN::ResetCameraModes();
    CheckOrthogonalViewItem(OrthogonalCameraMode::Scroll, true);
    view::CheckPerspectiveModeItem(8, true);
    // No viewpoint dialog edits a key of the timeline, no camera drag runs in a pane, the axes
    // show, and no sweep route is edited on the panes. A viewpoint dialog that stays open over
    // the new model keeps its kind: the camera refreshes and its check box still reach it.
    if (!Viw_EasyForm::IsLoaded() && !Viw_NumericForm::IsLoaded())
        QW_UICTL::SetOpenViewDialogKind(0);
    VIW_MAIN::EndNavigationDrag();
    SetAxisDisplay(1);
    Mdl_SweepForm::EndRouteEditing();
    // No perspective correction, and the ceiling lights and fixtures drawn with their shapes.
    PersModeChange(0, 0);
    CheckPersModeItem(false);
    SetCeilingFixtureDrawMode(1);
    QW_MAIN::UpdateCeilingFixtureDrawMode(false);
    EnablePartsDispDrawTypeItem(true);
    CheckPartsDispDrawTypeItem(true);
    // The paths drawn on the plan count on over new models (軌跡03 after 軌跡02), from 1 only
    // at the program's start.
    if (first)
        ResetLinePathNames();
    AppLog(QStringLiteral("視点関連パラメータ初期化終了"));
    Mai_ViewPointToMenu();
    if (!first) {
        VIW_MAIN::RebuildViewpointCombo();
        QW_UICTL::ClearFloorTabs();
        QW_UICTL::RefreshLayerCombo();
    }
    AppLog(QStringLiteral("視点コンボ・フロアタブ初期化終了"));
    EnableWalkHomeItem(false);
    QW_MAIN::ResetAttenuation();
    AppLog(QStringLiteral("減衰パラメータ初期化終了"));
}

void SetExtendedEngineSwitches() {
    AppLog(QStringLiteral("メニューを初期化開始"));
    OpenningForm::Opn_LoadStatus(45, QStringLiteral("メニューを初期化しています"));
    DBG_UTIL::Trace(QStringLiteral("拡張動作設定フラグ初期化"));
    Kxi_SetRaytraceFileVersion(2);
    Kxi_SetExtEnv(5, 1);
    Kxi_SetExtEnv(4, 1);
    Kxi_SetExtEnv(6, 1);
    Kxi_SetExtEnv(7, 0);
    Kxi_SetBlockReadFlg(1);
    Kxi_SetExtEnv(16, 1);
    ActionView::SetActionSwitch(1);
    AppLog(QStringLiteral("拡張動作設定フラグ初期化終了"));
}

void SetMenuModeAndPrepareDrawing(bool first) {
    if (first) {
        AppLog(QStringLiteral("メニューモード設定 開始"));
        if (Shell().CommandMode != CommandMode::Startup)
            QW_UICTL::SetCommandMode(CommandMode::Idle);
        AppLog(QStringLiteral("メニューモード設定 終了"));
        OpenningForm::Opn_LoadStatus(50, QStringLiteral("描画準備をしています"));
        AppLog(QStringLiteral("描画準備開始"));
    } else if (Shell().CommandMode != CommandMode::Startup) {
        QW_UICTL::SetCommandMode(CommandMode::Idle);
    }
    // Every model starts from the engine's initial views and the panes' clip sizes.
    Kxi_ViewInitialize();
    QW_MAIN::PassPaneClipSizes();
    AppLog(QStringLiteral("視点描画初期化終了"));
}

void ReadDrawingAndWalkValues() {
    const int32_t key = OpenEnvironment();
    AppLog(QStringLiteral("環境設定ロード開始"));
    DBG_UTIL::Trace(QStringLiteral("環境設定ロード開始"));
    // Each value takes effect in its place of the reading order.
    int32_t polling = 1, walkMode = 1;
    QW_MAIN::LoadDrawingSettings(key, [&](QW_MAIN::DrawingValue value, double v) {
        using V = QW_MAIN::DrawingValue;
        const int32_t n = static_cast<int32_t>(v);
        switch (value) {
        case V::GridMode:
            // A display of fewer than 16 bits keeps the grid off, as the load tells the user
            // once: a model made or opened later does not bring the stored grid back.
            Kxi_SetGridMode(Shell().ScreenColorBits < 16 ? n & 13 : n);
            break;
        case V::GridDivideNum: {
            // A division of 0 or less would divide every drag's grid step by zero.
            const int16_t divisions = rt::CInt(n);
            SetGridDivisions(divisions > 0 ? divisions : int16_t(4));
            break;
        }
        case V::GravityMode: SetGravityOn(n != 0 ? -1 : 0); break;
        case V::BaseSizeMode: Kxi_SetBaseSizeMode(n); break;
        case V::GridInterval: Kxi_SetGridInterval(static_cast<float>(v)); break;
        case V::BaseSize: Kxi_SetBaseSize(static_cast<float>(v)); break;
        case V::UnitDegree: Kxi_SetUnitDegree(static_cast<float>(v)); break;
        case V::Polling: polling = n; break;
        case V::WalkThroughMode: walkMode = n; break;
        case V::WalkThroughMode2: Kxi_SetWalkThroughMode(polling, walkMode); break;
        case V::Threshold: {
            // The fixed walk passes its own eye height and step; the stored values are kept (a
            // stored step above the slider's range, as the default 450, goes to the walk as its
            // largest). The eye heights are millimetres and the engine takes the length unit
            // set above, as the step's own setter converts.
            float tall = Shell().WalkThroughMode2 ? 1000.0f : Shell().EyeHeight;
            tall = QW_MAIN::ToDisplayUnit(tall);
            Kxi_SetTall(&tall);
            float threshold = Shell().WalkThroughMode2 ? 20.0f : Shell().WalkThreshold;
            QW_MAIN::SetWalkThreshold(threshold);
            break;
        }
        case V::WalkOperateMode:
            Mai_PrintGridInterval();
            Mai_PrintBaseSize();
            SyncWalkMethodMenus();
            break;
        case V::LinkWithNavi1: NaviInfo().SetLinkWithNavi(0, static_cast<int16_t>(n)); break;
        case V::LinkWithNavi2: NaviInfo().SetLinkWithNavi(1, static_cast<int16_t>(n)); break;
        case V::NaviViewChangeMode:
            NaviInfo().SetNaviViewChangeMode(static_cast<int16_t>(n));
            break;
        case V::CastShadow: Kxi_SetDrawOption(0x10000, n); break;
        case V::CastInvisiblePartsShadow: Kxi_SetDrawOption(0x10001, n != 0 ? 3 : 0); break;
        case V::ShadowFactor: Kxi_SetDrawOption(0x10002, n > 255 ? 255 : n); break;
        case V::ShadowBlurFactor:
            Kxi_SetDrawOption(0x10003, n);
            // The colour-vision and cataract simulations start off.
            Kxi_SetDrawOption(0x30001, 0);
            Kxi_SetDrawOption(0x30000, 0);
            Kxi_SetDrawOption(0x20001, 1);
            break;
        default: break;
        }
    });
    if (key)
        Kxi_RegCloseKey(key);
    AppLog(QStringLiteral("環境設定ロード終了"));
    DBG_UTIL::Trace(QStringLiteral("環境設定ロード終了"));
}

void ShowWholeModel() {
    // The whole model in every view, the perspective with an 80 degree field of view.
    Kxi_ViewWholePerspective(1, 0, 1.0f);
    Kxi_ViewWholeOrthogonal(1);
    {
        KxVec3 eye{}, dir{};
        float fov = 0, bank = 0, distance = 0;
        char name[KX_TEXT_CAPACITY] = {};
        if (Kxi_GetView(0, 0, &eye, &dir, &fov, &bank, &distance, name) >= 0) {
            QW_UTIL::Vector3D e{eye.x, eye.y, eye.z}, d{dir.x, dir.y, dir.z};
            QW_UTIL::SetViewByDirection(0, 0, e, d, 80.0f, bank, distance, name);
        }
        KeepStartView();
    }
    MainWindow::SetWalkingSpeed(-500.0f);
    if (HasMenu(QStringLiteral("SpeedMenu")))
        Menu(QStringLiteral("SpeedMenu")).SetCaption(QStringLiteral("速度(5) (&V)"));
    {
        float fovy = 80;
        SetFovyMenuCaption(0, 0, fovy);
    }
    EnableFovyDragMode(Kxi_GetProjectionMode(0, 0) != 1);
    QW_MAIN::LoadInstallFolder();
    AppLog(QStringLiteral("画角設定初期化終了"));
}

void SetSearchPaths() {
    AppLog(QStringLiteral("パス初期化開始"));
    OpenningForm::Opn_LoadStatus(55, QStringLiteral("パスを初期化しています"));
    Kxi_SetSearchPath(0, 0, QFile::encodeName(QDir::currentPath()).constData());
    Kxi_SetSearchPath(0, 1, QFile::encodeName(KxRegist().DataDir()).constData());
    QW_UICTL::SetStatusMessage(QStringLiteral("Welcome to ") + Shell().AppProductName);
    AppLog(QStringLiteral("パス初期化終了"));
}

void ResetModelAndDisplayFlags() {
    SyncDisplayMenus();
    // The model starts untitled, without comment, save option or changes.
    SetFilePath(QString());
    SetComment(QString());
    CommandForm::ForgetFileSaveOption();
    MarkUnmodified();
    // Nor was it written by an older product: only the command channel's opening says so.
    form().OldProductFile = false;
    Pal_TexForm::SetSizeIndex(2);
    ResetActionInProgress();
    AppLog(QStringLiteral("描画関係フラグ初期化終了"));
    if (Kxi_GetOutlineFlag() == 1)
        OutlineModeMenu_Click();
    if (View().m_SectionView) {
        EndSectionView();
        CheckSectionViewItem(false);
    }
    // The simulations need the shaded high-quality library, which this engine does not have.
    const auto& pers = Shell().DrawWindows[3];
    EnableVisionSimItem(pers.LibraryType == 3 && (pers.DrawFlags & 0x200000) != 0);
    SwitchShasenCheck(-1);
    VIW_MAIN::SetCameraDragMode(-1, 2);
}

// The joystick, the file search paths, the temporary folders and the internal values of the
// first start.
void StartJoystickPathsAndFolders() {
    OpenningForm::Opn_LoadStatus(60, QStringLiteral("ジョイスティックを初期化しています"));
    MainWindow::InitJoystick();
    OpenningForm::Opn_LoadStatus(65, QStringLiteral("ファイル検索パスを初期化しています"));
    AppLog(QStringLiteral("ファイル検索パスを初期化終了"));
    QW_MAIN::LoadSearchPaths();
    // The engine's clock is read here as the set-up always has; its value is not needed.
    double now = 0;
    Kxi_GetCurrentTime(&now);
    QW_MAIN::LoadWorkFolders();
    MakeTempFolder(Shell().TempWorkDir);
    MakeTempFolder(Shell().MenuTempDir);
    AppLog(QStringLiteral("テンポラリディレクトリ初期化終了"));
    OpenningForm::Opn_LoadStatus(70, QStringLiteral("内部変数を初期化しています"));
    QW_MAIN::ResetAxisMatrix();
    MDL_MAIN::ResetFormPosition();
}

// The catalogue library is started with the window, for the palettes and searches to come.
void StartCatalogueSearch() {
    DBG_UTIL::Trace(QStringLiteral("VD_Init呼出"));
    QWidget* window = MainWindowForm::InstanceIfLoaded();
    SRCH_MAIN::InitSearch(QStringLiteral("258"), SRCH_MAIN::CatalogueDatabase(),
                          window ? static_cast<intptr_t>(window->internalWinId()) : 0);
}

// The detail property window is shown unless the stored value says otherwise.
void ReadPropView() {
    int32_t propView = 1;
    Kxi_RegSetDefaultRoot(1);
    const int32_t pv = Kxi_RegOpenKey("PropView");
    if (!pv || Kxi_RegGetValueLong(pv, "PropView", &propView) != 0)
        propView = 1;
    if (pv)
        Kxi_RegCloseKey(pv);
    MainWindow::SetDetailPropShowMode(propView != 0 ? 1 : 0);
}

void FinishInitialisation() {
    AppLog(QStringLiteral("Kxi_Initialize 終了"));
    AppLog(kHyphens);
    // A level list left locked by a property sheet of the model before is free again.
    QW_UICTL::ReleaseLayerControlsLock();
    MainWindow::StopBenchmark();
    QW_UICTL::SetLoadPartsLayerRedraw(true);
    CommandForm::ClearAllNWIDTable();
    DBG_UTIL::Trace(QStringLiteral("Mai_Initialize 終了"));
}

} // namespace

void Mai_Initialize(int16_t flag) {
    const bool first = flag == 0;
    AppLog(kHyphens);
    AppLog(QStringLiteral("Mai_Initialize 開始"));
    DBG_UTIL::TraceSection(QStringLiteral("Mai_Initialize 開始"));
    // The stored background, applied once the engine and panes are up.
    int32_t bgType = 0, bgColour = Bak_Image::kDefaultColour;
    QString bgImage;
    Bak_Image::LoadBackgroundSettings(bgType, bgImage, bgColour);
    int32_t key = OpenEnvironment();
    const int32_t previousSwitch = StartEngine(first, key);
    StartDrawWindows(first, key, previousSwitch);
    if (bgType == 1)
        Bak_Image::ResetPerspectiveBackColor();
    CreateAppStateAndUndo(key);
    if (!first)
        EndExteriorTurnForReset();
    if (first)
        ReadLayoutValues(key);
    ReadDisplayValues(key);
    ResetSplitAndCloseEnvironment(first, key);
    ResetLevelAndSelection(first);
    ResetViewModes(first);
    if (first)
        SetExtendedEngineSwitches();
    if (flag == 1)
        AppState::SetBGInfo(bgType, bgColour, 1, bgImage);
    AppLog(QStringLiteral("背景設定初期化終了"));
    SetMenuModeAndPrepareDrawing(first);
    ReadDrawingAndWalkValues();
    ShowWholeModel();
    if (first)
        SetSearchPaths();
    ResetModelAndDisplayFlags();
    LoadDefaultColour();
    if (first)
        StartJoystickPathsAndFolders();
    StartCatalogueSearch();
    ReadPropView();
    FinishInitialisation();
}

} // namespace MainWindow
} // namespace tessaline
