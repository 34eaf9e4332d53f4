/* kxwire2, the hidden-line library (libkxwire2.so, loaded as ".\kxwire2.dll"): faces and free
 * lines in world space go in, the visible 2D segments of a view come out.
 *
 * Conventions
 * - View: Zri_SetView takes the eye, the view direction and the up vector with the sign of their
 *   x component inverted (the callers hand them over that way); the library turns x back. The
 *   right axis is direction x up, the screen's up axis right x direction, both normalised.
 * - Projection: a field angle of 0 is parallel: output x, y are world lengths along the right
 *   and up axes from the eye, and the view port's half extents clip nothing. A field angle above
 *   0 is perspective over that full opening angle (radians) across the width: the frustum edges
 *   come out at x = +-halfWidth and y = +-halfHeight, and the frustum clips.
 * - Depth clipping (distance along the direction from the eye): the near plane is applied when
 *   near < far, or always in perspective (never closer than a small positive distance); the far
 *   plane when far > near. So near 0 and far 0 of a parallel view clip nothing.
 * - Clip planes (a, b, c, d: a*x + b*y + c*z + d = 0 in world space): kind 2 keeps the positive
 *   side (>= 0), kind 1 the negative side; other kinds are ignored. Cut faces hide only what lies
 *   behind their remaining part; the cut itself draws no line.
 * - Edges: an edge is drawn when a face using it flags it visible (edge flag 1 at the corner it
 *   starts from; a null flag array flags every edge); of smooth faces (face flag 2) only the
 *   silhouette edges (both faces on one side of the edge on screen) and the open edges (one
 *   face) count. An edge shared by several faces is drawn once. Every face hides what lies
 *   behind it; no face hides its own edges, nor a coplanar face's (a depth tolerance of 1e-9
 *   of the scene size); visible pieces shorter than 1e-7 of the view's size are dropped.
 *   Free lines (Zri_AddLines) are hidden like edges but hide nothing.
 * - Mode bits of Zri_ComputeLines and Zri_CreateLines: 0x01 back faces (wound clockwise on
 *   screen) hide nothing; 0x02 smooth faces draw every edge they flag visible, as other faces;
 *   the other bits are accepted and ignored.
 * - Progress: the callback of Zri_CreateHLEObjectEx is called during Zri_ComputeLines with
 *   (current, total, record) where record is {context, current, total}; it answers 0 to stop,
 *   and Zri_ComputeLines then ends with -4 and no lines.
 * - Results: 0 success, -1 bad object or argument, -2 out of memory, -4 cancelled. Line lists
 *   belong to the library until Zri_ReleaseLines; an object still holding lists frees them when
 *   it is released. An object is used by one thread at a time. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
#define ZRI_API extern "C" __attribute__((visibility("default")))
#else
#define ZRI_API __attribute__((visibility("default")))
#endif

typedef void* ZriObject;

/* One visible segment in output coordinates (32 bytes). */
typedef struct ZriLine {
    double x1, y1, x2, y2;
} ZriLine;

/* What the progress callback receives as its third argument. */
typedef struct ZriProgress {
    void* context;
    int32_t current;
    int32_t total;
} ZriProgress;

typedef int32_t (*ZriCallback)(int32_t current, int32_t total, ZriProgress* record);

#define ZRI_OK 0
#define ZRI_ERR_ARG (-1)
#define ZRI_ERR_MEMORY (-2)
#define ZRI_CANCELLED (-4)

#define ZRI_FACE_SMOOTH 2
#define ZRI_MODE_CULL_BACK 0x01
#define ZRI_MODE_SMOOTH_EDGES 0x02
#define ZRI_CLIP_NEGATIVE 1
#define ZRI_CLIP_POSITIVE 2

ZRI_API ZriObject Zri_CreateHLEObject(void);
ZRI_API ZriObject Zri_CreateHLEObjectEx(void* context, ZriCallback callback, int32_t reserved);
ZRI_API int32_t Zri_ReleaseHLEObject(ZriObject object);
/* Faces with every edge visible and no face flags: vertices are x, y, z per corner. */
ZRI_API int32_t Zri_AddFaces(ZriObject object, const double* vertices, const int32_t* cornerCounts,
                             int32_t faceCount);
/* edgeFlags: one byte per corner or null; faceFlags, materialIds: one per face or null. */
ZRI_API int32_t Zri_AddFacesEx(ZriObject object, const double* vertices, const uint8_t* edgeFlags,
                               const int32_t* cornerCounts, const int32_t* faceFlags,
                               const int32_t* materialIds, const void* reserved,
                               int32_t faceCount);
/* Free 3D lines: x1, y1, z1, x2, y2, z2 each. */
ZRI_API int32_t Zri_AddLines(ZriObject object, const double* points, int32_t lineCount);
ZRI_API int32_t Zri_SetView(ZriObject object, const double* eye, const double* direction,
                            const double* up, double fieldAngle);
ZRI_API int32_t Zri_SetViewPort(ZriObject object, double halfWidth, double halfHeight,
                                double nearClip, double farClip);
/* planes: a, b, c, d per plane; replaces the planes set before. */
ZRI_API int32_t Zri_SetClipPlane(ZriObject object, const double* planes, const int32_t* kinds,
                                 int32_t count);
/* Every drawn edge clipped and projected, nothing hidden. */
ZRI_API int32_t Zri_CreateLines(ZriObject object, int32_t mode, ZriLine** lines, int32_t* count);
/* The visible parts of every drawn edge. */
ZRI_API int32_t Zri_ComputeLines(ZriObject object, int32_t mode, ZriLine** lines, int32_t* count);
ZRI_API int32_t Zri_ReleaseLines(ZriObject object, ZriLine* lines);
