// The files the program keeps up to date inside its data folder while the user works (the
// palettes' history and search result lists). Where the data folder is shared (a suite installed
// for every user: it carries the installer's mark, platform::kForEveryUserMark, or is not the
// user's to write), each user gets a copy of such a file in the user's own data folder, as
// Windows' per-user store gives it; elsewhere the file stays where it is.
#pragma once

#include <QString>

namespace tessaline {

// The file to read and write for `path`: `path` itself unless it lies in the data folder (or the
// install folder) and that folder is shared; then the user's copy under
// "VirtualStore" in the user's application data folder, made from the shared file on first use
// when the user has none yet (so it is read from the user's copy when present, else from the
// program folder's).
QString UserCopyOf(const QString& path);

// The folder to read and write for `folder`, one the user fills in the data folder (the
// favourites, the reflection maps): `folder` itself unless it lies in the data folder (or the
// install folder) and is shared; then the user's copy under "VirtualStore",
// filled on first use with what the shared folder holds, so what was there is still read. A
// trailing "/" is kept.
QString UserFolderOf(const QString& folder);

// The path in the data folder that a user's copy made by UserCopyOf or UserFolderOf stands for;
// `path` itself when it is none.
QString SharedPathOf(const QString& path);

// Whether the folder holding `path` (or the nearest existing folder above it) belongs to this
// user and can be written.
bool IsUsersToWrite(const QString& folder);

} // namespace tessaline
