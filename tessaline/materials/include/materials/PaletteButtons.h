// The small command controls on the bottom palette's panels: the colour list's new, edit and
// delete buttons, the texture panel's paste-settings and width buttons and its
// four paste combos, the light-and-background undo button, the interior diagnosis buttons, the
// palette open/close switch, the bulk-change target options, the item area's drag ends, and the
// menu commands "背景設定(&B)..." and "お気に入りに追加(&R)...".
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::MainWindow {

// Undo record types: a lights-and-backgrounds preset drop, the background command.
inline constexpr int32_t kUndoPresetDrop = 32;
inline constexpr int32_t kUndoBackground = 34;

// "背景設定(&B)..." (declared with the palette extras): the choice is applied by this.
// Applies a chosen background as one undo step, redraws and marks the model changed.
void ApplyBackgroundChoice(int16_t kind, int32_t colour, const QString& image, int16_t fit);

// "お気に入りに追加(&R)...": the selected part saved into the parts favourites folder.
void CopyToUserPartsMenu_Click();

// k: 0 new, 1 edit, 2 delete colour.
void CmdColMak_MouseDown(int16_t Index);
void CmdColMak_MouseUp(int16_t Index);

// 0 paste settings, 1 panel width.
void CmdPathSet_MouseDown(int16_t Index);
void CmdPathSet_MouseUp(int16_t Index);
void CmdPathSet_Click(int16_t Index);
// The change event of a paste combo: Entry chosen in combo Index.
void CmbTexObject_Change(int16_t Index, int16_t Entry);

void LightAndBackUndoButton_MouseDown();
void LightAndBackUndoButton_MouseUp();

void PalDiagIntrBtn_Click();
void PalDiagIntrRegBtn_MouseDown();
void PalDiagIntrRegBtn_MouseUp();

void PaletteDispSwImage_MouseDown();
void PaletteDispSwImage_MouseMove();
void PaletteDispSwImage_MouseUp();

void Picture1_DragDrop();
void Picture1_DragOver();

// The picture labels select their option; the options' own clicks do nothing.
void InterChgTargetOptionLabelAll_Click();
void InterChgTargetOptionLabelRoom_Click();

// The colour sample window's repaint: while a sample is set up on ColPicture (ColorSampleFlag 1)
// the engine draws the current colour's sample and the window shows it.
void ColPicture_Paint();

// The tile-size step images: a press steps (the left one to a larger size) and shows the size
// tip until the release.
void TexTileStep_MouseDown(bool up);
void TexTileStep_MouseUp();

// The interior diagnosis: (0, keep camera, keep layout) enters it, (-1, 0, 0) leaves it.
void RunInteriorDiagnosis(int16_t step, int16_t keepCamera, int16_t keepLayout);

// Connects the controls above. Several of them are made in code by the load, so the start-up
// calls this once they exist.
void ConnectPaletteButtonEvents();
// The palette's menu commands (the background picture, the texture settings, the copy to the
// user's parts), bound by the folder's installer.
void InstallPaletteButtonCommands();

} // namespace tessaline::MainWindow
