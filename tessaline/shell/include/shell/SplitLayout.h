// The view area's split layouts (Shell().SplitMode, the view's SplitType) and what each one shows.
#pragma once

#include <cstdint>

namespace tessaline {

// The numbers are the ones stored under "SplitMode"; 0 to 3 are also the panes' own numbers.
enum class SplitLayout : int16_t {
    FrontBack = 0,
    Side = 1,
    Plan = 2,
    Perspective = 3,
    FourPanes = 4,
    PlanAndPerspective = 5,
};

// The pane a layout shows alone, -1 for the layouts that show several.
constexpr int16_t SinglePaneOf(SplitLayout layout) {
    switch (layout) {
    case SplitLayout::FrontBack:
    case SplitLayout::Side:
    case SplitLayout::Plan:
    case SplitLayout::Perspective:
        return static_cast<int16_t>(layout);
    case SplitLayout::FourPanes:
    case SplitLayout::PlanAndPerspective:
        return -1;
    }
    return -1;
}
constexpr bool IsSinglePane(SplitLayout layout) {
    return SinglePaneOf(layout) >= 0;
}
// Front/back elevation, side elevation or plan alone.
constexpr bool IsOrthographicAlone(SplitLayout layout) {
    return IsSinglePane(layout) && layout != SplitLayout::Perspective;
}
// Whether a pane (0 front/back, 1 side, 2 plan, 3 perspective) is part of the layout.
constexpr bool ShowsPane(SplitLayout layout, int16_t pane) {
    return layout == SplitLayout::FourPanes || SinglePaneOf(layout) == pane ||
           (layout == SplitLayout::PlanAndPerspective && (pane == 2 || pane == 3));
}
// The layout that shows one pane (0 to 3) alone.
constexpr SplitLayout SplitLayoutOfPane(int16_t pane) {
    return static_cast<SplitLayout>(pane);
}

constexpr int16_t StoredNumber(SplitLayout layout) {
    return static_cast<int16_t>(layout);
}
// A stored number outside the table is the default, plan and perspective.
constexpr SplitLayout SplitLayoutOfNumber(int32_t number) {
    return number >= 0 && number <= StoredNumber(SplitLayout::PlanAndPerspective)
               ? static_cast<SplitLayout>(number)
               : SplitLayout::PlanAndPerspective;
}

} // namespace tessaline
