#include "view/MainWindow_section.h"

#include "viewpoints/Viw_LinePath.h"
#include "viewpoints/Viw_SectionForm.h"
#include "viewpoints/Viw_TwoPnt.h"

#include "materials/MainWindow_palette_modes.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/qw_main/drag_state.h"
#include "shell/qw_main/redraw.h"
#include "view/MainWindow_measure.h"
#include "view/MainWindow_mouse.h"
#include "view/MainWindow_view.h"
#include "view/MainWindow_viewcmds.h"
#include "view/QW_UTIL_vectors.h"
#include "view/ViewEngine.h"
#include "view/ViewPanes.h"
#include "view/clsSection.h"

#include <kx3d/kx3d.h>

#include <qtforms/MenuItem.h>

#include <cmath>

namespace tessaline::MainWindow {

namespace {
constexpr int16_t kPlan = 2, kPerspective = 3, kRight = 2;

void CheckSectionItem(bool on) {
    if (HasMenu(QStringLiteral("DispModeMenu"), 5))
        Menu(QStringLiteral("DispModeMenu"), 5).SetChecked(on);
}

void DropSectionLine() {
    if (!m_clsSection)
        return;
    m_clsSection.reset();
    CheckSectionItem(false);
}

// Puts the clipping from before the section view back.
void RestoreSavedClipping() {
    auto& engine = view::Engine();
    if (SavedClippingMode == 1) {
        engine.SetFixedFarClip(SavedFarClip);
        engine.SetFixedNearClip(SavedNearClip);
    } else {
        engine.SetFixedNearClip(SavedLowerClip);
        engine.SetClippingMode(0);
    }
}

// The plan must be visible for picking: a single pane other than the plan becomes plan and
// perspective.
void ShowPlanForPicking() {
    if (SplitType == 0 || SplitType == 1 || SplitType == 3)
        SplitAMenu_Click(0);
}
} // namespace

bool GetSectionViewMode() {
    return m_SectionView;
}

void LevelAndFitPerspective() {
    auto& engine = view::Engine();
    KxVec3 eye{}, dir{};
    float fov = 0, bank = 0, distance = 0;
    std::string name;
    engine.GetView(0, 0, eye, dir, fov, bank, distance, name);
    QW_UTIL::Vector3D e = QW_UTIL::FromKx(eye), d = QW_UTIL::FromKx(dir);
    d.z = 0;
    // Looking straight down leaves no level direction; the camera keeps its own then.
    if (d.x != 0 || d.y != 0)
        QW_UTIL::SetViewByDirection(0, 0, e, d, fov, bank, distance, "現在の視点");
    Kxi_ViewWholePerspective(1, 0, 0.7f);
}

void SectionModeMenu_PreProc(bool levelAndFit) {
    CancelPickModes();
    AbortSunnyPalette();
    ShowPlanForPicking();
    if (levelAndFit)
        LevelAndFitPerspective();
}

void SectionModeMenu_PostProc() {
    m_SectionView = false;
    RestoreSavedClipping();
}

void ToggleSectionView() {
    if (!m_clsSection && !m_SectionView) {
        UpdateReCalcWireFlag();
        SectionModeMenu_PreProc(true);
        if (Viw_SectionForm::ShowForm(MainWindowForm::InstanceIfLoaded())) {
            m_clsSection = std::make_shared<clsSection>();
            CheckSectionItem(true);
        }
        return;
    }
    m_clsSection.reset();
    UpdateReCalcWireFlag();
    SectionModeMenu_PostProc();
    CheckSectionItem(false);
    QW_MAIN::RedrawView(kPerspective, false);
}

void SectionModeMenu_ClickIF() {
    ToggleSectionView();
}

void BeginSectionView() {
    if (!m_clsSection)
        return;
    SavedClippingMode = m_clsSection->GetBackupClipMode();
    SavedFarClip = m_clsSection->GetBackupFarClip();
    SavedNearClip = m_clsSection->GetBackupNearClip();
    SavedLowerClip = m_clsSection->GetBackupLowerClip();
    m_clsSection.reset();
    m_SectionView = true;
    view::Tools().SetPaneCursor(QString());
    QW_MAIN::CurrentCursorKind = QStringLiteral("-1");
    QW_MAIN::RedrawAllViews();
}

void SectionViewStop() {
    if (!m_SectionView)
        return;
    auto& engine = view::Engine();
    engine.GetNearClip(1, SuspendedSectionNearClip);
    engine.GetFarClip(1, SuspendedSectionFarClip);
    RestoreSavedClipping();
}

void SectionViewReleaseStop() {
    if (!m_SectionView)
        return;
    auto& engine = view::Engine();
    engine.SetClippingMode(1);
    engine.SetFixedFarClip(SuspendedSectionFarClip);
    engine.SetFixedNearClip(SuspendedSectionNearClip);
}

void CancelPickModes() {
    Viw_TwoPnt::CancelTwoPointMode();
    Viw_LinePath::EndLinePathMode();
    DropSectionLine();
}

bool SectionLineEvent(int16_t phase, int16_t pane, int16_t button, int16_t shift, float x,
                      float y) {
    if (!m_clsSection)
        return false;
    if (phase == 2 && button == kRight) {
        DropSectionLine();
        return true;
    }
    if (pane != kPlan)
        return false;
    auto completed = [] {
        if (m_clsSection && m_clsSection->CalcSectionView())
            BeginSectionView();
    };
    if (phase == 0) {
        m_clsSection->AddPoint(x, y, shift);
        completed();
        return true;
    }
    if (phase == 1) {
        QW_MAIN::CurrentCursorKind = QStringLiteral("-1");
        const int32_t status = m_clsSection->GetStatus();
        view::Tools().SetPaneCursor(status == 0   ? QStringLiteral("DANMEN-1.cur")
                                    : status == 1 ? QStringLiteral("DANMEN-2.cur")
                                                  : QStringLiteral("DANMEN-3.cur"));
        if (status != 3)
            m_clsSection->DrawRubber(x, y, view::Pane(kPlan), shift);
        return true;
    }
    // A drag sets its second point at the release; a click set only the one at the press.
    if (std::fabs(x - PressX) > 7 || std::fabs(y - PressY) > 7) {
        m_clsSection->AddPoint(x, y, shift);
        completed();
    }
    return true;
}

void ConnectPaneToolCommands() {
    SetMenuHandler(QStringLiteral("DispModeMenu(5)"), [](int16_t) { ToggleSectionView(); });
}

} // namespace tessaline::MainWindow
