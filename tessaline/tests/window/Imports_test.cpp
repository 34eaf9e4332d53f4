// The imports of the File menu on the real window with the sample room: model parts, 3D DXF
// and scripts; hostile DXF files leave the model as it was.
#include "PaletteWindow.h"
#include "RealWindow.h"

#include "../documents/FileDialogAnswer.h"
#include "channel/CommandForm_requests.h"
#include "documents/MainWindow_docs.h"
#include "documents/MainWindow_imports.h"
#include "materials/FileSelectForm.h"
#include "output/ArrangePaletteControl.h"
#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/Lev_WindowForm.h"
#include "parts/PRT_ALOC.h"
#include "shell/DBG_UTIL.h"
#include "shell/LogStream.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"
#include "ui/PaletteClass.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_floorlists.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/UiState.h"

#include <controls/Bar3DCR3.h>
#include <qtforms/CommonDialogs.h>
#include <qtforms/MenuItem.h>
#include <qtforms/RunModal.h>
#include <scriptobj/scriptobj.h>
#include <tlos/acp.h>
#include <tlos/msgbox.h>

#include <gtest/gtest.h>

#include <optional>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace tessaline;
using namespace scriptobj;

namespace {

std::string PartName(int32_t part) {
    char name[KX_TEXT_CAPACITY] = {};
    Kxi_GetPartsName(part, name);
    return name;
}

std::vector<int32_t> Children(int32_t part) {
    std::vector<int32_t> out;
    for (int32_t i = 0, n = Kxi_GetChildPartsNum(part); i < n; ++i)
        out.push_back(Kxi_GetChildPartsIndex(part, i));
    return out;
}

void Spit(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A DXF of one 3DFACE square, 1000 units wide.
QByteArray FaceDxf() {
    return "0\nSECTION\n2\nENTITIES\n0\n3DFACE\n8\n0\n"
           "10\n0\n20\n0\n30\n0\n11\n1000\n21\n0\n31\n0\n12\n1000\n22\n1000\n32\n0\n"
           "13\n0\n23\n1000\n33\n0\n0\nENDSEC\n0\nEOF\n";
}

// A DXF of one 3DFACE from the origin to `far` on x and y.
QByteArray FarFaceDxf(const char* far) {
    return QByteArray("0\nSECTION\n2\nENTITIES\n0\n3DFACE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n") + far +
           "\n21\n0\n31\n0\n12\n" + far + "\n22\n" + far + "\n32\n0\n13\n0\n23\n" + far +
           "\n33\n0\n0\nENDSEC\n0\nEOF\n";
}

// A block of a unit square inserted at `scale` on x and y.
QByteArray ScaledSquareDxf(const char* scale) {
    return QByteArray("0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nS\n10\n0\n20\n0\n30\n0\n"
                      "0\n3DFACE\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n12\n1\n22\n1\n"
                      "32\n0\n13\n0\n23\n1\n33\n0\n0\nENDBLK\n0\nENDSEC\n"
                      "0\nSECTION\n2\nENTITIES\n0\nINSERT\n2\nS\n41\n") +
           scale + "\n42\n" + scale + "\n0\nENDSEC\n0\nEOF\n";
}

// A polyface mesh of three vertices whose one face names vertex -2147483648.
constexpr const char* kPolyfaceOfBadIndex =
    "0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n66\n1\n70\n64\n"
    "0\nVERTEX\n10\n0\n20\n0\n30\n0\n70\n192\n0\nVERTEX\n10\n1000\n20\n0\n30\n0\n70\n192\n"
    "0\nVERTEX\n10\n0\n20\n1000\n30\n0\n70\n192\n"
    "0\nVERTEX\n70\n128\n71\n1\n72\n-2147483648\n73\n3\n0\nSEQEND\n0\nENDSEC\n0\nEOF\n";

// Answers the open dialogs with one file and counts them.
struct ChooseFile {
    QString path;
    int shown = 0;
    ui::ScopedCommonDialogResponder files{[this](const ui::CommonDialogRequest&) {
        ++shown;
        ui::CommonDialogReply r;
        r.accepted = !path.isEmpty();
        if (r.accepted)
            r.paths << path;
        return r;
    }};
    // The engine's DXF dialog names its file in its "FileName" edit.
    ui::ScopedModalRunner dialogs{[this](QDialog& d) {
        ++shown;
        return tessaline::testing::AnswerWithFile(d, path);
    }};
};

// The parts import opens the thumbnail browser of model files, open beside the window as a drag
// source; the file is picked there and confirmed with OK.
void ChooseInModelBrowser(const QString& path) {
    FileSelectForm::Window* b = FileSelectForm::Window::InstanceIfLoaded();
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(b->windowTitle(), QStringLiteral("K3Dパーツを読み込む"));
    EXPECT_EQ(b->DragEnabled, 1);
    QString folder = QFileInfo(path).absolutePath();
    b->SetFolder(folder);
    int16_t found = -1;
    for (int16_t i = 0; i < b->FileCount(); ++i)
        if (b->Files[size_t(i)].name == QFileInfo(path).fileName())
            found = i;
    ASSERT_GE(found, 0) << path.toStdString();
    b->DispSelect(static_cast<int16_t>(found - b->TopIndex));
    b->OKCommand->click();
}

struct Boxes {
    std::vector<std::string> texts;
    platform::ScopedMessageBoxResponder r{[this](const platform::MessageBoxRequest& q) {
        texts.push_back(q.text);
        return platform::IDOK;
    }};
};

class Imports : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
        ASSERT_TRUE(dir.isValid());
        Undo().Clear();
    }
    void TearDown() override { e2e::QuitRealWindow(); }
    QString File(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    QTemporaryDir dir;
};

TEST_F(Imports, ModelPartComesInSelectedUnderTheLevelAsOneUndoStep) {
    const QString model = File("chair.k3d");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TL_SAMPLE_MODEL), model));
    auto& s = CurrentSelection();
    s.BasePosition = {100, 200, 0};
    const std::vector<int32_t> before = Children(s.LevelPart);
    Shell().CommandModeState = 0;
    MainWindow::Menu(QStringLiteral("ImportDataMenu"), 0).Action()->trigger();
    EXPECT_EQ(Shell().CommandModeState, 1);
    EXPECT_EQ(QW_UICTL::StatusPanelText(QStringLiteral("Message")),
              QStringLiteral("選択したパーツファイルの内容を現在の階層に読み込みます"));
    ChooseInModelBrowser(model);
    EXPECT_EQ(FileSelectForm::Window::InstanceIfLoaded(), nullptr) << "OK closes the browser";
    const std::vector<int32_t> after = Children(s.LevelPart);
    ASSERT_EQ(after.size(), before.size() + 1);
    const int32_t part = after.back();
    EXPECT_EQ(s.SelectedPart, part);
    EXPECT_EQ(Shell().CommandMode, CommandMode::PartSelected);
    EXPECT_EQ(PartName(part), "chair");
    KxVec3 p{}, r{}, sz{};
    ASSERT_EQ(Kxi_GetPartsOffset(part, &p, &r, &sz), 0);
    EXPECT_FLOAT_EQ(p.x, 100);
    EXPECT_FLOAT_EQ(p.y, 200);
    EXPECT_EQ(Shell().EditFlag, 1);
    ASSERT_EQ(Undo().UndoLevel(), 1);
    EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("パーツ読み込み"));
    Undo().Undo(1);
    EXPECT_EQ(Children(s.LevelPart), before) << "one undo step takes it away";

    // A damaged model file adds nothing and leaves no undo step.
    Spit(File("broken.k3d"), QByteArray(300, 'x'));
    const int32_t levels = Undo().UndoLevel();
    MainWindow::Menu(QStringLiteral("ImportDataMenu"), 0).Action()->trigger();
    ChooseInModelBrowser(File("broken.k3d"));
    EXPECT_EQ(Children(s.LevelPart), before);
    EXPECT_EQ(Undo().UndoLevel(), levels);
    // The browser's mode ends with the failed read as well: the menus it locked are offered.
    EXPECT_EQ(Shell().CommandMode, CommandMode::Select);
    EXPECT_TRUE(MainWindow::Menu(QStringLiteral("FileMenu")).Enabled());
}

// With the parts tree open an import hangs the new part under the current level once: after
// each of two imports the tree holds what "最新情報(&R)" builds from the whole model, and the
// newest node is scrolled into view.
TEST_F(Imports, AnImportWithThePartsTreeOpenAddsThePartOnce) {
    const QString model = File("chair.k3d");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TL_SAMPLE_MODEL), model));
    MainWindow::Menu(QStringLiteral("PartsLevelViewMenu")).Action()->trigger();
    ASSERT_TRUE(Lev_WindowForm::IsLoaded());
    Lev_WindowForm& tree = Lev_WindowForm::Instance();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    tree.Item(QStringLiteral("NewData")).Action()->trigger();
    const auto keys = [] {
        QStringList all;
        for (int16_t i = 1; i <= LEV_PRT::NodeCount(); ++i)
            if (QTreeWidgetItem* n = LEV_PRT::Node(i)) {
                // The part hierarchy: parts, models and their shape lists; the scene groups
                // (lights, views, paths) are not the import's.
                const QString key = LEV_PRT::NodeKey(n).section(u'_', 0, 0);
                if (key.startsWith(u'P') || key.startsWith(u'M') || key.startsWith(u'&') ||
                    key.startsWith(QStringLiteral("SH")))
                    all << key;
            }
        all.sort();
        return all;
    };
    // A short window, scrolled to the top: the new part's nodes come in below the fold.
    tree.resize(tree.width(), 140);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        tree.TV->scrollToTop();
        QCoreApplication::processEvents();
        MainWindow::Menu(QStringLiteral("ImportDataMenu"), 0).Action()->trigger();
        ChooseInModelBrowser(model);
        const int32_t part = CurrentSelection().SelectedPart;
        ASSERT_GT(part, 0);
        const QString key = QStringLiteral("P%1").arg(part);
        ASSERT_NE(LEV_PRT::NodeByKey(key), nullptr);
        QTreeWidgetItem* newest = nullptr;
        for (int16_t i = 1; i <= LEV_PRT::NodeCount(); ++i)
            if (QTreeWidgetItem* n = LEV_PRT::Node(i); n && LEV_PRT::NodeKey(n).startsWith(u'P'))
                newest = n;
        ASSERT_NE(newest, nullptr);
        QCoreApplication::processEvents();
        const QRect shown = tree.TV->visualItemRect(newest);
        EXPECT_TRUE(shown.isValid() && tree.TV->viewport()->rect().intersects(shown))
            << "the newest node is in view";
        const QStringList incremental = keys();
        EXPECT_EQ(incremental.count(key), 1);
        tree.Item(QStringLiteral("NewData")).Action()->trigger();
        EXPECT_EQ(incremental, keys()) << "the same nodes as a fill from the whole model";
    }
}

// The colour palette shown on its in-use tab follows an import: the part's own colour joins the
// list, and a file from outside the parts library takes the display group of no category.
TEST_F(Imports, AnImportedColourJoinsTheShownInUseColours) {
    MainWindowControls& c = MainWindow::Controls();
    PaletteClass& m = MainWindow::PaletteModel();
    e2e::Press(&c.TabStrip1(3), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Colours);
    ASSERT_EQ(m.TabPos(), 1);
    const int before = m.CurFileNum();
    ASSERT_GT(before, 0);

    // A model of one box in a colour of its own, written out and taken away again.
    const int32_t part = Kxi_CreateChildParts(0);
    const int32_t body = Kxi_CreateModel();
    Kxi_AddModel(part, body);
    const int32_t shape = Kxi_CreateShape(body, KX_SHAPE_BOX);
    const KxVec3 at{0, 0, 0}, rot{0, 0, 0}, size{500, 500, 500};
    Kxi_SetShapeOffset(body, shape, &at, &rot, &size);
    Kxi_FixShape(body, shape);
    const int32_t colour = Kxi_CreateColor();
    KxColorInfo info{};
    info.diffuse[0] = 0.9f;
    info.opacity = 1;
    ASSERT_EQ(Kxi_SetColor(colour, &info, "輸入の赤"), 0);
    ASSERT_GE(Kxi_SetShapeColor(body, shape, colour), 0);
    const QString file = File("red.k3d");
    ASSERT_GE(Kxi_SaveFile(part, QFile::encodeName(file).constData(), "", 0, 0), 0);
    Kxi_DeleteParts(part);

    MainWindow::Menu(QStringLiteral("ImportDataMenu"), 0).Action()->trigger();
    ChooseInModelBrowser(file);
    const int32_t imported = CurrentSelection().SelectedPart;
    ASSERT_GE(imported, 0);
    int32_t group = -1;
    Kxi_GetPartsVisibleGroup(imported, &group, nullptr);
    EXPECT_EQ(group, 2);
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Colours);
    EXPECT_EQ(m.CurFileNum(), before + 1);
    QStringList names;
    for (int i = 0; i < m.CurFileNum(); ++i)
        names << m.CurFileName(i);
    EXPECT_TRUE(names.contains(QStringLiteral("輸入の赤"))) << names.join(u'|').toStdString();
}

// A scene of a root frame with one child, the shelf.
void SetShelfScene(QWScene& scene) {
    QWFrame root, shelf;
    root.SetName("script-root");
    shelf.SetName("shelf");
    root.AddChild(shelf);
    scene.SetRootFrame(root);
}

TEST_F(Imports, ScriptOpensIntoTheModel) {
    QWScene scene;
    SetShelfScene(scene);
    QWMemoryStream out(false);
    scene.Write(out);
    const QString path = File("scene with blanks.qws");
    Spit(path, QByteArray::fromStdString(out.bytes()));
    Shell().EditFlag = 0;
    ChooseFile choose;
    choose.path = path;
    MainWindow::Menu(QStringLiteral("OpenScriptMenu")).Action()->trigger();
    EXPECT_EQ(choose.shown, 1);
    bool found = false;
    std::function<void(int32_t)> walk = [&](int32_t part) {
        for (int32_t c : Children(part)) {
            found = found || PartName(c) == "shelf";
            walk(c);
        }
    };
    walk(0);
    EXPECT_TRUE(found) << "the script's parts are in the model";
    EXPECT_EQ(Shell().EditFlag, 1);

    // A file gone between the dialog and the load: the message, nothing loaded.
    Boxes boxes;
    choose.path = File("gone.qws");
    MainWindow::Menu(QStringLiteral("OpenScriptMenu")).Action()->trigger();
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "ファイルが存在しません。");
}

// A model file and a script both bring what they list for the level list and the floor tabs:
// the list is built again from the model once they are in.
TEST_F(Imports, ImportsRefreshTheLevelList) {
    QW_UICTL::RefreshLayerCombo();
    const size_t listed = Ui().PartsLayerCombo.entries.size();
    // A model of a room whose part is listed, written through the engine.
    const int32_t holder = Kxi_CreateChildParts(0);
    const int32_t room = Kxi_CreateChildParts(holder);
    Kxi_SetPartsName(room, "和室");
    Kxi_SetPartsLayerDispSW(room, 1);
    const QString folder = dir.path() + QLatin1Char('/');
    ASSERT_EQ(Kxi_SaveFile(holder, (folder + QStringLiteral("room.k3d")).toUtf8().constData(), "",
                           0, 0),
              0);
    Kxi_DeleteParts(holder);
    ASSERT_EQ(Ui().PartsLayerCombo.entries.size(), listed);
    const int32_t part = MainWindow::Mai_ReadQwFile(folder, QStringLiteral("room.k3d"), 0);
    ASSERT_GE(part, 0);
    ASSERT_EQ(Kxi_GetChildPartsNum(part), 1);
    const int32_t came = Kxi_GetChildPartsIndex(part, 0);
    EXPECT_GE(Ui().PartsLayerCombo.Find(came), 0) << "the room's entry is listed";
    EXPECT_EQ(Ui().PartsLayerCombo.entries.size(), listed + 1);
    EXPECT_EQ(MainWindowForm::Instance().PartsLayerCombo->count(), int(listed + 1));

    // A script: the parts the model lists afterwards are listed, the new ones among them.
    Kxi_SetPartsLayerDispSW(came, 0);
    QWScene scene;
    QWFrame root;
    root.SetName("shelf");
    scene.SetRootFrame(root);
    QWMemoryStream out(false);
    scene.Write(out);
    const QString path = File("shelf.qws");
    Spit(path, QByteArray::fromStdString(out.bytes()));
    MainWindow::Mai_OpenScript(path, 0);
    EXPECT_LT(Ui().PartsLayerCombo.Find(came), 0) << "no longer listed in the model";
    EXPECT_EQ(Ui().PartsLayerCombo.entries.size(), listed);
}

TEST_F(Imports, DxfComesInCentredOnTheViewAsOneUndoStep) {
    const QString path = File("plan.dxf");
    Spit(path, FaceDxf());
    auto& s = CurrentSelection();
    const std::vector<int32_t> before = Children(s.LevelPart);
    ChooseFile choose;
    choose.path = path;
    MainWindow::Menu(QStringLiteral("ImportDataMenu"), 1).Action()->trigger();
    EXPECT_EQ(choose.shown, 1);
    const std::vector<int32_t> after = Children(s.LevelPart);
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(s.SelectedPart, after.back());
    EXPECT_EQ(Shell().CommandMode, CommandMode::PartSelected);
    KxVec3 lo{}, hi{}, centre{};
    Kxi_GetTheCenter(&centre);
    ASSERT_EQ(Kxi_GetPartsBoundary(after.back(), 0, &lo), 0);
    ASSERT_EQ(Kxi_GetPartsBoundary(after.back(), 1, &hi), 0);
    EXPECT_NEAR((lo.x + hi.x) / 2, centre.x, 1.0);
    EXPECT_NEAR((lo.y + hi.y) / 2, centre.y, 1.0);
    ASSERT_EQ(Undo().UndoLevel(), 1);
    EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("DXF読み込み"));
}

// Outside the floor mode too, a placement layer that stands takes the drawing; without one the
// current level does.
TEST_F(Imports, DxfGoesUnderThePlacementLayerWhileThereIsOne) {
    const QString path = File("plan.dxf");
    Spit(path, FaceDxf());
    auto& s = CurrentSelection();
    ASSERT_EQ(Ui().PartsLayerMode, 0);
    const std::vector<int32_t> levelParts = Children(s.LevelPart);
    ASSERT_FALSE(levelParts.empty());
    const int32_t layer = levelParts.front();
    for (const int32_t placement : {layer, int32_t(-1)}) {
        SCOPED_TRACE(placement);
        PRT_ALOC::ClearSelection();
        s.LayerPart = placement;
        const int32_t parent = placement >= 0 ? placement : s.LevelPart;
        const size_t before = Children(parent).size();
        ChooseFile choose;
        choose.path = path;
        MainWindow::Menu(QStringLiteral("ImportDataMenu"), 1).Action()->trigger();
        const std::vector<int32_t> after = Children(parent);
        ASSERT_EQ(after.size(), before + 1);
        EXPECT_EQ(s.SelectedPart, after.back());
    }
}

// Each text the status bar's message panel paints, with whether the hourglass was up then.
struct StatusPaints : QObject {
    QLabel* panel = MainWindowForm::Instance().MainStatusBar->findChild<QLabel*>(
        QStringLiteral("Message"));
    std::vector<std::pair<QString, bool>> seen;
    StatusPaints() { panel->installEventFilter(this); }
    ~StatusPaints() override { panel->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            seen.emplace_back(panel->text(), QApplication::overrideCursor() != nullptr);
        return false;
    }
    // Whether the hourglass was up when `text` was first painted; nullopt when it never was.
    std::optional<bool> BusyAt(const QString& text) const {
        for (const auto& [t, busy] : seen)
            if (t == text)
                return busy;
        return std::nullopt;
    }
};

// A model part read gives the pointer back before it says it is done; a DXF read says so first,
// and a read that fails says so while the hourglass is still up.
TEST_F(Imports, TheLastStatusOfAnImportComesInItsOrderWithThePointer) {
    const QString model = File("chair.k3d");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TL_SAMPLE_MODEL), model));
    Spit(File("broken.k3d"), QByteArray(300, 'x'));
    Spit(File("plan.dxf"), FaceDxf());
    Spit(File("binary.dxf"), QByteArray("AutoCAD Binary DXF\r\n\x1a\0", 22));
    const QString done = QStringLiteral("読み込みが終了しました");
    const QString failed = QStringLiteral("読み込みに失敗しました");
    struct Case {
        const char* file;
        int16_t item;
        QString status;
        bool busy;
    } cases[] = {
        {"chair.k3d", 0, done, false},
        {"broken.k3d", 0, failed, true},
        {"plan.dxf", 1, done, true},
        {"binary.dxf", 1, failed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Boxes boxes;
        ChooseFile choose;
        choose.path = File(c.file);
        MainWindowForm::Instance().MainStatusBar->show();
        StatusPaints paints;
        ASSERT_TRUE(paints.panel->isVisible());
        MainWindow::Menu(QStringLiteral("ImportDataMenu"), c.item).Action()->trigger();
        if (c.item == 0)
            ChooseInModelBrowser(File(c.file));
        EXPECT_EQ(paints.BusyAt(c.status), std::optional<bool>(c.busy));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

// A drawing imported into the room, the model saved over its file and that file opened again:
// the room and the drawing come back. A drawing whose corners no float holds is refused at the
// import, so the room it would have made unreadable saves and opens as well.
TEST_F(Imports, ADxfImportedThenSavedOpensAgainWithTheRoom) {
    const QString model = File("room.k3d");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TL_SAMPLE_MODEL), model));
    QFile::setPermissions(model, QFile::ReadOwner | QFile::WriteOwner);
    SetFilePath(model);
    const struct Case {
        const char* name;
        QByteArray bytes;
        int32_t added;
    } cases[] = {
        {"far.dxf", FarFaceDxf("1e30"), 1},
        {"past-a-float.dxf", FarFaceDxf("1e39"), 0},
        {"scaled.dxf", ScaledSquareDxf("1e308"), 0},
    };
    int32_t expected = Kxi_GetPartsNum();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Spit(File(c.name), c.bytes);
        {
            Boxes boxes;
            ChooseFile choose;
            choose.path = File(c.name);
            MainWindow::Menu(QStringLiteral("ImportDataMenu"), 1).Action()->trigger();
        }
        expected += c.added;
        ASSERT_EQ(Kxi_GetPartsNum(), expected);
        Shell().EditFlag = 1;
        Boxes saveBoxes;
        MainWindow::Menu(QStringLiteral("WriteMenu"), 0).Action()->trigger();
        EXPECT_TRUE(saveBoxes.texts.empty()) << saveBoxes.texts.front();
        EXPECT_EQ(Shell().EditFlag, 0);
        Boxes openBoxes;
        ASSERT_TRUE(CommandForm::RequestOpen(model)) << "the saved room opens again";
        EXPECT_TRUE(openBoxes.texts.empty());
        EXPECT_EQ(Kxi_GetPartsNum(), expected);
    }
}

// A damaged file opened over a selection leaves an empty model with nothing selected: Delete is
// no longer offered, and run all the same it gives Undo nothing to take back. The selection is a
// part just imported, or several parts (the mode a group selection is in).
TEST_F(Imports, AFailedOpenLeavesNothingSelected) {
    Spit(File("plan.dxf"), FaceDxf());
    Spit(File("damaged.k3d"), QByteArray(300, 'x'));
    for (bool several : {false, true}) {
        SCOPED_TRACE(several ? "several parts" : "one part");
        ASSERT_TRUE(CommandForm::RequestOpen(QStringLiteral(TL_SAMPLE_MODEL)));
        {
            ChooseFile choose;
            choose.path = File("plan.dxf");
            MainWindow::Menu(QStringLiteral("ImportDataMenu"), 1).Action()->trigger();
        }
        ASSERT_NE(CurrentSelection().SelectedPart, -1);
        if (several)
            QW_UICTL::SetCommandMode(CommandMode::MultipleSelection);
        ASSERT_TRUE(MainWindow::Menu(QStringLiteral("DeleteMenu")).Enabled());
        Shell().EditFlag = 0; // nothing to ask about before the open
        // A drawing plane of the perspective chosen for the old model: the window's state
        // starts again after the failed open, on the ground plane.
        CurrentSelection().PerspectivePlane = 2;
        Undo().Clear();
        QW_UICTL::UpdateUndoMenus();
        {
            Boxes boxes;
            int dialogs = 0;
            ui::ScopedModalRunner chooser([&](QDialog& d) {
                ++dialogs;
                return tessaline::testing::OpenInFileDialog(d, dir.path(), File("damaged.k3d"));
            });
            MainWindow::Menu(QStringLiteral("OpenMenu")).Action()->trigger();
            ASSERT_EQ(dialogs, 1);
            ASSERT_EQ(boxes.texts.size(), 1u);
            EXPECT_EQ(boxes.texts[0].substr(0, boxes.texts[0].find('\n')),
                      "ファイルのオープンに失敗しました。");
        }
        EXPECT_EQ(Kxi_GetChildPartsNum(0), 0);
        EXPECT_EQ(CurrentSelection().SelectedPart, -1);
        EXPECT_EQ(CurrentSelection().PerspectivePlane, 0);
        EXPECT_EQ(Shell().CommandMode, CommandMode::Idle);
        EXPECT_FALSE(MainWindow::Menu(QStringLiteral("DeleteMenu")).Enabled());
        // Pressed all the same, on the menu and on the toolbar.
        MainWindow::Menu(QStringLiteral("DeleteMenu")).Action()->trigger();
        MainWindow::Controls().MainToolBar->PressButton(6);
        EXPECT_FALSE(MainWindow::Menu(QStringLiteral("UndoMenu"), 0).Enabled());
        EXPECT_EQ(Undo().UndoLevel(), 0);
    }
}

TEST_F(Imports, EveryImportMarksTheArrangementDrawingForRecalculation) {
    auto* palette = MainWindow::Controls().ArrangePalette;
    ASSERT_NE(palette, nullptr);
    const PaletteKind type = Shell().PaletteType;
    Shell().PaletteType = PaletteKind::Arrangement; // the arrangement palette is shown
    for (int16_t index : {0, 1}) {
        palette->SetReCalcWireFlag(0);
        ChooseFile cancel; // no file: the import itself does nothing
        MainWindow::Menu(QStringLiteral("ImportDataMenu"), index).Action()->trigger();
        EXPECT_EQ(palette->ReCalcWireFlag(), 1) << index;
    }
    Shell().PaletteType = type;
}

TEST_F(Imports, HostileDxfFilesGiveTheirMessageAndLeaveTheModel) {
    QByteArray huge = "0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n66\n1\n70\n64\n71\n2000000000\n72\n"
                      "2000000000\n0\nSEQEND\n0\nENDSEC\n0\nEOF\n";
    QByteArray nested = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nA\n0\nINSERT\n2\nA\n0\nENDBLK\n"
                        "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n2\nA\n0\nENDSEC\n0\nEOF\n";
    struct Case {
        const char* name;
        QByteArray bytes;
        int32_t code;
        const char* firstLine;
    } cases[] = {
        {"binary", QByteArray("AutoCAD Binary DXF\r\n\x1a\0\0\0", 24), MainWindow::kDxfBinary,
         "バイナリ形式のDXFファイルの読み込みはサポートしていません。"},
        {"nothing", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n", MainWindow::kDxfNothingToRead,
         "読み込み対象のデータがありませんでした。"},
        {"truncated", FaceDxf().left(60), MainWindow::kDxfReadFailed,
         "DXFファイルの読み込みに失敗しました。"},
        {"unpaired", "0\nSECTION\n2\n", MainWindow::kDxfReadFailed,
         "DXFファイルの読み込みに失敗しました。"},
        {"huge counts", huge, 0, nullptr},
        // A polyface whose one face names vertex -2147483648 ended the program.
        {"face index -2147483648", kPolyfaceOfBadIndex, MainWindow::kDxfNothingToRead,
         "読み込み対象のデータがありませんでした。"},
        {"flags no int holds",
         "0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n70\n1e40\n0\nSEQEND\n"
         "0\nENDSEC\n0\nEOF\n",
         MainWindow::kDxfReadFailed, "DXFファイルの読み込みに失敗しました。"},
        {"self insert", nested, 0, nullptr},
        // Corners that a double holds and a float does not gave a part with infinite boxes,
        // whose model then saved into a file that no open accepts.
        {"a corner at 1e39", FarFaceDxf("1e39"), MainWindow::kDxfReadFailed,
         "DXFファイルの読み込みに失敗しました。"},
        {"an insert scaled 1e308", ScaledSquareDxf("1e308"), MainWindow::kDxfReadFailed,
         "DXFファイルの読み込みに失敗しました。"},
    };
    auto& s = CurrentSelection();
    const std::vector<int32_t> before = Children(s.LevelPart);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = File(c.name) + QStringLiteral(".dxf");
        Spit(path, c.bytes);
        Boxes boxes;
        ChooseFile choose;
        choose.path = path;
        MainWindow::Menu(QStringLiteral("ImportDataMenu"), 1).Action()->trigger();
        EXPECT_EQ(Children(s.LevelPart), before);
        EXPECT_EQ(Undo().UndoLevel(), 0);
        ASSERT_EQ(boxes.texts.size(), 1u);
        const std::string first = boxes.texts[0].substr(0, boxes.texts[0].find('\r'));
        if (c.firstLine)
            EXPECT_EQ(first, c.firstLine);
        else
            EXPECT_FALSE(first.empty());
    }
    // Codes that are not the reader's give no message.
    Boxes boxes;
    MainWindow::ShowDxfReadError(-1);
    MainWindow::ShowDxfReadError(0);
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(Imports, HostileScriptsGiveAnErrorAndLeaveTheModel) {
    QWScene scene;
    SetShelfScene(scene);
    QWMemoryStream text(false), binary(true);
    scene.Write(text);
    scene.Write(binary);
    const QByteArray good = QByteArray::fromStdString(text.bytes());
    const QByteArray bin = QByteArray::fromStdString(binary.bytes());
    QByteArray huge = good;
    huge.replace("SHAP", "SHAP\r\n99999999999999999999");
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"truncated text", good.left(good.size() / 2)},
        {"truncated binary", bin.left(bin.size() / 2)},
        {"garbage", QByteArray(4096, '\xff')},
        {"empty", QByteArray()},
        {"huge numbers", huge},
    };
    const int32_t before = Kxi_GetChildPartsNum(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = File(c.name) + QStringLiteral(".qws");
        Spit(path, c.bytes);
        EXPECT_LT(MainWindow::Mai_OpenScript(path, 0), 0);
        EXPECT_EQ(Kxi_GetChildPartsNum(0), before) << "nothing of a failed script stays";
    }
}

// A SketchUp import that fails leaves its error code in the session log beside the application
// log's line, so a report of the run says why no part came.
TEST_F(Imports, AFailedSketchUpImportLeavesItsCodeInTheSessionLog) {
    DBG_UTIL::OpenSessionLog();
    const QString log = DBG_UTIL::SessionLog().FilePath();
    ASSERT_FALSE(log.isEmpty());
    unsetenv("TL_SKP_READER");
    const QString model = File("shelf.skp");
    Spit(model, QByteArray("cube\n"));
    const std::vector<int32_t> before = Children(CurrentSelection().LevelPart);
    {
        ChooseFile choose{model};
        Boxes boxes;
        MainWindow::Menu(QStringLiteral("ImportDataMenu"), 3).Action()->trigger();
        ASSERT_EQ(boxes.texts.size(), 1u);
    }
    EXPECT_EQ(Children(CurrentSelection().LevelPart), before);
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The log is written in the system's code page.
    const QString text = QString::fromStdString(acp::Decode(f.readAll().toStdString()));
    EXPECT_TRUE(text.contains(QStringLiteral("[SketchUp]ファイル読込に失敗。 エラーコード : -998")));
}

} // namespace
