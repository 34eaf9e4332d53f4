// File and image helpers shared by the converter, the dialogs and the upload worker.
#pragma once

#include <cstdint>
#include <string>

class QWidget;

namespace colexport {

// True for an existing file or folder.
bool FileExists(const std::string& path);
// Deletes the files directly inside the folder; subfolders stay. Nothing for a path of two
// characters or fewer.
void DeleteFolderFiles(const std::string& folder);
// Frames the window's client area and draws the picture centred at its own size.
void DrawPictureInWindow(QWidget* window, const std::string& path);
// A 32-bit copy of the picture; with `replace`, pure black pixels take the four bytes given in
// memory order (blue, green, red, alpha). True when the destination was written.
bool ConvertImageTo32Bit(const std::string& source, const std::string& destination, bool replace,
                         uint8_t blue, uint8_t green, uint8_t red, uint8_t alpha);

} // namespace colexport
