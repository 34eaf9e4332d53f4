// The suite as its installer leaves it: the values scripts/suite-values.sh writes (the script
// run.sh runs) name every companion program, and each companion, started from the real main
// window by its menu item or toolbar button, hands its result back into the model.
#include "RealWindow.h"

#include "documents/CurtainWizard.h"
#include "documents/MainWindow_outside.h"
#include "parts/CurrentSelection.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/UndoInfo.h"

#include <controls/Bar3DCR3.h>
#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/RunModal.h>
#include <tlos/registry.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <set>

using namespace tessaline;
using namespace platform;

namespace {

const std::string kProduct = "Software\\Vardello\\3D Tessalux";
const std::string kService = "SOFTWARE\\Vardello\\Rendering Service";

// Runs the installer's script on the build tree against this test's registry; its exit code.
int RunSuiteValues() {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QStringLiteral("bash"), {QStringLiteral(TL_SOURCE_DIR "/scripts/suite-values.sh"),
                                     QStringLiteral(TL_BUILD_DIR)});
    if (!p.waitForFinished(120000))
        return -1;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

bool IsProgram(const std::string& path) {
    const QFileInfo f(QString::fromStdString(path));
    return f.isFile() && f.isExecutable();
}

// The program file a path leads to, links followed ("Netconf.exe" is the build's netconf).
QString ProgramName(const std::string& path) {
    return QFileInfo(QFileInfo(QString::fromStdString(path)).canonicalFilePath()).fileName();
}

struct Entry {
    int32_t id;
    std::string name, exe;
};

// The entries of a "PLUGIN" or "WIZARD" list in their order, with the count it states.
std::vector<Entry> ListEntries(HKEY root, const std::string& list, const char* prefix,
                               int32_t& count) {
    const std::string path = kProduct + "\\" + list;
    count = RegGetDword(root, path, std::string(prefix) + "Num", -99);
    std::vector<Entry> out;
    for (const std::string& sub : RegSubKeyNames(root, path)) {
        const std::string p = path + "\\" + sub;
        out.push_back({RegGetDword(root, p, std::string(prefix) + "ID", -1),
                       RegGetString(root, p, std::string(prefix) + "Name"),
                       RegGetString(root, p, "ExePath")});
    }
    return out;
}

TEST(SuiteValues, TheInstallerValuesNameEveryProgramOfTheSuite) {
    ASSERT_EQ(RunSuiteValues(), 0);
    // What was imported is also kept as the REGEDIT4 file the script wrote.
    QFile reg(QStringLiteral(TL_BUILD_DIR "/suite.reg"));
    ASSERT_TRUE(reg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(reg.readLine().startsWith("REGEDIT4"));

    // Twice, as a second run.sh does: the lists are rewritten, not grown.
    ASSERT_EQ(RunSuiteValues(), 0);
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        SCOPED_TRACE(root == HKEY_CURRENT_USER ? "user root" : "machine root");
        int32_t count = 0;
        const auto plugins = ListEntries(root, "PLUGIN", "Plugin", count);
        ASSERT_EQ(count, 2);
        ASSERT_EQ(plugins.size(), 2u);
        // The modelling toolbar's two plug-in buttons start the first two entries.
        EXPECT_EQ(ProgramName(plugins[0].exe), QStringLiteral("polyplug"));
        EXPECT_EQ(ProgramName(plugins[1].exe), QStringLiteral("glyphplug"));
        std::set<int32_t> ids;
        for (const Entry& e : plugins) {
            EXPECT_TRUE(IsProgram(e.exe)) << e.exe;
            EXPECT_FALSE(e.name.empty());
            // Id 2 is the floor plan's: its menu entry would stay hidden.
            EXPECT_TRUE(e.id > 0 && e.id != 2) << e.id;
            ids.insert(e.id);
        }
        const auto wizards = ListEntries(root, "WIZARD", "Wizard", count);
        ASSERT_EQ(count, 1);
        ASSERT_EQ(wizards.size(), 1u);
        EXPECT_EQ(ProgramName(wizards[0].exe), QStringLiteral("drapewiz"));
        EXPECT_TRUE(IsProgram(wizards[0].exe));
        EXPECT_EQ(wizards[0].name, "カーテンウィザード");
        // A wizard and a plug-in share the re-edit button's id lookups.
        EXPECT_FALSE(ids.count(wizards[0].id));
    }

    const std::string dirs = kProduct + "\\Directories";
    const std::string program = RegGetString(HKEY_LOCAL_MACHINE, dirs, "ProgramDir");
    EXPECT_TRUE(QFileInfo(QString::fromStdString(program) + "navi.dat").isFile()) << program;
    const std::string install = RegGetString(HKEY_LOCAL_MACHINE, dirs, "InstallDir");
    // The smartphone export starts the launcher, which starts the converter beside it.
    EXPECT_TRUE(IsProgram(install + "COLEXPORT/Sceneport.exe")) << install;
    EXPECT_EQ(ProgramName(install + "COLEXPORT/Sceneport.exe"), QStringLiteral("sceneport"));
    EXPECT_TRUE(IsProgram(QFileInfo(QFileInfo(QString::fromStdString(install) +
                                              "COLEXPORT/Sceneport.exe")
                                        .canonicalFilePath())
                              .dir()
                              .filePath(QStringLiteral("colexport"))
                              .toStdString()));
    EXPECT_EQ(RegGetString(HKEY_LOCAL_MACHINE, kProduct + "\\Updater", "InstallPath"), install);

    // The rendering client, and the service's folder with its connection settings program.
    const std::string client = RegGetString(HKEY_LOCAL_MACHINE, kService + "\\Rendrix",
                                            "InstallPath");
    EXPECT_TRUE(IsProgram(client)) << client;
    EXPECT_EQ(ProgramName(client), QStringLiteral("rendrix"));
    EXPECT_FALSE(RegGetString(HKEY_LOCAL_MACHINE, kService + "\\Rendrix", "RenderName").empty());
    const std::string service =
        RegGetString(HKEY_LOCAL_MACHINE, kService + "\\Rendrix\\Updater", "InstallPath");
    EXPECT_TRUE(IsProgram(service + "/Netconf.exe")) << service;
    EXPECT_EQ(ProgramName(service + "/Netconf.exe"), QStringLiteral("netconf"));
}

// Keys, clicks and answers for the plug-in the window starts, which inherits them.
class ChildScript {
public:
    ChildScript(const QByteArray& input, const QByteArray& answers) {
        Write(QStringLiteral("input.json"), input);
        Write(QStringLiteral("answers.json"), answers);
        qputenv("TL_INPUT_SCRIPT", QFile::encodeName(dir_.filePath(QStringLiteral("input.json"))));
        qputenv("TL_ANSWER_FILE", QFile::encodeName(dir_.filePath(QStringLiteral("answers.json"))));
        platform_ = qgetenv("QT_QPA_PLATFORM");
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ~ChildScript() {
        qunsetenv("TL_INPUT_SCRIPT");
        qunsetenv("TL_ANSWER_FILE");
        if (platform_.isEmpty())
            qunsetenv("QT_QPA_PLATFORM");
        else
            qputenv("QT_QPA_PLATFORM", platform_);
    }

private:
    void Write(const QString& name, const QByteArray& text) {
        QFile f(dir_.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QTemporaryDir dir_;
    QByteArray platform_;
};

int ShapesBelow(int32_t part) {
    int n = std::max(0, int(Kxi_GetShapeNum(Kxi_GetPartsModelIndex(part))));
    for (int32_t i = 0, c = Kxi_GetChildPartsNum(part); i < c; ++i)
        n += ShapesBelow(Kxi_GetChildPartsIndex(part, i));
    return n;
}

// The plug-in's result: the selected new part, made in one undo record, carrying its plug-in.
void ExpectPlugInPart(int32_t before, int32_t pluginId) {
    const int32_t made = CurrentSelection().SelectedPart;
    ASSERT_GT(made, 0);
    EXPECT_NE(made, before);
    EXPECT_GT(ShapesBelow(made), 0);
    EXPECT_EQ(Kxi_GetWizardID(made), pluginId);
    EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("形状作成"));
    EXPECT_TRUE(MainWindowForm::Instance().isVisible());
}

// "バージョン情報(&A)..." on the real window shows the version the installer wrote: the suite's
// own, the build's project version.
TEST(SuiteValues, TheAboutBoxShowsTheInstalledVersion) {
    ASSERT_EQ(RunSuiteValues(), 0);
    EXPECT_EQ(RegGetString(HKEY_LOCAL_MACHINE, kProduct + "\\VersionInfo", "CurrentVersion"),
              TL_VERSION);
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    QString version, caption;
    int shown = 0;
    ui::ScopedModalRunner about([&](QDialog& d) {
        ++shown;
        caption = d.windowTitle();
        if (auto* line = d.findChild<QLabel*>(QStringLiteral("1016")))
            version = line->text();
        return 1;
    });
    MainWindow::Menu(QStringLiteral("VersionInfoMenu")).Action()->trigger();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(caption, QStringLiteral("バージョン情報"));
    EXPECT_EQ(version, QStringLiteral(TL_VERSION));
    e2e::QuitRealWindow();
}

class SuiteCompanions : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(RunSuiteValues(), 0);
        ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    }
    void TearDown() override { e2e::QuitRealWindow(); }
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use{engine};
};

// The polygon plug-in from 基本形状入力: a square drawn in its window and made 3D arrives as a
// part of the model.
TEST_F(SuiteCompanions, ThePolygonPlugInFromTheShapeMenuAddsItsSolid) {
    auto& item = MainWindow::Menu(QStringLiteral("ModelPlugIn"), 0);
    ASSERT_EQ(item.Caption(), QStringLiteral("３Ｄ多角形プラグイン"));
    ASSERT_TRUE(item.Visible());
    ASSERT_TRUE(item.Enabled());
    const int32_t before = CurrentSelection().SelectedPart;
    ChildScript child(R"J([
        {"key": "Ctrl+G", "widget": "CPolyplugView"},
        {"click": [0, 0], "origin": "center", "widget": "CPolyplugView"},
        {"click": [100, 0], "origin": "center", "widget": "CPolyplugView"},
        {"click": [100, -100], "origin": "center", "widget": "CPolyplugView"},
        {"click": [0, -100], "origin": "center", "widget": "CPolyplugView"},
        {"key": "Return", "widget": "CPolyplugView"},
        {"menu": "立体化(&X)"}
    ])J",
                      "[]");
    item.Action()->trigger();
    ExpectPlugInPart(before, 11);
}

// The 3D-text plug-in from the modelling toolbar's second plug-in button: the text confirmed in
// its dialog arrives as a part.
TEST_F(SuiteCompanions, TheTextPlugInFromTheModellingToolbarAddsItsLetters) {
    auto* bar = MainWindow::Controls().ModelingToolBar;
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->KindOf(13), controls::Bar3DCR3::ItemKind::Button);
    ASSERT_NE(bar->ButtonState(13), 2);
    const int32_t before = CurrentSelection().SelectedPart;
    ChildScript child("[]", R"J([{"dialog": "GlyphDialog",
        "fields": {"text": "Tl", "font": "IPAGothic", "height": "300", "depth": "40"},
        "button": "1"}])J");
    const QPoint at = bar->ItemRect(13).center();
    QTest::mouseClick(bar, Qt::LeftButton, {}, at);
    ExpectPlugInPart(before, 12);
}

// The wizard's data as the suite installs it, in a common data folder of the test's own, so the
// curtain it saves stays out of the build's program folder.
QString CommonDataWithWizard(const QTemporaryDir& dir) {
    const QString from = QStringLiteral(TL_SOURCE_DIR "/data/drapewiz");
    const QString to = dir.filePath(QStringLiteral("common/drapewiz"));
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
    QDir().mkpath(to + QStringLiteral("/PARTS/カーテン"));
    return dir.filePath(QStringLiteral("common/"));
}

struct Box {
    KxVec3 lo{}, hi{};
};
Box Placed(int32_t part) {
    Box b;
    Kxi_GetPartsBoundary(part, 0, &b.lo);
    Kxi_GetPartsBoundary(part, 1, &b.hi);
    return b;
}

// The curtain wizard from 基本形状入力 for the selected window: the curtain saved in the wizard
// comes back as a part hung on that window, in one undo step.
TEST(SuiteCurtainWizard, TheCurtainMadeForTheSelectedWindowHangsOnIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(RunSuiteValues(), 0);
    const QString common = CommonDataWithWizard(dir);
    // A fresh settings object, as a new run has: the folders an earlier test of this process
    // read are read again, so the wizard's data is this test's own.
    KxRegist() = KxRegistClass();
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL), true, common));

    // The waist-high window of the wizard's own library, turned to face along x.
    auto& sel = CurrentSelection();
    const QByteArray windowFile =
        QFile::encodeName(common + QStringLiteral("drapewiz/PARTS/Window/26腰窓/01腰窓2枚/腰窓R004.k3d"));
    int32_t w = 0, h = 0, bits = 0, offset = 0;
    if (Kxi_GetBmpSize(windowFile.constData(), &w, &h, &bits, &offset) != 0)
        offset = 0;
    const int32_t window = Kxi_LoadFile(sel.LevelPart, windowFile.constData(), nullptr, offset,
                                        nullptr);
    ASSERT_GT(window, 0);
    KxVec3 pos{}, rot{}, size{};
    Kxi_GetPartsOffset(window, &pos, &rot, &size);
    const KxVec3 at{2500, 1200, pos.z}, turned{0, 0, 90};
    Kxi_SetPartsOffset(window, &at, &turned, &size);
    sel.SelectedPart = window;
    Kxi_SelectParts(window);
    const Box pane = Placed(window);

    auto& item = MainWindow::Menu(QStringLiteral("CurtainWizardMenu"));
    ASSERT_TRUE(item.Visible());
    ASSERT_TRUE(item.Enabled());
    {
        // Handed the window, the wizard opens on its design step: three steps on, then the
        // finish page names the curtain and its storage folder.
        ChildScript child("[]", R"J([
          {"dialog": "CDrapewizardBase", "button": "next"},
          {"dialog": "CDrapewizardBase", "button": "next"},
          {"dialog": "CDrapewizardBase", "button": "next"},
          {"dialog": "CDrapewizardBase",
           "fields": {"1117": "ﾏﾄﾞ01", "1061": "カーテン"}, "button": "finish"}
        ])J");
        item.Action()->trigger();
        QElapsedTimer t;
        t.start();
        while (MainWindow::HandOff().Running && t.elapsed() < 180000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    ASSERT_FALSE(MainWindow::HandOff().Running);
    EXPECT_TRUE(MainWindowForm::Instance().isVisible());
    EXPECT_TRUE(QFileInfo::exists(common + QStringLiteral("drapewiz/PARTS/カーテン/ﾏﾄﾞ01.k3d")));

    const int32_t curtain = sel.SelectedPart;
    ASSERT_GT(curtain, 0);
    ASSERT_NE(curtain, window);
    char name[256] = {};
    Kxi_GetPartsName(curtain, name);
    EXPECT_STREQ(name, "ﾏﾄﾞ01");
    EXPECT_EQ(Kxi_GetParentPartsIndex(curtain), Kxi_GetParentPartsIndex(window));
    EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("カーテン配置"));
    KxVec3 cp{}, cr{}, cs{};
    Kxi_GetPartsOffset(curtain, &cp, &cr, &cs);
    EXPECT_FLOAT_EQ(cr.z, 90);
    // Turned with the window, the curtain runs along y past both sides of the window, stands on
    // the floor, reaches above the window's top and hangs at its face.
    const Box drape = Placed(curtain);
    EXPECT_LT(drape.lo.y, pane.lo.y);
    EXPECT_GT(drape.hi.y, pane.hi.y);
    EXPECT_GE(drape.lo.z, -1.0f);
    EXPECT_GT(drape.hi.z, pane.hi.z);
    EXPECT_LT(drape.hi.x - drape.lo.x, pane.hi.y - pane.lo.y);
    EXPECT_TRUE(drape.hi.x >= pane.lo.x - 200 && drape.lo.x <= pane.hi.x + 200)
        << drape.lo.x << ".." << drape.hi.x << " against " << pane.lo.x << ".." << pane.hi.x;
    e2e::QuitRealWindow();
}

} // namespace
