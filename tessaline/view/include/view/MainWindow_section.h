// The section view suspended around the environment dialog and saving, and the mouse of the
// panes' caption images.
#pragma once

namespace tessaline::MainWindow {

// Kept in the view folder's state (view/ViewState.h).
struct MainWindowSectionValues {
    // The section view's clip distances while its clipping is suspended.
    float SuspendedSectionNearClip = 0, SuspendedSectionFarClip = 0;
};

// Around the environment dialog and saving: the clipping from before the section view, then
// the section's clipping again. Nothing outside a section view.
void SectionViewStop();
void SectionViewReleaseStop();
// Connects the mouse of the caption images lying in the panes; the view's installer calls it.
void ConnectCaptionImages();

} // namespace tessaline::MainWindow
