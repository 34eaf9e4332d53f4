/* Meshutil: the polygon utilities of the shape generation and the stairs builder. It holds one
 * working state per process: faces given as outlines with holes, or as regions of several
 * contours, which it cuts open, triangulates or sweeps into solids, and result polygons that the
 * caller reads back. Callers bind the functions by ordinal: the library publishes its ordinal
 * table in the suite's form (tl_ordinal_table, tlos/dynlib.h).
 *
 * Points are three doubles unless said otherwise. Every function returns 1 on success and 0 on
 * failure. Faces may lie in any plane; results keep the winding of the face's outer contour.
 * Usable from C. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define MUT_EXPORT __attribute__((visibility("default")))

/* Empties the working state. */
MUT_EXPORT int32_t Mut_Clear(void);
/* Kept for callers that pass 0; no option changes the results. */
MUT_EXPORT int32_t Mut_SetOption(int32_t option);
/* Starts a new face with its outer contour. normals (three doubles per vertex) and texCoords (two
 * doubles per vertex) are optional and carried to the result vertices; the reserved arguments
 * are 0. */
MUT_EXPORT int32_t Mut_SetOutline(int32_t count, const double* points, const double* normals,
                                  const double* texCoords, const void* reserved0,
                                  const void* reserved1, const void* reserved2);
/* Adds an inner contour; it belongs to the smallest face whose outline holds it. */
MUT_EXPORT int32_t Mut_AddHole(int32_t count, const double* points);
/* A region of several faces: its first outline, then its further outlines; Mut_BuildRegion makes
 * each of them a face and Mut_EndRegion closes the region. Holes follow with Mut_AddHole. */
MUT_EXPORT int32_t Mut_SetRegionOutline(int32_t count, const double* points, const void* r0,
                                        const void* r1, const void* r2, const void* r3,
                                        const void* r4);
MUT_EXPORT int32_t Mut_AddRegionContour(int32_t count, const double* points, const void* r0,
                                        const void* r1, const void* r2, const void* r3,
                                        const void* r4);
MUT_EXPORT int32_t Mut_BuildRegion(void);
MUT_EXPORT int32_t Mut_EndRegion(void);
/* Starts a new face without holes; normals are taken when hasNormals is 1. */
MUT_EXPORT int32_t Mut_SetPolygon(int32_t count, const double* points, const void* reserved0,
                                  const double* normals, const double* texCoords,
                                  const void* reserved1, int32_t hasNormals);
/* Cuts the holes into their faces: each face becomes one polygon without holes, joined to its
 * holes along bridge edges. */
MUT_EXPORT int32_t Mut_CutHoles(void);
/* Makes the results the triangles of the working faces. */
MUT_EXPORT int32_t Mut_Triangulate(void);
/* Makes the results the closed solid swept by the faces along direction times length: the
 * bottom face, the top face and one quad per contour edge, all facing outwards. mode is 4 and
 * reserved 0. */
MUT_EXPORT int32_t Mut_Extrude(const double* direction, double length, int32_t mode,
                               int32_t reserved);
/* Makes the results ready to read; without Mut_Triangulate or Mut_Extrude they are the working
 * faces themselves. */
MUT_EXPORT int32_t Mut_BeginResult(void);
MUT_EXPORT int32_t Mut_GetPolygonNum(int32_t* count);
/* The vertex count of one result polygon, or of all of them for polygon -2. */
MUT_EXPORT int32_t Mut_GetVertexNum(int32_t polygon, int32_t* count);
/* Fills, where given: the result points, normals (three doubles) and texture coordinates (two
 * doubles) per vertex, the index of the input vertex each result vertex comes from (contours
 * numbered in the order given), the running end index of each polygon, and one edge-flag byte per
 * polygon whose bit j marks edge j as shared: a cut that the library made through one flat face
 * (a diagonal or a bridge), not an edge of a contour given by the caller. Reserved pointers are
 * 0. */
MUT_EXPORT int32_t Mut_GetPolygons(double* points, void* reserved0, double* normals,
                                   double* texCoords, int32_t* vertexSources, int32_t* polygonEnds,
                                   uint8_t* edgeFlags, void* reserved1, void* reserved2);
/* Moves a plan contour (two doubles per point) parallel by distance, to the right of its
 * direction of travel: outwards for a counter-clockwise contour. out may be points. */
MUT_EXPORT int32_t Mut_OffsetPolygon(double* out, const double* points, int32_t count,
                                     double distance);

#ifdef __cplusplus
}
#endif
