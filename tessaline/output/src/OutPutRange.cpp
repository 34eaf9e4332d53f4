/*
 * Lets the user define an output range in steps: two section lines drawn in the plan, the view
 * that results from them, and a trim rectangle over the perspective. BeginSetting enters a step
 * and EndSetting or CancelSetting leaves it; mode_ holds the step and status_ its progress, and
 * the mouse, cursor and redraw handlers branch on them. Lines and rectangle exist both as pane
 * pixels and as world points, so they can be placed again after the camera or layout changes.
 * Camera and clipping are saved when a session starts and restored when it ends. The MainWindow
 * functions at the end share one editor and hand it to other modules through tables of callbacks.
 */
#include "output/OutPutRange.h"
#include "output/OutputCommands.h"
#include "output/ArrangePaletteControl.h"
#include "output/OutputState.h"
#include "shell/MainWindow_controls.h"
#include "ui/FeatureSteps.h"
#include "view/MenuItemStates.h"

#include "channel/ChannelRequests.h"
#include "output/ArrangePaletteControl.h"
#include "output/ILUtil.h"
#include "output/OutputGuideForm.h"
#include "output/OutputRangeForm.h"
#include "output/ThumbnailSetForm.h"
#include "output/ThumbnailUserSet.h"
#include "output/OutputState.h"
#include "output/ViewImages.h"
#include "output/XQVOutput.h"
#include "parts/CurrentSelection.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/cursors.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_modes.h"
#include "view/MainWindow_cameramodes.h"
#include "view/MainWindow_mouse.h"
#include "view/MainWindow_projection.h"
#include "view/MainWindow_view.h"
#include "view/MainWindow_viewcmds.h"
#include "view/ViewPanes.h"
#include "view/ViewRequests.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_msgbox.h>

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace tessaline {

namespace {
constexpr int16_t kPlan = 2, kPerspective = 3;
constexpr int16_t kRightButton = 2;
// Mouse positions and projected corners both become pixels through this, so they follow the same
// rounding rule.
int32_t Round(float v) {
    return rt::CLng(double(v));
}
QWidget* MainWindowWidget() {
    return MainWindowForm::InstanceIfLoaded();
}
void SetPointer(const QString& file) {
    view::Tools().SetPaneCursor(file);
}
} // namespace

OutPutRange::OutPutRange() {
    Init();
}

OutPutRange::~OutPutRange() = default;

// Also called by Reset, so it has to bring a used editor back to its starting values, not just
// fill a new one.
void OutPutRange::Init() {
    mode_ = 0;
    status_ = 0;
    sectionCursor_ = 0;
    trimMode_ = 0;
    trimDrawn_ = false;
    // A placeholder until SetDefaultTrimRange or a projected range supplies real pixels.
    trim_.left = trim_.top = 100;
    trim_.right = trim_.bottom = 200;
    trimCursorKind_ = 0;
    dragging_ = false;
    dragX_ = dragY_ = 0;
    pressX_ = pressY_ = 0;
    InitRangeInfo();
    // Makes RestoreSavedView do nothing until SaveCurrentView has run.
    savedCamera_.saved = false;
    nearStyle_ = {1, 0, 0, 1};
    farStyle_ = {0, 0, 1, 1};
    newRangeFlag_ = true;
    wallMode_ = roofMode_ = 2;
    // File numbers and cursor kinds count from 1, the array from 0: kind 3 is slot 2 and
    // HANI-3.cur, or the DANMEN file where that one is missing.
    for (int i = 0; i < 5; ++i) {
        QString path = KxRegist().ProgramDir() + QStringLiteral("bitmap/HANI-%1.cur").arg(i + 1);
        if (!QFileInfo::exists(path))
            path.replace(QStringLiteral("HANI"), QStringLiteral("DANMEN"));
        sectionCursorFiles_[size_t(i)] = path;
    }
}

// The view and trim steps can be left at once. Any other step must be the one asked about and have
// reached status 2, which EndSetting gives the section step.
bool OutPutRange::CanGoNext(int32_t stepMode) const {
    if (mode_ == 4 || mode_ == 5)
        return true;
    return stepMode == mode_ && status_ == 2;
}

// --- entry, commands, ending ---------------------------------------------------------------

void OutPutRange::ShowGuide(int32_t step, int32_t option) {
    OutputGuideForm::ShowDialog(MainWindowWidget(), step, option);
}

// Carries out the command the list or register page returned. BeginSetting also uses it to open
// the guide for a new range without showing the list.
void OutPutRange::RunListCommand(int32_t command) {
    switch (command) {
    case kListOutput:
        SaveRangeInfo();
        FinishAll();
        // Set after FinishAll, which puts mode_ and status_ back to 0.
        mode_ = 7;
        status_ = 1;
        MainWindow::Kxb_ExecOutputRange(1);
        break;
    case kListNew:
        ShowGuide(0, 0);
        break;
    case kListEdit:
        ShowGuide(2, 1);
        break;
    case kListBack:
        ShowGuide(2, 2);
        break;
    case kListClose:
        SaveRangeInfo();
        FinishAll();
        // Only a session entered with kind 4 goes on to the output command when the list closes.
        if (entryKind_ == 4)
            MainWindow::Kxb_ExecOutputRange(1);
        break;
    case kListRegisterCancelled:
        CancelSetting(0);
        break;
    default:
        break;
    }
}

bool OutPutRange::BeginSetting(int32_t mode, int32_t subMode, int32_t) {
    switch (mode) {
    case 1: {
        mode_ = 1;
        entryKind_ = subMode;
        // The camera, clipping and wall modes are saved only on first entry. OnGuideClose comes
        // back with sub mode 3, when the view may already be the range's own, and saving then
        // would lose the user's view.
        if (subMode == 0) {
            SaveCurrentView();
            SaveCurrentClip();
            BackupWallDispMode();
        }
        LoadRangeInfo();
        const int32_t command = OutputRangeForm::Execute(MainWindowWidget(), 0, 0);
        // Set before the command runs, because the guide it opens can reach BeginTrimStep, which
        // uses the flag to choose between a default rectangle and the existing one.
        newRangeFlag_ = command == kListNew;
        if (command != 0)
            RunListCommand(command);
        return true;
    }
    case 3:
        ClearRangePreviewTemp();
        if (!BeginSectionStep(subMode))
            return false;
        mode_ = 3;
        return true;
    case 4:
        return BeginViewStep();
    case 5:
        // 0 starts the trim step, 1 loads the stored range targetRange_ into it, and 2 takes it up
        // again with what the editor already holds.
        if (subMode == 0)
            return BeginTrimStep();
        if (subMode == 1)
            return EditRange(targetRange_);
        if (subMode == 2)
            return EditRangeTemp();
        return false;
    case 6: {
        // The preview is drawn and written before the register page comes up.
        if (QWidget* w = MainWindowWidget())
            w->setCursor(Qt::WaitCursor);
        SaveRangePreviewTemp();
        if (QWidget* w = MainWindowWidget())
            w->setCursor(Qt::ArrowCursor);
        // EndSetting writes the range only in mode 6, so the mode is set before the page opens.
        mode_ = 6;
        const int32_t command = OutputRangeForm::Execute(MainWindowWidget(), 1, 0);
        if (command != 0)
            RunListCommand(command);
        return false;
    }
    // Starts a session without the list, so view and clipping are saved here instead. Kind 4 goes
    // straight on to the guide for a new range, with -1 as no target.
    case 8:
        SaveCurrentView();
        SaveCurrentClip();
        mode_ = 8;
        entryKind_ = subMode;
        if (subMode == 4) {
            targetRange_ = -1;
            newRangeFlag_ = true;
            RunListCommand(kListNew);
        } else {
            newRangeFlag_ = false;
        }
        return true;
    default:
        return false;
    }
}

// Confirms the step named by mode_. The steps set their own status_ but leave mode_ alone; moving
// on is the work of the next BeginSetting.
bool OutPutRange::EndSetting(int32_t) {
    switch (mode_) {
    case 3:
        EndSectionStep(true);
        break;
    case 4:
        EndViewStep(true);
        break;
    case 5:
        EndTrimStep(true);
        break;
    case 6:
        // A registered range is written whatever the list was marked as.
        ReleaseSection();
        modified_ = true;
        SaveRangeInfo();
        break;
    case 7:
        status_ = 2;
        break;
    default:
        break;
    }
    // The status is already set at this point, so buttons that depend on CanGoNext see the
    // finished step.
    if (OutputGuideForm::m_bActive())
        OutputGuideForm::UpdateCtrlEnabled();
    return true;
}

// Drops the whole registration, not just the current step. A non-zero keepView leaves camera and
// clipping where they are, while the section, the trim rectangle and the preview go in either
// case. mode_ is cleared last because the step is cancelled according to it.
bool OutPutRange::CancelSetting(int32_t keepView) {
    switch (mode_) {
    case 3:
        EndSectionStep(false);
        break;
    case 4:
        EndViewStep(false);
        break;
    case 5:
        EndTrimStep(false);
        break;
    case 7:
        status_ = 3;
        break;
    default:
        break;
    }
    if (keepView == 0) {
        RestoreSavedClip();
        RestoreSavedView();
    }
    ReleaseSection();
    QW_UICTL::SetCommandMode(CommandMode::Select);
    ClearRangePreviewTemp();
    mode_ = 0;
    status_ = 0;
    return true;
}

void OutPutRange::FinishAll() {
    RestoreWallDispMode();
    RestoreSavedClip();
    RestoreSavedView();
    // Cleared ahead of the redraw below, so Redraw adds no section lines or trim rectangle to the
    // restored views.
    mode_ = 0;
    status_ = 0;
    QW_UICTL::SetCommandMode(CommandMode::Select);
    ClearRangePreviewTemp();
    QW_MAIN::RedrawAllViews();
}

// An open guide is cancelled first, and if that is refused nothing is reset.
void OutPutRange::Reset(bool loadRanges) {
    if (mode_ != 0 && OutputGuideForm::m_bActive() && !OutputGuideForm::OnCancel(false, 0))
        return;
    // The section object is left as Init leaves it: releasing it would also end the main
    // window's own section view.
    ClearPrintFiles(-1);
    Init();
    if (loadRanges)
        LoadRangeInfo();
}

// Command 1 opens the register page, 3 and 4 go back to the list, and others do nothing. Sub mode
// 3 keeps the list from saving the view again.
void OutPutRange::OnGuideClose(int32_t command) {
    if (command == 1)
        BeginSetting(6, 3, 0);
    else if (command == 3 || command == 4)
        BeginSetting(1, 3, 0);
}

void OutPutRange::SaveCurrentView() {
    KxVec3 e{}, d{};
    char name[KX_TEXT_CAPACITY + 4] = {};
    SavedCamera& s = savedCamera_;
    Kxi_GetView(0, 0, &e, &d, &s.fov, &s.bank, &s.distance, name);
    s.eye = {e.x, e.y, e.z};
    s.direction = {d.x, d.y, d.z};
    s.name = name;
    s.projection = Kxi_GetProjectionMode(0, 0);
    // The extent is read, and later restored, only for projection mode 1.
    if (s.projection == 1)
        Kxi_GetViewExtent(0, 0, &s.extentW, &s.extentH);
    s.saved = true;
}

// Keeps both near distances, since RestoreSavedClip picks one according to the saved mode.
void OutPutRange::SaveCurrentClip() {
    savedClip_.mode = Kxi_GetClippingMode();
    Kxi_GetNearClip(1, &savedClip_.lowerNear);
    Kxi_GetNearClip(0, &savedClip_.nearClip);
    Kxi_GetFarClip(0, &savedClip_.farClip);
}

// The saved mark stays set, so a later cancel or finish restores the same camera again until a new
// one is saved.
void OutPutRange::RestoreSavedView() {
    SavedCamera& s = savedCamera_;
    if (!s.saved)
        return;
    QW_UTIL::SetViewByDirection(0, 0, s.eye, s.direction, s.fov, s.bank, s.distance, s.name);
    Kxi_SetProjectionMode(0, 0, s.projection);
    if (s.projection == 1)
        Kxi_SetViewExtent(0, 0, s.extentW, s.extentH);
}

// A non-zero mode gets its near and far distances back, mode 0 only the lower near one, and the
// mode itself follows last. There is no saved mark as for the camera, so SaveCurrentClip must have
// run before.
void OutPutRange::RestoreSavedClip() {
    if (savedClip_.mode != 0) {
        Kxi_SetFixedNearClip(savedClip_.nearClip);
        Kxi_SetFixedFarClip(savedClip_.farClip);
    } else {
        Kxi_SetFixedNearClip(savedClip_.lowerNear);
    }
    Kxi_SetClippingMode(savedClip_.mode);
}

// Fills two pairs: the working modes that ApplyDispMode applies, and the saved ones that
// RestoreWallDispMode puts back.
void OutPutRange::BackupWallDispMode() {
    wallMode_ = View().WallDispMode;
    roofMode_ = StoredNumber(View().PartsDispMode);
    savedWallMode_ = wallMode_;
    savedRoofMode_ = roofMode_;
}

void OutPutRange::RestoreWallDispMode() {
    // The guide switched the front walls off; the modes in force before editing come back.
    if (savedWallMode_ < 0)
        return;
    MainWindow::WallDispModeSelect_CB(int16_t(savedWallMode_), 0);
    MainWindow::PartsDispModeSelect_CB(RoofDisplayOfNumber(savedRoofMode_), 0);
    // -1 marks that nothing is left to restore, so a second finish does not undo a mode chosen in
    // the meantime.
    savedWallMode_ = savedRoofMode_ = -1;
}

void OutPutRange::ChangeWallDispMode() {
    MainWindow::WallDispModeSelect_CB(1, 0);
}

void OutPutRange::ApplyDispMode(bool redraw) {
    MainWindow::WallDispModeSelect_CB(int16_t(wallMode_), redraw ? -1 : 0);
    MainWindow::PartsDispModeSelect_CB(RoofDisplayOfNumber(roofMode_), redraw ? -1 : 0);
}

// Layout 2 shows two panes, layout 1 the perspective alone. The split is left as it is if it
// already fits; for layout 1 a single pane is not enough, it has to be the perspective.
void OutPutRange::SetPaneLayout(int32_t layout) {
    const int16_t count = MainWindow::Split().Mode;
    if (layout == 2) {
        if (count != 2)
            MainWindow::SplitAMenu_CB(0, 1);
    } else if (layout == 1) {
        if (count != 1 || View().SplitType != SplitLayout::Perspective) {
            MainWindow::SplitAMenu_CB(2, 1);
            QW_MAIN::RedrawView(kPerspective, false);
        }
    }
}

void OutPutRange::ReleaseSection() {
    section_.reset();
    MainWindow::SectionModeMenu_PostProc();
    HideTrimRange();
    QW_MAIN::RedrawView(kPerspective, false);
}

// Takes a stored range straight to the trim step: section lines from their world points, then
// projection, clipping and camera from rangeView_, and last the rectangle. If the range cannot be
// loaded, it returns before touching the panes or the step.
bool OutPutRange::EditRange(int32_t index) {
    if (!LoadRange(index))
        return false;
    if (CurrentSelection().LayerPart != 0) {
        QW_UICTL::SelectFloorTab(0);
        QW_MAIN::RedrawAllViews();
    }
    if (!section_ && !View().m_SectionView) {
        MainWindow::SectionModeMenu_PreProc(true);
        NewSection();
        WorldPointsToPlan(nearWorld_, nearPlan_);
        WorldPointsToPlan(farWorld_, farPlan_);
        section_->SetSectionPoints(nearPlan_, farPlan_, true);
    }
    SetPaneLayout(1);
    // The range is an elevation: parallel projection, with the menus showing it, and no undo
    // step of its own (the camera goes back when the range editing ends).
    MainWindow::SetOrthoGaphicMode(false);
    mode_ = 5;
    status_ = 1;
    QW_UICTL::SetCommandMode(CommandMode::Select);
    Kxi_SetClippingMode(1);
    Kxi_SetFixedNearClip(rangeView_.nearClip);
    Kxi_SetFixedFarClip(rangeView_.farClip);
    QW_UTIL::Vector3D eye{rangeView_.eye.x, rangeView_.eye.y, rangeView_.eye.z},
        dir{rangeView_.direction.x, rangeView_.direction.y, rangeView_.direction.z};
    QW_UTIL::SetViewByDirection(0, 0, eye, dir, rangeView_.fov, rangeView_.bank,
                                rangeView_.distance, rangeView_.name);
    ApplyDispMode(false);
    QW_MAIN::RedrawViewsByKind(3);
    // Comes after the camera and the redraw because the corners are projected with the
    // perspective's current view; earlier, the rectangle would land where the old view shows those
    // points.
    MoveTrimRange(WorldToTrimRange(trim_.corner1, trim_.corner2));
    return true;
}

// Nothing is reloaded; the rectangle in hand counts as confirmed, hence status 2.
bool OutPutRange::EditRangeTemp() {
    mode_ = 5;
    status_ = 2;
    return true;
}

// --- mouse, cursor and redraw --------------------------------------------------------------

bool OutPutRange::OnMouseDown(int16_t pane, int16_t, int16_t shift, float x, float y) {
    // In the plan a press places a point while the lines are unfinished, and grabs a line once
    // they are complete. False leaves the event to the caller's other handling.
    if (pane == kPlan && (mode_ == 3 || mode_ == 4)) {
        // Kept for OnMouseUp, which uses the distance to tell a drag from a click.
        pressX_ = x;
        pressY_ = y;
        if (SectionStatus() == 3) {
            if (!EditSection(x, y))
                return false;
            // A grabbed line makes the step unfinished again, so CanGoNext refuses it until the
            // section is completed anew.
            status_ = 1;
            QW_MAIN::RedrawView(kPlan, false);
            ChangeSectionCursor(x, y);
            return true;
        }
        if (IsSectionPointSettingMode() && IsPlanNavigating())
            return false;
        AddSectionPoint(x, y, shift);
        if (CalcSectionView())
            OnSectionComplete();
        return true;
    }
    if (pane == kPerspective && mode_ == 5) {
        if (Shell().CommandMode != CommandMode::Idle && Shell().CommandMode != CommandMode::Select)
            return false;
        const int32_t px = Round(x), py = Round(y);
        if (!PickTrimRange(px, py))
            return false;
        DragTrimRange_Begin(px, py);
        return true;
    }
    return false;
}

bool OutPutRange::OnMouseMove(int16_t pane, int16_t, int16_t shift, float x, float y) {
    if (section_ && pane == kPlan && (mode_ == 3 || mode_ == 4)) {
        if (IsSectionPointSettingMode() && IsPlanNavigating())
            return false;
        // Updated before the test below, so the pointer still shows whether a finished line can be
        // grabbed although the move itself is not taken.
        ChangeSectionCursor(x, y);
        if (SectionStatus() == 3)
            return false;
        DrawSectionRubber(x, y, PlanPicture(), shift);
        return true;
    }
    // Over another pane the section pointer no longer applies, so the pointer is marked to be
    // loaded afresh.
    if (section_ && pane != kPlan && mode_ != 5) {
        QW_MAIN::MarkCursorStale();
        return false;
    }
    if (pane == kPerspective && mode_ == 5) {
        const int32_t px = Round(x), py = Round(y);
        ChangeTrimCursor(px, py);
        if (dragging_) {
            DragTrimRange(px, py);
            return true;
        }
    }
    return false;
}

bool OutPutRange::OnMouseUp(int16_t pane, int16_t button, int16_t shift, float x, float y) {
    if (mode_ == 0)
        return false;
    // The right button starts the lines over during the section step, whichever pane it is
    // released in.
    if (button == kRightButton && mode_ == 3 && section_) {
        RestartSection();
        return true;
    }
    if (mode_ == 3 || mode_ == 4) {
        if (pane != kPlan || !section_)
            return false;
        if (IsSectionPointSettingMode() && IsPlanNavigating())
            return false;
        if (SectionStatus() == 3)
            return false;
        // The press has already placed a point, so the release adds one only after a drag of more
        // than 7 pixels along one axis. From (100, 100), letting go at (105, 106) is a click and
        // at (108, 100) a drag.
        if (std::fabs(x - pressX_) > 7 || std::fabs(y - pressY_) > 7) {
            AddSectionPoint(x, y, shift);
            if (CalcSectionView())
                OnSectionComplete();
        }
        return true;
    }
    if (mode_ == 5) {
        if (pane != kPerspective || !dragging_)
            return false;
        DragTrimRange_End(Round(x), Round(y));
        return true;
    }
    EndSetting();
    return false;
}

// Tells whether the editor has its own pointer in this pane. While points are being placed that
// holds only in the plan's section range mode; afterwards only in the view step with a cursor kind
// other than 0.
bool OutPutRange::ChangedCursor(int16_t pane) {
    if (mode_ == 3 || mode_ == 4) {
        if (pane != kPlan)
            return false;
        if (IsSectionPointSettingMode())
            return IsPlanSectionRangeMode();
        return mode_ == 4 && sectionCursor_ != 0;
    }
    if (mode_ == 5)
        return trimCursorKind_ != 0;
    return false;
}

void OutPutRange::Redraw(bool quick) {
    if (mode_ == 3 || mode_ == 4)
        RedrawSection(PlanPicture(), quick);
    else if (mode_ == 5)
        RedrawTrimRange();
}

PictureBox* OutPutRange::PlanPicture() const {
    return view::Pane(kPlan);
}

// --- the section-line and view steps -------------------------------------------------------

void OutPutRange::NewSection() {
    section_ = std::make_unique<clsSection>();
    section_->SetLineStyles(nearStyle_, farStyle_);
}

// Sub mode 0 lets the user draw the lines; sub mode 1 comes back to lines already stored and shows
// them as finished.
bool OutPutRange::BeginSectionStep(int32_t subMode) {
    if (subMode == 0) {
        if (!section_ && !View().m_SectionView) {
            MainWindow::SectionModeMenu_PreProc(false);
            SetPaneLayout(2);
            if (CurrentSelection().LayerPart != 0) {
                QW_UICTL::SelectFloorTab(0);
                QW_MAIN::RedrawAllViews();
            }
            NewSection();
        }
        // Still empty if the main window has a section view of its own, and then the step cannot
        // start.
        if (!section_)
            return false;
        mode_ = 3;
        status_ = 1;
        if (Shell().CommandMode != CommandMode::Select)
            QW_UICTL::SetCommandMode(CommandMode::Select);
        return true;
    }
    if (subMode == 1) {
        mode_ = 3;
        status_ = 2;
        OutputGuideForm::UpdateCtrlEnabled();
        MainWindow::SectionModeMenu_PreProc(true);
        SetPaneLayout(2);
        if (!section_)
            NewSection();
        // Projected only after the layout change, because the results are pixels of the plan pane
        // as it is now.
        WorldPointsToPlan(nearWorld_, nearPlan_);
        WorldPointsToPlan(farWorld_, farPlan_);
        section_->SetSectionPoints(nearPlan_, farPlan_, true);
        DrawSection(PlanPicture());
        MainWindow::PerspectiveViewChange_Click(0);
        QW_UICTL::SetCommandMode(Shell().CommandMode);
        return true;
    }
    return false;
}

// States 0 to 2 still wait for a point, and state 3 is a complete section. Without a section
// object the answer is false.
bool OutPutRange::IsSectionPointSettingMode() const {
    const int32_t s = SectionStatus();
    return section_ && (s == 0 || s == 1 || s == 2);
}

// True if the plan belongs to a camera tool, so clicks there must not place points. In the Select
// command both this and IsPlanSectionRangeMode are false.
bool OutPutRange::IsPlanNavigating() const {
    return Shell().CommandMode == CommandMode::Idle &&
           !(Shell().BothViewMode == ZoomCameraMode::Off &&
             Shell().OrthogonalViewMode == OrthogonalCameraMode::SectionRange);
}

bool OutPutRange::IsPlanSectionRangeMode() const {
    return Shell().CommandMode == CommandMode::Idle &&
           Shell().BothViewMode == ZoomCameraMode::Off &&
           Shell().OrthogonalViewMode == OrthogonalCameraMode::SectionRange;
}

// The order matters: EndSetting sets status_ to 2, without which DrawSection draws nothing, and
// FixSectionLines fills the points it draws. Only then does the view step take over from mode 3.
void OutPutRange::OnSectionComplete() {
    EndSetting();
    FixSectionLines();
    SetPointer(QString());
    QW_MAIN::MarkCursorStale();
    DrawSection(PlanPicture());
    BeginSetting(4, 0, 0);
    OutputGuideForm::SetDialogStep(1);
}

bool OutPutRange::FixSectionLines() {
    if (!section_)
        return false;
    std::array<clsSection::PanePoint, 2> n{}, f{};
    section_->GetEndPoints(n, f);
    // Only the points the user has placed count: the near line has its start from state 1 and
    // its end from state 2, the far line both points once the section is complete.
    const int32_t state = section_->GetStatus();
    const size_t nearPlaced = state >= 2 ? 2 : size_t(std::max(state, 0));
    const size_t farPlaced = state >= 3 ? 2 : 0;
    // In state 1 this passes one near point and no far ones, which TakeSectionPoints refuses.
    return TakeSectionPoints(std::span(n).first(nearPlaced), std::span(f).first(farPlaced));
}

// All or nothing: the counts are checked before the first copy, so incomplete lines leave the
// stored ones as they were.
bool OutPutRange::TakeSectionPoints(std::span<const clsSection::PanePoint> nearPoints,
                                    std::span<const clsSection::PanePoint> farPoints) {
    if (nearPoints.size() < 2 || farPoints.size() < 2)
        return false;
    std::copy_n(nearPoints.begin(), 2, nearPlan_.begin());
    std::copy_n(farPoints.begin(), 2, farPlan_.begin());
    PlanPointsToWorld(nearPlan_, nearWorld_);
    PlanPointsToWorld(farPlan_, farWorld_);
    return true;
}

void OutPutRange::EndSectionStep(bool confirmed) {
    if (confirmed) {
        status_ = 2;
        OutputGuideForm::UpdateCtrlEnabled();
    } else {
        status_ = 3;
        QW_MAIN::RedrawView(kPlan, false);
    }
}

// The points placed so far go with the old object. The stored near and far lines stay until a new
// section is completed.
void OutPutRange::RestartSection() {
    NewSection();
    QW_MAIN::RedrawView(kPlan, false);
}

// The pixels mean something only under the plan's current view. The world points outlast a pan, a
// zoom or a new layout, and WorldPointsToPlan turns them back into pixels.
void OutPutRange::PlanPointsToWorld(const std::array<clsSection::PanePoint, 2>& plan,
                                    std::array<KxVec3, 2>& world) const {
    for (size_t i = 0; i < 2; ++i)
        Kxi_GetVirtualCoordinates(kPlan, plan[i].x, plan[i].y, &world[i]);
}

void OutPutRange::WorldPointsToPlan(const std::array<KxVec3, 2>& world,
                                    std::array<clsSection::PanePoint, 2>& plan) const {
    for (size_t i = 0; i < 2; ++i)
        Kxi_GetPosInWindow(kPlan, &world[i], &plan[i].x, &plan[i].y);
}

QString OutPutRange::SectionCursorFile(int32_t kind) const {
    return kind >= 1 && kind <= 5 ? sectionCursorFiles_[size_t(kind - 1)] : QString();
}

void OutPutRange::SetSectionCursorKind(int32_t kind) {
    SetPointer(SectionCursorFile(kind));
    sectionCursor_ = kind;
}

// States 0, 1 and 2 show kinds 1, 2 and 3 for the point due next. A complete section shows 4 over
// a line and 0 elsewhere, and any other state shows 5.
bool OutPutRange::ChangeSectionCursor(float x, float y) {
    if ((mode_ != 3 && mode_ != 4) || !section_)
        return false;
    int32_t kind = 0;
    switch (section_->GetStatus()) {
    case 0: kind = 1; break;
    case 1: kind = 2; break;
    case 2: kind = 3; break;
    case 3: kind = section_->CheckSectionLine(x, y) != 0 ? 4 : 0; break;
    default: kind = 5; break;
    }
    SetSectionCursorKind(kind);
    QW_MAIN::MarkCursorStale();
    return kind != 0;
}

bool OutPutRange::BeginViewStep() {
    SetPaneLayout(2);
    // The section's camera stands where its field of view spans the near line: in parallel
    // projection the picture is exactly the section's width.
    MainWindow::SetOrthoGaphicMode(false);
    if (Shell().CommandMode != CommandMode::Select)
        QW_UICTL::SetCommandMode(CommandMode::Select);
    // The view follows from the finished section, so the step counts as done from the start;
    // DrawSection below also needs this status.
    status_ = 2;
    sectionCursor_ = 0;
    QW_MAIN::RedrawView(kPerspective, false);
    DrawSection(PlanPicture());
    mode_ = 4;
    QW_UICTL::SetCommandMode(Shell().CommandMode);
    return true;
}

void OutPutRange::EndViewStep(bool confirmed) {
    if (confirmed) {
        StoreRangeView();
        status_ = 2;
    } else {
        status_ = 3;
    }
}

// Records the camera and clipping that EditRange later plays back. It reads whatever is in force
// now, so it must run while the perspective shows the range.
void OutPutRange::StoreRangeView() {
    char name[KX_TEXT_CAPACITY + 4] = {};
    RangeViewRecord& r = rangeView_;
    Kxi_GetView(0, 0, &r.eye, &r.direction, &r.fov, &r.bank, &r.distance, name);
    r.name = name;
    Kxi_GetNearClip(1, &r.nearClip);
    Kxi_GetFarClip(1, &r.farClip);
}

void OutPutRange::DrawSectionLine(const clsSection::PanePoint& from,
                                  const clsSection::PanePoint& to, PictureBox* picture,
                                  const clsSection::LineStyle& s) {
    if (!picture)
        return;
    const int16_t mode = picture->DrawMode(), width = picture->DrawWidth();
    picture->SetDrawMode(13);
    picture->SetDrawWidth(2);
    // Components from 0 to 1 become bytes with red lowest: the near line's red gives 255, the far
    // line's blue 255 * 65536 = 16711680.
    auto c = [](float v) { return rt::CLng(double(v) * 255); };
    picture->Line(from.x, from.y, to.x, to.y, c(s.r) + c(s.g) * 256 + c(s.b) * 65536);
    picture->SetDrawMode(mode);
    picture->SetDrawWidth(width);
}

void OutPutRange::DrawSection(PictureBox* picture) {
    if ((mode_ != 3 && mode_ != 4) || status_ != 2)
        return;
    DrawSectionLine(nearPlan_[0], nearPlan_[1], picture, nearStyle_);
    DrawSectionLine(farPlan_[0], farPlan_[1], picture, farStyle_);
}

// Unfinished lines are drawn by the section object, finished ones by the editor from its stored
// points. With DrawLinesMode 1 the unfinished ones appear only in a quick redraw.
void OutPutRange::RedrawSection(PictureBox* picture, bool quick) {
    if (!section_)
        return;
    if (section_->GetStatus() != 3) {
        if (View().DrawLinesMode == 0 || (View().DrawLinesMode == 1 && quick))
            section_->Redraw(picture);
    } else if (status_ == 2) {
        DrawSection(picture);
    }
}

bool OutPutRange::EditSection(float x, float y) {
    return section_ && section_->EditSection(x, y);
}
void OutPutRange::AddSectionPoint(float& x, float& y, int16_t shift) {
    if (section_)
        section_->AddPoint(x, y, shift);
}
bool OutPutRange::CalcSectionView() {
    return section_ && section_->CalcSectionView();
}
void OutPutRange::DrawSectionRubber(float& x, float& y, PictureBox* picture, int16_t shift) {
    if (section_)
        section_->DrawRubber(x, y, picture, shift);
}

// Places the finished lines again from their world points after the plan has changed. Outside the
// view step, or with an incomplete section, nothing is done.
void OutPutRange::UpdateSectionLines() {
    if (!section_ || mode_ != 4 || section_->GetStatus() != 3)
        return;
    WorldPointsToPlan(nearWorld_, nearPlan_);
    WorldPointsToPlan(farWorld_, farPlan_);
    section_->SetSectionPoints(nearPlan_, farPlan_, false);
}

// --- the trim rectangle --------------------------------------------------------------------

void OutPutRange::SetDrawArea(PictureBox* picture) {
    drawArea_ = picture;
    SetDefaultTrimRange();
}

// Centres a rectangle half the pane's size. In a pane of 800 by 600 it runs from (200, 150) to
// (600, 450). Its world corners are computed at once, so it can follow later camera changes.
void OutPutRange::SetDefaultTrimRange() {
    if (!drawArea_)
        return;
    const int32_t w = drawArea_->width(), h = drawArea_->height();
    const int32_t hw = rt::CLng(w / 2.0), hh = rt::CLng(h / 2.0);
    trim_.left = rt::CLng((w - hw) / 2.0);
    trim_.top = rt::CLng((h - hh) / 2.0);
    trim_.right = trim_.left + hw;
    trim_.bottom = trim_.top + hh;
    TrimRangeToWorld(trim_);
}

// Edges react within 10 pixels on either side. 0 is outside, 1 the inside, 2 to 5 the corners, 6
// and 7 left and right, 8 and 9 top and bottom. For a rectangle from (200, 150) to (600, 450),
// (195, 155) gives 2 and (195, 300) gives 6. The left edge is tested first, so it wins where the
// bands overlap.
int32_t OutPutRange::CheckTrimRange(int32_t x, int32_t y) const {
    const TrimRect& r = trim_;
    if (!(r.left - 10 < x && x < r.right + 10 && r.top - 10 < y && y < r.bottom + 10))
        return 0;
    if (x < r.left + 10)
        return y < r.top + 10 ? 2 : (y <= r.bottom - 10 ? 6 : 4);
    if (x > r.right - 10)
        return y < r.top + 10 ? 3 : (y <= r.bottom - 10 ? 7 : 5);
    return y < r.top + 10 ? 8 : (y <= r.bottom - 10 ? 1 : 9);
}

bool OutPutRange::PickTrimRange(int32_t x, int32_t y) {
    if (mode_ != 5)
        return false;
    trimMode_ = CheckTrimRange(x, y);
    return trimMode_ != 0;
}

bool OutPutRange::DragTrimRange_Begin(int32_t x, int32_t y) {
    if (PickTrimRange(x, y)) {
        dragging_ = true;
        dragX_ = x;
        dragY_ = y;
        // Each move is worked out from this copy, not from the previous move, so nothing adds up
        // during the drag.
        dragStart_ = trim_;
    }
    return dragging_;
}

// Moves only the edges belonging to the picked zone; zone 3 with dx 20 and dy -10 moves the right
// edge out by 20 and the top up by 10. Edges may cross while dragging, since DragTrimRange_End
// sorts them.
OutPutRange::TrimRect OutPutRange::CalcDraggedTrimRange(int32_t x, int32_t y) const {
    const int32_t dx = x - dragX_, dy = y - dragY_;
    TrimRect r = dragStart_;
    switch (trimMode_) {
    case 1: r.left += dx; r.top += dy; r.right += dx; r.bottom += dy; break;
    case 2: r.left += dx; r.top += dy; break;
    case 3: r.top += dy; r.right += dx; break;
    case 4: r.left += dx; r.bottom += dy; break;
    case 5: r.right += dx; r.bottom += dy; break;
    case 6: r.left += dx; break;
    case 7: r.right += dx; break;
    case 8: r.top += dy; break;
    case 9: r.bottom += dy; break;
    default: break;
    }
    return r;
}

bool OutPutRange::DragTrimRange(int32_t x, int32_t y) {
    if (!dragging_)
        return false;
    MoveTrimRange(CalcDraggedTrimRange(x, y));
    return true;
}

bool OutPutRange::DragTrimRange_End(int32_t x, int32_t y) {
    if (!dragging_)
        return false;
    DragTrimRange(x, y);
    dragging_ = false;
    trimMode_ = 0;
    // A left edge dragged from 200 to 650 past a right edge at 600 ends as 600 to 650. Sorting
    // precedes the world conversion, so corner1 is the top left one.
    if (trim_.right < trim_.left)
        std::swap(trim_.left, trim_.right);
    if (trim_.bottom < trim_.top)
        std::swap(trim_.top, trim_.bottom);
    TrimRangeToWorld(trim_);
    return true;
}

void OutPutRange::MoveTrimRange(const TrimRect& r) {
    // The old rectangle must go before trim_ changes, since an XOR outline is erased only by
    // drawing the same one again.
    HideTrimRange();
    const KxVec3 c1 = trim_.corner1, c2 = trim_.corner2;
    trim_ = r;
    // The pixel rectangle moves; its world corners change only where they are computed.
    trim_.corner1 = c1;
    trim_.corner2 = c2;
    ShowTrimRange(true);
}

void OutPutRange::TrimRangeToWorld(TrimRect& r) const {
    Kxi_GetVirtualCoordinates(kPerspective, float(r.left), float(r.top), &r.corner1);
    Kxi_GetVirtualCoordinates(kPerspective, float(r.right), float(r.bottom), &r.corner2);
}

// Starts from a copy of trim_, so the result carries the current world corners along and only the
// pixel edges are new.
OutPutRange::TrimRect OutPutRange::WorldToTrimRange(const KxVec3& c1, const KxVec3& c2) const {
    TrimRect r = trim_;
    float x = 0, y = 0;
    // The nearest pixel: cut off, a corner just short of its pixel would land one pixel early.
    Kxi_GetPosInWindow(kPerspective, &c1, &x, &y);
    r.left = Round(x);
    r.top = Round(y);
    Kxi_GetPosInWindow(kPerspective, &c2, &x, &y);
    r.right = Round(x);
    r.bottom = Round(y);
    return r;
}

// With DrawLinesMode 1 the rectangle is an engine diagram, hidden while it is rebuilt. Otherwise
// it is drawn straight onto the pane with XOR, where a second call at the same place erases it.
void OutPutRange::DrawTrimRange(bool redraw) {
    if (View().DrawLinesMode == 1) {
        Kxi_SetDiagramVisible(kPerspective, 7, 0);
        Kxi_CreateDiagram(kPerspective, 7, 1);
        const float red[4] = {1, 0, 0, 1};
        const TrimRect& r = trim_;
        const float L = float(r.left), T = float(r.top), R = float(r.right), B = float(r.bottom);
        Kxi_AddLineToDiagram(kPerspective, 7, L, T, R, T, red);
        Kxi_AddLineToDiagram(kPerspective, 7, R, T, R, B, red);
        Kxi_AddLineToDiagram(kPerspective, 7, R, B, L, B, red);
        Kxi_AddLineToDiagram(kPerspective, 7, L, B, L, T, red);
        Kxi_SetDiagramVisible(kPerspective, 7, 1);
        if (redraw)
            QW_MAIN::RedrawView(kPerspective, false);
        return;
    }
    if (!drawArea_)
        return;
    const int16_t mode = drawArea_->DrawMode(), width = drawArea_->DrawWidth();
    drawArea_->SetDrawMode(7);
    drawArea_->SetDrawWidth(4);
    // XOR with this cyan turns a white ground red, the colour the diagram uses above.
    const int32_t cyan = 0 + 255 * 256 + 255 * 65536;
    const TrimRect& r = trim_;
    // One outline: four XOR lines would cross out each other's ends at the corners.
    drawArea_->Line(float(r.left), float(r.top), float(r.right), float(r.bottom), cyan,
                    PictureBox::LineKind::Box);
    drawArea_->SetDrawMode(mode);
    drawArea_->SetDrawWidth(width);
}

void OutPutRange::ShowTrimRange(bool redraw) {
    DrawTrimRange(redraw);
    trimDrawn_ = true;
}

// trimDrawn_ guards the XOR case: drawing again erases a visible outline but would paint one that
// is not there.
void OutPutRange::HideTrimRange() {
    if (!trimDrawn_)
        return;
    if (View().DrawLinesMode == 1)
        EndDrawRubber();
    else
        DrawTrimRange(true);
    trimDrawn_ = false;
}

void OutPutRange::RedrawTrimRange() {
    if (trimDrawn_)
        DrawTrimRange(false);
}

void OutPutRange::EndDrawRubber() {
    if (View().DrawLinesMode != 1)
        return;
    Kxi_DeleteDiagram(kPerspective, 8);
    Kxi_DeleteDiagram(kPerspective, 7);
}

QString OutPutRange::TrimCursorFile(int32_t kind) {
    static const char* files[5] = {"bitmap/or_move.cur", "bitmap/or_resizeL.cur",
                                   "bitmap/or_resizeR.cur", "bitmap/or_resizeH.CUR",
                                   "bitmap/or_resizeV.cur"};
    return kind >= 1 && kind <= 5 ? KxRegist().ProgramDir() + QString::fromLatin1(files[kind - 1])
                                  : QString();
}

void OutPutRange::SetTrimCursorKind(int32_t kind) {
    // The cursor file is loaded only when the kind changes, not at each mouse move.
    if (kind == trimCursorKind_)
        return;
    SetPointer(TrimCursorFile(kind));
    trimCursorKind_ = kind;
}

bool OutPutRange::ChangeTrimCursor(int32_t x, int32_t y) {
    if (mode_ != 5)
        return false;
    const int32_t zone = CheckTrimRange(x, y);
    // Opposite corners share a pointer: zones 2 and 5 take kind 2, zones 3 and 4 kind 3. Left and
    // right edges take 4, top and bottom 5.
    static const int32_t kinds[10] = {0, 1, 2, 3, 3, 2, 4, 4, 5, 5};
    SetTrimCursorKind(kinds[zone]);
    // The window's own pointer is loaded afresh at its next move, whatever kind it kept.
    QW_MAIN::MarkCursorStale();
    return zone != 0;
}

// The view is recorded again only after a zoom or a changed section, but the rectangle is
// projected anew in either case.
void OutPutRange::UpdateSection(float zoomRate, bool sectionChanged) {
    if (std::fabs(zoomRate) > 0 || sectionChanged)
        StoreRangeView();
    MoveTrimRange(WorldToTrimRange(trim_.corner1, trim_.corner2));
}

bool OutPutRange::BeginTrimStep() {
    SetPaneLayout(1);
    if (!drawArea_)
        SetDrawArea(view::Pane(kPerspective));
    // The flag is cleared at the end of this step, so coming back to it keeps the user's rectangle
    // instead of the default one.
    if (!newRangeFlag_)
        UpdateSection(0, false);
    else
        SetDefaultTrimRange();
    ShowTrimRange(true);
    mode_ = 5;
    status_ = 1;
    newRangeFlag_ = false;
    return true;
}

void OutPutRange::EndTrimStep(bool confirmed) {
    if (confirmed) {
        // The confirmed pixels are turned into world corners while the view they were drawn in is
        // still in force.
        TrimRangeToWorld(trim_);
        status_ = 2;
    } else {
        status_ = 3;
    }
    if (View().DrawLinesMode == 1) {
        EndDrawRubber();
        trimDrawn_ = false;
        QW_MAIN::RedrawView(kPerspective, false);
    }
}

} // namespace tessaline

namespace tessaline::MainWindow {

// The one editor, kept in the output state; the functions below reach it through this call, so
// they see the same mode and status.
OutPutRange& m_clsOutputRange() {
    return Made(Output().OutputRangeEditor);
}

bool OutputRange_IsSectionPointSettingMode() {
    return m_clsOutputRange().IsSectionPointSettingMode();
}

// Phase 0 is a press, 1 a move and anything else a release. True means the editor has used the
// event; an inactive editor takes none.
bool OutputRangeTakesEvent(int16_t phase, int16_t pane, int16_t button, int16_t shift, float x,
                           float y) {
    OutPutRange& editor = m_clsOutputRange();
    if (!editor.IsActive())
        return false;
    switch (phase) {
    case 0:
        return editor.OnMouseDown(pane, button, shift, x, y);
    case 1:
        return editor.OnMouseMove(pane, button, shift, x, y);
    default:
        return editor.OnMouseUp(pane, button, shift, x, y);
    }
}

bool OutputRange_ChangedCursor(int16_t pane) {
    OutPutRange& editor = m_clsOutputRange();
    return editor.IsActive() && editor.ChangedCursor(pane);
}

void EnableVisionSimItem(bool on) {
    if (HasMenu(QStringLiteral("DispModeMenu"), 6))
        Menu(QStringLiteral("DispModeMenu"), 6).SetEnabled(on);
}

void RedrawOutputRange(bool quick) {
    OutPutRange& editor = m_clsOutputRange();
    if (editor.IsActive())
        editor.Redraw(quick);
}

void UpdateSection(float zoomRate) {
    OutPutRange& editor = m_clsOutputRange();
    // Camera changes matter only in the trim step, where the rectangle has to follow the view.
    if (editor.mode() == 5)
        editor.UpdateSection(zoomRate, false);
}

// True means the caller may go on. The question appears only with an open guide and an active
// editor, and asked is -1 then. Nothing is cancelled here; only the answer is reported.
bool ConfirmCancelOutputRange(const QString& commandName, int16_t& asked) {
    asked = 0;
    if (!OutputGuideForm::m_bActive() || !m_clsOutputRange().IsActive())
        return true;
    asked = -1;
    const QString text = QStringLiteral("「出力範囲を登録」を終了しなければ、") + QChar(13) +
                         commandName + QStringLiteral("には戻れません。") + QChar(13) + QChar(13) +
                         QStringLiteral("現在の登録作業をキャンセルしますか？");
    return rt::MsgBox(text, 4 + 32, Shell().AppProductName) == 6;
}
bool ConfirmCancelRegistration(const QString& destination) {
    int16_t asked = 0;
    return ConfirmCancelOutputRange(destination, asked);
}
bool ConfirmLeaveOutputRange(const QString& commandName, bool& asked) {
    int16_t shown = 0;
    const bool leave = ConfirmCancelOutputRange(commandName, shown);
    asked = shown != 0;
    return leave;
}

// Fills the tables through which the palette, channel and view modules call into output, so it has
// to run before they use these entries. The entries look the editor up when called and hold no
// pointer to it.
void ConnectOutputServices() {
    auto& palette = MainWindow::PaletteModeStepsTable();
    palette.DeactiveArrangePalette = [] { Controls().ArrangePalette->Deactive(); };
    palette.ResetOrthoPrintSettings = &QW_PRINT::ResetOrthoPrintSettings;
    auto& forChannel = channel::OutputRequestsTable();
    forChannel.XQVOutput = &XQVOutput;
    forChannel.ResetOrthoPrintSettings = &QW_PRINT::ResetOrthoPrintSettings;

    auto& forView = view::OutputRequestsTable();
    forView.OutputRangeTakesEvent = &OutputRangeTakesEvent;
    forView.OutputRange_ChangedCursor = &OutputRange_ChangedCursor;
    forView.RedrawOutputRange = &RedrawOutputRange;
    forView.UpdateSection = &UpdateSection;
    // Mode and status are written even when the editor is inactive; the return value tells whether
    // it is active.
    forView.OutputRangeModeStatus = [](int32_t& mode, int32_t& status) {
        const OutPutRange& editor = m_clsOutputRange();
        mode = editor.mode();
        status = editor.status();
        return editor.IsActive();
    };
    forView.OutputRangeReset = [](bool loadRanges) { m_clsOutputRange().Reset(loadRanges); };
    forView.UpdateSectionLines = [] { m_clsOutputRange().UpdateSectionLines(); };
    forView.SetReCalcWireFlag = &SetReCalcWireFlag;
    forView.UpdatePersSize = [](int32_t width, int32_t height) {
        // Controls() is asked only while the main window is loaded; otherwise the size update is
        // dropped.
        if (ArrangePaletteControl* palette =
                MainWindowForm::IsLoaded() ? Controls().ArrangePalette : nullptr)
            palette->UpdatePersSize(width, height);
    };
    forView.ThumbnailUserSet = &ThumbnailUserSet::Execute;
}

} // namespace tessaline::MainWindow

template <>
void tessaline::StateDeleter<tessaline::OutPutRange>::operator()(
    tessaline::OutPutRange* p) const {
    delete p;
}
