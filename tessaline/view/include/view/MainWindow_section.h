// The section command of the panes: a section line picked on the plan turns the perspective pane
// into a section view with clip planes; the switch of the pick modes that take the plan's
// clicks (two-point view, walk path, section line); the section view suspended around the
// environment dialog and saving.
#pragma once

#include <cstdint>

namespace tessaline::MainWindow {

// The clipping before the section view, taken from the section object when the view begins.
inline int32_t SavedClippingMode = 0;
inline float SavedNearClip = 0, SavedFarClip = 0, SavedLowerClip = 0;
// The section view's clip distances while its clipping is suspended.
inline float SuspendedSectionNearClip = 0, SuspendedSectionFarClip = 0;

// "断面(&T)": off → picking after the guide; picking or section view → off.
void ToggleSectionView();
// Levels the perspective camera's line of sight and fits the model into the pane.
void LevelAndFitPerspective();
// The section object reported a complete section: the perspective pane shows it.
void BeginSectionView();
// Around the environment dialog and saving: the clipping from before the section view, then
// the section's clipping again. Nothing outside a section view.
void SectionViewStop();
void SectionViewReleaseStop();
// Ends the two-point view and walk-path picks and drops a section line being picked; a running
// section view stays.
void CancelPickModes();
// The section line on the plan pane (phase 0 press, 1 move, 2 release; button as the pane
// events give it): true when the section line took the event.
bool SectionLineEvent(int16_t phase, int16_t pane, int16_t button, int16_t shift, float x,
                      float y);
// Binds the pane tool commands of the menus.
void ConnectPaneToolCommands();

} // namespace tessaline::MainWindow
