/* Files: model files, scene scripts, light sets, colour files, DXF, the search paths.
 *
 * A model file (.k3d, .qwm) is a bitmap picture, then the engine's body, then whatever a caller
 * appends (a PNG picture, for instance), which readers ignore. The body starts with a header
 * chunk, so the header queries read only that and neither need nor touch a loaded scene.
 * Loads fail with KX_ERR_NO_FILE (the file cannot be read), KX_ERR_NOT_MODEL (no model body),
 * KX_ERR_VERSION (a body version this engine does not read) or KX_ERR_DAMAGED (a truncated or
 * inconsistent body). Every file is written atomically. */
#pragma once

#include "kx3d_types.h"

enum { KX_ERR_NO_FILE = -2, KX_ERR_NOT_MODEL = -11, KX_ERR_VERSION = -14, KX_ERR_DAMAGED = -19 };
/* Kxi_DXFRead of a binary DXF. */
enum { KX_ERR_BINARY_DXF = -12 };

/* Model body version written by this engine (14: every chunk carries a CRC-32); files below 13
 * are old files. */
#define KX_MODEL_VERSION 14

/* Loads a model: target -1 replaces the scene and returns 0, else the file's top part becomes a
 * new child of `target` and its id is returned. `dataOffset` is the picture size measured by
 * Kxi_GetBmpSize (0 for none); comment (260 bytes) and saveOption may be null. */
KXAPI int32_t Kxi_LoadFile(int32_t target, const char* path, char* comment, int32_t dataOffset,
                           int32_t* saveOption);
/* Writes the subtree of `part` behind the `dataOffset` bytes of picture already at `path` (with 0,
 * from the start of the file). Fails with KX_ERR_MISSING_FILE when a referenced file is missing
 * and ext-env switch 14 is on; Kxi_GetExtEnvString(KX_ENV_MISSING_FILE) then names it. Fails
 * with KX_ERR_DAMAGED, the file at `path` left as it was, when the subtree holds an infinite or
 * NaN number, which no load would accept. */
KXAPI int32_t Kxi_SaveFile(int32_t part, const char* path, const char* comment, int32_t dataOffset,
                           int32_t saveOption);
/* Body version of the last model loaded. */
KXAPI int32_t Kxi_GetLastFileVersion(void);
/* Header queries: title (64 bytes) and comment (256 bytes). */
KXAPI int32_t Kxi_GetFileComment(const char* path, int32_t dataOffset, char* title, char* comment);
/* The two text attributes: the top part's name (260 bytes) and the comment (1024 bytes). */
KXAPI int32_t Kxi_GetFileAttribute(const char* path, char* title, char* text);
/* The saved subtree's box in its parent's coordinates, then the top part's own box. */
KXAPI int32_t Kxi_GetBoundaryFromFileEx(const char* path, KxVec3* minCorner, KxVec3* maxCorner,
                                        KxVec3* ownMin, KxVec3* ownMax);
/* Opens a file's header for Kxi_GetExtendBlockEx/DataEx with index -1 (the file level) or 0 (its
 * top part) and Kxi_GetPartsDefInfoEx(-1, ...), until Kxi_CloseExtendBlock. `text` (260 bytes)
 * gets the comment; the counts get the number of blocks at each level. */
KXAPI int32_t Kxi_OpenExtendBlock(const char* path, int32_t mode, int32_t* fileBlocks, char* text,
                                  int32_t* partBlocks);
KXAPI int32_t Kxi_CloseExtendBlock(void);
/* 0: loads leave the extension blocks of the file out; 1 (default): they are read. */
KXAPI int32_t Kxi_SetBlockReadFlg(int32_t flag);

/* Search paths: kind 0 the loader's temporary stack, kind 1 the user's list. SetSearchPath
 * inserts in front of `index`, or appends with -1. */
KXAPI int32_t Kxi_SetSearchPath(int32_t kind, int32_t index, const char* path);
KXAPI int32_t Kxi_DeleteSearchPath(int32_t kind, int32_t index);
KXAPI int32_t Kxi_ChangeSearchPath(int32_t kind, int32_t index, const char* path);
KXAPI int32_t Kxi_ClearSearchPath(int32_t kind);
KXAPI int32_t Kxi_SwapSearchPath(int32_t kind, int32_t index1, int32_t index2);
KXAPI int32_t Kxi_GetSearchPath(int32_t kind, int32_t index, char* path);
KXAPI int32_t Kxi_GetSearchPathNum(int32_t kind);
/* The long form of a path into `buffer` of `size` bytes; its length, or KX_ERR_NO_FILE when no
 * entry is there and KX_ERR_ARG when the buffer cannot hold it with its NUL. Names are never
 * shortened here, so the long form of an existing entry is its path as given. */
KXAPI int32_t Mci_GetLongPathName(const char* path, char* buffer, int32_t size);

/* Scene scripts (.qws), text or binary: the script's root part becomes `part` (-1 the top part;
 * its offset and name), its shapes a model of the part and its child parts children of it; further
 * top-level parts become further children. Its colours, textures and lights are added to the
 * scene, its viewpoints to the registered views (list 1), its walk paths as new paths, its sensors
 * to `part`, a part's motion to that part's model, and a background's colour to its pane. Meshes
 * keep their normals and per-vertex texture coordinates; a shape's texture letters lay its texture
 * (a texture of its own when they differ from the texture's mapping). A script that cannot be read
 * whole changes nothing. 0 when loaded. */
KXAPI int32_t Kxi_LoadScript(int32_t part, const char* path, int32_t reserved);
KXAPI int32_t Kxi_LoadScriptFromMemory(int32_t part, const void* bytes, int32_t size,
                                       int32_t reserved);
KXAPI int32_t Kxi_LoadWizardScript(int32_t part, const char* path, int32_t reserved);
/* The script's shapes, placed by its parts, become the faces of plug-in shape (model, shape),
 * which takes their extent as its size. */
KXAPI int32_t Kxi_LoadPluginScript(int32_t level, int32_t model, int32_t shape, const char* path,
                                   int32_t reserved);

/* Light sets (.klt, the scene-preset ini layout) of the lights that belong to no part. A load
 * puts the set's first light into light 0 and the others into new lights, in place of the
 * scene's other partless lights. The two trailing arguments are kept and ignored. */
KXAPI int32_t Kxi_SaveLightFile(const char* path, int32_t lights, int32_t mode);
KXAPI int32_t Kxi_LoadLightFile(const char* path, int32_t lights, int32_t mode);
/* Colour files (.qwc): the colour record and name behind the `bmpLength` bytes of picture. */
KXAPI int32_t Kxi_SaveColorFile(const char* path, int32_t bmpLength, const KxColorInfo* info,
                                const char* name);
KXAPI int32_t Kxi_LoadColorFile(const char* path, int32_t bmpLength, KxColorInfo* info, char* name);
/* The part tree below `part` as "parent|key|text|childFlag" lines (keys P<part>, M<model>). */
KXAPI int32_t Kxi_PartsDirInfFileOut(int32_t part, const char* path);
/* The texture and sound files the model uses, one path a line. */
KXAPI int32_t Kxi_GetUsingFileList(const char* textureList, const char* soundList);

/* Reads an ASCII DXF into a new child part of `target` and returns it: 3DFACE faces (`faces`),
 * polyface and mesh POLYLINEs (`meshes`), LWPOLYLINE and POLYLINE with a thickness as walls
 * (`polylines`, bulged segments as arcs); INSERTs place their blocks, nested ones included;
 * coordinates in the unit code `unit`. A drawing whose inserts would expand beyond reason, or
 * with a flag or count no int holds, is refused with KX_ERR_DAMAGED; a polyface face with an
 * index that names no vertex is left out. */
KXAPI int32_t Kxi_DXFRead(const char* path, int32_t faces, int32_t polylines, int32_t meshes,
                          int32_t unit, int32_t target);

/* Render information of a part (kept as its extension block 331): switches its shapes pass to
 * the renderer, inherited down the tree by the caller. */
typedef struct {
    int32_t version;       /* 1 */
    int32_t noLightShield; /* 1: the part's shapes cast no shadow on other shapes */
    int32_t noDiffuse;     /* 1: no shadow falls on the part's shapes */
} KxExtendRenderInfo;
/* 0 when the part has render information; `info` is filled. */
KXAPI int32_t Kxi_GetExtendRenderInfoEx(int32_t part, KxExtendRenderInfo* info);
KXAPI int32_t Kxi_SetExtendRenderInfoEx(int32_t part, const KxExtendRenderInfo* info);

/* Writes the render scene (.qwb) of `level` for an output of width x height pixels: a model
 * file without a picture, so Kxi_LoadFile(-1, path, ...) reads it as a scene, holding the
 * level's subtree in its place in the world, the current camera as view list 0, the lights
 * with their ray-trace modes, the shapes' render attributes and a record of the output size,
 * the layout version, the hidden-level mode for output, the wall mask (ext-env 13), the white
 * model switch and the perspective pane's background colour. 0 when written. */
KXAPI int32_t Kxi_RaytraceFileOut(int32_t level, const char* path, int32_t width, int32_t height);
/* Layout version recorded in the render scenes written from now on (2 by default). */
KXAPI int32_t Kxi_SetRaytraceFileVersion(int32_t version);
