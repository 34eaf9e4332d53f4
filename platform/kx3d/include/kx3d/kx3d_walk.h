/* Walk-through, collision and climbing, walk paths (leads) and the engine clock.
 *
 * Kxi_WalkAlong (mode, eye, direction, fov, bank, distance, dx, dy) sets the current camera
 * from the given start camera and offsets. Walk modes take lengths in the display unit and
 * follow the walker's rules; the other modes take pointer offsets in pixels, measured from the
 * start of a drag, and never write eye or direction back:
 *   | mode | dx                           | dy                          | writes eye back |
 *   | 0    | -dx steps right              | -dy steps forward (level)   | yes             |
 *   | -1   | (unused)                     | -dy steps right             | yes             |
 *   | 1    | moves right 1 % of distance  | dy < 0 moves forward        | no              |
 *   |      | per pixel                    | (level), same rate          |                 |
 *   | 2    | moves right, as mode 1       | dy < 0 raises the camera    | no              |
 *   | 3    | orbit about the target, half a degree per pixel (as          | no              |
 *   |      | Kxi_RotateViewAgainstSelection)                            |                 |
 *   | 4    | (unused)                     | dy > 0 moves in, 1 % of the | no              |
 *   |      |                              | distance per pixel (parallel:| no              |
 *   |      |                              | extent x 2^(-dy/200))        |                 |
 *   | 5    | looks right 0.2 deg/pixel    | dy > 0 looks down, same     | no              |
 *   | 6    | (unused)                     | fov + dy / 4, within 1..179 | no              |
 *   | 7    | bank + dx / 2                | (unused)                    | no              |
 *   | 8    | orbit about the centre of the selection (or of the model)   | no              |
 *   | 9    | the target plane follows the pointer (scroll)              | no              |
 * Walker rules (modes 0, -1 and Kxi_WalkOrthogonal) by Kxi_SetWalkThroughMode:
 *   | collision | kind           | outcome                                                   |
 *   | 1         | any            | a face in the way at eye height or above the climb        |
 *   |           |                | threshold over the feet stops the walker 150 mm before it |
 *   | any       | 1 (floors)     | the eye stands tall over the highest floor found below    |
 *   |           |                | feet + threshold (a step no higher than the threshold is  |
 *   |           |                | climbed), or over the walk base when there is none        |
 *   | any       | 0 / -1 (fly)   | the height stays as given                                 |
 * Kxi_TurnAround (degrees): the current camera turns about the vertical, positive to the left
 * (counter-clockwise from above).
 *
 * Walk paths: key i lies at the sum of the durations of keys 0 .. i-1, so the total time is
 * the time of the last key and one changed duration moves every later key. Type 1 runs
 * straight from key to key; other types run through the keys on a centripetal Catmull-Rom
 * curve (end keys repeated). Directions, field of view, bank and distance run straight. */
#pragma once

#include "kx3d_types.h"

KXAPI int32_t Kxi_WalkAlong(int32_t mode, KxVec3* eye, KxVec3* direction, float fov, float bank,
                            float distance, float dx, float dy);
/* Moves the eye of the current camera to newEye (the walker's rules apply); pane 3 stays. */
KXAPI int32_t Kxi_WalkOrthogonal(int32_t pane, const KxVec3* eye, const KxVec3* newEye);
KXAPI int32_t Kxi_TurnAround(float degrees);
/* Look offsets (degrees) applied to the views a walk path gives; (0, 0) clears them. */
KXAPI int32_t Kxi_SetPanning(float tilt, float turn);
/* Resets the walker's profile; always 0. */
KXAPI int32_t Kxi_CheckProfile(int32_t a, int32_t b);
KXAPI int32_t Kxi_GetWalkThroughMode(int32_t* collision, int32_t* kind);
KXAPI int32_t Kxi_SetWalkThroughMode(int32_t collision, int32_t kind);
/* Eye height over the floor (default 1500 mm). */
KXAPI int32_t Kxi_GetTall(float* height);
KXAPI int32_t Kxi_SetTall(const float* height);
/* Walk base: the floor height where no floor is found. */
KXAPI int32_t Kxi_SetWalkHeight(float z);
/* Highest step the walker climbs (default 300 mm). */
KXAPI int32_t Kxi_SetThreshold(float height);

/* A new empty walk path: its id (2 or more). */
KXAPI int32_t Kxi_CreateLead(void);
KXAPI int32_t Kxi_DeleteLead(int32_t path);
/* The current path, also written to *path; -1 for none. The plan and elevation panes draw the
 * current path over the scene, as the diagrams are drawn, through its keys' eye points. */
KXAPI int32_t Kxi_GetCurrentLead(int32_t* path);
KXAPI int32_t Kxi_SetCurrentLead(int32_t path);
KXAPI int32_t Kxi_GetLeadType(int32_t path);
KXAPI int32_t Kxi_SetLeadType(int32_t path, int32_t type);
KXAPI int32_t Kxi_GetLeadPointNum(int32_t path);
KXAPI int32_t Kxi_GetPathNum(void);
KXAPI int32_t Kxi_GetPathTime(int32_t path, double* total);
/* The camera at time t (held to 0 .. total). */
KXAPI int32_t Kxi_GetViewByTime(int32_t path, double t, KxVec3* eye, KxVec3* direction,
                                float* fov, float* bank, float* distance);
KXAPI int32_t Kxi_GetViewWithTime(int32_t path, int32_t index, KxVec3* eye, KxVec3* direction,
                                  float* fov, float* bank, float* distance, double* duration);
KXAPI int32_t Kxi_SetViewWithTime(int32_t path, int32_t index, const KxVec3* eye,
                                  const KxVec3* direction, float fov, float bank, float distance,
                                  double duration);
/* Splits the segment that holds t with a key of the path's camera at t; the later keys keep
 * their times. Returns the new key's index (a key already at t is returned as it is). */
KXAPI int32_t Kxi_InsertViewByTime(int32_t path, double t);
/* Appends a key (the index argument is accepted and not used). */
KXAPI int32_t Kxi_InsertViewWithTime(int32_t path, int32_t index, const KxVec3* eye,
                                     const KxVec3* direction, float fov, float bank,
                                     float distance, double duration);
/* One kept copy per path for a cancel. */
KXAPI int32_t Kxi_SavePath(int32_t path);
KXAPI int32_t Kxi_RestorePath(int32_t path);
/* The curve point between p1 (t = 0) and p2 (t = 1), with p0 and p3 the neighbours. */
KXAPI int32_t Kxi_Complete(const KxVec3* p0, const KxVec3* p1, const KxVec3* p2,
                           const KxVec3* p3, float t, KxVec3* result);
/* The clock in seconds: Kxi_SetCurrentTime brings it to now (steady time since the session
 * started), Kxi_SetDisplayTime sets it to the time motions and sensors are to see. */
KXAPI int32_t Kxi_SetCurrentTime(void);
KXAPI int32_t Kxi_GetCurrentTime(double* t);
KXAPI int32_t Kxi_SetDisplayTime(double t);
