// The suite as its installer leaves it: the values scripts/suite-values.sh writes (the script
// run.sh runs) name every companion program, and each companion, started from the real main
// window by its menu item or toolbar button, hands its result back into the model; the service
// clients send their requests to stand-ins of the services on this machine.
#include "InstallFolderLock.h"
#include "PaletteWindow.h"
#include "RealWindow.h"
#include "RenderingLights.h"
#include "../materials/BmpPicture.h"

#include "../../../colexport/tests/package_reader.h"

#include "documents/CurtainWizard.h"
#include "documents/DocumentsState.h"
#include "documents/MainWindow_outside.h"
#include "documents/RenderDialog.h"
#include "materials/MainWindow_navi.h"
#include "materials/MaterialsState.h"
#include "materials/NaviModes.h"
#include "materials/Pal_FileForm.h"
#include "materials/PaletteTabMenu.h"
#include "materials/PaletteDrag.h"
#include "output/ArrangePaletteControl.h"
#include "output/ILPreviewDialog.h"
#include "parts/CurrentSelection.h"
#include "shell/DBG_UTIL.h"
#include "shell/LogStream.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/WindowFrame.h"
#include "shell/globals.h"
#include "ui/PaletteClass.h"
#include "ui/PictureButton.h"
#include "ui/DirSelectForm.h"
#include "ui/MainWindow_palette_mode.h"
#include "ui/QW_UICTL.h"
#include "ui/SliderControl.h"
#include "../shell/CommandOutput.h"
#include <msglayer/window_ref.h>

#include <controls/Bar3DCR3.h>
#include <controls/CMB3DCR3.h>
#include <controls/FolderList.h>
#include <controls/KxThread.h>
#include <controls/Tab3DCR3.h>
#include <corelink/mdRegEx.h>
#include <kx3d/kx3d.h>
#include <qtforms/CommonDialogs.h>
#include <qtforms/MenuItem.h>
#include <qtforms/RunModal.h>
#include <standins/http_server.h>
#include <standins/path_programs.h>
#include <standins/publishing_service.h>
#include <standins/test_ca.h>
#include <tlos/acp.h>
#include <tlos/atomic_file.h>
#include <tlos/profile.h>
#include <tlos/registry.h>
#include <tltest/responders.h>
#include <tltest/wait.h>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <unistd.h>
#include <ctime>
#include <map>
#include <mutex>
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
    // The export cases of other test programs swap the install folder's converters meanwhile.
    e2e::InstallFolderLock installFolder;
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

// パレット設定 on the suite as installed lists the program folder's own texture library, the one
// the texture palette shows; a folder the user adds there is shown beside that library, not in
// its place.
TEST(SuiteValues, ALibraryFolderAddedInPaletteSettingsStandsBesideTheInstalledOne) {
    ASSERT_EQ(RunSuiteValues(), 0);
    QTemporaryDir mine;
    ASSERT_TRUE(mine.isValid());
    ASSERT_TRUE(QDir().mkpath(mine.filePath(QStringLiteral("01見本/01石"))));
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    MainWindow::SelectPaletteMode(PaletteRequest::Textures);
    const controls::Tab3DCR3& strip = MainWindow::Controls().TabStrip2(1);
    const auto tabs = [&strip] {
        QStringList captions;
        for (int16_t t = 0; t < strip.TabCount(); ++t)
            captions << strip.TabCaption(t);
        return captions;
    };
    ASSERT_TRUE(tabs().contains(QStringLiteral("壁紙"))) << tabs().join(u' ').toStdString();
    QStringList listed;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        if (auto* picker = dynamic_cast<DirSelectForm*>(&d)) {
            picker->DirView->SetPath(mine.path());
            picker->OKCmd->click();
            return 0;
        }
        auto* f = dynamic_cast<Pal_FileForm*>(&d);
        if (!f)
            return 0;
        for (int i = 0; i < f->List1[1]->count(); ++i)
            listed << QDir::cleanPath(f->List1[1]->item(i)->text());
        f->AddCmd->click();
        f->OKCmd->click();
        return 0;
    });
    ASSERT_TRUE(MainWindow::RunPaletteTabCommand(1, 0, MainWindow::PaletteTabMenuCaptions()[4]));
    EXPECT_EQ(listed, QStringList{QDir::cleanPath(QStringLiteral(TL_DATA_DIR "TEXTURE"))});
    const QStringList now = tabs();
    EXPECT_TRUE(now.contains(QStringLiteral("壁紙"))) << now.join(u' ').toStdString();
    EXPECT_TRUE(now.contains(QStringLiteral("見本"))) << now.join(u' ').toStdString();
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

struct Box {
    KxVec3 lo{}, hi{};
};
Box Placed(int32_t part) {
    Box b;
    Kxi_GetPartsBoundary(part, 0, &b.lo);
    Kxi_GetPartsBoundary(part, 1, &b.hi);
    return b;
}

// The file dialog's answer: that one file chosen.
ui::CommonDialogReply ChosenFile(const QString& file) {
    ui::CommonDialogReply r;
    r.accepted = true;
    r.paths << file;
    return r;
}

// A text "model" that the stand-in reader reads as a cube; empty when it cannot be written.
QString WriteSkpModel(const QTemporaryDir& dir, const QString& name) {
    const QString file = dir.filePath(name);
    QFile f(file);
    return dir.isValid() && f.open(QIODevice::WriteOnly) && f.write("cube\n") == 5 ? file : QString();
}

// A SketchUp "model" chosen in the file dialog of the import, and the current level's part count
// before the import.
struct SkpChoice {
    QTemporaryDir dir;
    QString file = WriteSkpModel(dir, QStringLiteral("棚.skp"));
    int32_t level = CurrentSelection().LevelPart;
    int32_t before = Kxi_GetChildPartsNum(level);
    ui::ScopedCommonDialogResponder files{
        [this](const ui::CommonDialogRequest&) { return ChosenFile(file); }};
};

// ファイル > パーツを読み込む > "SketchUpデータを読み込む(&S)...": the SketchUp importer converts the
// chosen file behind its progress dialog and loads it; the model arrives as a new selected part
// named after the file. The vendor's reader is not shipped: its stand-in reads a text "model"
// as a cube of six faces, three of them textured.
TEST_F(SuiteCompanions, TheSketchUpImportFromTheFileMenuAddsTheModel) {
    setenv("TL_SKP_READER", TL_BUILD_DIR "/tests/libskpreader_standin.so", 1);
    QTemporaryDir dir;
    const QString file = WriteSkpModel(dir, QStringLiteral("東の棚.skp"));
    ASSERT_FALSE(file.isEmpty());
    auto& item = MainWindow::Menu(QStringLiteral("ImportDataMenu"), 3);
    ASSERT_EQ(item.Caption(), QStringLiteral("SketchUpデータを読み込む(&S)..."));
    ASSERT_TRUE(item.Visible() && item.Enabled());
    const int32_t level = CurrentSelection().LevelPart;
    const int32_t before = Kxi_GetChildPartsNum(level);
    int chosen = 0, converted = 0;
    ui::ScopedCommonDialogResponder files([&](const ui::CommonDialogRequest&) {
        ++chosen;
        ui::CommonDialogReply r;
        r.accepted = true;
        r.paths << file;
        return r;
    });
    ui::ScopedModalRunner progress([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("CS2KProgressDialog"));
        ++converted;
        // The worker ends the dialog when the script is written; the event loop may delete
        // the unloaded form before the wait sees it hidden.
        QPointer<QDialog> alive(&d);
        EXPECT_TRUE(tltest::WaitUntil([&] { return !alive || !alive->isVisible(); }, 60000));
        return alive ? alive->result() : int(QDialog::Rejected);
    });
    item.Action()->trigger();
    unsetenv("TL_SKP_READER");
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(converted, 1);
    const int32_t made = CurrentSelection().SelectedPart;
    ASSERT_GT(made, 0);
    EXPECT_EQ(Kxi_GetParentPartsIndex(made), level);
    EXPECT_EQ(Kxi_GetChildPartsNum(level), before + 1);
    char name[KX_TEXT_CAPACITY] = {};
    Kxi_GetPartsName(made, name);
    EXPECT_STREQ(name, "東の棚");
    EXPECT_GT(ShapesBelow(made), 0);
    // The cube's sides: a metre each way.
    const Box b = Placed(made);
    EXPECT_NEAR(b.hi.x - b.lo.x, 1000, 1);
    EXPECT_NEAR(b.hi.z - b.lo.z, 1000, 1);
}

// The same import without the reader (the suite brings none): the box says which program is
// missing, not that the installation failed, and the model is as it was.
TEST_F(SuiteCompanions, TheSketchUpImportWithoutItsReaderSaysWhatIsMissing) {
    unsetenv("TL_SKP_READER");
    const SkpChoice chosen;
    ASSERT_FALSE(chosen.file.isEmpty());
    tltest::MessageBoxScript boxes({1});
    MainWindow::Menu(QStringLiteral("ImportDataMenu"), 3).Action()->trigger();
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text,
              "SketchUpファイルのインポートに失敗しました。\n"
              "SketchUpファイルを読み込むプログラムがインストールされていません。");
    EXPECT_EQ(Kxi_GetChildPartsNum(chosen.level), chosen.before);
}

// Cancelling the SketchUp import's progress dialog leaves no part and no box; the session log
// and the application log say it was cancelled.
TEST_F(SuiteCompanions, ACancelledSketchUpImportLeavesNothingAndIsLogged) {
    setenv("TL_SKP_READER", TL_BUILD_DIR "/tests/libskpreader_standin.so", 1);
    DBG_UTIL::OpenSessionLog();
    const QString log = DBG_UTIL::SessionLog().FilePath();
    ASSERT_FALSE(log.isEmpty());
    const SkpChoice chosen;
    ASSERT_FALSE(chosen.file.isEmpty());
    int shown = 0;
    ui::ScopedModalRunner progress([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("CS2KProgressDialog"));
        ++shown;
        return 2; // キャンセル
    });
    tltest::MessageBoxScript boxes(std::vector<int32_t>{});
    MainWindow::Menu(QStringLiteral("ImportDataMenu"), 3).Action()->trigger();
    unsetenv("TL_SKP_READER");
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(boxes.requests().empty());
    EXPECT_EQ(Kxi_GetChildPartsNum(chosen.level), chosen.before);
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromStdString(acp::Decode(f.readAll().toStdString()));
    EXPECT_TRUE(text.contains(QStringLiteral("[SketchUp]ファイル読込をキャンセル")))
        << text.right(400).toStdString();
}

// The arranged picture the preview shows after the palette's start button.
QImage Arranged(ArrangePaletteControl& palette) {
    QImage shown;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        if (auto* preview = dynamic_cast<ILPreviewDialog*>(&d)) {
            shown = QImage(preview->ImagePath());
            preview->CancelButton_Click();
        } else {
            ADD_FAILURE() << "another dialog: " << d.objectName().toStdString();
        }
        return 0;
    });
    palette.ArrangeStartBtn->ClickOnImage();
    QApplication::processEvents();
    return shown;
}

// The image arrangement (navigation "IMAG_ARNG") with its first art effect pressed: the rendered
// room goes through the image effects library, so the picture differs from the plain one.
TEST_F(SuiteCompanions, TheArrangementsArtEffectPaintsTheRoomThroughTheImageEffects) {
    e2e::Settle(engine);
    MainWindow::Mai_SelectNavi(QStringLiteral("IMAG_ARNG"), false);
    QApplication::processEvents();
    ArrangePaletteControl* palette = MainWindow::Controls().ArrangePalette;
    ASSERT_NE(palette, nullptr);
    ASSERT_EQ(tessaline::Shell().PaletteType, PaletteKind::Arrangement);
    palette->SizeOptionCombo(0).ChooseEntry(1); // by pixels
    palette->SizeByPixelCombo->ChooseEntry(8);  // typed
    if (palette->FixedAspectRatioCheck->isChecked())
        palette->FixedAspectRatioCheck->click();
    for (auto [box, text] : {std::pair{palette->WidthText, "160"}, {palette->HeightText, "120"}}) {
        box->setText(QString::fromLatin1(text));
        QTest::keyClick(box, Qt::Key_Return);
    }
    const QImage plain = Arranged(*palette);
    ASSERT_EQ(plain.size(), QSize(160, 120));

    // A two-state button: it clicks as the mouse goes down on it.
    PictureButton& paints = palette->ArtEffectBtn(0);
    ASSERT_TRUE(paints.Enabled() && paints.TwoState());
    paints.MouseDownOnImage();
    paints.MouseUpOnImage();
    ASSERT_TRUE(paints.Pressed());
    ASSERT_EQ(palette->ArtType, 1);
    const QImage painted = Arranged(*palette);
    ASSERT_EQ(painted.size(), plain.size());
    int changed = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            changed += plain.pixel(x, y) != painted.pixel(x, y);
    EXPECT_GT(changed, plain.width() * plain.height() / 10) << "the effect left the picture as it was";

    // The three act as radio buttons that can all be off.
    auto press = [&](int16_t i) {
        palette->ArtEffectBtn(i).MouseDownOnImage();
        palette->ArtEffectBtn(i).MouseUpOnImage();
    };
    press(2);
    EXPECT_EQ(palette->ArtType, 3);
    EXPECT_FALSE(paints.Pressed());
    EXPECT_TRUE(palette->ArtEffectSlider(2).Enabled());
    EXPECT_FALSE(palette->ArtEffectSlider(0).Enabled());
    press(2);
    EXPECT_EQ(palette->ArtType, 0);
    EXPECT_FALSE(palette->ArtEffectBtn(2).Pressed());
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

const std::string kClientKey = kService + "\\Rendrix";
const std::string kWebService = "/RenderService/Service.asmx/";
const std::string kRenderSystem = "/VardelloRenderSystem/";
const char* kLogin = "0123456789ABCDEF0123456789abcdef";

standins::Reply Xml(const std::string& inner) {
    return standins::Reply::Text("<?xml version=\"1.0\"?>\n<result>\n" + inner + "\n</result>\n");
}

// A picture of one colour as the stand-in services serve their pictures: a BMP file.
standins::Reply BmpReply(int width, int height, QColor colour) {
    standins::Reply bmp = standins::Reply::Text(
        testfiles::BmpBytes(width, height, colour, QImage::Format_RGB888).toStdString());
    bmp.contentType = "image/bmp";
    return bmp;
}

// The account web service (HTTPS) and the render server: a job is queued once, then complete
// with its picture; every request is recorded.
struct RenderServiceStandIn {
    RenderServiceStandIn() {
        web.On("POST", kWebService + "renderLogin2", Xml("<status>0</status>"));
        web.On("POST", kWebService + "getZanPoint",
               Xml("<status>0</status><zanPoint>12.5</zanPoint>"));
        web.On("POST", kWebService + "requestJobID", [this](const standins::RecordedRequest&) {
            std::lock_guard lock(mutex);
            return Xml("<status>0</status>\n<jobid>JOB-" + std::to_string(++issued) + "</jobid>");
        });
        for (const char* method : {"completedRender", "canceledRender", "abortRender"})
            web.On("POST", kWebService + method, Xml("<status>0</status>"));
        render.On("POST", kRenderSystem + "RenderSystemUploadHandler",
                  [](const standins::RecordedRequest& r) {
                      for (const auto& p : r.parts)
                          if (p.name == "file")
                              return standins::Reply::Text("upload:finished:ok\r\n");
                      return standins::Reply::Text("cameras:finished:UPKEY-1\r\n");
                  });
        render.On("GET", kRenderSystem + "GetJobStatus", [this](const standins::RecordedRequest& r) {
            const std::size_t at = r.query.find("jobGUID=");
            const std::string id =
                at == std::string::npos ? "" : r.query.substr(at + 8, r.query.find('&', at) - at - 8);
            std::lock_guard lock(mutex);
            if (polls[id]++ == 0)
                return standins::Reply::Text("GetJobStatusServlet:status:2(Ready)\r\n"
                                             "GetJobStatusServlet:queue_position:1\r\n");
            return standins::Reply::Text("GetJobStatusServlet:status:4(Complete)\r\n"
                                         "GetJobStatusServlet:image_url:" +
                                         render.Url("/images/" + id + ".bmp") + "\r\n");
        });
        standins::Reply bmp = BmpReply(64, 48, QColor(200, 120, 10));
        for (int job = 1; job <= 8; ++job)
            render.On("GET", "/images/JOB-" + std::to_string(job) + ".bmp", bmp);
        render.On("GET", kRenderSystem + "CurrentImage", bmp);
        render.On("GET", kRenderSystem + "KillJob",
                  standins::Reply::Text("KillJob_servlet:success\r\n"));
    }

    int Count(const standins::HttpServer& server, const std::string& path) const {
        int n = 0;
        for (const auto& r : server.Requests())
            n += r.path == path;
        return n;
    }

    // A user signed in an hour ago, the service's hosts and a small picture.
    void SeedAccount() const {
        using platform::HKEY_CURRENT_USER;
        const std::string settings = kClientKey + "\\Settings", info = kClientKey + "\\RenderInfo";
        platform::RegSetString(HKEY_CURRENT_USER, settings, "WebServiceHost",
                               "127.0.0.1:" + std::to_string(web.port()));
        platform::RegSetString(HKEY_CURRENT_USER, settings, "WebServiceScheme", "https");
        platform::RegSetDword(HKEY_CURRENT_USER, settings, "Sizing", 1);
        platform::RegSetDword(HKEY_CURRENT_USER, settings, "Width", 64);
        platform::RegSetDword(HKEY_CURRENT_USER, settings, "Height", 48);
        platform::RegSetString(HKEY_CURRENT_USER, info, "User", "user@example.com");
        platform::RegSetString(HKEY_CURRENT_USER, info, "Password", corelink::Scramble("secret1"));
        platform::RegSetString(HKEY_CURRENT_USER, info, "LoginKey", kLogin);
        platform::RegSetString(HKEY_CURRENT_USER, info, "LoginTime",
                               corelink::Scramble(std::to_string(std::time(nullptr) - 3600)));
        platform::RegSetString(HKEY_CURRENT_USER, info, "RenderServer", render.Url(kRenderSystem));
        platform::RegSetDword(HKEY_CURRENT_USER, info, "UsedProxy", 2);
    }

    standins::TestCa ca;
    standins::HttpServer web{ca};
    standins::HttpServer render;
    std::mutex mutex;
    int issued = 0;
    std::map<std::string, int> polls;
};

// A program this process started, by its name; 0 when none runs.
pid_t ChildNamed(const QString& name) {
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const int pid = entry.toInt(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (comm) state ppid ...": the name may hold spaces, the fields after it do not.
        const QByteArray line = stat.readAll();
        const int open = line.indexOf('('), close = line.lastIndexOf(')');
        if (open < 0 || close < open)
            continue;
        const QList<QByteArray> rest = line.mid(close + 2).split(' ');
        if (line.mid(open + 1, close - open - 1) == name.toUtf8() && rest.size() > 1 &&
            rest[1].toInt() == int(::getpid()))
            return pid_t(pid);
    }
    return 0;
}

// The views the window handed the client to render.
int ViewsToRender(const QString& list) {
    const std::string path = QFile::encodeName(list).toStdString();
    int n = 0;
    for (int i = 0, c = platform::IniGetInt(path, "RenderView", "number", 0); i < c; ++i)
        n += platform::IniGetInt(path, "View" + std::to_string(i), "renderOn", 0) == 1;
    return n;
}

// ツール > 高画質イメージ作成: the installed rendering client renders every view through the
// service, and its closing answer ("back to the light settings") takes the automatic lights
// the window set for it out of the model again.
TEST(SuiteServices, TheRenderingClientRendersThroughTheServiceAndItsAnswerReturns) {
    RenderServiceStandIn service;
    ASSERT_TRUE(service.ca.ok() && service.web.ok() && service.render.ok());
    setenv("TL_HTTP_EXTRA_CA", service.ca.caFile().c_str(), 1);
    ASSERT_EQ(RunSuiteValues(), 0);
    service.SeedAccount();
    standins::PathPrograms programs;
    ASSERT_TRUE(programs.Add("aplay"));

    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    auto& w = MainWindowForm::Instance();
    const int32_t light = e2e::AddFloorPlanAndBulb();
    const float before = e2e::LightGreen(light);
    Docs().RenderLogin = QString::fromLatin1(kLogin);

    bool started = false;
    int offers = 0;
    ui::ScopedModalRunner dialogs([&](QDialog& d) {
        if (auto* f = dynamic_cast<RenderDialog*>(&d)) {
            // Offered again once the client has ended: the user is done.
            if (++offers > 1) {
                f->CancelButton->click();
                return d.result();
            }
            // The service, run and waited for; the automatic lights of the room.
            f->ExecModeCheck->setChecked(false);
            f->NextButton->click();
            f->LightOption(1).click();
            f->NextButton->click();
            f->RadioColor(2).click();
            f->NextButton->click();
        } else if (d.objectName() == QStringLiteral("CRenderSettingDialogEx")) {
            started = true;
            d.findChild<QAbstractButton*>(QStringLiteral("1032"))->click();
        } else {
            ADD_FAILURE() << "another dialog: " << d.objectName().toStdString();
        }
        return d.result();
    });
    ChildScript child("[]", R"J([{"box": "レンダリングが完了しました", "answer": 1},
        {"dialog": "おまかせ光源設定", "fields": {"1147": true}, "button": "1"}])J");
    MainWindow::Menu(QStringLiteral("RaytraceFileMenu")).Action()->trigger();
    ASSERT_TRUE(started);
    EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("おまかせ光源設定"));
    ASSERT_FALSE(w.isVisible()) << "the client did not start";
    const int views = ViewsToRender(MainWindow::Render_GetClientPrefPath());
    ASSERT_GT(views, 0);

    // Each view: a job asked of the account service, its scene sent to the render server and
    // its completion reported back.
    ASSERT_TRUE(tltest::WaitUntil(
        [&] {
            return service.Count(service.web, kWebService + "completedRender") >= views ||
                   w.isVisible();
        },
        180000));
    ASSERT_FALSE(w.isVisible()) << "the client ended before its pictures were done";
    EXPECT_EQ(service.Count(service.web, kWebService + "requestJobID"), views);
    EXPECT_EQ(service.Count(service.render, kRenderSystem + "RenderSystemUploadHandler"),
              2 * views);
    EXPECT_EQ(service.Count(service.web, kWebService + "abortRender"), 0);

    // The user closes the client's window; while its status window is still up the close is
    // refused, so the user closes again. The main window comes back with the lights undone.
    const pid_t client = ChildNamed("rendrix");
    ASSERT_GT(client, 0) << "the client is not a program of this window";
    bool back = false;
    for (int attempt = 0; attempt < 30 && !back; ++attempt) {
        ::kill(client, SIGTERM);
        back = tltest::WaitUntil([&] { return w.isVisible(); }, 3000);
    }
    if (!back)
        ::kill(client, SIGKILL);
    ASSERT_TRUE(back) << "the client did not end";
    EXPECT_EQ(ChildNamed("rendrix"), 0) << "no second client was started";
    EXPECT_NE(Undo().UndoCaption(1), QStringLiteral("おまかせ光源設定"));
    EXPECT_FLOAT_EQ(e2e::LightGreen(light), before);
    e2e::QuitRealWindow();
}

std::string Shell(const std::string& command) { return tessaline::testing::CommandOutput(command); }

// ファイル > データ出力 > "スマートフォンで見る／Roomcast(&I)...": the window hands the room to
// the installed Sceneport, which runs Colexport; the user signs in to the pro service's open area
// in its start dialog, names himself in the upload dialog, and the room arrives at the
// publishing service as a scene package with the window's views and preview picture.
TEST(SuiteServices, TheSmartphoneExportUploadsTheRoomToThePublishingService) {
    e2e::InstallFolderLock installFolder;
    standins::TestCa ca;
    ASSERT_TRUE(ca.ok()) << ca.error();
    standins::PublishingService service(ca);
    ASSERT_TRUE(service.ok());
    const std::string folderCode =
        service.AddFolder(service.AddAccount("owner@example.jp", "secret"), acp::Encode("マイフォルダ"));
    setenv("TL_HTTP_EXTRA_CA", ca.caFile().c_str(), 1);
    ASSERT_EQ(RunSuiteValues(), 0);
    // Where the converter finds the service: the stand-in's two servers on this machine.
    const std::string converter = "Software\\Vardello\\Roomcast\\Converter";
    RegSetString(HKEY_CURRENT_USER, converter, "ServiceHost", "127.0.0.1");
    RegSetDword(HKEY_CURRENT_USER, converter, "ServicePort", service.plainPort());
    RegSetDword(HKEY_CURRENT_USER, converter, "ServiceSecurePort", service.securePort());

    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    auto& w = MainWindowForm::Instance();
    auto& item = MainWindow::Menu(QStringLiteral("ExportDataMenu"), 6);
    ASSERT_EQ(item.Caption(), QStringLiteral("スマートフォンで見る／Roomcast(&I)..."));
    ASSERT_TRUE(item.Visible() && item.Enabled());
    {
        // The suite installs no floor-plan editor, so the converter says so first; then the
        // user's steps: the pro service's open area with his account, the upload dialog with
        // the data name it proposes, the completion box, and the start dialog closed.
        ChildScript child("[]", R"J([
          {"box": "VidiviDoc が未登録です"},
          {"dialog": "CDlgRoomcastStart",
           "fields": {"area1": true, "mailAddress": "owner@example.jp", "password": "secret"},
           "button": "ok"},
          {"dialog": "CDlgRoomcastUpload", "fields": {"registrant": "山田"}, "button": "ok"},
          {"box": "サーバーへの登録が完了しました。"},
          {"dialog": "CDlgRoomcastStart", "button": "close"}
        ])J");
        item.Action()->trigger();
        EXPECT_TRUE(MainWindow::Controls().KxThread1(1).Running()) << "Sceneport was started";
        EXPECT_FALSE(w.isEnabled());
        const QString temp = Docs().ConverterTempFile;
        EXPECT_EQ(QFileInfo(temp).fileName(), QStringLiteral("sample_room.k3d"));
        ASSERT_TRUE(tltest::WaitUntil([&] { return w.isEnabled(); }, 240000));
        EXPECT_FALSE(QFileInfo::exists(temp));
    }

    // The service saw the login over HTTPS, the upload check and one upload.
    std::vector<standins::ServiceCall> uploads;
    bool signedIn = false, checked = false;
    for (const standins::ServiceCall& c : service.Calls()) {
        signedIn |= c.script == "/cgi-bin/login.pl" && c.secure &&
                    c.Field("username") == "owner@example.jp";
        checked |= c.Field("mode") == "upcheckpro";
        if (!c.files.empty())
            uploads.push_back(c);
    }
    EXPECT_TRUE(signedIn);
    EXPECT_TRUE(checked);
    ASSERT_EQ(uploads.size(), 1u);
    const standins::ServiceCall& up = uploads[0];
    EXPECT_EQ(up.Field("mode"), "uploadpro");
    EXPECT_EQ(up.Field("access_code"), folderCode) << "the account's own folder";
    EXPECT_EQ(up.Field("title"), "sample_room") << "named after the room's file";
    EXPECT_EQ(up.Field("user"), acp::Encode("山田"));
    ASSERT_EQ(up.files.size(), 2u);

    // The package holds the room with the views the window stored for the export.
    const QTemporaryDir dir;
    const std::string sent = QFile::encodeName(dir.filePath(QStringLiteral("sent.zip"))).toStdString();
    ASSERT_TRUE(platform::WriteFileAtomic(sent, up.files[0].content));
    const rmc::Package package =
        rmc::Parse(Shell("unzip -p '" + sent + "' 300_iphonetemp/house.rmc"));
    EXPECT_FALSE(package.geometries.empty());
    std::set<std::string> cameras;
    for (const rmc::Camera& c : package.cameras)
        cameras.insert(c.name);
    for (const char* view : {"現在の視点", "真上から", "正面から20°", "背面から20°", "左側から20°",
                             "右側から20°", "斜め左から45°", "斜め右から45°"})
        EXPECT_TRUE(cameras.count(view)) << view;
    // The thumbnail is the window's 200 x 150 preview of the room.
    QImage thumb;
    ASSERT_TRUE(thumb.loadFromData(QByteArray::fromStdString(up.files[1].content), "PNG"));
    EXPECT_EQ(thumb.size(), QSize(200, 150));
    ASSERT_EQ(service.Items().size(), 1u);
    e2e::QuitRealWindow();
    unsetenv("TL_HTTP_EXTRA_CA");
}

// The data center as its client meets it: the login server (HTTPS) names the search scripts'
// server (HTTPS) and the plain server of thumbnails; every request is recorded.
struct DataCenterStandIn {
    DataCenterStandIn() {
        login.On("POST", "/datacenter/ath10key.php", [this](const standins::RecordedRequest&) {
            const std::string files = "http://127.0.0.1:" + std::to_string(pictures.port());
            return standins::Reply::Text(
                "Version:40\nNum:2\nServer:127.0.0.1:" + std::to_string(scripts.port()) +
                "\nList:/dc/list.php\nAttr:/dc/attr.php\nThumbnail:" + files +
                "/thumb/\nThumbnailExt:bmp\nData:" + files + "/data/\nDataExt:lzh\nTicket:T-42\nEOD\n");
        });
        scripts.On("POST", "/dc/list.php",
                   standins::Reply::Text("Version:40\nNum:2\nID1,DCCHAIR,t1,d1,2\n"
                                         "ID2,DCSOFA,t2,d2,9\nEOD\n"));
        standins::Reply bmp = BmpReply(96, 64, QColor(40, 120, 200));
        pictures.On("GET", "/thumb/t1/ID1.bmp", bmp);
        pictures.On("GET", "/thumb/t2/ID2.bmp", bmp);
    }
    standins::TestCa ca;
    standins::HttpServer login{ca};
    standins::HttpServer scripts{ca};
    standins::HttpServer pictures;
};

std::string FormField(const std::string& body, const std::string& name) {
    for (std::size_t p = 0; (p = body.find(name + "=", p)) != std::string::npos; ++p)
        if (p == 0 || body[p - 1] == '&') {
            const std::size_t from = p + name.size() + 1, to = body.find('&', from);
            return body.substr(from, to == std::string::npos ? to : to - from);
        }
    return "<none>";
}

// The parts palette's search button with "インターネットからも検索する": the catalogue library
// signs the user in to the data center in its login dialog, searches there for the word, fetches
// each hit's thumbnail, and the palette's internet tab lists the centre's hits.
TEST(SuiteServices, ThePaletteSearchAsksTheDataCenterAndListsItsHits) {
    DataCenterStandIn centre;
    ASSERT_TRUE(centre.ca.ok() && centre.login.ok() && centre.scripts.ok() && centre.pictures.ok());
    setenv("TL_HTTP_EXTRA_CA", centre.ca.caFile().c_str(), 1);
    ASSERT_EQ(RunSuiteValues(), 0);
    const std::string online = kProduct + "\\Online";
    RegSetString(HKEY_CURRENT_USER, online, "DataCenterLoginHost",
                 "127.0.0.1:" + std::to_string(centre.login.port()));
    RegSetString(HKEY_CURRENT_USER, online, "DataCenterHost",
                 "127.0.0.1:" + std::to_string(centre.pictures.port()));
    // The search writes its lists into the library: a copy of the installed one.
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const QString root = data.path() + u'/';
    for (const char* kind : {"PARTS", "TEXTURE", "COLOR"})
        e2e::CopyTree(QStringLiteral(TL_DATA_DIR) + QString::fromLatin1(kind),
                      root + QString::fromLatin1(kind));
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QString(), true, root));
    MainWindowControls& c = MainWindow::Controls();
    e2e::Press(&c.TabStrip1(1), QPoint(5, 5));
    ASSERT_EQ(tessaline::Shell().PaletteType, PaletteKind::Parts);

    std::vector<std::string> shown;
    {
        ui::ScopedModalRunner dialogs([&](QDialog& d) {
            // A search run from the dialog's button unloads the dialog, and the nested waits'
            // event loops may delete it before its answer is read here.
            QPointer<QDialog> alive(&d);
            shown.push_back(d.objectName().toStdString());
            if (d.objectName() == QLatin1String("Srch_Dialog")) {
                d.findChild<QComboBox*>(QStringLiteral("SearchWordCombo"))
                    ->setEditText(QStringLiteral("チェア"));
                d.findChild<QCheckBox*>(QStringLiteral("DataCenterCheck"))->setChecked(true);
                d.findChild<QPushButton*>(QStringLiteral("SearchButton"))->click();
            } else if (d.objectName() == QLatin1String("mdDCLoginDialog")) {
                d.findChild<QLineEdit*>(QStringLiteral("1002"))->setText(QStringLiteral("user@example.com"));
                d.findChild<QLineEdit*>(QStringLiteral("1001"))->setText(QStringLiteral("secret1"));
                d.findChild<QAbstractButton*>(QStringLiteral("1"))->click();
            } else if (d.windowTitle() == QStringLiteral("実行中・・・")) {
                // The progress fetches the thumbnails on its timer and unloads itself.
                EXPECT_TRUE(tltest::WaitUntil([&] { return !alive || !alive->isVisible(); }, 60000));
            } else {
                ADD_FAILURE() << "another dialog: " << d.objectName().toStdString();
            }
            return alive ? alive->result() : int(QDialog::Rejected);
        });
        e2e::Press(&c.SearchCmd(0), QPoint(5, 5));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Srch_Dialog", "mdDCLoginDialog", "Srch_Progress"}));
    // The progress wrote the internet result list: its title, then each hit's thumbnail file.
    QFile list(root + QStringLiteral("PARTS/SEARCH_DC.DAT"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = list.readAll().trimmed().split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(QString::fromStdString(acp::Decode(lines[0].trimmed().toStdString())),
              QStringLiteral("#インターネット検索結果：チェア"));
    for (int i = 1; i < 3; ++i) {
        const QString picture = QString::fromStdString(acp::Decode(lines[i].trimmed().toStdString()));
        EXPECT_TRUE(QImage(picture).width() == 96) << picture.toStdString();
    }

    // The login over HTTPS with what the user typed; the search with its ticket and word.
    ASSERT_EQ(centre.login.RequestCount(), 1u);
    const std::string signIn = centre.login.Requests()[0].body;
    EXPECT_EQ(FormField(signIn, "email"), "user%40example.com");
    EXPECT_EQ(FormField(signIn, "password"), "secret1");
    ASSERT_GE(centre.scripts.RequestCount(), 1u);
    const std::string search = centre.scripts.Requests()[0].body;
    EXPECT_EQ(FormField(search, "ticket"), "T-42");
    EXPECT_EQ(FormField(search, "target"), "1") << "a parts search";
    EXPECT_NE(FormField(search, "keyword"), "<none>");
    std::set<std::string> fetched;
    for (const auto& r : centre.pictures.Requests())
        fetched.insert(r.path);
    EXPECT_EQ(fetched, (std::set<std::string>{"/thumb/t1/ID1.bmp", "/thumb/t2/ID2.bmp"}));

    // The internet tab of the parts palette lists the two hits with their pictures.
    const int16_t tab = MainWindow::GetTabIndexFromCaption(QStringLiteral("ｲﾝﾀｰﾈｯﾄ検索"));
    ASSERT_GE(tab, 0);
    MainWindow::SelectPaletteTab(tab);
    EXPECT_EQ(MainWindow::PaletteModel().CurFileNum(), 2);
    const QStringList cells = e2e::ShownCaptions();
    EXPECT_EQ(cells.size(), 2) << cells.join(u'|').toStdString();
    // A hit chosen there is named by its catalogue comment, also when the page is drawn again.
    e2e::Press(&MainWindow::Controls().Img(1), QPoint(5, 5));
    ASSERT_EQ(Materials().PalSelFile, 1);
    Materials().PalSearchItemInfo.Comment = QStringLiteral("(not read)");
    QW_UICTL::SetStatusMessage(QStringLiteral("-"));
    platform::WindowMessageEvent redraw(FrmMinMax::kPaletteRedrawMessage, 0, 0, {}, false, 0);
    QApplication::sendEvent(&MainWindowForm::Instance(), &redraw);
    EXPECT_NE(Materials().PalSearchItemInfo.Comment, QStringLiteral("(not read)"))
        << "the draw reads the hit's catalogue record";
    EXPECT_EQ(QW_UICTL::StatusPanelText(QStringLiteral("Message")),
              Materials().PalSearchItemInfo.Comment);
    e2e::QuitRealWindow();
    unsetenv("TL_HTTP_EXTRA_CA");
}

} // namespace
