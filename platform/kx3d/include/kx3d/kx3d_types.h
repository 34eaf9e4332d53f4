/* Records, constants and the export macro shared by every part of the kx3d interface. */
#pragma once

#include <stddef.h>
#include <stdint.h>

#if defined(__GNUC__)
#define KX_API __attribute__((visibility("default")))
#else
#define KX_API
#endif

#ifdef __cplusplus
#define KX_EXTERN_C extern "C"
#else
#define KX_EXTERN_C
#endif

#define KXAPI KX_EXTERN_C KX_API

typedef struct KxVec3 {
    float x, y, z;
} KxVec3;

/* One colour of the model, 68 bytes, little-endian. */
typedef struct KxColorInfo {
    float ambient[3];
    float diffuse[3];
    float specular[3];
    float emission[3];
    float opacity;
    float refraction;
    float reflection;
    float highlight;
    int16_t mirrorFlag;
    uint8_t pad[2];
} KxColorInfo;

/* One light, 84 bytes. Location in millimetres, angles in degrees. */
typedef struct KxLightRecord {
    float diffuse[3];
    float ambient[3];
    float direction[3];
    float location[3];
    float ambientLevel;
    float elevation;
    float heading;
    float reserved;
    float spotAngle;
    float attenuation[3];
    int32_t kind; /* 0 parallel, 1 point, 2 spot */
} KxLightRecord;

/* Light information kept by a light part, 100 bytes; version 2. */
typedef struct KxExtendLightInfo {
    int32_t version;
    KxLightRecord light;
    int32_t effectLayer;
    int32_t lightSwitch;
    int32_t renderShadow;
} KxExtendLightInfo;

/* What an application-state callback receives: the block that belongs to the restored step. */
typedef struct KxAppStateData {
    int32_t value;
    const void* data;
    int32_t length;
} KxAppStateData;

/* msg: 0 undo, 1 redo, 2 cancel of an open record. */
typedef void (*KxAppStateCallback)(int32_t id, int32_t msg, KxAppStateData* data);

#ifdef __cplusplus
static_assert(sizeof(KxVec3) == 12, "KxVec3 layout");
static_assert(sizeof(KxColorInfo) == 68, "ColorInfo is 68 bytes");
static_assert(sizeof(KxLightRecord) == 84, "LightRecord is 84 bytes");
static_assert(sizeof(KxExtendLightInfo) == 100, "ExtendLightInfo is 100 bytes");
#endif

/* Status codes. */
enum {
    KX_OK = 0,
    KX_ERR = -1,
    KX_ERR_NOT_FOUND = -2,
    KX_ERR_ARG = -3,
    KX_ERR_MISSING_FILE = -21,
    KX_ERR_NO_GRAPHICS = -1200,
    KX_ERR_NO_INTERSECTION = -1812,
    KX_NOT_BUILT = -9000 /* the function belongs to a part of the engine not built yet */
};

/* Display units of Kxi_SetUnit / Kxi_GetUnit. */
enum { KX_UNIT_MM = 0, KX_UNIT_CM = 1, KX_UNIT_M = 2, KX_UNIT_INCH = 3, KX_UNIT_SHAKU = 4 };

/* Shape kinds. */
enum {
    KX_SHAPE_POLYHEDRON = 0,
    KX_SHAPE_SPHERE = 1,
    KX_SHAPE_BOX = 2,
    KX_SHAPE_CYLINDER = 3,
    KX_SHAPE_PRISM = 4,
    KX_SHAPE_RING = 5,
    KX_SHAPE_REVOLUTION = 6,
    KX_SHAPE_EXTRUSION = 7,
    KX_SHAPE_SWEEP = 8,
    KX_SHAPE_WALL = 9,
    KX_SHAPE_ROOF = 10,
    KX_SHAPE_PLUGIN = 11
};

/* Panes. */
enum { KX_PANE_FRONT = 0, KX_PANE_SIDE = 1, KX_PANE_PLAN = 2, KX_PANE_PERSPECTIVE = 3 };

/* Text mode reported by Kxi_GetExtEnv(KX_ENV_TEXT_MODE): names go into 260-byte buffers. */
#define KX_ENV_TEXT_MODE 0x20000002
#define KX_ENV_MISSING_FILE 0x10000004
#define KX_TEXT_CAPACITY 260
