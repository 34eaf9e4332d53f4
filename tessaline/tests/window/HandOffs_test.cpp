// The hand-offs to outside programs on the real window with the sample room: the local
// renderer with its view list and scene files, and the 3D DXF converter with its temporary
// model. The programs are stand-ins at the install-folder paths the window looks for.
#include "InstallFolderLock.h"
#include "view/MainWindow_view.h"
#include "RealWindowTest.h"

#include "documents/DocumentsState.h"
#include "documents/MainWindow_outside.h"
#include "documents/RenderDialog.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <controls/KxThread.h>
#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>
#include <qtforms/RunModal.h>
#include <standins/path_programs.h>
#include <tlos/profile.h>

#include <tltest/wait.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace tessaline;
using e2e::InstallFolderLock;

namespace {

// Links a stand-in program in at a path below the install folder, and puts back what the build
// tree had there (the suite's own program) afterwards.
struct InstalledStandin {
    QString link, kept;
    InstalledStandin(const standins::PathPrograms& programs, const std::string& name,
                     const QString& relative)
        : link(QStringLiteral(TL_DATA_DIR) + relative) {
        QDir().mkpath(QFileInfo(link).absolutePath());
        const QString before = QFileInfo(link).symLinkTarget();
        if (!before.isEmpty() && !before.startsWith(QString::fromStdString(programs.dir())))
            kept = before;
        QFile::remove(link);
        QFile::link(QString::fromStdString(programs.dir() + "/" + name), link);
    }
    ~InstalledStandin() {
        QFile::remove(link);
        if (!kept.isEmpty())
            QFile::link(kept, link);
        else
            QDir().rmdir(QFileInfo(link).absolutePath());
    }
};

std::string Ini(const QString& file, const char* section, const char* key) {
    return platform::IniGetString(QFile::encodeName(file).toStdString(), section, key, "<none>");
}

// The edition the rendering menu acts as for one test; the tests after it see the build's own.
struct ScopedEdition {
    explicit ScopedEdition(int32_t edition) { Docs().Render.EditionForTests = edition; }
    ~ScopedEdition() { Docs().Render.EditionForTests = -1; }
};

// The sibling edition, which goes straight to the ray-trace renderer when the client is missing,
// with that renderer installed as a stand-in.
struct SiblingRenderer {
    void Install() {
        ASSERT_TRUE(programs.ok());
        ASSERT_TRUE(programs.Add("zezavazu"));
        installed.emplace(programs, "zezavazu", QStringLiteral("program/ZeZavazu.exe"));
    }
    const ScopedEdition sibling{1};
    standins::PathPrograms programs;
    std::optional<InstalledStandin> installed;
};

// Each case holds the install folder for its whole run, the window's quit included.
class HandOffs : public e2e::RealWindowTest {
protected:
    InstallFolderLock installFolder;
};

TEST_F(HandOffs, RendererGetsTheViewListAndSceneAndTheWindowComesBack) {
    SiblingRenderer renderer;
    ASSERT_NO_FATAL_FAILURE(renderer.Install());
    ASSERT_TRUE(StartSample());
    auto& w = MainWindowForm::Instance();
    const CommandMode mode = Shell().CommandMode;
    int settings = 0;
    ui::ScopedModalRunner dialogs([&](QDialog& d) {
        if (d.objectName() != QStringLiteral("CRenderSettingDialogEx"))
            return 0;
        ++settings;
        d.findChild<QAbstractButton*>(QStringLiteral("1032"))->click(); // start
        return d.result();
    });
    MainWindow::Menu(QStringLiteral("RaytraceFileMenu")).Action()->trigger();
    ASSERT_EQ(settings, 1);
    const QString list = MainWindow::Render_GetLocalPrefPath();
    EXPECT_EQ(Ini(list, "RenderView", "number"), "1") << "the sample room has no named views";
    EXPECT_EQ(Ini(list, "View0", "filename"), "1現在の視点");
    EXPECT_EQ(Ini(list, "View0", "renderOn"), "1");
    const QString loadPath = QString::fromStdString(Ini(list, "RenderView", "loadPath"));
    const QString scene = QDir(loadPath).filePath(QStringLiteral("1現在の視点.qwb"));
    EXPECT_TRUE(QFileInfo::exists(scene));
    EXPECT_FALSE(w.isVisible()) << "hidden while the renderer runs";
    EXPECT_EQ(Shell().CommandMode, CommandMode::Rendering);

    ASSERT_TRUE(tltest::WaitUntil([&] { return w.isVisible(); }, 10000));
    EXPECT_EQ(Shell().CommandMode, mode);
    const auto calls = renderer.programs.Calls("zezavazu");
    ASSERT_EQ(calls.size(), 1u);
    const std::vector<std::string> expected = {scene.toStdString(),
                                               "-w",
                                               std::to_string(view::PaneWidth(3)),
                                               "-h",
                                               std::to_string(view::PaneHeight(3)),
                                               "-d",
                                               std::to_string(StoredNumber(View().PartsDispMode)),
                                               "-i",
                                               list.toStdString()};
    EXPECT_EQ(calls[0], expected);

    // A cancelled settings dialog starts nothing and gives the mode back.
    ui::ScopedModalRunner cancel([&](QDialog& d) {
        d.findChild<QAbstractButton*>(QStringLiteral("2"))->click();
        return d.result();
    });
    MainWindow::Menu(QStringLiteral("RaytraceFileMenu")).Action()->trigger();
    EXPECT_EQ(Shell().CommandMode, mode);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(renderer.programs.Calls("zezavazu").size(), 1u);
    e2e::QuitRealWindow();
}

// Writing the renderer's scene files ends with the ordinary pointer, however many busy
// pointers were put up before it.
TEST_F(HandOffs, TheSceneFilesLeaveTheOrdinaryPointer) {
    ASSERT_TRUE(StartSample());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const QString first =
        MainWindow::Render_MakeLocalSceneFiles(dir.filePath(QStringLiteral("none.ini")));
    const bool ordinary = QApplication::overrideCursor() == nullptr;
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    EXPECT_TRUE(first.isEmpty()) << "an empty view list names no view";
    EXPECT_TRUE(ordinary);
    e2e::QuitRealWindow();
}

// "レンダリング用ファイル出力(&R)...": once its save dialog has closed the window is painted at
// once, before the scene file is written and again when it is done, each pane from the picture
// it holds (no pane drawn anew for it): the output keeps the window busy meanwhile.
TEST_F(HandOffs, TheSceneFileOutputPaintsTheWindowAsItStands) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(StartSample());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("painted.qwb"));
    auto& form = MainWindowForm::Instance();
    struct Paints : QObject {
        bool counting = false;
        QWidget* window = nullptr;
        int form = 0, panes = 0;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (!counting || e->type() != QEvent::Paint)
                return false;
            // The status text repaints its own panel; the window painted whole counts here.
            if (o != window)
                ++panes;
            else if (static_cast<QPaintEvent*>(e)->rect() == window->rect())
                ++form;
            return false;
        }
    } paints;
    paints.window = &form;
    form.installEventFilter(&paints);
    for (int16_t i = 0; i < 4; ++i)
        if (PictureBox* pane = view::Pane(i))
            pane->installEventFilter(&paints);
    ui::ScopedModalRunner save([&](QDialog& d) {
        auto* name = d.findChild<QLineEdit*>(QStringLiteral("FileName"));
        if (!name)
            return 0;
        name->setText(path);
        d.accept();
        // From here the window sees no event loop until the command ends.
        paints.counting = true;
        engine.Reset();
        return d.result();
    });
    MainWindow::Menu(QStringLiteral("ExportDataMenu"), 2).Action()->trigger();
    paints.counting = false;
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(paints.form, 2);
    EXPECT_GE(paints.panes, 2);
    EXPECT_EQ(engine.quick, (std::array<int, 4>{})) << "a pane painted as it stands is not drawn anew";
    form.removeEventFilter(&paints);
    e2e::QuitRealWindow();
}

// The completion sound goes to the renderer as " -s" and the quoted path only while its switch
// is on and its file exists; what the settings dialog leaves is stored for the next rendering.
TEST_F(HandOffs, TheRendererGetsTheCompletionSoundOnlyWhenSwitchedOnAndPresent) {
    SiblingRenderer renderer;
    ASSERT_NO_FATAL_FAILURE(renderer.Install());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString bell = dir.filePath(QStringLiteral("bell.wav"));
    {
        QFile f(bell);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("RIFF");
    }
    ASSERT_TRUE(StartSample());
    auto& w = MainWindowForm::Instance();
    ui::ScopedModalRunner dialogs([&](QDialog& d) {
        if (d.objectName() != QStringLiteral("CRenderSettingDialogEx"))
            return 0;
        d.findChild<QAbstractButton*>(QStringLiteral("1032"))->click(); // start
        return d.result();
    });
    auto environment = [](auto&& use) {
        Kxi_RegSetDefaultRoot(1);
        const int32_t key = Kxi_RegOpenKey("Environment");
        ASSERT_NE(key, 0);
        use(key);
        Kxi_RegCloseKey(key);
    };
    struct Case {
        int32_t on;
        bool present;
        bool handed;
    } cases[] = {{1, true, true}, {0, true, false}, {1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "switch " << c.on << ", file " << c.present);
        const QString sound = c.present ? bell : dir.filePath(QStringLiteral("gone.wav"));
        environment([&](int32_t key) {
            Kxi_RegSetValueLong(key, "SoundPlayRenderingComplete", c.on);
            Kxi_RegSetValueString(key, "SoundFileRenderingComplete",
                                  QFile::encodeName(sound).constData());
        });
        const size_t before = renderer.programs.Calls("zezavazu").size();
        MainWindow::Menu(QStringLiteral("RaytraceFileMenu")).Action()->trigger();
        ASSERT_TRUE(tltest::WaitUntil([&] { return w.isVisible(); }, 10000));
        const auto calls = renderer.programs.Calls("zezavazu");
        ASSERT_EQ(calls.size(), before + 1);
        const std::vector<std::string>& args = calls.back();
        const auto s = std::find(args.begin(), args.end(), std::string("-s"));
        EXPECT_EQ(s != args.end(), c.handed);
        if (c.handed && s != args.end()) {
            ASSERT_NE(s + 1, args.end());
            EXPECT_EQ(*(s + 1), QFile::encodeName(bell).toStdString());
        }
        environment([&](int32_t key) {
            int32_t stored = -1;
            Kxi_RegGetValueLong(key, "SoundPlayRenderingComplete", &stored);
            EXPECT_EQ(stored, c.on) << "the switch as the dialog left it";
        });
    }
    e2e::QuitRealWindow();
}

TEST_F(HandOffs, DxfConverterGetsTheTemporaryModelWhichGoesWhenItEnds) {
    standins::PathPrograms programs;
    ASSERT_TRUE(programs.ok());
    ASSERT_TRUE(programs.Add("k3d2dxf"));
    InstalledStandin converter(programs, "k3d2dxf", QStringLiteral("k3d2dxf/k3d2dxf.exe"));
    ASSERT_TRUE(StartSample());
    auto& w = MainWindowForm::Instance();
    auto& item = MainWindow::Menu(QStringLiteral("ExportDataMenu"), 4);
    ASSERT_TRUE(item.Enabled());
    item.Action()->trigger();
    const QString temp = QDir(Shell().TempWorkDir).filePath(QStringLiteral("sample_room.k3d"));
    EXPECT_EQ(Docs().ConverterTempFile, temp);
    EXPECT_TRUE(QFileInfo(temp).size() > 0) << "the model is written for the converter";
    EXPECT_FALSE(w.isEnabled()) << "disabled while the converter runs";

    ASSERT_TRUE(tltest::WaitUntil([&] { return w.isEnabled(); }, 10000));
    EXPECT_FALSE(QFileInfo::exists(temp));
    EXPECT_TRUE(Docs().ConverterTempFile.isEmpty());
    const auto calls = programs.Calls("k3d2dxf");
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].size(), 2u);
    EXPECT_EQ(calls[0][0], temp.toStdString());
    EXPECT_EQ(calls[0][1], std::to_string(qulonglong(w.winId())));

    // A converter that is gone when it is started: the window comes back at once.
    QFile::remove(converter.link);
    ASSERT_TRUE(QFile::copy(QStringLiteral(TL_SAMPLE_MODEL), converter.link));
    item.Action()->trigger();
    ASSERT_TRUE(tltest::WaitUntil([&] { return w.isEnabled(); }, 5000));
    EXPECT_TRUE(Docs().ConverterTempFile.isEmpty());
    e2e::QuitRealWindow();
}

TEST_F(HandOffs, ConverterCommandLines) {
    standins::PathPrograms programs;
    ASSERT_TRUE(programs.ok());
    struct Case {
        const char* name;
        const char* relative;
        void (*run)();
        size_t words;
        bool shortModel;
    } cases[] = {
        {"k3d2kml", "Google Earth/k3d2kml.exe", MainWindow::ExportToGoogleEarth, 2, false},
        {"didudo", "K3D2RIK/K3DConverter.exe", MainWindow::ExportToDidudo, 2, true},
        {"sceneport", "COLEXPORT/Sceneport.exe", MainWindow::ExportToRoomcast, 6, false},
    };
    ASSERT_TRUE(StartSample());
    auto& w = MainWindowForm::Instance();
    // The floor-plan program handed over a house turned this far from north.
    MainWindow::SetDirection(123.456789);
    const QString temp = QDir(Shell().TempWorkDir).filePath(QStringLiteral("sample_room.k3d"));
    char views[KX_TEXT_CAPACITY];
    int32_t before = 0;
    for (int32_t v = Kxi_GetViewNameTop(1, views); v != -1; v = Kxi_GetViewNameNext(1, views))
        ++before;
    // The current view under a name of its own, which the exports' presets do not keep.
    KxVec3 eye{}, direction{};
    float fov = 0, bank = 0, distance = 0;
    char name[KX_TEXT_CAPACITY] = {};
    ASSERT_EQ(Kxi_GetView(0, 0, &eye, &direction, &fov, &bank, &distance, name), 0);
    ASSERT_EQ(Kxi_SetView(0, 0, &eye, &direction, fov, bank, distance, "リビング"), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(programs.Add(c.name));
        InstalledStandin program(programs, c.name, QString::fromUtf8(c.relative));
        c.run();
        EXPECT_FALSE(w.isEnabled());
        ASSERT_TRUE(tltest::WaitUntil([&] { return w.isEnabled(); }, 10000));
        EXPECT_FALSE(QFileInfo::exists(temp));
        const auto calls = programs.Calls(c.name);
        ASSERT_EQ(calls.size(), 1u);
        ASSERT_EQ(calls[0].size(), c.words);
        char shortPath[1024] = {};
        Kxi_GetShortPathName(QFile::encodeName(temp).constData(), shortPath);
        EXPECT_EQ(calls[0][0], c.shortModel ? std::string(shortPath) : temp.toStdString());
        EXPECT_EQ(calls[0][1], std::to_string(qulonglong(w.winId())));
        if (c.words == 6) {
            const std::vector<std::string> tail = {"/DIR", "123.456789", "-R",
                                                   "Software\\Vardello\\3D Tessalux"};
            EXPECT_EQ(std::vector<std::string>(calls[0].begin() + 2, calls[0].end()), tail);
        }
        int32_t after = 0;
        for (int32_t v = Kxi_GetViewNameTop(1, views); v != -1; v = Kxi_GetViewNameNext(1, views))
            ++after;
        EXPECT_EQ(after, before) << "the export's stored views are gone again";
        KxVec3 e{}, d{};
        float f = 0, b = 0, dist = 0;
        char n[KX_TEXT_CAPACITY] = {};
        Kxi_GetView(0, 0, &e, &d, &f, &b, &dist, n);
        EXPECT_STREQ(n, "リビング") << "the current view is given back with its name";
        EXPECT_NEAR(e.x, eye.x, 0.5f);
        EXPECT_NEAR(e.y, eye.y, 0.5f);
        EXPECT_NEAR(e.z, eye.z, 0.5f);
        EXPECT_FLOAT_EQ(f, fov);
    }
    e2e::QuitRealWindow();
}

// The smartphone export in the build tree starts the suite's own Sceneport, which starts the
// scene converter; the converter's first dialog finds no answer and ends it, and the window
// comes back.
TEST_F(HandOffs, RoomcastStartsTheSuitesSceneport) {
    const QString sceneport = QStringLiteral(TL_DATA_DIR) + QStringLiteral("COLEXPORT/Sceneport.exe");
    ASSERT_TRUE(QFileInfo(sceneport).isExecutable()) << "the build links it into the install folder";
    ASSERT_TRUE(StartSample());
    auto& w = MainWindowForm::Instance();
    const QString answers = QDir::temp().filePath(QStringLiteral("no-answers.json"));
    {
        QFile f(answers);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[]");
    }
    qputenv("TL_ANSWER_FILE", QFile::encodeName(answers));
    auto& item = MainWindow::Menu(QStringLiteral("ExportDataMenu"), 6);
    ASSERT_TRUE(item.Visible() && item.Enabled());
    item.Action()->trigger();
    qunsetenv("TL_ANSWER_FILE");
    EXPECT_TRUE(MainWindow::Controls().KxThread1(1).Running()) << "Sceneport was started";
    EXPECT_FALSE(w.isEnabled());
    const QString temp = Docs().ConverterTempFile;
    EXPECT_TRUE(QFileInfo::exists(temp));
    ASSERT_TRUE(tltest::WaitUntil([&] { return w.isEnabled(); }, 60000));
    EXPECT_FALSE(QFileInfo::exists(temp));
    e2e::QuitRealWindow();
}

// The stored views the DIDUDO and Roomcast exports add: the fixed presets' names, or, for a
// house shown with compass elevations, the four compass sides in their place.
TEST_F(HandOffs, TheExportViewSetFollowsTheCompassNaming) {
    standins::PathPrograms programs;
    ASSERT_TRUE(programs.ok());
    ASSERT_TRUE(StartSample());
    auto& w = MainWindowForm::Instance();
    const QString temp = QDir(Shell().TempWorkDir).filePath(QStringLiteral("sample_room.k3d"));
    const QByteArray fixed[] = {"正面から20°", "背面から20°", "左側から20°", "右側から20°"};
    const QByteArray sides[] = {"東側から", "西側から", "南側から", "北側から"};
    struct Case {
        const char* name;
        const char* relative;
        void (*run)();
        PaneNaming naming;
    } cases[] = {
        {"didudo", "K3D2RIK/K3DConverter.exe", MainWindow::ExportToDidudo, PaneNaming::Compass},
        {"sceneport", "COLEXPORT/Sceneport.exe", MainWindow::ExportToRoomcast, PaneNaming::Compass},
        {"didudo", "K3D2RIK/K3DConverter.exe", MainWindow::ExportToDidudo, PaneNaming::TopAndFront},
    };
    const PaneNaming naming = View().DirectionMode;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " naming " + std::to_string(StoredNumber(c.naming)));
        ASSERT_TRUE(programs.Add(c.name));
        InstalledStandin program(programs, c.name, QString::fromUtf8(c.relative));
        View().DirectionMode = c.naming;
        c.run();
        View().DirectionMode = naming;
        // The model handed over is there until the converter's end comes in.
        QFile model(temp);
        ASSERT_TRUE(model.open(QIODevice::ReadOnly));
        const QByteArray bytes = model.readAll();
        model.close();
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(bytes.contains(sides[i]), c.naming == PaneNaming::Compass)
                << sides[i].constData();
            EXPECT_EQ(bytes.contains(fixed[i]), c.naming != PaneNaming::Compass)
                << fixed[i].constData();
        }
        EXPECT_TRUE(bytes.contains("斜め右から45°"));
        ASSERT_TRUE(tltest::WaitUntil([&] { return w.isEnabled(); }, 10000));
    }
    e2e::QuitRealWindow();
}

} // namespace
