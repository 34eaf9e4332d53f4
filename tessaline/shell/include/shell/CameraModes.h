// The camera modes of the plan and elevation panes (Shell().OrthogonalViewMode) and of the zoom
// (Shell().BothViewMode). A drag on a pane reads them to choose what it does; their numbers are
// also the indices of the "OrthogonalViewChange" and "BothViewChange" menu items, and convert at
// the menus with StoredNumber and ...OfNumber.
#pragma once

#include <cstdint>

namespace tessaline {

enum class OrthogonalCameraMode : int16_t {
    Scroll = 1,       // a drag scrolls the pane
    CameraDrag = 2,   // a drag walks the camera over the plan
    SectionRange = 3, // the section editor's range (its menu item is hidden)
};

// While a zoom mode is on it overrides the panes' own camera modes.
enum class ZoomCameraMode : int16_t {
    Off = 0,
    In = 1,
    Out = 2,
};

constexpr int16_t StoredNumber(OrthogonalCameraMode mode) {
    return static_cast<int16_t>(mode);
}
// A number no menu item gives is the mode the window starts in, scroll.
constexpr OrthogonalCameraMode OrthogonalCameraModeOfNumber(int32_t number) {
    return number >= StoredNumber(OrthogonalCameraMode::Scroll) &&
                   number <= StoredNumber(OrthogonalCameraMode::SectionRange)
               ? static_cast<OrthogonalCameraMode>(number)
               : OrthogonalCameraMode::Scroll;
}

constexpr int16_t StoredNumber(ZoomCameraMode mode) {
    return static_cast<int16_t>(mode);
}
// A number no menu item gives leaves the zoom off.
constexpr ZoomCameraMode ZoomCameraModeOfNumber(int32_t number) {
    return number >= 0 && number <= StoredNumber(ZoomCameraMode::Out)
               ? static_cast<ZoomCameraMode>(number)
               : ZoomCameraMode::Off;
}
constexpr bool IsZooming(ZoomCameraMode mode) {
    return mode != ZoomCameraMode::Off;
}

} // namespace tessaline
