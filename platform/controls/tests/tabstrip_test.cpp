#include "controls/Tab3DCR3.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using controls::Tab3DCR3;

TEST(TabStrip, TabsSelectionAndPopupItemsByNumber) {
    Tab3DCR3 strip(nullptr, "TabStrip2(1)");
    strip.resize(400, 25);
    QSignalSpy tabs(&strip, &Tab3DCR3::TabClick);
    QSignalSpy items(&strip, &Tab3DCR3::PopupItemClick);
    for (const char* c : {"Wood", "Stone", "Cloth"})
        strip.AddTab(c);
    EXPECT_EQ(strip.TabCount(), 3);
    EXPECT_EQ(strip.TabCaption(1), "Stone");
    EXPECT_EQ(strip.SelectedTab(), -1);

    QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.TabRect(2).center());
    ASSERT_EQ(tabs.count(), 1);
    EXPECT_EQ(tabs.takeFirst().at(0).value<int16_t>(), 2);
    EXPECT_EQ(strip.SelectedTab(), 2);
    strip.SelectTab(7); // out of range: ignored
    EXPECT_EQ(tabs.count(), 0);
    EXPECT_EQ(strip.SelectedTab(), 2);

    // Popup item i of tab t carries (t + 1) * 100 + i, as the palette numbers them.
    strip.AddPopupItem(1, 200, "すべて");
    strip.AddPopupItem(1, 201, "Oak");
    strip.SetPopupItemCheck(1, 1, 1);
    EXPECT_EQ(strip.PopupItemCount(1), 2);
    EXPECT_EQ(strip.PopupItemCheck(1, 1), 1);
    EXPECT_EQ(strip.PopupItemCaption(201), "Oak");
    EXPECT_EQ(strip.PopupItemCaption(305), "");
    strip.ChoosePopupItem(201);
    strip.ChoosePopupItem(305);
    ASSERT_EQ(items.count(), 1);
    EXPECT_EQ(items.at(0).at(0).value<int32_t>(), 201);
    strip.RemovePopupItems(1);
    EXPECT_EQ(strip.PopupItemCaption(201), "");

    // A greyed tab does not react to the mouse.
    strip.SetItemState(0, 1);
    QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.TabRect(0).center());
    EXPECT_EQ(tabs.count(), 0);

    strip.ClearTabs();
    EXPECT_EQ(strip.TabCount(), 0);
    EXPECT_EQ(strip.SelectedTab(), -1);
}

} // namespace
