// Where the view bars go after a layout: bar 0 to 2 the tools of the front, side and plan panes,
// 3 and 8 the perspective pane's, 5 and 6 the elevation switches, 7 the plan's walk-through bar.
// A bar placed at the right edge of a pane has top 0 and left = pane width - bar width.
#pragma once

#include "shell/CommandMode.h"
#include "view/MainWindow_view.h"

#include <array>
#include <cstdint>

namespace tessaline::view {

constexpr int16_t kViewBarCount = 9;

struct ViewBarPlace {
    enum class Show { Keep, Show, Hide };
    Show show = Show::Keep;
    bool placed = false;
    int16_t pane = -1;
    int32_t left = 0, top = 0;
    bool operator==(const ViewBarPlace&) const = default;
};

// The bars' visibility and places for the splitter mode (1, 2, 4), the split type, the pane
// rectangles and the bars' widths; walk-through (command mode 15) and the light palette panel
// hide the perspective bar, walk-through swaps the plan's bar 2 for bar 7.
std::array<ViewBarPlace, kViewBarCount>
ComputeViewBarPlaces(int16_t splitterMode, SplitLayout splitType, const std::array<PaneRect, 4>& rects,
                     const std::array<int32_t, kViewBarCount>& barWidths, CommandMode commandMode,
                     bool lightPanelShown);

// What the panes offer to copy, save as an image and print: the CopyClipboard entries (0
// perspective, 1 plan, 2 and 3 one elevation pair, 4 and 5 the other) of the layout's panes that
// are visible, and the perspective's print. Pane 0 shows the front and back pair, or the side
// pair when `sideOnPane0` (pane 1 then shows the front and back).
struct PaneImageEntries {
    std::array<bool, 6> copy{};
    bool printPerspective = false;
};
PaneImageEntries ComputePaneImageEntries(SplitLayout layout, const std::array<bool, 4>& visible,
                                         bool sideOnPane0);

} // namespace tessaline::view
