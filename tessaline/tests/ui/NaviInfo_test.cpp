// The navigation panel's state: when a navigation switch may move the view, the group rule that
// resets the user's hand-made view, the slot heights and the picture names.
#include "ui/NaviInfoClass.h"

#include "materials/MaterialsState.h"
#include "materials/qw_main/navi.h"

#include <gtest/gtest.h>

using tessaline::NaviInfoClass;
namespace QW_MAIN = tessaline::QW_MAIN;

namespace {

TEST(NaviInfo, FreshStateFollowsTheNavigationInBothWays) {
    NaviInfoClass info;
    EXPECT_EQ(info.LinkWithNavi(0), 1);
    EXPECT_EQ(info.LinkWithNavi(1), 1);
    EXPECT_EQ(info.NaviViewChangeMode(), 0);
    EXPECT_EQ(info.CurrentCommand(), QString());
    EXPECT_EQ(info.SwitchNaviHeight(), 27);
    EXPECT_EQ(info.ToVidiviHeight(), 27);
    EXPECT_EQ(info.NaviMinWidth(), 15);
    EXPECT_EQ(info.NaviImageWidth(), 138);
    EXPECT_TRUE(info.CheckIfViewChange(0));
    EXPECT_TRUE(info.CheckIfViewChange(1));
    EXPECT_FALSE(info.CheckIfViewChange(2));
}

TEST(NaviInfo, IntelligentNavigationKeepsAHandMadeViewWithinAGroup) {
    // Each row: the entry switched to, then whether the viewpoint may follow afterwards.
    struct Row {
        const char* code;
        bool viewpointFollows;
    };
    const Row rows[] = {
        {"INMT_WALL", true},  // first entry of the interior group
        {nullptr, false},     // the user moves the view
        {"INMT_FLOR", false}, // same group: the hand-made view stays
        {"IMAG_ARNG", false}, // no group: nothing changes but the command
        {"EXMT_EXTR", true},  // another group
        {nullptr, false},
        {"CHCK_EXTR", false},
        {"WALK_WALK", true},  // a walk entry always resets
        {nullptr, false},
        {"WALK_AUTO", true},  // even within the walk group
        {nullptr, false},
        {"", false},          // the empty code has no group
        {"inmt_wall", false}, // codes compare exactly
    };
    NaviInfoClass info;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code ? r.code : "(view moved by hand)");
        if (r.code) {
            info.SetCurrentNavi(QString::fromLatin1(r.code));
            EXPECT_EQ(info.CurrentCommand(), QString::fromLatin1(r.code));
        } else {
            info.SetNaviViewChanged(true);
        }
        EXPECT_EQ(info.CheckIfViewChange(1), r.viewpointFollows);
        EXPECT_TRUE(info.CheckIfViewChange(0));
    }
    info.SetCurrentCommand(QStringLiteral("DIAG_SLSH"));
    EXPECT_EQ(info.CurrentCommand(), QStringLiteral("DIAG_SLSH"));
    EXPECT_TRUE(info.CheckIfViewChange(1));
}

TEST(NaviInfo, FixedNavigationFollowsTheTwoSwitchesAlone) {
    NaviInfoClass info;
    info.SetNaviViewChangeMode(1);
    info.SetLinkWithNavi(0, 0);
    info.SetLinkWithNavi(1, 1);
    for (bool changed : {false, true}) {
        info.SetNaviViewChanged(changed);
        EXPECT_FALSE(info.CheckIfViewChange(0));
        EXPECT_TRUE(info.CheckIfViewChange(1));
        EXPECT_FALSE(info.CheckIfViewChange(2));
        EXPECT_FALSE(info.CheckIfViewChange(-1));
    }
    // Only 1 counts as on.
    info.SetLinkWithNavi(1, 2);
    EXPECT_FALSE(info.CheckIfViewChange(1));
}

TEST(NaviInfo, SlotHeightsAndPictureNames) {
    NaviInfoClass info;
    EXPECT_EQ(info.NaviImageHeight(0), 0);
    EXPECT_EQ(info.InitNaviImageHeight(16), 16);
    EXPECT_EQ(info.NaviImageHeight(0), 33);
    EXPECT_EQ(info.NaviImageHeight(15), 33);
    EXPECT_EQ(info.NaviImageHeight(16), 0);
    EXPECT_EQ(info.NaviImageHeight(17), 0);
    info.SetNaviImageHeight(3, 41);
    info.SetNaviImageHeight(40, 41);
    EXPECT_EQ(info.NaviImageHeight(3), 41);
    EXPECT_EQ(info.NaviImageHeight(40), 0);

    const auto saved = tessaline::Materials().NaviItems;
    tessaline::Materials().NaviItems.assign(2, {});
    tessaline::Materials().NaviItems[0].Name = QStringLiteral("EXTR");
    tessaline::Materials().NaviItems[1].Name = QStringLiteral("WALK");
    info.SetNaviTypeNo(0);
    EXPECT_TRUE(info.GetBmpFileName(1, 10, QStringLiteral("r")).endsWith("bitmap/navi/nvWALKr10.bmp"));
    EXPECT_TRUE(info.GetBmpFileName(0, 1, QStringLiteral("s")).endsWith("bitmap/navi/nvEXTRs1.bmp"));
    EXPECT_EQ(info.GetBmpFileName(2, 0, QStringLiteral("d")), QString());
    EXPECT_EQ(info.GetBmpFileName(-1, 0, QStringLiteral("d")), QString());
    info.SetNaviTypeNo(1);
    EXPECT_TRUE(info.GetBmpFileName(0, 0, QStringLiteral("c")).endsWith("bitmap/navimini/nvEXTRc0.bmp"));
    EXPECT_TRUE(info.GetFixedBmpFileName(QStringLiteral("nvmdrif")).endsWith("bitmap/navimini/nvmdrif.bmp"));
    tessaline::Materials().NaviItems = saved;
}

} // namespace
