/* Colours, textures and their mappings, and the material changer.
 * Mapping methods 0-3 parallel, cylinder, sphere, box (+4: extents are sizes in the display
 * unit); direction 0 z, 1 y, 2 x; modulation bits 1 lit, 2 black is transparent, 4 sticker. */
#pragma once

#include "kx3d_types.h"

KXAPI int32_t Kxi_CreateColor(void);
KXAPI int32_t Kxi_DelColor(int32_t color);
/* 0 when filled. */
KXAPI int32_t Kxi_GetColor(int32_t color, KxColorInfo* info, char* name);
KXAPI int32_t Kxi_SetColor(int32_t color, const KxColorInfo* info, const char* name);
KXAPI int32_t Kxi_GetTopColorIndex(char* name);
KXAPI int32_t Kxi_GetNextColorIndex(char* name);
KXAPI int32_t Kxi_GetMaxColorNum(void);
/* Number of shapes and parts using the colour (scope 0: the whole model). */
KXAPI int32_t Kxi_GetColorUsed(int32_t scope, int32_t color);
/* Uses of the colour in the model; scope bit 2 adds those in the cut-and-copy buffer. */
KXAPI int32_t Kxi_GetColorUsedNumEx(int32_t color, int32_t scope);
KXAPI int32_t Kxi_SetCurrentColor(int32_t color);
KXAPI int32_t Kxi_GetShapeColor(int32_t model, int32_t shape);
KXAPI int32_t Kxi_SetShapeColor(int32_t model, int32_t shape, int32_t color);
KXAPI int32_t Kxi_GetPartsColor(int32_t part);
KXAPI int32_t Kxi_SetPartsColor(int32_t part, int32_t color);

KXAPI int32_t Kxi_CreateTexture(const char* path);
KXAPI int32_t Kxi_DeleteTexture(int32_t texture);
KXAPI int32_t Kxi_CheckTextureIndex(int32_t texture);
KXAPI int32_t Kxi_GetMaxTextureNum(void);
/* Texture of a face group (list), or of the shape for list -1. */
KXAPI int32_t Kxi_GetTexture(int32_t model, int32_t shape, int32_t list, int32_t r1, int32_t r2);
/* The texture's picture in the shared image cache (textures of one file share it); negative when
 * the file cannot be read (BMP, JPEG, PNG, GIF and texture files are read). */
KXAPI int32_t Kxi_GetImageIndex(int32_t texture);
KXAPI int32_t Kxi_GetTextureInfo(int32_t texture, int32_t* method, int32_t* direction, float* hDiv,
                                 float* vDiv, int32_t* modulation, int32_t* reverse, float* rotate);
KXAPI int32_t Kxi_SetTextureInfo(int32_t texture, int32_t method, int32_t direction, float hDiv,
                                 float vDiv, int32_t modulation, int32_t reverse, float rotate);
KXAPI int32_t Kxi_GetTextureOffset(int32_t texture, float* x, float* y);
KXAPI int32_t Kxi_SetTextureOffset(int32_t texture, float x, float y);
/* Full path, up to 519 bytes. */
KXAPI int32_t Kxi_GetTextureFilename(int32_t texture, char* path);
KXAPI int32_t Kxi_GetTextureName(int32_t texture, char* name);
KXAPI int32_t Kxi_GetTextureUsed(int32_t texture);
/* The opacity level leaves as one byte, so a caller's byte and a zeroed 32-bit field both read it.
 */
KXAPI int32_t Kxi_GetTextureTransRefInfo(int32_t texture, int32_t* kind, uint8_t* opacity,
                                         double* refraction, int32_t* reflectance);
KXAPI int32_t Kxi_SetTextureTransRefInfo(int32_t texture, int32_t kind, int32_t opacity,
                                         double refraction, int32_t reflectance);
KXAPI int32_t Kxi_GetTextureSpecularEmission(int32_t texture, float* specular, float* emission,
                                             float* power);
KXAPI int32_t Kxi_SetTextureSpecularEmission(int32_t texture, const float* specular,
                                             const float* emission, float power);
KXAPI int32_t Kxi_GetTextureBumpInfo(int32_t texture, int32_t* kind, float* amount);
KXAPI int32_t Kxi_ChangeTextureImage(int32_t texture, const char* path);
/* Empties the list of unreadable pictures (the textures asked about leave it) and frees pictures
 * no texture uses any more. */
KXAPI int32_t Kxi_ClearUnloadedTexture(int32_t reserved);
/* Textures whose picture cannot be read (missing or damaged), with the file; -1 ends the list. */
KXAPI int32_t Kxi_GetUnloadedImageTop(char* name);
KXAPI int32_t Kxi_GetUnloadedImageNext(char* name);
KXAPI int32_t Kxi_GetShapeTexture(int32_t model, int32_t shape);
KXAPI int32_t Kxi_SetShapeTexture(int32_t model, int32_t shape, int32_t texture);
KXAPI int32_t Kxi_RemoveShapeTexture(int32_t model, int32_t shape);
/* Texture coordinates from the mapping. */
KXAPI int32_t Kxi_CalcShapeTexture(int32_t model, int32_t shape);
/* Lays the computed coordinates on the shape's faces (reserved: 0); the shape keeps its present
 * texture. */
KXAPI int32_t Kxi_RestoreShapeTexture(int32_t model, int32_t shape, int32_t reserved);
KXAPI int32_t Kxi_ResizeShapeTexture(int32_t model, int32_t shape, float hDiv, float vDiv);
KXAPI int32_t Kxi_GetPrimitiveTexture(int32_t model, int32_t shape, int32_t list);
KXAPI int32_t Kxi_SetPrimitiveTexture(int32_t model, int32_t shape, int32_t list, int32_t texture);
KXAPI int32_t Kxi_RemovePrimitiveTexture(int32_t model, int32_t shape, int32_t list);
KXAPI int32_t Kxi_CalcPrimitiveTexture(int32_t model, int32_t shape, int32_t list);
KXAPI int32_t Kxi_ResizePrimitiveTexture(int32_t model, int32_t shape, int32_t list, float hDiv,
                                         float vDiv);
KXAPI int32_t Kxi_SetPartsTexture(int32_t part, int32_t texture);
KXAPI int32_t Kxi_RemovePartsTexture(int32_t part);
KXAPI int32_t Kxi_CalcPartsTexture(int32_t part);
/* The same for every shape of the part's branch. */
KXAPI int32_t Kxi_RestorePartsTexture(int32_t part, int32_t reserved);
KXAPI int32_t Kxi_PartsTexCopy(int32_t fromPart, int32_t toPart);
/* The shape keeps its present texture coordinates through later mapping changes. */
KXAPI int32_t Kxi_SetShapeHoldTCoord(int32_t model, int32_t shape);
KXAPI int32_t Kxi_ChkShapeHoldTCoord(int32_t model, int32_t shape);
KXAPI int32_t Kxi_GetEnvironmentMap(int32_t part);
KXAPI int32_t Kxi_SetEnvironmentMap(int32_t part, int32_t texture, int32_t reserved);
KXAPI int32_t Kxi_SetForceModulation(int32_t value);
/* Attribute tags of a texture file opened with the texture library (handle from its OpenKTB):
 * text into a 1024-byte buffer, or a number; negative when the key is missing. */
KXAPI int32_t Kxi_KTBGetAttributeData(intptr_t handle, const char* key, char* value);
KXAPI int32_t Kxi_KTBGetAttributeLong(intptr_t handle, const char* key, int32_t* value);
/* Measures a BMP picture, also one at the head of a model, colour or texture file: 0 when
 * measured; length is the picture's byte size (where the data behind it starts). A size that
 * does not fit or a bit depth other than 1, 4, 8, 16, 24 or 32 is KX_ERR. */
KXAPI int32_t Kxi_GetBmpSize(const char* path, int32_t* width, int32_t* height, int32_t* bits,
                             int32_t* length);

/* Material changer: swaps materials of floor-plan parts by work-part kind from a style file. */
KXAPI int32_t Kxi_SetOrgMaterial(void);
KXAPI int32_t Kxi_SetInterMaterial(const char* path, const char* file);
KXAPI int32_t Kxi_SetInterMaterialEx(const char* path, const char* file, int32_t room);
KXAPI int32_t Kxi_beginChangeMaterial(const char* styleFile);
KXAPI int32_t Kxi_ChangeMaterial(int32_t mode, int32_t part, int32_t roomFlags);
KXAPI int32_t Kxi_endChangeMaterial(void);
KXAPI int32_t Kxi_SetExtraColorModeByChanger(int32_t mode);
KXAPI int32_t Kxi_SetExtraSizeCodeByChanger(int32_t code);
