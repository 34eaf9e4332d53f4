/* Stairkit: the stairs builder. For one stairs object of the floor-plan object database it makes
 * one part in the polygon database with every face of one of six plan shapes (straight, straight
 * with a landing, L-shaped, U-shaped, two landings, S-shaped); for a preview it builds the same
 * faces from records that the caller fills in. It keeps no state between calls. The functions
 * are also reachable by ordinal (1 to 4, in the order below) through tl_ordinal_table.
 * Usable from C. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define SKI_EXPORT __attribute__((visibility("default")))

/* Shape codes of the stairs Info record (int32 at offset 12). */
enum SkiShape {
    SKI_SHAPE_STRAIGHT = 0,
    SKI_SHAPE_STRAIGHT_LANDING = 1,
    SKI_SHAPE_L = 2,
    SKI_SHAPE_U = 3,
    SKI_SHAPE_TWO_LANDINGS = 4,
    SKI_SHAPE_S = 5
};

/* Record sizes in bytes. The preview options hold the stairs blocks from offset 48. */
enum SkiRecordSize {
    SKI_SIZE_STAIRS_INFO = 112,
    SKI_SIZE_STAIRS_BLOCK = 24,
    SKI_SIZE_PREVIEW_OPTIONS_HEAD = 48,
    SKI_SIZE_OPTION_ENTRY = 3600
};

/* Builds the stairs object with that NWID; the first argument is not used. Always 0. */
SKI_EXPORT int32_t Ski_BuildUpStairs(int32_t unused, int32_t nwid);
/* Builds from a 112-byte stairs Info record and a preview options record (48 bytes, then as many
 * 24-byte stairs blocks as its count at offset 32 says). object may be 0; it is only asked for
 * stored options and materials. Always 0. */
SKI_EXPORT int32_t Ski_GetPreviewStairs(int32_t object, const void* info, const void* options);
/* Does nothing; always 0. */
SKI_EXPORT int32_t Ski_GetPreviewStairsShape(int32_t a, int32_t b, int32_t c);
/* Writes 10 to *count when count is not null; always 0. */
SKI_EXPORT int32_t Ski_GetPreviewStairsShapeNum(int32_t a, int32_t b, int32_t* count);

#ifdef __cplusplus
}
#endif
