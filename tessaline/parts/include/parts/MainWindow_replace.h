// Part replacement, the display group of a library part and the category of its folder.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::MainWindow {
// The category of a file's folder in the library's parts: 1 to 9 for "Setsubi", "Zore",
// "Komono", "Tenjo", "Exterior", "Kigo", "Door", "Window" and "Stairs"; a light of "Shomei" 2
// standing or on a wall, 4 from the ceiling, else 0; -1 outside them or without a data folder.
int32_t GetPartsCategory(const QString& path);
// The display group of a part from its file's library folder: doors, windows and stairs 0, a
// file outside the library's parts 2, else the folder's category.
void SetPartsVisibleGroupFromPath(int32_t part, const QString& path);
} // namespace tessaline::MainWindow
