// The exported interface of the floor-plan object database: the flat "Mdi_" functions that the
// floor-plan host and the stairs builder call. Usable from C.
//
// Conventions of every function:
// - results are 32-bit: 0 or a positive count for success, a negative MDI_E_* code for failure;
//   functions that return a handle give 0 for failure;
// - checks run in this order: argument checks that need no object, the handle (-3), the kind
//   (-4), the remaining arguments, then the operation;
// - records (Info records, element lists) are fixed little-endian byte layouts passed by pointer
//   and copied; getters copy only into a non-null buffer and return the count either way, so a
//   caller asks for the size with a null buffer first;
// - enumerations advance a caller-owned cursor that starts at 0;
// - text is UTF-8 and zero-terminated;
// - nothing escapes as a C++ exception: an unexpected failure inside a call gives MDI_E_STORE
//   (or the handle 0).
// The record layouts are documented with their typed forms in planbase/info_records.h and
// planbase/elements.h. Every function is also reachable by its ordinal (planbase/ordinals.h).
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define MDI_EXPORT __attribute__((visibility("default")))

// Object handle: table slot in bits 0-23, object kind in bits 24-31; 0 is no object.
typedef uint32_t MdiObjectHandle;
typedef int32_t MdiResult;

enum MdiResultCode {
    MDI_OK = 0,
    MDI_E_STORE = -1,    // store failure
    MDI_E_ARGUMENT = -2, // null pointer, count below 1 or bad type argument
    MDI_E_HANDLE = -3,   // unknown handle
    MDI_E_KIND = -4,     // object of another kind
    MDI_E_SIZE = -5,     // negative size
    MDI_E_NO_NWID = -6,  // the object has no NWID
    MDI_E_ENTRY = -100,  // missing entry or failed store
    MDI_E_EXISTS = -102, // the entry exists already
    MDI_E_END = -103,    // end of an enumeration
    MDI_E_DORMER = -1024 // every operation of the dormer family
};

enum MdiObjectKind {
    MDI_KIND_ANY = -1,
    MDI_KIND_INSTANCE = 1,
    MDI_KIND_SITE = 2,
    MDI_KIND_HOUSE = 3,
    MDI_KIND_FLOOR = 4,
    MDI_KIND_EXTERIOR_WALL = 5,
    MDI_KIND_ROOM = 6,
    MDI_KIND_PILLAR = 7,
    MDI_KIND_BEAM = 8,
    MDI_KIND_STAIRS = 9,
    MDI_KIND_HOLE = 10,
    MDI_KIND_FITTING = 11,
    MDI_KIND_ROOF_GROUP = 12,
    MDI_KIND_ROOF = 13,
    MDI_KIND_DORMER = 14,
    MDI_KIND_SKYLIGHT = 15,
    MDI_KIND_NODE_PARTS = 16,
    MDI_KIND_FILE_PARTS = 17,
    MDI_KIND_APP_OBJECT = 18,
    MDI_KIND_SITE_REGION = 19,
    MDI_KIND_NONE_20 = 20,
    MDI_KIND_WALL_EXPANSION = 21,
    MDI_KIND_WALL_DIVISION = 22,
    MDI_KIND_COVED_CEILING = 23,
    MDI_KIND_SLOPE_CEILING = 24
};

// Record sizes in bytes.
enum MdiRecordSize {
    MDI_SIZE_APP_OBJECT_INFO = 8,
    MDI_SIZE_INSTANCE_INFO = 16,
    MDI_SIZE_SITE_INFO = 32,
    MDI_SIZE_SITE_INFO_EX = 48,
    MDI_SIZE_SITE_REGION_INFO = 96,
    MDI_SIZE_HOUSE_INFO = 16,
    MDI_SIZE_FLOOR_INFO = 48,
    MDI_SIZE_ROOM_INFO = 144,
    MDI_SIZE_PILLAR_INFO = 80,
    MDI_SIZE_BEAM_INFO = 80,
    MDI_SIZE_STAIRS_INFO = 112,
    MDI_SIZE_FITTING_INFO = 328,
    MDI_SIZE_HOLE_INFO = 64,
    MDI_SIZE_EXPANSION_WALL_INFO = 56,
    MDI_SIZE_WALL_DIVISION_INFO = 56,
    MDI_SIZE_ROOF_GROUP_INFO = 44,
    MDI_SIZE_ROOF_INFO = 80,
    MDI_SIZE_SKYLIGHT_INFO = 120,
    MDI_SIZE_EXTERNAL_WALL_INFO = 20,
    MDI_SIZE_NODE_PARTS_INFO = 96,
    MDI_SIZE_FILE_PARTS_INFO = 352,
    MDI_SIZE_COVED_CEILING_INFO = 8,
    MDI_SIZE_SLOPE_CEILING_INFO = 16,
    // Element records.
    MDI_SIZE_POINT2D = 16,
    MDI_SIZE_WALL_SEGMENT = 48,
    MDI_SIZE_COVED_CEILING_LEVEL = 32,
    MDI_SIZE_STAIRS_BLOCK = 24,
    MDI_SIZE_ROOF_WALL_RECORD = 16,
    MDI_SIZE_MATERIAL_RECORD = 8,
    MDI_SIZE_TEXTURE_RECORD = 272,
    MDI_SIZE_COLOR_RECORD = 292
};

// Tree and lookup.
MDI_EXPORT int32_t Mdi_QueryObjectType(MdiObjectHandle object);
MDI_EXPORT MdiObjectHandle Mdi_FindObject(int32_t nwid);
MDI_EXPORT MdiObjectHandle Mdi_GetParentObject(MdiObjectHandle object);
MDI_EXPORT void Mdi_DeleteObject(MdiObjectHandle object);
MDI_EXPORT MdiObjectHandle Mdi_EnumObjects(MdiObjectHandle parent, int32_t kind, int32_t* cursor);
MDI_EXPORT int32_t Mdi_GetObjectNWID(MdiObjectHandle object);
MDI_EXPORT MdiObjectHandle Mdi_GetRootObject(MdiObjectHandle object);
MDI_EXPORT MdiObjectHandle Mdi_CreateObject(MdiObjectHandle parent, int32_t kind);
MDI_EXPORT MdiObjectHandle Mdi_CreateInstance(void);

// Kind-specific creation under a parent.
MDI_EXPORT MdiObjectHandle Mdi_CreateSite(MdiObjectHandle parent);
MDI_EXPORT MdiObjectHandle Mdi_CreateSiteRegion(MdiObjectHandle parent);
MDI_EXPORT MdiObjectHandle Mdi_CreateHouse(MdiObjectHandle parent);
MDI_EXPORT MdiObjectHandle Mdi_CreateFloor(MdiObjectHandle parent);
MDI_EXPORT MdiObjectHandle Mdi_CreateRoom(MdiObjectHandle parent);
MDI_EXPORT MdiObjectHandle Mdi_CreatePillar(MdiObjectHandle parent);
MDI_EXPORT MdiObjectHandle Mdi_CreateBeam(MdiObjectHandle parent);
MDI_EXPORT MdiObjectHandle Mdi_CreateStairs(MdiObjectHandle parent);
MDI_EXPORT MdiObjectHandle Mdi_CreateFitting(MdiObjectHandle parent);
MDI_EXPORT MdiObjectHandle Mdi_CreateHole(MdiObjectHandle parent);
MDI_EXPORT MdiObjectHandle Mdi_CreateExpansionWall(MdiObjectHandle parent);
MDI_EXPORT MdiObjectHandle Mdi_CreateRoofGroup(MdiObjectHandle parent);
MDI_EXPORT MdiObjectHandle Mdi_CreateRoof(MdiObjectHandle parent);
MDI_EXPORT MdiObjectHandle Mdi_CreateDormer(MdiObjectHandle parent);
MDI_EXPORT MdiObjectHandle Mdi_CreateSkylight(MdiObjectHandle parent);
MDI_EXPORT MdiObjectHandle Mdi_CreateExternalWall(MdiObjectHandle parent);
MDI_EXPORT MdiObjectHandle Mdi_CreateCovedCeiling(MdiObjectHandle parent);
MDI_EXPORT MdiObjectHandle Mdi_CreateSlopeCeiling(MdiObjectHandle parent);

// Info records: setters copy the record's full size in (a null record zeroes it), getters copy it
// out (a null buffer copies nothing). Result 0, -3 or -4.
#define MDI_DECLARE_INFO(Name)                                                                     \
    MDI_EXPORT int32_t Mdi_Set##Name##Info(MdiObjectHandle object, const void* record);            \
    MDI_EXPORT int32_t Mdi_Get##Name##Info(MdiObjectHandle object, void* buffer);
MDI_DECLARE_INFO(AppObject)
MDI_DECLARE_INFO(Instance)
MDI_DECLARE_INFO(Site)
MDI_DECLARE_INFO(SiteRegion)
MDI_DECLARE_INFO(House)
MDI_DECLARE_INFO(Floor)
MDI_DECLARE_INFO(Room)
MDI_DECLARE_INFO(Pillar)
MDI_DECLARE_INFO(Beam)
MDI_DECLARE_INFO(Stairs)
MDI_DECLARE_INFO(Fitting)
MDI_DECLARE_INFO(Hole)
MDI_DECLARE_INFO(ExpansionWall)
MDI_DECLARE_INFO(RoofGroup)
MDI_DECLARE_INFO(Roof)
MDI_DECLARE_INFO(Skylight)
MDI_DECLARE_INFO(ExternalWall)
MDI_DECLARE_INFO(NodeParts)
MDI_DECLARE_INFO(FileParts)
MDI_DECLARE_INFO(CovedCeiling)
MDI_DECLARE_INFO(SlopeCeiling)
#undef MDI_DECLARE_INFO
MDI_EXPORT int32_t Mdi_SetSiteInfoEx(MdiObjectHandle object, const void* record);
MDI_EXPORT int32_t Mdi_GetSiteInfoEx(MdiObjectHandle object, void* buffer);

// Outlines and element lists. Points are 16-byte records (x, y doubles).
#define MDI_DECLARE_LIST(Name)                                                                     \
    MDI_EXPORT int32_t Mdi_Set##Name(MdiObjectHandle object, const void* records, int32_t count);  \
    MDI_EXPORT int32_t Mdi_Get##Name(MdiObjectHandle object, void* buffer);
MDI_DECLARE_LIST(SiteShape)
MDI_DECLARE_LIST(SiteRegionShape)
MDI_DECLARE_LIST(RoomShape)
MDI_DECLARE_LIST(CovedCeilingShape)
MDI_DECLARE_LIST(SlopeCeilingShape)
MDI_DECLARE_LIST(ExternalWalls)
MDI_DECLARE_LIST(RoomWall)
MDI_DECLARE_LIST(ExpansionWalls)
MDI_DECLARE_LIST(CovedCeilingLevels)
MDI_DECLARE_LIST(StairsBlocks)
MDI_DECLARE_LIST(HoleShape)
MDI_DECLARE_LIST(RoofShape)
MDI_DECLARE_LIST(RoofWall)
MDI_DECLARE_LIST(DormerShape)
#undef MDI_DECLARE_LIST
MDI_EXPORT int32_t Mdi_SetRoofEdgeFlags(MdiObjectHandle object, const int32_t* flags,
                                        int32_t count);
MDI_EXPORT int32_t Mdi_GetRoofEdgeFlags(MdiObjectHandle object, int32_t* buffer);
MDI_EXPORT int32_t Mdi_SetHoleShape2(MdiObjectHandle object, const void* points, int32_t count,
                                     int32_t type);
MDI_EXPORT int32_t Mdi_GetHoleShape2(MdiObjectHandle object, void* buffer, int32_t type);
MDI_EXPORT int32_t Mdi_SetPillarShape(MdiObjectHandle object, const void* points,
                                      const uint8_t* flags, int32_t count);
MDI_EXPORT int32_t Mdi_GetPillarShape(MdiObjectHandle object, void* buffer);
MDI_EXPORT int32_t Mdi_GetPillarShapeFlags(MdiObjectHandle object, uint8_t* buffer);
MDI_EXPORT int32_t Mdi_SetBeamShape(MdiObjectHandle object, const void* points,
                                    const uint8_t* flags, int32_t count);
MDI_EXPORT int32_t Mdi_GetBeamShape(MdiObjectHandle object, void* buffer);
MDI_EXPORT int32_t Mdi_GetBeamShapeFlags(MdiObjectHandle object, uint8_t* buffer);
// vertices and normals: 3 doubles per vertex; texture coordinates: 2 doubles per vertex; the
// vertex total is the sum of the face vertex counts.
MDI_EXPORT int32_t Mdi_AddObjectShape(MdiObjectHandle object, int32_t materialKey,
                                      const double* vertices, const double* normals,
                                      const double* textureCoords, const int32_t* faceCounts,
                                      int32_t faceCount);

// The dormer family: kept for the binary interface, every call answers MDI_E_DORMER.
MDI_EXPORT int32_t Mdi_SetDormerInfo(MdiObjectHandle object, const void* record, int32_t size);
MDI_EXPORT int32_t Mdi_GetDormerInfo(MdiObjectHandle object, void* buffer);
MDI_EXPORT int32_t Mdi_SetDormerRoofEdge(MdiObjectHandle object, const void* records,
                                         int32_t count);
MDI_EXPORT int32_t Mdi_GetDormerRoofEdge(MdiObjectHandle object, void* buffer);
MDI_EXPORT int32_t Mdi_SetDormerWallEdge(MdiObjectHandle object, const void* records,
                                         int32_t count);
MDI_EXPORT int32_t Mdi_GetDormerWallEdge(MdiObjectHandle object, void* buffer);

// Data entries.
MDI_EXPORT int32_t Mdi_CreateObjectDataEntry(MdiObjectHandle object, int32_t key);
MDI_EXPORT int32_t Mdi_DeleteObjectDataEntry(MdiObjectHandle object, int32_t key);
MDI_EXPORT int32_t Mdi_EnumObjectDataEntry(MdiObjectHandle object, int32_t* key, int32_t* cursor);
MDI_EXPORT int32_t Mdi_SetObjectData(MdiObjectHandle object, int32_t key, const void* data,
                                     int32_t length, int32_t create);
MDI_EXPORT int32_t Mdi_GetObjectData(MdiObjectHandle object, int32_t key, void* buffer);

// Material slots (8-byte material records).
MDI_EXPORT int32_t Mdi_SetObjectMaterial(MdiObjectHandle object, int32_t key, const void* record);
MDI_EXPORT int32_t Mdi_EnumObjectMaterials(MdiObjectHandle object, int32_t* key, int32_t* cursor);
MDI_EXPORT int32_t Mdi_GetObjectMaterial(MdiObjectHandle object, int32_t key, void* buffer);

// Part names. The getter copies the name and its terminating zero and returns its byte length.
MDI_EXPORT int32_t Mdi_SetObjectPartName(MdiObjectHandle object, int32_t key, const char* text);
MDI_EXPORT int32_t Mdi_GetObjectPartName(MdiObjectHandle object, int32_t key, char* buffer);
MDI_EXPORT int32_t Mdi_EnumObjectPartName(MdiObjectHandle object, int32_t* key, int32_t* cursor);

// Registries of a root: textures (272-byte records), colours (292-byte records), room names.
MDI_EXPORT int32_t Mdi_RegisterTexture(MdiObjectHandle root, int32_t key, const void* record);
MDI_EXPORT int32_t Mdi_RegisterColor(MdiObjectHandle root, int32_t key, const void* record);
MDI_EXPORT int32_t Mdi_UnregisterTexture(MdiObjectHandle root, int32_t key);
MDI_EXPORT int32_t Mdi_UnregisterColor(MdiObjectHandle root, int32_t key);
MDI_EXPORT int32_t Mdi_GetTexture(MdiObjectHandle root, int32_t key, void* buffer);
MDI_EXPORT int32_t Mdi_GetColor(MdiObjectHandle root, int32_t key, void* buffer);
MDI_EXPORT int32_t Mdi_EnumTextures(MdiObjectHandle root, int32_t* key, int32_t* cursor);
MDI_EXPORT int32_t Mdi_EnumColors(MdiObjectHandle root, int32_t* key, int32_t* cursor);
MDI_EXPORT int32_t Mdi_RegisterRoomName(MdiObjectHandle root, int32_t roomType, const char* text);

// Build-up sessions. Begin: 0, or -3 when the handle is not a root; flags bit 0 keeps the loaded
// plug-ins. Buildup3DObject: the shape generation's result; -1 no object with that NWID or a kind
// without shapes, -3 no session, -4 no analysis for the site or no floor, -5 the floor has no
// analysis. End: 1, -3 not a root, -1 no session.
MDI_EXPORT int32_t Mdi_BeginBuildup(MdiObjectHandle root);
MDI_EXPORT int32_t Mdi_BeginBuildupEx(MdiObjectHandle root, int32_t mode, int32_t flags,
                                      int32_t reserved);
MDI_EXPORT int32_t Mdi_Buildup3DObject(int32_t value, int32_t nwid);
MDI_EXPORT int32_t Mdi_EndBuildup(MdiObjectHandle root);

#ifdef __cplusplus
}
#endif
