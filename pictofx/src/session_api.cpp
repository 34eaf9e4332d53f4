// The exports that start, feed, write and end a filtering session.
#include "guard.h"
#include "pictofx/pictofx.h"
#include "session.h"
#include "tlos/dynlib.h"

#include <opencv2/imgcodecs.hpp>

using namespace davuz::imgfx;

namespace {

Session& S() {
    return CurrentSession();
}

// A null path counts as a failed write, which both callers report as KXIL_E_WRITE.
bool Write(const char* path, const cv::Mat& img) {
    return path && cv::imwrite(path, img);
}

} // namespace

extern "C" {

// Both tables are emptied, so nothing from an earlier session, finished picture included, can be
// picked up by the next one.
int32_t KXIL_BeginFiltering(int32_t) {
    S().source.clear();
    S().result.clear();
    return KXIL_OK;
}

int32_t KXIL_EndFiltering(void) {
    return KXIL_BeginFiltering(0);
}

// Sources survive, so the filters can be run again without adding the pictures anew. The options
// set by KXIL_SetFilterOption live in the result table and are dropped too.
int32_t KXIL_ClearFilter(int32_t) {
    S().result.clear();
    return KXIL_OK;
}

int32_t KXIL_AddImage(int32_t id, const char* path) {
    return Guarded(
        [&]() -> int32_t {
            if (!path)
                return KXIL_E_BITMAP;
            std::optional<cv::Mat> img = ReadBitmap24(path);
            if (!img)
                return KXIL_E_BITMAP;
            int32_t k = id;
            cv::Mat stored = *img;
            // Id 1 is not used as a key: its picture is inverted and filed under kInvertedMask, so
            // white 255 becomes 0. The other ids serve directly as source keys.
            if (id == 1) {
                if (!stored.empty()) // a picture without pixels stays one
                    stored = cv::Scalar::all(255) - stored;
                k = key::kInvertedMask;
            }
            // The store is refused if the key already holds a matrix that is not 8-bit with three
            // channels.
            return StoreTyped(S().source, k, stored, CV_8UC3) ? KXIL_OK : KXIL_E_INPUT;
        },
        KXIL_E_LIBRARY, KXIL_E_OTHER);
}

// Picks the most finished picture there is: the painted one, then the composite, then the plain
// source. It is filed in the source table as well as written, which lets KXIL_GetImage return it
// even after KXIL_ClearFilter.
int32_t KXIL_SaveFilteringImg(const char* path, int32_t) {
    return Guarded(
        [&]() -> int32_t {
            std::optional<cv::Mat> pic = Typed(S().result, key::kPainted, CV_8UC3);
            if (!pic)
                pic = Typed(S().result, key::kComposite, CV_8UC3);
            if (!pic)
                pic = Typed(S().source, key::kNormal, CV_8UC3);
            if (!pic)
                return KXIL_E_WRITE;
            std::optional<cv::Mat> alpha = Typed(S().result, key::kCompositeAlpha, CV_8UC1);
            // Without a composite alpha an empty matrix is stored, so an alpha from an earlier
            // save does not stay beside the new picture.
            const cv::Mat alpha3 = alpha ? Merge3(*alpha) : cv::Mat(0, 0, CV_8UC3);
            // Filing comes before writing, so a failed write still leaves the finished picture in
            // the session. The alpha is filed only if the picture was accepted, which keeps the
            // two together.
            if (StoreTyped(S().source, key::kFinished, *pic, CV_8UC3))
                StoreTyped(S().source, key::kFinishedAlpha, alpha3, CV_8UC3);
            // A picture without pixels is a success with no file written, as there is nothing to
            // encode.
            if (pic->empty())
                return KXIL_OK;
            return Write(path, *pic) ? KXIL_OK : KXIL_E_WRITE;
        },
        KXIL_E_WRITE, KXIL_E_WRITE);
}

int32_t KXIL_GetImage(int32_t id, const char* path) {
    return Guarded(
        [&]() -> int32_t {
            // Id 8 is no key of its own: it reads the same entry as id 7, the finished alpha, and
            // inverts it just before writing.
            const bool invert = id == 8;
            auto it = S().source.find(invert ? key::kFinishedAlpha : id);
            if (it == S().source.end() || it->second.empty())
                return KXIL_E_NO_IMAGE;
            cv::Mat img = it->second;
            double scale = 1, shift = 0;
            // Brings each depth to the 0 to 255 range: signed bytes move up by 127, so -127
            // becomes 0 and 127 becomes 254, and floats are taken as 0 to 1, so 0.2 becomes 51.
            // Other depths are refused.
            switch (img.depth()) {
            case CV_8U:
                break;
            case CV_8S:
                shift = 127;
                break;
            case CV_32F:
            case CV_64F:
                scale = 255;
                break;
            default:
                return KXIL_E_ARGUMENT;
            }
            // Single planes are tripled before the channel test, so masks pass it and come out as
            // grey pictures; two or four channels do not.
            if (img.channels() == 1)
                cv::merge(std::vector<cv::Mat>{img, img, img}, img);
            if (img.channels() != 3)
                return KXIL_E_ARGUMENT;
            cv::Mat out;
            img.convertTo(out, CV_8UC3, scale, shift);
            // Inverting after the conversion lets 255 serve as the maximum, whatever depth the
            // entry had.
            if (invert)
                out = cv::Scalar::all(255) - out;
            return Write(path, out) ? KXIL_OK : KXIL_E_WRITE;
        },
        KXIL_E_WRITE, KXIL_E_WRITE);
}

int32_t KXIL_SetFilterOption(int32_t type, int32_t value) {
    return Guarded(
        [&]() -> int32_t {
            switch (type) {
            case 1:
                // Only the low eight bits count: 300 is stored as 44.
                StoreTyped(S().result, key::kOptionLevel,
                           cv::Mat(1, 1, CV_8UC1, cv::Scalar(value & 0xFF)), CV_8UC1);
                return KXIL_OK;
            case 2:
                // The unsigned cast sends negative values above the limit, so -1 becomes
                // 0xFFFFFFFF and stores a matrix without pixels, on which Paint returns without
                // drawing.
                StoreTyped(S().result, key::kOptionColour,
                           uint32_t(value) <= 0x00FFFFFFu ? ColourPixel(uint32_t(value))
                                                          : cv::Mat(0, 0, CV_8UC3),
                           CV_8UC3);
                return KXIL_OK;
            default:
                return KXIL_E_OPTION;
            }
        },
        KXIL_E_LIBRARY, KXIL_E_OTHER);
}

} // extern "C"

// Callers may bind by number alone, so an export keeps its ordinal and new ones take free numbers.
// The same pairs are spelled out in exports_test.cpp, and a change here has to be made there as
// well.
TL_ORDINAL_TABLE(TL_ORDINAL(1, ImgFxCreateImage), TL_ORDINAL(2, ImgFxDeleteImage),
                 TL_ORDINAL(3, ImgFxLoadImage), TL_ORDINAL(4, ImgFxSaveImage),
                 TL_ORDINAL(5, ImgFxCopyImage), TL_ORDINAL(6, ImgFxFillImage),
                 TL_ORDINAL(7, ImgFxGetImageInfo), TL_ORDINAL(8, ImgFxBlendImage),
                 TL_ORDINAL(9, ImgFxResizeImage), TL_ORDINAL(10, ImgFxDrawShape),
                 TL_ORDINAL(50, ImgFxCreateEffect), TL_ORDINAL(51, ImgFxDeleteEffect),
                 TL_ORDINAL(52, ImgFxSetEffectParam), TL_ORDINAL(53, ImgFxGetEffectParam),
                 TL_ORDINAL(54, ImgFxResetEffect), TL_ORDINAL(100, ImgFxApplyEffect),
                 TL_ORDINAL(200, ImgFxFuncVA), TL_ORDINAL(201, ImgFxFuncV8),
                 TL_ORDINAL(1000, KXIL_BeginFiltering), TL_ORDINAL(1001, KXIL_AddImage),
                 TL_ORDINAL(1002, KXIL_Binalize), TL_ORDINAL(1003, KXIL_DropShadow),
                 TL_ORDINAL(1004, KXIL_FindContoursLine), TL_ORDINAL(1005, KXIL_DrawLineArrange),
                 TL_ORDINAL(1006, KXIL_WaterColorPaint), TL_ORDINAL(1007, KXIL_LineDrawing),
                 TL_ORDINAL(1008, KXIL_SaveFilteringImg), TL_ORDINAL(1009, KXIL_EndFiltering),
                 TL_ORDINAL(1010, KXIL_CompositionImg), TL_ORDINAL(1011, KXIL_ClearFilter),
                 TL_ORDINAL(1012, KXIL_BackgroundApply), TL_ORDINAL(1013, KXIL_GetImage),
                 TL_ORDINAL(1014, KXIL_SetFilterOption), TL_ORDINAL(1015, KXIL_Oilify),
                 TL_ORDINAL(1016, KXIL_CorrectRGB), TL_ORDINAL(1017, KXIL_CorrectHLS),
                 TL_ORDINAL(1018, KXIL_ContrastBrightness));
