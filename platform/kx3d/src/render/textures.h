// Uploads of cached pictures as OpenGL textures: one upload per image, refreshed when the image
// cache replaces the picture and dropped when the cache frees it.
#pragma once

#include "gl.h"

#include <cstdint>
#include <string>

namespace kx::render {

// Starts a frame: each image's file is checked at most once a frame.
void BeginTextureFrame();
// The texture of an image file (a repeating, mip-mapped texture with its rows bottom first, as
// texture coordinates run upwards), or 0 when the picture cannot be read.
GLuint TextureOfPath(const std::string& path);
GLuint TextureOfImage(int32_t imageIndex);
// Whether that picture has pixels that are not opaque.
bool TextureHasAlpha(int32_t imageIndex);
// Drops uploads whose image the cache freed.
void PurgeTextures();
void ReleaseTextures();

} // namespace kx::render
