// The tabs of the bottom palette: the special tabs and the library folders of a palette kind
// made into tabs and popup items, the palette-kind pictures, the tab and popup-item choices, and
// the relist of the popup item on show.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace tessaline::MainWindow {

// Kept in the materials folder's state (materials/MaterialsState.h).
struct PaletteTabsValues {
    // Six flags by palette kind index, set once that palette's tabs are built.
    std::array<bool, 6> TabsBuilt{};
    // Cleared whenever a tab change ends; scroll changes are ignored while set.
    bool PalScrollBusy = false;
};

// Clears a palette kind's strip and model, adds its special tabs and then the tabs of every
// library folder of the kind, with their popup items.
void MakePaletteTabs(int16_t kind);
// Whether a library folder lies on a read-only medium (a disc), where the tab builder passes
// over an error. The probe replaces the look at the folder's file system; it may also fail,
// as a look at a medium that is gone does. An empty probe restores the look.
bool LibraryMediumIsReadOnly(const QString& folder);
// Whether a folder lies in the data folder's own parts or texture library (the folders the
// catalogue was built from), not in a user's folder such as the favourites.
bool IsDataLibraryFolder(const QString& folder);
using PaletteTabsMediumProbe = std::function<bool(const QString& folder)>;
void SetLibraryMediumProbe(PaletteTabsMediumProbe probe);
int16_t Pal_AddLibraryTabs(int16_t paltype, const QString& root, int16_t first);
void Pal_MakePopupItems(int16_t paltype, int16_t tab);
void Pal_SelectTab(int16_t tab);
// The tab the current palette's strip shows chosen, -1 when it shows none.
int16_t Pal_ShownTab();
void Pal_TabChanged(int16_t index);
void Pal_RefreshItems();

void TabStrip1_Click(int16_t Index);
void TabStrip2_TabClick(int16_t Index, int16_t Tab);
void TabStrip2_PopupItemClick(int16_t Index, int32_t Item);
// Connects the kind pictures, the tab strips, the cells and the scroll bar of the palette.
void ConnectPaletteEvents();
// Every palette builds its tabs again on its next showing (a new palette model holds none).
void ForgetBuiltPaletteTabs();

} // namespace tessaline::MainWindow
