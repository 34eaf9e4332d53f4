// The check list control and the light palette on a loaded main window: paging and selection
// of the list, the trees by group, switching from a tree and the list, the palette's commands
// and their undo steps of types 36 and 37.
#include "../ui/MainWindowFixture.h"

#include "LightPagesExpect.h"
#include "lighting/CheckListControl.h"
#include "lighting/LIT_MAIN.h"
#include "lighting/LightViewControl.h"
#include "parts/MainWindow_editcmds.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"
#include "ui/PictureButton.h"
#include "ui/SliderControl.h"
#include "view/ViewEngine.h"
#include "view/ViewState.h"

#include <controls/CMB3DCR3.h>
#include <qtforms/CommonDialogs.h>
#include <qtforms/PictureBox.h>
#include <qtforms/RunModal.h>
#include <tltest/responders.h>

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeWidget>

#include <array>
#include <cmath>

using namespace tessaline;
using tessaline::testing::LoadedMainWindow;

namespace {

// The engine, counting the full draws each pane asks for.
class PaneDraws : public view::ViewEngine {
public:
    std::array<int, 4> draws{};
    int32_t Draw(int32_t pane) override {
        if (pane >= 0 && pane < 4)
            ++draws[size_t(pane)];
        return ViewEngine::Draw(pane);
    }
};

// The keys' wildcards, letter case counting: * any run, ? one character, # a digit 0 to 9,
// [list] and [!list] one character in or outside the list.
TEST(CheckList, KeyPatterns) {
    struct Case {
        const char16_t* key;
        const char16_t* pattern;
        bool matches;
    } cases[] = {
        {u"L12", u"L*", true},         {u"l12", u"L*", false},
        {u"L12", u"L??", true},        {u"L1", u"L??", false},
        {u"R40", u"R#0", true},        {u"RA0", u"R#0", false},
        {u"R４0", u"R#0", false}, // a full-width digit is no digit 0 to 9
        {u"TB", u"T[A-F]", true},      {u"TG", u"T[A-F]", false},
        {u"TX", u"T[!0-9]", true},     {u"T7", u"T[!0-9]", false},
        {u"", u"*", true},             {u"ABC", u"A*C", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LikePattern(QString::fromUtf16(c.key), QString::fromUtf16(c.pattern)), c.matches)
            << QString::fromUtf16(c.key).toStdString() << " / "
            << QString::fromUtf16(c.pattern).toStdString();
}

// The user's clicks on an item: a press and a release on its picture or caption; a press carried
// off before the release does nothing; a double click (press, release, double click, release, as
// a widget is given it) is one click.
TEST(CheckList, AClickIsAPressAndAReleaseOnThePictureOrCaption) {
    struct Case {
        const char* what;
        bool onPicture;
        bool releasedOn;
        bool doubleClick;
        int32_t value;
        bool selected;
        int checks;
    } cases[] = {
        {"picture clicked", true, true, false, 1, true, 1},
        {"picture pressed, released off it", true, false, false, 0, false, 0},
        {"caption clicked", false, true, false, 0, true, 0},
        {"caption pressed, released off it", false, false, false, 0, false, 0},
        {"picture double-clicked", true, true, true, 1, true, 1},
        {"caption double-clicked", false, true, true, 0, true, 0},
    };
    for (const Case& c : cases) {
        CheckListControl list;
        list.resize(400, 100);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        list.AddItem(QStringLiteral("光源"), QStringLiteral("L1"), QStringLiteral("R40"), 0);
        int checks = 0;
        list.Check = [&](int32_t, CheckTextControl*) { ++checks; };
        CheckTextControl* item = list.item(0);
        QWidget* target = c.onPicture ? static_cast<QWidget*>(item->CheckImage)
                                      : static_cast<QWidget*>(item->CheckLabel);
        const QPoint inside(3, 3);
        const QPoint off(3, target->height() + 30); // below the item, on the empty list
        QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, inside);
        QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, c.releasedOn ? inside : off);
        if (c.doubleClick) {
            QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, inside);
            QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, inside);
        }
        EXPECT_EQ(item->Value(), c.value) << c.what;
        EXPECT_EQ(item->Selected(), c.selected) << c.what;
        EXPECT_EQ(checks, c.checks) << c.what;
    }
}

TEST(CheckList, PagingSelectionAndCounts) {
    CheckListControl list;
    list.resize(660, 90);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    std::vector<std::pair<char, int32_t>> events;
    list.Click = [&](int32_t i, CheckTextControl*) { events.push_back({'s', i}); };
    list.Check = [&](int32_t i, CheckTextControl*) { events.push_back({'v', i}); };
    for (int i = 0; i < 26; ++i)
        list.AddItem(QString::number(i), QStringLiteral("L%1").arg(i),
                     i % 2 ? QStringLiteral("TA1") : QStringLiteral("R40"), i % 3 == 0 ? 1 : 0);
    EXPECT_TRUE(list.item(24)->isVisible());
    EXPECT_FALSE(list.item(25)->isVisible());
    // Five columns and five rows share the picture in fractions of a pixel, rounded per cell.
    const double p = list.ListBoxPicture->width(), q = list.ListBoxPicture->height();
    for (int i = 0; i < 25; ++i) {
        const int c = i % 5, r = i / 5;
        EXPECT_EQ(list.item(i)->pos(), QPoint(int(std::lrint(p / 5 * c + 4)),
                                              int(std::lrint((q - 4) / 5 * r + 2))))
            << "item " << i << " in a picture of " << p << " x " << q;
        EXPECT_EQ(list.item(i)->width(), int(std::lrint((p - 8) / 5 - 4)));
    }
    list.InitScroll();
    EXPECT_TRUE(list.ListBoxScroll->isEnabled());
    EXPECT_EQ(list.ListBoxScroll->maximum(), 5);
    EXPECT_EQ(list.ListBoxScroll->pageStep(), 5);
    list.ListBoxScroll->setValue(1);
    EXPECT_FALSE(list.item(4)->isVisible());
    EXPECT_TRUE(list.item(5)->isVisible());
    EXPECT_TRUE(list.item(25)->isVisible());
    EXPECT_EQ(list.item(5)->pos(), list.item(0)->pos()) << "row 1 moves to the top";

    EXPECT_EQ(list.CheckedCount(), 9);
    EXPECT_EQ(list.ItemCountByKey(QStringLiteral("TA*")), 13);
    EXPECT_EQ(list.CheckedCountByKey(QStringLiteral("R#0")), 5);
    EXPECT_EQ(list.ItemCountByKey(QString()), 26);
    EXPECT_EQ(list.ItemCountByKey(QStringLiteral("[!T]*")), 13);

    // A tick on an unselected item selects it alone and raises one value event.
    list.item(3)->SetSelected(true);
    const QPalette system;
    EXPECT_EQ(list.item(3)->CheckLabel->palette().color(QPalette::Window),
              system.color(QPalette::Highlight));
    EXPECT_EQ(list.item(3)->CheckLabel->palette().color(QPalette::WindowText),
              system.color(QPalette::Base))
        << "a selected caption is written in the window colour";
    EXPECT_EQ(list.item(4)->CheckLabel->palette().color(QPalette::Window),
              system.color(QPalette::Base));
    EXPECT_EQ(list.item(4)->CheckLabel->palette().color(QPalette::WindowText),
              system.color(QPalette::ButtonText));
    list.item(7)->ToggleValue();
    EXPECT_TRUE(list.item(7)->Selected());
    EXPECT_FALSE(list.item(3)->Selected());
    EXPECT_EQ(list.SelectedIndex(), 7);
    EXPECT_EQ(list.ItemValue(7), 1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], std::make_pair('v', 7));
    // The caption of the selected item deselects it and keeps its index.
    list.item(7)->ClickCaption();
    EXPECT_FALSE(list.item(7)->Selected());
    EXPECT_EQ(list.SelectedIndex(), 7);
    EXPECT_EQ(events.back(), std::make_pair('s', 7));
    // SelectItem adds to the selection silently; ClearSelect reports each one it drops.
    events.clear();
    list.SelectItem(QStringLiteral("L2"));
    list.SelectItem(QStringLiteral("L4"));
    EXPECT_TRUE(list.item(2)->Selected());
    EXPECT_EQ(list.SelectedIndex(), 4);
    EXPECT_TRUE(events.empty());
    list.ClearSelect();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], std::make_pair('s', 2));
    EXPECT_EQ(events[1], std::make_pair('s', 4));
    EXPECT_EQ(list.SelectedIndex(), -1);
    // The disabled look clicks to off.
    list.SetItemValue(1, 2);
    list.item(1)->ToggleValue();
    EXPECT_EQ(list.ItemValue(1), 0);

    // One row: no scrolling.
    list.ClearItems();
    EXPECT_EQ(list.ItemCount(), 0);
    list.ScrollTo(0);
    for (int i = 0; i < 5; ++i)
        list.AddItem(QString::number(i), QString(), QString(), 0);
    list.InitScroll();
    EXPECT_FALSE(list.ListBoxScroll->isEnabled());
}

// Only a release on the list's empty area clears the selection: a press and release anywhere on
// an item, with any button, is the item's own.
// The light palette fills its list while the palette is still hidden: the items are measured on
// the size the list was given, not on the one it had before it first showed.
TEST(CheckList, AListFilledBeforeItShowsGivesItsItemsTheirWidth) {
    QWidget parent;
    CheckListControl* list = new CheckListControl(&parent);
    list->setGeometry(13, 19, 645, 86);
    list->SetListMaxH(5);
    list->SetListMaxV(5);
    list->AddItem(QStringLiteral("太陽光源"), QStringLiteral("L0"), QStringLiteral("TA1"), 1);
    const int picture = 645 - list->ListBoxScroll->sizeHint().width();
    EXPECT_EQ(list->ListBoxPicture->width(), picture);
    EXPECT_EQ(list->item(0)->width(), int(std::lrint((picture - 8.0) / 5 - 4)));
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    EXPECT_GT(list->item(0)->findChild<QLabel*>(QStringLiteral("CheckLabel"))->width(), 60)
        << "the caption has room to show";
}

TEST(CheckList, OnlyTheEmptyAreaClearsTheSelection) {
    CheckListControl list;
    list.resize(660, 90);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    for (int i = 0; i < 3; ++i)
        list.AddItem(QString::number(i), QString(), QString(), 0);
    int clicks = 0;
    list.Click = [&](int32_t, CheckTextControl*) { ++clicks; };
    struct Case {
        const char* what;
        QWidget* target;
        Qt::MouseButton button;
        QPoint at;
        bool staysSelected;
    };
    CheckTextControl* item = list.item(1);
    const int gap = item->CheckImage->geometry().right() + 1; // between the picture and caption
    const Case cases[] = {
        {"a right click on the caption", item->CheckLabel, Qt::RightButton, QPoint(5, 5), true},
        {"a right click on the check picture", item->CheckImage, Qt::RightButton, QPoint(5, 5),
         true},
        {"a click between the picture and the caption", item, Qt::LeftButton, QPoint(gap, 5),
         true},
        {"a click on the empty area", list.ListBoxPicture, Qt::LeftButton,
         QPoint(list.ListBoxPicture->width() - 2, list.ListBoxPicture->height() - 2), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        list.ClearSelect();
        item->SetSelected(true);
        clicks = 0;
        QTest::mouseClick(c.target, c.button, Qt::NoModifier, c.at);
        EXPECT_EQ(item->Selected(), c.staysSelected);
        EXPECT_EQ(clicks, c.staysSelected ? 0 : 1);
    }
}

// Items(0) is the list's from the start: clearing only hides and deselects it, keeping what it
// showed, and the next first item is it again.
TEST(CheckList, TheFirstItemOutlivesAClear) {
    CheckListControl list;
    list.resize(660, 90);
    list.AddItem(QStringLiteral("first"), QStringLiteral("T"), QStringLiteral("K"), 1);
    list.AddItem(QStringLiteral("second"), QString(), QString(), 0);
    QPointer<CheckTextControl> first = list.item(0), second = list.item(1);
    first->SetSelected(true);
    list.ClearItems();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull()) << "a loaded item is unloaded";
    ASSERT_FALSE(first.isNull());
    EXPECT_FALSE(first->isVisibleTo(&list));
    EXPECT_FALSE(first->Selected());
    EXPECT_EQ(first->Caption(), QStringLiteral("first"));
    EXPECT_EQ(first->Value(), 1);
    list.AddItem(QStringLiteral("again"), QString(), QString(), 0);
    EXPECT_EQ(list.item(0), first.data());
    EXPECT_EQ(first->Caption(), QStringLiteral("again"));
}

// Where the perspective pane's camera stands.
KxVec3 ViewEye() {
    KxVec3 e{}, d{};
    float a = 0, b = 0, c = 0;
    char name[512] = {};
    Kxi_GetView(0, 0, &e, &d, &a, &b, &c, name);
    return e;
}

class Palette : public LoadedMainWindow {
protected:
    void SetUp() override {
        LoadedMainWindow::SetUp();
        if (HasFatalFailure())
            return;
        p_ = MainWindow::Controls().LightPalette;
        ASSERT_NE(p_, nullptr);
        char name[512] = {};
        Kxi_GetTopLightIndex(name);
        if (Kxi_GetNextLightIndex(name) < 0)
            LIT_MAIN::CreateSubLight(-1);
        QString own = QStringLiteral("ダウンライト");
        own_ = LIT_MAIN::CreateNewLight(own);
        p_->UpDateData(true);
        p_->SwitchPalettePage(1);
    }
    QTreeWidgetItem* Light(int32_t light) {
        QTreeWidgetItemIterator it(&p_->LightTreeView(1));
        for (; *it; ++it)
            if ((*it)->data(0, Qt::UserRole + 1).toString() == QStringLiteral("L%1").arg(light))
                return *it;
        return nullptr;
    }
    LightViewControl* p_ = nullptr;
    int32_t own_ = -1;
};

TEST_F(Palette, LightsByGroupAndTheDefaultChoice) {
    ASSERT_NE(p_->Node(1, QStringLiteral("TA1")), nullptr);
    ASSERT_NE(p_->Node(1, QStringLiteral("TA2")), nullptr);
    EXPECT_EQ(p_->Node(1, QStringLiteral("TA3")), nullptr) << "no exterior lights";
    QTreeWidgetItem* sun = Light(0);
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->parent(), p_->Node(1, QStringLiteral("TA1")));
    QTreeWidgetItem* own = Light(own_);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->parent(), p_->Node(1, QStringLiteral("TA2")));
    EXPECT_EQ(own->text(0), QStringLiteral("ダウンライト"));
    EXPECT_EQ(p_->ChosenLightKey(), QStringLiteral("TA1L0"));
    EXPECT_EQ(p_->CurrentEntry().light, 0);
    EXPECT_FALSE(p_->DeleteCmd->Enabled()) << "the sun cannot be deleted";
}

// A light named as its group still gives the group its mark: the marks follow the nodes above
// a light, whatever their captions.
TEST_F(Palette, ALightNamedAsItsGroupStillMarksTheGroup) {
    QString name = QStringLiteral("追加光源");
    const int32_t named = LIT_MAIN::CreateNewLight(name);
    LIT_MAIN::SwitchLight(named, 0, true);
    ASSERT_EQ(LIT_MAIN::GetLightSwitch(own_), 1);
    p_->UpDateData(true);
    QTreeWidgetItem* added = p_->Node(1, QStringLiteral("TA2"));
    ASSERT_NE(added, nullptr);
    ASSERT_NE(Light(named), nullptr);
    EXPECT_EQ(Light(named)->parent(), added);
    EXPECT_EQ(Light(named)->text(0), added->text(0));
    EXPECT_EQ(added->checkState(0), Qt::PartiallyChecked) << "one light on, one off";
}

TEST_F(Palette, ATickInTheTreeIsOneOnOffStepThatUndoes) {
    QTreeWidgetItem* own = Light(own_);
    ASSERT_NE(own, nullptr);
    ASSERT_EQ(Kxi_GetLightSwitch(own_), 1);
    const int32_t levels = Undo().UndoLevel();
    own->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(Kxi_GetLightSwitch(own_), 0);
    EXPECT_EQ(p_->Node(1, QStringLiteral("TA2"))->checkState(0), Qt::Unchecked);
    ASSERT_EQ(Undo().UndoLevel(), levels + 1);
    EXPECT_EQ(Undo().UndoType(1), 37);
    EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("光源パレット(点灯／消灯)"));
    MainWindow::UndoMenu_Click(0);
    EXPECT_EQ(Kxi_GetLightSwitch(own_), 1);
    EXPECT_EQ(Light(own_)->checkState(0), Qt::Checked) << "the tree follows the undo";
}

// Where a click lands on a node: its check picture, or its caption.
QPoint CheckPicture(QTreeWidget& tree, QTreeWidgetItem* n) {
    QStyleOptionViewItem o;
    o.initFrom(tree.viewport());
    o.rect = tree.visualItemRect(n);
    o.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    o.text = n->text(0);
    return tree.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, &tree).center();
}
QPoint Caption(QTreeWidget& tree, QTreeWidgetItem* n) {
    const QRect r = tree.visualItemRect(n);
    return {CheckPicture(tree, n).x() + 30, r.center().y()};
}
bool Highlighted(QTreeWidgetItem* n) {
    return n->background(0).color() == QColor(50, 153, 255);
}

TEST_F(Palette, APressTakesTheHighlightAndACheckClickGivesItToALightNotAGroup) {
    QTreeWidget& tree = p_->LightTreeView(1);
    QTreeWidgetItem* own = Light(own_);
    QTreeWidgetItem* group = p_->Node(1, QStringLiteral("TA2"));
    ASSERT_TRUE(own && group);
    tree.expandAll();
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, Caption(tree, own));
    ASSERT_EQ(p_->CurrentEntry().light, own_);
    ASSERT_TRUE(Highlighted(own));
    tree.setCurrentItem(own);
    // The press on the group's check picture takes the chosen light's highlight away; the
    // release switches the group off. The group is not chosen by it, but each light switched
    // below it marks the tree's selected node, which the press made the group.
    QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, CheckPicture(tree, group));
    EXPECT_FALSE(Highlighted(own)) << "the press took the highlight";
    QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, CheckPicture(tree, group));
    EXPECT_EQ(Kxi_GetLightSwitch(own_), 0) << "the group's lights are off";
    EXPECT_TRUE(Highlighted(group));
    EXPECT_FALSE(Highlighted(own));
    EXPECT_EQ(p_->CurrentEntry().light, -1) << "a group leaves no light current";
    // A light's check picture switches it and makes it the chosen, highlighted light.
    p_->SelectLightByIndex(0);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, CheckPicture(tree, Light(own_)));
    EXPECT_EQ(Kxi_GetLightSwitch(own_), 1);
    EXPECT_EQ(p_->CurrentEntry().light, own_);
    EXPECT_TRUE(Highlighted(Light(own_)));
}

// A node toggled by its check picture is the remembered choice, on either page: the palette
// comes back to it after a rebuild, and shows only its own highlight on it.
TEST_F(Palette, ACheckClickMakesTheToggledNodeTheChoiceARebuildComesBackTo) {
    for (int16_t page : {int16_t(1), int16_t(0)}) {
        SCOPED_TRACE(page);
        p_->SwitchPalettePage(1);
        p_->SelectLightByIndex(own_);
        ASSERT_EQ(p_->CurrentEntry().light, own_);
        p_->SwitchPalettePage(page);
        QTreeWidget& tree = p_->LightTreeView(page);
        QTreeWidgetItem* whole = p_->Node(page, QStringLiteral("TA1"));
        ASSERT_NE(whole, nullptr);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, CheckPicture(tree, whole));
        EXPECT_TRUE(p_->ChosenLightKey().isEmpty()) << "the group, not the light, is chosen";
        p_->UpDateData(true);
        EXPECT_EQ(p_->CurrentEntry().light, -1) << "the rebuild chose the toggled group again";
        QTreeWidgetItem* again = p_->Node(page, QStringLiteral("TA1"));
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(p_->LightTreeView(page).currentItem(), again);
        EXPECT_TRUE(Highlighted(again));
        EXPECT_TRUE(p_->LightTreeView(page).selectedItems().isEmpty())
            << "the tree's own selection mark is cleared";
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, CheckPicture(tree, again));
    }
}

TEST_F(Palette, EditsAreUpdateStepsAndAnAddedLightIsAnAddStep) {
    p_->SelectLightByIndex(own_);
    ASSERT_EQ(p_->CurrentEntry().light, own_);
    EXPECT_TRUE(p_->DeleteCmd->Enabled());
    const int32_t levels = Undo().UndoLevel();
    p_->ParamText(6).setText(QStringLiteral("540"));
    p_->ParamText_LostFocus(6);
    EXPECT_EQ(p_->ParamText(6).text(), QStringLiteral("180.00"));
    KxLightRecord r{};
    QString name;
    LIT_MAIN::ReadLight(own_, r, name);
    EXPECT_NEAR(r.heading, 180, 1e-3);
    ASSERT_EQ(Undo().UndoLevel(), levels + 1);
    EXPECT_EQ(Undo().UndoType(1), 37);
    EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("光源パレット(更新)"));

    ui::ScopedModalRunner names([](QDialog& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("OkCmd"))->click();
        return dialog.result();
    });
    p_->AddCmd_Click();
    ASSERT_EQ(Undo().UndoLevel(), levels + 2);
    EXPECT_EQ(Undo().UndoType(1), 36);
    EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("光源パレット(追加)"));
    EXPECT_EQ(Shell().CommandMode, CommandMode::LightPalette)
        << "adding a light enters the light edit mode";
    const int32_t added = p_->CurrentEntry().light;
    ASSERT_GT(added, own_);
    EXPECT_NE(Light(added), nullptr);
    MainWindow::UndoMenu_Click(0);
    EXPECT_EQ(Light(added), nullptr) << "the undo rebuilds the trees without the light";
    p_->Deactive(-1);
    EXPECT_NE(Shell().CommandMode, CommandMode::LightPalette);
}

// A field left while the name dialog of an add is up commits its light in a record of its own:
// the add's record is closed when that one opens, so the step the Undo command offers is the
// update it takes back, not an add that undoes someone else's heading.
TEST_F(Palette, ACommitWhileAnAddIsOpenIsAnUpdateStepOfItsOwn) {
    p_->SelectLightByIndex(own_);
    ASSERT_EQ(p_->CurrentEntry().light, own_);
    KxLightRecord before{};
    QString name;
    LIT_MAIN::ReadLight(own_, before, name);
    p_->ParamText(6).setText(QStringLiteral("45"));
    ui::ScopedModalRunner names([&](QDialog& dialog) {
        p_->ParamText_LostFocus(6);
        dialog.findChild<QPushButton*>(QStringLiteral("CancelCmd"))->click();
        return dialog.result();
    });
    p_->AddCmd_Click();
    KxLightRecord edited{};
    LIT_MAIN::ReadLight(own_, edited, name);
    ASSERT_NEAR(edited.heading, 45, 1e-3);
    ASSERT_GE(Undo().UndoLevel(), 1);
    EXPECT_EQ(Undo().UndoType(1), 37);
    EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("光源パレット(更新)"));
    MainWindow::UndoMenu_Click(0);
    KxLightRecord undone{};
    LIT_MAIN::ReadLight(own_, undone, name);
    EXPECT_NEAR(undone.heading, before.heading, 1e-3);
}

// The name dialog of an add takes the focus from a field of the panel as it comes up: that is no
// leave of the field, so the add stays one step and its undo takes the new light away.
TEST_F(Palette, AnAddFromAFocusedFieldIsOneStepTheUndoTakesAway) {
    p_->SelectLightByIndex(own_);
    ui::ScopedModalRunner names([&](QDialog& dialog) {
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(&p_->ParamText(6), &out);
        dialog.findChild<QPushButton*>(QStringLiteral("OkCmd"))->click();
        return dialog.result();
    });
    p_->AddCmd_Click();
    const int32_t added = p_->CurrentEntry().light;
    ASSERT_GT(added, own_);
    EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("光源パレット(追加)"));
    MainWindow::UndoMenu_Click(0);
    EXPECT_EQ(Light(added), nullptr) << "the undo of the add leaves the new light";
}

// The ambient field shows the level times 100 in the run time's general number form, unrounded;
// its slider takes the number rounded.
TEST_F(Palette, TheAmbientFieldShowsTheLevelUnroundedAndItsSliderRounded) {
    const struct {
        float level;
        const char* shown;
        int32_t slider;
    } cases[] = {{0.431f, "43.1", 43}, {0.0f, "0", 0}, {1.0f, "100", 100}, {1e-7f, "1E-05", 0}};
    for (const auto& c : cases) {
        KxLightRecord r{};
        QString name;
        LIT_MAIN::ReadLight(own_, r, name);
        r.ambientLevel = c.level;
        LIT_MAIN::WriteLight(own_, r, name);
        p_->SelectLightByIndex(own_);
        EXPECT_EQ(p_->ParamText(1).text(), QString::fromLatin1(c.shown)) << c.level;
        EXPECT_EQ(p_->HSVSlider(1).Value(), c.slider) << c.level;
    }
}

TEST_F(Palette, TheListPageSwitchesTheLightsOfAGroup) {
    p_->SwitchPalettePage(0);
    QTreeWidgetItem* whole = p_->Node(0, QStringLiteral("TA1"));
    ASSERT_NE(whole, nullptr);
    p_->ChooseNode(0, whole);
    ASSERT_GE(p_->LightNameList->ItemCount(), 2);
    EXPECT_EQ(p_->LightNameList->item(0)->Caption(), QStringLiteral("太陽光源"));
    // Ticking an item off selects its light and switches it, in one step.
    const int32_t levels = Undo().UndoLevel();
    p_->LightNameList->item(1)->ToggleValue();
    EXPECT_EQ(p_->CurrentEntry().light, 1);
    EXPECT_EQ(Kxi_GetLightSwitch(1), 0);
    EXPECT_EQ(Undo().UndoLevel(), levels + 1);
    EXPECT_EQ(whole->checkState(0), Qt::PartiallyChecked);
}

// A model with the floor plan's house data: the lights of light parts are shown by floor and
// room (captions without the floor word, the room or blanks), an exterior-wall light under
// "外構" with the text after "外壁" and one more character, and a light part matching neither
// nowhere. A room's mark follows its lights, and the floor's the rooms'.
TEST_F(Palette, HouseLightsByFloorRoomAndExteriorWithTheirMarks) {
    Kxi_SetPartsLightStatus(0);
    const auto part = [](int32_t parent, const char* name) {
        const int32_t p = Kxi_CreateChildParts(parent);
        Kxi_SetPartsName(p, name);
        return p;
    };
    // A light part under `parent` with a light of that name, switched so, for room `room`.
    const auto lightPart = [&](int32_t parent, const char* name, int32_t room, bool on) {
        const int32_t lp = part(parent, "照明");
        QString text = QString::fromUtf8(name);
        const int32_t light = LIT_MAIN::CreateNewLight(text);
        Kxi_SetLightName(light, name);
        Kxi_SetLightParts(light, lp);
        Kxi_SetLightPartsSwitch(lp, on ? 1 : 0);
        LIT_MAIN::StoreLightPartsIndex(light, room);
        return light;
    };
    const int32_t floor = part(0, "1階インテリア");
    const int32_t room = part(floor, "1階　リビング");
    Kxi_SetWorkPartsID(room, 0x10000005, 0x01000000);
    const int32_t down = lightPart(room, "1階 リビング ダウンライト", room, true);
    const int32_t stand = lightPart(room, "1階 リビング スタンド", room, false);
    const int32_t unnamed = lightPart(room, "スポット", room, true);
    const int32_t outside = part(0, "外構");
    const int32_t porch = lightPart(outside, "1階外壁Aポーチ灯", -1, true);
    const int32_t nowhere = lightPart(outside, "門灯", -1, true);
    p_->UpDateData(true);

    const QString floorKey = QStringLiteral("T%1").arg(floor);
    const QString roomKey = floorKey + QStringLiteral("R%1").arg(room);
    QTreeWidgetItem* floorNode = p_->Node(1, floorKey);
    ASSERT_NE(floorNode, nullptr);
    EXPECT_EQ(floorNode->text(0), QStringLiteral("１階"));
    QTreeWidgetItem* roomNode = p_->Node(1, roomKey);
    ASSERT_NE(roomNode, nullptr);
    EXPECT_EQ(roomNode->text(0), QStringLiteral("リビング"));
    ASSERT_NE(p_->Node(0, roomKey), nullptr) << "rooms are in the group tree too";
    const struct {
        int32_t light;
        const char* key;   // where it is listed, empty for nowhere
        const char* shown;
    } rows[] = {{down, "R", "ダウンライト"},
                {stand, "R", "スタンド"},
                {unnamed, "", ""},
                {porch, "TA3", "ポーチ灯"},
                {nowhere, "", ""}};
    for (const auto& r : rows) {
        QTreeWidgetItem* n = Light(r.light);
        if (!*r.key) {
            EXPECT_EQ(n, nullptr) << r.light;
            continue;
        }
        ASSERT_NE(n, nullptr) << r.light;
        const QString parent = QString::fromLatin1(r.key) == u"R" ? roomKey
                                                                  : QString::fromLatin1(r.key);
        EXPECT_EQ(n->parent(), p_->Node(1, parent)) << r.light;
        EXPECT_EQ(n->text(0), QString::fromUtf8(r.shown)) << r.light;
    }
    EXPECT_EQ(roomNode->checkState(0), Qt::PartiallyChecked) << "one light on, one off";
    EXPECT_EQ(floorNode->checkState(0), Qt::PartiallyChecked);

    // On the list page the floor lists all its rooms' lights; ticking the second one on marks
    // the room and the floor as wholly on.
    p_->SwitchPalettePage(0);
    QTreeWidgetItem* groupFloor = p_->Node(0, floorKey);
    ASSERT_NE(groupFloor, nullptr);
    EXPECT_EQ(groupFloor->checkState(0), Qt::PartiallyChecked);
    p_->LightTreeView(0).setCurrentItem(groupFloor);
    // With no light current, choosing a group draws the views and choosing a floor, which only
    // lists its rooms' lights, does not (a draw of all views takes the pending refresh away).
    p_->ChooseNode(0, groupFloor);
    ASSERT_EQ(p_->CurrentEntry().light, -1);
    const struct {
        QTreeWidgetItem* node;
        bool drawn;
    } choices[] = {{p_->Node(0, QStringLiteral("TA1")), true}, {groupFloor, false}};
    for (const auto& c : choices) {
        ASSERT_NE(c.node, nullptr);
        View().RefreshPending = 1;
        p_->ChooseNode(0, c.node);
        EXPECT_EQ(View().RefreshPending == 0, c.drawn) << c.node->text(0).toStdString();
    }
    View().RefreshPending = 0;
    ASSERT_EQ(p_->LightNameList->ItemCount(), 2);
    const QString standTag = QStringLiteral("L%1").arg(stand);
    int32_t at = -1;
    for (int32_t i = 0; i < 2; ++i)
        if (p_->LightNameList->ItemTag(i) == standTag)
            at = i;
    ASSERT_GE(at, 0);
    EXPECT_EQ(p_->LightNameList->item(at)->UserKey, roomKey);
    p_->LightNameList->item(at)->ToggleValue();
    EXPECT_EQ(LIT_MAIN::GetLightSwitch(stand), 1);
    EXPECT_EQ(p_->Node(0, roomKey)->checkState(0), Qt::Checked);
    EXPECT_EQ(groupFloor->checkState(0), Qt::Checked);

    // Toggling the floor by its check mark switches every light of its rooms off.
    groupFloor->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(LIT_MAIN::GetLightSwitch(down), 0);
    EXPECT_EQ(LIT_MAIN::GetLightSwitch(stand), 0);
    EXPECT_EQ(p_->Node(0, roomKey)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(p_->LightNameList->ItemCount(), 2) << "the list shows the floor's lights again";
    for (int32_t i = 0; i < p_->LightNameList->ItemCount(); ++i)
        EXPECT_EQ(p_->LightNameList->ItemValue(i), 0) << i;
}

// A light chosen in the list of the list page becomes the current light and the remembered
// choice; the view stays where it is even while the detail page's "view from the light" box is
// still ticked from before.
TEST_F(Palette, AListItemChosenMakesItsLightCurrentAndLeavesTheViewAlone) {
    QString name = QStringLiteral("スポット");
    const int32_t other = LIT_MAIN::CreateNewLight(name);
    KxLightRecord r{};
    LIT_MAIN::ReadLight(other, r, name);
    r.kind = 2;
    r.location[0] = 6000;
    r.location[1] = -4000;
    r.location[2] = 2500;
    LIT_MAIN::WriteLight(other, r, name);
    p_->UpDateData(true);
    p_->SelectLightByIndex(own_);
    p_->LightType->ChooseEntry(2);
    ASSERT_TRUE(p_->LightViewCheck->isEnabled());
    p_->LightViewCheck->click();
    ASSERT_TRUE(p_->LightViewCheck->isChecked());

    p_->SwitchPalettePage(0);
    QTreeWidgetItem* added = p_->Node(0, QStringLiteral("TA2"));
    ASSERT_NE(added, nullptr);
    p_->ChooseNode(0, added);
    const KxVec3 before = ViewEye();
    const QString tag = QStringLiteral("L%1").arg(other);
    CheckTextControl* item = nullptr;
    for (int32_t i = 0; i < p_->LightNameList->ItemCount(); ++i)
        if (p_->LightNameList->ItemTag(i) == tag)
            item = p_->LightNameList->item(i);
    ASSERT_NE(item, nullptr);
    item->ClickCaption();
    ASSERT_TRUE(item->Selected());
    EXPECT_EQ(p_->CurrentEntry().light, other);
    EXPECT_EQ(Kxi_GetCurrentLight(), other);
    EXPECT_EQ(p_->ChosenLightKey(), QStringLiteral("TA2") + tag);
    const KxVec3 after = ViewEye();
    EXPECT_EQ(std::hypot(after.x - before.x, after.y - before.y, after.z - before.z), 0)
        << "the camera moved to the light chosen in the list";

    // Back on the detail page the chosen light is the one shown, read afresh.
    p_->SwitchPalettePage(1);
    EXPECT_EQ(p_->CurrentEntry().light, other);
    EXPECT_EQ(p_->CurrentEntry().record.kind, 2);
    EXPECT_EQ(p_->CurrentEntry().record.location[0], 6000);
    p_->LightViewCheck->click();
}

TEST_F(Palette, KeysInATreeOnlyToggleWithSpaceOneStepPerNode) {
    QString second = QStringLiteral("スポット");
    const int32_t other = LIT_MAIN::CreateNewLight(second);
    p_->UpDateData(true);
    QTreeWidget& tree = p_->LightTreeView(1);
    QTreeWidgetItem* added = p_->Node(1, QStringLiteral("TA2"));
    ASSERT_NE(added, nullptr);
    ASSERT_EQ(added->childCount(), 2);
    tree.setCurrentItem(added);
    const auto key = [&](int k, const QString& text, bool repeat = false) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text, repeat);
        QApplication::sendEvent(&tree, &press);
    };

    // Arrows, held arrows, letters and the input method's text move nothing.
    key(Qt::Key_Down, QString());
    key(Qt::Key_Down, QString(), true);
    key(Qt::Key_Up, QString());
    key(Qt::Key_End, QString());
    key(Qt::Key_Asterisk, QStringLiteral("*"));
    key(0, QStringLiteral("太"));
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("太陽"));
    QApplication::sendEvent(&tree, &commit);
    EXPECT_EQ(tree.currentItem(), added);
    EXPECT_EQ(Kxi_GetLightSwitch(own_), 1);

    // Space toggles the current node: every node applied keeps an on/off step of its own.
    const int32_t levels = Undo().UndoLevel();
    key(Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(Kxi_GetLightSwitch(own_), 0);
    EXPECT_EQ(Kxi_GetLightSwitch(other), 0);
    EXPECT_EQ(added->checkState(0), Qt::Unchecked);
    const int32_t steps = Undo().UndoLevel() - levels;
    EXPECT_GE(steps, 2) << "one step per light at least";
    for (int32_t i = 1; i <= steps; ++i)
        EXPECT_EQ(Undo().UndoType(i), 37);

    // Leaving the tree clears its own selection mark; the node stays current.
    tree.setCurrentItem(added);
    ASSERT_FALSE(tree.selectedItems().isEmpty());
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&tree, &out);
    EXPECT_TRUE(tree.selectedItems().isEmpty());
    EXPECT_EQ(tree.currentItem(), added);
}

// A part with a light picked in a view: its light's node is the one the tree then works on,
// so the space bar switches that light.
TEST_F(Palette, APartPickedInAViewMakesItsLightTheTreesNode) {
    QString second = QStringLiteral("スポット");
    const int32_t other = LIT_MAIN::CreateNewLight(second);
    p_->UpDateData(true);
    QTreeWidget& tree = p_->LightTreeView(1);
    tree.setCurrentItem(Light(other));
    const int32_t part = Kxi_CreateChildParts(0);
    ASSERT_GE(part, 0);
    Kxi_SetPartsLightIndex(part, own_);
    ASSERT_EQ(Kxi_GetPartsLightIndex(part), own_);
    p_->SelectParts(part);
    EXPECT_EQ(p_->CurrentEntry().light, own_);
    EXPECT_EQ(tree.currentItem(), Light(own_));
    EXPECT_TRUE(tree.selectedItems().isEmpty()) << "highlighted, not the tree's own mark";
    EXPECT_EQ(Light(own_)->background(0).color(), QColor(50, 153, 255));
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(&tree, &space);
    EXPECT_EQ(Kxi_GetLightSwitch(own_), 0);
    EXPECT_EQ(Kxi_GetLightSwitch(other), 1);
    Kxi_SetPartsLightIndex(part, -1);
    Kxi_DeleteParts(part);
}

TEST_F(Palette, SavingCommitsTheCurrentLightAndAsksOverTheMainWindow) {
    p_->SelectLightByIndex(own_);
    ASSERT_EQ(p_->CurrentEntry().light, own_);
    const int32_t levels = Undo().UndoLevel();
    std::vector<QWidget*> owners;
    std::vector<QString> titles;
    {
        ui::ScopedCommonDialogResponder files([&](const ui::CommonDialogRequest& r) {
            owners.push_back(r.owner);
            titles.push_back(r.title);
            return ui::CommonDialogReply{};
        });
        for (PictureButton* b : {p_->SaveCmd, p_->LoadCmd})
            QTest::mouseClick(b->findChild<QLabel*>(QStringLiteral("ButtonImage")), Qt::LeftButton);
    }
    ASSERT_EQ(owners.size(), 2u);
    for (QWidget* owner : owners)
        EXPECT_EQ(owner, &MainWindowForm::Instance());
    EXPECT_EQ(titles[0], QStringLiteral("光源設定の登録"));
    EXPECT_EQ(titles[1], QStringLiteral("光源設定の読み込み"));
    // The save commits the current light as an update step even when nothing was edited; a
    // cancelled load leaves none.
    ASSERT_EQ(Undo().UndoLevel(), levels + 1);
    EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("光源パレット(更新)"));
}

TEST_F(Palette, ADragOfTheLightInAPaneIsOneUpdateStep) {
    p_->SelectLightByIndex(own_);
    ASSERT_EQ(p_->CurrentEntry().light, own_);
    const int32_t levels = Undo().UndoLevel();
    p_->MoveLight(1, 40, 40, 20, 20, false);
    p_->MoveLight(1, 60, 50, 40, 40, false);
    p_->MoveLight(1, 60, 50, 60, 50, true);
    ASSERT_EQ(Undo().UndoLevel(), levels + 1);
    EXPECT_EQ(Undo().UndoType(1), 37);
    EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("光源パレット(更新)"));
}

TEST_F(Palette, TheSoftShadowKeepsNoStepAndTheViewFromTheLightFollowsItsKind) {
    // The soft shadow of the sun: a drawing setting, no undo step.
    p_->SelectLightByIndex(0);
    ASSERT_EQ(p_->CurrentEntry().light, 0);
    ASSERT_TRUE(p_->SoftShadowCombo->isEnabled());
    int32_t levels = Undo().UndoLevel();
    p_->SoftShadowCombo->ChooseEntry(2);
    EXPECT_EQ(Kxi_GetDrawOption(65539), 160);
    EXPECT_EQ(Undo().UndoLevel(), levels);

    // The render shadow is one step of its own caption.
    p_->SelectLightByIndex(own_);
    ASSERT_EQ(p_->CurrentEntry().light, own_);
    levels = Undo().UndoLevel();
    p_->ShadowCheck->click();
    ASSERT_EQ(Undo().UndoLevel(), levels + 1);
    EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("光源パレット(影設定)"));

    // Seen from a spot light, then the light made parallel: the view moves out with it.
    p_->LightType->ChooseEntry(2);
    ASSERT_TRUE(p_->LightViewCheck->isEnabled());
    {
        // The camera goes to the light: the plan, which shows where the camera stands, is
        // drawn again with the perspective.
        PaneDraws counting;
        view::ScopedViewEngine use(counting);
        p_->LightViewCheck->click();
        EXPECT_GT(counting.draws[2], 0) << "the plan";
        EXPECT_GT(counting.draws[3], 0) << "the perspective";
    }
    ASSERT_TRUE(p_->LightViewCheck->isChecked());
    const KxVec3 fromSpot = ViewEye();
    p_->LightType->ChooseEntry(0);
    ASSERT_TRUE(p_->LightViewCheck->isChecked());
    const KxVec3 fromParallel = ViewEye();
    // A part without a light chosen in a view: no light is current, nothing marked in the tree.
    p_->LightTreeView(1).setCurrentItem(Light(own_));
    p_->SelectParts(-1);
    EXPECT_EQ(p_->CurrentEntry().light, -1);
    EXPECT_TRUE(p_->LightTreeView(1).selectedItems().isEmpty());
    const double moved = std::hypot(fromParallel.x - fromSpot.x, fromParallel.y - fromSpot.y,
                                    fromParallel.z - fromSpot.z);
    EXPECT_GT(moved, 100) << "the view is taken again from the parallel light";
    p_->LightViewCheck->click();
}

} // namespace

namespace {

KxLightRecord RecordOf(int32_t light) {
    KxLightRecord r{};
    QString name;
    LIT_MAIN::ReadLight(light, r, name);
    return r;
}

// The light given that diffuse colour, then shown on the palette.
void ShowInColour(LightViewControl& p, int32_t light, float red, float green, float blue) {
    KxLightRecord r{};
    QString name;
    LIT_MAIN::ReadLight(light, r, name);
    r.diffuse[0] = red;
    r.diffuse[1] = green;
    r.diffuse[2] = blue;
    LIT_MAIN::WriteLight(light, r, name);
    p.SelectLightByIndex(light);
}

} // namespace

// Each field of the panel, typed into and ended with Enter: what it shows, what the light keeps
// and whether the range message came.
TEST_F(Palette, EnterInAFieldLimitsWrapsAndRoundsWhatWasTyped) {
    p_->SelectLightByIndex(own_);
    ASSERT_EQ(p_->CurrentEntry().light, own_);
    p_->LightType->ChooseEntry(2);
    ASSERT_TRUE(p_->ParamText(5).isEnabled());
    enum Kept { Heading, Elevation, Spot, None };
    struct Row {
        int16_t field;
        const char* typed;
        const char* shown;
        int messages;
        Kept kept;
        float value;
    };
    const Row rows[] = {
        {6, "360", "0.00", 0, Heading, 0},
        {6, "-180", "180.00", 0, Heading, 180},
        {6, "181", "-179.00", 0, Heading, -179},
        {6, "540", "180.00", 0, Heading, 180},
        {6, "-725", "-5.00", 0, Heading, -5},
        {6, "abc", "-5.00", 1, Heading, -5},
        {6, "12345678901", "-5.00", 1, Heading, -5},
        {4, "100", "90.00", 0, Elevation, 90},
        {4, "x", "90.00", 1, Elevation, 90},
        {4, "-95", "-90.00", 0, Elevation, -90},
        {5, "120", "90.00", 0, Spot, 90},
        {5, "-5", "0.00", 0, Spot, 0},
        {5, "abc", "0.00", 0, Spot, 0},
        {2, "400", "360", 1, None, 0},
        {2, "12.5", "12", 0, None, 0},
        {2, "13.5", "14", 0, None, 0},
        {2, "letters", "0", 0, None, 0},
        {3, "150", "100", 1, None, 0},
    };
    for (const Row& row : rows) {
        tltest::MessageBoxScript boxes(std::vector<int32_t>(size_t(row.messages), 1));
        QLineEdit& box = p_->ParamText(row.field);
        box.setText(QString::fromLatin1(row.typed));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(&box, &enter);
        EXPECT_TRUE(enter.isAccepted()) << row.typed;
        ASSERT_EQ(boxes.requests().size(), size_t(row.messages)) << row.field << " " << row.typed;
        if (row.messages) {
            EXPECT_EQ(boxes.requests()[0].title, "入力値範囲オーバー");
            const char* bounds = row.field == 2   ? "0～360"
                                 : row.field <= 3 ? "0～100"
                                                  : "-10000000000～10000000000";
            EXPECT_EQ(boxes.requests()[0].text,
                      std::string("入力値は ") + bounds + " の範囲で指定してください")
                << row.typed;
        }
        EXPECT_EQ(box.text(), QString::fromLatin1(row.shown)) << row.field << " " << row.typed;
        const KxLightRecord r = RecordOf(own_);
        const float kept = row.kept == Heading     ? r.heading
                           : row.kept == Elevation ? r.elevation
                           : row.kept == Spot      ? r.spotAngle
                                                   : row.value;
        EXPECT_NEAR(kept, row.value, 1e-3) << row.typed;
        if (row.kept == None) {
            EXPECT_EQ(p_->HSVSlider(row.field).Value(), box.text().toInt()) << row.typed;
        }
    }
}

// A light's location is kept in millimetres; the palette's fields show and take it in the unit
// the user works in, so a light typed at 250 cm stands where one typed at 2500 mm does.
TEST_F(Palette, ALightsLocationIsShownAndTakenInTheDisplayUnit) {
    p_->SelectLightByIndex(own_);
    ASSERT_EQ(p_->CurrentEntry().light, own_);
    p_->LightType->ChooseEntry(1);
    ASSERT_TRUE(p_->ParamText(9).isEnabled());
    const QString format = Shell().UnitFormat;
    const float step = Shell().UnitStep;
    for (const tessaline::testing::LocationInUnit& row : tessaline::testing::kLocationsInUnits) {
        SCOPED_TRACE(row.format);
        Kxi_SetUnit(row.unit);
        QW_MAIN::SetUnitFormat(QString::fromLatin1(row.format), row.step);
        KxLightRecord r = RecordOf(own_);
        r.location[0] = 1200;
        r.location[2] = 0;
        QByteArray name = QStringLiteral("ダウンライト").toUtf8();
        ASSERT_EQ(Kxi_SetLight(own_, &r, name.constData()), 0);
        p_->UpdateCurrentLight();
        EXPECT_EQ(p_->ParamText(7).text(), QString::fromLatin1(row.shownX));

        QLineEdit& box = p_->ParamText(9);
        box.setText(QString::fromLatin1(row.typedZ));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(&box, &enter);
        EXPECT_NEAR(RecordOf(own_).location[2], row.keptZ, 0.01f);
        EXPECT_NEAR(RecordOf(own_).location[0], 1200, 0.01f) << "the other fields stay";
        EXPECT_NEAR(box.text().toDouble(), QString::fromLatin1(row.typedZ).toDouble(), 1e-4);
    }
    Kxi_SetUnit(KX_UNIT_MM);
    QW_MAIN::SetUnitFormat(format, step);
}

// The colour button opens the chooser over the main window on the light's colour; a chosen
// colour becomes the light's own, its hue, saturation and brightness the fields and sliders; a
// cancel keeps everything, and either way the light is written once more as one step.
TEST_F(Palette, TheColourButtonAsksOverTheMainWindowAndKeepsTheChosenColour) {
    const struct {
        bool accepted;
        float diffuse[3];
        const char* hsv[3];
    } cases[] = {
        {true, {16 / 255.0f, 128 / 255.0f, 240 / 255.0f}, {"210", "93", "94"}},
        {false, {0.2f, 0.4f, 0.6f}, {"210", "67", "60"}},
    };
    for (const auto& c : cases) {
        ShowInColour(*p_, own_, 0.2f, 0.4f, 0.6f);
        ASSERT_EQ(p_->CurrentEntry().light, own_);
        std::vector<ui::CommonDialogRequest> asked;
        ui::ScopedCommonDialogResponder chooser([&](const ui::CommonDialogRequest& q) {
            asked.push_back(q);
            ui::CommonDialogReply reply;
            reply.accepted = c.accepted;
            reply.colour = 16 | 128 << 8 | 240 << 16;
            return reply;
        });
        const int32_t levels = Undo().UndoLevel();
        p_->RefCmd_Click();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].kind, ui::CommonDialogKind::Colour);
        EXPECT_EQ(asked[0].owner, static_cast<QWidget*>(MainWindowForm::InstanceIfLoaded()));
        EXPECT_EQ(asked[0].colour, 51 | 102 << 8 | 153 << 16);
        EXPECT_EQ(asked[0].customColours.size(), 16u) << "the shared chooser's sixteen";
        const KxLightRecord after = RecordOf(own_);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(after.diffuse[i], c.diffuse[i], 1e-6) << c.accepted << " " << i;
        const int16_t fields[3] = {2, 3, 0};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(p_->ParamText(fields[i]).text(), QString::fromLatin1(c.hsv[i])) << c.accepted;
            EXPECT_EQ(p_->HSVSlider(fields[i]).Value(), QString::fromLatin1(c.hsv[i]).toInt());
        }
        EXPECT_EQ(Undo().UndoLevel(), levels + 1) << c.accepted;
    }
}

// A kind chosen for a light of the user's own: the direction, spot angle, location, view and
// attenuation controls follow it, and each greyed label with its control.
TEST_F(Palette, AKindSetsItsControlsAndTheirLabelsWithThem) {
    p_->SelectLightByIndex(own_);
    ASSERT_EQ(p_->CurrentEntry().light, own_);
    const struct {
        int16_t kind;
        bool direction, spot, location, attenuation;
    } cases[] = {{1, false, false, true, true},
                 {0, true, false, false, false},
                 {2, true, true, true, true},
                 {0, true, false, false, false}};
    for (const auto& c : cases) {
        p_->LightType->ChooseEntry(c.kind);
        ASSERT_EQ(RecordOf(own_).kind, c.kind);
        const struct {
            QWidget* control;
            int16_t label;
            bool enabled;
        } states[] = {{&p_->ParamText(4), 8, c.direction},   {&p_->ParamText(6), 12, c.direction},
                      {&p_->ParamText(5), 9, c.spot},        {&p_->ParamText(7), 13, c.location},
                      {&p_->ParamText(9), 16, c.location},   {p_->Attenuation, 4, c.attenuation},
                      {p_->LightViewCheck, 18, c.direction}, {p_->SoftShadowCombo, 17, false}};
        for (const auto& s : states) {
            EXPECT_EQ(s.control->isEnabled(), s.enabled) << c.kind << " label " << s.label;
            EXPECT_EQ(p_->LabelImage(s.label).isEnabled(), s.enabled) << c.kind << " " << s.label;
        }
    }
}

// A press left of the elevation dial's centre points straight up when level with it or above,
// straight down below; each press and release is one step.
TEST_F(Palette, APressLeftOfTheElevationDialPointsUpOrDown) {
    p_->SelectLightByIndex(own_);
    p_->LightType->ChooseEntry(2);
    const struct {
        float y;
        float elevation;
    } cases[] = {{5, 90}, {23.5f, 90}, {40, -90}, {10, 90}};
    for (const auto& c : cases) {
        const int32_t levels = Undo().UndoLevel();
        p_->ElevationPicture_MouseDown(1, 0, 5, c.y);
        p_->ElevationPicture_MouseMove(1, 0, 6, c.y);
        p_->ElevationPicture_MouseUp(1, 0, 6, c.y);
        EXPECT_NEAR(RecordOf(own_).elevation, c.elevation, 1e-3) << c.y;
        EXPECT_EQ(p_->ParamText(4).text(), QString::number(c.elevation, 'f', 2)) << c.y;
        EXPECT_EQ(Undo().UndoLevel(), levels + 1) << c.y;
    }
    // The heading dial answers the mouse itself: a press straight above its centre points up.
    p_->ParamText(6).setText(QStringLiteral("-90"));
    p_->ParamText_LostFocus(6);
    ASSERT_NEAR(RecordOf(own_).heading, -90, 1e-3);
    QTest::mousePress(p_->DirectionPicture, Qt::LeftButton, Qt::NoModifier, QPoint(23, 4));
    QTest::mouseRelease(p_->DirectionPicture, Qt::LeftButton, Qt::NoModifier, QPoint(23, 4));
    EXPECT_NEAR(RecordOf(own_).heading, 90, 3);
}

// A menu opened over a field takes the focus only while it is open, and a window coming up over
// it (a command's dialog) takes it from the palette's window: the field is not left, so the light
// is not written again and the menu's undo takes back the field's own step; a real leave writes
// the field.
TEST_F(Palette, AMenuOverAFieldIsNoLeaveOfIt) {
    p_->SelectLightByIndex(own_);
    p_->LightType->ChooseEntry(2);
    const float spot = RecordOf(own_).spotAngle;
    const struct {
        Qt::FocusReason reason;
        bool written;
    } cases[] = {{Qt::PopupFocusReason, false},
                 {Qt::MouseFocusReason, true},
                 {Qt::PopupFocusReason, false},
                 {Qt::TabFocusReason, true},
                 {Qt::ActiveWindowFocusReason, false}};
    float typed = spot < 40 ? 60 : 20;
    for (const auto& c : cases) {
        typed = typed == 60 ? 20 : 60;
        const float was = RecordOf(own_).spotAngle;
        p_->ParamText(5).setText(QString::number(typed));
        const int32_t levels = Undo().UndoLevel();
        QFocusEvent out(QEvent::FocusOut, c.reason);
        QApplication::sendEvent(&p_->ParamText(5), &out);
        EXPECT_NEAR(RecordOf(own_).spotAngle, c.written ? typed : was, 1e-3) << c.reason;
        EXPECT_EQ(Undo().UndoLevel(), levels + (c.written ? 1 : 0)) << c.reason;
    }
}

// A drag of the hue slider's thumb writes each hue on the way to the light and is one step in
// all; a press on the track beside the thumb is a step of its own.
TEST_F(Palette, AHueDragIsOneStepWrittenAsItGoes) {
    ShowInColour(*p_, own_, 1.0f, 0.5f, 0.5f);
    SliderControl& hue = p_->HSVSlider(2);
    ASSERT_EQ(hue.Value(), 0);
    const int32_t levels = Undo().UndoLevel();
    hue.PressThumb(hue.ThumbLeft() + 1);
    float last[3] = {1.0f, 0.5f, 0.5f};
    for (int step = 1; step <= 3; ++step) {
        // Eight pixels further each time.
        hue.MoveThumb(hue.ThumbLeft() + 1 + 8);
        const KxLightRecord now = RecordOf(own_);
        EXPECT_EQ(p_->ParamText(2).text(), QString::number(hue.Value())) << step;
        EXPECT_FALSE(now.diffuse[0] == last[0] && now.diffuse[1] == last[1] &&
                     now.diffuse[2] == last[2])
            << "the hue " << hue.Value() << " not written on the way";
        std::copy(now.diffuse, now.diffuse + 3, last);
    }
    hue.ReleaseThumb();
    EXPECT_GT(hue.Value(), 0);
    EXPECT_EQ(Undo().UndoLevel(), levels + 1) << "the drag is one step";
    hue.PressTrack(0);
    EXPECT_EQ(Undo().UndoLevel(), levels + 2) << "the track press is one of its own";
}
