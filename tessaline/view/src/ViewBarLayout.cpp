/*
 * Works out the layout of the pane bars and the choice of pane images as plain calculations: both
 * functions take the state as arguments, return a value and touch no control. A bar's visibility
 * and its place are decided separately, so a hidden bar may still have a place.
 */
#include "view/ViewBarLayout.h"

namespace tessaline::view {

namespace {
using Show = ViewBarPlace::Show;
} // namespace

std::array<ViewBarPlace, kViewBarCount>
ComputeViewBarPlaces(int16_t splitterMode, SplitLayout splitType, const std::array<PaneRect, 4>& rects,
                     const std::array<int32_t, kViewBarCount>& widths, CommandMode commandMode,
                     bool lightPanelShown) {
    std::array<ViewBarPlace, kViewBarCount> bars{};
    // Gives a bar its place and leaves show alone. With a pane 640 wide and a bar 120 wide, left
    // becomes 520.
    auto atRightEdge = [&](int16_t bar, int16_t pane) {
        bars[bar].placed = true;
        bars[bar].pane = pane;
        bars[bar].left = rects[pane].Width - widths[bar];
        bars[bar].top = 0;
    };
    const bool walking = commandMode == CommandMode::WalkThrough;
    const Show perspectiveBar = walking || lightPanelShown ? Show::Hide : Show::Show;
    if (splitterMode == 1) {
        const int16_t pane = SinglePaneOf(splitType);
        for (int16_t bar : {0, 1, 2, 5, 6})
            bars[bar].show = Show::Hide;
        // The range test guards the lookups in rects, which has four entries.
        if (pane >= 0 && pane <= 3)
            atRightEdge(pane, pane);
        if (pane == 3) {
            bars[3].show = perspectiveBar;
        } else if (pane >= 0 && pane <= 2) {
            bars[pane].show = Show::Show;
            bars[3].show = bars[4].show = Show::Hide;
            if (pane <= 1) {
                // The elevation switch sits left of the pane's own bar.
                const int16_t sw = pane == 0 ? 5 : 6;
                bars[sw].show = Show::Show;
                bars[sw].placed = true;
                bars[sw].pane = pane;
                // Both widths come off: a pane 600 wide with an own bar of 100 and a switch of 50
                // gives 450, so the switch ends at 500, where the own bar starts.
                bars[sw].left = rects[pane].Width - widths[sw] - widths[pane];
                bars[sw].top = 0;
            }
        }
    } else if (splitterMode == 2 || splitterMode == 4) {
        // Bars 2 and 7 share the right edge of pane 2, so in these modes exactly one of them is
        // shown.
        bars[2].show = walking ? Show::Hide : Show::Show;
        bars[7].show = walking ? Show::Show : Show::Hide;
        bars[0].show = bars[1].show = Show::Hide;
        bars[3].show = perspectiveBar;
        atRightEdge(2, 2);
        if (splitterMode == 4) {
            bars[5].show = bars[6].show = Show::Show;
            atRightEdge(5, 0);
            atRightEdge(6, 1);
        }
    }
    atRightEdge(7, 2);
    atRightEdge(8, 3);
    atRightEdge(3, 3);
    return bars;
}

PaneImageEntries ComputePaneImageEntries(SplitLayout layout, const std::array<bool, 4>& visible,
                                         bool sideOnPane0) {
    PaneImageEntries e;
    // Panes 0 and 1 each fill two neighbouring entries: normally pane 0 takes 2 and 3 and pane 1
    // takes 4 and 5, and sideOnPane0 swaps the pairs.
    const int b = sideOnPane0 ? 4 : 2, a = sideOnPane0 ? 2 : 4;
    auto pair = [&](int pane, int first) {
        if (visible[size_t(pane)])
            e.copy[size_t(first)] = e.copy[size_t(first + 1)] = true;
    };
    auto one = [&](int pane, int entry) {
        if (visible[size_t(pane)])
            e.copy[size_t(entry)] = true;
    };
    switch (layout) {
    case SplitLayout::FrontBack:
        pair(0, b);
        break;
    case SplitLayout::Side:
        pair(1, a);
        break;
    case SplitLayout::Plan:
        one(2, 1);
        break;
    case SplitLayout::Perspective:
        one(3, 0);
        break;
    case SplitLayout::FourPanes:
        one(3, 0);
        one(2, 1);
        pair(0, b);
        pair(1, a);
        break;
    case SplitLayout::PlanAndPerspective:
        one(3, 0);
        one(2, 1);
        break;
    }
    // Compares enumerator numbers, so the order of SplitLayout matters here.
    e.printPerspective = visible[3] && int16_t(layout) >= int16_t(SplitLayout::Perspective);
    return e;
}

} // namespace tessaline::view
