// QW_UTIL: textures and colours made from files, with the material data of ".ktm" material
// files kept in step through the host library. Without the host library the material steps
// answer as failures and the plain engine steps still run.
#pragma once

#include <kx3d/kx3d_types.h>

#include <QString>

#include <cstdint>

namespace tessaline::QW_UTIL {

int32_t CreateTextureFromFile(const QString& path);
int32_t SetTextureInfo(int32_t texture, int32_t method, int32_t direction, float hDiv, float vDiv,
                       int32_t modulation, int32_t reverse, float rotate);
int32_t SetColor(int32_t color, const KxColorInfo& info, const QString& name);
// block: -1 asks for no material block; otherwise the new block's handle is written to it.
int32_t LoadColorMaterial(const QString& path, KxColorInfo& info, QString& name, intptr_t& block);
// 0 on success, nonzero on failure.
int32_t LoadColorFromImageFile(const QString& path, KxColorInfo& info, QString& name,
                               intptr_t& block);
// "<Default>" (any case) gives the built-in colour without reading a file.
bool LoadColorOrDefault(const QString& file, KxColorInfo& info, QString& name);
bool SetColorMaterialInfo(int32_t color, intptr_t block);
bool CompareColorMaterial(intptr_t block, int32_t color);
int32_t UpdateColorMaterialFile(intptr_t block, const KxColorInfo& info, const QString& name);
int32_t SaveColorMaterialFile(const QString& path, const QString& name, intptr_t block,
                              const KxColorInfo& current);

} // namespace tessaline::QW_UTIL
