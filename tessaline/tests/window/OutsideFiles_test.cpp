// The files the hand-offs share with outside programs, on the started window: the render view
// list written and read back, the stored render size and completion sound, and the hand-off
// values under "ExchangeInfo".
#include "RealWindow.h"

#include "documents/MainWindow_outside.h"
#include "parts/ActionView.h"
#include "parts/CurrentSelection.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/QW_REG.h"
#include "shell/ShellState.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL_floorlists.h"
#include "ui/UiState.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <controls/Tab3DCR3.h>
#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/RunModal.h>
#include <qtforms/rt_format.h>
#include <tlos/profile.h>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

using namespace tessaline;

namespace {

std::string Ini(const QString& file, const char* section, const char* key) {
    return platform::IniGetString(QFile::encodeName(file).toStdString(), section, key, "<none>");
}
void SetIni(const QString& file, const char* section, const char* key, const std::string& v) {
    platform::IniWriteString(QFile::encodeName(file).toStdString(), section, key, v);
}

// A named view where the current view stands.
void AddViewAtTheCurrent(const char* name) {
    const int32_t v = Kxi_CreateView(1);
    ASSERT_GE(v, 0);
    KxVec3 eye{}, dir3{};
    float fov = 0, bank = 0, dist = 0;
    char n[KX_TEXT_CAPACITY] = {};
    ASSERT_EQ(Kxi_GetView(0, 0, &eye, &dir3, &fov, &bank, &dist, n), 0);
    Kxi_SetView(1, v, &eye, &dir3, fov, bank, dist, name);
}

class OutsideFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
        ASSERT_TRUE(dir.isValid());
        list = dir.filePath(QStringLiteral("KxR_pref.ini"));
    }
    void TearDown() override { e2e::QuitRealWindow(); }
    QTemporaryDir dir;
    QString list;
};

TEST_F(OutsideFiles, ViewListNamesEveryViewAndTheScenesOfTheTickedOnes) {
    for (const char* name : {"A", "B"})
        AddViewAtTheCurrent(name);
    ASSERT_TRUE(MainWindow::Render_WriteViews(list));
    ASSERT_TRUE(MainWindow::Render_WriteAoriParams(list, 800, 600));
    EXPECT_EQ(Ini(list, "RenderView", "number"), "3");
    EXPECT_EQ(Ini(list, "RenderView", "type"), "0");
    EXPECT_EQ(Ini(list, "RenderView", "loadPath"), Shell().TempWorkDir.toStdString())
        << "the run's own work folder";
    const char* names[3][3] = {
        {"View0", "1現在の視点", "0"}, {"View1", "2A", "1"}, {"View2", "3B", "2"}};
    for (auto& n : names) {
        EXPECT_EQ(Ini(list, n[0], "filename"), n[1]);
        EXPECT_EQ(Ini(list, n[0], "index"), n[2]);
        EXPECT_NE(Ini(list, n[0], "AoriParam"), "<none>");
    }
    EXPECT_EQ(Ini(list, "View1", "AoriParam"), "0") << "no vertical correction";

    // The dialog ticks the third view: only its scene is written, and the first one written
    // is the renderer's.
    SetIni(list, "RenderView", "loadPath", dir.path().toStdString());
    SetIni(list, "View2", "renderOn", "1");
    const QString scene = MainWindow::Render_MakeLocalSceneFiles(list);
    EXPECT_EQ(scene, dir.filePath(QStringLiteral("3B.qwb")));
    EXPECT_TRUE(QFileInfo::exists(scene));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("1現在の視点.qwb"))));
    // The scene is a model file the engine reads back.
    EXPECT_EQ(Kxi_LoadFile(Kxi_CreateChildParts(0), QFile::encodeName(scene).constData(), nullptr,
                           0, nullptr) >= 0,
              true);
}

// A view's name comes from the model: one holding folder separators or ".." still names a scene
// file in the list's folder, the one the list names, while other names are kept as they are.
TEST_F(OutsideFiles, ViewNamesThatLookLikePathsNameScenesInTheScenesFolder) {
    const struct {
        const char* view;
        const char* file;
    } rows[] = {{"居間 A.1", "2居間 A.1"},
                {"../../外", "3______外"},
                {"a\\..\\b", "4a____b"},
                {"x/y", "5x_y"},
                {"..", "6__"}};
    for (const auto& row : rows)
        AddViewAtTheCurrent(row.view);
    ASSERT_TRUE(MainWindow::Render_WriteViews(list));
    const QString scenes = dir.filePath(QStringLiteral("scenes/inner"));
    ASSERT_TRUE(QDir().mkpath(scenes));
    SetIni(list, "RenderView", "loadPath", QFile::encodeName(scenes).toStdString());
    for (size_t i = 0; i < std::size(rows); ++i) {
        const std::string section = "View" + std::to_string(i + 1);
        SCOPED_TRACE(rows[i].view);
        EXPECT_EQ(Ini(list, section.c_str(), "viewname"), rows[i].view);
        EXPECT_EQ(Ini(list, section.c_str(), "filename"), rows[i].file);
        SetIni(list, section.c_str(), "renderOn", "1");
    }
    EXPECT_FALSE(MainWindow::Render_MakeClientSceneFiles(list).isEmpty());
    // Every scene written lies in the scenes folder under the name the list gives it, and
    // nothing was written beside or above it.
    QStringList written = QDir(scenes).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    QStringList expected;
    for (const auto& row : rows)
        expected << QString::fromUtf8(row.file);
    written.sort();
    expected.sort();
    ASSERT_EQ(written.size(), expected.size()) << written.join(u',').toStdString();
    for (qsizetype i = 0; i < written.size(); ++i) {
        EXPECT_TRUE(written[i].startsWith(expected[i])) << written[i].toStdString();
        EXPECT_TRUE(QFileInfo(QDir(scenes).filePath(written[i])).isFile())
            << written[i].toStdString();
    }
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("scenes")))
                  .entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{QStringLiteral("inner")});
}

// The local renderer is started on the scene of the view chosen in the settings, with the
// completion sound and the view list: a view's name comes from the model, the sound is the
// user's file and the view list lies in the run's work folder under the user's temporary folder,
// so a quote or a blank in any of them reaches the renderer as part of one argument, the path as
// it stands.
TEST_F(OutsideFiles, TheLocalRendererGetsTheSceneTheSoundAndTheViewListWhole) {
    AddViewAtTheCurrent("居間 \"A\"");
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    const QString argsFile = dir.filePath(QStringLiteral("renderer-args.txt"));
    const QString renderer = program.filePath(QStringLiteral("renderer"));
    {
        QFile f(renderer);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1.part'\n"
                               "mv '%1.part' '%1'\n")
                    .arg(argsFile)
                    .toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QString sound = dir.filePath(QStringLiteral("ding \"1\".wav"));
    {
        QFile f(sound);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    MainWindow::Render_SaveSoundOption(1, sound);
    ui::ScopedModalRunner runner([&](QDialog& d) {
        auto* views = d.findChild<QComboBox*>(QStringLiteral("1049"));
        auto* start = d.findChild<QAbstractButton*>(QStringLiteral("1032"));
        if (!views || !start || views->count() < 2)
            return 0;
        views->setCurrentIndex(1);
        start->click();
        return d.result();
    });
    const QString ownWork = Shell().TempWorkDir;
    const QString blankWork = dir.filePath(QStringLiteral("my temp/~qwtempTessalux"));
    ASSERT_TRUE(QDir().mkpath(blankWork));
    for (const QString& work : {ownWork, blankWork}) {
        SCOPED_TRACE(work.toStdString());
        Shell().TempWorkDir = work;
        QFile::remove(argsFile);
        MainWindow::Render_RunLocalRenderer(renderer, 640, 480);
        const bool ran = QTest::qWaitFor([&] { return QFileInfo::exists(argsFile); }, 30000);
        EXPECT_TRUE(QTest::qWaitFor([] { return !MainWindow::HandOff().Running; }, 30000));
        Shell().TempWorkDir = ownWork;
        ASSERT_TRUE(ran) << "the renderer was never run";
        QFile f(argsFile);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList args = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_GE(args.size(), 9) << args.join(u'|').toStdString();
        EXPECT_EQ(args[0], QDir(work).filePath(QStringLiteral("2居間 \"A\".qwb")));
        EXPECT_EQ(args.mid(1, 4), (QStringList{"-w", "640", "-h", "480"}));
        EXPECT_EQ(args[5], QStringLiteral("-d"));
        EXPECT_EQ(args.mid(7, 2),
                  (QStringList{"-i", QDir(work).filePath(QStringLiteral("KxR_pref.ini"))}));
        const qsizetype s = args.indexOf(QStringLiteral("-s"));
        ASSERT_GE(s, 0) << args.join(u'|').toStdString();
        EXPECT_EQ(args.mid(s + 1), QStringList{sound});
    }
}

// Each view's vertical correction is the engine's value for the view at the render size given:
// the current view always, the named views while あおり補正 is ticked, else "0". The section
// "RenderView" tells the documents folder to save in and the plain mode and type.
// あおり補正 chosen from the menu until it shows the tick asked for.
void SetCorrection(bool on) {
    MenuItem& item = MainWindow::Menu(QStringLiteral("PersModeMenu"));
    if (item.Checked() != on)
        item.Action()->trigger();
    ASSERT_EQ(item.Checked(), on);
}

TEST_F(OutsideFiles, ViewListCorrectionValuesFollowTheSizeAndTheSwitch) {
    // Two named views looking down at different slopes, so each has a correction of its own.
    const float slopes[2] = {-0.3f, -0.6f};
    std::vector<int32_t> views;
    for (int i = 0; i < 2; ++i) {
        const int32_t v = Kxi_CreateView(1);
        ASSERT_GE(v, 0);
        const KxVec3 eye{0, -5000, 1500}, dir3{0, 1, slopes[i]};
        Kxi_SetView(1, v, &eye, &dir3, 45, 0, 5000, i == 0 ? "A" : "B");
        views.push_back(v);
    }
    char name[KX_TEXT_CAPACITY] = {};
    const int32_t current = Kxi_GetViewNameTop(0, name);
    auto engineValue = [](int32_t list, int32_t view, int32_t w, int32_t h) {
        float value = 0;
        EXPECT_EQ(Kxi_GetAoriParam(list, view, w, h, &value), 0);
        return rt::Format(value).toStdString();
    };
    struct Case {
        bool correction;
        int32_t width, height;
    } cases[] = {{true, 800, 600}, {true, 640, 960}, {false, 800, 600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.correction ? "corrected " : "plain ") << c.width
                                          << "x" << c.height);
        QFile::remove(list);
        SetCorrection(c.correction);
        ASSERT_TRUE(MainWindow::Render_WriteViews(list));
        ASSERT_TRUE(MainWindow::Render_WriteAoriParams(list, c.width, c.height));
        EXPECT_EQ(Ini(list, "View0", "AoriParam"), engineValue(0, current, c.width, c.height));
        for (int i = 0; i < 2; ++i) {
            const char* section = i == 0 ? "View1" : "View2";
            EXPECT_EQ(Ini(list, section, "viewname"), i == 0 ? "A" : "B");
            const std::string expected =
                c.correction ? engineValue(1, views[size_t(i)], c.width, c.height) : "0";
            EXPECT_EQ(Ini(list, section, "AoriParam"), expected) << section;
        }
        if (c.correction) {
            EXPECT_NE(Ini(list, "View1", "AoriParam"), Ini(list, "View2", "AoriParam"));
        }
        EXPECT_EQ(Ini(list, "View0", "viewname"), "現在の視点");
        EXPECT_EQ(Ini(list, "RenderView", "mode"), "0");
        EXPECT_EQ(Ini(list, "RenderView", "savePath"),
                  QDir::cleanPath(Shell().PersonalDir).toStdString());
    }
    // Another size gives the named views another correction.
    EXPECT_NE(engineValue(1, views[0], 800, 600), engineValue(1, views[0], 640, 960));
    SetCorrection(false);
}

// Writing the scenes freezes the moving parts mid-way under a record it drops again; after it
// the mid-way poses are shown again, also when walking had switched them off before.
TEST_F(OutsideFiles, TheSceneWritersLeaveTheMidwayPosesShown) {
    ASSERT_TRUE(MainWindow::Render_WriteViews(list));
    SetIni(list, "RenderView", "loadPath", dir.path().toStdString());
    SetIni(list, "View0", "renderOn", "1");
    constexpr int32_t kMidwaySwitch = 17; // the engine setting of the mid-way display
    using Writer = QString (*)(const QString&);
    for (const Writer write : {Writer(&MainWindow::Render_MakeLocalSceneFiles),
                               Writer(&MainWindow::Render_MakeClientSceneFiles)}) {
        ActionView::SwitchActionView(0, 0, true);
        int32_t shown = -1;
        Kxi_GetExtEnv(kMidwaySwitch, &shown);
        ASSERT_EQ(shown, 0);
        EXPECT_FALSE(write(list).isEmpty());
        Kxi_GetExtEnv(kMidwaySwitch, &shown);
        EXPECT_EQ(shown, 1);
    }
}

// The client's parts to show: nothing outside the floor layers; on a storey the foundation and
// road, the site and the storeys' outer walls up to it, then every other top-level part once.
TEST_F(OutsideFiles, ShowPartsNameTheFloorsUpToTheOneShownAndTheOtherPartsOnce) {
    while (Kxi_GetChildPartsNum(0) > 0)
        Kxi_DeleteParts(Kxi_GetChildPartsIndex(0, 0));
    const auto part = [](int32_t parent, const char* name) {
        const int32_t p = Kxi_CreateChildParts(parent);
        Kxi_SetPartsName(p, name);
        Kxi_SetPartsLayerDispSW(p, 1);
        return p;
    };
    part(0, "基礎");
    const int32_t house = part(0, "家");
    part(house, "1階外壁");
    part(house, "1階インテリア");
    part(house, "▼2階インテリア");
    const int32_t cellar = part(house, "地下インテリア");
    // A name is compared as it stands: one with a wildcard in it is no pattern for another.
    for (const char* name : {"庭", "車", "庭", "車庫", "車*"})
        Kxi_SetPartsLayerDispSW(part(0, name), 0);

    Ui().PartsLayerMode = 0;
    QW_UICTL::RefreshLayerCombo();
    EXPECT_FALSE(MainWindow::Render_WriteShowParts(list)) << "levels, not floor layers";
    EXPECT_EQ(Ini(list, "ShowParts", "Parts1"), "<none>");

    Ui().PartsLayerMode = 1;
    QW_UICTL::RefreshLayerCombo();
    const controls::Tab3DCR3& tabs = *MainWindow::Controls().FloorTab;
    QStringList captions;
    for (int16_t t = 0; t < tabs.TabCount(); ++t)
        captions << tabs.TabCaption(t);
    const int16_t first = int16_t(captions.indexOf(QStringLiteral("　１階　")));
    ASSERT_GE(first, 0) << captions.join(u'|').toStdString();
    MainWindow::FloorTab_TabClick(first);
    ASSERT_GE(CurrentSelection().LayerPart, 1);
    ASSERT_TRUE(MainWindow::Render_WriteShowParts(list));
    std::vector<std::string> shown;
    for (int k = 1; k <= 12; ++k)
        shown.push_back(Ini(list, "ShowParts", ("Parts" + std::to_string(k)).c_str()));
    // The storeys run down the strip, the site below them: the first storey's interior reaches
    // two tabs on, to its outer wall and the house, not to the site.
    const std::vector<std::string> storey = {"基礎", "道路", "1階外壁", "基礎", "庭", "車",
                                             "車庫", "車*", "<none>", "<none>", "<none>", "<none>"};
    EXPECT_EQ(shown, storey) << captions.join(u'|').toStdString();

    // A basement layer shows no foundation and no road; without a storey's outer wall on the
    // way the house is not known, so nothing more is named.
    const int16_t below = int16_t(captions.indexOf(QStringLiteral("　地下　")));
    ASSERT_GT(below, 0);
    QFile::remove(list);
    MainWindow::FloorTab_TabClick(below);
    ASSERT_EQ(CurrentSelection().LayerPart, cellar);
    ASSERT_TRUE(MainWindow::Render_WriteShowParts(list));
    EXPECT_EQ(Ini(list, "ShowParts", "Parts1"), "<none>");
    Ui().PartsLayerMode = 0;
}

TEST_F(OutsideFiles, DamagedViewListsWriteWhatTheyCanAndNothingElse) {
    struct Case {
        const char* name;
        std::vector<std::array<const char*, 3>> keys;
        bool written;
    } cases[] = {
        {"missing file", {}, false},
        {"no sections", {{"RenderView", "number", "2"}}, false},
        {"count beyond its entries",
         {{"RenderView", "number", "50"}, {"View0", "renderOn", "1"}, {"View0", "filename", "x"}},
         true},
        {"negative count", {{"RenderView", "number", "-7"}, {"View0", "renderOn", "1"}}, false},
        {"ticked view without a name",
         {{"RenderView", "number", "1"}, {"View0", "renderOn", "1"}},
         true},
        {"index beyond the named views",
         {{"RenderView", "number", "1"},
          {"View0", "renderOn", "1"},
          {"View0", "index", "99"},
          {"View0", "filename", "far"}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir.filePath(QString::fromUtf8(c.name) + QStringLiteral(".ini"));
        const QString out = dir.filePath(QString::fromUtf8(c.name));
        QDir().mkpath(out);
        for (auto& k : c.keys)
            SetIni(file, k[0], k[1], k[2]);
        if (!c.keys.empty())
            SetIni(file, "RenderView", "loadPath", out.toStdString());
        const int32_t parts = Kxi_GetChildPartsNum(0);
        const QString scene = MainWindow::Render_MakeLocalSceneFiles(file);
        EXPECT_EQ(!scene.isEmpty(), c.written) << scene.toStdString();
        if (c.written) {
            EXPECT_TRUE(scene.startsWith(out)) << scene.toStdString();
        }
        EXPECT_EQ(Kxi_GetChildPartsNum(0), parts) << "the model is unchanged";
    }
}

TEST_F(OutsideFiles, RenderSizeAndCompletionSoundFallBackToTheirDefaults) {
    auto settings = [](std::vector<std::pair<const char*, int32_t>> values) {
        Kxi_RegSetDefaultRoot(1);
        Kxi_RegDeleteKey("Settings");
        const int32_t key = Kxi_RegOpenKey("Settings");
        for (auto& [n, v] : values)
            Kxi_RegSetValueLong(key, n, v);
        Kxi_RegCloseKey(key);
    };
    struct Case {
        std::vector<std::pair<const char*, int32_t>> values;
        bool result;
        int32_t w, h;
    } cases[] = {
        {{}, true, 640, 480},
        {{{"RenderWidth", 1600}, {"RenderHeight", 900}, {"Width", 1}, {"Height", 1}},
         true,
         1600,
         900},
        {{{"Width", 1024}, {"Height", 768}}, true, 1024, 768},
        {{{"RenderWidth", 0}, {"RenderHeight", 900}}, false, 640, 480},
    };
    for (const Case& c : cases) {
        settings(c.values);
        int32_t w = 640, h = 480;
        EXPECT_EQ(MainWindow::Render_GetImageSize(w, h), c.result);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
    }

    int32_t on = 0;
    QString sound;
    MainWindow::Render_LoadSoundOption(on, sound);
    EXPECT_EQ(on, 1);
    EXPECT_TRUE(sound.endsWith(QStringLiteral("sounds/RenderingComplete.wav")));
    const QString wav = dir.filePath(QStringLiteral("bell.wav"));
    QFile(wav).open(QIODevice::WriteOnly);
    MainWindow::Render_SaveSoundOption(0, wav);
    MainWindow::Render_LoadSoundOption(on, sound);
    EXPECT_EQ(on, 0);
    EXPECT_EQ(sound, wav);
    QFile::remove(wav);
    MainWindow::Render_LoadSoundOption(on, sound);
    EXPECT_TRUE(sound.endsWith(QStringLiteral("RenderingComplete.wav")))
        << "a lost file is ignored";
}

TEST_F(OutsideFiles, HandOffValuesAreReadClearedAndSurviveHostileEntries) {
    Kxi_RegSetDefaultRoot(1);
    int32_t key = Kxi_RegOpenKey("ExchangeInfo");
    Kxi_RegSetValueLong(key, "WizardID", 3);
    Kxi_RegSetValueString(key, "WizardName", std::string(5000, 'n').c_str());
    Kxi_RegSetValueString(key, "WizardExeName", "/opt/wizard \"x\"/run");
    Kxi_RegSetValueString(key, "TargetParts", "not a number");
    Kxi_RegSetValueString(key, "CurrentParts", "12abc");
    Kxi_RegSetValueLong(key, "HideWorkMenu", 1);
    Kxi_RegSetValueLong(key, "BridgeFlag", 7);
    Kxi_RegSetValueLong(key, "3DTurn", 5);
    Kxi_RegCloseKey(key);
    QW_REG::ReadExchangeInfo();
    QW_REG::ReadWizardExchangeInfo();
    const auto& e = Shell().Exchange;
    EXPECT_EQ(e.WizardID, 3);
    EXPECT_LE(e.WizardName.size(), KX_TEXT_CAPACITY) << "an oversized text is cut, not overrun";
    EXPECT_EQ(e.WizardExeName, QStringLiteral("/opt/wizard \"x\"/run"));
    EXPECT_EQ(e.ReEditPart, -1) << "no wizard data list entry at that position";
    EXPECT_EQ(e.HideWorkMenu, 1);

    int32_t clear = 0;
    QW_REG::WriteExchangeInfo(clear);
    key = Kxi_RegOpenKey("ExchangeInfo");
    int32_t v = -9;
    Kxi_RegGetValueLong(key, "WizardID", &v);
    EXPECT_EQ(v, 0);
    Kxi_RegGetValueLong(key, "HideWorkMenu", &v);
    EXPECT_EQ(v, 1) << "the user's choice stays";
    Kxi_RegGetValueLong(key, "BridgeFlag", &v);
    EXPECT_EQ(v, 7);
    Kxi_RegGetValueLong(key, "3DTurn", &v);
    EXPECT_EQ(v, 5);
    char text[KX_TEXT_CAPACITY] = {};
    Kxi_RegGetValueString(key, "WizardName", text);
    EXPECT_STREQ(text, "");
    Kxi_RegCloseKey(key);

    // Wizard id 0: nothing is read and nothing created.
    Kxi_RegDeleteKey("ExchangeInfo");
    Shell().Exchange = {};
    QW_REG::ReadWizardExchangeInfo();
    key = Kxi_RegOpenKey("ExchangeInfo");
    EXPECT_NE(Kxi_RegCheckValue(key, "TargetParts"), 0);
    Kxi_RegCloseKey(key);
}

} // namespace
