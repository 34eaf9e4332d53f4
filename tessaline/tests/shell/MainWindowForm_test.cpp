#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/MenuDecisions.h"

#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>

#include <QAction>
#include <QMenu>

#include <QCoreApplication>

#include <gtest/gtest.h>

using tessaline::MainWindow::form;

TEST(MainWindowForm, LoadsTheFourPanesUnderTheirNames) {
    auto& w = form();
    w.Load();
    for (int16_t i = 0; i < 4; ++i) {
        auto* pane = w.findChild<PictureBox*>(QStringLiteral("DrawAreaPicture(%1)").arg(i));
        ASSERT_NE(pane, nullptr) << i;
        EXPECT_EQ(pane, &w.DrawAreaPicture(i));
    }
    EXPECT_FALSE(w.DrawAreaPicture.Exists(4));
    EXPECT_EQ(w.objectName(), QStringLiteral("MainWindow"));
    EXPECT_TRUE(w.Unload());
}

namespace {
using tessaline::MenuDecisions;
MenuDecisions& PlanRecord() {
    static MenuDecisions d;
    return d;
}
MenuDecisions& ModeRecord() {
    static MenuDecisions d;
    return d;
}
const MenuDecisions& PlanRecordRead() {
    return PlanRecord();
}
const MenuDecisions& ModeRecordRead() {
    return ModeRecord();
}
} // namespace

// The registry asks an item's owner: what the code reads and what the open menu shows; a
// toolbar's run of the command does not ask (the select tool's button reaches a disabled item);
// an array answers per member, a member's own answer first, and a member loaded later asks too.
TEST(MenuRegistry, OwnersAnswerForTheirItems) {
    using namespace tessaline::MainWindow;
    auto& w = form();
    w.Load();
    std::optional<bool> allowed, ticked;
    int runs = 0;
    SetMenuHandler(QStringLiteral("PasteMenu"), [&](int16_t) { ++runs; },
                   MenuState{[&](int16_t) { return allowed; }, [&](int16_t) { return ticked; }});
    MenuItem& paste = Menu(QStringLiteral("PasteMenu"));
    paste.SetEnabled(true);
    struct Case {
        std::optional<bool> allowed, ticked;
        bool enabled, checked;
        int runs;
    } cases[] = {{std::nullopt, std::nullopt, true, false, 1},
                 {false, true, false, true, 1},
                 {true, false, true, false, 1}};
    for (const Case& c : cases) {
        allowed = c.allowed;
        ticked = c.ticked;
        runs = 0;
        QAction* action = paste.Action();
        emit qobject_cast<QMenu*>(paste.parent())->aboutToShow();
        EXPECT_EQ(action->isEnabled(), c.enabled);
        EXPECT_EQ(action->isChecked(), c.checked);
        EXPECT_EQ(paste.Enabled(), c.enabled);
        EXPECT_EQ(paste.Checked(), c.checked);
        RunMenuCommand(QStringLiteral("PasteMenu"));
        EXPECT_EQ(runs, c.runs);
    }

    // An array: the whole array's answer by member, one member's own answer before it.
    SetMenuState(QStringLiteral("CopyMenu"), MenuState{[](int16_t i) { return i == 1; }, {}});
    SetMenuState(QStringLiteral("CopyMenu(0)"), MenuState{[](int16_t) { return true; }, {}});
    EXPECT_TRUE(Menu(QStringLiteral("CopyMenu"), 0).Enabled());
    EXPECT_TRUE(Menu(QStringLiteral("CopyMenu"), 1).Enabled());
    QMenu* holder = qobject_cast<QMenu*>(Menu(QStringLiteral("CopyMenu"), 1).parent());
    ASSERT_NE(holder, nullptr);
    MenuItem& later = AddMenuMember(holder, QStringLiteral("CopyMenu"), 7, QStringLiteral("後で"));
    EXPECT_FALSE(later.Enabled());
    emit holder->aboutToShow();
    EXPECT_FALSE(later.Action()->isEnabled());
    RemoveMenuMember(QStringLiteral("CopyMenu"), 7);

    // Decisions of two folders: the latest counts; none before any.
    SetMenuState(QStringLiteral("PasteMenu"),
                 tessaline::DecidedMenuState(QStringLiteral("PasteMenu"), {&PlanRecordRead, &ModeRecordRead}));
    paste.SetEnabled(false);
    EXPECT_FALSE(paste.Enabled());
    ModeRecord().Enable(QStringLiteral("PasteMenu"), true);
    EXPECT_TRUE(paste.Enabled());
    PlanRecord().Enable(QStringLiteral("PasteMenu"), false);
    EXPECT_FALSE(paste.Enabled());
    ModeRecord().Enable(QStringLiteral("PasteMenu"), true);
    ModeRecord().Check(QStringLiteral("PasteMenu"), true);
    EXPECT_TRUE(paste.Enabled());
    EXPECT_TRUE(paste.Checked());
    // The item set since (by its owner, or a new window's menus): its own state counts until
    // the next decision.
    paste.SetEnabled(false);
    paste.SetChecked(false);
    EXPECT_FALSE(paste.Enabled());
    EXPECT_FALSE(paste.Checked());
    PlanRecord().Check(QStringLiteral("PasteMenu"), true);
    EXPECT_FALSE(paste.Enabled());
    EXPECT_TRUE(paste.Checked());
    EXPECT_TRUE(w.Unload());
}
