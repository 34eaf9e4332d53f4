// What a drop on a pane carries: the file information of the dragged palette item, browser file,
// outside file or fetched address, images turned into textures of the user's own texture folder on
// the way; drops from other programs (file lists, addresses, text); the fetch of an address before
// its drop; and the delete of a moved part released over the bottom palette.
#pragma once

#include "materials/DroppedFiles.h"
#include "materials/OutsideData.h"
#include "parts/DragFile.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class QMimeData;
class QWidget;

namespace tessaline::MainWindow {

// 1 usable; 0 nothing usable; -1 refused or handled elsewhere; other values are engine codes.
int32_t GetDragDropFileInfo(int16_t pane, float x, float y, DragFile& info);
// 1 on success, else the engine's code.
int32_t GetDroppedPathFileInfo(const QString& path, DragFile& info);
// The palette item's file, a dropped file and the face textures removed are the palette's
// (materials/DroppedFiles.h).

// The tile-size control picked a new size: the last dropped texture is laid again.
void ResizeDroppedTexture();

// The drag effects of the outside drag: 0 none, 1 copy, 4 link, 5 copy and link.
void DrawAreaPicture_OLEDragOver(int16_t Index, const QMimeData* Data, int32_t& Effect,
                                 int16_t Button, int16_t Shift, float X, float Y, int16_t State);
void DrawAreaPicture_OLEDragDrop(int16_t Index, const QMimeData* Data, int32_t& Effect,
                                 int16_t Button, int16_t Shift, float X, float Y);
// The kind, address and files of outside data are read as the palette reads them
// (materials/OutsideData.h).

void DropLocalFile(const QString& path, int16_t pane, float x, float y);
// Fetches the address into the user's folder of its kind and drops the file; pane -1 only fetches.
void DownloadAndDrop(const QString& address, int16_t pane, float x, float y);
// True (and the delete pointer shown) while the pointer lies over the palette panel.
bool CheckDeleteDropArea(int16_t pane, float x, float y);
// A part move released over the palette panel deletes the selection instead; true when it did.
bool DeleteByDropOnPalette(int16_t pane, float x, float y);

// Lets the four panes take drops from other programs.
void ConnectPaneDrops();

} // namespace tessaline::MainWindow
