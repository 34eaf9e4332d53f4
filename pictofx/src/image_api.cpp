// The image exports of the handle API.
#include "guard.h"
#include "image_obj.h"
#include "pictofx/pictofx.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

using namespace davuz::imgfx;

namespace davuz::imgfx {

// Built on the first call and shared with the effect exports, which look up their source and
// destination here.
ObjTable<ImageObj>& ImageTable() {
    static ObjTable<ImageObj> table;
    return table;
}

} // namespace davuz::imgfx

namespace {

// Null means that the handle does not name an image. Most exports answer that with IMGFX_E_HANDLE,
// but Fill() takes a null mask as no mask.
ImageObj* Image(ImgFxHandle h) {
    return ImageTable().Lookup(h, kImageTag);
}

// Extracts the byte that starts at bit shift and scales it to 0..1: 0xFF804000 with shift 16 gives
// 0x80, or 128 / 255, about 0.502.
double Byte(uint32_t v, int shift) {
    return double((v >> shift) & 0xFF) / 255.0;
}

// The table takes over the object, and ImgFxDeleteImage later frees it. The tag keeps image and
// effect handles apart.
ImgFxHandle Register(std::unique_ptr<ImageObj> obj) {
    return uint32_t(ImageTable().Insert(obj.release())) | kImageTag;
}

// A normalised rectangle of doubles; whole image when r is null.
cv::Rect2d Normalised(const int32_t* r, const ImageObj& img) {
    if (!r)
        return {0, 0, double(img.colour.cols), double(img.colour.rows)};
    // r holds two opposite corners in either order, not a position and a size: {30, 40, 10, 20}
    // gives x 10, y 20 and 20 by 20. Going to double before subtracting avoids integer overflow
    // for distant corners.
    const double x1 = r[0], y1 = r[1], x2 = r[2], y2 = r[3];
    return {std::min(x1, x2), std::min(y1, y2), std::fabs(x2 - x1), std::fabs(y2 - y1)};
}

// Rounds the edges and not the width, so rectangles that share an edge still meet after rounding.
// With x = 1.4 and width 1.2 the edges 1.4 and 2.6 become 1 and 3, a width of 2.
cv::Rect ToPixels(const cv::Rect2d& r) {
    const int x0 = int(std::lround(r.x)), y0 = int(std::lround(r.y));
    const int x1 = int(std::lround(r.x + r.width)), y1 = int(std::lround(r.y + r.height));
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

// The part of `rect` inside the image, as fractions of `rect`; empty when nothing is inside.
cv::Rect2d KeptFraction(const cv::Rect2d& rect, const cv::Mat& plane) {
    // Also keeps the divisions below from dividing by zero.
    if (rect.width <= 0 || rect.height <= 0)
        return {};
    const cv::Rect2d kept = rect & cv::Rect2d(0, 0, plane.cols, plane.rows);
    if (kept.width <= 0 || kept.height <= 0)
        return {};
    // For a rectangle from x = -10 to 30 on a plane 100 wide, 0..30 is kept: the fraction starts
    // at 10 / 40 = 0.25 and is 30 / 40 = 0.75 wide.
    return {(kept.x - rect.x) / rect.width, (kept.y - rect.y) / rect.height,
            kept.width / rect.width, kept.height / rect.height};
}

// The reverse of KeptFraction: turns the fractions f back into coordinates within rect.
cv::Rect2d Cut(const cv::Rect2d& rect, const cv::Rect2d& f) {
    return {rect.x + f.x * rect.width, rect.y + f.y * rect.height, f.width * rect.width,
            f.height * rect.height};
}

// Copies or combines a rectangle of src into one of dst, scaling when their sizes differ. Only the
// colour plane of dst is written; its alpha stays as it was in every mode.
uint32_t Copy(ImgFxHandle dstH, const int32_t* dstRect, ImgFxHandle srcH, const int32_t* srcRect,
              int32_t mode) {
    ImageObj* dst = Image(dstH);
    ImageObj* src = Image(srcH);
    if (!dst || !src)
        return IMGFX_E_HANDLE;
    // 0 replaces, 1 adds, 2 subtracts, 3 multiplies and 5 blends by the source alpha. 4 is refused
    // with the numbers outside the range.
    if (mode < 0 || mode > 5 || mode == 4)
        return IMGFX_E_ARGUMENT;
    const cv::Rect2d dr = Normalised(dstRect, *dst), sr = Normalised(srcRect, *src);
    const cv::Rect2d fd = KeptFraction(dr, dst->colour), fs = KeptFraction(sr, src->colour);
    // Clipping is done in fractions so that whatever is cut from one rectangle is cut from the
    // other and the scale holds. If dst covers -10..30 and src 0..80, the common part 0.25..1
    // writes 0..30 from 20..80, still two source pixels to one.
    const cv::Rect2d common = fd & fs;
    if (common.width <= 0 || common.height <= 0)
        return IMGFX_E_ARGUMENT;
    // Rounding can move an edge past the border, so the pixel rectangles are limited again before
    // they are used as views.
    const cv::Rect dp =
        ToPixels(Cut(dr, common)) & cv::Rect(0, 0, dst->colour.cols, dst->colour.rows);
    const cv::Rect sp =
        ToPixels(Cut(sr, common)) & cv::Rect(0, 0, src->colour.cols, src->colour.rows);
    // A sliver narrower than a pixel can round to nothing.
    if (dp.empty() || sp.empty())
        return IMGFX_E_ARGUMENT;
    cv::Mat sc = src->colour(sp), sa = src->alpha(sp);
    // Within one image the rectangles may overlap, and writing d would then change pixels still to
    // be read.
    if (src == dst) {
        sc = sc.clone();
        sa = sa.clone();
    }
    if (sp.size() != dp.size()) {
        cv::resize(sc, sc, dp.size(), 0, 0, cv::INTER_LINEAR);
        cv::resize(sa, sa, dp.size(), 0, 0, cv::INTER_LINEAR);
    }
    // d is a view into dst->colour, so writing to it changes the image. The arithmetic modes do
    // not clamp to 0..1.
    cv::Mat d = dst->colour(dp);
    switch (mode) {
    case 0:
        sc.copyTo(d);
        break;
    case 1:
        cv::add(d, sc, d);
        break;
    case 2:
        cv::subtract(d, sc, d);
        break;
    case 3:
        cv::multiply(d, sc, d, 1.0);
        break;
    case 5: {
        cv::Mat a3;
        cv::merge(std::vector<cv::Mat>{sa, sa, sa}, a3);
        cv::Mat inv = cv::Scalar::all(1.0) - a3;
        // With alpha 0.25, 0.8 under 0.4 gives 0.8 * 0.75 + 0.4 * 0.25 = 0.7.
        cv::Mat out = d.mul(inv) + sc.mul(a3);
        out.copyTo(d);
        break;
    }
    }
    return IMGFX_OK;
}

// Paints a rectangle in one colour, through the colour plane of a mask if there is one. The top
// byte of colour is not read and the alpha plane is left alone.
uint32_t Fill(ImgFxHandle h, const int32_t* rect, ImgFxHandle maskH, uint32_t colour) {
    ImageObj* img = Image(h);
    if (!img)
        return IMGFX_E_HANDLE;
    const cv::Rect whole(0, 0, img->colour.cols, img->colour.rows);
    const cv::Rect2d norm = Normalised(rect, *img);
    const cv::Rect full = ToPixels(norm);
    const cv::Rect region = full & whole;
    if (region.empty())
        return IMGFX_E_ARGUMENT;
    const cv::Scalar c(Byte(colour, 16), Byte(colour, 8), Byte(colour, 0));
    ImageObj* mask = Image(maskH);
    cv::Mat target = img->colour(region);
    if (!mask || mask->colour.empty() || full.empty()) {
        target.setTo(c);
        return IMGFX_OK;
    }
    cv::Mat m;
    // The mask is stretched over the whole rectangle and only then cut to the visible part, so
    // clipping does not squeeze it. For a rectangle starting at x = -10, the first visible column
    // uses mask column 10.
    cv::resize(mask->colour, m, full.size(), 0, 0, cv::INTER_AREA);
    m = m(cv::Rect(region.x - full.x, region.y - full.y, region.width, region.height));
    for (int y = 0; y < target.rows; ++y) {
        float* p = target.ptr<float>(y);
        const float* mp = m.ptr<float>(y);
        for (int x = 0; x < target.cols; ++x)
            for (int ch = 0; ch < 3; ++ch) {
                // Each channel has its own weight: 1 gives the fill colour, 0 keeps the pixel.
                const float mc = mp[3 * x + ch];
                p[3 * x + ch] = float(p[3 * x + ch] * (1 - mc) + c[ch] * mc);
            }
    }
    return IMGFX_OK;
}

} // namespace

extern "C" {

// A width or height of zero or less still gives a valid handle, to an image with empty planes. The
// top byte of argb fills the alpha plane.
ImgFxHandle ImgFxCreateImage(int32_t width, int32_t height, uint32_t argb, uint32_t user,
                             uint32_t) {
    return Guarded(
        [&]() -> ImgFxHandle {
            auto obj = std::make_unique<ImageObj>();
            if (width > 0 && height > 0) {
                obj->colour.create(height, width, CV_32FC3);
                obj->colour.setTo(cv::Scalar(Byte(argb, 16), Byte(argb, 8), Byte(argb, 0)));
                obj->alpha.create(height, width, CV_32FC1);
                obj->alpha.setTo(cv::Scalar(Byte(argb, 24)));
                obj->width = width;
                obj->height = height;
            }
            obj->user = user;
            return Register(std::move(obj));
        },
        0u, 0u);
}

// A handle that does not resolve is ignored and still gives IMGFX_OK.
uint32_t ImgFxDeleteImage(ImgFxHandle image) {
    if (Image(image))
        delete ImageTable().Remove(image & kSlotMask);
    return IMGFX_OK;
}

ImgFxHandle ImgFxLoadImage(const char* path, uint32_t user, uint32_t) {
    if (!path)
        return 0;
    return Guarded(
        [&]() -> ImgFxHandle {
            cv::Mat bgr = cv::imread(path, cv::IMREAD_COLOR);
            if (bgr.empty())
                return 0;
            auto obj = std::make_unique<ImageObj>();
            bgr.convertTo(obj->colour, CV_32FC3, 1.0 / 255);
            // IMREAD_COLOR yields three channels without alpha, so the image starts fully opaque.
            obj->alpha = cv::Mat(bgr.rows, bgr.cols, CV_32FC1, cv::Scalar(1.0));
            obj->width = bgr.cols;
            obj->height = bgr.rows;
            obj->user = user;
            return Register(std::move(obj));
        },
        0u, 0u);
}

uint32_t ImgFxSaveImage(const char* path, ImgFxHandle image, uint32_t, uint32_t) {
    if (!path)
        return IMGFX_E_FAIL;
    ImageObj* img = Image(image);
    if (!img)
        return IMGFX_E_HANDLE;
    return Guarded(
        [&]() -> uint32_t {
            cv::Mat out;
            // The conversion saturates, so values below 0 or above 1 are written as 0 or 255.
            // Alpha is not saved, and an image without pixels gives IMGFX_E_FAIL.
            img->colour.convertTo(out, CV_8UC3, 255);
            return !out.empty() && cv::imwrite(path, out) ? IMGFX_OK : IMGFX_E_FAIL;
        },
        IMGFX_E_FAIL, IMGFX_E_FAIL);
}

uint32_t ImgFxCopyImage(ImgFxHandle dst, const int32_t* dstRect, ImgFxHandle src,
                        const int32_t* srcRect, int32_t mode) {
    return Guarded([&] { return Copy(dst, dstRect, src, srcRect, mode); }, IMGFX_E_ARGUMENT,
                   IMGFX_E_ARGUMENT);
}

uint32_t ImgFxFillImage(ImgFxHandle image, const int32_t* rect, ImgFxHandle mask, uint32_t colour,
                        uint32_t) {
    return Guarded([&] { return Fill(image, rect, mask, colour); }, IMGFX_E_ARGUMENT,
                   IMGFX_E_ARGUMENT);
}

uint32_t ImgFxGetImageInfo(ImgFxHandle image, ImgFxImageInfo* info) {
    ImageObj* img = Image(image);
    if (!img)
        return IMGFX_E_HANDLE;
    if (!info)
        return IMGFX_E_ARGUMENT;
    // The caller must set info->size before the call. At most that many bytes are written, so a
    // caller with a shorter struct gets only its leading members; the first member returns the
    // count.
    const uint32_t n = std::min<uint32_t>(info->size, sizeof(ImgFxImageInfo));
    const ImgFxImageInfo full{n, img->colour.cols, img->colour.rows, 0};
    std::memcpy(info, &full, n);
    return IMGFX_OK;
}

// Mixes src into dst by the grey value of the weight image, with all three at the same size. With
// weight 0.25, 0.2 and 0.6 give 0.2 * 0.75 + 0.6 * 0.25 = 0.3. The alpha of dst does not change.
uint32_t ImgFxBlendImage(ImgFxHandle dstH, ImgFxHandle srcH, ImgFxHandle weightH, uint32_t) {
    ImageObj* dst = Image(dstH);
    ImageObj* src = Image(srcH);
    ImageObj* weight = Image(weightH);
    if (!dst || !src || !weight)
        return IMGFX_E_HANDLE;
    return Guarded(
        [&]() -> uint32_t {
            if (dst->colour.size() != src->colour.size() ||
                dst->colour.size() != weight->colour.size())
                return IMGFX_E_ARGUMENT;
            cv::Mat s = src == dst ? src->colour.clone() : src->colour;
            cv::Mat w;
            cv::cvtColor(weight->colour, w, cv::COLOR_BGR2GRAY);
            for (int y = 0; y < w.rows; ++y) {
                float* d = dst->colour.ptr<float>(y);
                const float* sp = s.ptr<float>(y);
                const float* wp = w.ptr<float>(y);
                for (int x = 0; x < w.cols; ++x)
                    for (int c = 0; c < 3; ++c)
                        d[3 * x + c] = d[3 * x + c] * (1 - wp[x]) + sp[3 * x + c] * wp[x];
            }
            return IMGFX_OK;
        },
        IMGFX_E_ARGUMENT, IMGFX_E_ARGUMENT);
}

uint32_t ImgFxResizeImage(ImgFxHandle dstH, ImgFxHandle srcH, int32_t width, int32_t height,
                          uint32_t) {
    ImageObj* dst = Image(dstH);
    ImageObj* src = Image(srcH);
    if (!dst || !src)
        return IMGFX_E_HANDLE;
    return Guarded(
        [&]() -> uint32_t {
            // A zero in either dimension empties dst and counts as success, while a negative size
            // is an error.
            if (width == 0 || height == 0) {
                dst->colour.release();
                dst->alpha.release();
                dst->width = dst->height = 0;
                return IMGFX_OK;
            }
            if (width < 0 || height < 0 || src->colour.empty())
                return IMGFX_E_ARGUMENT;
            // Both planes are finished before dst is touched, so dst may be src, and an exception
            // from either resize leaves dst as it was.
            cv::Mat c, a;
            cv::resize(src->colour, c, cv::Size(width, height), 0, 0, cv::INTER_AREA);
            cv::resize(src->alpha, a, cv::Size(width, height), 0, 0, cv::INTER_AREA);
            dst->colour = c;
            dst->alpha = a;
            dst->width = width;
            dst->height = height;
            return IMGFX_OK;
        },
        IMGFX_E_ARGUMENT, IMGFX_E_ARGUMENT);
}

uint32_t ImgFxDrawShape(ImgFxHandle image, int32_t kind, const int32_t* corner1,
                        const int32_t* corner2, uint32_t colour, int32_t thickness, uint32_t) {
    ImageObj* img = Image(image);
    if (!img)
        return IMGFX_E_HANDLE;
    if (!corner1 || !corner2)
        return IMGFX_E_ARGUMENT;
    if (kind >= 0 && kind <= 2)
        return IMGFX_OK;
    if (kind != 3)
        return IMGFX_E_ARGUMENT;
    return Guarded(
        [&]() -> uint32_t {
            // The ellipse fills the box between the corners, whichever comes first: (10, 20) and
            // (50, 40) give centre (30, 30) and size 40 by 20. Dividing by 2.0f keeps half pixels.
            const cv::Point2f centre((corner1[0] + corner2[0]) / 2.0f,
                                     (corner1[1] + corner2[1]) / 2.0f);
            const cv::Size2f size(std::fabs(float(corner2[0] - corner1[0])),
                                  std::fabs(float(corner2[1] - corner1[1])));
            cv::ellipse(img->colour, cv::RotatedRect(centre, size, 0),
                        cv::Scalar(Byte(colour, 8), Byte(colour, 16), Byte(colour, 0), 1.0),
                        thickness, cv::LINE_8);
            return IMGFX_OK;
        },
        IMGFX_E_ARGUMENT, IMGFX_E_ARGUMENT);
}

} // extern "C"
