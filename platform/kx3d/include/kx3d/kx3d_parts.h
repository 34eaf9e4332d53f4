/* Part tree, models, part switches and attribute records. Part 0 is the root. */
#pragma once

#include "kx3d_types.h"

/* Depth-first walk over all parts; -1 ends it. */
KXAPI int32_t Kxi_GetTopPartsIndex(void);
KXAPI int32_t Kxi_GetNextPartsIndex(void);
/* Highest part id in use. */
KXAPI int32_t Kxi_GetLastPartsIndex(void);
KXAPI int32_t Kxi_GetPartsNum(void);
/* 0 for an existing part, negative otherwise. */
KXAPI int32_t Kxi_CheckPartsIndex(int32_t part);
/* 0 for the root and its direct children, 1 for deeper parts, negative for none. */
KXAPI int32_t Kxi_IsTopParts(int32_t part);
KXAPI int32_t Kxi_GetParentPartsIndex(int32_t part);
KXAPI int32_t Kxi_GetChildPartsNum(int32_t part);
KXAPI int32_t Kxi_GetChildPartsIndex(int32_t part, int32_t index);
KXAPI int32_t Kxi_CreateChildParts(int32_t parent);
KXAPI int32_t Kxi_DeleteParts(int32_t part);
/* Takes the part out of the model: not drawn, not counted, kept for undo. */
KXAPI int32_t Kxi_HideParts(int32_t part);
/* A copy of the part's branch under the same parent (mode 1: sharing the models). */
KXAPI int32_t Kxi_CopyParts(int32_t part, int32_t mode);
KXAPI int32_t Kxi_MoveParts(int32_t part, int32_t newParent);
/* Splits the faces of the part's branch into pieces no longer than maxLength millimetres (a
 * setting the caller keeps in millimetres, whatever the display unit); -1 undoes it. */
KXAPI int32_t Kxi_DivideParts(int32_t part, int32_t maxLength);
/* 1 when child lies in part's branch; with the deleted-parts handle, 1 when part was deleted. */
KXAPI int32_t Kxi_DoesContainParts(int32_t part, int32_t child);
KXAPI int32_t Kxi_GetPartsName(int32_t part, char* name);
KXAPI int32_t Kxi_SetPartsName(int32_t part, const char* name);
KXAPI int32_t Kxi_GetPartsOffset(int32_t part, KxVec3* position, KxVec3* rotation, KxVec3* size);
KXAPI int32_t Kxi_SetPartsOffset(int32_t part, const KxVec3* position, const KxVec3* rotation,
                                 const KxVec3* size);
/* Kinds 0/1: min/max of the placed branch in the parent's frame; 2/3: own unscaled box. */
KXAPI int32_t Kxi_GetPartsBoundary(int32_t part, int32_t kind, KxVec3* out);
KXAPI int32_t Kxi_GetCurrentBoundary(KxVec3* minimum, KxVec3* maximum);
/* Turns v in place by a rotation in degrees about x, y and z. */
KXAPI int32_t Kxi_GetRotatedVector(const KxVec3* rotation, KxVec3* v);
/* 0 when the current part changed to part, 1 when it was current already, -1 for no part. */
KXAPI int32_t Kxi_SetCurrentParts(int32_t part);
KXAPI int32_t Kxi_SetAllocateLayer(int32_t part);
KXAPI int32_t Kxi_GetPartsDisp(int32_t part, int32_t* state);
/* 1 shown, 0 hidden; part -1 sets every part (any state but 0 shows). */
KXAPI int32_t Kxi_SetPartsDisp(int32_t part, int32_t state);
KXAPI int32_t Kxi_GetPartsVisibleGroup(int32_t part, int32_t* group, int32_t* reserved);
KXAPI int32_t Kxi_SetPartsVisibleGroup(int32_t part, int32_t group);
KXAPI int32_t Kxi_GetPartsLayerDispSW(int32_t part, int32_t* value);
KXAPI int32_t Kxi_SetPartsLayerDispSW(int32_t part, int32_t value);
KXAPI int32_t Kxi_GetPartsDrawType(int32_t part, int32_t* type);
KXAPI int32_t Kxi_SetPartsDrawType(int32_t part, int32_t type, int32_t reserved);
KXAPI int32_t Kxi_GetPartsDrawTypeEnabled(void);
KXAPI int32_t Kxi_SetPartsDrawTypeEnabled(int32_t on);
KXAPI int32_t Kxi_GetPartsHandleControlSW(int32_t part, int32_t* move, int32_t* rotate,
                                          int32_t* size);
KXAPI int32_t Kxi_SetPartsHandleControlSW(int32_t part, int32_t move, int32_t rotate, int32_t size);
/* A hyperlink (target and shown text, 1024 bytes each) or an inline file (520 bytes) and its
 * value, as scene files bring them; -1 when the part has none. */
KXAPI int32_t Kxi_GetPartsAnchor(int32_t part, char* target, char* text);
KXAPI int32_t Kxi_GetPartsInline(int32_t part, char* file, int32_t* value);
/* The 344-byte parts-definition record: double at 328 (mounting height), unit byte at 341. */
KXAPI int32_t Kxi_GetPartsDefInfoEx(int32_t part, uint8_t* record);
KXAPI int32_t Kxi_BackupChildPartsIndices(int32_t part);
KXAPI int32_t Kxi_RestoreChildPartsIndices(int32_t part);

KXAPI int32_t Kxi_CreateModel(void);
KXAPI int32_t Kxi_AddModel(int32_t part, int32_t model);
KXAPI int32_t Kxi_DeleteModel(int32_t model);
KXAPI int32_t Kxi_DivorceModel(int32_t part);
KXAPI int32_t Kxi_GetPartsModelIndex(int32_t part);
KXAPI int32_t Kxi_GetParentPartsNum(int32_t model);
KXAPI int32_t Kxi_GetModelParentPartsIndex(int32_t model, int32_t index);
KXAPI int32_t Kxi_GetModelName(int32_t model, char* name);
KXAPI int32_t Kxi_SetModelName(int32_t model, const char* name);

/* Attribute records (fixed-field text up to 4095 bytes, maker text, linked files). */
KXAPI int32_t Kxi_CreateAttribute(void);
KXAPI int32_t Kxi_AddAttribute(int32_t model, int32_t attribute);
KXAPI int32_t Kxi_GetAttributeIndex(int32_t model);
KXAPI int32_t Kxi_GetModelAttributeIndex(int32_t model);
KXAPI int32_t Kxi_GetAttribute(int32_t attribute, char* text, int32_t* countTarget);
KXAPI int32_t Kxi_SetAttribute(int32_t attribute, const char* text, int32_t countTarget);
KXAPI int32_t Kxi_GetMakerAttribute(int32_t attribute, char* text);
KXAPI int32_t Kxi_SetMakerAttribute(int32_t attribute, const char* text);
KXAPI int32_t Kxi_DelAttributeInf(int32_t attribute);
KXAPI int32_t Kxi_GetObjectNum(int32_t attribute);
KXAPI int32_t Kxi_GetObject(int32_t attribute, int32_t index, char* path);
KXAPI int32_t Kxi_SetObject(int32_t attribute, int32_t index, const char* path);
KXAPI int32_t Kxi_DelObejectInf(int32_t attribute);
