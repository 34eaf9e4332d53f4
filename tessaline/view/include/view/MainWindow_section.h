// The section view suspended around the environment dialog and saving, and the menu commands of
// the pane tools (align, fixed views, view data, routes and sensors).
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
// Binds the pane tool commands of the menus.
void ConnectPaneToolCommands();

} // namespace tessaline::MainWindow
