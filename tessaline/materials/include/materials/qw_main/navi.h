// QW_MAIN: the navigation panel down the left edge of the main window: the table of groups and
// sub-items read from "navi.dat", the list slots that show them, choosing an entry, folding and
// the panel's geometry. Running the chosen entry's command is the caller's.
//
// navi.dat (program folder, CP932 text, one record a line, fields split by commas; a line
// starting with "/" is a comment and never a header):
//   #NAVINUM=<group count>                       lines before it are skipped
//   #NAVI=<Name>,<Caption>,<SubCount>,<DefaultSub>
//   <Name>,<Caption>,<unused>,<Remember>         exactly SubCount lines after each group line
// Captions lose one leading and one trailing double quote.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace tessaline::QW_MAIN {

struct NaviSubItem {
    QString Name, Caption;
    int16_t Remember = 0;
    int16_t ImageHeight = 0;
};
struct NaviGroup {
    QString Name, Caption;
    int16_t SubCount = 0;
    int16_t DefaultSub = 0;
    int16_t ImageHeight = 0;
    std::vector<NaviSubItem> Subs;
};

constexpr int16_t kNaviListSlots = 13;
constexpr int16_t kNaviFoldSwitch = 13;
constexpr int16_t kNaviFloorPlanButton = 14;

// Reads the program folder's navi.dat (error 53 when it is missing) and collapses the list.
void LoadNaviDefinitions();
// Reads a definition file of that path.
void ReadNaviDefinitions(const QString& path);
QString StripQuotes(const QString& text);
// No open group and no chosen sub-item; every group's normal picture in its slot.
void RefreshNaviImages();
// The slots laid out for an open group: groups in order, its sub-items right after it.
void LayoutNaviImages(int16_t group);
// Every group's DefaultSub back to 0.
void ResetNaviItemFlags();
// Normal (0), under-the-mouse (1) or pressed (other) picture of a list slot.
void SetNaviImageState(int16_t slot, int16_t state);
// Chooses the entry in a slot. True when a group with sub-items was chosen: the caller then
// chooses the sub-item in slot followUp + 1.
bool Kxb_SelectNavi(int16_t slot, QString& name, QString& caption, int16_t& followUp, bool sound);
// The group and open-group slot of a sub-item by its command name (last match wins); false,
// outputs untouched, when no sub-item has that name.
bool FindNaviItem(const QString& name, int16_t& group, int16_t& slot);
// Opens a folded panel or folds an open one.
void ShowNaviPanel();
int32_t GetNaviPanelHeight();
void LayoutNaviPanel();
void LayoutNaviButtons();
void PaintNaviPanel();
// Normal pictures back on the slots that show their under-the-mouse picture.
void ResetNaviHoverPictures();

// The command name and caption a slot shows now (empty for an empty slot).
QString NaviSlotName(int16_t slot);

// Kept in the materials folder's state (materials/MaterialsState.h).
struct NaviValues {
    std::vector<NaviGroup> NaviItems;
    int16_t NaviGroupCount = 0;
    int16_t NaviOpenGroup = -1;
    int16_t NaviSelectedSub = -1;
    bool NaviShown = false;
    int16_t NaviPanelWidth = 0;
    // 1 while the bottom palette is shown, 0 while it is folded away.
    int16_t PalettePlace = 1;
};
} // namespace tessaline::QW_MAIN

namespace tessaline::MainWindow {
int16_t GetPalettePlace();
} // namespace tessaline::MainWindow
