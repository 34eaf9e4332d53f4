// What assistive tools read from the owner-drawn controls: the toolbar's buttons and the tab
// strip's tabs as accessibles of their own, each with its name, place and state, and the image
// controls named by their tool tip or the caption they draw.
#include "controls/Bar3DCR3.h"
#include "controls/ImageControl.h"
#include "controls/Tab3DCR3.h"

#include <QAccessible>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using controls::Bar3DCR3;
using controls::ImageControl;
using controls::Tab3DCR3;

// The accessibles a control lists after its child widgets, by name.
QStringList DrawnNames(QAccessibleInterface* iface, int firstDrawn) {
    QStringList names;
    for (int i = firstDrawn; i < iface->childCount(); ++i)
        names << iface->child(i)->text(QAccessible::Name);
    return names;
}

TEST(ControlAccessibility, ToolbarButtonsAreNamedByTheirTipsAndPlacedOnTheScreen) {
    QWidget top;
    top.resize(400, 60);
    auto* bar = new Bar3DCR3(&top, "Bar");
    bar->AppendButton("a_0.bmp", "a_1.bmp", "a_2.bmp", "a_3.bmp"); // 0
    bar->AppendDropDown(0, "d_0.bmp", "d_1.bmp", "d_3.bmp");       // 1: the arrow of 0
    bar->AppendGap();                                              // 2
    bar->AppendButton("b_0.bmp", "b_1.bmp", "b_2.bmp", "b_3.bmp"); // 3
    bar->AppendSeparator("sep.bmp");                               // 4
    bar->SetItemTip(0, "開く");
    bar->SetItemTip(3, "保存");
    bar->SetButtonState(3, 2);
    bar->setGeometry(10, 5, 300, 30);
    top.show();

    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::ToolBar);
    // Gaps and separators are no buttons; an arrow without a tip takes its button's.
    EXPECT_EQ(DrawnNames(iface, 0), (QStringList{"開く", "開く", "保存"}));
    QAccessibleInterface* open = iface->child(0);
    EXPECT_EQ(open->role(), QAccessible::Button);
    EXPECT_EQ(iface->child(1)->role(), QAccessible::ButtonDropDown);
    EXPECT_EQ(open->rect(), QRect(bar->mapToGlobal(bar->ItemRect(0).topLeft()), bar->ItemRect(0).size()));
    EXPECT_EQ(open->parent(), iface);
    EXPECT_EQ(iface->indexOfChild(open), 0);
    // The same accessible each time it is asked for, and the one at its place.
    EXPECT_EQ(iface->child(0), open);
    const QPoint centre = open->rect().center();
    EXPECT_EQ(iface->childAt(centre.x(), centre.y()), open);
    EXPECT_FALSE(open->state().disabled);
    EXPECT_TRUE(iface->child(2)->state().disabled);
}

TEST(ControlAccessibility, TabsAreNamedByTheirCaptionsAndTheChosenOneIsChecked) {
    QWidget top;
    auto* tabs = new Tab3DCR3(&top, "Tabs");
    tabs->AddTab("リビング");
    tabs->AddSpacer(8);
    tabs->AddTab("");
    tabs->SetDescription(2, "寝室");
    tabs->SelectTab(2);
    tabs->SetItemState(0, 1);
    tabs->setGeometry(0, 0, 300, 25);
    top.show();

    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(tabs);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::PageTabList);
    EXPECT_EQ(DrawnNames(iface, 0), (QStringList{"リビング", "", "寝室"}));
    EXPECT_EQ(iface->child(0)->role(), QAccessible::PageTab);
    EXPECT_TRUE(iface->child(0)->state().disabled);
    // The gap is no tab a user sees.
    EXPECT_TRUE(iface->child(1)->state().invisible);
    EXPECT_TRUE(iface->child(2)->state().checked);
    EXPECT_FALSE(iface->child(0)->state().checked);
}

TEST(ControlAccessibility, ImageControlsTakeTheirTipElseTheCaptionTheyDraw) {
    struct Case {
        QString given, tip, caption, expected;
    } cases[] = {
        {"", "", "内装", "内装"},
        {"", "背景画像", "内装", "背景画像"},
        {"外装", "背景画像", "内装", "外装"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        QWidget top;
        auto* image = new ImageControl(&top, "Image");
        image->setAccessibleName(c.given);
        image->setToolTip(c.tip);
        image->SetFallbackText(c.caption);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(image);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->text(QAccessible::Name), c.expected) << c.given.toStdString() << "/"
                                                              << c.tip.toStdString();
    }
    // A picture once it has one.
    QWidget top;
    auto* image = new ImageControl(&top, "Image");
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(image);
    EXPECT_EQ(iface->role(), QAccessible::StaticText);
    QPixmap picture(4, 4);
    picture.fill(Qt::red);
    image->setPixmap(picture);
    EXPECT_EQ(iface->role(), QAccessible::Graphic);
}

} // namespace
