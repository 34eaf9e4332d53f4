// The drop range buttons of the colour and texture panels: after a material drop on a pane they
// open a picture menu of ranges (menu 0 under the interior material navigations, 1 otherwise),
// and the chosen entry applies the last drop again over that range.
#pragma once

#include <QString>

#include <cstdint>

namespace controls {
class CMB3DCR3;
}

namespace tessaline::MainWindow {

// The entries of a range menu: 0 gives 1, 2, 3; 1 gives 4, 5.
inline constexpr int16_t kInteriorRangeMenu = 0, kOtherRangeMenu = 1;
int16_t RangeMenuForNavi(const QString& navi);
// The range level of a menu entry (1 and 4 give 1, 2 and 5 give 2, 3 gives 3; 0 for others).
int32_t RangeLevelOfEntry(int16_t entry);
// What a screen reader says for an entry: the range it widens the last drop to.
QString DropRangeEntryName(int16_t entry);
// The level now in force for colours (materialType 2) and textures (1); 0 none.
int32_t RangeInForce(int32_t materialType);

// Index 0 the colour panel's button, 1 the texture panel's.
void DropRangeBtn_MouseDown(int16_t Index);
void DropRangeBtn_MouseUp(int16_t Index);
void DropRangeBtn_Click(int16_t Index);
void DropRangeCombo_MenuClick(int16_t value);
// The two buttons' own events.
void DropRangeBtnCol_Click();
void DropRangeBtnTex_Click();
void DropRangeBtnCol_MouseDown();
void DropRangeBtnTex_MouseDown();
void DropRangeBtnCol_MouseUp();
void DropRangeBtnTex_MouseUp();
// A range menu item 1 to 5: the last drop laid again over its range, and the view redrawn.
void ExpandDropMaterialRange(int16_t item);

void ConnectDropRangeEvents();

} // namespace tessaline::MainWindow
