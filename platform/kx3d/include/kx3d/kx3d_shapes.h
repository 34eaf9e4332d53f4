/* Shapes of a model, their kind parameters, and the face groups they are tessellated into.
 * Shape kinds: 0 polyhedron, 1 sphere, 2 box, 3 cylinder or cone, 4 prism or pyramid, 5 ring,
 * 6 solid of revolution, 7 extrusion, 8 sweep, 9 wall, 10 roof, 11 plug-in.
 * Every solid fills its size: x and y centred on the position, z from the position up. */
#pragma once

#include "kx3d_types.h"

KXAPI int32_t Kxi_CreateShape(int32_t model, int32_t kind);
/* 0 when the model is left empty, else the number of shapes left; negative on failure. */
KXAPI int32_t Kxi_DeleteShape(int32_t model, int32_t shape);
KXAPI int32_t Kxi_MoveShape(int32_t model, int32_t shape, int32_t toModel);
KXAPI int32_t Kxi_GetShapeNum(int32_t model);
KXAPI int32_t Kxi_GetShapeType(int32_t model, int32_t shape);
KXAPI int32_t Kxi_GetShapeName(int32_t model, int32_t shape, char* name);
KXAPI int32_t Kxi_SetShapeName(int32_t model, int32_t shape, const char* name);
KXAPI int32_t Kxi_GetShapeOffset(int32_t model, int32_t shape, KxVec3* position, KxVec3* rotation,
                                 KxVec3* size);
KXAPI int32_t Kxi_SetShapeOffset(int32_t model, int32_t shape, const KxVec3* position,
                                 const KxVec3* rotation, const KxVec3* size);
/* Corner 0 minimum, 1 maximum, of the world bounding box (the holding part's placement
 * applied). */
KXAPI int32_t Kxi_GetShapeBoundary(int32_t model, int32_t shape, int32_t corner, KxVec3* out);
KXAPI int32_t Kxi_GetShapeOption(int32_t model, int32_t shape, int32_t* option);
KXAPI int32_t Kxi_SetShapeOption(int32_t model, int32_t shape, int32_t option);
KXAPI int32_t Kxi_SetShapeAttribute(int32_t model, int32_t shape, int32_t attribute);
KXAPI int32_t Kxi_GetShapeHandleControlSW(int32_t model, int32_t shape, int32_t* move,
                                          int32_t* rotate, int32_t* size);
KXAPI int32_t Kxi_SetShapeHandleControlSW(int32_t model, int32_t shape, int32_t move,
                                          int32_t rotate, int32_t size);
/* Ends a shape edit: the face groups are re-formed. */
KXAPI int32_t Kxi_FixShape(int32_t model, int32_t shape);
/* As for parts: -1 when the shape has no hyperlink or inline file. */
KXAPI int32_t Kxi_GetShapeAnchor(int32_t model, int32_t shape, char* target, char* text);
KXAPI int32_t Kxi_GetShapeInline(int32_t model, int32_t shape, char* file, int32_t* value);
KXAPI int32_t Kxi_SetShapeNoDiffuse(int32_t model, int32_t shape, int32_t on);
KXAPI int32_t Kxi_SetShapeNoLightShield(int32_t model, int32_t shape, int32_t on);

KXAPI int32_t Kxi_GetSphereParameter(int32_t model, int32_t shape, int32_t* vDiv, int32_t* hDiv,
                                     float* vStart, float* vEnd, float* hStart, float* hEnd,
                                     int32_t* section);
KXAPI int32_t Kxi_SetSphereParameter(int32_t model, int32_t shape, int32_t vDiv, int32_t hDiv,
                                     const float* vStart, const float* vEnd, const float* hStart,
                                     const float* hEnd, int32_t section);
KXAPI int32_t Kxi_GetCylinderParameter(int32_t model, int32_t shape, float* topRatio, int32_t* div,
                                       float* start, float* end, int32_t* section);
KXAPI int32_t Kxi_SetCylinderParameter(int32_t model, int32_t shape, const float* topRatio,
                                       int32_t div, const float* start, const float* end,
                                       int32_t section);
KXAPI int32_t Kxi_GetPoleParameter(int32_t model, int32_t shape, float* topRatio, int32_t* sides,
                                   int32_t* section);
KXAPI int32_t Kxi_SetPoleParameter(int32_t model, int32_t shape, const float* topRatio,
                                   int32_t sides, int32_t section);
KXAPI int32_t Kxi_GetRingParameter(int32_t model, int32_t shape, float* innerRatio, int32_t* sDiv,
                                   int32_t* rDiv, float* sStart, float* sEnd, float* rStart,
                                   float* rEnd, int32_t* section);
KXAPI int32_t Kxi_SetRingParameter(int32_t model, int32_t shape, const float* innerRatio,
                                   int32_t sDiv, int32_t rDiv, const float* sStart,
                                   const float* sEnd, const float* rStart, const float* rEnd,
                                   int32_t section);
/* Section points are (x, y) pairs in the display unit plus one flag each (1 smooth). Reads fill
 * at most count points. */
KXAPI int32_t Kxi_GetRevolveParameter(int32_t model, int32_t shape, int32_t* div, float* start,
                                      float* end, int32_t* smoothing, int32_t* section,
                                      int32_t count, float* points, int32_t* flags);
KXAPI int32_t Kxi_SetRevolveParameter(int32_t model, int32_t shape, int32_t div, const float* start,
                                      const float* end, int32_t smoothing, int32_t section,
                                      int32_t count, const float* points, const int32_t* flags);
KXAPI int32_t Kxi_GetRevolvePointNum(int32_t model, int32_t shape, int32_t* count);
KXAPI int32_t Kxi_GetPullParameter(int32_t model, int32_t shape, int32_t* section, int32_t count,
                                   float* points, int32_t* flags);
KXAPI int32_t Kxi_SetPullParameter(int32_t model, int32_t shape, int32_t section, int32_t count,
                                   const float* points, const int32_t* flags);
KXAPI int32_t Kxi_GetPullPointNum(int32_t model, int32_t shape, int32_t* count);
/* Route points are KxVec3 in the display unit. */
KXAPI int32_t Kxi_GetSweepParameter(int32_t model, int32_t shape, int32_t* section,
                                    int32_t routeCount, KxVec3* routePoints, int32_t* routeFlags,
                                    int32_t count, float* points, int32_t* flags);
KXAPI int32_t Kxi_SetSweepParameter(int32_t model, int32_t shape, int32_t section,
                                    int32_t routeCount, const KxVec3* routePoints,
                                    const int32_t* routeFlags, int32_t count, const float* points,
                                    const int32_t* flags);
KXAPI int32_t Kxi_GetSweepPoint(int32_t model, int32_t shape, int32_t routeCount,
                                KxVec3* routePoints, int32_t* routeFlags);
KXAPI int32_t Kxi_SetSweepPoint(int32_t model, int32_t shape, int32_t routeCount,
                                const KxVec3* routePoints, const int32_t* routeFlags);
KXAPI int32_t Kxi_GetSweepPointNum(int32_t model, int32_t shape, int32_t* routeCount,
                                   int32_t* count);
/* Wall opening: type 0 none, 1 door, 2 window; W, H, L, D fractions of the wall. */
KXAPI int32_t Kxi_GetWallParameter(int32_t model, int32_t shape, int32_t* type, float* w, float* h,
                                   float* l, float* d, int32_t* section, int32_t* offset);
KXAPI int32_t Kxi_SetWallParameter(int32_t model, int32_t shape, int32_t type, const float* w,
                                   const float* h, const float* l, const float* d, int32_t section,
                                   int32_t offset);
/* Roof: type 0 hipped, 1 gable; W, H ridge fractions, T thickness; direction 0/1. */
KXAPI int32_t Kxi_GetRoofParameter(int32_t model, int32_t shape, int32_t* type, float* w, float* h,
                                   float* t, int32_t* direction);
KXAPI int32_t Kxi_SetRoofParameter(int32_t model, int32_t shape, int32_t type, const float* w,
                                   const float* h, const float* t, int32_t direction);
KXAPI int32_t Kxi_GetPolygonParameter(int32_t model, int32_t shape, int32_t* smoothing,
                                      int32_t* backculling);
KXAPI int32_t Kxi_SetPolygonParameter(int32_t model, int32_t shape, int32_t smoothing,
                                      int32_t backculling);
KXAPI int32_t Kxi_ReversPolygonFace(int32_t model, int32_t shape);
/* Turns the meshes of the model's polyhedra by a rotation in degrees, keeping their offsets. */
KXAPI int32_t Kxi_RotatePolygon(int32_t model, const KxVec3* rotation);

/* Face groups. Type 0: the polygon list holds corner counts, corners in vertex order; type 1:
 * records of a count and that many indices. Vertices are in the owning part's frame. */
KXAPI int32_t Kxi_GetPrimitiveListNum(int32_t model, int32_t shape);
KXAPI int32_t Kxi_GetPrimitiveType(int32_t model, int32_t shape, int32_t list, int32_t* type);
KXAPI int32_t Kxi_GetPrimitiveArrange(int32_t model, int32_t shape, int32_t list,
                                      uint16_t* vertices, uint16_t* normals, uint16_t* uvs,
                                      uint16_t* colors);
KXAPI int32_t Kxi_GetPrimitiveDetail(int32_t model, int32_t shape, int32_t list, float* vertices,
                                     float* normals, float* uvs, float* colors, int32_t* r1,
                                     int32_t* r2, int32_t* r3);
/* Length of the polygon list in 16-bit values. */
KXAPI int32_t Kxi_GetPrimtivePolygonArrange(int32_t model, int32_t shape, int32_t list,
                                            uint16_t* length);
/* Fills the list and sets count to the number of polygons. */
KXAPI int32_t Kxi_GetPrimtivePolygon(int32_t model, int32_t shape, int32_t list, uint16_t* count,
                                     uint16_t* buffer);
KXAPI int32_t Kxi_GetPrimitiveName(int32_t model, int32_t shape, int32_t list, char* name);
/* Face groups in the part's branch. */
KXAPI int32_t Kxi_GetPartsPrimitiveNum(int32_t part);
/* The editable mesh of a polyhedron, in the shape's unit frame. */
KXAPI int32_t Kxi_Poly2GetFaceNum(int32_t model, int32_t shape);
KXAPI int32_t Kxi_Poly2GetFace(int32_t model, int32_t shape, int32_t face, uint16_t* indices,
                               int32_t* edgeBits);
KXAPI int32_t Kxi_Poly2GetVertexComponentSize(int32_t model, int32_t shape, int32_t component);
KXAPI int32_t Kxi_Poly2GetVertexComponentEx(int32_t model, int32_t shape, int32_t component,
                                            int32_t first, int32_t bytes, void* buffer,
                                            int32_t reserved);
/* Moves points (and normals) from one part's frame into another's; returns count. */
KXAPI int32_t Kxi_TransferPoints(KxVec3* points, int32_t count, int32_t fromPart, int32_t toPart,
                                 int32_t reserved);
KXAPI int32_t Kxi_TransferPointsAndNormals(KxVec3* points, KxVec3* normals, int32_t count,
                                           int32_t fromPart, int32_t toPart, int32_t reserved);
/* The part's plan symbol block (part extension block 350: int32 version 1, int32 total size,
 * int32 element count, then int32 kind, int32 byte count and the bytes of each element); 0 in
 * *handle when the part has none or it is damaged. The handle's elements are a copy the caller
 * may change; the ordinal table's symbol roles walk and release it. */
KXAPI int32_t Kxi_GetSymbolBlockHandleEx2(int32_t part, intptr_t* handle);
