/* Drawing and display: the renderer behind the four panes, draw modes and options, fog,
 * background and image output.
 *
 * Every pane renders offscreen into its own framebuffer in one shared OpenGL context and is read
 * back into an image the pane's host paints (Kxi_GetDrawImage). A window handle of 0 draws without
 * a window. Colours are 0xBBGGRR. */
#pragma once

#include "kx3d_types.h"

/* Binds a pane to a host window (0: windowless output). 0 on success, KX_ERR_NO_GRAPHICS when no
 * graphics context can be made. */
KXAPI int32_t Kxi_InitDrawEx(intptr_t window, int32_t pane, int32_t flags, int32_t reserved,
                             int32_t libraryType);
/* Starts making the graphics context and the first shaders on a helper thread, so that the first
 * Kxi_InitDrawEx or Kxi_Draw finds them ready (the driver's loading and compiling take place
 * while the caller goes on). Always 0; a context that cannot be made is reported by those
 * calls as ever. */
KXAPI int32_t Kxi_StartGraphics(void);
/* Gives the system back what the last draws kept for the next one (the software rasteriser's
 * binned scenes, the heap the draws freed); the next draw takes it again. Always 0. */
KXAPI int32_t Kxi_ReturnDrawScratch(void);
/* Releases every pane's drawing resources. */
KXAPI int32_t Kxi_TerminateDraw(void);
/* Renders the pane into its image; > 0 while part motions still run. */
KXAPI int32_t Kxi_Draw(int32_t pane);
/* 0 when the kept image still shows the scene at the pane's size (diagrams changed since are
 * blended in again at once), else nonzero: call Kxi_Draw. */
KXAPI int32_t Kxi_Redraw(int32_t pane);
/* The pane's last image: top row first, 32-bit pixels 0xFFRRGGBB in native byte order (blue
 * first in memory). The pointer stays valid until the pane is drawn again or released. */
KXAPI int32_t Kxi_GetDrawImage(int32_t pane, int32_t* width, int32_t* height, int32_t* stride,
                               const uint8_t** pixels);

KXAPI int32_t Kxi_SetDrawOption(int32_t option, int32_t value);
KXAPI int32_t Kxi_GetDrawOption(int32_t option);  /* the value, 0 when never set */
KXAPI int32_t Kxi_SetShadingMode(int32_t shaded); /* 1 shaded, 0 wireframe */
KXAPI int32_t Kxi_GetShadingMode(void);
KXAPI int32_t Kxi_SetTextureMode(int32_t on);
KXAPI int32_t Kxi_GetTextureMode(void);
KXAPI int32_t Kxi_SetOutlineFlag(int32_t on);
KXAPI int32_t Kxi_GetOutlineFlag(void);
KXAPI int32_t Kxi_SetWhiteModelFlag(int32_t on);
KXAPI int32_t Kxi_GetWhiteModelFlag(void);
/* Hidden levels (roofs and ceilings): 0 shown, 1 translucent, 2 hidden. */
KXAPI int32_t Kxi_SetPartsDispMode(int32_t mode);
KXAPI int32_t Kxi_GetPartsDispMode(void);

/* Fog: mode 0 off, 1 linear, 2 exponential. */
KXAPI int32_t Kxi_SetFogMode(int32_t mode);
KXAPI int32_t Kxi_GetFogMode(void);
KXAPI int32_t Kxi_SetFogDensity(float density);
KXAPI int32_t Kxi_GetFogDensity(float* density);
KXAPI int32_t Kxi_SetFogExpParam(float a, float b);

/* Background colour of a pane; Get returns it and writes it to color when given. */
KXAPI int32_t Kxi_SetBackColor(int32_t pane, int32_t color);
KXAPI int32_t Kxi_GetBackColor(int32_t pane, int32_t* color);

/* The picture behind the perspective pane. SetBackImage shows a picture (BMP, JPEG, PNG, GIF or a
 * texture file): 0 when it is shown, negative when it cannot be read. SetBackInfo sets the kind
 * (1 picture, 0 the pane's colour), the fit mode and the picture: 0 at its own size in the
 * middle, 1 stretched over the pane, 2 as large as fits keeping its shape, 3 covering the pane
 * keeping its shape. GetBackImageSize gives the picture's size in pixels, -1 when none. */
KXAPI int32_t Kxi_SetBackImage(const char* path);
KXAPI int32_t Kxi_ClearBackImage(void);
KXAPI int32_t Kxi_SetBackInfo(int32_t kind, int32_t mode, const char* path);
KXAPI int32_t Kxi_GetBackInfo(int32_t* kind, int32_t* mode, char* path);
KXAPI int32_t Kxi_GetBackImageSize(int32_t* width, int32_t* height);

/* Writes the pane's last image; the format follows the extension (.png, .jpg/.jpeg, .tif/.tiff,
 * else BMP). A name of a picture format there is no writer for (.gif, .webp, .ico, .tga, .pcx,
 * .jp2, .psd, .heic, .avif) is refused with KX_ERR_ARG and nothing is written. */
KXAPI int32_t Kxi_OutputRenderingImageToFile(int32_t pane, const char* path);
/* Writes a bitmap (or a model file's leading bitmap) reduced by a whole factor: every
 * factor-th pixel of every factor-th row from the top left, width and height divided by the
 * factor (at least 1). */
KXAPI int32_t Kxi_ThinningBMP(const char* source, const char* bitmapPath, int32_t factor);
/* Writes a small bitmap of a model file, or of a large BMP picture. */
KXAPI int32_t Kxi_SaveThumbnail(const char* source, const char* bitmapPath);
/* Renders a render scene file (written by Kxi_RaytraceFileOut) offscreen at width x height with
 * the file's camera, hidden-level mode, wall mask and white-model switch, over backColor
 * (0xBBGGRR) and the background picture when one is given (fitted as the perspective pane fits
 * its own), and writes the image: .png, .jpg/.jpeg or .tif/.tiff by extension, else BMP (a name
 * of a picture format there is no writer for is refused as a bad path, as above). The loaded scene
 * and the panes' kept images are left as they were. option and flag are kept for callers (0 and
 * 1) and change nothing. 0 when written; the scene readers' codes for a missing or damaged file,
 * KX_ERR_ARG for a bad size or path, KX_ERR_NO_GRAPHICS without OpenGL, KX_ERR when the image
 * cannot be written. */
KXAPI int32_t Kxi_SaveImageByZBuffer(const char* sceneFile, const char* imageFile, int32_t width,
                                     int32_t height, int32_t option, int32_t backColor,
                                     const char* backImage, int32_t flag);

/* Drag mode: 1 while the camera or a selection changes continuously (the fast path). */
KXAPI int32_t Kxi_SetDragMode(int32_t mode);
KXAPI int32_t Kxi_GetDragMode(void);
/* Level of detail while dragging: 0 full, 1 boxes for small parts, 2 boxes for all. */
KXAPI int32_t Kxi_SetLevelOfDetail(int32_t level);
KXAPI int32_t Kxi_GetLevelOfDetail(void);
KXAPI int32_t Kxi_SetPartsDrawDepth(int32_t depth);
KXAPI int32_t Kxi_GetPartsDrawDepth(void);
/* Grid: mode bits 1 snap, 2 grid shown, 8 guide grid; interval and base size in display units. */
KXAPI int32_t Kxi_SetGridMode(int32_t mode);
KXAPI int32_t Kxi_GetGridMode(void);
KXAPI int32_t Kxi_SetGridInterval(float interval);
KXAPI int32_t Kxi_GetGridInterval(float* interval);
KXAPI int32_t Kxi_SetBaseSize(float size);
KXAPI int32_t Kxi_GetBaseSize(float* size);
KXAPI int32_t Kxi_SetBaseSizeMode(int32_t mode);
KXAPI int32_t Kxi_GetBaseSizeMode(void);
/* Angle snap step in degrees (15 at start). */
KXAPI int32_t Kxi_SetUnitDegree(float degrees);
KXAPI int32_t Kxi_GetUnitDegree(float* degrees);
/* Checker background of colour samples. */
KXAPI int32_t Kxi_SetCheckerMode(int32_t on);
KXAPI int32_t Kxi_GetCheckerMode(void);
/* Hints of the window-bound renderer; every pane draws offscreen, so they are kept only. */
KXAPI int32_t Kxi_SetReusePixelFormatFlag(int32_t on);
KXAPI int32_t Kxi_SetForceTrueColor(int32_t on);
KXAPI int32_t Kxi_SetWindowSaveBits(int32_t bits);
KXAPI int32_t Kxi_UseDrawFactor(int32_t on);
KXAPI int32_t Kxi_SetCurrentDispMode(int32_t mode);

/* Video of a pane: each write adds the pane's last image as the frame of that number. AVI holds
 * motion JPEG, WMV the WMV2 codec in ASF; the file appears when the recording ends. */
KXAPI int32_t Kxi_BeginAVIRecording(const char* file, int32_t width, int32_t height, float fps,
                                    int32_t* handle);
KXAPI int32_t Kxi_WriteViewToAVIStream(int32_t handle, int32_t pane, int32_t frame);
KXAPI int32_t Kxi_EndAVIRecording(int32_t handle);
KXAPI int32_t Kxi_BeginWMVRecording(const char* file, int32_t width, int32_t height, float fps,
                                    const char* profile, int32_t* handle);
KXAPI int32_t Kxi_WriteViewToWMVStream(int32_t handle, int32_t pane, int32_t frame);
KXAPI int32_t Kxi_EndWMVRecording(int32_t handle);

/* Diagrams: numbered sets of lines in pane pixels, drawn over the scene. The colour is four
 * floats red, green, blue and alpha in 0..1. Creating a diagram again empties it. They never
 * make the scene stale: Kxi_Draw and Kxi_Redraw blend them over the kept scene. */
KXAPI int32_t Kxi_CreateDiagram(int32_t pane, int32_t number, int32_t visible);
KXAPI int32_t Kxi_AddLineToDiagram(int32_t pane, int32_t number, float x1, float y1, float x2,
                                   float y2, const float* rgba);
KXAPI int32_t Kxi_SetDiagramVisible(int32_t pane, int32_t number, int32_t visible);
KXAPI int32_t Kxi_DeleteDiagram(int32_t pane, int32_t number);

/* Stereo sub-views of the perspective pane (3). Sub-view 0 is the whole pane; while it is hidden,
 * the visible sub-views 1 and 2 are drawn instead. The extent is in pane pixels from the top
 * left, a width or height of 0 running to the pane's edge. Option bits: 1 left eye, 2 right eye,
 * 4 the eye's whole picture squeezed into the extent. Draw option 48 is the eye separation in
 * millimetres (65 unless set), 49 moves the convergence plane beyond the camera's target. */
KXAPI int32_t Kxi_SetSubViewExtent(int32_t pane, int32_t index, int32_t x, int32_t y, int32_t width,
                                   int32_t height);
KXAPI int32_t Kxi_SetSubViewOption(int32_t pane, int32_t index, int32_t option, int32_t reserved);
KXAPI int32_t Kxi_SetSubViewVisible(int32_t pane, int32_t index, int32_t visible);

/* Colour sample: a lit ball of one colour on the background colour (0xBBGGRR), over a checker
 * while Kxi_SetCheckerMode is on. Kinds of Kxi_SetColorSample: 0 ambient, 1 diffuse, 2 specular,
 * 3 emission (a, b, c red, green, blue), 4 opacity, 7 highlight (a); every value is a float
 * passed as its 32-bit pattern. Kxi_GetColorSampleImage hands the host the last drawing in the
 * layout of Kxi_GetDrawImage. */
KXAPI int32_t Kxi_InitColorSample(intptr_t window, int32_t width, int32_t height);
KXAPI int32_t Kxi_TermColorSample(intptr_t window);
KXAPI int32_t Kxi_SetColorSample(int32_t kind, int32_t a, int32_t b, int32_t c);
KXAPI int32_t Kxi_SetColorSampleBack(int32_t color);
KXAPI int32_t Kxi_DrawColorSample(void);
KXAPI int32_t Kxi_GetColorSampleImage(int32_t* width, int32_t* height, int32_t* stride,
                                      const uint8_t** pixels);
