// The favourites and search buttons of the parts (0), texture (1) and bulk-change (2) panels,
// and the popularity sort boxes of the parts and texture panels: a click on favourites shows the
// palette's favourites tab and a file dragged onto it is copied there; the search button runs the
// catalogue search dialog and shows its result tabs; the sort choice is kept in the registry.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>

namespace tessaline::MainWindow {

// Kept in the materials folder's state (materials/MaterialsState.h).
struct PaletteFavouritesValues {
    // Entries 0 to 6: WebExecCmd(i) uses i, FavoriteCmd(i) i + 2, SearchCmd(i) i + 4. An entry is
    // set while its button shows its hover or drag-target picture.
    std::array<bool, 7> PaletteButtonHover{};
};

void FavoriteCmd_MouseDown(int16_t Index);
void FavoriteCmd_MouseUp(int16_t Index);
void FavoriteCmd_MouseMove(int16_t Index);
// State 0 enter, 1 leave, 2 over.
void FavoriteCmd_DragOver(int16_t Index, int16_t State);
void FavoriteCmd_DragDrop(int16_t Index);
// Data of another program over the button (state 0 enter, 1 leave, 2 over) and the end of its
// drop.
void FavoriteCmd_OLEDragOver(int16_t Index, int16_t State);
void FavoriteCmd_OLECompleteDrag(int16_t Index);
void SearchCmd_MouseDown(int16_t Index, int16_t Button);
void SearchCmd_MouseMove(int16_t Index);
// X and Y: the release inside the button, pixels.
void SearchCmd_MouseUp(int16_t Index, int16_t Button, float X, float Y);
// Puts the normal picture on the panel's favourites and search buttons whose hover is set.
void ResetPanelButtonHover(int16_t Index);

// The search dialog's place for a release at (x, y) of a button: near the button and kept on the
// screen of the main window.
QPoint SearchDialogPlace(const QRect& mainWindow, QSize dialog, const QRect& workArea,
                         int screenWidth, float x, float y);
// The first line of a list file without its leading "#"; empty when it has none.
QString ReadListFileTitle(const QString& path);

// -1 when "Others\PopularitySort" is set (written as 0 when missing), else 0.
int16_t LoadPopularitySort();
void SavePopularitySort(int16_t on);
void PopularitySortCheckPrt_Click();
void PopularitySortCheckTex_Click();
void PopularitySortSubLabelPrt_Click();
void PopularitySortSubLabelTex_Click();
// The parts (1) or texture (2) box from the stored choice; its click meanwhile stores nothing.
void SetPopularitySortCheck(int16_t kind);

void ConnectFavouriteAndSearchEvents();

} // namespace tessaline::MainWindow
