// Where the view bars go for each layout, and which clipboard copies a layout offers.
#include "view/ViewBarLayout.h"

#include <gtest/gtest.h>

using namespace tessaline;
using view::PaneRect;
using Show = view::ViewBarPlace::Show;

namespace {

const PaneRect kHidden{0, 0, 1, 1, false};
// Bar widths 10, 11, ... so each place shows which bar's width it used.
const std::array<int32_t, 9> kWidths{10, 11, 12, 13, 14, 15, 16, 17, 18};

// Each shown pane gets its own width, 200 for pane 0 up to 203 for pane 3, so a bar's left edge
// tells which pane it was placed on. Panes not named keep the hidden rectangle.
std::array<PaneRect, 4> Panes(std::initializer_list<int> shown) {
    std::array<PaneRect, 4> r{kHidden, kHidden, kHidden, kHidden};
    for (int p : shown)
        r[p] = {0, 0, 200 + p, 150, true};
    return r;
}

// Visibility and place are separate results: with the light panel open, bar 3 is hidden and still
// placed on pane 3. Bars 7 and 8 are placed in every row, and bar 4 in none.
TEST(ViewBarLayout, BarsFollowTheLayout) {
    // visibility of bars 0-8 as K(eep), S(how), H(ide); right-edge pane of each placed bar
    struct Case {
        const char* what;
        int16_t mode, split;
        CommandMode command;
        bool lightPanel;
        const char* shows;
        std::array<int16_t, 9> panes; // -1 not placed
    } cases[] = {
        {"perspective alone",
         1,
         3,
         CommandMode::Idle,
         false,
         "HHHSKHHKK",
         {-1, -1, -1, 3, -1, -1, -1, 2, 3}},
        {"perspective alone, lights",
         1,
         3,
         CommandMode::Idle,
         true,
         "HHHHKHHKK",
         {-1, -1, -1, 3, -1, -1, -1, 2, 3}},
        {"front alone",
         1,
         0,
         CommandMode::Idle,
         false,
         "SHHHHSHKK",
         {0, -1, -1, 3, -1, 0, -1, 2, 3}},
        {"side alone",
         1,
         1,
         CommandMode::Idle,
         false,
         "HSHHHHSKK",
         {-1, 1, -1, 3, -1, -1, 1, 2, 3}},
        {"plan alone",
         1,
         2,
         CommandMode::Idle,
         false,
         "HHSHHHHKK",
         {-1, -1, 2, 3, -1, -1, -1, 2, 3}},
        {"plan and perspective",
         2,
         5,
         CommandMode::Idle,
         false,
         "HHSSKKKHK",
         {-1, -1, 2, 3, -1, -1, -1, 2, 3}},
        {"walking",
         2,
         5,
         CommandMode::WalkThrough,
         false,
         "HHHHKKKSK",
         {-1, -1, 2, 3, -1, -1, -1, 2, 3}},
        {"four panes", 4, 4, CommandMode::Idle, false, "HHSSKSSHK", {-1, -1, 2, 3, -1, 0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All four panes count as shown in every row, so the rows differ only by mode, layout,
        // command and light panel.
        const auto rects = Panes({0, 1, 2, 3});
        const auto bars = view::ComputeViewBarPlaces(c.mode, SplitLayoutOfNumber(c.split), rects,
                                                     kWidths, c.command, c.lightPanel);
        for (int b = 0; b < 9; ++b) {
            SCOPED_TRACE(testing::Message() << "bar " << b);
            const Show want = c.shows[b] == 'S' ? Show::Show : c.shows[b] == 'H' ? Show::Hide
                                                                                 : Show::Keep;
            EXPECT_EQ(bars[b].show, want);
            // An unplaced bar is compared as -1, and its top and left are not looked at.
            EXPECT_EQ(bars[b].placed ? bars[b].pane : -1, c.panes[b]);
            if (!bars[b].placed)
                continue;
            EXPECT_EQ(bars[b].top, 0);
            // Right edge, except the elevation switch beside the single elevation's own bar.
            const int32_t beside = c.mode == 1 && (b == 5 || b == 6) ? kWidths[b - 5] : 0;
            // Perspective alone puts bar 3 at 203 - 13 = 190. Front alone puts bar 5 to the left
            // of bar 0, at 200 - 15 - 10 = 175, and side alone does the same with bars 6 and 1, at
            // 201 - 16 - 11 = 174. With four panes nothing is taken off for a neighbour, so bar 5
            // lies at 200 - 15 = 185.
            EXPECT_EQ(bars[b].left, rects[bars[b].pane].Width - kWidths[b] - beside);
        }
    }
}

// Each layout offers the copies of its own panes while they are visible; pane 0 gives the side
// pair when it looks along the side; the perspective prints from a layout that shows it.
TEST(ViewBarLayout, PaneImagesOfTheLayoutsVisiblePanes) {
    using L = SplitLayout;
    // `visible` goes by pane number with the perspective last, while `copy` starts with the
    // perspective: entry 0 is the perspective, 1 the plan, 2 and 3 the front pair, 4 and 5 the
    // side pair. sideOnPane0 exchanges the pairs of panes 0 and 1, so the side layout then offers
    // entries 2 and 3.
    const std::array<bool, 4> all{true, true, true, true}, noPerspective{true, true, true, false};
    struct Case {
        L layout;
        std::array<bool, 4> visible;
        bool sideOnPane0;
        std::array<bool, 6> copy;
        bool print;
    } cases[] = {
        {L::FrontBack, all, false, {false, false, true, true, false, false}, false},
        {L::FrontBack, all, true, {false, false, false, false, true, true}, false},
        {L::Side, all, false, {false, false, false, false, true, true}, false},
        {L::Side, all, true, {false, false, true, true, false, false}, false},
        {L::Plan, all, false, {false, true, false, false, false, false}, false},
        {L::Perspective, all, false, {true, false, false, false, false, false}, true},
        {L::FourPanes, all, true, {true, true, true, true, true, true}, true},
        {L::FourPanes, noPerspective, false, {false, true, true, true, true, true}, false},
        {L::PlanAndPerspective, all, false, {true, true, false, false, false, false}, true},
        {L::Perspective, noPerspective, false, {false, false, false, false, false, false}, false},
    };
    for (const Case& c : cases) {
        // Printing goes with copy entry 0 in every row: hiding pane 3 takes both away, and the
        // four-pane layout keeps its other five copies.
        const auto e = view::ComputePaneImageEntries(c.layout, c.visible, c.sideOnPane0);
        EXPECT_EQ(e.copy, c.copy) << int(c.layout) << c.sideOnPane0;
        EXPECT_EQ(e.printPerspective, c.print) << int(c.layout);
    }
}

} // namespace
