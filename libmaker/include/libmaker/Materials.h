// The textures and colours of the library. Textures are drawn by rule (planks, tiles, weaves,
// wallpapers ...) so that each tiles without a seam; colours are engine colour records with a
// name.
#pragma once

#include <kx3d/kx3d_types.h>

#include <QImage>

#include <string>
#include <utility>
#include <vector>

namespace libmaker {

struct TextureEntry {
    std::string folder; // below TEXTURE, e.g. "01床材/01フローリング"
    std::string name;   // the file's name without its extension
    QImage (*draw)();
    // A product texture names its material: it is written as a texture file whose attributes
    // (name, product, material) the catalogue lists and searches. Others are plain pictures.
    std::string material = {};
    std::string style = {}; // the interior style it suits, which a family's preferences name

    std::string FileName() const { return name + (material.empty() ? ".bmp" : ".ktb"); }
};

struct ColourEntry {
    std::string folder; // below COLOR
    std::string name;   // the colour's own name, which the palette shows
    KxColorInfo info;
};

const std::vector<TextureEntry>& TextureCatalogue();
const std::vector<ColourEntry>& ColourCatalogue();

// The colour of every surface no colour or texture was put on (the engine's colour 0), which
// the program reads at start from the program folder's file of that name.
const ColourEntry& DefaultColour();
inline constexpr const char* kDefaultColourFile = "ﾃﾞﾌｫﾙﾄ色.qwc";

// "tabname.txt" captions of the tab folders, by folder below TEXTURE and COLOR.
const std::vector<std::pair<std::string, std::string>>& TextureTabCaptions();
const std::vector<std::pair<std::string, std::string>>& ColourTabCaptions();

// The side of every texture picture in pixels.
inline constexpr int kTextureSize = 128;

} // namespace libmaker
