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
                bars[sw].left = rects[pane].Width - widths[sw] - widths[pane];
                bars[sw].top = 0;
            }
        }
    } else if (splitterMode == 2 || splitterMode == 4) {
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

std::array<bool, 6> ClipboardCopyEntries(const std::array<PaneRect, 4>& rects) {
    auto has = [&](int pane) {
        return rects[pane].Shown && rects[pane].Width > 0 && rects[pane].Height > 0;
    };
    return {has(3), has(2), has(0), has(0), has(1), has(1)};
}

} // namespace tessaline::view
