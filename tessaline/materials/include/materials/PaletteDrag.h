// A press on a palette cell or its caption: select the item, show what it is, and start the
// drag that carries it to the panes (or back onto the palette). The drag is the runtime's
// manual drag of `DragImage` (qtforms/ManualDrag.h): a drop target reads `DragSource` (0 while
// a palette item is carried), `PaletteFileType`, the selected item of the palette model and the
// state below.
#pragma once

#include <ui/SRCH_MAIN.h>

#include <QString>

#include <cstdint>

class QCursor;
class QWidget;

namespace tessaline::MainWindow {

// Kept in the materials folder's state (materials/MaterialsState.h).
struct PaletteDragValues {
    // The cell index of the last press, and the selected item before it.
    int16_t m_kx3dTextureIndex = 0;
    int32_t PrevPalSelFile = -1;
    // The part a drag has loaded into a pane for the carried item, -1 none; every press sets it
    // to -1 after discarding one left over.
    int32_t m_DragDropParts = -1;
    // -1 while the property-view boxes of the texture and parts palettes are ticked: the end of a
    // drag on the palette opens the item's property window.
    int16_t PalPropertyView = 0;
    // Folder, "\" and name of the last item pressed outside the internet search tab; emptied when
    // the item property window closes.
    QString PressedItemPath;
    // 1 when the last pressed item belongs to the internet search tab.
    int16_t InternetItemFlag = 0;
    // The catalogue record of the last pressed internet-search item.
    SRCH_MAIN::CatalogueAttributes PalSearchItemInfo;
    // False when Ctrl was held at the press that started the drag: a material then goes to the
    // whole part rather than the face under the pointer.
    bool PickAtPointer = true;
    // The last file taken from another program or fetched from a dropped address; the paste
    // combos and the favourites read it as the drops on the panes do.
    QString m_DroppedFilePath;
    // True while an exterior-wall drop forces the paste settings' image exchange.
    bool ForcedUseDefault = false;
    // Whether a dropped texture was resized is kept below, with the tiling (Ui().TextureResized).
};

void Img_MouseMove(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
void FName_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
// Left and Top are the item's place inside Picture1.
void PressPaletteItem(int16_t Index, int16_t Button, int16_t Shift, float Left, float Top);
// State 0 enter, 1 leave, 2 over.
void Img_DragOver(int16_t Index, QWidget* Source, float X, float Y, int16_t State);
void Img_DragDrop(int16_t Index, QWidget* Source, float X, float Y);

// The drag pointer of a file kind (1 parts, 2 textures and pictures, 3 colours), from the
// bitmap folder; any other kind gives the no-drop pointer.
QCursor PaletteDragCursor(int16_t filetype);
// The drag picture's size for an item of w x h in a square box (box when the side is 0).
void DragImageSize(int32_t w, int32_t h, int16_t box, int16_t& width, int16_t& height);
// Whether an editing window is open that palette input must leave alone.
bool PaletteInputBlocked();
// The status text of the selected texture: its comment and tiling size when the texture is
// remembered for tiling, then its name in brackets.
void DispTextureComment();
// Whether an exterior style is handed to the floor-plan program to change the house: every
// style is.
bool UsesPlanForExteriorStyle(const QString& styleFile);

} // namespace tessaline::MainWindow

// What a press calls on the parts placement by drag (the material drag's: materials/DropRequests.h).
namespace tessaline::MainWindow {
// Replaces the selected part by the palette's current part file, as one undo step
// "パーツ入れ替え": the new part takes the old one's offset, work-part flags and display group
// (parts/PartReplacement.cpp). The arguments are not read: they are given the palette item's
// folder and file name.
void Mai_ChangeParts(QString& folder, QString& name);
} // namespace tessaline::MainWindow
