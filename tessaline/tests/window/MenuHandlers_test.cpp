// Every menu item a user can choose in the real window either runs its command or is listed in
// menus_without_handlers.txt, the commands that later work connects. The list shrinks as they
// are connected and is empty when every command is built.
#include "RealWindow.h"

#include "shell/AppHooks.h"
#include "shell/MainWindow_menus.h"

#include <qtforms/MenuItem.h>

#include <gtest/gtest.h>

#include <QFile>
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
