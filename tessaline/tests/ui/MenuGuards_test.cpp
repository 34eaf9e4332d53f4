// The menus as a user meets them, held against files kept in the tests' data: the built menu tree
// (names, captions, keys, separators, order and parents), and the enabled, checked and shown state
// of every item after each command mode the program sets, in a few situations of the selection,
// the walk and the parts tree. Whoever decides an item, the user must see the same menus.
// TL_WRITE_MENU_GOLDEN=1 writes the files anew from the code as it stands.
#include "MainWindowFixture.h"

#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "ui/CurrentSelection.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/QW_UICTL_openforms.h"
#include "ui/UiState.h"

#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTextStream>

#include <functional>
#include <map>

using namespace tessaline;
using tessaline::testing::LoadedMainWindow;

namespace {

QString GoldenPath(const char* file) {
    return QStringLiteral(TL_MENU_GOLDEN_DIR "/") + QString::fromLatin1(file);
}

bool Writing() {
    return qEnvironmentVariableIntValue("TL_WRITE_MENU_GOLDEN") != 0;
}

// Writes the lines in writing mode; otherwise the lines that differ from the kept file.
QString CompareWithGolden(const char* file, const QStringList& lines) {
    QFile f(GoldenPath(file));
    if (Writing()) {
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            return QStringLiteral("cannot write ") + f.fileName();
        QTextStream out(&f);
        for (const QString& line : lines)
            out << line << '\n';
        return QString();
    }
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("missing ") + f.fileName();
    QStringList kept;
    QTextStream in(&f);
    while (!in.atEnd())
        kept << in.readLine();
    QString diff;
    int shown = 0;
    const qsizetype n = std::max(kept.size(), lines.size());
    for (qsizetype i = 0; i < n && shown < 40; ++i) {
        const QString want = i < kept.size() ? kept[i] : QStringLiteral("<none>");
        const QString got = i < lines.size() ? lines[i] : QStringLiteral("<none>");
        if (want != got) {
            diff += QStringLiteral("line %1\n  kept: %2\n  now:  %3\n").arg(i + 1).arg(want, got);
            ++shown;
        }
    }
    return diff;
}

// The menus in the order a user meets them: the menu bar's, then the panes' and the palette's
// pop-up menus. visit gets the item of each action (nullptr for one no item holds) and its depth.
void WalkMenus(const std::function<void(MenuItem*, QAction*, int)>& visit) {
    std::map<QAction*, MenuItem*> items;
    for (MenuItem* item : MainWindow::form().findChildren<MenuItem*>())
        items[item->Action()] = item;
    std::function<void(QAction*, int)> walk = [&](QAction* a, int depth) {
        auto it = items.find(a);
        visit(it == items.end() ? nullptr : it->second, a, depth);
        if (a->menu())
            for (QAction* child : a->menu()->actions())
                walk(child, depth + 1);
    };
    for (QAction* top : MainWindow::form().menuBar()->actions())
        walk(top, 0);
    for (const char* popup : {"DemandMenu", "ContPalMenu"})
        if (QMenu* m = MainWindow::SubMenu(QString::fromLatin1(popup)))
            walk(m->menuAction(), 0);
}

QString KeyOf(MenuItem* item) {
    return item ? item->objectName() : QStringLiteral("<no item>");
}

// A part holding one box, so that a part and a shape can be selected.
struct BoxPart {
    int32_t part = -1, model = -1, shape = -1;
};
BoxPart AddBoxPart() {
    BoxPart b;
    b.part = Kxi_CreateChildParts(Kxi_GetTopPartsIndex());
    b.model = Kxi_CreateModel();
    Kxi_AddModel(b.part, b.model);
    b.shape = Kxi_CreateShape(b.model, 2);
    const KxVec3 pos{0, 0, 0}, rot{0, 0, 0}, size{1000, 1000, 1000};
    Kxi_SetShapeOffset(b.model, b.shape, &pos, &rot, &size);
    Kxi_FixShape(b.model, b.shape);
    Kxi_SetPartsName(b.part, "box");
    return b;
}

// Every mode the program sets, and the ones its table names.
using Mode = CommandMode;
const Mode kModes[] = {Mode::Idle,
                       Mode::Select,
                       Mode::PartSelected,
                       Mode::PartSheet,
                       Mode::ShapeSelected,
                       Mode::ShapeDialog,
                       Mode::LightDialog,
                       Mode::ViewpointDialog,
                       Mode::MaterialDialog,
                       Mode::VideoOutput,
                       Mode::ImageChoice,
                       Mode::ShapeDrawing,
                       Mode::SensorDefinition,
                       Mode::NumericViewpoint,
                       Mode::WalkThrough,
                       Mode::Measure,
                       Mode::Rendering,
                       Mode::MultipleSelection,
                       Mode::SunlightCheckPoint,
                       Mode::InteriorCheck,
                       Mode::Eyedropper,
                       Mode::LightPalette,
                       Mode::SunlightPalette};

} // namespace

TEST_F(LoadedMainWindow, MenuTreeAsBuilt) {
    QStringList lines;
    WalkMenus([&](MenuItem* item, QAction* a, int depth) {
        QString line = QString(depth * 2, u' ') + KeyOf(item);
        if (a->isSeparator()) {
            line += QStringLiteral(" -");
        } else {
            line += QStringLiteral(" \"") + (item ? item->Caption() : a->text()) + u'"';
            if (item && !item->Shortcut().isEmpty())
                line += QStringLiteral(" key=") + item->Shortcut();
            if (item && !item->TabText().isEmpty())
                line += QStringLiteral(" tab=") + item->TabText();
        }
        if (item && !item->Visible())
            line += QStringLiteral(" hidden");
        lines << line;
    });
    ASSERT_GT(lines.size(), 300) << "the menu bar and the pop-up menus";
    const QString diff = CompareWithGolden("menu_tree.txt", lines);
    EXPECT_TRUE(diff.isEmpty()) << diff.toStdString();
}

// A shortcut runs its item only while the item is shown and enabled: the link copy's Ctrl+D and
// the level list's Ctrl+F11 do nothing while the design keeps their items hidden or greyed.
TEST_F(LoadedMainWindow, AHiddenOrDisabledItemIgnoresItsShortcut) {
    auto& w = MainWindowForm::Instance();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    struct Case {
        const char* name;
        int16_t index;
        Qt::Key key;
        bool visible, enabled, runs;
    } cases[] = {
        {"CopyMenu", 1, Qt::Key_D, false, true, false},
        {"CopyMenu", 1, Qt::Key_D, true, false, false},
        {"CopyMenu", 1, Qt::Key_D, true, true, true},
        {"AddPartsToListMenu", -1, Qt::Key_F11, false, true, false},
        {"AddPartsToListMenu", -1, Qt::Key_F11, true, false, false},
        {"AddPartsToListMenu", -1, Qt::Key_F11, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.visible ? " shown" : " hidden") +
                     (c.enabled ? " enabled" : " disabled"));
        int16_t got = -2;
        int runs = 0;
        MainWindow::SetMenuHandler(QString::fromLatin1(c.name), [&](int16_t i) {
            got = i;
            ++runs;
        });
        MenuItem& item = MainWindow::Menu(QString::fromLatin1(c.name), c.index);
        item.SetVisible(c.visible);
        item.SetEnabled(c.enabled);
        QTest::keyClick(&w, c.key, Qt::ControlModifier);
        EXPECT_EQ(runs, c.runs ? 1 : 0);
        EXPECT_EQ(got, c.runs ? c.index : int16_t(-2));
    }
}

// For each situation, the modes are set one after another, as a session goes from one to the
// next: what one mode leaves to the next is part of what a user sees.
TEST_F(LoadedMainWindow, MenuStatesOfEveryCommandMode) {
    const BoxPart box = AddBoxPart();
    struct Situation {
        const char* name;
        std::function<void()> enter, leave;
    };
    auto& sel = CurrentSelection();
    const Situation situations[] = {
        {"nothing selected", [] {}, [] {}},
        {"a part selected", [&] { sel.SelectedPart = box.part; }, [&] { sel.SelectedPart = -1; }},
        {"a shape selected",
         [&] {
             sel.ShapeModel = box.model;
             sel.ShapeNumber = box.shape;
         },
         [&] {
             sel.ShapeModel = -1;
             sel.ShapeNumber = -1;
         }},
        {"a part copied",
         [&] {
             sel.SelectedPart = box.part;
             MainWindow::RunMenuCommand(QStringLiteral("CopyMenu"), 0);
             sel.SelectedPart = -1;
         },
         [] {}},
        {"working inside a part", [&] { sel.LevelPart = box.part; }, [&] { sel.LevelPart = 0; }},
        {"parts tree open", [] { QW_UICTL::SetTreeWindowOpen(-1); },
         [] { QW_UICTL::SetTreeWindowOpen(0); }},
        {"recording a walk path", [] { QW_UICTL::SetWalkRecording(-1); },
         [] { QW_UICTL::SetWalkRecording(0); }},
        {"playing a walk path", [] { SetWalkPlaybackActive(true); },
         [] { SetWalkPlaybackActive(false); }},
    };
    QStringList lines;
    for (const Situation& s : situations) {
        QW_UICTL::SetCommandMode(CommandMode::Idle);
        s.enter();
        // Per item a column per mode: enabled, checked and shown.
        std::map<QString, QString> enabled, checked, shown;
        QStringList order;
        for (CommandMode mode : kModes) {
            QW_UICTL::SetCommandMode(mode);
            WalkMenus([&](MenuItem* item, QAction* a, int) {
                if (!item || a->isSeparator())
                    return;
                const QString key = KeyOf(item);
                if (!enabled.count(key))
                    order << key;
                enabled[key] += item->Enabled() ? u'1' : u'0';
                checked[key] += item->Checked() ? u'1' : u'0';
                shown[key] += item->Visible() ? u'1' : u'0';
            });
        }
        s.leave();
        lines << QStringLiteral("# ") + QString::fromLatin1(s.name);
        for (const QString& key : order)
            lines << key.leftJustified(28) + QStringLiteral(" e=") + enabled[key] +
                         QStringLiteral(" c=") + checked[key] + QStringLiteral(" v=") + shown[key];
    }
    QW_UICTL::SetCommandMode(CommandMode::Idle);
    ASSERT_GT(lines.size(), 1500);
    const QString diff = CompareWithGolden("mode_menu_states.txt", lines);
    EXPECT_TRUE(diff.isEmpty()) << "columns are the modes "
                                << "0 1 2 3 4 5 6 7 8 10 11 12 13 14 15 19 20 21 24 25 26 27 28\n"
                                << diff.toStdString();
}
