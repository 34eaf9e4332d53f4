// Texhandle: opens texture files (a bitmap followed by a tagged attribute block, see
// texhandle/ktb_format.h) and hands out their tags: classes, kinds, names and values.
//
// OpenKTB reads the whole tag table and data block into memory and closes the file; every later
// call works on the handle, which only CloseKTB frees. Values are copied into the caller's
// buffers; nothing points into the handle from outside.
//
// The exports are also published by ordinal (1 to 12, in the order below) through the suite's
// ordinal table (tlos/dynlib.h).
//
// Results are status values (1 success, 0 failure, -1 not found) or byte counts. No function
// shows a message, writes a log or lets an exception out.
//
// Text crosses this interface as UTF-8 (paths, tag names, string values); the file keeps CP932.
// Because UTF-8 can be longer than the CP932 bytes recorded in the file:
// - GetName needs a buffer of TEXHANDLE_NAME_BUFFER_SIZE bytes;
// - GetData on a string tag returns, with or without a buffer, the larger of the recorded byte
//   length and the UTF-8 length plus its NUL, so sizing the buffer with a null query is safe.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define TEXHANDLE_EXPORT __attribute__((visibility("default")))
#define TEXHANDLE_NAME_BUFFER_SIZE 96

// The open file: the tag table (tagCount records of 64 bytes, as in the file; null when the count
// is 0) and the data block (null when it is empty). Engine getters read this layout directly.
typedef struct KtbHandleBlock {
    uint32_t tagCount;
    const uint8_t* tagTable;
    const uint8_t* dataBlock;
    uint32_t dataBytes;
} KtbHandleBlock;
typedef KtbHandleBlock* KtbHandle;

TEXHANDLE_EXPORT KtbHandle OpenKTB(const char* path);
TEXHANDLE_EXPORT int32_t CloseKTB(KtbHandle h);
TEXHANDLE_EXPORT int32_t CountTags(KtbHandle h);
TEXHANDLE_EXPORT int32_t GetClass(KtbHandle h, int32_t index, int32_t* tagClass);
TEXHANDLE_EXPORT int32_t GetKind(KtbHandle h, int32_t index, int32_t* kind);
TEXHANDLE_EXPORT int32_t GetName(KtbHandle h, int32_t index, char* name);
TEXHANDLE_EXPORT int32_t SearchTag(KtbHandle h, int32_t tagClass, int32_t kind, const char* name);
TEXHANDLE_EXPORT int32_t SearchAttributeTag(KtbHandle h, const char* name);
TEXHANDLE_EXPORT int32_t GetData(KtbHandle h, int32_t index, void* out);
TEXHANDLE_EXPORT int32_t GetAttributeData(KtbHandle h, const char* name, void* out);
// Copies the 68-byte mapping settings ("貼付方法"); 0 and the buffer untouched when missing.
// Without a buffer, the record's recorded length.
TEXHANDLE_EXPORT int32_t GetTextureData(KtbHandle h, void* out);
// Copies mapping (68 bytes at 0), reflection (13 at 68) and specular settings (28 at 81) into a
// 109-byte buffer; a missing record leaves its bytes untouched. Returns the bytes copied.
TEXHANDLE_EXPORT int32_t GetTextureDataEx(KtbHandle h, void* out);

#ifdef __cplusplus
}
#endif
