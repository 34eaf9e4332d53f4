// The rows the main window's menu tree is built from. The base holds the menu bar's top menus;
// each folder keeps the rows of its own commands beside their states and hands them over before
// any window is built, so that a new item is written where its command is.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tessaline {

// An item's state at load.
inline constexpr int kMenuHidden = 1, kMenuDisabled = 2, kMenuChecked = 4;

struct MenuRow {
    int depth; // 0 for a top menu (or a pop-up menu); a row deeper than the one before opens it
    const char* name;
    int16_t index; // -1 outside an array
    const char16_t* caption; // "-" for a separator
    const char* shortcut;
    int state;
};

// Opens a block of a folder's rows: the rows up to the next block stand right after the row
// keyed "Name" or "Name(i)", the base's or any folder's, so that a folder places its items
// without knowing who owns their neighbours.
constexpr MenuRow MenuRowsAfter(const char* key) { return {-1, key, -1, u"", "", 0}; }

namespace MainWindow {
// A folder's blocks, for every window built from then on. Handing the same table over again
// changes nothing (a second window gets the same tree).
void AddMenuRows(std::span<const MenuRow> rows);
// The base's rows with every block of the tables in its place: the tree's rows in menu order,
// whatever the order of the tables.
// Run-time error 340 names a block whose row is missing, 360 a row that two blocks follow.
std::vector<MenuRow> MergeMenuRows(std::span<const MenuRow> base,
                                   std::span<const std::span<const MenuRow>> tables);
} // namespace MainWindow

} // namespace tessaline
