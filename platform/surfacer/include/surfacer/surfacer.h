/* The texture-making library: a texture file (".ktb", a Windows bitmap of 24-bit pixels that may
 * carry a tagged attribute block behind the picture) made from a BMP, JPEG, GIF or PNG image.
 * Pictures larger than VDSURFACER_MAX_SIDE on a side are refused before they are decoded. */
#pragma once

#include <cstdint>

#define VDSURFACER_MAX_SIDE 8192

/* Status codes: 0 written, negative on failure. */
constexpr int32_t VDSURFACER_OK = 0;
constexpr int32_t VDSURFACER_ERR_READ = -1;   /* missing, unreadable or not an image */
constexpr int32_t VDSURFACER_ERR_SIZE = -2;   /* empty or larger than the limit */
constexpr int32_t VDSURFACER_ERR_WRITE = -3;  /* the target could not be written */

/* Paths are UTF-8. The target is replaced atomically. */
int32_t VDSURFACER_CreateTexture(const char* source, const char* target);

/* A plain 24-bit Windows bitmap of an image (JPEG and the rest), for a background picture.
 * The same limits and codes as VDSURFACER_CreateTexture. */
int32_t VDSURFACER_Jpeg2Bmp(const char* source, const char* target);
