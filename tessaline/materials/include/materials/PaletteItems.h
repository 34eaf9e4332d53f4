// The item area of the bottom palette: the files of the popup item on show gathered into the
// palette model, the page of 32 thumbnail cells with their captions, the scroll bar, the
// selection and its status text.
#pragma once

#include "shell/PaletteKind.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace tessaline::MainWindow {

inline constexpr int kPaletteCells = 32;
// The label above each picture and the gaps between cells.
inline constexpr int16_t kPalLabelHeight = 13;

// Empties and hides the 32 cells and their captions.
void ClearPaletteItems();
// The file patterns of a file kind (1 parts, 2 textures, 3 colours).
QString PalettePattern(int16_t filetype);
void AddPalFolderFiles(int16_t margeNo, int16_t pathNo, const QString& folder,
                       const QString& pattern);
// The wide cell of the style palettes and of the lights-and-backgrounds palette with tabs, and
// that palette's cell when it has a single tab.
inline constexpr int16_t kWideItemWidth = 102;
inline constexpr int16_t kSingleTabItemWidth = 140;
// Cells per row (PalCols, also MaxImage: the page is one row) and rows from the item area's size,
// with the gaps round and between the cells; the style and lights palettes' cell width too.
void PalImgRecalc(int16_t& MaxImage, int16_t& XGap, int16_t& YGap);
void PalImgRecalc();

struct ScrollState {
    bool enabled = false;
    int32_t maximum = 0;
    int32_t value = 0;
    int32_t pageStep = 1;
    bool setsPageStep = false; // false only with nothing listed: the bar is left as it was
};
// The scroll bar for `count` items from the first visible item on, given its present maximum.
ScrollState ScrollFor(int32_t count, int32_t filePt, int16_t cols, int16_t rows, bool bottom,
                      int32_t presentMaximum);
void ScrollSet();
void DispSelect(int16_t slot);
void DispPalImage();
// The item area's background and the captions' colour of the palette kind shown: light grey
// with black captions for parts, dark grey with white ones otherwise; nothing changes when the
// area has that background already.
void SetPalBackColor();
// The page drawn again on the palette's redraw message (the window frame's answer to it).
void DrawPaletteItems();
void FitImageSize(int16_t w, int16_t h, int32_t pw, int32_t ph, int16_t& x, int16_t& y,
                  int16_t& width, int16_t& height);
// The status bar text of the selected item on the palette shown.
QString SelectedItemStatusText();

// Connects the press of a cell once.
void ConnectPaletteCell(int16_t index);
void Img_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
// A listing from the catalogue (list mode 1 the saved search results, 2 the internet results);
// an unchanged query keeps the table as it is.
void ListPalResults(const QString& caption, const QString& keyword, int16_t kind, int16_t sort,
                    const QString& family, int16_t listMode);
// Makes the result list current in the catalogue and gives its hit count; for the internet
// results (list mode 2) also the cached thumbnail paths and whether they still hold for it.
int32_t OpenResultList(const QString& caption, const QString& keyword, int16_t kind, int16_t sort,
                       const QString& family, int16_t listMode, QStringList& cache, bool& cached);
// The cache of the internet results' thumbnail paths for the palette shown.
QString GetNetResultCachePath();
void ClearNetResultCache();
// The next catalogue listing queries again, whatever the last query was: another query made
// another result list current in the catalogue.
void ForgetLastResultQuery();
// The list starts at its top with nothing selected.
void ResetPalScroll();
// "すべて" or the chosen family of the texture (2) or parts (3) palette; empty for others.
QString GetFamilyNameText(PaletteKind paltype);
// -1 while the palette's popularity sort box is ticked, else 0.
int16_t GetSortType(PaletteKind paltype);
// Kept in the materials folder's state (materials/MaterialsState.h).
struct PaletteItemsValues {
    // The page: first visible item, selected item (-1 none), cells per row and rows per page.
    int32_t PalFilePt = 0;
    int32_t PalSelFile = -1;
    int16_t PalCols = 1;
    int16_t PalRows = 1;
    // The cell of one item.
    int16_t PalImgWidth = 64;
    int16_t PalImgHeight = 64;
    // Set by a thumb drag, so that the change event ending it does not draw the strip again; the
    // selections made by program clear it before they scroll.
    bool SkipScrollChange = false;
    // The texture files the model uses, as the last listing of them found them: the engine's
    // texture index and the full path of each file, each path once.
    struct UsedTextureEntry {
        int16_t Index = -1;
        QString Path;
    };
    std::vector<UsedTextureEntry> UsedTextureTable;
};
void VScroll1_Change();
void VScroll1_Scroll();
// The scroll bar at a row, the strip shown from there: a drag's pending skip does not hold.
void ShowPaletteFromRow(int32_t row);

} // namespace tessaline::MainWindow
