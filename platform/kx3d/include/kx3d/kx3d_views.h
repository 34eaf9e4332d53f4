/* Views, cameras, projection, clipping and pane geometry.
 *
 * Views are addressed by (list, index): list 0 index 0 is the current camera, list 1 holds the
 * registered views, and each walk path is a list of its own numbered from 2 (its path id),
 * indexed by key. A view is eye, unit direction, field of view and bank (degrees), distance
 * (target = eye + direction x distance) and name. The field of view spans the pane's width.
 *
 * Panes: 0 front elevation looking along +y (the other-side flag turns it to the back, looking
 * along -y), 1 side elevation looking along -x from the right (the flag: from the left, along
 * +x), 2 plan looking along -z, 3 perspective. The orthographic panes show a world window of
 * pane pixels x unit factor (display units per pixel) centred on Kxi_GetTheCenter; screen y runs
 * down, world up (z, or y in the plan) runs up the pane.
 *
 * Kxi_GetVirtualCoordinates and Kxi_GetPosInWindow are exact inverses on the pane plane:
 *   pane 0, 1, 2   the point's depth lies in front of the whole scene on the side the callers'
 *                  fixed pick rays (+y, -x, -z, whatever the flags) start from;
 *   pane 3         perspective: the point lies on the target plane (distance from the eye);
 *                  parallel: on the eye plane, so that a ray from point - direction reaches
 *                  everything in front of the eye.
 * Kxi_GetPosInWindow answers -1 for a point behind the eye of a perspective camera. */
#pragma once

#include "kx3d_types.h"

KXAPI int32_t Kxi_GetView(int32_t list, int32_t index, KxVec3* eye, KxVec3* direction,
                          float* fov, float* bank, float* distance, char* name);
/* A null name keeps the view's name. A zero direction is refused. */
KXAPI int32_t Kxi_SetView(int32_t list, int32_t index, const KxVec3* eye,
                          const KxVec3* direction, float fov, float bank, float distance,
                          const char* name);
/* Angle form: tilt = asin(-dir.z) (positive looks down), heading = atan2(-dir.y, -dir.x) (0
 * looks along -x); eye = target + distance (cos t cos h, cos t sin h, sin t). */
KXAPI int32_t Kxi_GetView2(int32_t list, int32_t index, float* tilt, float* heading,
                           KxVec3* target, float* fov, float* bank, float* distance, char* name);
KXAPI int32_t Kxi_SetView2(int32_t list, int32_t index, float tilt, float heading,
                           const KxVec3* target, float fov, float bank, float distance,
                           const char* name);
/* List 1: appends a copy of the current camera; a walk path: appends a key (the current
 * camera, 1 second). Returns the new index. */
KXAPI int32_t Kxi_CreateView(int32_t list);
/* The current camera cannot be deleted. */
KXAPI int32_t Kxi_DeleteView(int32_t list, int32_t index);
/* First and next entry of a name list (0 current camera, 1 registered views, 2 walk paths by
 * path id with the name of key 0); -1 at the end. */
KXAPI int32_t Kxi_GetViewNameTop(int32_t list, char* name);
KXAPI int32_t Kxi_GetViewNameNext(int32_t list, char* name);
/* 0 perspective, 1 parallel. */
KXAPI int32_t Kxi_GetProjectionMode(int32_t list, int32_t index);
KXAPI int32_t Kxi_SetProjectionMode(int32_t list, int32_t index, int32_t mode);
/* Extent of a parallel view; a height of 0 follows the perspective pane's shape. */
KXAPI int32_t Kxi_GetViewExtent(int32_t list, int32_t index, float* width, float* height);
KXAPI int32_t Kxi_SetViewExtent(int32_t list, int32_t index, float width, float height);
/* 0 automatic, 1 the fixed near and far distances from the eye. */
KXAPI int32_t Kxi_GetClippingMode(void);
KXAPI int32_t Kxi_SetClippingMode(int32_t mode);
/* which 1: the fixed value; 0: the value in effect (automatic: from the scene's extent). */
KXAPI int32_t Kxi_GetNearClip(int32_t which, float* value);
KXAPI int32_t Kxi_GetFarClip(int32_t which, float* value);
KXAPI int32_t Kxi_SetFixedNearClip(float value);
KXAPI int32_t Kxi_SetFixedFarClip(float value);
/* Pixel sizes of panes 0 to 3. */
KXAPI int32_t Kxi_SetClippingVolume(int32_t w0, int32_t h0, int32_t w1, int32_t h1, int32_t w2,
                                    int32_t h2, int32_t w3, int32_t h3);
/* Render size of one pane (also the size its mapping uses until the next clipping volume). */
KXAPI int32_t Kxi_SetScreenSize(int32_t pane, int32_t width, int32_t height);
KXAPI int32_t Kxi_GetVirtualCoordinates(int32_t pane, float x, float y, KxVec3* point);
KXAPI int32_t Kxi_GetPosInWindow(int32_t pane, const KxVec3* point, float* x, float* y);
/* World width and height the pane shows (perspective: at the target distance). */
KXAPI int32_t Kxi_GetVirtualWindowSize(int32_t pane, float* width, float* height);
KXAPI int32_t Kxi_GetTheCenter(KxVec3* centre);
KXAPI int32_t Kxi_SetTheCenter(const KxVec3* centre);
/* Display units per pixel of the orthographic panes, kept within 1e-5 .. 8e10. */
KXAPI int32_t Kxi_GetUnitFactor(float* factor);
KXAPI int32_t Kxi_SetUnitFactor(float factor);
/* Stored pair of zoom factors of the split panes; both are written back as kept. */
KXAPI int32_t Kxi_SetZoomFactor(float* a, float* b);
/* Default camera, centre, zoom, projection and clipping. */
KXAPI int32_t Kxi_ViewInitialize(void);
/* Fits the whole visible model: the current direction is kept, the target goes to the model's
 * centre and the distance (or the parallel extent) makes its bounding sphere fill factor of the
 * narrower side of the pane. Both values of mode fit the whole model. -1 for an empty model. */
KXAPI int32_t Kxi_ViewWholePerspective(int32_t mode, int32_t reserved, float factor);
/* Centres the orthographic panes on the model's box and sets the unit factor so that the box
 * fills factor of every orthographic pane (0.9 without a factor). */
KXAPI int32_t Kxi_ViewWholeOrthogonal(int32_t mode);
KXAPI int32_t Kxi_ViewWholeOrthogonalEx(int32_t mode, float factor);
/* Pane 0: 1 shows the back; pane 1: 1 shows the left side. */
KXAPI int32_t Kxi_SetOtherSideViewFlag(int32_t pane, int32_t flag);
/* Screen directions (dx, dy with dy up) of the world x, y and z axes in the perspective pane:
 * their components along the camera's right and up axes. */
KXAPI int32_t Kxi_GetAxisOnPersView(float* xdx, float* xdy, float* ydx, float* ydy, float* zdx,
                                    float* zdy);
/* 1 shows the camera mark in the orthographic panes. */
KXAPI int32_t Kxi_SetCameraMode(int32_t mode);
/* Vertical correction of a view (list, index) for an image of width x height: the shift of
 * the image centre, in half image heights, that keeps vertical edges parallel; tan(tilt) over
 * tan(half the vertical field of view). 0 for a level or parallel view. */
KXAPI int32_t Kxi_GetAoriParam(int32_t list, int32_t index, int32_t width, int32_t height,
                               float* value);
/* Camera operations in the orthographic panes (pane 3 is refused with -1):
 *
 * Kxi_MoveCamera (pane, point, previous)
 *   | input                      | outcome                                                    |
 *   | pane 0/1/2, p, q           | eye += (p - q) in the pane's plane; depth, direction kept  |
 *   | p == q                     | camera unchanged                                           |
 *
 * Kxi_RotateCamera (pane, angle)
 *   | input                      | outcome                                                    |
 *   | first call after any other | the current camera becomes the base of the turn            |
 *   |   camera change            |                                                            |
 *   | angle a (degrees)          | direction = base direction turned clockwise by a as seen   |
 *   |                            | in the pane (plan: a > 0 turns from +y towards +x); eye,   |
 *   |                            | distance, fov kept. Repeated calls with the total drag     |
 *   |                            | angle do not add up                                        |
 *   | angle 0                    | the base camera                                            |
 *
 * Kxi_RotateViewAgainstSelection (eye, direction, distance, pivot, dx, dy): orbit of the given
 * start camera about pivot, half a degree per pixel; the pivot stays where it is on screen.
 *   | input                      | outcome                                                    |
 *   | dx > 0                     | the camera circles clockwise seen from above (the model    |
 *   |                            | turns with the pointer)                                    |
 *   | dy > 0                     | the camera rises over the pivot (it looks down more); the  |
 *   |                            | tilt stays within +-89 degrees                             |
 *   | dx = dy = 0                | the start camera                                           |
 *   | eye == pivot               | the camera turns in place                                  |
 *   fov, bank and name come from the current camera; the distance from the argument.
 *
 * Kxi_RotateViewAgainstSelection2 (eye, direction, distance, pivot, tilt, heading, fov): the
 * camera goes round pivot, at the eye's distance from it, to the angle form (tilt, heading) and
 * looks at the pivot with field of view fov; distance is the view distance written. */
KXAPI int32_t Kxi_MoveCamera(int32_t pane, const KxVec3* point, const KxVec3* previous);
KXAPI int32_t Kxi_RotateCamera(int32_t pane, float angle);
KXAPI int32_t Kxi_RotateViewAgainstSelection(const KxVec3* eye, const KxVec3* direction,
                                             float distance, const KxVec3* pivot, float dx,
                                             float dy);
KXAPI int32_t Kxi_RotateViewAgainstSelection2(const KxVec3* eye, const KxVec3* direction,
                                              float distance, const KxVec3* pivot, float tilt,
                                              float heading, float fov);
