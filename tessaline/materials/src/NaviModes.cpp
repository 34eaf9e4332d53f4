#include "materials/NaviModes.h"

#include "view/ViewRequests.h"
#include "materials/MainWindow_navi.h"
#include "materials/MainWindow_palette_modes.h"
#include "materials/PaletteEyedropper.h"
#include "materials/PaletteTabs.h"
#include "materials/Pal_TexForm.h"

#include <animation/LocusForm.h>
#include <channel/CommandForm_nwid.h>
#include <controls/Tab3DCR3.h>
#include <documents/MainWindow_outside.h>
#include <lighting/LightPaletteHooks.h>
#include <shell/KxRegistClass.h>
#include <qtforms/MenuItem.h>
#include <shell/MainWindow_menus.h>
#include <materials/qw_main/navi.h>
#include <tlos/process.h>
#include "materials/MainWindow_palette_extras.h"
#include "shell/DisplayUnits.h"
#include "shell/ShellState.h"
#include "ui/Hlp_Main.h"
#include "ui/UiState.h"
#include "view/ViewState.h"
#include "materials/MaterialsState.h"
#include <kx3d/kx3d.h>
#include <parts/PRT_ALOC.h>
#include <parts/QW_MAIN_editsteps.h>
#include <channel/CommandForm.h>
#include <materials/DragDropMat.h>
#include <qtforms/PictureBox.h>
#include <shell/AppInfo.h>
#include <shell/MainWindowForm.h>
#include <viewpoints/Viw_SectionForm.h>
#include <shell/MainWindow_controls.h>
#include <shell/UndoInfo.h>
#include <shell/globals.h>
#include <view/qw_main/redraw.h>
#include <ui/MainWindow_palette_mode.h>
#include <ui/NaviInfoClass.h>
#include <ui/PaletteClass.h>
#include <ui/QW_UICTL.h>
#include <ui/QW_UICTL_floordisplay.h>
#include <view/MainWindow_view.h>
#include <view/MainWindow_viewcmds.h>

#include <QCheckBox>
#include <QFile>
#include <QRegularExpression>

#include <cmath>

namespace tessaline::MainWindow {

namespace {
struct Record {
    explicit Record(const char* label) {
        PRT_ALOC::ClearSelection();
        Undo().BeginRecording(24, QStringLiteral("ナビ視点変更"),
                              QString::fromUtf8(label) + QStringLiteral(":MainWindow.Mai_SelectNavi"));
    }
    ~Record() { Undo().EndRecording(); }
};

bool LayoutFollows() { return NaviInfo().CheckIfViewChange(0); }

// The storeys' tabs marked, the one that stands for the current floor (else the first) chosen.
void MarkStoreys() { QW_UICTL::MarkFloorTabs(QStringLiteral("*階　"), true); }

// A section view in force gives way to the mode's own view.
void EndSectionView() {
    if (GetSectionViewMode())
        ToggleSectionView();
}

// While the model is rebuilt from the floor plan, the check modes keep the view and display.
bool Rebuilding() { return App().IsTessalux() && CommandForm::RebuildMode(); }
bool ViewFollows() { return NaviInfo().CheckIfViewChange(1); }

// The exterior wall and roof modes limit a paste to their surfaces: the user's paste settings
// are kept aside first (the navigation panel gives them back when the mode is left), the option
// box is offered, and the paste settings are worked out again for it, the window of them closed.
void LimitPasteToTheModesSurfaces() {
    GetPalTexAllParam();
    EnablePalTexCheck(-1);
    Pal_TexForm::InitForm();
    if (Pal_TexForm::Window* w = Pal_TexForm::Window::InstanceIfLoaded())
        w->Unload();
}

void Walls(int16_t mode) { WallDispModeSelect_CB(mode, -1); }

void GreyFloorTabsOnFirst() {
    QW_UICTL::SelectFloorTab(0);
    QW_UICTL::EnableFloorTabs(false);
}

// The model holds floor-plan parts placed by floor.
bool FloorsOfPlanParts() { return Kxi_GetWizardPartsNumEx(2) > 0 && Ui().PartsLayerMode == 1; }

// The walk palette over the whole model with roofs and walls shown. Already on it, the floor
// strip is greyed, or (walk mode with floor-plan parts by floor) has every tab marked.
void ShowWalkPalette(bool walk) {
    if (LayoutFollows())
        SplitAMenu_CB(0, 0);
    if (Shell().PaletteType != PaletteKind::Walk)
        ShowPaletteKind(PaletteKind::Walk);
    else if (walk && FloorsOfPlanParts())
        QW_UICTL::MarkAllFloorTabs();
    else
        QW_UICTL::EnableFloorTabs(false);
    QW_UICTL::SelectFloorTab(0);
    SetNaviPartsDispMode(RoofDisplay::Shown);
    Walls(0);
}

void Tab(const char* pattern) { Pal_SelectTabFromCaption(QString::fromUtf8(pattern)); }

// The exterior parts modes fit the perspective pane alone when it is the only pane shown.
void FitForExterior() {
    if (ViewFollows())
        AllViewMenu_CB(Shell().SplitMode == SplitLayout::Perspective ? 1 : 0, false, true);
}

void InteriorMaterial(const char* label, const char* tab, RoofDisplay roofs, int16_t preset,
                      bool offerOption = false) {
    Record r(label);
    MarkStoreys();
    ShowPaletteKind(PaletteKind::Textures);
    Tab(tab);
    // The wallpaper mode offers the option box that limits a paste to the walls.
    if (offerOption)
        EnablePalTexCheck(-1);
    SetNaviPartsDispMode(roofs);
    Walls(1);
    if (ViewFollows()) {
        PersModeSelect_CB(0, 0);
        Mai_FixedViewChange(preset);
        AllViewMenu_CB(1, false, true);
        EndSectionView();
    }
}

// The outside as a whole: the parts and walls as the outside modes show them, the preset view
// 7 where the view follows the navigation, the whole-house floor tab marked and the exterior fit.
void ShowOutsideWhole() {
    SetNaviPartsDispMode(RoofDisplay::Shown);
    Walls(0);
    if (ViewFollows()) {
        PersModeSelect_CB(0, 0);
        Mai_FixedViewChange(7);
        EndSectionView();
    }
    QW_UICTL::MarkFloorTabs(QStringLiteral("　全体　"), true);
    FitForExterior();
}

// An inside task's panes: the first split layout where the layout follows the navigation, and
// the parts and walls as the inside modes show them.
void ShowInsideLayout() {
    if (LayoutFollows())
        SplitAMenu_CB(0, 0);
    SetNaviPartsDispMode(RoofDisplay::Hidden);
    Walls(1);
}

// The gardening mode opens its tab on the potted plants of the exterior library.
void ExteriorParts(const char* label, const char* tab, bool toPottedPlants = false) {
    Record r(label);
    QW_UICTL::SelectFloorTab(0);
    ShowPaletteKind(PaletteKind::Parts);
    Tab(tab);
    if (toPottedPlants)
        Mai_ScrollPaletteWithKeyWord(QStringLiteral("*Exterior*"), QStringLiteral("*鉢植え*"));
    if (LayoutFollows())
        SplitAMenu_CB(0, 0);
    ShowOutsideWhole();
}
} // namespace

int16_t Mai_CompareNavi(const QString& code, const QStringList& commands) {
    for (int i = 0; i < commands.size(); ++i)
        if (commands[i].compare(code, Qt::CaseInsensitive) == 0)
            return int16_t(i + 1);
    return 0;
}

int16_t Mai_IsCurrentNavi(const QStringList& commands) {
    return Mai_CompareNavi(Materials().CurrentNaviKey, commands);
}

void LeaveNaviMode(const QString& oldCode, const QString& newCode) {
    bool left = false;
    if (newCode != oldCode) {
        if (oldCode == QLatin1String("DIAG_INTR"))
            view::StartupRequestsTable().InteriorCheckStep(-1, 0, 0);
        else if (oldCode == QLatin1String("DIAG_SUNY"))
            SunlightCheckStep(-1, 0, 0);
        else if (oldCode == QLatin1String("DIAG_SLSH"))
            SwitchShasenCheck(-1);
        left = true;
    } else {
        left = Mai_IsCurrentNavi({"IMAG_BACK", "IMAG_LIGT", "IMAG_RAYT", "DIAG_INTR", "DIAG_SUNY"}) > 0;
    }
    // The eyedropper goes on only into the material modes that use it.
    if (left && Shell().CommandMode == CommandMode::Eyedropper &&
        Mai_CompareNavi(newCode, {"EXMT_EXTR", "EXMT_ROOF", "INMT_WALL", "INMT_FLOR", "INMT_CEIL",
                                  "EXTR_BASE"}) == 0)
        Mai_SpuitExecute(-1, 0, 0);
}

void FitPerspectiveByFieldOfView() {
    Kxi_ViewWholePerspective(0, 0, 1.0f);
    KxVec3 eye{}, dir{};
    float fov = 0, bank = 0, distance = 0;
    char name[KX_TEXT_CAPACITY] = {};
    Kxi_GetView(0, 0, &eye, &dir, &fov, &bank, &distance, name);
    // The menu shows the view's field of view (none for a parallel projection); the fit below
    // goes by the camera's.
    float shown = fov;
    SetFovyMenuCaption(0, 0, shown);
    // The eye counts as 2 m up at least, in the unit the engine gives lengths in.
    int32_t unit = -1;
    Kxi_GetUnit(&unit);
    const double least = MillimetresInUnit(2000, unit);
    const double h = eye.z < least ? least : double(eye.z);
    const double r = distance / h;
    double f = fov > 55 ? 0.946225 - 0.02668 * r : fov >= 45 ? 0.921437 - 0.02139 * r
                                                             : 0.849987 - 0.01434 * r;
    Kxi_ViewWholePerspective(0, 0, float(std::fabs(f)));
}

QString CutStyleName(const QString& fullpath) {
    if (fullpath.isEmpty())
        return QString();
    const int cut = std::max(fullpath.lastIndexOf(u'/'), fullpath.lastIndexOf(u'\\'));
    QString name = fullpath.mid(cut + 1);
    name.chop(4);
    for (int n = 0; n < 2 && !name.isEmpty() && name[0].isDigit(); ++n)
        name.remove(0, 1);
    return name;
}

bool CaptionMatches(const QString& text, const QString& pattern) {
    QString rx;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar ch = pattern[i];
        if (ch == u'*')
            rx += QStringLiteral(".*");
        else if (ch == u'?')
            rx += u'.';
        else if (ch == u'#')
            rx += QStringLiteral("[0-9]");
        else if (ch == u'[') {
            const int end = pattern.indexOf(u']', i + 1);
            if (end < 0)
                return false;
            QString set = pattern.mid(i + 1, end - i - 1);
            if (set.startsWith(u'!'))
                set[0] = u'^';
            rx += u'[' + QRegularExpression::escape(set).replace(QStringLiteral("\\-"), QStringLiteral("-"))
                              .replace(QStringLiteral("\\^"), QStringLiteral("^")) + u']';
            i = end;
        } else
            rx += QRegularExpression::escape(QString(ch));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(rx)).match(text).hasMatch();
}

namespace {
// The walk and view palettes have no tabs to look in; the others look in their strip.
bool NoTabsAsked(PaletteKind kind) {
    return kind == PaletteKind::Walk || kind == PaletteKind::ExteriorMaterials ||
           kind == PaletteKind::InteriorMaterials;
}

controls::Tab3DCR3* ShownStrip() {
    const int16_t k =
        IsTabbedPalette(Shell().PaletteType) ? Traits(Shell().PaletteType).index : int16_t(-1);
    auto& strips = Controls().TabStrip2;
    return k >= 0 && strips.Exists(k) ? &strips(k) : nullptr;
}
} // namespace

int16_t Pal_SelectTabFromCaption(const QString& caption) {
    if (NoTabsAsked(Shell().PaletteType))
        return -1;
    controls::Tab3DCR3* strip = ShownStrip();
    if (!strip)
        return -1;
    for (int16_t t = 0; t < strip->TabCount(); ++t) {
        if (!CaptionMatches(strip->TabCaption(t), caption) || t == PaletteModel().TabPos())
            continue;
        Pal_SelectTab(t);
        return t;
    }
    return -1;
}

int16_t GetTabIndexFromCaption(const QString& caption) {
    if (NoTabsAsked(Shell().PaletteType))
        return -1;
    controls::Tab3DCR3* strip = ShownStrip();
    if (!strip)
        return -1;
    for (int16_t t = 0; t < strip->TabCount(); ++t)
        if (strip->TabCaption(t) == caption)
            return t;
    return -1;
}

namespace {
// The interior check's palette, storeys, layout and display of roofs, ceilings and walls.
void ShowInteriorCheck() {
    ShowPaletteKind(PaletteKind::InteriorMaterials);
    MarkStoreys();
    if (LayoutFollows())
        SplitAMenu_CB(0, 0);
    SetNaviPartsDispMode(RoofDisplay::Hidden);
    Walls(1);
}
} // namespace

void SelectInteriorNaviOnOpen() {
    // The mode is marked without running it: the steps below are its lighter form for a model
    // just opened from the floor-plan program.
    SelectNaviByCommand(QStringLiteral("CHCK_INTR"), QStringLiteral("内観確認"), -1, 0);
    ShowInteriorCheck();
    QW_UICTL::SetStatusMessage(QStringLiteral("内観確認"));
    int32_t floor = 0;
    if (CommandForm::GetSaveFloorNWID(floor, 0) &&
        CommandForm::GetSaveProduct() == KxRegistClass::kProductCode)
        QW_UICTL::SelectFloorByObjectId(floor);
}

namespace {
void ShowExteriorCheckNavi() {
    Record r("外観確認ナビ");
    ShowPaletteKind(PaletteKind::ExteriorMaterials);
    GreyFloorTabsOnFirst();
    if (!Rebuilding()) {
        PartsDispModeSelect_CB(RoofDisplay::Shown, 0);
        Walls(0);
    }
    if (ViewFollows()) {
        EndSectionView();
        if (!Rebuilding()) {
            Mai_FixedViewChange(9);
            FitPerspectiveByFieldOfView();
        }
    }
}

void ShowInteriorCheckNavi() {
    Record r("内観確認ナビ");
    ShowPaletteKind(PaletteKind::InteriorMaterials);
    MarkStoreys();
    if (!Rebuilding())
        ShowInsideLayout();
    if (ViewFollows()) {
        PersModeSelect_CB(0, 0);
        if (!Rebuilding()) {
            Mai_FixedViewChange(2);
            AllViewMenu_CB(1, false, true);
        }
        EndSectionView();
    }
}

void ShowExteriorBulkChangeNavi() {
    Record r("外観一括変更ナビ");
    ShowPaletteKind(PaletteKind::ExteriorPack);
    GreyFloorTabsOnFirst();
    SetNaviPartsDispMode(RoofDisplay::Shown);
    Walls(0);
    if (ViewFollows()) {
        PersModeSelect_CB(0, 0);
        Mai_FixedViewChange(9);
        EndSectionView();
        FitPerspectiveByFieldOfView();
    }
}

void ShowInteriorBulkChangeNavi() {
    Record r("内観一括変更ナビ");
    MarkStoreys();
    if (ViewFollows()) {
        Mai_FixedViewChange(7);
        EndSectionView();
    }
    ShowPaletteKind(PaletteKind::InteriorPack);
    SetNaviPartsDispMode(RoofDisplay::Hidden);
    Walls(1);
    if (ViewFollows()) {
        PersModeSelect_CB(0, 0);
        AllViewMenu_CB(1, false, true);
    }
}

void ShowExteriorWallNavi() {
    Record r("外壁材ナビ");
    ShowPaletteKind(PaletteKind::Textures);
    GreyFloorTabsOnFirst();
    SetNaviPartsDispMode(RoofDisplay::Shown);
    Walls(0);
    if (ViewFollows()) {
        Mai_FixedViewChange(9);
        EndSectionView();
        FitPerspectiveByFieldOfView();
    }
    Tab("外壁材*");
    LimitPasteToTheModesSurfaces();
}

void ShowRoofNavi() {
    Record r("屋根材設定ナビ");
    GreyFloorTabsOnFirst();
    if (ViewFollows()) {
        Mai_FixedViewChange(7);
        Kxi_ViewWholePerspective(1, 0, 0.8f);
        EndSectionView();
    }
    SetNaviPartsDispMode(RoofDisplay::Shown);
    Walls(0);
    ShowPaletteKind(PaletteKind::Textures);
    LimitPasteToTheModesSurfaces();
    Tab("屋根材*");
}

void ShowFloorOrCeilingPartsNavi(bool floor) {
    Record r(floor ? "床面に配置ナビ" : "天井に配置ナビ");
    MarkStoreys();
    ShowPaletteKind(PaletteKind::Parts);
    if (!floor) {
        Tab("照明*");
    } else if (!Materials().FloorNaviTab.isEmpty()) {
        // The remembered caption itself: a longer caption that begins with it is another tab.
        Pal_SelectTabFromCaption(Materials().FloorNaviTab);
    } else if (Pal_SelectTabFromCaption(QStringLiteral("リビング*")) > 0) {
        Materials().FloorNaviTab = QStringLiteral("リビング");
    } else {
        Pal_SelectTabFromCaption(QStringLiteral("ﾘﾋﾞﾝｸﾞ*"));
        Materials().FloorNaviTab = QStringLiteral("ﾘﾋﾞﾝｸﾞ");
    }
    ShowInsideLayout();
    if (ViewFollows()) {
        PersModeSelect_CB(0, 0);
        Mai_FixedViewChange(floor ? 2 : 7);
        if (floor)
            ViewWholeAllPanes();
        else
            AllViewMenu_CB(1, false, true);
        EndSectionView();
    }
    Materials().PlaceTarget = floor ? 1 : 2;
}

void ShowGroundMaterialNavi() {
    Record r("敷材設定ナビ");
    QW_UICTL::SelectFloorTab(0);
    ShowPaletteKind(PaletteKind::Textures);
    Tab("敷材*");
    if (NaviInfo().LinkWithNavi(0))
        SplitAMenu_CB(2, 0);
    ShowOutsideWhole();
}

// The walk path played by itself, when there is one to play.
void StartAutoPlayNavi() {
    if (Menu(QStringLiteral("AutoPlayMenu")).Enabled()) {
        QW_UICTL::MarkFloorTabs(QStringLiteral("　全体　"), true);
        ShowWalkPalette(false);
        LocusForm::ShowAutoPlay(NaviWalkPathIndex());
        if (FloorsOfPlanParts()) {
            QW_UICTL::EnableFloorTabs(true);
            QW_UICTL::MarkAllFloorTabs();
        } else {
            QW_UICTL::EnableFloorTabs(false);
        }
        SelectWalkNavi();
    }
}

// Common to every code: the range buttons, the roof and ceiling group's draw type, the
// ceiling fixtures, the panes' pictures cleared before all are drawn again.
void RefreshAfterNaviChoice() {
    MaterialDrag().SetRangeBtnVisible();
    QW_MAIN::SetAllPartsDrawTypeByGroup(View().PartsDispMode == RoofDisplay::Hidden ? -7 : 0, 4);
    QW_MAIN::UpdateCeilingFixtureDrawMode(false);
    MainWindowForm& w = form();
    for (int16_t pane = 0; pane <= 3; ++pane)
        if (w.DrawAreaPicture.Exists(pane) && w.DrawAreaPicture(pane).isVisible())
            w.DrawAreaPicture(pane).Cls();
    QW_MAIN::RedrawAllViews();
    if (Shell().PaletteType == PaletteKind::Textures)
        Mai_UpdateTexComboList();
}

} // namespace

void Mai_SelectNavi(const QString& code, bool force) {
    (void)force;
    LeaveNaviMode(Materials().CurrentNaviKey, code);
    Materials().CurrentNaviKey = code;
    NaviInfo().SetCurrentNavi(code);
    const std::string c = code.toStdString();
    if (c == "CHCK_EXTR") {
        ShowExteriorCheckNavi();
    } else if (c == "CHCK_INTR") {
        ShowInteriorCheckNavi();
    } else if (c == "EXMT_ALLC") {
        ShowExteriorBulkChangeNavi();
    } else if (c == "INMT_ALLC") {
        ShowInteriorBulkChangeNavi();
    } else if (c == "EXMT_EXTR") {
        ShowExteriorWallNavi();
    } else if (c == "EXMT_ROOF") {
        ShowRoofNavi();
    } else if (c == "INMT_WALL") {
        InteriorMaterial("壁紙設定ナビ", "壁紙*", RoofDisplay::Hidden, 7, true);
    } else if (c == "INMT_FLOR") {
        InteriorMaterial("床材設定ナビ", "床材*", RoofDisplay::Hidden, 2);
    } else if (c == "INMT_CEIL") {
        InteriorMaterial("天井材設定ナビ", "天井材*", RoofDisplay::Shown, 2);
    } else if (c == "PRTS_FLOR" || c == "PRTS_CEIL") {
        ShowFloorOrCeilingPartsNavi(c == "PRTS_FLOR");
    } else if (c == "EXTR_EXTR") {
        ExteriorParts("エクステリアナビ", "ｴｸｽﾃﾘｱ*");
    } else if (c == "EXTR_GRDN") {
        ExteriorParts("ガーデニングナビ", "花･植栽*", true);
    } else if (c == "EXTR_BASE") {
        ShowGroundMaterialNavi();
    } else if (c == "IMAG_PERS") {
        Record r("昼夜ナビ");
        ShowPaletteKind(PaletteKind::LightAndBackPack);
        MarkStoreys();
    } else if (c == "IMAG_LIGT") {
        PRT_ALOC::ClearSelection();
        ShowPaletteKind(PaletteKind::Lights);
        if (LayoutFollows())
            SplitAMenu_CB(1, 0);
        Materials().PlaceTarget = 1;
    } else if (c == "WALK_WALK") {
        ShowWalkPalette(true);
    } else if (c == "DIAG_SLSH") {
        Record r("斜線チェック");
        Pal_ChangePalette(PaletteRequest::SetbackCheck);
        SwitchShasenCheck(0);
    } else if (c == "IMAG_ARNG") {
        ShowPaletteKind(PaletteKind::Arrangement);
    } else if (c == "IMAG_BACK") {
        if (IsSpecialPalette(Shell().PaletteType))
            ShowPaletteKind(PaletteKind::Parts);
        Walls(0);
        // The background dialog keeps its own undo record.
        BackImageMenu_Click();
    } else if (c == "IMAG_RAYT") {
        if (IsSpecialPalette(Shell().PaletteType))
            ShowPaletteKind(PaletteKind::Parts);
        RaytraceFileMenu_Click();
    } else if (c == "WALK_AUTO") {
        StartAutoPlayNavi();
    } else if (c == "BLSI") {
        // The shortcut's page goes to the browser, as the shell opens an internet shortcut; a
        // browser handed the shortcut file itself would show its text. A missing shortcut file
        // is not reported.
        const QString address =
            Hlp_Main::ShortcutAddress(KxRegist().InstallDir() + QStringLiteral("BUILDER.URL"));
        if (!address.isEmpty())
            platform::ShellExecuteOpen(address.toStdString());
        Materials().NaviSelectedSub = -1;
    } else if (c == "DIAG_INTR") {
        Record r("インテリアチェック");
        Pal_ChangePalette(PaletteRequest::Diagnosis);
        view::StartupRequestsTable().InteriorCheckStep(0, 0, 0);
    } else if (c == "DIAG_SUNY") {
        Pal_ChangePalette(PaletteRequest::Daylight);
        SunlightCheckStep(0, 0, 0);
    }
    RefreshAfterNaviChoice();
}

} // namespace tessaline::MainWindow
