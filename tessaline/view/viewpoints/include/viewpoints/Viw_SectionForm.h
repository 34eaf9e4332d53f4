// The section view command "断面(&T)": its guide "断面指定", the section object that takes the
// plan clicks until the near and far lines are drawn, the section view it leaves in the
// perspective pane, and the clips from before it that are put back when the view ends.
#pragma once

#include "viewpoints/PickGuideForm.h"

#include <cstdint>

class QWidget;

namespace tessaline {

class Viw_SectionForm : public PickGuideForm, public DefaultInstance<Viw_SectionForm> {
public:
    Viw_SectionForm();
    // True to go on: at once while the guide is switched off ("ShowSectionDialog" 0), else
    // after OK of the modal guide.
    static bool ShowForm(QWidget* ParentForm);
    static bool GetShowGuide();
    static void SetShowGuide(bool show);
};

} // namespace tessaline

namespace tessaline::MainWindow {

// The clips from before the section view, taken from the section object when the view begins.
struct SectionClipState {
    bool Stored = false;
    int32_t SavedClippingMode = 0;
    float SavedNearClip = 0, SavedFarClip = 0, SavedLowerClip = 0;
};
// Kept in the view folder's state (view/ViewState.h).
struct ViwSectionFormValues {
    SectionClipState SectionClips;
};

// "断面(&T)": off → guide and picking; picking or section view → off.
void ToggleSectionView();
void LevelAndFitPerspective();
// A layout of one pane other than the plan becomes "上面図＋パース図(&D)", so that the plan can be
// clicked on.
void ShowPlanForPicking();
// The section object reports a complete section: the view stays, the object goes.
void BeginSectionView();
// Drops a section being picked and unticks its item (a running section view stays).
void ReleaseSectionObject();
// The plan pane's clicks and moves while a section is picked (event 0 press, 1 move, 2 release)
// and a right release anywhere; true when taken.
bool SectionPaneMouse(int16_t event, int16_t pane, int16_t button, int16_t shift, float x, float y);
// After the plan pane was drawn: the lines drawn so far again.
void RedrawSection(int16_t pane);

} // namespace tessaline::MainWindow
