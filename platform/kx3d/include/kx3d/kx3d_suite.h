/* Data the suite keeps in the model: wizard and plug-in records, work-part ids, extension
 * blocks (opaque byte strings by number on parts, part headers, shapes, colours and textures)
 * and the light information of light parts. */
#pragma once

#include "kx3d_types.h"

/* The wizard's parameter file is kept with the part; Get writes it back to paramPath. */
KXAPI int32_t Kxi_GetWizard(int32_t part, int32_t* id, char* name, char* exePath,
                            const char* paramPath);
KXAPI int32_t Kxi_SetWizard(int32_t part, int32_t id, const char* name, const char* exePath,
                            const char* paramPath);
/* The parameter data as a blob: size query with a null buffer first. */
KXAPI int32_t Kxi_GetWizardEx(int32_t part, int32_t* id, char* name, char* exePath, int32_t* size,
                              void* data);
KXAPI int32_t Kxi_SetWizardEx(int32_t part, int32_t id, const char* name, const char* exePath,
                              int32_t size, const void* data);
KXAPI int32_t Kxi_ClearWizard(int32_t part);
KXAPI int32_t Kxi_GetWizardID(int32_t part);
/* Wizard table from the registry key WIZARD. */
KXAPI int32_t Kxi_GetWizardName(int32_t id, char* name);
KXAPI int32_t Kxi_GetWizardFirstNum(int32_t* count);
KXAPI int32_t Kxi_GetWizardExePathforName(const char* name, char* exePath);
KXAPI int32_t Kxi_GetWizardIconforName(const char* name, char* iconPath);
KXAPI int32_t Kxi_GetWizardPartsID(int32_t part);
KXAPI int32_t Kxi_ClearWizardPartsID(int32_t part);
KXAPI int32_t Kxi_GetWizardPartsNum(void);
KXAPI int32_t Kxi_GetWizardPartsNumEx(int32_t id);
/* Plug-in table from the registry key PLUGIN. */
KXAPI int32_t Kxi_GetPlugInFirstNum(int32_t* count);
KXAPI int32_t Kxi_GetPlugInNextNum(void);
KXAPI int32_t Kxi_GetPlugInName(int32_t id, char* name);
KXAPI int32_t Kxi_GetPlugInNumforName(const char* name);
KXAPI int32_t Kxi_GetPlugInExePath(int32_t id, char* exePath);
KXAPI int32_t Kxi_GetPlugInExePathforName(const char* name, char* exePath);
KXAPI int32_t Kxi_GetPlugin(int32_t model, int32_t shape, int32_t* id, char* name, char* exePath,
                            const char* paramPath);
KXAPI int32_t Kxi_SetPlugin(int32_t model, int32_t shape, int32_t id, const char* name,
                            const char* exePath, const char* paramPath);
KXAPI int32_t Kxi_GetWorkPartsID(int32_t part, int32_t* id, int32_t* flags);
KXAPI int32_t Kxi_SetWorkPartsID(int32_t part, int32_t id, int32_t flags);

/* Part blocks: 0 when the block exists (size written), -2 with size 0 when not. */
KXAPI int32_t Kxi_GetPartsExtendBlockEx(int32_t part, int32_t number, int32_t* size);
KXAPI int32_t Kxi_GetPartsExtendBlockDataEx(int32_t part, int32_t number, void* buffer);
KXAPI int32_t Kxi_SetPartsExtendBlockDataEx(int32_t part, int32_t number, const void* data,
                                            int32_t size);
KXAPI int32_t Kxi_DeletePartsExtendBlockEx(int32_t part, int32_t number);
/* Header-level blocks of a part (the file-level blocks of its source file). */
KXAPI int32_t Kxi_GetExtendBlockEx(int32_t part, int32_t number, int32_t* size);
KXAPI int32_t Kxi_GetExtendBlockDataEx(int32_t part, int32_t number, void* buffer);
KXAPI int32_t Kxi_SetExtendBlockDataEx(int32_t part, int32_t number, const void* data,
                                       int32_t size);
KXAPI int32_t Kxi_SetPartsHeaderExtendBlockDataEx(int32_t part, int32_t number, const void* data,
                                                  int32_t size);
/* Shape, colour and texture blocks: the Get calls return the block's size (query with a null
 * buffer), copying at most size bytes; negative when there is none. */
KXAPI int32_t Kxi_GetShapeExtendBlockData(int32_t model, int32_t shape, int32_t number,
                                          void* buffer, int32_t size);
KXAPI int32_t Kxi_SetShapeExtendBlockData(int32_t model, int32_t shape, int32_t number,
                                          const void* data, int32_t size, int32_t reserved);
KXAPI int32_t Kxi_GetShapeExtendBlockNum(int32_t model, int32_t shape);
KXAPI int32_t Kxi_GetColorExtendBlockData(int32_t color, int32_t number, void* buffer,
                                          int32_t size);
KXAPI int32_t Kxi_SetColorExtendBlockData(int32_t color, int32_t number, const void* data,
                                          int32_t size, int32_t reserved);
KXAPI int32_t Kxi_GetColorExtendBlockNum(int32_t color);
/* Number of the index-th block. */
KXAPI int32_t Kxi_GetColorExtendBlockID(int32_t color, int32_t index);
KXAPI int32_t Kxi_DeleteColorExtendBlock(int32_t color, int32_t number);
KXAPI int32_t Kxi_GetTextureExtendBlockData(int32_t texture, int32_t number, void* buffer,
                                            int32_t size);
KXAPI int32_t Kxi_SetTextureExtendBlockData(int32_t texture, int32_t number, const void* data,
                                            int32_t size, int32_t reserved);
KXAPI int32_t Kxi_GetTextureExtendBlockNum(int32_t texture);
KXAPI int32_t Kxi_GetTextureExtendBlockID(int32_t texture, int32_t index);
KXAPI int32_t Kxi_DeleteTextureExtendBlock(int32_t texture, int32_t number);
/* 0 when filled, negative when the part has no light information. */
KXAPI int32_t Kxi_GetExtendLightInfoEx(int32_t part, KxExtendLightInfo* info);
KXAPI int32_t Kxi_SetExtendLightInfoEx(int32_t part, const KxExtendLightInfo* info);
