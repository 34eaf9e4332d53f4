// The bottom palette's kinds: the kind the window shows (Shell().PaletteType), the kind a menu,
// key, button or the navigation asks for, and what each kind is, in one table.
#pragma once

#include <cstdint>

namespace tessaline {

// The kind shown, with the numbers it is stored under ("DefaultPaletteType", the list files).
enum class PaletteKind : int16_t {
    None = 0,
    Colours = 1,
    Textures = 2,
    Parts = 3,
    Walk = 4,
    ExteriorMaterials = 5,
    InteriorMaterials = 6,
    ExteriorPack = 7,
    InteriorPack = 8,
    Lights = 9,
    Diagnosis = 10,
    Daylight = 11,
    LightAndBackPack = 12,
    SetbackCheck = 13,
    Arrangement = 14,
};

// The kind asked for. The kind pictures' column, the Alt+digit keys and the other callers number
// parts and colours the other way round from the kind shown; Current lays out the shown kind again.
enum class PaletteRequest : int16_t {
    Current = 0,
    Parts = 1,
    Textures = 2,
    Colours = 3,
    Walk = 4,
    ExteriorMaterials = 5,
    InteriorMaterials = 6,
    ExteriorPack = 7,
    InteriorPack = 8,
    Lights = 9,
    Diagnosis = 10,
    Daylight = 11,
    LightAndBackPack = 12,
    SetbackCheck = 13,
    Arrangement = 14,
};

// What a kind is. A new kind is one more case here; the compiler then lists every switch over
// the kinds that must handle it.
struct PaletteKindTraits {
    // Colours, textures, parts: an option panel and a tab strip each (Pic_SEL(t - 1)).
    bool material = false;
    // The two bulk-change packs and the light-and-background pack share Pic_SEL(3).
    bool pack = false;
    // Drawn as a banner across the strip, with the palette's own panel in front of it.
    bool banner = false;
    // Showing it keeps the kind it replaces in PrvPaletteType, to go back to.
    bool keepsReturn = false;
    // Belongs to a navigation entry: folding the navigation panel ends it.
    bool naviEntry = false;
    // The palette kind index: element of TabStrip2 and PaletteClass's palette (-1 none).
    int16_t index = -1;
};

constexpr PaletteKindTraits Traits(PaletteKind kind) {
    switch (kind) {
    case PaletteKind::None:
        return {};
    case PaletteKind::Colours:
        return {.material = true, .index = 0};
    case PaletteKind::Textures:
        return {.material = true, .index = 1};
    case PaletteKind::Parts:
        return {.material = true, .index = 2};
    case PaletteKind::Walk:
        // The walk shares index 3 with the exterior pack; it has no tabs of its own.
        return {.index = 3};
    case PaletteKind::ExteriorMaterials:
    case PaletteKind::InteriorMaterials:
        return {.banner = true, .keepsReturn = true, .naviEntry = true};
    case PaletteKind::ExteriorPack:
        return {.pack = true, .keepsReturn = true, .index = 3};
    case PaletteKind::InteriorPack:
        return {.pack = true, .keepsReturn = true, .index = 4};
    case PaletteKind::LightAndBackPack:
        return {.pack = true, .keepsReturn = true, .naviEntry = true, .index = 5};
    case PaletteKind::SetbackCheck:
        return {.banner = true, .naviEntry = true};
    case PaletteKind::Lights:
    case PaletteKind::Diagnosis:
    case PaletteKind::Daylight:
    case PaletteKind::Arrangement:
        return {.banner = true};
    }
    return {};
}

// Colours, textures or parts.
constexpr bool IsMaterialPalette(PaletteKind kind) {
    return Traits(kind).material;
}
// Textures or parts: the library palettes, with search results, history and favourites.
constexpr bool IsLibraryPalette(PaletteKind kind) {
    return kind == PaletteKind::Textures || kind == PaletteKind::Parts;
}
// The exterior or interior bulk-change pack.
constexpr bool IsBulkChangePack(PaletteKind kind) {
    return kind == PaletteKind::ExteriorPack || kind == PaletteKind::InteriorPack;
}
// A bulk-change pack or the light-and-background pack.
constexpr bool IsPackPalette(PaletteKind kind) {
    return Traits(kind).pack;
}
// A palette with library tabs: the material kinds and the packs.
constexpr bool IsTabbedPalette(PaletteKind kind) {
    return IsMaterialPalette(kind) || IsPackPalette(kind);
}
// The tabbed kinds and the walk palette: those with a palette kind index.
constexpr bool HasPaletteIndex(PaletteKind kind) {
    return Traits(kind).index >= 0;
}
constexpr bool IsBannerPalette(PaletteKind kind) {
    return Traits(kind).banner;
}
constexpr bool KeepsReturnKind(PaletteKind kind) {
    return Traits(kind).keepsReturn;
}
constexpr bool BelongsToNaviEntry(PaletteKind kind) {
    return Traits(kind).naviEntry;
}
// The walk, navigation and special palettes: any kind shown but the three material ones.
constexpr bool IsSpecialPalette(PaletteKind kind) {
    return kind != PaletteKind::None && !IsMaterialPalette(kind);
}

// The kind a request shows: parts and colours exchanged, every other number as it is.
constexpr PaletteKind KindOfRequest(PaletteRequest request) {
    return request == PaletteRequest::Parts ? PaletteKind::Parts
           : request == PaletteRequest::Colours
               ? PaletteKind::Colours
               : static_cast<PaletteKind>(static_cast<int16_t>(request));
}
// The request that shows a kind; None asks for the current kind.
constexpr PaletteRequest RequestOfKind(PaletteKind kind) {
    return kind == PaletteKind::Parts     ? PaletteRequest::Parts
           : kind == PaletteKind::Colours ? PaletteRequest::Colours
                                          : static_cast<PaletteRequest>(static_cast<int16_t>(kind));
}

// The numbers at the boundaries: the registry, list files, the kind pictures' control index and
// the Alt+digit keys. A number outside the table is no kind (and asks for the current one).
constexpr int16_t StoredNumber(PaletteKind kind) {
    return static_cast<int16_t>(kind);
}
constexpr int16_t RequestNumber(PaletteRequest request) {
    return static_cast<int16_t>(request);
}
constexpr PaletteKind PaletteKindOfNumber(int32_t number) {
    return number >= 0 && number <= StoredNumber(PaletteKind::Arrangement)
               ? static_cast<PaletteKind>(number)
               : PaletteKind::None;
}
constexpr PaletteRequest PaletteRequestOfNumber(int32_t number) {
    return number >= 0 && number <= RequestNumber(PaletteRequest::Arrangement)
               ? static_cast<PaletteRequest>(number)
               : PaletteRequest::Current;
}

} // namespace tessaline
