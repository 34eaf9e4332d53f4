// Hostkit's line drawings: the engine's scene as a 2D drawing with hidden lines removed, made by
// the hidden-line library kxwire2, with captions, pictures, extra lines and dimension chains
// attached, written as an enhanced metafile (file or clipboard), DXF or JW_CAD, or copied out as
// segments; and the progress dialog of long computations.
//
// A drawing is known by its handle (1 or more). The main program binds these by name (or by
// ordinal, `tl_ordinal_table`) against the function types below; texts cross as UTF-8. Results:
// 0 success, the negative codes below otherwise; a failed call changes nothing.
#pragma once

#include <kxwire2/kxwire2.h>

#include <cstdint>

#define HKIT_WIRE_API extern "C" __attribute__((visibility("default")))

inline constexpr int32_t WIRE_ERR_PART = -1;      // root part refused, or no library object
inline constexpr int32_t WIRE_ERR_EMPTY = -2;     // nothing to draw
inline constexpr int32_t WIRE_ERR_LIBRARY = -3;   // a library cannot be loaded or lacks a name
inline constexpr int32_t WIRE_ERR_ARG = -4;       // bad handle, argument or view
inline constexpr int32_t WIRE_ERR_COMPUTE = -5;   // the hidden-line computation failed
inline constexpr int32_t WIRE_ERR_WRITE = -7;     // file, metafile or clipboard refused
inline constexpr int32_t WIRE_ERR_DIMENSION = -8; // dimension block does not parse
inline constexpr int32_t WIRE_ERR_PICTURE = -9;   // picture file not readable
inline constexpr int32_t WIRE_ERR_CANCELLED = -10;

// Option bits of the create exports.
inline constexpr int32_t WIRE_OPT_PROGRESS = 0x004;
inline constexpr int32_t WIRE_OPT_ALL_EDGES = 0x010;
inline constexpr int32_t WIRE_OPT_TEXTURE_FLAG = 0x100;
inline constexpr int32_t WIRE_OPT_ENGINE_CLIP = 0x200;
inline constexpr int32_t WIRE_OPT_SHAPE_FILTER = 0x400;

// One segment, start then end (32 bytes).
struct WireSegment {
    double x1, y1, x2, y2;
};
static_assert(sizeof(WireSegment) == 32);

// The font block of captions and dimension texts, laid out as LOGFONTA (60 bytes); the face
// name is UTF-8.
struct WireLogFont {
    int32_t height, width, escapement, orientation, weight;
    uint8_t italic, underline, strikeOut, charSet, outPrecision, clipPrecision, quality,
        pitchAndFamily;
    char faceName[32];
};
static_assert(sizeof(WireLogFont) == 60);

// OutputWireDataToFile's options; size is the record's own size (at most 32 bytes are read).
struct WireOutputOptions {
    int32_t size = 32;
    int32_t header = 0; // 1: the 24-byte "dvo" header before the metafile
    int32_t reserved1 = 0;
    int32_t mask = 0; // 0x1 segments and pictures, 0x2 dimensions, 0x4 captions; 0 all
    int32_t reserved2 = 0;
    int32_t reserved3 = 0;
    int32_t resolution = 96; // dots per inch
    float scale = 0.01f;     // paper to drawing (0.01 is 1:100)
};
static_assert(sizeof(WireOutputOptions) == 32);

struct WireOutputResult {
    int32_t size = 24;
    int32_t frameWidth = 0, frameHeight = 0; // hundredths of a millimetre
    float width = 0, height = 0;             // drawn extent in drawing units
    float scale = 0;
};
static_assert(sizeof(WireOutputResult) == 24);

struct WireDxfOptions {
    int32_t size = 24;    // the record's size in bytes
    int32_t format = 0;   // 0 DXF, 1 JW_CAD
    uint8_t layerBits = 0; // 0x1: layers by number
    uint8_t pad[3] = {};
    int32_t mask = 0;     // as WireOutputOptions::mask
    // The length of the file's unit in drawing units (millimetres), 1e-9 to 1,000,000: the
    // coordinates are divided by it (1000 writes metres, 25.4 inches).
    float scale = 1.0f;
    int32_t option = 1;   // kept as the caller gives it
};
static_assert(sizeof(WireDxfOptions) == 24);

struct WireImagePlacement {
    int32_t reserved;
    int32_t flags; // 0x1: the picture does not count for the extent
    float x0, y0, srcWidth, srcHeight, dstWidth, dstHeight;
};
static_assert(sizeof(WireImagePlacement) == 32);

struct WireLinePlacement {
    int32_t reserved[3];
    float originX, originY, scaleX, scaleY, angle; // angle in radians
};
static_assert(sizeof(WireLinePlacement) == 32);

// One entry of AttachAllDimensionData; the pointer makes its fields pointer-sized.
struct WireDimensionEntry {
    int32_t viewKind;
    int32_t size;
    const void* data;
    intptr_t reserved;
};

struct WireSelection {
    int32_t reserved[2];
    int32_t flags; // 0x01 hidden-line segments, 0x10 extra-line sets
};

// ---- the drawing ----
HKIT_WIRE_API int32_t CreateWireDataTest(int32_t a, int32_t b);
HKIT_WIRE_API int32_t OutputWireImage(int32_t a);
HKIT_WIRE_API int32_t CreateWireData(int32_t rootPart, int32_t startPart, int32_t viewCode,
                                     int32_t excludeMask, int32_t options, int32_t* handleOut);
HKIT_WIRE_API int32_t CreateWireDataInsideBounds(int32_t rootPart, int32_t startPart,
                                                 const double* origin, const double* direction,
                                                 const double* up, const double* bounds,
                                                 int32_t excludeMask, int32_t options,
                                                 int32_t* handleOut);
HKIT_WIRE_API int32_t DeleteWireData(int32_t handle);
HKIT_WIRE_API int32_t OutputWireDataToFile(int32_t handle, const char* path,
                                           const WireOutputOptions* options,
                                           WireOutputResult* result);
HKIT_WIRE_API int32_t AttachDimensionData(int32_t handle, int32_t viewKind, const void* data,
                                          int32_t size);
HKIT_WIRE_API int32_t AttachCaptionText(int32_t handle, const char* text, double x, double y,
                                        const WireLogFont* font, int32_t colour, int32_t flags);
HKIT_WIRE_API int32_t OutputWireDataToDXF(int32_t handle, const char* path,
                                          const WireDxfOptions* options);
HKIT_WIRE_API int32_t AttachExtImage(int32_t handle, const char* path,
                                     const WireImagePlacement* placement);
HKIT_WIRE_API int32_t AttachAllDimensionData(int32_t handle, const WireDimensionEntry* entries,
                                             int32_t count, int32_t reserved);
HKIT_WIRE_API int32_t GetWireDataPtr(int32_t handle, const WireSegment** pointer, int32_t* count);
HKIT_WIRE_API int32_t SetWireDataMetricsF(int32_t handle, int32_t key, int32_t type, double value);
HKIT_WIRE_API int32_t SetWireDataMetricsI(int32_t handle, int32_t key, int32_t type, int32_t value);
// Metric 20 names the dimension texts' font block. A pointer does not survive the metric's
// truncation to 32 bits, so the block is copied here and named by the small number returned
// (the same number for an equal block; 0 for none), which the metric then carries.
HKIT_WIRE_API int32_t RegisterWireFont(const WireLogFont* font);
HKIT_WIRE_API int32_t SetWireDataSource(const char* path, int32_t reserved);
HKIT_WIRE_API int32_t RemoveOverlappedLines(int32_t handle, int32_t reserved);
HKIT_WIRE_API int32_t OutputWireData(int32_t handle, WireSegment* buffer, int32_t* count,
                                     const WireSelection* selection);
HKIT_WIRE_API int32_t AttachExtLines(int32_t handle, int32_t key, const double* points,
                                     int32_t pointCount, const WireLinePlacement* placement);

// ---- the progress dialog of long computations ----
class CProgressWinThread;
HKIT_WIRE_API int32_t BeginProgressThreadHost(CProgressWinThread** out);
HKIT_WIRE_API int32_t ShowProgressThreadHost(CProgressWinThread* thread);
HKIT_WIRE_API int32_t EndProgressThreadHost(CProgressWinThread* thread);
// The hidden-line library's progress callback; record->context is the CProgressWinThread.
HKIT_WIRE_API int32_t KXWireCallBackHost(int32_t a, int32_t b, ZriProgress* record);
