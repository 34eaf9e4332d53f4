/* Meshbase: the polygon database that receives the 3D output of the floor-plan shape generation
 * and the stairs builder: parts, their shapes (lists of faces with texture mapping, materials and
 * edge flags) and keyed data entries. Callers pass temporary buffers: everything kept is copied
 * during the call. Text is UTF-8. Usable from C. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define MBS_EXPORT __attribute__((visibility("default")))

enum MbsResult {
    MBS_OK = 0,
    MBS_E_ARGUMENT = -1, /* a null record or a bad count */
    MBS_E_NO_PART = -2,  /* no part of that id */
    MBS_E_EXISTS = -3,   /* a part of that id exists already */
    MBS_E_NO_SHAPE = -4, /* no shape of that index */
    MBS_E_STORE = -5     /* the copy could not be kept */
};

/* Texture mapping kinds of a shape. */
enum MbsMapping { MBS_MAP_REPEAT = 3, MBS_MAP_COORDS = 4 };

typedef struct MbsPartsRecord {
    int32_t partId; /* chosen by the caller; names the part in the other calls */
    int32_t ref1;   /* from the owner's Info record */
    int32_t ref2;
    const char* name;
    int32_t owner; /* owner reference */
    double position[3];
    double rotation[3]; /* about x, y, z */
    double scale[3];
} MbsPartsRecord;

typedef struct MbsShapeRecord {
    const char* name;            /* face name */
    int32_t materialKey;         /* slot of the object's materials */
    int32_t materialId;          /* -1 none */
    int32_t textureKey;          /* -1 none */
    int32_t mappingKind;         /* MBS_MAP_REPEAT or MBS_MAP_COORDS */
    const double* textureCoords; /* MBS_MAP_COORDS: two doubles per vertex; else null */
    int32_t repeatFlag;          /* MBS_MAP_REPEAT: 1 */
    double repeatWidth;          /* MBS_MAP_REPEAT: size of one texture repeat */
    double repeatHeight;
    int32_t mapFlag1;    /* MBS_MAP_REPEAT: 1 */
    int32_t mapFlag2;    /* MBS_MAP_REPEAT: 0 */
    double textureAngle; /* degrees */
    double mapOrigin[3];
    double mapRotation[3];
    double mapScale[3];
    int32_t vertexCount;         /* n */
    const double* points;        /* n points, three doubles each */
    const double* vertexNormals; /* optional: n normals, three doubles each */
    int32_t polygonCount;        /* m */
    const int32_t* polygonSizes; /* m vertex counts, taken in turn from the points */
    /* Optional: m pointers, one per polygon, each to one flag byte per vertex of the polygon;
     * byte k is 1 when edge k (vertex k to vertex k + 1) is marked as shared: one flat surface
     * was divided into several faces there. */
    const uint8_t* const* edgeFlags;
} MbsShapeRecord;

typedef struct MbsDataEntry {
    int32_t key;
    int32_t length; /* bytes */
    const void* data;
} MbsDataEntry;

/* 0 when the part was created under the record's id. */
MBS_EXPORT int32_t Mbs_AddParts(const MbsPartsRecord* record);
/* The index of the new shape in the part (0 or more), or a negative MbsResult. */
MBS_EXPORT int32_t Mbs_AddShape(int32_t partId, const MbsShapeRecord* shape);
MBS_EXPORT int32_t Mbs_AddShapeEx(int32_t partId, const MbsShapeRecord* shape, int32_t flags);
/* The index of the new entry (0 or more), or a negative MbsResult. */
MBS_EXPORT int32_t Mbs_AddDataEntry(int32_t partId, const MbsDataEntry* entry);
MBS_EXPORT int32_t Mbs_AddShapeDataEntry(int32_t partId, int32_t shapeIndex,
                                         const MbsDataEntry* entry);
/* Writes the number of shapes of the part; 0, or a negative MbsResult. */
MBS_EXPORT int32_t Mbs_GetShapeNum(int32_t partId, int32_t* count);
MBS_EXPORT int32_t Mbs_DelParts(int32_t partId);

#ifdef __cplusplus
}
#endif
