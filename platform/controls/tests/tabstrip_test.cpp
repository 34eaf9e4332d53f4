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

    // A greyed (1) or disabled (3) tab does not react to the mouse; a marked one (2) does.
    for (const auto& [state, reacts] : {std::pair<int16_t, bool>{1, false}, {3, false}, {2, true}}) {
        strip.SetItemState(0, state);
        QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.TabRect(0).center());
        EXPECT_EQ(tabs.count(), reacts ? 1 : 0) << state;
        tabs.clear();
    }

    strip.ClearTabs();
    EXPECT_EQ(strip.TabCount(), 0);
    EXPECT_EQ(strip.SelectedTab(), -1);
}

// A tab drawn from pieces shows the pieces of its state: normal, selected, marked, greyed.
TEST(TabStrip, PiecesFollowTheTabsState) {
    Tab3DCR3 strip(nullptr, "FloorTab");
    strip.resize(300, 24);
    strip.AddTab("　全体　");
    const QColor colours[] = {Qt::darkGray, Qt::white, QColor(200, 120, 40), Qt::black, Qt::blue};
    for (int16_t state = 0; state <= 4; ++state) {
        QPixmap piece(6, 22);
        piece.fill(colours[state]);
        strip.SetTabPieces(0, state, piece, piece, piece, QPixmap());
    }
    const QPoint inside = strip.TabRect(0).topLeft() + QPoint(3, 6);
    auto shown = [&] { return strip.grab().toImage().pixelColor(inside); };
    EXPECT_EQ(shown(), colours[0]);
    strip.SetItemState(0, 2);
    EXPECT_EQ(shown(), colours[2]);
    strip.SelectTab(0);
    EXPECT_EQ(shown(), colours[4]) << "selected and marked";
    strip.SetItemState(0, 0);
    EXPECT_EQ(shown(), colours[1]);
    strip.SetItemState(0, 3);
    EXPECT_EQ(shown(), colours[3]);
}

} // namespace

namespace {

// A spacer counts as a tab index but is a narrow gap: not drawn over the base, never clicked.
TEST(TabStrip, ASpacerIsANarrowGapThatTakesAnIndex) {
    Tab3DCR3 strip(nullptr, "FloorTab");
    strip.resize(400, 25);
    QSignalSpy tabs(&strip, &Tab3DCR3::TabClick);
    strip.AddTab("全体");
    strip.AddSpacer(5);
    strip.AddTab("２階");
    EXPECT_EQ(strip.TabCount(), 3);
    EXPECT_EQ(strip.TabCaption(1), "");
    EXPECT_EQ(strip.TabRect(1).width(), 5);
    EXPECT_EQ(strip.TabRect(2).left(), strip.TabRect(0).right() + 1 + 5);
    QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.TabRect(1).center());
    EXPECT_EQ(tabs.count(), 0);
    EXPECT_EQ(strip.SelectedTab(), -1);
    QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.TabRect(2).center());
    EXPECT_EQ(strip.SelectedTab(), 2);
    // Nothing of a tab is painted in the gap: it shows the strip's plain base.
    strip.SetColour(0, 0x00FF00);
    const QImage shot = strip.grab().toImage();
    EXPECT_EQ(shot.pixelColor(strip.TabRect(1).center()), QColor(0, 255, 0));
}

} // namespace
