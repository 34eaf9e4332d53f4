// The main window's hooks into the light and daylight palettes: each reaches its palette only
// while the palette's base is shown, so callers need not know which palette is up. The steps of
// the sunlight check live here too (the light menu's command: lighting/LightingCommands.h).
#pragma once

#include <cstdint>

namespace tessaline {
class LightViewControl;
}

namespace tessaline::MainWindow {
// The light palette while its base is shown, else null.
LightViewControl* ShownLightPalette();
// true: rebuild the light palette's trees; false: show the current light's values again.
void UpdateLightPalette(bool refresh);
void MoveLightWithLightPalette(int16_t pane, int32_t x, int32_t y, int32_t mouseX, int32_t mouseY,
                               bool dragEnd);
void LayoutLightPalette();
// Stops a running daylight animation while the daylight palette is shown.
void AbortSunnyPalette();
// Enters or leaves the light palette's edit mode while it is shown.
void SetLightEditMode(bool on);
void AbortMouseMultiClickMode();
void SunnyPalette_SunnyBtnClicked(bool pressed);
// 0 enter, 1 start the check, 2 a check point (x, y in the plan pane), -2 cancel, -1 end.
void SunlightCheckStep(int32_t step, int32_t x, int32_t y);
// The same steps under the name the panes' mouse release calls them by.
inline void SunlightCheckCommand(int32_t action, int32_t x, int32_t y) {
    SunlightCheckStep(action, x, y);
}
// Shows the light palette's base while the palette kind is 9 and the daylight palette's while
// it is 11, and neither otherwise.
void ShowLightingPalettes();
// Hooks the palettes just made to the main window: the daylight palette's check button.
void ConnectLightPalettes();
// One step of a playing day on the daylight palette; the main timer's tick takes it.
void PlaySunnyPalette();
// Gives the panes' mouse the light drag, the sunlight check's points and the light palette's
// following of the picked part.
void ConnectLightPaneHooks();
// Gives the parts' editing the lights of the parts, the part's light dialog and the palettes'
// following of an edit, the palette and command modes the light palettes' leaving, and the view
// the palettes as a camera mode or a view changes; called once by the start-up, before any
// window exists.
void ConnectLightingServices();
} // namespace tessaline::MainWindow
