// Every menu item a user can choose in the real window either runs its command or is listed in
// menus_without_handlers.txt, the commands that later work connects. The list shrinks as they
// are connected and is empty when every command is built.
#include "RealWindow.h"
#include "../ui/StoreyParts.h"

#include "lighting/Diag_SLGuide.h"
#include "lighting/SunnyPaletteControl.h"
#include "shell/AppHooks.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/globals.h"
#include "ui/PictureButton.h"
#include "ui/CurrentSelection.h"
#include "ui/QW_UICTL_floorlists.h"
#include "view/qw_main/redraw.h"
#include "ui/QW_UICTL_modes.h"

#include "lighting/LightPaletteHooks.h"
#include "shell/ShellState.h"
#include "ui/UiState.h"
#include "view/ViewState.h"
#include <controls/Bar3DCR3.h>
#include <controls/Tab3DCR3.h>
#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/RunModal.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTextStream>

#include <map>

using namespace tessaline;

namespace {

QSet<QString> ListedItems() {
    QSet<QString> listed;
    QFile f(QStringLiteral(TL_MENU_LIST));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return listed;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (!line.isEmpty() && !line.startsWith(u'#'))
            listed.insert(line.section(u' ', 0, 0));
    }
    return listed;
}

TEST(MenuHandlers, EveryReachableItemRunsACommandOrIsListedAsWaiting) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    const QStringList reachable = MainWindow::ReachableMenuCommands();
    ASSERT_GT(reachable.size(), 100) << "the menu bar's items";
    const QSet<QString> listed = ListedItems();
    QString unlisted, connected;
    int without = 0;
    for (const QString& key : reachable) {
        const QString name = key.section(u'(', 0, 0);
        const bool handled = MainWindow::HasMenuHandler(name) || MainWindow::HasMenuHandler(key);
        without += handled ? 0 : 1;
        if (!handled && !listed.contains(key))
            unlisted += key + u' ' + MainWindow::Menu(name, key.contains(u'(') ? int16_t(key.section(u'(', 1).chopped(1).toInt()) : int16_t(-1)).Caption() + u'\n';
        if (handled && listed.contains(key))
            connected += key + u'\n';
    }
    for (const QString& key : listed)
        if (!reachable.contains(key))
            connected += key + QStringLiteral(" (no longer a reachable item)\n");
    EXPECT_TRUE(unlisted.isEmpty()) << "items a user can choose that do nothing; connect them or "
                                       "add them to the list:\n"
                                    << unlisted.toStdString();
    EXPECT_TRUE(connected.isEmpty()) << "listed items that now run a command; remove them from "
                                        "the list:\n"
                                     << connected.toStdString();
    std::cout << reachable.size() << " reachable items, " << without << " without a command\n";
    e2e::QuitRealWindow();
}

// The raw action of an item in its menu, as the menu shows it (Menu(...).Action() would ask the
// owner first).
QAction* Shown(const char* menu, const char* item) {
    return MainWindow::SubMenu(QString::fromLatin1(menu))->findChild<QAction*>(QString::fromLatin1(item));
}

// Opens a top menu as a user does, by a click on its title in the menu bar, and closes it again.
void OpenAndClose(const char* menu) {
    MainWindowForm& w = MainWindowForm::Instance();
    QMenu* m = MainWindow::SubMenu(QString::fromLatin1(menu));
    QTest::mouseClick(w.menuBar(), Qt::LeftButton, {}, w.menuBar()->actionGeometry(m->menuAction()).center());
    ASSERT_TRUE(m->isVisible()) << menu;
    QTest::keyClick(m, Qt::Key_Escape);
}

// The owners of the selection commands answer with what the command mode decided: the open Edit
// menu shows it, the keys obey it at the moment they are pressed (before any menu showed it),
// and the select tool's button still reaches the deselect command, enabled or not.
TEST(MenuOwners, TheRealWindowShowsAndObeysWhatTheOwnersAnswer) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    MainWindowForm& w = MainWindowForm::Instance();
    int deselects = 0, selects = 0;
    // Counting handlers; the owners' answers stay bound.
    MainWindow::SetMenuHandler(QStringLiteral("DeselectMenu"), [&](int16_t) { ++deselects; });
    MainWindow::SetMenuHandler(QStringLiteral("EditModeMenu"), [&](int16_t) { ++selects; });
    QW_UICTL::SetCommandMode(CommandMode::Idle);
    OpenAndClose("EditMenu");
    EXPECT_FALSE(Shown("EditMenu", "DeselectMenu")->isEnabled()) << "nothing selected";
    EXPECT_TRUE(Shown("EditMenu", "EditModeMenu")->isEnabled());
    EXPECT_FALSE(Shown("EditMenu", "EditModeMenu")->isChecked());
    QTest::keyClick(&w, Qt::Key_U, Qt::ControlModifier);
    QTest::keyClick(&w, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(deselects, 0);
    EXPECT_EQ(selects, 1);

    // A multiple selection: the key works at once, and the menu shows it when opened.
    QW_UICTL::SetCommandMode(CommandMode::MultipleSelection);
    EXPECT_FALSE(Shown("EditMenu", "DeselectMenu")->isEnabled()) << "nothing is pushed to the item";
    EXPECT_TRUE(MainWindow::Menu(QStringLiteral("DeselectMenu")).Enabled());
    QTest::keyClick(&w, Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(deselects, 1);
    OpenAndClose("EditMenu");
    EXPECT_TRUE(Shown("EditMenu", "DeselectMenu")->isEnabled());
    EXPECT_TRUE(Shown("EditMenu", "EditModeMenu")->isChecked());

    // Choosing with nothing selected: the item is off, yet the pressed select tool's button runs
    // it to go back to viewing.
    QW_UICTL::SetCommandMode(CommandMode::Select);
    EXPECT_FALSE(MainWindow::Menu(QStringLiteral("DeselectMenu")).Enabled());
    controls::Bar3DCR3* bar = MainWindow::Controls().MainToolBar;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->ItemRect(0).center());
    EXPECT_EQ(deselects, 2);
    QTest::keyClick(&w, Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(deselects, 2);
    e2e::QuitRealWindow();
}

// The feature folders bind their menu commands in their installers, when the window's controls
// are made; none of them waits for the controls the load makes in code.
TEST(MenuHandlers, FeatureCommandsAreBoundWhenTheControlsAreMadeBeforeTheLoad) {
    static const QStringList kNames = {QStringLiteral("BackImageMenu"),
                                       QStringLiteral("TexSettingMenu"),
                                       QStringLiteral("CopyToUserPartsMenu")};
    static std::map<QString, bool> boundAtLoad;
    static AppHooks saved;
    boundAtLoad.clear();
    saved = Hooks();
    // Whatever an earlier window bound is taken away before this window's controls are made.
    Hooks().FormCreateControls = [](MainWindowForm& f) {
        for (const QString& name : kNames)
            MainWindow::SetMenuHandler(name, {});
        saved.FormCreateControls(f);
    };
    Hooks().FormLoad = [](MainWindowForm& f) {
        for (const QString& name : kNames)
            boundAtLoad[name] = MainWindow::HasMenuHandler(name);
        saved.FormLoad(f);
    };
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    const bool started = e2e::StartRealWindow(QString());
    Hooks() = saved;
    ASSERT_TRUE(started);
    for (const QString& name : kNames) {
        EXPECT_TRUE(boundAtLoad[name]) << name.toStdString() << " is bound only after the load";
        EXPECT_TRUE(MainWindow::HasMenuHandler(name)) << name.toStdString();
    }
    e2e::QuitRealWindow();
}

} // namespace

namespace {

// The events of the controls the load makes in code reach their features in the real window:
// a click on the daylight palette's check button starts the sunlight check, and the hidden
// floor selector's choice goes to its handler.
TEST(RuntimeControlEvents, TheDaylightCheckButtonAndTheFloorSelectorReachTheirFeatures) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    MainWindowForm& w = MainWindowForm::Instance();
    MainWindowControls& c = MainWindow::Controls();
    ASSERT_NE(c.SunnyPalette, nullptr);
    Shell().PaletteType = PaletteKind::Daylight;
    MainWindow::ShowLightingPalettes();
    c.SunnyPalette->UpDateData();
    QW_UICTL::SetCommandMode(CommandMode::SunlightPalette);
    int guides = 0;
    {
        ui::ScopedModalRunner guide([&](QDialog& d) {
            ++guides;
            static_cast<Diag_SLGuide&>(d).OKButton->click();
            return 1;
        });
        QLabel* image = c.SunnyPalette->PalSunnyBtn->findChild<QLabel*>();
        ASSERT_NE(image, nullptr);
        QTest::mouseClick(image, Qt::LeftButton, {}, image->rect().center());
    }
    EXPECT_TRUE(c.SunnyPalette->PalSunnyBtn->Pressed());
    EXPECT_EQ(guides, 1) << "the check's guide comes first";
    EXPECT_EQ(Shell().CommandMode, CommandMode::SunlightCheckPoint) << "the sunlight check is on";

    // Two storeys in the house mode; the floor list's current entry is the upper one while the
    // strip still shows the whole house: a choice in the selector brings the strip to it.
    QW_UICTL::SetCommandMode(CommandMode::Select);
    tessaline::testing::AddStoreyPart("1階インテリア", 0);
    tessaline::testing::AddStoreyPart("2階インテリア", 2800);
    Ui().PartsLayerMode = 1;
    QW_UICTL::RefreshLayerCombo();
    controls::Tab3DCR3* strip = c.FloorTab;
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(Ui().AllocateCombo.entries.size(), 3u);
    strip->setEnabled(true);
    strip->SelectTab(0);
    Ui().AllocateCombo.current = 1;
    const int16_t tab = QW_UICTL::ComboIndexToFloorTab(1);
    ASSERT_NE(tab, 0);
    ASSERT_NE(w.AllocateCombo, nullptr);
    // A choice in the box makes that entry the box's current one before the box tells of it.
    w.AllocateCombo->setCurrentIndex(1);
    emit w.AllocateCombo->activated(1);
    EXPECT_EQ(strip->SelectedTab(), tab);

    // Another entry chosen in the selector: its floor becomes the placement layer, the list's
    // current entry and the strip's tab follow it.
    for (int entry : {2, 1}) {
        w.AllocateCombo->setCurrentIndex(entry);
        emit w.AllocateCombo->activated(entry);
        EXPECT_EQ(Ui().AllocateCombo.current, entry);
        EXPECT_EQ(CurrentSelection().LayerPart, Ui().AllocateCombo.entries[size_t(entry)].part)
            << "entry " << entry;
        EXPECT_EQ(strip->SelectedTab(), QW_UICTL::ComboIndexToFloorTab(int16_t(entry)));
    }
    Ui().PartsLayerMode = 0;
    e2e::QuitRealWindow();
}

} // namespace
