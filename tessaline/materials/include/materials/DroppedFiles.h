// What a drop carries from the palette or from another program: the palette item's file and a
// dropped file, images turned into textures of the user's own texture folder on the way; and the
// face textures taken off before a material is laid. The palette's own drops (the favourites,
// the browser, the texture dialogs) read them as the drops on the panes do.
#pragma once

#include "parts/DragFile.h"

#include <QString>

#include <cstdint>

namespace tessaline::MainWindow {

// The palette item's file; 1 usable, 0 not (the outputs then stay as they were).
int32_t DragFileInfo(DragFile& info);
// A palette image that cannot be pasted as it is becomes a texture of the user's own folder;
// 1 converted (folder, name and kind now name it), 0 not.
int32_t ConvertAndCopyTextureFile(QString& folder, QString& name, int32_t& kind);
// The file of m_DroppedFilePath; images are brought into the user's own texture folder first.
// 1 on success, -1 no file or the conversion failed.
int32_t DragFileInfoFromExplorer(DragFile& info);
// Whether the file the information names is there.
bool DragFileExists(const DragFile& info);
// The user's own texture folder, with a trailing "/".
QString MyTextureFolder();

// The face textures of the selected shape removed; the count.
int32_t RemovePrimitiveTexture();
// Every face texture of the part and its children removed.
void RemovePrimitiveTextureFromParts(int32_t part);

} // namespace tessaline::MainWindow
