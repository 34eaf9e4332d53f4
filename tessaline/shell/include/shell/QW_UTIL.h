// Small operations on paths and file names, and the query encoding of product-page addresses.
// Paths are native paths; where a path written on Windows reaches these helpers, "\" counts as
// a separator as "/" does.
#pragma once

#include <QString>

namespace tessaline::QW_UTIL {

// The text up to its first NUL character.
QString TrimAtNull(const QString& text);

// The path without the extension of its last component.
QString RemoveExtension(const QString& path);
// The last component of the path.
QString StripPath(const QString& path);
// The folder of the path without a trailing separator; a root keeps its "/".
QString RemoveFileSpec(const QString& path);
// The extension with its dot, found in the last component only; "" when there is none.
QString GetExtension(const QString& path);
// The text from the last "." anywhere in the path, lower-cased; "" without a dot.
QString GetLowerExtension(const QString& path);
// The text after the last separator; "0" for an empty text.
QString GetFileNamePart(const QString& path);
// The text up to and including the last separator; "" when there is none.
QString GetFolderPart(const QString& path);
// Folder part (with its separator) and the name after it.
void SplitPath(const QString& path, QString& folder, QString& name);
// The path as the recent-file menu shows it, shortened around maxLength characters.
QString ShortenPathForDisplay(const QString& path, int maxLength);

// True when an entry exists at the path, of the asked kind; hidden entries (a name starting
// with ".") are refused when asked.
bool PathExists(const QString& path, bool folder, bool refuseHidden);
// Creates one folder (its parent must exist); true only when it was created.
bool CreateFolder(const QString& path);
// Device names that Windows reserves ("CON", "COM1.txt", ...); refused as file names so that
// libraries stay usable on both systems.
bool IsReservedDeviceName(const QString& fileName);
// The label of the volume mounted at the root path, or the fallback when it cannot be read.
QString GetVolumeLabel(const QString& rootPath, const QString& fallback);
// A label as the device folder names it, its \xHH escapes turned back into the bytes.
QString DecodeDeviceLabel(const QString& name);
// A shell folder by its id; "" when there is none.
QString GetSpecialFolderPath(int ownerWindow, int csidl);
// The long form of a path. Linux paths have no short forms, so the path is its own long form.
QString GetLongPathName(const QString& path);

// The EUC-JP, percent-encoded form of a text for the query of a product-page address.
QString UrlEncode(const QString& text);

} // namespace tessaline::QW_UTIL
