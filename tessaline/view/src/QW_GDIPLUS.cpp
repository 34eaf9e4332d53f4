/*
 * Keeps a table of loaded images under integer handles, draws them fitted into a box, and writes
 * resized or cropped copies to disk. LoadImage adds an entry, DrawImageFit and GetImageSize look
 * it up, and DisposeImage removes it. The table and the started token live in one state object
 * reached through View(). Drawing needs Startup first; loading, measuring and saving do not check
 * the token. The two save functions work straight from file paths and never touch the handle
 * table.
 */
#include "view/QW_GDIPLUS.h"

#include "view/ViewState.h"

#include <qtforms/PictureBox.h>
#include <tlos/atomic_file.h>

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>

#include <cmath>
#include <map>

namespace tessaline::QW_GDIPLUS {

// The images opened by handle.
struct ImageHandleValues {
    // Non-zero between Startup and Shutdown; the drawing functions refuse to work while it is 0.
    int32_t token = 0;
    // Starts at 1 because 0 means "no image", and it only grows, so a disposed handle is not given
    // to another image.
    int32_t nextHandle = 1;
    std::map<int32_t, QImage> images;
};

namespace detail {
namespace {
ImageHandleValues& Images() {
    return Made(View().ImageHandles);
}
} // namespace
} // namespace detail

using detail::Images;

namespace {
int32_t Round(double v) {
    return static_cast<int32_t>(std::nearbyint(v));
}

// The pointer leads into the map and stays valid while other images are added, but not after
// DisposeImage erases this one.
const QImage* Find(int32_t handle) {
    const auto it = Images().images.find(handle);
    return it == Images().images.end() ? nullptr : &it->second;
}

// The encoder's format name for QImage, by class identifier.
const char* FormatName(const QUuid& clsid) {
    if (clsid == GetEncoderClsid(kJpeg))
        return "JPEG";
    if (clsid == GetEncoderClsid(kBmp))
        return "BMP";
    return "PNG";
}

// Encodes in memory and writes atomically, so a failed save never leaves half a file.
bool SaveEncoded(const QImage& image, const QString& target, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format))
        return false;
    return platform::WriteFileAtomic(target.toStdString(),
                                     std::string_view(bytes.constData(), size_t(bytes.size()))) &&
           QFileInfo::exists(target);
}

// The picture at another size, filtered over every source pixel it covers: a painter's scaled
// draw samples only a few of them, and a fine pattern (grout lines, wood grain) shrunk a long
// way comes out as noise or vanishes.
QImage Resampled(const QImage& image, int32_t width, int32_t height) {
    // An equal size returns the same image, sparing a needless filter pass.
    if (image.width() == width && image.height() == height)
        return image;
    return image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A null image stands for an empty path, a missing file, a directory or a file Qt can't decode, so
// callers need one isNull test.
QImage LoadExisting(const QString& path) {
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    return QImage(path);
}
} // namespace

bool Startup() {
    Images().token = 1;
    return true;
}

// The images stay in the table: GetImageSize still answers for them, and they can be drawn again
// after another Startup.
void Shutdown() {
    Images().token = 0;
}

int32_t LoadImage(const QString& path) {
    QImage image = LoadExisting(path);
    if (image.isNull())
        return 0;
    const int32_t handle = Images().nextHandle++;
    Images().images.emplace(handle, std::move(image));
    return handle;
}

// Erasing an unknown handle does nothing, so a second dispose of the same one is harmless.
void DisposeImage(int32_t image) {
    if (image != 0)
        Images().images.erase(image);
}

// On an unknown handle the outputs keep the values the caller gave them.
bool GetImageSize(int32_t image, int32_t& width, int32_t& height) {
    const QImage* found = Find(image);
    if (!found)
        return false;
    width = found->width();
    height = found->height();
    return true;
}

// Returns 0 when drawn, kNotStarted when the token is 0 or the handle is unknown, and kNoGraphics
// when there is no active painter. The handle is tested first, so a bad handle with a bad painter
// reports kNotStarted.
int32_t DrawImageFit(QPainter* dc, int32_t image, int32_t x, int32_t y, int32_t boxWidth,
                     int32_t boxHeight, int32_t background, int32_t backgroundX,
                     int32_t backgroundY, bool centre) {
    const QImage* picture = Find(image);
    if (Images().token == 0 || image == 0 || !picture)
        return kNotStarted;
    if (!dc || !dc->isActive())
        return kNoGraphics;
    dc->save();
    int32_t w = picture->width(), h = picture->height();
    if (w <= 0 || h <= 0) {
        w = boxWidth;
        h = boxHeight;
    }
    int32_t drawW = w, drawH = h;
    // Larger pictures shrink to the box; smaller ones are never enlarged.
    if (w >= boxWidth || h >= boxHeight) {
        // At least one ratio is 1 or less here, so the scale can't enlarge: 400 x 300 in 200 x 200
        // takes min(0.5, 0.667) and becomes 200 x 150.
        const float scale = std::min(float(boxWidth) / float(w), float(boxHeight) / float(h));
        drawW = Round(double(w * scale));
        drawH = Round(double(h * scale));
    }
    // Drawn first, so it lies beneath the picture. It covers the box size from the painter's
    // origin, not from x and y, and an unknown background handle is skipped without an error.
    if (background > 0) {
        if (const QImage* back = Find(background))
            dc->drawImage(QRect(0, 0, boxWidth, boxHeight), *back,
                          QRect(backgroundX, backgroundY, boxWidth, boxHeight));
    }
    // With centring, a picture 150 high in a box of 200 at y 10 starts at 10 + 25 = 35.
    const int32_t left = centre ? x + Round((boxWidth - drawW) / 2.0) : x;
    const int32_t top = centre ? y + Round((boxHeight - drawH) / 2.0) : y;
    // The picture is resized beforehand and drawn at its own size, so the painter does no scaling.
    if (drawW > 0 && drawH > 0)
        dc->drawImage(QPoint(left, top), Resampled(*picture, drawW, drawH));
    dc->restore();
    return 0;
}

// Loads the file under a temporary handle, draws it through DrawImageFit without centring and
// returns the box's image, or a null image on failure. The background must be a handle that is
// already loaded.
QImage DrawImageFileInto(PictureBox* box, int32_t x, int32_t y, int32_t boxWidth, int32_t boxHeight,
                         const QString& path, int32_t background, int32_t backgroundX,
                         int32_t backgroundY) {
    if (Images().token == 0 || path.isEmpty() || !box)
        return {};
    const int32_t image = LoadImage(path);
    if (image == 0)
        return {};
    QPainter painter(&box->Image());
    const int32_t status = DrawImageFit(&painter, image, x, y, boxWidth, boxHeight, background,
                                        backgroundX, backgroundY, false);
    painter.end();
    // Released before the status test, so a failed draw leaves no entry behind.
    DisposeImage(image);
    if (status != 0)
        return {};
    box->Refresh();
    return box->Image();
}

// Width and height are applied as given, without keeping proportions: a 400 x 100 source asked for
// at 100 x 100 is squeezed sideways.
bool SaveThumbnailPng(const QString& source, const QString& target, int32_t width, int32_t height) {
    const QImage image = LoadExisting(source);
    if (image.isNull() || width <= 0 || height <= 0)
        return false;
    QImage thumb(width, height, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; clearing it lets the source's own transparency survive
    // the draw.
    thumb.fill(Qt::transparent);
    QPainter painter(&thumb);
    painter.drawImage(QPoint(0, 0), Resampled(image, width, height));
    painter.end();
    return SaveEncoded(thumb, target, "PNG");
}

bool SaveImageRegion(const QString& source, const QString& target, int32_t regionX, int32_t regionY,
                     int32_t regionWidth, int32_t regionHeight, int32_t outputWidth,
                     int32_t outputHeight, int32_t format) {
    const QImage image = LoadExisting(source);
    if (image.isNull() || regionWidth <= 0 || regionHeight <= 0 || outputWidth <= 0 ||
        outputHeight <= 0)
        return false;
    // The region is cut out at its original scale and resized afterwards, so the filter can't
    // blend in pixels from outside it. Parts of the region beyond the source's edge stay
    // transparent.
    QImage region(regionWidth, regionHeight, QImage::Format_ARGB32);
    region.fill(Qt::transparent);
    QPainter copy(&region);
    copy.drawImage(QPoint(0, 0), image, QRect(regionX, regionY, regionWidth, regionHeight));
    copy.end();
    QImage output(outputWidth, outputHeight, QImage::Format_ARGB32);
    output.fill(Qt::transparent);
    QPainter scale(&output);
    scale.drawImage(QPoint(0, 0), Resampled(region, outputWidth, outputHeight));
    scale.end();
    // Going through the class identifier gives an unknown format number the same PNG default as
    // GetEncoderClsid.
    const char* name = FormatName(GetEncoderClsid(format));
    // JPEG and BMP carry no alpha channel.
    if (qstrcmp(name, "PNG") != 0)
        output = output.convertToFormat(QImage::Format_RGB32);
    return SaveEncoded(output, target, name);
}

QUuid GetEncoderClsid(int32_t format) {
    switch (format) {
    case kJpeg:
        return ClsidFromText(QStringLiteral("{557CF401-1A04-11D3-9A73-0000F81EF32E}"));
    case kBmp:
        return ClsidFromText(QStringLiteral("{557CF400-1A04-11D3-9A73-0000F81EF32E}"));
    default:
        return ClsidFromText(QStringLiteral("{557CF406-1A04-11D3-9A73-0000F81EF32E}"));
    }
}

QUuid ClsidFromText(const QString& text) {
    return QUuid::fromString(text);
}

} // namespace tessaline::QW_GDIPLUS

// Defined after the struct because delete needs the complete type to run its destructor.
template <>
void tessaline::StateDeleter<tessaline::QW_GDIPLUS::ImageHandleValues>::operator()(
    tessaline::QW_GDIPLUS::ImageHandleValues* p) const {
    delete p;
}
