// Names that come from users or from the library's own lists and become one element of a path
// inside a library folder: they must stay one element, so nothing can climb out of the folder.
#pragma once

#include <QString>

namespace tessaline {

// A single path element: not empty, not "." or "..", no "/" or "\" and no NUL.
bool IsPlainName(const QString& name);
// The file carries the read-only attribute: on this system, its owner may not write it.
bool IsReadOnlyFile(const QString& path);
// The folder lies on a file system mounted read-only (what a CD-ROM drive was).
bool IsOnReadOnlyMount(const QString& path);

} // namespace tessaline
