// The native clipboard format "YB_Native", shared with the office-layout product: the payload
// of mdPrimitiveList::ExchangeClipboard carried as a private clipboard type holding the
// archive's bytes.
#pragma once

#include "polyplug/geometry.h"

#include <QString>

#include <string>

namespace polyplug {

class mdPrimitiveList;

// The clipboard type that carries the payload.
extern const char* const kNativeClipboardFormat;
QString NativeClipboardMimeType();

// Copy (kind 1) or cut (kind 2): writes the selection of `list` onto the system clipboard.
void WriteNativeClipboard(mdPrimitiveList& list, int kind);
// Whether the clipboard holds a native payload.
bool HasNativeClipboard();
// Reads the clipboard's payload into `list` (see ExchangeClipboard). False without a payload;
// damage raises the archive's error with nothing changed.
bool ReadNativeClipboard(mdPrimitiveList& list, int mode, const mdPoint* point,
                         mdPrimitiveList* pasteBuffer, mdPoint* anchor);

} // namespace polyplug
