// Main-window state services: the status bar messages (the rest follows with the command mode).
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::QW_UICTL {

// Writes the text into the status bar panel "Message"; an empty text clears it.
void SetStatusMessage(const QString& text);
// The text of a status bar panel by its key ("Message", "BaseSize", "GridInterval").
QString StatusPanelText(const QString& key);
void SetStatusPanelText(const QString& key, const QString& text);

// The automatic walk-round camera path: deleted, then made again for the model. It fills the
// given lead when that is 2 or more, else a new one (the callers pass 0); the lead is returned.
void DeleteLocusPath();
int32_t CreateLocusPath(int32_t lead);
// The lead of the walk-round path, -1 when there is none.
int32_t FindLocusPath();
// The zoom factor that fits the circling camera for a field of view and a distance / eye
// height ratio, and the start angle towards the centre (dx, dy from the eye).
float LocusZoomFactor(float fov, float ratio);
double LocusStartAngle(double dx, double dy);
// Shows or hides the editing menus (a start straight into walk-through hides them).
void ShowEditingMenus(bool show);
// Whether the main window takes drops from the palettes.
void SetPaletteDropFlag(bool flag);
// Kept in the ui folder's state (ui/UiState.h).
struct QwUictlValues {
    // The name of the automatic walk-round camera path.
    QString g_LocusPathName = QStringLiteral("一周まわす");
    bool PaletteDropFlag = false;
    // True while the texture palette has a tile texture (ui/QW_UICTL_tiling.h).
    bool TileTextureSet = false;
    // The basic-shape kind the shape creation menu last chose, -1 none: the command mode puts the
    // menu's check mark back on it (the shape creation sets it).
    int16_t CurrentShapeKind = -1;
    // -1 while the parts tree window is open, 0 otherwise (the tree window sets it).
    int16_t TreeWindowOpen = 0;
    // 2 while the simple viewpoint dialog is open, 1 the numeric one, else 0 (the dialogs set
    // it); the command mode leaves the view menus to an open one.
    int16_t OpenViewDialogKind = 0;
};
// Texture tiling on the panes; on only while the texture's size is known.
void EnableTextureTiling(bool on);
// The floor tabs: the tab whose caption matches pattern is marked (flag true selects it).
void MarkFloorTabs(const QString& pattern, bool flag);
// Selects the layer entry of the floor tab.
void SelectFloorTab(int16_t tab);
// The floor tabs can be chosen (true) or are greyed.
void EnableFloorTabs(bool on);
// Marks every storey tab and the whole house.
void MarkAllFloorTabs();
// The floor tabs again from the active list, the tab of list entry `index` selected.
void RebuildFloorTabs(int16_t index);
// The floor tab shown, -1 when none.
int16_t CurrentFloorTab();
void ClearFloorTabs();
// Selects the part's entry of the placement layer combo; with layer placement the floor's.
void SelectAllocateLayer(int32_t part);
void SelectAllocateFloor(int32_t layer);

} // namespace tessaline::QW_UICTL

namespace tessaline::MainWindow {
// The status bar's base size and grid interval panels, each with the engine's unit.
void Mai_PrintBaseSize();
void Mai_PrintGridInterval();
// The unit text of an engine unit code; empty for none.
QString UnitText(int32_t unit);
} // namespace tessaline::MainWindow
