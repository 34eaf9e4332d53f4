// QW_GDIPLUS: image files for the main program: started once with the main window, images
// loaded and released by handle, drawn fitted into a box with high-quality scaling, PNG
// thumbnails of image files, and a region of an image saved scaled as BMP, JPEG or PNG.
#pragma once

#include <QImage>
#include <QString>
#include <QUuid>

#include <cstdint>

class PictureBox;
class QPainter;

namespace tessaline::QW_GDIPLUS {

// Format codes of GetEncoderClsid: any other code is PNG.
constexpr int32_t kPng = 0, kJpeg = 1, kBmp = 2;
// Results of DrawImageFit besides 0.
constexpr int32_t kNotStarted = -1, kNoGraphics = -3;

bool Startup();
void Shutdown();
// 0 when the file cannot be loaded.
int32_t LoadImage(const QString& path);
void DisposeImage(int32_t image);
// Outputs are set only when true.
bool GetImageSize(int32_t image, int32_t& width, int32_t& height);
int32_t DrawImageFit(QPainter* dc, int32_t image, int32_t x, int32_t y, int32_t boxWidth,
                     int32_t boxHeight, int32_t background, int32_t backgroundX,
                     int32_t backgroundY, bool centre);
// The box's image after drawing the file into it; a null image when nothing was drawn.
QImage DrawImageFileInto(PictureBox* box, int32_t x, int32_t y, int32_t boxWidth, int32_t boxHeight,
                         const QString& path, int32_t background, int32_t backgroundX,
                         int32_t backgroundY);
bool SaveThumbnailPng(const QString& source, const QString& target, int32_t width, int32_t height);
bool SaveImageRegion(const QString& source, const QString& target, int32_t regionX, int32_t regionY,
                     int32_t regionWidth, int32_t regionHeight, int32_t outputWidth,
                     int32_t outputHeight, int32_t format);
QUuid GetEncoderClsid(int32_t format);
QUuid ClsidFromText(const QString& text);

} // namespace tessaline::QW_GDIPLUS
