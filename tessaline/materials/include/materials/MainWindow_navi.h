// The navigation and palette buttons of the main window as the toolbars see them.
#pragma once

#include "shell/PaletteKind.h"
#include "view/ViewRequests.h"

#include <QString>

#include <cstdint>

namespace tessaline::MainWindow {

// The modelling toolbar index of a button of the modelling palette bars ModelingNavi(bar),
// the inverse of ToolbarIndexToNaviIndex; a button that stands for none leaves toolIndex.
void NaviIndexToToolbarIndex(int16_t bar, int16_t button, int16_t& toolIndex);
// Puts the normal picture back on the hovered navigation button and shows the under-the-mouse
// picture of the button Index (-1 none): the list slots only while the panel is open.
void ResetNaviHoverImages(int16_t Index);
// The navigation panel answers nothing while the light dialog or the motion timeline is open.
bool NaviPanelBlocked();
// Open and close the modelling palette bars; they have no effect of their own.
void OpenModelingNavi();
void CloseModelingNavi();
// Lists the colour palette's "in use" tab again when it is shown, so it follows the model. The
// folders below the palette's that change the model ask for it through their own tables.
void Mai_UpdatePalette();

} // namespace tessaline::MainWindow

namespace tessaline::MainWindow {
// Switches the bottom palette to the kind asked for; Current keeps the current kind and lays it
// out again. Leaving the light, daylight or arrangement palette deactivates it; going to a view
// palette or a pack keeps the kind left in PrvPaletteType (parts when it leaves the walk palette).
void Pal_ChangePalette(PaletteRequest kind);
} // namespace tessaline::MainWindow

namespace tessaline::MainWindow {
// Places the four paste combos of the texture palette header one under the other and fills
// them with the paste settings' lists (InitTexComboBoxes).
void InitTexComboBoxes();
// Places VScroll1 at the right edge of the thumbnail area Picture1, as high as it.
void LayoutPaletteScrollBar();
// Shows or hides the thumbnail area Picture1 and its scroll bar VScroll1.
void Mai_SetPaletteVisible(bool visible);
// With a palette kind current and the palette shown, brings the kind's header panel to the
// front: Pic_SEL(kind - 1) for kinds 1 to 3, Pic_SEL(3) for kinds 7 and 8.
void RaisePaletteOptionPanel();
} // namespace tessaline::MainWindow

namespace tessaline::MainWindow {
// The navigation panel's buttons: the list slots show their under-the-mouse and pressed
// pictures; a release chooses the entry (and a group's follow-up sub-item); the fold switch
// opens or folds the panel.
void NaviImage_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
void NaviImage_MouseMove(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
void NaviImage_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
// "ナビを表示": opens or folds the panel.
void NaviPaletteMenu_Click();
// What a release on a button does: a list slot opens its group (with its default entry, but for
// the image and diagnosis groups) or selects its entry; 13 folds or opens the panel, 14 goes
// back to the floor plan, 16 opens or closes the modelling bar. ByUser -1 for the user's press.
void NaviImage_Select(int16_t Index, int16_t ByUser);
// Folds the open panel (the menu's way: the button's picture stays).
void FoldNaviPanel();
// Selects the navigation of a code on the panel as the program's choice and shows the caption;
// nothing when it is current already and not forced, or when the panel has no such entry.
void SelectNaviByCommand(const QString& strCommand, const QString& strCaption, int32_t bForce,
                         int32_t bExecCommand);
// "インテリア診断(&I)", "日当たりチェック(&C)", "斜線チェック(&U)".
void DiagMenu_Click(int16_t Index);
// "外装一括変更(&X)..." (0) and "内装一括変更(&I)..." (1).
void LookChangeMenu_Click(int16_t Index);
// The names of the model's exterior and interior styles; empty when none was applied.
QString GetExteriorStyleName();
QString GetInteriorStyleName();
// Puts the normal picture of the current state back on the palette display switch.
void ResetPaletteSwitchImage();
// The user's paste settings kept aside (Get) while the exterior wall and roof modes force
// theirs, and given back (Set). A second keep is ignored, so the first settings come back.
void SetPalTexAllParam();
void GetPalTexAllParam();
bool PasteSettingsKept();
// Enables (-1) or disables (0) the texture option box (EnablePalTexCheck); disabled, its
// picture shows the "primitive" mark.
void EnablePalTexCheck(int16_t enabled);
// Connects the panel's buttons and its background to the handlers above.
void ConnectNaviEvents();
// The materials folder's commands: the navigation panel, the palette tabs and the thumbnails'
// context menu; called once by the start-up.
void InstallMaterialsCommands();
// What the folders below ask of the materials (the channel's palette, navigation and
// background, the documents' browser, colours and background), filled once by the start-up's
// list before any window exists (materials/src/MaterialsServices.cpp).
// It also gives the palette model the palettes' tabs built again, the parts the used colours rebuilt,
// the palette following a replaced part, and the selection's texture and colour settings;
// called once by the start-up, before any window exists.
void ConnectMaterialsServices();
} // namespace tessaline::MainWindow

namespace tessaline::MainWindow {
QString Mai_GetCurrentNavi();
} // namespace tessaline::MainWindow

namespace tessaline::MainWindow {
// Kept in the materials folder's state (materials/MaterialsState.h).
struct MainWindowNaviValues {
    // The navigation button that shows its under-the-mouse picture, as slot + 1; 0 for none.
    int16_t NaviHoverButton = 0;
    // Whether the modelling navigation bar is open.
    bool ModelingNaviShown = false;
    // The command name of the navigation entry last run; empty when none.
    QString CurrentNaviKey;
    // The kind of file the palette lists (3 colours, 2 textures) and whether its tabs are ready.
    int16_t PaletteFileType = 0;
    int16_t PaletteTabsReady = 0;
    // The display text of the selected palette item; emptied with the cells.
    QString selectedItemText;
};
// Shows (true) or folds the bottom palette: the menu's tick, the stored "PalettePosition", the
// colour or texture list again, then the window laid out for it.
void SetPalettePlace(bool shown);
// "下部パレット(&L)".
void PaletteShowMenu_Click();
// Lists the colours the model uses in the colour palette: entry 0 of the colour table always,
// the others while the engine reports them in use.
void Pal_ListUsingColors();
// Fills the palette model's file table of a popup item of the current tab: from the catalogue
// for the search results (list mode 1 saved, 2 internet) and, in list mode 0, for a tab of the
// data folder's own library while the catalogue search is on; else from the item's folders.
void ListPalFiles(int16_t item, int16_t listMode);

// Selects a folder tab of the current palette as if the user had picked it (Pal_SelectTab).
void SelectPaletteTab(int16_t tab);
} // namespace tessaline::MainWindow

namespace tessaline::MainWindow {
// The setback-line check display: 0 starts it, true (-1) ends it.
void SwitchShasenCheck(int32_t flag);
// Whether the setback-line display object exists.
bool ShasenCheckShown();
// Ends the palette's own command mode before the navigation panel switches: the walk-through's
// walk palette, the sunlight check or the interior diagnosis gives way to the parts palette; any
// other mode is left alone.
void CancelNaviCheckMode();
// The interior diagnosis' steps (InteriorCheckStep of the start-up's diagnosis windows) under
// the name the panes' mouse release calls them by.
inline void InteriorCheckCommand(int32_t action, int32_t x, int32_t y) {
    view::StartupRequestsTable().InteriorCheckStep(action, x, y);
}
// Marks "WALK_WALK" on the navigation panel (its group, then the item) and makes it the
// current navigation command; nothing when the panel has no such item.
void SelectWalkNavi();
// False while the open navigation panel is on one of the exterior items that set the floor tabs
// themselves ("CHCK_EXTR", "EXMT_ALLC", "EXMT_EXTR", "EXMT_ROOF").
bool NaviAllowsFloorTabs();
} // namespace tessaline::MainWindow
