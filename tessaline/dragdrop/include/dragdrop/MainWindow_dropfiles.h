// What a drop on a pane carries: the file information of the dragged palette item, browser file,
// outside file or fetched address, images turned into textures of the user's own texture folder on
// the way; drops from other programs (file lists, addresses, text); the fetch of an address before
// its drop; and the delete of a moved part released over the bottom palette.
#pragma once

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
// The palette item's file; 1 usable, 0 not (the outputs then stay as they were).
int32_t DragFileInfo(DragFile& info);
// A palette image that cannot be pasted as it is becomes a texture of the user's own folder;
// 1 converted (folder, name and kind now name it), 0 not.
int32_t ConvertAndCopyTextureFile(QString& folder, QString& name, int32_t& kind);
// The file of m_DroppedFilePath; images are brought into the user's own texture folder first.
// 1 on success, -1 no file or the conversion failed.
int32_t DragFileInfoFromExplorer(DragFile& info);
// The user's own texture folder, with a trailing "/".
QString MyTextureFolder();

// The face textures of the selected shape removed; the count.
int32_t RemovePrimitiveTexture();
// Every face texture of the part and its children removed.
void RemovePrimitiveTextureFromParts(int32_t part);
// The tile-size control picked a new size: the last dropped texture is laid again.
void ResizeDroppedTexture();

// Drop kinds of outside data: 0 nothing usable, 1 web address, 2 file list, 3 text.
constexpr int16_t kOleNone = 0, kOleUrl = 1, kOleFiles = 2, kOleText = 3;
// The drag effects of the outside drag: 0 none, 1 copy, 4 link, 5 copy and link.
void DrawAreaPicture_OLEDragOver(int16_t Index, const QMimeData* Data, int32_t& Effect,
                                 int16_t Button, int16_t Shift, float X, float Y, int16_t State);
void DrawAreaPicture_OLEDragDrop(int16_t Index, const QMimeData* Data, int32_t& Effect,
                                 int16_t Button, int16_t Shift, float X, float Y);
int16_t GetOleDropKind(const QMimeData* data);
// The dragged address ("text/x-moz-url", or an http entry of "text/uri-list"); empty when none.
QString GetDroppedUrl(const QMimeData* data);
// The usable files of a dropped list: the models, else the images (the first only unless
// multiple), else the colours (one entry, perhaps empty, unless multiple).
void ListDroppedFiles(bool multiple, const QMimeData* data, int16_t& count, QStringList& files);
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
