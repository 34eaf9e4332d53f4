// Pictofx: image effects over an image-processing library.
//
// Two export families:
// - ImgFx*: a handle API. Images (float colour and alpha planes) and named effects live in the
//   library behind handles whose high byte is the kind (0x01 image, 0x02 effect) and whose low
//   24 bits are the table slot. Results: 0, a handle (0 on failure), or a status with the top bit
//   set (IMGFX_E_*).
// - KXIL_*: filtering sessions that turn a rendering, a model mask and a background into an
//   illustration: layers (two-tone, drop shadow, contours, strokes), composition, colour
//   corrections and a painterly effect. Pictures cross as bitmap file paths. Results: 0 or a
//   small negative KXIL_E_* code.
//
// Every export is also published by its ordinal through the suite's ordinal table
// (tlos/dynlib.h).
//
// Colours are Windows colour values 0x00BBGGRR; images keep their channels as blue, green, red.
// No exception leaves an export. One calling thread at a time.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define PICTOFX_EXPORT __attribute__((visibility("default")))

#define IMGFX_OK 0u
#define IMGFX_E_FAIL 0x80000000u
#define IMGFX_E_ARGUMENT 0x80000001u
#define IMGFX_E_HANDLE 0x80000002u
#define IMGFX_E_PARAMETER 0x80000003u

#define KXIL_OK 0
#define KXIL_E_INPUT (-1)
#define KXIL_E_ARGUMENT (-2)
#define KXIL_E_OPTION (-4)
#define KXIL_E_NO_IMAGE (-5)
#define KXIL_E_BITMAP (-6)
#define KXIL_E_WRITE (-7)
#define KXIL_E_LIBRARY (-99)
#define KXIL_E_OTHER (-100)

typedef uint32_t ImgFxHandle;

// Written by ImgFxGetImageInfo: min(size, 16) bytes, size set to that number.
typedef struct ImgFxImageInfo {
    uint32_t size;
    int32_t width;
    int32_t height;
    uint32_t reserved;
} ImgFxImageInfo;

PICTOFX_EXPORT ImgFxHandle ImgFxCreateImage(int32_t width, int32_t height, uint32_t argb,
                                            uint32_t user, uint32_t ignored);
PICTOFX_EXPORT uint32_t ImgFxDeleteImage(ImgFxHandle image);
PICTOFX_EXPORT ImgFxHandle ImgFxLoadImage(const char* path, uint32_t user, uint32_t ignored);
PICTOFX_EXPORT uint32_t ImgFxSaveImage(const char* path, ImgFxHandle image, uint32_t, uint32_t);
// Rectangles are four int32: two opposite corners; null means the whole image. Modes: 0 copy,
// 1 add, 2 subtract, 3 multiply, 5 blend through the source's alpha.
PICTOFX_EXPORT uint32_t ImgFxCopyImage(ImgFxHandle dst, const int32_t* dstRect, ImgFxHandle src,
                                       const int32_t* srcRect, int32_t mode);
PICTOFX_EXPORT uint32_t ImgFxFillImage(ImgFxHandle image, const int32_t* rect, ImgFxHandle mask,
                                       uint32_t colour, uint32_t ignored);
PICTOFX_EXPORT uint32_t ImgFxGetImageInfo(ImgFxHandle image, ImgFxImageInfo* info);
PICTOFX_EXPORT uint32_t ImgFxBlendImage(ImgFxHandle dst, ImgFxHandle src, ImgFxHandle weight,
                                        uint32_t ignored);
PICTOFX_EXPORT uint32_t ImgFxResizeImage(ImgFxHandle dst, ImgFxHandle src, int32_t width,
                                         int32_t height, uint32_t ignored);
// Kinds 0-2 draw nothing; 3 the ellipse inscribed in the two corners' rectangle.
PICTOFX_EXPORT uint32_t ImgFxDrawShape(ImgFxHandle image, int32_t kind, const int32_t* corner1,
                                       const int32_t* corner2, uint32_t colour, int32_t thickness,
                                       uint32_t ignored);

PICTOFX_EXPORT ImgFxHandle ImgFxCreateEffect(const char* name);
PICTOFX_EXPORT uint32_t ImgFxDeleteEffect(ImgFxHandle effect);
PICTOFX_EXPORT uint32_t ImgFxSetEffectParam(ImgFxHandle effect, const char* name, double value);
PICTOFX_EXPORT uint32_t ImgFxGetEffectParam(ImgFxHandle effect, const char* name, double* value);
PICTOFX_EXPORT uint32_t ImgFxResetEffect(ImgFxHandle effect);
// Flags bit 0: clamp the result to 0..1.
PICTOFX_EXPORT uint32_t ImgFxApplyEffect(ImgFxHandle dst, ImgFxHandle src, ImgFxHandle effect,
                                         uint32_t flags);
PICTOFX_EXPORT uint32_t ImgFxFuncVA(uint32_t, uint32_t);
PICTOFX_EXPORT uint32_t ImgFxFuncV8(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t,
                                    uint32_t, uint32_t);

PICTOFX_EXPORT int32_t KXIL_BeginFiltering(int32_t ignored);
// Ids: 0 the rendering, 1 the model mask (kept inverted), 3 the background.
PICTOFX_EXPORT int32_t KXIL_AddImage(int32_t id, const char* bitmapPath);
PICTOFX_EXPORT int32_t KXIL_Binalize(int32_t threshold, uint32_t colourAbove, uint32_t colourBelow);
PICTOFX_EXPORT int32_t KXIL_DropShadow(double angleDegrees, int32_t distance, int32_t blur,
                                       uint32_t colour);
PICTOFX_EXPORT int32_t KXIL_FindContoursLine(uint32_t colour, int32_t thickness);
// segments: x1, y1, x2, y2 per segment in normalised view coordinates; points = 2 per segment;
// colour -1 for none; style 0 plain, 1 pencil, 2 brush.
PICTOFX_EXPORT int32_t KXIL_DrawLineArrange(const double* segments, int32_t points, int32_t colour,
                                            int32_t ignored, int32_t thickness, int32_t intensity,
                                            int32_t style);
PICTOFX_EXPORT int32_t KXIL_WaterColorPaint(int32_t level, int32_t a, int32_t b);
PICTOFX_EXPORT int32_t KXIL_LineDrawing(int32_t angle, int32_t length, int32_t repeat, int32_t tone,
                                        int32_t noise, int32_t crossHatch);
PICTOFX_EXPORT int32_t KXIL_SaveFilteringImg(const char* path, int32_t ignored);
PICTOFX_EXPORT int32_t KXIL_EndFiltering(void);
PICTOFX_EXPORT int32_t KXIL_CompositionImg(int32_t ignored);
PICTOFX_EXPORT int32_t KXIL_ClearFilter(int32_t ignored);
PICTOFX_EXPORT int32_t KXIL_BackgroundApply(int32_t ignored);
// Id 8 writes the inverted alpha of the last saved picture.
PICTOFX_EXPORT int32_t KXIL_GetImage(int32_t id, const char* path);
// Type 1: option level (low byte); type 2: option colour (above 0x00FFFFFF: none).
PICTOFX_EXPORT int32_t KXIL_SetFilterOption(int32_t type, int32_t value);
PICTOFX_EXPORT int32_t KXIL_Oilify(int32_t radius, double exponent, int32_t ignored);
PICTOFX_EXPORT int32_t KXIL_CorrectRGB(int32_t red, int32_t green, int32_t blue);
PICTOFX_EXPORT int32_t KXIL_CorrectHLS(int32_t hue, int32_t lightness, int32_t saturation);
PICTOFX_EXPORT int32_t KXIL_ContrastBrightness(int32_t contrast, int32_t brightness, float gamma,
                                               int32_t ignored);

#ifdef __cplusplus
}
#endif
