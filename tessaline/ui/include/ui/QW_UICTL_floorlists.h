// The level list and the floor list of the main window (the hidden lists behind the floor tab
// strip), the floor part tables of the house built from the floor plan, and the floor tab
// strip that shows the active list.
#pragma once

#include <QPixmap>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class QComboBox;

namespace tessaline::QW_UICTL {

// A hidden list: entries with a text and a part index, and a current entry (-1 none).
struct PartList {
    struct Entry {
        QString text;
        int32_t part = 0;
    };
    std::vector<Entry> entries;
    int current = -1;
    // The command mode enables the list of the layer mode (SetLayerComboEnabled).
    bool enabled = true;
    int Find(int32_t part) const;
};

// The entry a user chose in a hidden list's box: the box's own current entry, or the list's when
// there is no box.
int ChosenEntry(const QComboBox* box, const PartList& list);

// Kept in the ui folder's state (ui/UiState.h).
struct QwUictlFloorlistsValues {
    // 0 the level selector lists the part hierarchy, 1 the floor layers of a floor-plan model
    // (QW_MAIN::SetPartsLayerMode switches it).
    int16_t PartsLayerMode = 0;
    PartList PartsLayerCombo;
    PartList AllocateCombo;
    // Floor part tables: entry 0 the basement, 1 to 4 the storeys; -1 for none.
    std::array<int32_t, 5> FloorExteriorParts{-1, -1, -1, -1, -1};
    std::array<int32_t, 5> FloorRoofParts{-1, -1, -1, -1, -1};
    std::array<int32_t, 5> FloorInteriorParts{-1, -1, -1, -1, -1};
    int32_t SitePart = -1;
    // The floor chosen during a walk-through.
    int32_t WalkFloorPart = 0;
    // Held while a selection or a rebuild of the tabs runs, so the events they raise do nothing.
    bool LayerSelectBusy = false;
    // Held while the floor strip's tab is chosen from code: the tab event it raises still runs its
    // handler, but the level change that handler makes does not redraw.
    bool FloorTabSelecting = false;
    // While false, choosing a layer list entry and a level change do not redraw.
    bool g_LoadPartsLayer_Redraw = true;
    // The list entry of each floor tab, -1 for a spacer.
    std::vector<int16_t> FloorTabMap;
    QString LastFloorTabPattern;
};

// Fills the main window's hidden PartsLayerCombo and AllocateCombo from the lists above.
void MirrorHiddenCombos();
void RefreshLayerCombo();
// Empties the level and floor lists, the floor tables and the tab map, as a process starts
// with them: a window started again lists the model it opens, not the last window's.
void ForgetLayerLists();
// RefreshLayerCombo with the control events held off around it.
void RefreshLayerComboQuiet();
// RefreshLayerCombo without the redraw that choosing a layer entry brings: the parts changed
// and the caller draws.
void RefreshLayerComboWithoutRedraw();
// Whether choosing a layer list entry and a level change redraw (g_LoadPartsLayer_Redraw).
void SetLoadPartsLayerRedraw(bool redraw);
// The floor chosen during a walk-through; 0 lets the first match choose again.
void SetWalkFloorPart(int32_t part);
void RefreshFloorCombo();
int16_t SelectLayerComboItem(int16_t index);
int16_t SelectFloorComboItem(int16_t index);
int16_t FloorTabToComboIndex(int32_t tab);
int16_t ComboIndexToFloorTab(int16_t index);
// Bit 28 of the part's work-parts identifier.
bool IsMarkedWorkParts(int32_t part);
void SetAllFloorTabStates(bool disabled);
// Remembers every floor tab's state, and gives each its remembered state back.
void SaveFloorTabStates();
void RestoreFloorTabStates();
// The twelve pieces of the floor tabs (selected s, marked r, normal d; each left, centre, right
// and bottom) from "bitmap/tabmini/" for the compact navigation panel, else "bitmap/tab/"; a
// missing file gives an empty picture.
void LoadFloorTabPictures(QPixmap& sLeft, QPixmap& rLeft, QPixmap& dLeft, QPixmap& sCenter,
                          QPixmap& rCenter, QPixmap& dCenter, QPixmap& sRight, QPixmap& rRight,
                          QPixmap& dRight, QPixmap& sBottom, QPixmap& rBottom, QPixmap& dBottom);

} // namespace tessaline::QW_UICTL

namespace tessaline::MainWindow {
// The floor tab strip's and the level list's choice events.
void FloorTab_TabClick(int16_t tab);
void PartsLayerCombo_Click();
} // namespace tessaline::MainWindow
