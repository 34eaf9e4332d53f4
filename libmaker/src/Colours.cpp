// The colour sets of the library: engine colour records with their names.
#include "libmaker/Materials.h"

namespace libmaker {

namespace {

// One row of the colour table, filled by position: reordering the members would silently shift the
// numbers of each row. Channels are 0 to 255 here, while the engine record takes 0 to 1.
struct Spec {
    const char* folder;
    const char* name;
    int r, g, b;
    // A row may stop early and keep these defaults. "オーク" ends in 20, which sets highlight alone;
    // a row that needs its own specular must also spell out highlight and opacity.
    float highlight = 10, opacity = 1, specular = 0.2f;
};

KxColorInfo Info(const Spec& s) {
    // The braces zero the record, so fields not set below hold 0 rather than leftover memory.
    KxColorInfo c{};
    const float rgb[3] = {s.r / 255.0f, s.g / 255.0f, s.b / 255.0f};
    for (int i = 0; i < 3; ++i) {
        c.diffuse[i] = rgb[i];
        // Ambient follows the diffuse tint at 30 percent: a channel of 250 gives diffuse 0.98 and
        // ambient 0.29.
        c.ambient[i] = rgb[i] * 0.3f;
        // The same value in all three channels keeps the shine neutral, whatever the surface
        // colour.
        c.specular[i] = s.specular;
    }
    c.opacity = s.opacity;
    // Only see-through colours bend light: "すりガラス" with opacity 0.6 gets 1.5, an opaque metal gets
    // 1.0.
    c.refraction = s.opacity < 1 ? 1.5f : 1.0f;
    c.highlight = s.highlight;
    return c;
}

} // namespace

// Built on the first call and kept until exit, so the reference stays valid. Row order matters:
// Writer::Colours numbers files per folder in this order, which makes "紺", second in its folder,
// col02.qwc. A row inserted midway renames the ones after it.
const std::vector<ColourEntry>& ColourCatalogue() {
    static const std::vector<ColourEntry> all = [] {
        const Spec specs[] = {
            {"01基本色/01明るい色", "白", 250, 250, 250},
            {"01基本色/01明るい色", "クリーム", 250, 240, 200},
            {"01基本色/01明るい色", "空色", 170, 210, 240},
            {"01基本色/01明るい色", "灰色", 205, 207, 210},
            {"01基本色/01明るい色", "ベージュ", 226, 208, 176},
            {"01基本色/01明るい色", "若草", 190, 220, 150},
            {"01基本色/02暗い色", "黒", 20, 20, 20},
            {"01基本色/02暗い色", "紺", 30, 40, 90},
            {"01基本色/02暗い色", "チャコール", 60, 62, 66},
            {"01基本色/02暗い色", "ワイン", 110, 26, 40},
            {"01基本色/02暗い色", "深緑", 30, 80, 50},
            {"01基本色/02暗い色", "こげ茶", 80, 50, 32},
            {"02木の色", "オーク", 190, 150, 100, 20},
            {"02木の色", "ウォルナット", 110, 75, 50, 20},
            {"02木の色", "チーク", 160, 110, 60, 20},
            {"02木の色", "メープル", 224, 196, 150, 20},
            {"02木の色", "パイン", 226, 194, 134, 12},
            {"02木の色", "チェリー", 170, 90, 60, 24},
            {"03パステル", "桜色", 246, 200, 210},
            {"03パステル", "ミント", 180, 228, 206},
            {"03パステル", "ラベンダー", 204, 190, 232},
            {"03パステル", "レモン", 250, 240, 160},
            {"03パステル", "ピーチ", 250, 208, 176},
            {"03パステル", "水色", 190, 224, 246},
            {"04ビビッド", "赤", 210, 30, 36, 30},
            {"04ビビッド", "オレンジ", 240, 130, 20, 30},
            {"04ビビッド", "黄", 250, 210, 20, 30},
            {"04ビビッド", "緑", 30, 150, 70, 30},
            {"04ビビッド", "青", 20, 80, 190, 30},
            {"04ビビッド", "紫", 120, 50, 150, 30},
            {"05金属・ガラス", "ステンレス", 176, 180, 184, 70, 1, 0.7f},
            {"05金属・ガラス", "クローム", 210, 214, 220, 100, 1, 1.0f},
            {"05金属・ガラス", "真鍮", 200, 160, 76, 80, 1, 0.8f},
            {"05金属・ガラス", "ブロンズ", 130, 90, 56, 60, 1, 0.6f},
            {"05金属・ガラス", "透明ガラス", 200, 228, 236, 100, 0.3f, 0.9f},
            {"05金属・ガラス", "すりガラス", 226, 236, 240, 20, 0.6f, 0.3f},
        };
        std::vector<ColourEntry> v;
        for (const Spec& s : specs)
            v.push_back({s.folder, s.name, Info(s)});
        return v;
    }();
    return all;
}

const ColourEntry& DefaultColour() {
    // A light grey that the standard lights shade: their ambient parts add up to about 0.9, so
    // the ambient is kept low enough that a face turned full to the sun stays below white and
    // the faces turned away from it read darker, yet high enough that those still read light.
    static const ColourEntry entry = [] {
        // The folder stays empty because Writer::Colours passes this entry's path itself, at the
        // program folder's root instead of below COLOR.
        ColourEntry e{"", "ﾃﾞﾌｫﾙﾄ色", KxColorInfo{}};
        for (int i = 0; i < 3; ++i) {
            // Set directly rather than through Info, whose 30 percent rule would give only 0.255
            // for a diffuse of 0.85.
            e.info.ambient[i] = 0.4f;
            e.info.diffuse[i] = 0.85f;
            e.info.specular[i] = 0.2f;
        }
        e.info.opacity = 1.0f;
        e.info.refraction = 1.5f;
        e.info.highlight = 0.3f;
        return e;
    }();
    return entry;
}

// Keys must match the top-level folders used in ColourCatalogue exactly. Writer::Captions creates
// the folder it writes to, so a misspelt key would add a folder holding nothing but a caption.
const std::vector<std::pair<std::string, std::string>>& ColourTabCaptions() {
    static const std::vector<std::pair<std::string, std::string>> captions = {
        {"01基本色", "基本色"}, {"02木の色", "木の色"}, {"03パステル", "パステル"},
        {"04ビビッド", "ビビッド"}, {"05金属・ガラス", "金属・ガラス"}};
    return captions;
}

} // namespace libmaker
