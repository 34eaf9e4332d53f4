/* Part motions, motion routes, mid-way display, sounds, path actions and sensors.
 *
 * A motion belongs to a model: keys at times (seconds, key 0 at 0) with a position, rotation
 * and size relative to the part's own offset. With T the last key's time, the motion's own
 * time at a time t since its start is:
 *   | type               | loops n > 0                         | loops 0 (until stopped) |
 *   | 1 back to start    | t mod T while t < nT, then 0        | t mod T                 |
 *   | 2 to and fro       | forward then back, n rounds of 2T,  | the same, for ever      |
 *   |                    | then 0                              |                         |
 *   | 3 stays at the end | t mod T while t < nT, then T        | t mod T                 |
 * Kxi_GetActionStatus (part): -1 no motion, 0 at the start, 1 running, 2 at the end (type 3
 * after its run). Kxi_QueAction starts the part's motion on the engine clock (a type 3
 * motion at its end runs back to the start) and the motions of its route, once each.
 *
 * A sensor is a box (centre and full extents, in the level part's frame) with an event: 0
 * none, 1 start the target's motion, 2 show the target, 3 hide it. Kxi_CheckSensor fires a
 * sensor when the eye comes into its box, once until the eye has left it again; reset forgets
 * where the eye was, so a sensor the eye stands in fires at the next check. */
#pragma once

#include "kx3d_types.h"

KXAPI int32_t Kxi_CreateNewAction(int32_t model);
KXAPI int32_t Kxi_DeleteAction(int32_t model);
/* 0 when the model has a motion, 1 when it has none, negative for no model. */
KXAPI int32_t Kxi_CheckAction(int32_t model);
KXAPI int32_t Kxi_GetActionNum(int32_t model);
/* New keys copy the last one (or stand at rest). */
KXAPI int32_t Kxi_SetActionNum(int32_t model, int32_t count);
KXAPI int32_t Kxi_GetActionOffset(int32_t model, int32_t index, float* time, KxVec3* position,
                                  KxVec3* rotation, KxVec3* size);
KXAPI int32_t Kxi_SetActionOffset(int32_t model, int32_t index, float time,
                                  const KxVec3* position, const KxVec3* rotation,
                                  const KxVec3* size);
/* The relative offset at time t since the start, after the table above; keys in between are
 * joined straight. */
KXAPI int32_t Kxi_GetActionOffsetByTime(int32_t model, double t, KxVec3* position,
                                        KxVec3* rotation, KxVec3* size);
/* Returns the type. */
KXAPI int32_t Kxi_GetActionType(int32_t model, int32_t* type, int32_t* loops);
KXAPI int32_t Kxi_SetActionType(int32_t model, int32_t type, int32_t loops);
KXAPI int32_t Kxi_GetActionStatus(int32_t part);
KXAPI int32_t Kxi_QueAction(int32_t part);
/* Part 0 stops every motion. */
KXAPI int32_t Kxi_StopAction(int32_t part);
/* The part's shown motion offset goes back to none (status 0). */
KXAPI int32_t Kxi_NeglectActionOffset(int32_t part);
/* Sound slots 0 forward start, 1 forward end, 2 back start, 3 back end. */
KXAPI int32_t Kxi_GetSound(int32_t model, int32_t slot, int32_t* number, char* path);
KXAPI int32_t Kxi_SetSound(int32_t model, int32_t slot, int32_t number, const char* path);
/* Returns the switch. */
KXAPI int32_t Kxi_GetSoundSwitch(int32_t model);
KXAPI int32_t Kxi_SetSoundSwitch(int32_t model, int32_t on);
/* 0 when the file can be read (the engine itself plays nothing), -1 otherwise. */
KXAPI int32_t Kxi_PlaySound(const char* path, int32_t mode);
/* Routes: owner's motion starts part's motion. A route that would close a circle is refused
 * (-1); Kxi_checkLoopActionRoute is 1 for such a route, else 0. */
KXAPI int32_t Kxi_addActionRoute(int32_t owner, int32_t part);
KXAPI int32_t Kxi_clearActionRoute(int32_t owner);
KXAPI int32_t Kxi_checkLoopActionRoute(int32_t owner, int32_t part);
/* The part of route entry index, -1 past the end. */
KXAPI int32_t Kxi_GetActionRoute(int32_t owner, int32_t index);
KXAPI int32_t Kxi_GetActionRouteNum(int32_t owner);
/* Mid-way display: a part shown at a time of its motion. */
KXAPI int32_t Kxi_GetEnableActionView(int32_t part);
KXAPI int32_t Kxi_SetEnableActionView(int32_t part, int32_t on);
KXAPI int32_t Kxi_SwitchActionView(int32_t part, int32_t on, int32_t all);
/* -1 for no part. */
KXAPI double Kxi_GetActionViewTime(int32_t part);
KXAPI int32_t Kxi_SetActionViewTime(int32_t part, double t);
/* Path actions: (time, part) entries of a walk path; a time of -1 is not yet placed. A delete
 * keeps the other indices: the slot stays, empty (time -2, part -1), unless it is the last. */
KXAPI int32_t Kxi_CreatePathAction(int32_t path);
KXAPI int32_t Kxi_SetPathAction(int32_t path, int32_t index, double time, int32_t part);
KXAPI int32_t Kxi_GetPathAction(int32_t path, int32_t index, double* time, int32_t* part);
KXAPI int32_t Kxi_GetPathActionNum(int32_t path);
KXAPI int32_t Kxi_DeletePathAction(int32_t path, int32_t index);
/* Arms the path's actions for a play from its start. */
KXAPI int32_t Kxi_SetupPathAction(int32_t path);
/* Starts the motions of the armed actions due by time t (a t before the last one starts the
 * play over); returns how many started. */
KXAPI int32_t Kxi_DealWithPathAction(int32_t path, double t);
/* Drops path actions whose parts are gone: of one path, or of every path for -1. */
KXAPI int32_t Kxi_DeleteNonPartsID_inLead(int32_t path);
/* Sensors of a level part; Kxi_AddSensor inserts at index (past the end appends). */
KXAPI int32_t Kxi_AddSensor(int32_t level, int32_t index, const char* name, const KxVec3* centre,
                            const KxVec3* extent, int32_t event, int32_t target);
KXAPI int32_t Kxi_GetSensor(int32_t level, int32_t index, char* name, KxVec3* centre,
                            KxVec3* extent, int32_t* event, int32_t* target);
KXAPI int32_t Kxi_SetSensor(int32_t level, int32_t index, const char* name,
                            const KxVec3* centre, const KxVec3* extent, int32_t event,
                            int32_t target);
KXAPI int32_t Kxi_DelSensor(int32_t level, int32_t index);
KXAPI int32_t Kxi_SwapSensor(int32_t level, int32_t a, int32_t b);
KXAPI int32_t Kxi_GetSensorNum(int32_t level);
/* World corner of a sensor's box: which 0 the minimum, 1 the maximum. */
KXAPI int32_t Kxi_GetSensorBoundary(int32_t level, int32_t index, int32_t which, KxVec3* corner);
/* Nearest sensor box of the current level part on the ray: 0 and its index, or -1. */
KXAPI int32_t Kxi_SelectSensor(const KxVec3* origin, const KxVec3* direction, int32_t* index);
KXAPI int32_t Kxi_SetSelectSensor(int32_t index);
KXAPI int32_t Kxi_SetSensorDefineMode(int32_t mode);
/* Fires the sensors of the level the eye has just entered; returns how many fired. */
KXAPI int32_t Kxi_CheckSensor(int32_t level, const KxVec3* eye, int32_t reset);
