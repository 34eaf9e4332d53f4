/* Selection, picking, handles and the geometry of handle drags.
 *
 * A pick casts a ray (origin, direction of any length) through the branch of a level part
 * (0 for the whole model), hidden parts left out, faces hit from either side, and keeps every
 * hit in a list sorted by distance. A hit gives, in this order:
 *   | out      | meaning                                                               |
 *   | part     | the part that holds the hit shape (the level part for its own shapes) |
 *   | model    | the model that holds the shape                                        |
 *   | shape    | the shape's number in the model                                       |
 *   | a        | the face group (primitive) hit                                        |
 *   | b        | the polygon of the face group                                         |
 *   | c        | 0                                                                     |
 *   | parent   | (enumeration only) the level part's child on the way to the hit       |
 *   | distance | along the unit direction, in the display unit                         |
 * The enumeration (Kxi_NextSelection, Kxi_NextSelectionParentDist) starts at the nearest hit
 * after every pick and sort and answers -1 after the last; the mode word of a pick is
 * accepted and changes nothing. */
#pragma once

#include "kx3d_types.h"

/* 0 on a hit (the nearest one is written), -1 when the ray meets nothing. */
KXAPI int32_t Kxi_Select(int32_t level, const KxVec3* origin, const KxVec3* direction,
                         int32_t mode, int32_t* part, int32_t* model, int32_t* shape, int32_t* a,
                         int32_t* b, int32_t* c, float* distance);
/* As Kxi_Select over the whole model, leaving out one part's branch or one shape. */
KXAPI int32_t Kxi_SelectWithout(int32_t skipPart, const KxVec3* origin, const KxVec3* direction,
                                int32_t mode, int32_t* part, int32_t* model, int32_t* shape,
                                int32_t* a, int32_t* b, int32_t* c, float* distance);
KXAPI int32_t Kxi_SelectWithoutShape(int32_t skipModel, int32_t skipShape, const KxVec3* origin,
                                     const KxVec3* direction, int32_t mode, int32_t* part,
                                     int32_t* model, int32_t* shape, int32_t* a, int32_t* b,
                                     int32_t* c, float* distance);
/* Orders the hits by distance, writes the nearest (with its parent, as the enumeration does)
 * and restarts the enumeration; -1 when the list is empty. */
KXAPI int32_t Kxi_SortSelect(int32_t* part, int32_t* model, int32_t* shape, int32_t* a,
                             int32_t* b, int32_t* c, int32_t* parent, float* distance);
KXAPI int32_t Kxi_SelectNum(void);
KXAPI int32_t Kxi_NextSelection(int32_t* part, int32_t* model, int32_t* shape, int32_t* a,
                                int32_t* b, int32_t* c, float* distance);
KXAPI int32_t Kxi_NextSelectionParentDist(int32_t* part, int32_t* model, int32_t* shape,
                                          int32_t* a, int32_t* b, int32_t* c, int32_t* parent,
                                          float* distance);
/* The part or shape the views draw handles for; -1 clears. */
KXAPI int32_t Kxi_SelectParts(int32_t part);
KXAPI int32_t Kxi_SelectShape(int32_t model, int32_t shape);
/* Axis masks (bits 1 x, 2 y, 4 z) of the selection's move, rotate and size handles. */
KXAPI int32_t Kxi_SetHandleControlSW(int32_t move, int32_t rotate, int32_t size);
/* 0 hides every handle, 1 shows them. */
KXAPI int32_t Kxi_SetHandleSW(int32_t on);
/* Handles of the selection, all in the selection's box (Kxi_GetHandleInfo), r = 8 % of its
 * largest side:
 *   | kind | number    | where                                                         |
 *   | 1    | +-(i + 1) | size handle: the centre of the box face on the + or - side of |
 *   |      |           | axis i (size mask bit i)                                      |
 *   | 2    | i + 1     | rotation about axis i: the middle of the box edge along axis  |
 *   |      |           | i at the + ends of the other two axes (rotate mask bit i)     |
 *   | 3    | 0         | move handle 3 r above the middle of the top (any move bit)    |
 *   | 0    | 0         | the box itself                                                |
 * The nearest handle within r of the ray wins over the box; the filter word (the callers'
 * shift state) is accepted and changes nothing. 0 when something was hit, -1 (kind and
 * number -1) otherwise. */
KXAPI int32_t Kxi_SelectHandle(const KxVec3* origin, const KxVec3* direction, int32_t filter,
                               int32_t* kind, int32_t* number);
/* The selection's box (world, along its own axes, as world minimum and maximum corners of the
 * box in that frame turned back to world axes) and the world directions of its axes. For an
 * unrotated selection the corners are the world box. -1 without a selection. */
KXAPI int32_t Kxi_GetHandleInfo(KxVec3* minimum, KxVec3* maximum, KxVec3* axis0, KxVec3* axis1,
                                KxVec3* axis2);
/* Side of the part's own box where the ray meets it: 0 front (-y), 1 back (+y), 2 bottom,
 * 3 top, 4 left (-x), 5 right (+x); -1 when it misses. */
KXAPI int32_t Kxi_GetSelectBoundary(int32_t part, const KxVec3* origin, const KxVec3* direction);
/* The point of the line (point, axis) nearest to the line (origin, direction); -1812 when
 * they are parallel. */
KXAPI int32_t Kxi_LineLineIntersect(const KxVec3* origin, const KxVec3* direction,
                                    const KxVec3* point, const KxVec3* axis, KxVec3* hit);
/* The line meets the plane through point square to axis (0 x, 1 y, 2 z); -1812 when parallel,
 * -1 (hit still written) when the meeting point lies behind the origin. */
KXAPI int32_t Kxi_LinePlaneIntersect(const KxVec3* origin, const KxVec3* direction,
                                     const KxVec3* point, int32_t axis, KxVec3* hit);
/* As above for the plane through point spanned by u and v. */
KXAPI int32_t Kxi_LinePlaneIntersectEx(const KxVec3* origin, const KxVec3* direction,
                                       const KxVec3* point, const KxVec3* u, const KxVec3* v,
                                       KxVec3* hit);
/* Each coordinate rounded to the nearest multiple of step (halves away from zero); a step of 0
 * or less copies the point. */
KXAPI int32_t Kxi_AdjustToGrid(const KxVec3* point, float step, KxVec3* result);
/* Size drag. The face of handle h (sign: side, |h| - 1: axis) moves to the hit point's place
 * along the unit axis, snapped to step (0: no snap); the opposite face stays:
 *   | input                          | outcome                                              |
 *   | h = +(i+1), hit beyond the box | extent along axis grows: size[i] x new / old length, |
 *   |                                | position moves so the - face stays                   |
 *   | h = -(i+1)                     | the same with the + face kept                        |
 *   | hit past the opposite face     | the length stays at 1 % of the old one (no flip)     |
 *   | hit on the face                | position and size unchanged                          |
 * Other components of the size are kept. */
KXAPI int32_t Kxi_RelocateBySize(const KxVec3* position, const KxVec3* size, const KxVec3* axis,
                                 const KxVec3* minimum, const KxVec3* maximum, int32_t handle,
                                 const KxVec3* hit, float step, KxVec3* newPosition,
                                 KxVec3* newSize);
/* Rotation drag: the start rotation (degrees about x, y, z) turned by angle about axis
 * number index (0..2) of the three handle axes, counter-clockwise about it; the angle is first
 * rounded to a multiple of step (0: no snap). The result is written as rotations about x, y, z
 * in the offset convention; a turn about z of an upright object adds to its z rotation. */
KXAPI int32_t Kxi_CalcRotAngle(const KxVec3* rotation, const KxVec3* axis0, const KxVec3* axis1,
                               const KxVec3* axis2, int32_t index, float angle, float step,
                               KxVec3* newRotation);
/* Signed angle in degrees (-180, 180] from h0 - centre to h1 - centre about the normal,
 * counter-clockwise looking against the normal; -1 when either point lies on the axis. */
KXAPI int32_t Kxi_GetAngle(const KxVec3* centre, const KxVec3* normal, const KxVec3* h0,
                           const KxVec3* h1, float* angle);
