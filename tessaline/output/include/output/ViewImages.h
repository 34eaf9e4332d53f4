// The picture of one view pane outside the program: saved as a bitmap, JPEG, PNG or TIFF file,
// or copied to the clipboard.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::MainWindow {

// The formats the image save writes, by the chosen name's extension: ".jpg" and ".jpeg" a JPEG,
// ".png", ".tif" and ".tiff" theirs; None for a name of another picture format (".gif"), which
// the save refuses rather than put bitmap bytes under it; any other name ("room", ".bmp",
// ".dat") the bitmap as the engine wrote it.
enum class SavedImageFormat { None, Bitmap, Jpeg, Png, Tiff };
SavedImageFormat SavedImageFormatOf(const QString& name);
// "イメージ保存(&I)": index 0 perspective, 1 plan, 2 to 5 the elevations (front, back, right,
// left; east, west, south, north with compass directions).
void ImageWriteMenu_Click(int16_t Index);
// "図面をクリップボードへコピー(&F)": the same choice of panes, at the pane's size.
void CopyClipboard_Click(int16_t Index);
// The pane, its facing (0 or -1) and its name for a menu index.
void ChooseImagePane(int16_t index, int16_t& pane, int16_t& other, QString& name);
// Moves the finished picture to the target, replacing a file there in one step.
bool PlaceImageFile(const QString& source, const QString& target);
// Draws the pane at the size (the engine's screen size of the pane set for it when `resize`)
// into the file; false when the pane's drawing could not be redirected.
bool DrawViewImage(int16_t pane, int32_t method, int32_t window, const QString& path, int32_t w,
                   int32_t h, bool resize);
// The engine's bitmap as a JPEG at quality 100.
bool ConvertViewImageToJpeg(const QString& bitmap, const QString& jpeg);

} // namespace tessaline::MainWindow
