// The environment settings dialog on the real window: opened from its menu item on the sample
// room, the user picks centimetres, a grid interval, unticks the interior-check guide and picks
// fog pattern 2; OK hands the lengths over before the unit and stores the values. Cancel after
// search-path edits gives the engine the stored list back.
#include "PaletteWindow.h"
#include "RealWindowTest.h"
#include "SampleRoomPicks.h"
#include "parts/CurrentSelection.h"
#include "ui/UiState.h"
#include "view/ViewPanes.h"
#include "view/qw_main/redraw.h"

#include "documents/qw_main_docs.h"
#include "materials/PaletteTabs.h"
#include "app/Env_MainForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/globals.h"
#include "shell/MainWindow_menus.h"
#include "shell/qw_main/settings.h"
#include "ui/DirSelectForm.h"
#include "ui/Hlp_Main.h"
#include "ui/QW_UICTL.h"
#include "shell/ShellState.h"
#include "view/ViewState.h"

#include <controls/Bar3DCR3.h>
#include <controls/Tab3DCR3.h>
#include <controls/FolderList.h>

#include <qtforms/CommonDialogs.h>
#include <qtforms/MenuItem.h>
#include <qtforms/RunModal.h>
#include <qtforms/rt_error.h>
#include <tlos/msgbox.h>
#include <tlos/paths.h>
#include <tlos/registry.h>
#include <tltest/wait.h>

#include <gtest/gtest.h>

#include <functional>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QDir>
#include <QSet>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>

using namespace tessaline;

namespace {

int32_t EnvLong(const char* name) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    int32_t v = -12345;
    Kxi_RegGetValueLong(key, name, &v);
    Kxi_RegCloseKey(key);
    return v;
}

QString EnvText(const char* name) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    char buf[1024] = {};
    Kxi_RegGetValueString(key, name, buf);
    Kxi_RegCloseKey(key);
    return QString::fromUtf8(buf);
}

using EnvSettings = e2e::RealWindowTest;

TEST_F(EnvSettings, CentimetresGridFogAndGuideAreAppliedAndStored) {
    e2e::SetEnvironmentValue("Unit", 0);
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    e2e::Settle(engine);
    int32_t unit = -1;
    Kxi_GetUnit(&unit);
    ASSERT_EQ(unit, 0);

    int shown = 0;
    QStringList tabs;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        ++shown;
        auto* f = dynamic_cast<Env_MainForm*>(&d);
        EXPECT_NE(f, nullptr);
        if (!f)
            return 0;
        for (int t = 0; t < f->Env_Tab->count(); ++t)
            tabs << f->Env_Tab->tabText(t);
        f->UnitOption(9).click();
        f->IntervalText->setText(QStringLiteral("50"));
        emit f->IntervalText->editingFinished();
        EXPECT_TRUE(f->InteriorDiagGuideCheck->isChecked());
        f->InteriorDiagGuideCheck->setChecked(false);
        EXPECT_TRUE(f->FogOption(2).isEnabled());
        f->FogOption(2).click();
        f->OKCmd->click();
        return d.result();
    });
    MenuItem& item = MainWindow::Menu(QStringLiteral("EnvMenu"), 0);
    EXPECT_EQ(item.Caption(), QStringLiteral("環境設定(&E)..."));
    item.Action()->trigger();
    e2e::Settle(engine);

    EXPECT_EQ(shown, 1);
    ASSERT_EQ(tabs.size(), 9);
    EXPECT_FALSE(tabs.contains(QStringLiteral("ｼﾞｮｲｽﾃｨｯｸ")));
    EXPECT_FALSE(Env_MainForm::IsLoaded());
    // The interval was handed over in millimetres, before the unit became centimetres.
    Kxi_GetUnit(&unit);
    EXPECT_EQ(unit, 1);
    float interval = 0;
    Kxi_GetGridInterval(&interval);
    EXPECT_FLOAT_EQ(interval, 5.0f);
    EXPECT_EQ(Kxi_GetFogMode(), 2);
    EXPECT_EQ(EnvLong("Unit"), 1);
    // Stored as the length it is in the unit now in force, as the next start reads it.
    EXPECT_EQ(EnvText("GridInterval"), QStringLiteral("5"));
    EXPECT_EQ(EnvLong("ICDiagGuideNoMoreShow"), 1);
    EXPECT_EQ(EnvLong("SLDiagGuideNoMoreShow"), 0);
    EXPECT_TRUE(QW_UICTL::StatusPanelText(QStringLiteral("GridInterval")).endsWith(u"cm"));
    EXPECT_EQ(Shell().UnitFormat, QStringLiteral("####0.00"));
    EXPECT_FLOAT_EQ(Shell().UnitStep, 0.01f);
    e2e::QuitRealWindow();
}

// The settings dialog driven by `steps`; the folder picker it opens chooses `folder`.
// The floor-switch mode of the level list ticked in the dialog: the selection made in the old
// mode's lists is cleared, the level goes back to the root and the floor tabs are enabled.
TEST_F(EnvSettings, TheFloorSwitchModeClearsTheSelection) {
    ASSERT_TRUE(StartSample());
    e2e::Settle(engine);
    ASSERT_EQ(Ui().PartsLayerMode, 0);
    int32_t room = -1;
    ASSERT_TRUE(e2e::SelectTheDiningRoom(room));
    QW_UICTL::EnableFloorTabs(false);

    ui::ScopedModalRunner runner([&](QDialog& d) {
        auto* f = dynamic_cast<Env_MainForm*>(&d);
        if (!f)
            return 0;
        f->PartsLayerCheck->setChecked(true);
        f->OKCmd->click();
        return d.result();
    });
    MainWindow::Menu(QStringLiteral("EnvMenu"), 0).Action()->trigger();
    e2e::Settle(engine);
    EXPECT_EQ(Ui().PartsLayerMode, 1);
    EXPECT_EQ(EnvLong("PartsLayerMode"), 1);
    EXPECT_EQ(CurrentSelection().SelectedPart, -1);
    EXPECT_EQ(CurrentSelection().LevelPart, 0);
    EXPECT_TRUE(MainWindow::Controls().FloorTab->isEnabled());
    e2e::QuitRealWindow();
}

ui::ModalRunner PickingFolder(const QString& folder, std::function<int(Env_MainForm&)> steps) {
    return [folder, steps](QDialog& d) {
        if (auto* picker = dynamic_cast<DirSelectForm*>(&d)) {
            picker->DirView->SetPath(folder);
            picker->OKCmd->click();
            return 0;
        }
        auto* f = dynamic_cast<Env_MainForm*>(&d);
        return f ? steps(*f) : 0;
    };
}

// A texture folder added in the settings dialog gives the texture palette its tabs at once; the
// palette then shows its history tab.
TEST_F(EnvSettings, AnAddedTextureFolderIsATabOnceTheDialogCloses) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("05追加の壁紙"))));
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    e2e::Settle(engine);
    MainWindowControls& c = MainWindow::Controls();
    e2e::Press(&c.TabStrip1(2), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Textures);
    controls::Tab3DCR3& strip = c.TabStrip2(1);
    const auto captions = [&] {
        QStringList all;
        for (int16_t t = 0; t < strip.TabCount(); ++t)
            all << strip.TabCaption(t);
        return all;
    };
    const QStringList before = captions();
    MainWindow::Pal_SelectTab(int16_t(strip.TabCount() - 1));

    ui::ScopedModalRunner runner(PickingFolder(dir.path(), [](Env_MainForm& f) {
        f.PalCombo->setCurrentIndex(2);
        f.PalPathCommand(0).click();
        f.OKCmd->click();
        return f.result();
    }));
    MainWindow::Menu(QStringLiteral("EnvMenu"), 0).Action()->trigger();
    e2e::Settle(engine);
    // The folder follows the library the installer named, as the user's next library folder.
    ASSERT_GT(before.size(), 3) << "the installer's library gives the palette its tabs";
    EXPECT_EQ(captions(), QStringList(before) << QStringLiteral("追加の壁紙"));
    EXPECT_EQ(strip.SelectedTab(), 2);
    EXPECT_EQ(strip.TabCaption(2), QStringLiteral("履歴"));
    e2e::QuitRealWindow();
}

// OK keeps a search path added in the dialog as the engine has it, in lower case, blanks at
// its ends included: the folder is the one found at the next start, also when its name ends in
// a blank or has capitals of another script.
TEST_F(EnvSettings, OkStoresAnAddedSearchPathAsTheEngineHasIt) {
    const struct {
        const char* onDisk;
        const char* kept;
    } rows[] = {{"Textures ", "textures "}, {"素材Ａ", "素材ａ"}, {"Текстуры", "текстуры"}};
    QTemporaryDir dir;
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    e2e::Settle(engine);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.onDisk);
        const QString folder = dir.filePath(QString::fromUtf8(r.onDisk));
        ASSERT_TRUE(QDir().mkpath(folder));
        Kxi_RegSetDefaultRoot(1);
        int32_t key = Kxi_RegOpenKey("Directories");
        Kxi_RegSetValueLong(key, "SearchPathNum", 0);
        Kxi_RegCloseKey(key);
        QW_MAIN::LoadSearchPaths();
        ASSERT_EQ(Kxi_GetSearchPathNum(1), 0);

        ui::ScopedModalRunner runner(PickingFolder(folder, [](Env_MainForm& f) {
            f.PathCommand(0).click();
            f.OKCmd->click();
            return f.result();
        }));
        MainWindow::Menu(QStringLiteral("EnvMenu"), 0).Action()->trigger();
        e2e::Settle(engine);
        key = Kxi_RegOpenKey("Directories");
        int32_t count = 0;
        Kxi_RegGetValueLong(key, "SearchPathNum", &count);
        char stored[1024] = {};
        Kxi_RegGetValueString(key, "SearchPath0", stored);
        Kxi_RegCloseKey(key);
        EXPECT_EQ(count, 1);
        const QString kept = dir.path().toLower() + u'/' + QString::fromUtf8(r.kept);
        EXPECT_EQ(QFile::decodeName(stored).toStdString(), kept.toStdString());
        // The next start hands the stored folder to the engine, which finds it on disk.
        QW_MAIN::LoadSearchPaths();
        ASSERT_EQ(Kxi_GetSearchPathNum(1), 1);
        char path[KX_TEXT_CAPACITY + 1] = {};
        Kxi_GetSearchPath(1, 0, path);
        EXPECT_EQ(QFile::decodeName(path).toStdString(), kept.toStdString());
        EXPECT_EQ(platform::ResolveCase(path), folder.toStdString());
    }
    e2e::QuitRealWindow();
}

TEST_F(EnvSettings, CancelAfterSearchPathEditsRestoresTheStoredList) {
    QTemporaryDir dir;
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    e2e::Settle(engine);
    Kxi_RegSetDefaultRoot(1);
    int32_t key = Kxi_RegOpenKey("Directories");
    Kxi_RegSetValueLong(key, "SearchPathNum", 1);
    Kxi_RegSetValueString(key, "SearchPath0", "/lib/stored");
    Kxi_RegCloseKey(key);
    QW_MAIN::LoadSearchPaths();
    ASSERT_EQ(Kxi_GetSearchPathNum(1), 1);

    int during = -1;
    QStringList listed;
    ui::ScopedModalRunner runner(PickingFolder(dir.path(), [&](Env_MainForm& form) {
        Env_MainForm* f = &form;
        f->PathList->setCurrentRow(0);
        f->PathCommand(0).click(); // inserted in front of the selected entry
        f->PathCommand(2).setEnabled(true);
        f->PathList->setCurrentRow(1);
        f->PathCommand(2).click(); // the stored entry deleted
        during = Kxi_GetSearchPathNum(1);
        for (int i = 0; i < f->PathList->count(); ++i)
            listed << f->PathList->item(i)->text();
        f->CancelCmd->click();
        return f->result();
    }));
    MainWindow::Menu(QStringLiteral("EnvMenu"), 0).Action()->trigger();
    e2e::Settle(engine);
    EXPECT_EQ(during, 1);
    EXPECT_EQ(listed, QStringList{dir.path()});
    ASSERT_EQ(Kxi_GetSearchPathNum(1), 1);
    char path[KX_TEXT_CAPACITY + 1] = {};
    Kxi_GetSearchPath(1, 0, path);
    EXPECT_STREQ(path, "/lib/stored");
    e2e::QuitRealWindow();
}

} // namespace

namespace {

// A stand-in opener first on PATH that records what it was asked to open and ends with
// `exitCode` (3: the desktop has no program for it, as where no browser is installed).
class OpenerStandIn {
public:
    explicit OpenerStandIn(int exitCode = 0) : oldPath_(qgetenv("PATH")) {
        log_ = bin_.filePath(QStringLiteral("opened.txt"));
        QFile script(bin_.filePath(QStringLiteral("xdg-open")));
        script.open(QIODevice::WriteOnly);
        script.write(("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + log_.toStdString() + "'\nexit " +
                      std::to_string(exitCode) + "\n")
                         .c_str());
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("PATH", QFile::encodeName(bin_.path()) + ':' + oldPath_);
    }
    ~OpenerStandIn() { qputenv("PATH", oldPath_); }
    // Waits for the n-th line the opener wrote.
    QStringList Opened(int n) {
        QStringList lines;
        for (int i = 0; i < 100 && lines.size() < n; ++i) {
            QTest::qWait(30);
            QFile f(log_);
            if (f.open(QIODevice::ReadOnly))
                lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
        }
        return lines;
    }

private:
    QTemporaryDir bin_;
    QString log_;
    QByteArray oldPath_;
};

// The user's manual put into the install folder's help folder for one test, and taken out
// again after it.
struct PlacedManual {
    explicit PlacedManual(const QString& installFolder)
        : install(installFolder), file(installFolder + QStringLiteral("help/umanLUX.pdf")) {
        QDir().mkpath(install + QStringLiteral("help"));
        QFile f(file);
        opened = f.open(QIODevice::WriteOnly);
        f.write("x");
    }
    ~PlacedManual() {
        QFile::remove(file);
        QDir().rmdir(install + QStringLiteral("help"));
    }
    PlacedManual(const PlacedManual&) = delete;
    PlacedManual& operator=(const PlacedManual&) = delete;
    QString install, file;
    bool opened = false;
};

using HelpMenus = e2e::SampleWindowTest;

TEST_F(HelpMenus, ManualAndWebPageReachTheOpenerAndTheAboutKeysToggleTheDeveloperMenu) {
    e2e::Settle(engine);
    OpenerStandIn opener;
    const QString install = KxRegist().InstallDir();
    const PlacedManual placed(install);
    ASSERT_TRUE(placed.opened);
    const QString& manual = placed.file;
    // The support page's shortcut is the one the program folder ships.
    const QString support = Hlp_Main::ShortcutAddress(install + QStringLiteral("SUPPORT.URL"));
    ASSERT_FALSE(support.isEmpty());
    std::vector<platform::MessageBoxRequest> boxes;
    platform::ScopedMessageBoxResponder msg{[&](const platform::MessageBoxRequest& q) {
        boxes.push_back(q);
        return 1;
    }};

    MainWindow::Menu(QStringLiteral("HelpHLPMenu"), 0).Action()->trigger();
    MainWindow::Menu(QStringLiteral("OpenWebPageMenu"), 0).Action()->trigger();
    const QStringList opened = opener.Opened(2);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_TRUE(opened.contains(manual));
    // The page goes to the opener as the address its shortcut holds.
    EXPECT_TRUE(opened.contains(support));
    // So it does from the toolbar's support-page button, clicked with the mouse.
    controls::Bar3DCR3* bar = MainWindow::Controls().MainToolBar;
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->ItemTip(54), QStringLiteral("サポート情報ページ"));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->ItemRect(54).center());
    const QStringList again = opener.Opened(3);
    ASSERT_EQ(again.size(), 3);
    EXPECT_EQ(again.last(), support);
    // The reference manual is not installed: reported, nothing opened.
    MainWindow::Menu(QStringLiteral("HelpHLPMenu"), 1).Action()->trigger();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "リファレンスマニュアルはセットアップされていません");

    // Ctrl+Shift+Alt as the last key: the about item switches the developer menu.
    const bool before = Shell().DeveloperMode;
    QTest::keyClick(&MainWindowForm::Instance(), Qt::Key_A,
                    Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    MainWindow::Menu(QStringLiteral("VersionInfoMenu")).Action()->trigger();
    EXPECT_EQ(Shell().DeveloperMode, !before);
    EXPECT_EQ(MainWindow::Menu(QStringLiteral("ContentsMenu")).Visible(), !before);
    MainWindow::Menu(QStringLiteral("VersionInfoMenu")).Action()->trigger();
    EXPECT_EQ(Shell().DeveloperMode, before);
    EXPECT_EQ(MainWindow::Menu(QStringLiteral("ContentsMenu")).Visible(), before);
    e2e::QuitRealWindow();
}

} // namespace

namespace {

// Every web-page item of the help menu reaches the desktop's opener with the address of the
// shortcut the program folder ships; where the opener finds no browser, each one says so
// instead of leaving only its status text; so does the manual without a program for it.
TEST_F(HelpMenus, EveryWebPageReachesTheOpenerOrSaysWhyItCannot) {
    e2e::Settle(engine);
    const QString install = KxRegist().InstallDir();
    // The album (entry 4) has no page of its own: its login dialog opens.
    {
        QString shown;
        ui::ScopedModalRunner login([&](QDialog& d) {
            shown = d.objectName();
            return 2;
        });
        MainWindow::Menu(QStringLiteral("OpenWebPageMenu"), 4).Action()->trigger();
        EXPECT_EQ(shown, QStringLiteral("mdAlbumLoginDialog"));
    }
    const int16_t pages[] = {0, 1, 2, 3, 5, 6, 10};
    {
        OpenerStandIn opener;
        QStringList expected;
        for (int16_t i : pages) {
            MainWindow::Menu(QStringLiteral("OpenWebPageMenu"), i).Action()->trigger();
            expected << Hlp_Main::ShortcutAddress(install + Hlp_Main::WebPageFile(i));
            EXPECT_EQ(QW_UICTL::StatusPanelText(QStringLiteral("Message")), Hlp_Main::WebPageStatus(i));
        }
        const QStringList opened = opener.Opened(int(expected.size()));
        EXPECT_EQ(QSet<QString>(opened.begin(), opened.end()),
                  QSet<QString>(expected.begin(), expected.end()));
        // Successful opens leave nothing behind to report.
        QTest::qWait(300);
    }
    OpenerStandIn noBrowser(3);
    std::vector<std::string> boxes;
    platform::ScopedMessageBoxResponder msg{[&](const platform::MessageBoxRequest& q) {
        boxes.push_back(q.text);
        return 1;
    }};
    for (int16_t i : pages) {
        SCOPED_TRACE(i);
        boxes.clear();
        MainWindow::Menu(QStringLiteral("OpenWebPageMenu"), i).Action()->trigger();
        ASSERT_TRUE(tltest::WaitUntil([&] { return !boxes.empty(); }, 20000));
        EXPECT_EQ(QString::fromStdString(boxes[0]),
                  Hlp_Main::NoBrowserText(i, Hlp_Main::ShortcutAddress(install + Hlp_Main::WebPageFile(i))));
    }
    const PlacedManual placed(install);
    ASSERT_TRUE(placed.opened);
    boxes.clear();
    MainWindow::Menu(QStringLiteral("HelpHLPMenu"), 0).Action()->trigger();
    ASSERT_TRUE(tltest::WaitUntil([&] { return !boxes.empty(); }, 20000));
    EXPECT_EQ(QString::fromStdString(boxes[0]),
              QStringLiteral("Adobe Readerがセットアップされていないため、マニュアルを読むことができません。\n"
                             "いったんTessaluxを終了させたあと、\n"
                             "Tessaluxセットアップディスクをドライブにセットして、\n"
                             "Adobe Readerのセットアップを行ってください。"));
    e2e::QuitRealWindow();
}

// An error on the way to a help document is reported as the document not being installed, and
// goes no further.
TEST_F(HelpMenus, AnErrorOpeningAManualReadsAsNotInstalled) {
    e2e::Settle(engine);
    std::vector<std::string> boxes;
    platform::ScopedMessageBoxResponder msg{[&](const platform::MessageBoxRequest& q) -> int {
        boxes.push_back(q.text);
        if (boxes.size() == 1)
            throw rt::Error(rt::ErrPathFileAccess);
        return 1;
    }};
    EXPECT_NO_THROW(Hlp_Main::OpenHelpDocument(1));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(QString::fromStdString(boxes[1]),
              QStringLiteral("リファレンスマニュアルはセットアップされていません"));
    EXPECT_EQ(rt::Err.Number, 0) << "the error is cleared";
    e2e::QuitRealWindow();
}

// A manual opens with the program its type is registered to, as the system starts it: through
// the type's current version, with the document in place of the quoted mark and without the
// switches behind "-nohome".
TEST_F(HelpMenus, AManualOpensWithTheProgramRegisteredForItsType) {
    e2e::Settle(engine);
    OpenerStandIn desktop; // nothing of the desktop's is started, whatever the program does
    const PlacedManual placed(KxRegist().InstallDir());
    ASSERT_TRUE(placed.opened);
    QTemporaryDir bin;
    const QString log = bin.filePath(QStringLiteral("args.txt"));
    const QString viewer = bin.filePath(QStringLiteral("viewer"));
    {
        QFile script(viewer);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                      log.toStdString() + ".tmp'\nmv '" + log.toStdString() + ".tmp' '" +
                      log.toStdString() + "'\n")
                         .c_str());
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                              QFileDevice::ExeOwner);
    }
    using platform::HKEY_CLASSES_ROOT;
    platform::RegSetString(HKEY_CLASSES_ROOT, ".pdf", "", "TlManual");
    platform::RegSetString(HKEY_CLASSES_ROOT, "TlManual\\CurVer", "", "TlManual.2");
    platform::RegSetString(HKEY_CLASSES_ROOT, "TlManual.2\\shell\\open\\command", "",
                           "\"" + viewer.toStdString() + "\" /s \"%1\" -nohome /x");
    std::vector<std::string> boxes;
    platform::ScopedMessageBoxResponder msg{[&](const platform::MessageBoxRequest& q) {
        boxes.push_back(q.text);
        return 1;
    }};

    MainWindow::Menu(QStringLiteral("HelpHLPMenu"), 0).Action()->trigger();
    ASSERT_TRUE(tltest::WaitUntil([&] { return QFileInfo::exists(log); }, 20000));
    QFile args(log);
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(args.readAll()).split(u'\n', Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("/s"), placed.file}));
    EXPECT_TRUE(boxes.empty());
    e2e::QuitRealWindow();
}

using GraphicsLibrarySwitch = e2e::SampleWindowTest;

TEST_F(GraphicsLibrarySwitch, RunsTheUtilityWithTheWindowHiddenAndRestartsNoUnchangedPane) {
    e2e::Settle(engine);
    // The utility records whether the window was hidden while it ran: the test reads the flag
    // file it leaves.
    QTemporaryDir work;
    const QString ran = work.filePath(QStringLiteral("ran.txt"));
    const QString utility = KxRegist().ProgramDir() + QStringLiteral("kxutl.exe");
    {
        QFile script(utility);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // It runs for a moment, as the real one does, so the window is seen hidden meanwhile
        // even on a loaded machine.
        script.write(("#!/bin/sh\necho ran > '" + ran.toStdString() + "'\nsleep 0.5\n").c_str());
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const auto cleanup = qScopeGuard([&] { QFile::remove(utility); });
    QW_MAIN::DrawWindowInfo before[4];
    for (int i = 0; i < 4; ++i)
        before[i] = Shell().DrawWindows[i];
    bool hiddenDuringRun = false;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (!MainWindowForm::Instance().isVisible())
            hiddenDuringRun = true;
    });
    probe.start(1);
    // A pane that could not start here falls back to what it had, with one message at most.
    std::vector<platform::MessageBoxRequest> boxes;
    platform::ScopedMessageBoxResponder msg{[&](const platform::MessageBoxRequest& q) {
        boxes.push_back(q);
        return 1;
    }};
    MainWindow::Menu(QStringLiteral("EnvMenu"), 1).Action()->trigger();
    probe.stop();
    ASSERT_LE(boxes.size(), 1u);
    if (!boxes.empty()) {
        EXPECT_EQ(boxes[0].text, "グラフィックスライブラリの初期化に失敗しました。");
    }
    EXPECT_TRUE(QFile::exists(ran));
    EXPECT_TRUE(hiddenDuringRun);
    EXPECT_TRUE(MainWindowForm::Instance().isVisible());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Shell().DrawWindows[i].LibraryType, before[i].LibraryType) << i;
        EXPECT_EQ(Shell().DrawWindows[i].DrawFlags, before[i].DrawFlags) << i;
    }
    // Without the utility the user is told why nothing can be switched; the window stays.
    QFile::remove(utility);
    boxes.clear();
    hiddenDuringRun = false;
    probe.start(1);
    MainWindow::Menu(QStringLiteral("EnvMenu"), 1).Action()->trigger();
    probe.stop();
    EXPECT_FALSE(hiddenDuringRun);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(QString::fromStdString(boxes[0].text), MainWindow::kGraphicsUtilityMissingText);
    EXPECT_TRUE(MainWindowForm::Instance().isVisible());
    e2e::QuitRealWindow();
}

} // namespace
