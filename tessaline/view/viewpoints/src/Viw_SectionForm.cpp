/*
 * Lets the user pick a section on the plan pane and keeps the picking apart from the section view
 * that results. While View().m_clsSection is set, picking is under way: SectionPaneMouse feeds
 * points and rubber lines to that object. Once its CalcSectionView succeeds, BeginSectionView
 * copies the clip backup out of the object, drops it and sets m_SectionView. ToggleSectionView
 * starts the picking when neither of the two is set, and ends whichever one is. The copied clip
 * values stay in View().SectionClips until SectionModeMenu_PostProc puts them back.
 */
#include "viewpoints/Viw_SectionForm.h"
#include "view/MenuItemStates.h"

#include "view/ViewRequests.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/qw_main/cursors.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL_modes.h"
#include "view/MainWindow_mouse.h"
#include "view/MainWindow_view.h"
#include "view/MainWindow_viewcmds.h"
#include "view/QW_UTIL_vectors.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/clsSection.h"
#include "view/qw_main/drag_state.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>

#include <cmath>

namespace tessaline {

Viw_SectionForm::Viw_SectionForm()
    : PickGuideForm(
          QStringLiteral("Viw_SectionForm"), QStringLiteral("断面指定"),
          [](const QString& plan) {
              return QStringList{QStringLiteral("このウインドウの[OK]ボタンを押したのち、"),
                                 QStringLiteral("1. 手前の断面位置の始点を%1でクリック。").arg(plan),
                                 QStringLiteral("2. 終点を%1でクリック。").arg(plan),
                                 QStringLiteral("3. 奥の断面位置を%1でクリック。").arg(plan),
                                 QStringLiteral("以上の手順で視点を設定してください。")};
          },
          [](bool show) { SetShowGuide(show); }) {}

// Returns true at once when the guide is switched off, so the caller goes straight to picking;
// otherwise only a result of 1 counts as consent.
bool Viw_SectionForm::ShowForm(QWidget* ParentForm) {
    if (!GetShowGuide())
        return true;
    (void)ParentForm; // the guide always stands over the main window
    return Instance().Run() == 1;
}

} // namespace tessaline

namespace tessaline::MainWindow {

namespace {
constexpr int16_t kPlan = 2, kPerspective = 3;
constexpr int16_t kPress = 0, kMove = 1, kRelease = 2;
constexpr int16_t kRightButton = 2;
constexpr float kDeadZone = 7;

void SetSectionTick(bool on) {
    CheckSectionViewItem(on);
    QW_UICTL::SyncToolbarsWithMenus();
}

} // namespace

struct SectionCursorValues {
    // -1 stale, else the state whose pointer the panes carry (0, 1, 2 for the three files).
    int SectionCursor = -1;
};

namespace {
SectionCursorValues& Cursor() {
    return Made(View().SectionCursors);
}

// Called on each mouse move over the plan during picking, so an unchanged kind returns before
// touching the panes. A negative kind hands the panes an empty file name.
void SetSectionPointer(int kind) {
    if (kind == Cursor().SectionCursor)
        return;
    Cursor().SectionCursor = kind;
    if (!MainWindowForm::IsLoaded())
        return;
    static const char* const kFiles[] = {"DANMEN-1.cur", "DANMEN-2.cur", "DANMEN-3.cur"};
    view::Tools().SetPaneCursor(kind < 0 ? QString() : QString::fromLatin1(kFiles[kind]));
}

void DefaultPointer() {
    SetSectionPointer(-1);
    Cursor().SectionCursor = -1;
    QW_MAIN::MarkCursorStale();
}

// Needs a live m_clsSection. The local shared_ptr holds a second reference, because
// BeginSectionView resets the one in the view state while this function still uses the object.
void AddSectionPoint(float x, float y, int16_t shift) {
    // The object may end inside: the section view begins and drops it.
    const std::shared_ptr<clsSection> section = View().m_clsSection;
    section->AddPoint(x, y, shift);
    if (section->CalcSectionView())
        BeginSectionView();
}
} // namespace

// Drops the vertical part of camera 0's direction and keeps its eye, field of view, bank and
// distance. A direction of (0.6, 0, -0.8) becomes (0.6, 0, 0); straight down, (0, 0, -1), becomes
// (1, 0, 0).
void LevelAndFitPerspective() {
    KxVec3 e{}, d{};
    float fov = 0, bank = 0, dist = 0;
    char name[KX_TEXT_CAPACITY + 4] = {};
    Kxi_GetView(0, 0, &e, &d, &fov, &bank, &dist, name);
    QW_UTIL::Vector3D eye{e.x, e.y, e.z}, dir{d.x, d.y, 0};
    // Looking straight down has no level direction of its own.
    if (dir.x == 0 && dir.y == 0)
        dir.x = 1;
    QW_UTIL::SetViewByDirection(0, 0, eye, dir, fov, bank, dist, "現在の視点");
    Kxi_ViewWholePerspective(1, 0, 0.7f);
}

// Section points are taken on the plan pane alone, so these three layouts are left for the one
// SplitAMenu_Click(0) gives. Other layouts stay as they are.
void ShowPlanForPicking() {
    if (View().SplitType == SplitLayout::FrontBack || View().SplitType == SplitLayout::Side ||
        View().SplitType == SplitLayout::Perspective)
        SplitAMenu_Click(0);
}

void SectionModeMenu_PreProc(bool levelAndFit) {
    CancelPickModes();
    if (view::LightRequestsTable().AbortSunnyPalette)
        view::LightRequestsTable().AbortSunnyPalette();
    ShowPlanForPicking();
    if (levelAndFit)
        LevelAndFitPerspective();
}

// Stored is cleared before the values go back, so a second call changes no clipping. A saved mode
// of 1 gets its fixed far and near clips again; any other mode gets the saved lower clip as its
// near clip and then mode 0.
void SectionModeMenu_PostProc() {
    View().m_SectionView = false;
    SectionClipState& c = View().SectionClips;
    // Without a section view of the window's own there is nothing of its own to put back.
    if (!c.Stored)
        return;
    c.Stored = false;
    if (c.SavedClippingMode == 1) {
        Kxi_SetFixedFarClip(c.SavedFarClip);
        Kxi_SetFixedNearClip(c.SavedNearClip);
    } else {
        Kxi_SetFixedNearClip(c.SavedLowerClip);
        Kxi_SetClippingMode(0);
    }
}

// A call during picking abandons it, and a call while the section view stands ends that view. If
// the guide is declined, no object is made and the menu tick stays untouched.
void ToggleSectionView() {
    if (!View().m_clsSection && !View().m_SectionView) {
        UpdateReCalcWireFlag();
        SectionModeMenu_PreProc(true);
        if (Viw_SectionForm::ShowForm(MainWindowForm::InstanceIfLoaded())) {
            View().m_clsSection = std::make_shared<clsSection>();
            // Marked stale so that the first move over the plan sets the pointer for the new pick.
            Cursor().SectionCursor = -1;
            SetSectionTick(true);
        }
        return;
    }
    View().m_clsSection.reset();
    UpdateReCalcWireFlag();
    SectionModeMenu_PostProc();
    SetSectionTick(false);
    DefaultPointer();
    QW_MAIN::RedrawView(kPerspective, false);
}

void SectionModeMenu_ClickIF() { ToggleSectionView(); }

// The clip backup lives in the section object and has to be read before the reset. The chain stops
// at the first getter that fails, and Stored then stays false, so a partly read backup is never
// put back.
void BeginSectionView() {
    if (!View().m_clsSection)
        return;
    SectionClipState& c = View().SectionClips;
    c.Stored = View().m_clsSection->GetBackupClipMode(c.SavedClippingMode) &&
               View().m_clsSection->GetBackupFarClip(c.SavedFarClip) &&
               View().m_clsSection->GetBackupNearClip(c.SavedNearClip) &&
               View().m_clsSection->GetBackupLowerClip(c.SavedLowerClip);
    View().m_clsSection.reset();
    View().m_SectionView = true;
    DefaultPointer();
    QW_MAIN::RedrawAllViews();
}

// Ends a pick in progress only. A finished section view has no object any more, so it and its
// stored clips are left alone; ToggleSectionView is the way to end that one.
void ReleaseSectionObject() {
    if (!View().m_clsSection)
        return;
    View().m_clsSection.reset();
    SetSectionTick(false);
    DefaultPointer();
    // Lines drawn on the picture go with the next drawing of the plan.
    if (View().DrawLinesMode == 0)
        QW_MAIN::RedrawView(kPlan, false);
}

// Returns true when the event was used up here. With the right button only the release cancels the
// pick; its other events are passed on.
bool SectionPaneMouse(int16_t event, int16_t pane, int16_t button, int16_t shift, float x,
                      float y) {
    if (!View().m_clsSection)
        return false;
    if (button == kRightButton) {
        if (event != kRelease)
            return false;
        ReleaseSectionObject();
        return true;
    }
    // The section pointer stands in for whatever pointer the panes had, so that one is
    // chosen again once the pointer leaves the plan.
    if (event == kMove)
        QW_MAIN::MarkCursorStale();
    if (pane != kPlan) {
        if (event == kMove)
            SetSectionPointer(-1);
        return false;
    }
    // Both click-click and press-drag-release give a line. Press at (100, 100) and release at
    // (105, 103): both offsets are within 7, so only the press counts. Release at (140, 100) adds
    // a second point. If the press itself completed the section, the object is gone and the
    // release returns false at the top.
    if (event == kPress) {
        AddSectionPoint(x, y, shift);
    } else if (event == kRelease) {
        // A press dragged past the dead zone gives its line in one stroke.
        if (std::fabs(x - View().PressX) > kDeadZone || std::fabs(y - View().PressY) > kDeadZone)
            AddSectionPoint(x, y, shift);
    } else {
        // Status 0 and 1 have their own pointers and all others share the third. At status 3 the
        // rubber line is no longer drawn, though the move still counts as handled.
        const int32_t status = View().m_clsSection->GetStatus();
        SetSectionPointer(status == 0 ? 0 : status == 1 ? 1 : 2);
        if (status != 3) {
            PictureBox* box = view::Pane(kPlan);
            View().m_clsSection->DrawRubber(x, y, box, shift);
            if (box)
                box->Refresh();
        }
    }
    return true;
}

void RedrawSection(int16_t pane) {
    // With engine diagrams the engine keeps the lines itself.
    if (pane != kPlan || !View().m_clsSection || View().DrawLinesMode != 0)
        return;
    PictureBox* box = view::Pane(kPlan);
    View().m_clsSection->Redraw(box);
    if (box)
        box->Refresh();
}

} // namespace tessaline::MainWindow

// SectionCursorValues is defined in this source file, so its deleter is defined here too, where
// delete sees the complete type.
template <>
void tessaline::StateDeleter<tessaline::MainWindow::SectionCursorValues>::operator()(
    tessaline::MainWindow::SectionCursorValues* p) const {
    delete p;
}
