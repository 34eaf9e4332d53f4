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

// Which CopyClipboard entries (0 perspective, 1 plan, 2 and 3 front and back, 4 and 5 right
// and left side) a layout enables: those of the shown panes with a size.
std::array<bool, 6> ClipboardCopyEntries(const std::array<PaneRect, 4>& rects);

} // namespace tessaline::view
