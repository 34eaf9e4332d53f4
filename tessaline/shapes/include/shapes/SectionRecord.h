// The outline ("section") of the solids of revolution, extrusions and sweeps as the outline
// dialogs read it from the engine, the section editor edits it in place and the dialogs write
// it back; and the copy the open dialog keeps to go back to.
#pragma once

#include <cstdint>
#include <vector>

namespace tessaline::MDL_MAIN {

// The engine's wire layout: x then y, 32-bit floats, section units (x right, y up).
struct SectionPoint {
    float x = 0, y = 0;
    bool operator==(const SectionPoint&) const = default;
};
static_assert(sizeof(SectionPoint) == 8);

// The most points an outline holds; an edit that would pass it is refused.
constexpr int32_t kMaxSectionPoints = 32767;

struct SectionCopy {
    int32_t count = 0;
    std::vector<SectionPoint> points;
    std::vector<int32_t> flags;
};

// The path of the sweep being edited, in the engine's length unit: x, y, z 32-bit floats.
struct RoutePoint {
    float x = 0, y = 0, z = 0;
    bool operator==(const RoutePoint&) const = default;
};
static_assert(sizeof(RoutePoint) == 12);
// Sizes the path arrays to index 0 to count, keeping what they hold.
void SizeRoute(int32_t count);
// Kept in the shapes folder's state (shapes/ShapesState.h).
struct SectionValues {
    int32_t SectionPointCount = 0;
    std::vector<SectionPoint> SectionPoints; // at least count + 1 elements
    std::vector<int32_t> SectionPointFlags;  // 1 smooth, 0 corner
    // The outline as the open outline dialog read it (one such dialog is open at a time).
    SectionCopy SectionBackup;
    int32_t RoutePointCount = 0;
    std::vector<RoutePoint> RoutePoints;  // at least count + 1 elements
    std::vector<int32_t> RoutePointFlags; // 1 smooth, 0 corner
    // Pieces per path segment when the panes draw the path (1 to 20); never sent to the engine.
    int32_t RouteDivisions = 1;
};

// Sizes the two arrays to index 0 to count, keeping what they hold.
void SizeSection(int32_t count);
// Grows the arrays to hold points 0 to count; they never shrink here, as after a deletion.
void GrowSection(int32_t count);
SectionCopy CopySection();
void PutSection(const SectionCopy& copy);
// True when the outline's last point repeats its first.
bool SectionClosed();

} // namespace tessaline::MDL_MAIN
