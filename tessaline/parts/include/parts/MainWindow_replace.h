// Part replacement and the display group of a library part.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::MainWindow {
// The display group of a part from its file's library folder: doors, windows and stairs 0, a
// file outside the library's parts 2, else the folder's category.
void SetPartsVisibleGroupFromPath(int32_t part, const QString& path);
} // namespace tessaline::MainWindow
