// The engine's one image cache: every picture file that textures, reflection maps or the
// background use is decoded once and shared by path. An entry is re-read when its file changes on
// disk (its size or time stamp moves) and freed when no texture of the document and no holder
// refers to it any more.
#pragma once

#include "image_decode.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kx::images {

// The entry of a path, made (without reading the file) when new. Indices stay the same while the
// entry lives.
int32_t IndexOf(const std::string& path);
// The decoded picture, read or re-read when needed; null when the file is missing or unreadable.
std::shared_ptr<const Image> Pixels(int32_t index);
// Changes whenever the entry's pixels are replaced, so that uploads know to follow; 0 when the
// entry does not exist.
uint64_t Version(int32_t index);
bool Exists(int32_t index);
std::string PathOf(int32_t index);

// Holders outside the document (the background) keep their entry alive by reference.
int32_t Acquire(const std::string& path);
void Release(int32_t index);

// Frees every entry without holders whose path `used` does not claim.
void FreeUnused(const std::function<bool(const std::string&)>& used);
int32_t Count();

} // namespace kx::images
