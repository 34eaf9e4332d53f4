/* Corelink ("Corelink.dll", libcorelink.so): the parts and texture catalogue beside the library
 * folders (update, keyword search, selection by category, folder and result list), the proxy
 * settings, and the online services' exports. Callers bind the 35 VD_ functions by name.
 *
 * Texts are NUL-terminated UTF-8; buffers belong to the caller, with the sizes given; window
 * handles are 32-bit window tokens (0 for none); integers are 32-bit. Exports return 1 for
 * success and 0 for failure unless stated. Everything runs on the caller's UI thread. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define VDAPI __attribute__((visibility("default")))

/* Kinds of files. */
#define VD_KIND_PARTS 0
#define VD_KIND_TEXTURES 1
#define VD_KIND_CHANGER 2
/* Hit lists of VD_GetAt. */
#define VD_LIST_CATALOGUE 0
#define VD_LIST_DATACENTER 1
#define VD_LIST_SELECTION 2
/* Sizes of the caller's buffers. */
#define VD_PATH_BUFFER 512
#define VD_PROXY_BUFFER 512

VDAPI int32_t VD_AddParts(const char* path);
VDAPI void VD_CountUp(const char* path);
VDAPI int32_t VD_EstOut(uint32_t owner);
VDAPI int32_t VD_FindDB(const char* keyword, const char* folder, int32_t kind, int32_t dcFollows);
VDAPI int32_t VD_FindDC(const char* keyword, int32_t layer, int32_t kind);
VDAPI void VD_GetAt(int32_t index, void* ignored, char* fileName, char* folder, int32_t list);
VDAPI void VD_GetAttr(int32_t index, char* a1, char* a2, char* a3, char* a4, char* a5, char* a6,
                      char* a7, char* a8, char* a9, char* a10, char* a11, char* a12, char* a13,
                      char* a14, char* a15, char* a16, char* a17, char* a18);
VDAPI void VD_GetAttrFit(int32_t index, char* a1, char* a2, char* a3, char* a4, char* a5,
                         char* a6, char* a7, char* a8, char* a9, char* a10, char* a11, char* a12,
                         char* a13, char* a14, char* a15, char* a16, char* a17, char* a18);
/* Bitmap handles (null for none). */
VDAPI void* VD_GetThumbnail(int32_t index);
/* A string from malloc holding the thumbnail file's path, which the caller frees; or null. */
VDAPI char* VD_GetThumbnailFile(int32_t index);
VDAPI void* VD_GetThumbnailForVidivi(int32_t index);
VDAPI void VD_Init(const char* product, const char* databasePath, uint32_t parent);
VDAPI void VD_InitEx(const char* product, const char* databasePath, uint32_t parent,
                     const char* productKey);
VDAPI int32_t VD_IsSavedFileDC(const char* path);
VDAPI int32_t VD_LoadFileDC(const char* path);
VDAPI int32_t VD_LoadFileDCEx(const char* path, int32_t kind, int32_t popularityOrder,
                              const char* style);
VDAPI int32_t VD_LoginAlbum(void);
/* 1 when a proxy is in use; the three buffers (512 bytes each) are filled then. */
VDAPI int32_t VD_CRProxyData(int32_t secure, char* server, char* user, char* password);
/* The connection settings dialog; its end code (1 OK, 2 Cancel). */
VDAPI int32_t VD_CRProxySet(void);
VDAPI int32_t VD_MRGetZanPoint(int32_t pixels, char* remaining, char* thisRender, char* message);
VDAPI int32_t VD_MRLoginEx(char* loginKey);
VDAPI int32_t VD_SaveFileDC(const char* path);
VDAPI int32_t VD_SelectDB(const char* category, const char* subcategory, int32_t kind,
                          int32_t popularityOrder, const char* style);
VDAPI int32_t VD_SelectDB_F(const char* folder, int32_t kind, int32_t popularityOrder,
                            const char* style);
VDAPI int32_t VD_SelectFile(const char* listPath, int32_t kind, int32_t popularityOrder,
                            const char* style);
/* path: a buffer of at least 260 bytes. */
VDAPI int32_t VD_SelectFolder(uint32_t owner, char* path, const char* prompt, const char* caption,
                              const char* initialFolder);
VDAPI int32_t VD_SetParent(uint32_t parent);
VDAPI void VD_Terminate(void);
VDAPI int32_t VD_UpdateChanger(void);
VDAPI int32_t VD_UpdateDB(const char* folder, int32_t kind);
VDAPI int32_t VD_UpdateDBAll(int32_t showProgress);
VDAPI int32_t VD_UpdateDBAllForDev(int32_t showProgress);
VDAPI int32_t VD_UpdatePopularity(int32_t showProgress);
VDAPI int32_t VD_UpdateStartUpDBAll(void);
VDAPI int32_t VD_UploadPopularity(void);

#ifdef __cplusplus
}
#endif
