#include "view/MainWindow_section.h"

#include "viewpoints/Viw_SectionForm.h"

#include "parts/MainWindow_align.h"
#include "shell/MainWindow_menus.h"
#include "view/MainWindow_view.h"
#include "view/MainWindow_viewcmds.h"
#include "view/ViewEngine.h"

namespace tessaline::MainWindow {

void SectionViewStop() {
    if (!m_SectionView)
        return;
    auto& engine = view::Engine();
    engine.GetNearClip(1, SuspendedSectionNearClip);
    engine.GetFarClip(1, SuspendedSectionFarClip);
    const SectionClipState& c = SectionClips;
    if (c.SavedClippingMode == 1) {
        engine.SetFixedFarClip(c.SavedFarClip);
        engine.SetFixedNearClip(c.SavedNearClip);
    } else {
        engine.SetFixedNearClip(c.SavedLowerClip);
        engine.SetClippingMode(0);
    }
}

void SectionViewReleaseStop() {
    if (!m_SectionView)
        return;
    auto& engine = view::Engine();
    engine.SetClippingMode(1);
    engine.SetFixedFarClip(SuspendedSectionFarClip);
    engine.SetFixedNearClip(SuspendedSectionNearClip);
}

void ConnectPaneToolCommands() {
    SetMenuHandler(QStringLiteral("AlignModelToMenu"), [](int16_t i) { AlignModelToMenu_Click(i); });
    SetMenuHandler(QStringLiteral("FixedViewMenu"), [](int16_t i) { FixedViewMenu_Click(i); });
}

} // namespace tessaline::MainWindow
