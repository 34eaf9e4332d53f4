/*
 * Loads and saves the render settings as one registry number per member, under the current user. A
 * single table gives each value's name, its storage kind and the member's offset, and both Read
 * and Write walk it, so a row added there is handled in both directions.
 */
#include "render_settings.h"

#include "tlos/registry.h"

#include <cmath>
#include <cstddef>

namespace rendrix {

namespace {

// The kind fixes the member's C++ type as well as the stored form: int as it is, bool as 0 or 1,
// float as whole hundredths.
enum class Kind { integer, flag, hundredths };

struct Field {
    const char* name;
    Kind kind;
    std::size_t offset;
};

// The kind must match the member's type, because Read and Write cast the address by kind alone and
// the compiler does not check it.
#define TL_FIELD(name, kind, member) {name, Kind::kind, offsetof(RenderSettings, member)}
const Field kFields[] = {
    TL_FIELD("DPI", integer, resolution),
    TL_FIELD("UNIT", integer, unit),
    TL_FIELD("LMargin", integer, leftMargin),
    TL_FIELD("RMargin", integer, rightMargin),
    TL_FIELD("TMargin", integer, topMargin),
    TL_FIELD("BMargin", integer, bottomMargin),
    TL_FIELD("Height", integer, height),
    TL_FIELD("Width", integer, width),
    TL_FIELD("SameRatio", flag, sameRatio),
    TL_FIELD("RenderType", integer, renderType),
    TL_FIELD("Order", integer, order),
    TL_FIELD("AntiAliasType", integer, antiAliasType),
    TL_FIELD("Sampling", integer, sampling),
    TL_FIELD("Raycast", integer, raycast),
    TL_FIELD("Mingain", integer, minGain),
    TL_FIELD("Method", integer, method),
    TL_FIELD("TextureBase", integer, textureBase),
    TL_FIELD("Sizing", integer, sizing),
    TL_FIELD("PaperSize", integer, paper),
    TL_FIELD("Portrait", flag, portrait),
    TL_FIELD("PixelSizeType", integer, pixelSizeType),
    TL_FIELD("AntiAliasEps1", integer, antiAliasEps1),
    TL_FIELD("AntiAliasEps2", integer, antiAliasEps2),
    TL_FIELD("AntiAliasEps3", integer, antiAliasEps3),
    TL_FIELD("AntiAliasFlag", flag, antiAliasFlag),
    TL_FIELD("TextureAmb", hundredths, textureAmb),
    TL_FIELD("TextureSpec", hundredths, textureSpec),
    TL_FIELD("TextureShin", integer, textureShin),
    TL_FIELD("UseBGLookup", flag, useBGLookup),
};
#undef TL_FIELD

// The held value x 100, cut. A float holds 0.53 as 0.52999997, so a plain cut would store 52 for
// the 53 it read, one lower after every job: the cut is made after rounding to thousandths.
int32_t Hundredths(float held) {
    // For 0.53 the product is about 529.99997, lround makes it 530, and the integer division gives
    // 53. A value of 0.999 gives 999 and is cut to 99.
    return int32_t(std::lround(double(held) * 1000) / 10);
}

} // namespace

// All members go back to their defaults first, so nothing from an earlier state survives where the
// registry has no value.
void RenderSettings::Read() {
    *this = RenderSettings{};
    auto* base = reinterpret_cast<char*>(this);
    for (const Field& f : kFields) {
        // An absent value is skipped, which keeps the default distinct from a stored 0.
        if (!platform::RegValueExists(platform::HKEY_CURRENT_USER, kSettingsKey, f.name))
            continue;
        const int32_t v = platform::RegGetDword(platform::HKEY_CURRENT_USER, kSettingsKey, f.name);
        switch (f.kind) {
        case Kind::integer: *reinterpret_cast<int*>(base + f.offset) = v; break;
        case Kind::flag: *reinterpret_cast<bool*>(base + f.offset) = v != 0; break;
        // A stored 53 becomes 0.53.
        case Kind::hundredths: *reinterpret_cast<float*>(base + f.offset) = float(v) / 100; break;
        }
    }
}

void RenderSettings::Write() const {
    // The change to renderType is made on a copy, so the caller's object keeps its type while the
    // registry gets 0, which the next Read returns.
    RenderSettings copy = *this;
    copy.renderType = 0;
    const auto* base = reinterpret_cast<const char*>(&copy);
    for (const Field& f : kFields) {
        int32_t v = 0;
        switch (f.kind) {
        case Kind::integer: v = *reinterpret_cast<const int*>(base + f.offset); break;
        case Kind::flag: v = *reinterpret_cast<const bool*>(base + f.offset) ? 1 : 0; break;
        case Kind::hundredths: v = Hundredths(*reinterpret_cast<const float*>(base + f.offset)); break;
        }
        // Every row is written, even one that equals its default, so after a save later changes to
        // the defaults no longer show for this user.
        platform::RegSetDword(platform::HKEY_CURRENT_USER, kSettingsKey, f.name, v);
    }
}

} // namespace rendrix
