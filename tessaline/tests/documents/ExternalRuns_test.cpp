// The end of the runs on thread-control element 0, by run identifier: the image tools, the
// renderers and the wizards (started from the 3D window or for the menu program); the plug-in
// menu and a plug-in's result as a new or a renewed part.
#include "DocsFixture.h"

#include "BoxScript.h"

#include "channel/WaitForm.h"
#include "documents/DocumentsState.h"
#include "documents/MainWindow_outside.h"
#include "documents/MainWindow_wizards.h"
#include "materials/MaterialsState.h"
#include "parts/CurrentSelection.h"
#include "parts/MainWindow_parts.h"
#include "parts/PRT_ALOC.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/QW_PROC.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"
#include "ui/NaviInfoClass.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/UiState.h"
#include "view/VIW_MAIN_navigate.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <controls/Bar3DCR3.h>
#include <qtforms/MenuItem.h>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <functional>

using namespace tessaline;
using namespace tessaline::testing_docs;

namespace {

bool Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

int32_t ChildCount(int32_t part) {
    return Kxi_GetChildPartsNum(part);
}

class ExternalRuns : public Documents {
protected:
    void SetUp() override {
        Documents::SetUp();
        QDir().mkpath(Shell().TempWorkDir);
        wizardScript = QDir(Shell().TempWorkDir).filePath(QStringLiteral("~QWWIZ.QWS"));
        wizardParameters = QDir(Shell().TempWorkDir).filePath(QStringLiteral("~QWWIZ.QWP"));
        QFile::remove(wizardScript);
    }
    // The state a run started with `id` leaves behind.
    static void Started(int32_t id, bool inside) {
        auto& h = MainWindow::HandOff();
        h.WizardId = id;
        h.WizardName = QStringLiteral("カーテン");
        h.ProgramPath = QStringLiteral("/opt/wizards/curtain");
        h.ReEdit = inside;
        h.Running = true;
        Shell().BusyFlag = 1;
    }
    static int32_t Finish(int32_t id) {
        int32_t result = 0;
        MainWindow::FinishExternalRun(id, result);
        return result;
    }
    QString wizardScript, wizardParameters;
};

TEST_F(ExternalRuns, ToolsAndRenderersEndByTheirIdentifier) {
    auto& w = MainWindowForm::Instance();
    struct Case {
        int32_t id;
        bool inside;
        bool newModel;
    } cases[] = {{10001, true, false}, {10002, true, false}, {10001, false, true},
                 {-1000, true, false}, {-1001, true, false}, {-1002, true, false}};
    for (const Case& c : cases) {
        const int32_t part = AddBoxPart("残す");
        Shell().EditFlag = 1;
        Docs().RenderSavedCommandMode = CommandMode::Select;
        QW_UICTL::SetCommandMode(CommandMode::Rendering);
        Started(c.id, c.inside);
        w.hide();
        EXPECT_EQ(Finish(c.id), 0) << c.id << " no client restarted";
        EXPECT_EQ(Shell().BusyFlag, 0) << c.id;
        EXPECT_FALSE(MainWindow::HandOff().Running) << c.id;
        if (c.newModel) {
            EXPECT_EQ(Shell().EditFlag, 0) << "a new model for the menu program";
            EXPECT_LT(Kxi_GetPartsDisp(part, nullptr), 0) << "the old model is gone";
        } else if (c.id > 0) {
            EXPECT_TRUE(w.isVisible()) << c.id;
            EXPECT_EQ(Undo().UndoType(1), 0) << "the history is cleared";
        } else {
            EXPECT_EQ(Shell().CommandMode, CommandMode::Select)
                << c.id << " the mode before the rendering";
            EXPECT_EQ(Shell().EditFlag, 1) << c.id << " the model stays";
        }
    }
}

TEST_F(ExternalRuns, AWizardResultReplacesTheReEditPartUnlessItIsTheFloorPlan) {
    auto& sel = CurrentSelection();
    struct Case {
        int32_t id;
        bool oldKept;
    } cases[] = {{7, false}, {2, true}};
    for (const Case& c : cases) {
        sel.LevelPart = 0;
        const int32_t old = AddBoxPart("旧");
        Kxi_SetPartsVisibleGroup(old, 3);
        SetReEditPartsID(old);
        const int32_t before = ChildCount(0);
        ASSERT_TRUE(Write(wizardScript, BoxScript(1, 1, 2)));
        View().PartsDispMode = RoofDisplay::Hidden;
        Kxi_SetGridMode(Kxi_GetGridMode() | 1);
        Started(c.id, true);
        Finish(c.id);
        EXPECT_EQ(ChildCount(0), c.oldKept ? before + 1 : before) << c.id;
        // The selection is cleared afterwards: the new part is the level's last child.
        const int32_t made = Kxi_GetChildPartsIndex(0, ChildCount(0) - 1);
        ASSERT_GE(made, 0);
        EXPECT_NE(made, old);
        EXPECT_EQ(Kxi_GetWizardID(made), c.id) << "the wizard is recorded on the new part";
        int32_t group = 0, reserved = 0;
        Kxi_GetPartsVisibleGroup(made, &group, &reserved);
        EXPECT_EQ(group, 3) << "the re-edit part's visible group";
        EXPECT_EQ(View().PartsDispMode, RoofDisplay::Shown);
        EXPECT_EQ(Kxi_GetGridMode() & 1, 0) << "the grid is switched off";
        EXPECT_EQ(Ui().PartsLayerMode != 0, c.id == 2) << "layers follow the floor plan";
        EXPECT_EQ(Shell().BusyFlag, 0);
        Kxi_DeleteParts(made);
        if (c.oldKept)
            Kxi_DeleteParts(old);
    }
}

TEST_F(ExternalRuns, AFailedWizardKeepsBothPartsAndACancelledOneLeavesTheModelAsItWas) {
    auto& sel = CurrentSelection();
    const int32_t old = AddBoxPart("旧");
    SetReEditPartsID(old);
    int32_t before = ChildCount(0);
    // A truncated script: the old part stays, and so does the new, empty one, carrying the
    // wizard, so that the wizard can be run on it again.
    QByteArray script = BoxScript(1, 1, 2);
    ASSERT_TRUE(Write(wizardScript, script.left(script.size() / 3)));
    Started(7, true);
    Finish(7);
    EXPECT_GE(Kxi_GetPartsDisp(old, nullptr), 0);
    ASSERT_EQ(ChildCount(0), before + 1);
    const int32_t made = Kxi_GetChildPartsIndex(0, ChildCount(0) - 1);
    EXPECT_NE(made, old);
    EXPECT_EQ(Kxi_GetChildPartsNum(made), 0) << "nothing of the script was loaded";
    EXPECT_EQ(Kxi_GetWizardID(made), 7) << "the wizard is recorded on the new part";
    EXPECT_TRUE(MainWindowForm::Instance().isVisible());
    EXPECT_EQ(Shell().BusyFlag, 0);
    before = ChildCount(0);

    // Cancelled (no script): the parameter file goes, nothing else changes, the camera neither.
    QFile::remove(wizardScript);
    ASSERT_TRUE(Write(wizardParameters, "p"));
    Started(7, true);
    const KxVec3 here{-2500, -7000, 1600}, ahead{0, 1, 0};
    Kxi_SetView(0, 0, &here, &ahead, 45, 0, 5000, "現在の視点");
    auto& h = MainWindow::HandOff();
    h.CameraSaved = true;
    h.SavedEye[0] = 1000, h.SavedEye[1] = -8000, h.SavedEye[2] = 1500;
    h.SavedDirection[0] = 0, h.SavedDirection[1] = 1, h.SavedDirection[2] = 0;
    Finish(7);
    EXPECT_EQ(ChildCount(0), before);
    EXPECT_FALSE(QFile::exists(wizardParameters));
    EXPECT_EQ(Shell().BusyFlag, 0);
    {
        KxVec3 eye{}, dir{};
        float fov = 0, bank = 0, dist = 0;
        char name[KX_TEXT_CAPACITY] = {};
        Kxi_GetView(0, 0, &eye, &dir, &fov, &bank, &dist, name);
        EXPECT_NEAR(eye.x, here.x, 1) << "a cancelled run leaves the camera where it is";
    }
    h.CameraSaved = false;

    // The floor plan cancelled for the menu program: a new empty model.
    Shell().EditFlag = 1;
    Started(2, false);
    Finish(2);
    EXPECT_EQ(Shell().EditFlag, 0);
    EXPECT_LT(Kxi_GetPartsDisp(old, nullptr), 0);
    (void)sel;
}

// Records the windows shown while it lives, by name.
class ShownWindows : public QObject {
public:
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }
    QStringList names;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow())
            names << o->objectName();
        return false;
    }
};

KxVec3 Eye() {
    KxVec3 eye{}, dir{};
    float fov = 0, bank = 0, dist = 0;
    char name[KX_TEXT_CAPACITY] = {};
    Kxi_GetView(0, 0, &eye, &dir, &fov, &bank, &dist, name);
    return eye;
}

// A result loads under the wait box; the camera ends where the start saved it, or, without a
// saved one, at the camera of the last view command.
TEST_F(ExternalRuns, AResultLoadsUnderTheWaitBoxAndTheCameraComesBack) {
    struct Case {
        bool saved;
        float expectedX;
    } cases[] = {{true, 1000}, {false, 2000}};
    for (const Case& c : cases) {
        auto& h = MainWindow::HandOff();
        Started(7, true);
        h.CameraSaved = c.saved;
        h.SavedEye[0] = 1000, h.SavedEye[1] = -8000, h.SavedEye[2] = 1500;
        h.SavedDirection[0] = 0, h.SavedDirection[1] = 1, h.SavedDirection[2] = 0;
        h.SavedFov = 45, h.SavedDistance = 5000;
        View().DragStartView = {{2000, -8000, 1500}, {0, 1, 0}, 45, 0, 5000, "現在の視点"};
        // The wizard's run moved the camera elsewhere.
        const KxVec3 away{-3000, -9000, 1500}, dir{0, 1, 0};
        Kxi_SetView(0, 0, &away, &dir, 45, 0, 5000, "現在の視点");
        ASSERT_TRUE(Write(wizardScript, BoxScript()));
        ShownWindows shown;
        Finish(7);
        EXPECT_TRUE(shown.names.contains(QStringLiteral("WaitForm"))) << c.saved;
        EXPECT_FALSE(WaitForm::IsLoaded()) << "unloaded at the end";
        EXPECT_NEAR(Eye().x, c.expectedX, 1) << "saved camera " << c.saved;
        EXPECT_FALSE(h.CameraSaved);
    }
    View().DragStartView = {};
}

// The part a re-edit replaced is that run's alone: after a result, a failed load or a cancel, the
// next result of a wizard started from the 3D window without a re-edit deletes no part.
TEST_F(ExternalRuns, TheReEditPartIsForgottenWhenItsRunEnds) {
    auto& sel = CurrentSelection();
    enum class End { Loaded, Failed, Cancelled };
    for (End end : {End::Loaded, End::Failed, End::Cancelled}) {
        SCOPED_TRACE(int(end));
        sel.LevelPart = 0;
        const int32_t old = AddBoxPart("旧");
        SetReEditPartsID(old);
        QByteArray script = BoxScript(1, 1, 2);
        if (end == End::Cancelled)
            QFile::remove(wizardScript);
        else
            ASSERT_TRUE(Write(wizardScript, end == End::Failed ? script.left(script.size() / 3)
                                                               : script));
        Started(7, true);
        Finish(7);
        // The user's part made since, at whatever index the engine gives it.
        const int32_t mine = AddBoxPart("新");
        const int32_t before = ChildCount(0);
        ASSERT_TRUE(Write(wizardScript, script));
        Started(7, true);
        Finish(7);
        EXPECT_GE(Kxi_GetPartsDisp(mine, nullptr), 0) << "the user's part stays";
        EXPECT_EQ(ChildCount(0), before + 1);
        Kxi_DeleteParts(mine);
        Kxi_DeleteParts(Kxi_GetChildPartsIndex(0, ChildCount(0) - 1));
        if (end != End::Loaded)
            Kxi_DeleteParts(old);
    }
}

// With the wall-opening mode on, the result cuts its opening in the wall it stands in.
TEST_F(ExternalRuns, InWallOpeningModeTheResultCutsItsOpening) {
    auto& sel = CurrentSelection();
    for (bool mode : {false, true}) {
        sel.LevelPart = 0;
        const int32_t layer = MDL_MAIN::GetAllocateLayer();
        int32_t model = Kxi_GetPartsModelIndex(layer);
        if (model == -1) {
            model = Kxi_CreateModel();
            Kxi_AddModel(layer, model);
        }
        const int32_t wall = Kxi_CreateShape(model, KX_SHAPE_WALL);
        const KxVec3 wp{0, 0, 1200}, wr{0, 0, 0}, ws{3600, 200, 2400};
        Kxi_SetShapeOffset(model, wall, &wp, &wr, &ws);
        MainWindow::Menu(QStringLiteral("OpenWindowMode")).SetChecked(mode);
        ASSERT_TRUE(Write(wizardScript, BoxScript(0.8f, 0.1f, 1.2f)));
        Started(7, true);
        Finish(7);
        int32_t kind = -1, sixth = 0, seventh = 0;
        float w = 0, h = 0, l = 0, d = 0;
        Kxi_GetWallParameter(model, wall, &kind, &w, &h, &l, &d, &sixth, &seventh);
        EXPECT_EQ(kind == 2, mode) << "wall-opening mode " << mode;
        PRT_ALOC::ForgetSavedWalls();
        Kxi_DeleteShape(model, wall);
    }
    MainWindow::Menu(QStringLiteral("OpenWindowMode")).SetChecked(false);
}

// The thread controls' completion: element 0 hands the run's identifier and its result on, in
// that order, and shows the window after a run started inside, leaving it disabled while a
// converter runs; element 1 takes the converter's temporary model away, and a second end with
// none re-enables the window all the same.
TEST_F(ExternalRuns, TheThreadControlsEndTakesTheIdentifierFirstAndTheResultSecond) {
    auto& w = MainWindowForm::Instance();
    Docs().RenderSavedCommandMode = CommandMode::Select;
    QW_UICTL::SetCommandMode(CommandMode::Rendering);
    Started(-1001, true);
    w.hide();
    w.setEnabled(false);
    int32_t first = -1001, second = 0;
    MainWindow::KxThread1_ThreadEnd(0, first, second);
    EXPECT_EQ(Shell().CommandMode, CommandMode::Select) << "the local renderer's end ran";
    EXPECT_FALSE(MainWindow::HandOff().Running);
    EXPECT_EQ(second, 0) << "no client restarted";
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isEnabled()) << "the converter's disabled window enabled by the run's end";

    const QString temp = QDir(Shell().TempWorkDir).filePath(QStringLiteral("~convert.k3d"));
    ASSERT_TRUE(Write(temp, "model"));
    Docs().ConverterTempFile = temp;
    for (int run = 0; run < 2; ++run) {
        w.setEnabled(false);
        int32_t a = 0, b = 0;
        MainWindow::KxThread1_ThreadEnd(1, a, b);
        EXPECT_FALSE(QFile::exists(temp)) << run;
        EXPECT_TRUE(Docs().ConverterTempFile.isEmpty()) << run;
        EXPECT_TRUE(w.isEnabled()) << run;
    }
}

TEST_F(ExternalRuns, AStartWhileARunIsUnderWayIsRefused) {
    Started(7, true);
    auto& h = MainWindow::HandOff();
    h.ProgramPath = QStringLiteral("kept");
    EXPECT_FALSE(MainWindow::RunJobOnThread(10001, QStringLiteral("画像加工"), QStringLiteral("/bin/true")));
    MainWindow::Mai_ExeWizard2(7, 1);
    EXPECT_EQ(h.WizardId, 7);
    EXPECT_EQ(h.ProgramPath, QStringLiteral("kept"));
    h.Running = false;
}

// The Tools menu's two image tools start their program from the install folder by its full path
// and nothing else, also when the folder's name has a blank, with their job code and caption;
// the window is hidden while the tool runs.
TEST_F(ExternalRuns, TheImageToolsStartTheirProgramFromAnInstallFolderWithABlank) {
    const std::string directories = "Software\\Vardello\\3D Tessalux\\Directories";
    const QString before = KxRegist().InstallDir();
    const QString install = QDir(work).filePath(QStringLiteral("tool folder")) + u'/';
    platform::RegSetString(platform::HKEY_LOCAL_MACHINE, directories, "InstallDir",
                           QFile::encodeName(install).toStdString());
    KxRegist().SetRegPath(KxRegist().RegPath()); // read the folders again
    ASSERT_EQ(KxRegist().InstallDir(), install);
    struct Row {
        int16_t index;
        const char* program;
        int32_t job;
        const char16_t* caption;
    };
    const Row rows[] = {{0, "WIZARD/SURFACER/SURFACER.EXE", 10001, u"画像加工"},
                        {1, "WIZARD/RODAROZU/RoDarozU.exe", 10002, u"フォトフレーム作成"}};
    auto& h = MainWindow::HandOff();
    for (const Row& row : rows) {
        // The tool stands in as a script that notes how many arguments it was given.
        const QString program = install + QString::fromLatin1(row.program);
        const QString noted = QDir(work).filePath(QStringLiteral("tool%1.txt").arg(row.index));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(program).absolutePath()));
        ASSERT_TRUE(Write(program, ("#!/bin/sh\nprintf '%s' \"$#\" > '" + noted.toStdString() +
                                    "'\n").c_str()));
        QFile(program).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ExeOwner);
        MainWindowForm::Instance().show();
        MainWindow::GazouKakouMenu_Click(row.index);
        ASSERT_TRUE(h.Running) << row.index;
        EXPECT_EQ(h.WizardId, row.job);
        EXPECT_EQ(h.WizardName, QString::fromUtf16(row.caption));
        EXPECT_FALSE(MainWindowForm::Instance().isVisible()) << row.index;
        for (int i = 0; i < 1000 && h.Running; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(10);
        }
        EXPECT_FALSE(h.Running) << row.index;
        QFile result(noted);
        ASSERT_TRUE(result.open(QIODevice::ReadOnly)) << "the tool ran: " << row.program;
        EXPECT_EQ(result.readAll(), QByteArray("0")) << "no arguments";
    }
    platform::RegSetString(platform::HKEY_LOCAL_MACHINE, directories, "InstallDir",
                           QFile::encodeName(before).toStdString());
    KxRegist().SetRegPath(KxRegist().RegPath()); // read the folders again
}

// The plain starter: a wizard only, as from the 3D window, with no parameter file of its own and
// no camera kept; an id of no wizard starts nothing.
TEST_F(ExternalRuns, ThePlainStarterRunsOnlyAWizard) {
    SetRegLong("WIZARD", "WizardNum", 1);
    SetRegLong("WIZARD\\curtain", "WizardID", 7);
    SetRegText("WIZARD\\curtain", "WizardName", QStringLiteral("カーテン"));
    SetRegText("WIZARD\\curtain", "ExePath", QStringLiteral("/bin/true"));
    auto& h = MainWindow::HandOff();
    h.WizardId = 5;
    MainWindow::Mai_ExeWizard(99);
    EXPECT_EQ(h.WizardId, 5);
    EXPECT_FALSE(h.Running);
    h.CameraSaved = true;
    MainWindow::Mai_ExeWizard(7);
    ASSERT_TRUE(h.Running);
    EXPECT_EQ(h.WizardId, 7);
    EXPECT_TRUE(h.ReEdit);
    EXPECT_TRUE(h.ParameterPath.isEmpty());
    EXPECT_FALSE(h.CameraSaved);
    // It writes no script: the run ends as a cancelled one and the window comes back.
    for (int i = 0; i < 1000 && h.Running; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    EXPECT_FALSE(h.Running);
    EXPECT_TRUE(MainWindowForm::Instance().isVisible());
    Kxi_RegDeleteKey("WIZARD");
}

// A wizard run hides the main window by its own hiding, so the palette item's property window,
// which belongs to it, closes with it; both starters do.
TEST_F(ExternalRuns, AWizardStartClosesThePaletteItemsPropertyWindow) {
    SetRegLong("WIZARD", "WizardNum", 1);
    SetRegLong("WIZARD\\curtain", "WizardID", 7);
    SetRegText("WIZARD\\curtain", "WizardName", QStringLiteral("カーテン"));
    SetRegText("WIZARD\\curtain", "ExePath", QStringLiteral("/bin/true"));
    auto& h = MainWindow::HandOff();
    const std::function<void()> starts[] = {[] { MainWindow::Mai_ExeWizard2(7, 1); },
                                            [] { MainWindow::Mai_ExeWizard(7); }};
    for (const auto& start : starts) {
        MainWindowForm::Instance().show();
        Materials().PressedItemPath = QStringLiteral("/lib/parts\\椅子.k3d");
        start();
        ASSERT_TRUE(h.Running);
        EXPECT_FALSE(MainWindowForm::Instance().isVisible());
        EXPECT_TRUE(Materials().PressedItemPath.isEmpty());
        for (int i = 0; i < 1000 && h.Running; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(10);
        }
        EXPECT_FALSE(h.Running);
    }
    Kxi_RegDeleteKey("WIZARD");
}

// ---- plug-ins ---------------------------------------------------------------------------------

class PlugIns : public ExternalRuns {
protected:
    void SetUp() override {
        ExternalRuns::SetUp();
        Kxi_RegDeleteKey("PLUGIN");
        fake = File(QStringLiteral("plug.sh"));
        scene = File(QStringLiteral("scene.qws"));
        QFile f(fake);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\n[ -f '%1' ] && cp '%1' \"$1\"\ncp \"$2\" '%1.params' 2>/dev/null\n")
                    .arg(scene)
                    .toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void Register(std::initializer_list<std::pair<const char*, int32_t>> entries) {
        SetRegLong("PLUGIN", "PluginNum", int32_t(entries.size()));
        for (const auto& [name, id] : entries) {
            const QByteArray key = QByteArray("PLUGIN\\") + name;
            SetRegLong(key.constData(), "PluginID", id);
            SetRegText(key.constData(), "PluginName", QString::fromLatin1(name));
            SetRegText(key.constData(), "ExePath", fake);
        }
    }
    QString fake, scene;
};

TEST_F(PlugIns, TheMenuHasOneEntryPerPlugInAndHidesTheFloorPlansOwn) {
    MainWindow::BuildPlugInMenu();
    EXPECT_FALSE(MainWindow::Menu(QStringLiteral("SeparatoPlugIn")).Visible());
    EXPECT_FALSE(MainWindow::Menu(QStringLiteral("ModelPlugIn"), 0).Visible());
    EXPECT_FALSE(MainWindow::Menu(QStringLiteral("ModelPlugIn"), 0).Enabled());
    EXPECT_EQ(Docs().PlugInMenuCount, 0);

    Register({{"1Poly", 5}, {"2Plan", 2}, {"3Text", 6}});
    MainWindow::BuildPlugInMenu();
    EXPECT_EQ(Docs().PlugInMenuCount, 3);
    const std::pair<const char*, bool> expected[] = {{"1Poly", true}, {"2Plan", false}, {"3Text", true}};
    for (int16_t i = 0; i < 3; ++i) {
        const auto& item = MainWindow::Menu(QStringLiteral("ModelPlugIn"), i);
        EXPECT_EQ(item.Caption(), QString::fromLatin1(expected[i].first));
        EXPECT_EQ(item.Visible(), expected[i].second) << i;
        EXPECT_EQ(item.Enabled(), expected[i].second) << i;
    }
}

TEST_F(PlugIns, AResultIsANewPartAtItsPlaceOrRenewsTheSelectedOne) {
    Register({{"Poly", 5}});
    MainWindow::BuildPlugInMenu();
    auto& sel = CurrentSelection();
    sel.LevelPart = 0;
    // Cancelled: no script, nothing recorded.
    const int32_t before = ChildCount(0);
    MainWindow::RunMenuCommand(QStringLiteral("ModelPlugIn"), 0);
    EXPECT_EQ(ChildCount(0), before);
    EXPECT_NE(Undo().UndoCaption(1), QStringLiteral("形状作成"));

    ASSERT_TRUE(Write(scene, BoxScript(1, 1, 2)));
    NaviInfo().SetNaviViewChanged(false);
    MainWindow::RunMenuCommand(QStringLiteral("ModelPlugIn"), 0);
    ASSERT_EQ(ChildCount(0), before + 1);
    // The whole-model fit is the program's own: the navigation still counts its view as unmoved.
    EXPECT_FALSE(NaviInfo().NaviViewChanged());
    const int32_t made = sel.SelectedPart;
    KxVec3 pos{}, rot{}, size{};
    Kxi_GetPartsOffset(made, &pos, &rot, &size);
    EXPECT_FLOAT_EQ(pos.y, -10000);
    EXPECT_FLOAT_EQ(pos.x, 0);
    EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("形状作成"));
    EXPECT_EQ(Shell().CommandMode, CommandMode::PartSelected);
    EXPECT_EQ(Kxi_GetWizardID(made), 5);

    // Renewal keeps the place and the visible group, takes the new size.
    const KxVec3 at{500, 600, 700}, turned{0, 0, 90};
    Kxi_SetPartsOffset(made, &at, &turned, &size);
    Kxi_SetPartsVisibleGroup(made, 4);
    ASSERT_TRUE(Write(scene, BoxScript(2, 1, 1)));
    MainWindow::Kxb_PlugInExeute(5, QStringLiteral("Poly"), fake, QW_PROC::PlugInParameterPath(), -1);
    EXPECT_EQ(ChildCount(0), before + 1) << "the old part is replaced";
    const int32_t renewed = sel.SelectedPart;
    KxVec3 p2{}, r2{}, s2{};
    Kxi_GetPartsOffset(renewed, &p2, &r2, &s2);
    EXPECT_FLOAT_EQ(p2.x, 500);
    EXPECT_FLOAT_EQ(p2.z, 700);
    EXPECT_FLOAT_EQ(r2.z, 90);
    int32_t group = 0, reserved = 0;
    Kxi_GetPartsVisibleGroup(renewed, &group, &reserved);
    EXPECT_EQ(group, 4);

    // A hostile script: the record is dropped and the model stays.
    ASSERT_TRUE(Write(scene, QByteArray("\x7f garbage not a script")));
    const int32_t count = ChildCount(0);
    MainWindow::RunMenuCommand(QStringLiteral("ModelPlugIn"), 0);
    EXPECT_EQ(sel.SelectedPart, renewed);
    EXPECT_TRUE(MainWindowForm::Instance().isVisible());
    EXPECT_EQ(ChildCount(0), count) << "the model stays";
}

// A plug-in asked for by the start file or the command channel is a renewal with nothing to
// renew: its result is placed where a new one goes, not where an old part never stood.
TEST_F(PlugIns, ARenewalWithNoPartToReplacePlacesTheResultAsANewOne) {
    Register({{"Poly", 5}});
    MainWindow::BuildPlugInMenu();
    auto& sel = CurrentSelection();
    sel.LevelPart = 0;
    ASSERT_TRUE(Write(scene, BoxScript(1, 1, 2)));
    const struct {
        const char* what;
        int32_t selected;
    } cases[] = {{"nothing selected", -1}, {"the whole model", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t before = ChildCount(0);
        sel.SelectedPart = c.selected;
        MainWindow::Kxb_PlugInExeute(5, QStringLiteral("Poly"), fake, QW_PROC::PlugInParameterPath(),
                                     -1);
        ASSERT_EQ(ChildCount(0), before + 1) << "a new part, nothing replaced";
        const int32_t made = sel.SelectedPart;
        ASSERT_GT(made, 0);
        EXPECT_EQ(Kxi_GetParentPartsIndex(made), 0);
        KxVec3 pos{}, rot{}, size{};
        Kxi_GetPartsOffset(made, &pos, &rot, &size);
        EXPECT_FLOAT_EQ(pos.x, 0);
        EXPECT_FLOAT_EQ(pos.y, -10000);
        EXPECT_FLOAT_EQ(pos.z, 0);
        EXPECT_EQ(Kxi_GetWizardID(made), 5);
    }
}

} // namespace

// A run started from the 3D window ends with the undo history cleared: an image tool's, and a
// wizard's that was cancelled. The Edit menu and the toolbar then offer no step to undo.
TEST_F(ExternalRuns, ARunStartedInsideLeavesNoStepOfferedToUndo) {
    for (int32_t id : {MainWindow::kJobImageTool1, MainWindow::kJobImageTool2, 7}) {
        const int32_t part = AddBoxPart("棚");
        ASSERT_TRUE(Undo().BeginRecording(1, QStringLiteral("パーツ配置"), QStringLiteral("test")));
        Kxi_SetPartsName(part, "本棚");
        ASSERT_TRUE(Undo().EndRecording());
        QW_UICTL::SetCommandMode(CommandMode::Select);
        ASSERT_TRUE(MainWindow::Menu(QStringLiteral("UndoMenu"), 0).Enabled()) << id;
        QFile::remove(wizardScript);
        Started(id, true);
        Finish(id);
        ASSERT_EQ(Undo().UndoType(1), 0) << id;
        const MenuItem& undo = MainWindow::Menu(QStringLiteral("UndoMenu"), 0);
        EXPECT_FALSE(undo.Enabled()) << id;
        EXPECT_EQ(undo.Caption(), QStringLiteral("元に戻す(&U)")) << id;
        EXPECT_EQ(MainWindow::Controls().MainToolBar->ButtonState(2), 2) << id << " greyed";
    }
}
