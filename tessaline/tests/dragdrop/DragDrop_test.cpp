// Drops on the panes of a loaded main window with scenes built through the engine: where a
// dragged part lands, a part file dropped from another program placed in one undo step and a
// broken one leaving nothing, the outside drop kinds and effects, images made into textures of
// the user's folder, material previews that take back only their own step, the download's file
// names, and the paste settings kept under "Palette".
#include "../ui/CommandFormWatch.h"
#include "../ui/MainWindowFixture.h"
#include "../ui/StoreyParts.h"
#include "../materials/TextureFiles.h"

#include "channel/ChannelState.h"
#include "channel/CommandForm.h"
#include "channel/CommandForm_nwid.h"
#include "channel/CommandForm_styles.h"
#include "channel/WaitForm.h"

#include "app/OpenningForm.h"
#include "dragdrop/DragdropState.h"
#include "dragdrop/DropState.h"
#include "dragdrop/MainWindow_dragparts.h"
#include "dragdrop/MainWindow_dropfiles.h"
#include "dragdrop/MainWindow_dropmaterial.h"
#include "materials/COL_MAIN.h"
#include "materials/DownloadClass.h"
#include "materials/DragDropMat.h"
#include "materials/MainWindow_navi.h"
#include "materials/MaterialsState.h"
#include "materials/Pal_TexForm.h"
#include "materials/PaletteDropHooks.h"
#include "materials/TextureMapping.h"
#include "parts/CurrentSelection.h"
#include "parts/DragFile.h"
#include "parts/PRT_ALOC.h"
#include "parts/PartsState.h"
#include "shapes/MDL_MAIN.h"
#include "shapes/ShapesState.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/app_log.h"
#include "ui/QW_UICTL.h"
#include "view/qw_main/drag_state.h"
#include "ui/QW_UICTL_floorlists.h"
#include "ui/UiState.h"
#include "view/MainWindow_mouse.h"
#include "view/MainWindow_pick.h"
#include "view/QW_SELECT.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/units.h"

#include <controls/CMB3DCR3.h>
#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>
#include <qtforms/RunModal.h>
#include <standins/channel_peer.h>
#include <standins/http_server.h>
#include <surfacer/surfacer.h>
#include <tlos/acp.h>
#include <tlos/msgbox.h>

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace tessaline;
using tessaline::testing::LoadedMainWindow;
using QW_UTIL::Vector3D;

namespace {

int32_t AddBox(int32_t parent, KxVec3 pos, KxVec3 size, const char* name = "box") {
    const int32_t part = Kxi_CreateChildParts(parent);
    const int32_t model = Kxi_CreateModel();
    Kxi_AddModel(part, model);
    const int32_t shape = Kxi_CreateShape(model, 2);
    const KxVec3 rot{0, 0, 0};
    Kxi_SetShapeOffset(model, shape, &pos, &rot, &size);
    Kxi_FixShape(model, shape);
    Kxi_SetPartsName(part, name);
    return part;
}

struct Bounds {
    KxVec3 lo{}, hi{};
};
Bounds PartBounds(int32_t part) {
    Bounds b;
    Kxi_GetPartsBoundary(part, 0, &b.lo);
    Kxi_GetPartsBoundary(part, 1, &b.hi);
    return b;
}

QString TempDir() {
    const QString dir = QDir::tempPath() + QStringLiteral("/drops");
    QDir().mkpath(dir);
    return dir;
}

// A model file of one box, written through the engine.
QString WriteModelFile(const QString& name) {
    const int32_t part = AddBox(0, {0, 0, 0}, {400, 400, 400});
    const QString path = TempDir() + QLatin1Char('/') + name;
    const QByteArray file = path.toUtf8();
    EXPECT_EQ(Kxi_SaveFile(part, file.constData(), "", 0, 0), 0);
    Kxi_DeleteParts(part);
    return path;
}

QString WriteImage(const QString& name, int w, int h, const char* format) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = TempDir() + QLatin1Char('/') + name;
    EXPECT_TRUE(image.save(path, format));
    return path;
}

int32_t ChildCount() {
    return Kxi_GetChildPartsNum(0);
}

QString UndoCaption() {
    return MainWindow::Menu(QStringLiteral("UndoMenu"), 0).Caption();
}

// Answers every box with `answer` and keeps what was asked.
struct Boxes {
    std::vector<platform::MessageBoxRequest> asked;
    platform::ScopedMessageBoxResponder responder{[this](const platform::MessageBoxRequest& r) {
        asked.push_back(r);
        return platform::IDCONTINUE;
    }};
};

// The quit asks whether to send the catalogue's use counts that the drops counted: no.
int RefuseUpload(QDialog& d) {
    EXPECT_EQ(d.objectName(), QStringLiteral("mdConfirmUploadDialog"));
    return 0;
}

class Drops : public LoadedMainWindow {
protected:
    ui::ScopedModalRunner upload_{RefuseUpload};
    void SetUp() override {
        // The machine's data folder, where the user's own palette folders lie.
        const QString data = QDir::tempPath() + QStringLiteral("/data/");
        QDir().mkpath(data);
        KxRegist().SetProductCode(KxRegistClass::kProductCode);
        Kxi_RegSetDefaultRoot(0);
        const int32_t key = Kxi_RegOpenKey("Directories");
        Kxi_RegSetValueString(key, "CommonDataDir", data.toUtf8().constData());
        Kxi_RegCloseKey(key);
        Kxi_RegSetDefaultRoot(1);
        LoadedMainWindow::SetUp();
        ASSERT_EQ(KxRegist().DataDir(), data);
        MainWindow::ResetDropStateForTests();
        CurrentSelection().LevelPart = 0;
        CurrentSelection().LayerPart = 0;
    }
    // The plan pane point over a world point.
    QPointF PlanPoint(KxVec3 at) {
        float x = 0, y = 0;
        Kxi_GetPosInWindow(2, &at, &x, &y);
        return {std::nearbyint(x), std::nearbyint(y)};
    }
};

// ---- Drop position ---------------------------------------------------------------------------

// Drops go onto the base plane at `base`, each side's lower face on it, without the grid; the
// grid mode before is returned for the test to put back.
int32_t PlaceOnBasePlaneUnsnapped(const Vector3D& base) {
    auto& sel = CurrentSelection();
    sel.BaseOption = 0;
    sel.BasePosition = base;
    sel.BaseSides = {1, 1, 1};
    const int32_t gridMode = Kxi_GetGridMode();
    Kxi_SetGridMode(gridMode & ~1);
    return gridMode;
}

TEST_F(Drops, APartLandsOnTheBasePlaneOnAnObjectOrOnTheGrid) {
    auto& sel = CurrentSelection();
    const int32_t table = AddBox(0, {0, 0, 0}, {1000, 1000, 700}, "table");
    const Bounds top = PartBounds(table);
    const KxVec3 overTable{(top.lo.x + top.hi.x) / 2, (top.lo.y + top.hi.y) / 2, 0};
    struct Case {
        const char* what;
        int16_t type;   // 0 base plane, 1 stick to objects
        KxVec3 over;    // world point under the pointer
        bool grid;
        float bottom;   // expected lower z of the part
    } cases[] = {
        {"base plane beside the table", 0, {3000, 3000, 0}, false, 0},
        {"base plane over the table", 0, overTable, false, 0},
        {"on the table top", 1, overTable, false, top.hi.z},
        {"no hit falls back to the plane", 1, {3000, 3000, 0}, false, 0},
        {"snapped to the grid", 0, {3123, 2977, 0}, true, 0},
    };
    const int32_t gridMode = Kxi_GetGridMode();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t part = AddBox(0, {0, 0, 400}, {800, 800, 800}, "chair");
        sel.BaseOption = c.type;
        sel.BasePosition = {0, 0, 0};
        sel.BaseSides = {1, 1, 1};
        Kxi_SetGridMode(c.grid ? (gridMode | 1) : (gridMode & ~1));
        const QPointF at = PlanPoint(c.over);
        MainWindow::MoveDragDropParts(2, part, int16_t(at.x()), int16_t(at.y()), {});
        const Bounds b = PartBounds(part);
        EXPECT_NEAR(b.lo.z, c.bottom, 1.0f);
        int16_t pane = 2;
        float fx = float(at.x()), fy = float(at.y());
        Vector3D world, d, o;
        QW_MAIN::GetViewRay(pane, fx, fy, world, d, o);
        Vector3D centre{(b.lo.x + b.hi.x) / 2, (b.lo.y + b.hi.y) / 2, 0};
        if (c.grid) {
            int16_t mode = 2, code = 2;
            Vector3D snapped = {o.x, o.y, 0};
            QW_MAIN::SnapPointToGrid(mode, code, snapped);
            KxVec3 p{}, r{}, s{};
            Kxi_GetPartsOffset(part, &p, &r, &s);
            Vector3D origin = QW_UTIL::FromKx(p);
            int16_t m2 = 2, c2 = 2;
            Vector3D again = origin;
            QW_MAIN::SnapPointToGrid(m2, c2, again);
            EXPECT_NEAR(again.x, origin.x, 0.01f) << "x on the grid";
            EXPECT_NEAR(again.y, origin.y, 0.01f) << "y on the grid";
        } else {
            EXPECT_NEAR(centre.x, o.x, 1.0f);
            EXPECT_NEAR(centre.y, o.y, 1.0f);
        }
        Kxi_DeleteParts(part);
    }
    Kxi_SetGridMode(gridMode);
}

// The ceiling placement navigation hangs a part from the base plane by its origin: the lowest
// point goes below the plane by the part's reach under its origin. The floor placement and a
// navigation chosen on the panel afterwards stand it on the plane.
TEST_F(Drops, TheCeilingNavigationHangsThePartByItsOrigin) {
    const int32_t gridMode = PlaceOnBasePlaneUnsnapped({0, 0, 2400});
    struct Case {
        const char* code; // navigation chosen, empty: a panel item chosen after the ceiling
        bool hung;
    } cases[] = {{"PRTS_CEIL", true}, {"PRTS_FLOR", false}, {"PRTS_CEIL", true}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        if (*c.code)
            MainWindow::Mai_SelectNavi(QString::fromLatin1(c.code), false);
        else
            MainWindow::NaviImage_Select(-1, 0);
        const int32_t lamp = AddBox(0, {0, 0, -300}, {600, 600, 600}, "lamp");
        KxVec3 p{}, r{}, z{};
        Kxi_GetPartsOffset(lamp, &p, &r, &z);
        const float below = p.z - PartBounds(lamp).lo.z;
        ASSERT_GT(below, 1.0f);
        const int32_t display = Kxi_GetPartsDispMode();
        const QPointF at = PlanPoint({2000, 2000, 0});
        MainWindow::MoveDragDropParts(2, lamp, int16_t(at.x()), int16_t(at.y()), {});
        EXPECT_NEAR(PartBounds(lamp).lo.z, c.hung ? 2400 - below : 2400, 1.0f);
        EXPECT_EQ(Kxi_GetPartsDispMode(), display);
        Kxi_DeleteParts(lamp);
    }
    Kxi_SetGridMode(gridMode);
}

TEST_F(Drops, TheSelectedPartGoesOnAndOffTheLayerList) {
    const int32_t part = AddBox(0, {0, 0, 0}, {10, 10, 10}, "shelf");
    MenuItem& item = MainWindow::Menu(QStringLiteral("AddPartsToListMenu"));
    item.SetChecked(false);
    CurrentSelection().SelectedPart = -1;
    MarkUnmodified();
    MainWindow::AddPartsToListMenu_Click();
    EXPECT_FALSE(item.Checked()) << "nothing without a selected part";
    EXPECT_EQ(Shell().EditFlag, 0);
    CurrentSelection().SelectedPart = part;
    MainWindow::AddPartsToListMenu_Click();
    int32_t on = 0;
    Kxi_GetPartsLayerDispSW(part, &on);
    EXPECT_TRUE(item.Checked());
    EXPECT_EQ(on, 1);
    EXPECT_EQ(Shell().EditFlag, 1) << "the list's change is the model's, kept in its file";
    MarkUnmodified();
    CurrentSelection().SelectedPart = part;
    MainWindow::AddPartsToListMenu_Click();
    Kxi_GetPartsLayerDispSW(part, &on);
    EXPECT_FALSE(item.Checked());
    EXPECT_EQ(on, 0);
    EXPECT_EQ(Shell().EditFlag, 1) << "taken off the list";
}

TEST_F(Drops, InThePerspectivePaneAPartMovesOnTheBasePlaneOrTheUprightPlaneFacingTheEye) {
    const int32_t gridMode = PlaceOnBasePlaneUnsnapped({0, 0, 0});
    const int32_t room = AddBox(0, {0, 0, 0}, {4000, 4000, 2500}, "room");
    const Bounds box = PartBounds(0);
    (void)room;
    PictureBox* pane = view::Pane(3);
    ASSERT_NE(pane, nullptr);
    const QPointF mid(pane->width() / 2, pane->height() / 2); // whole pixels, as the drop passes them
    struct Case {
        const char* what;
        KxVec3 eye, dir;
        bool level;
    } cases[] = {
        {"looking down 30 degrees", {0, -9000, 6000}, {0, 0.866f, -0.5f}, false},
        {"looking almost level", {0, -9000, 1200}, {0, 0.98f, -0.2f}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Kxi_SetView(0, 0, &c.eye, &c.dir, 45, 0, 9000, "");
        const int32_t part = AddBox(0, {0, 0, 0}, {500, 500, 500}, "chair");
        MainWindow::MoveDragDropParts(3, part, int16_t(mid.x()), int16_t(mid.y()), {});
        const Bounds b = PartBounds(part);
        KxVec3 p{}, r{}, s{};
        Kxi_GetPartsOffset(part, &p, &r, &s);
        EXPECT_NEAR(b.lo.z, 0, 1.0f) << "the part's lower side lies on the base plane";
        if (c.level) {
            // The origin lies on the plane through the world origin, inside the widened box.
            EXPECT_NEAR(p.y, 0, 1.0f);
            const float wx = box.hi.x - box.lo.x;
            EXPECT_GE(p.x, box.lo.x - 2 * wx - 1);
            EXPECT_LE(p.x, box.hi.x + 2 * wx + 1);
        } else {
            // The box centre comes under the pointer's ray where it meets the base plane.
            int16_t pn = 3;
            float fx = float(mid.x()), fy = float(mid.y());
            Vector3D world, d, o;
            QW_MAIN::GetViewRay(pn, fx, fy, world, d, o);
            const float t = -o.z / d.z;
            EXPECT_NEAR((b.lo.x + b.hi.x) / 2, o.x + d.x * t, 2.0f);
            EXPECT_NEAR((b.lo.y + b.hi.y) / 2, o.y + d.y * t, 2.0f);
        }
        Kxi_DeleteParts(part);
    }
    Kxi_SetGridMode(gridMode);
}

// ---- Parts from other programs ---------------------------------------------------------------

TEST_F(Drops, AModelFileDroppedFromOutsideIsPlacedInOneUndoStepAndABrokenOneLeavesNothing) {
    const QString good = WriteModelFile(QStringLiteral("Sofa.k3d"));
    const int32_t before = ChildCount();
    const QPointF at = PlanPoint({1500, 1500, 0});
    Shell().CommandMode = CommandMode::Idle;
    MainWindow::DropLocalFile(good, 2, float(at.x()), float(at.y()));
    ASSERT_EQ(ChildCount(), before + 1);
    const int32_t part = CurrentSelection().SelectedPart;
    ASSERT_GT(part, 0);
    char name[256] = {};
    Kxi_GetPartsName(part, name);
    EXPECT_STREQ(name, "Sofa");
    int32_t group = -1, reserved = 0;
    Kxi_GetPartsVisibleGroup(part, &group, &reserved);
    EXPECT_EQ(group, 2) << "a file from outside the library's parts";
    EXPECT_EQ(UndoCaption(), QStringLiteral("元に戻す(&U) パーツ配置"));
    EXPECT_EQ(Shell().CommandMode, CommandMode::PartSelected);
    EXPECT_EQ(View().DragSource, -1);
    Undo().Undo(1);
    EXPECT_EQ(ChildCount(), before) << "undo takes the part away";

    // A truncated file and a file that is no model: the status says so and nothing stays.
    QFile::copy(good, TempDir() + QStringLiteral("/Cut.k3d"));
    {
        QFile f(TempDir() + QStringLiteral("/Cut.k3d"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.resize(f.size() / 3);
    }
    {
        QFile f(TempDir() + QStringLiteral("/Fake.k3d"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html>not a model</html>");
    }
    for (const char* broken : {"Cut.k3d", "Fake.k3d"}) {
        SCOPED_TRACE(broken);
        const QString caption = UndoCaption();
        const int32_t levels = Undo().UndoLevel();
        MainWindow::DropLocalFile(TempDir() + QLatin1Char('/') + QString::fromLatin1(broken), 2,
                                  float(at.x()), float(at.y()));
        EXPECT_EQ(ChildCount(), before);
        EXPECT_EQ(QW_UICTL::StatusPanelText(QStringLiteral("Message")), QStringLiteral("読み込みに失敗しました"));
        EXPECT_EQ(Undo().UndoLevel(), levels) << "the placement record is cancelled";
        EXPECT_FALSE(Undo().InRecording());
        EXPECT_EQ(Shell().CommandMode, CommandMode::Select);
    }
}

// Where a loaded part goes: a model file into the placement selector's floor only while the
// layer placement is on, a drawing into the placement layer whenever there is one; a floor that
// is turned refuses the part (only checked for a drawing while the layer placement is on).
TEST_F(Drops, ALoadedPartGoesIntoThePlacementTargetOfItsKindOrIsRefused) {
    WriteModelFile(QStringLiteral("Sofa.k3d"));
    {
        QFile f(TempDir() + QStringLiteral("/face.dxf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("0\nSECTION\n2\nENTITIES\n0\n3DFACE\n8\n0\n"
                "10\n0\n20\n0\n30\n0\n11\n900\n21\n0\n31\n0\n"
                "12\n900\n22\n900\n32\n0\n13\n0\n23\n900\n33\n0\n0\nENDSEC\n0\nEOF\n");
    }
    const int32_t plain = tessaline::testing::AddStoreyPart("1階インテリア", 0);
    const int32_t turned = tessaline::testing::AddStoreyPart("2階インテリア", 2800);
    {
        const KxVec3 pos{0, 0, 2800}, rot{0, 0, 30}, size{1, 1, 1};
        Kxi_SetPartsOffset(turned, &pos, &rot, &size);
    }
    const int32_t upper = tessaline::testing::AddStoreyPart("3階インテリア", 5600);
    Ui().PartsLayerMode = 1;
    QW_UICTL::RefreshLayerCombo();
    enum Target { Level, Chosen, Layer, Refused };
    struct Case {
        const char* what;
        int32_t kind; // 0 a model file, -1 a drawing
        int16_t layerMode;
        int32_t chosen; // the selector's floor
        int32_t layer;  // the placement layer
        Target expected;
        float offsetZ; // the offset handed back for a floor checked for turning
    } cases[] = {
        {"model, layers off", 0, 0, upper, upper, Level, 0},
        {"model into the chosen floor", 0, 1, upper, plain, Chosen, 5600},
        {"model onto a turned floor", 0, 1, turned, plain, Refused, 0},
        {"drawing, layers off", -1, 0, upper, plain, Layer, 0},
        {"drawing, layers off, turned layer", -1, 0, upper, turned, Layer, 0},
        {"drawing into the layer", -1, 1, plain, upper, Layer, 5600},
        {"drawing onto a turned layer", -1, 1, plain, turned, Refused, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ui().PartsLayerMode = c.layerMode;
        Ui().AllocateCombo.current = Ui().AllocateCombo.Find(c.chosen);
        ASSERT_GE(Ui().AllocateCombo.current, 0);
        CurrentSelection().LevelPart = 0;
        CurrentSelection().LayerPart = c.layer;
        const int32_t parts = Kxi_GetPartsNum();
        QW_UTIL::Vector3D offset;
        const QString name = c.kind == 0 ? QStringLiteral("Sofa.k3d") : QStringLiteral("face.dxf");
        const int32_t part =
            MainWindow::LoadDragDropParts(c.kind, TempDir(), name, 0, offset, false);
        if (c.expected == Refused) {
            EXPECT_EQ(part, -2);
            EXPECT_EQ(Kxi_GetPartsNum(), parts) << "nothing is loaded";
            Undo().CancelRecording();
            continue;
        }
        ASSERT_GT(part, 0);
        const int32_t parent = c.expected == Level    ? 0
                               : c.expected == Chosen ? c.chosen
                                                      : c.layer;
        EXPECT_EQ(Kxi_GetParentPartsIndex(part), parent);
        EXPECT_EQ(CurrentSelection().SelectedPart, part) << "the new part is selected";
        char partName[256] = {};
        Kxi_GetPartsName(part, partName);
        EXPECT_STREQ(partName, c.kind == 0 ? "Sofa" : "face");
        EXPECT_FLOAT_EQ(offset.z, c.offsetZ);
        Undo().CancelRecording();
        Kxi_DeleteParts(part);
    }
    Ui().PartsLayerMode = 0;
}

// A part that cannot be placed (a turned floor chosen, a file that does not load) leaves no undo
// step and no change behind, whether it is dropped or given up after it was loaded for the drag
// as it entered a pane.
TEST_F(Drops, APartThatCannotBePlacedLeavesNoUndoStep) {
    WriteModelFile(QStringLiteral("Sofa.k3d"));
    {
        QFile f(TempDir() + QStringLiteral("/Fake.k3d"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("<html>not a model</html>");
    }
    tessaline::testing::AddStoreyPart("1階インテリア", 0);
    const int32_t turned = tessaline::testing::AddStoreyPart("2階インテリア", 2800);
    {
        const KxVec3 pos{0, 0, 2800}, rot{0, 0, 30}, size{1, 1, 1};
        Kxi_SetPartsOffset(turned, &pos, &rot, &size);
    }
    QW_UICTL::RefreshLayerCombo();
    struct Case {
        const char* what;
        const char* file;
        bool turnedFloor;
        bool dropped; // else given up
        size_t boxes; // the refusal's message at the drop
    } cases[] = {
        {"turned floor, dropped", "Sofa.k3d", true, true, 1},
        {"turned floor, given up", "Sofa.k3d", true, false, 0},
        {"broken file, dropped", "Fake.k3d", false, true, 0},
        {"broken file, given up", "Fake.k3d", false, false, 0},
    };
    const QPointF at = PlanPoint({1500, 1500, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ui().PartsLayerMode = c.turnedFloor ? 1 : 0;
        Ui().AllocateCombo.current = Ui().AllocateCombo.Find(turned);
        CurrentSelection().LevelPart = 0;
        Shell().CommandMode = CommandMode::Select;
        MarkUnmodified();
        const int32_t parts = Kxi_GetPartsNum();
        const int32_t levels = Undo().UndoLevel();
        Boxes boxes;
        // The part loaded for the drag as it enters a pane, as the drag-over does.
        const QString name = QString::fromLatin1(c.file);
        MainWindow::SetDragDropParts(MainWindow::LoadDragDropParts(0, TempDir(), name, 0,
                                                       Dragdrop().m_DragDropPartsOffset, false));
        ASSERT_LT(Materials().m_DragDropParts, 0);
        if (c.dropped)
            MainWindow::DropLocalFile(TempDir() + QLatin1Char('/') + name, 2, float(at.x()),
                                      float(at.y()));
        else
            QW_MAIN::ResetDragState(true);
        // The next command's own step is the only one added.
        Undo().BeginRecording(3, QStringLiteral("配置"), QStringLiteral("test"));
        Undo().EndRecording();
        EXPECT_EQ(Undo().UndoLevel(), levels + 1);
        EXPECT_EQ(Kxi_GetPartsNum(), parts);
        EXPECT_EQ(boxes.asked.size(), c.boxes);
        Undo().Undo(1);
        MarkUnmodified();
    }
    Ui().PartsLayerMode = 0;
}

TEST_F(Drops, AGivenUpPaletteDragGivesThePanesTheirOwnPointerBack) {
    // The carried item's pointer is the panes' own while it is over them, and the refusing one
    // once it has left them; a drag that ends anywhere but on a pane takes either away.
    struct Case {
        const char* what;
        int16_t state;
        bool discard;
    } cases[] = {
        {"over the panes, given up", MainWindow::kDragEnter, true},
        {"left the panes, given up", MainWindow::kDragLeave, true},
        {"left the panes, parts kept", MainWindow::kDragLeave, false},
    };
    const QString folder = Shell().BitmapDir;
    Shell().BitmapDir = QStringLiteral(TL_DATA_DIR) + QStringLiteral("bitmap/");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetDragSource(0);
        Dragdrop().filetype = 3; // a colour: nothing is loaded on the way in
        MainWindow::DrawAreaPicture_DragOver(2, nullptr, 10, 10, c.state);
        ASSERT_EQ(Shell().CurrentCursorKind, QStringLiteral("10"));
        for (int16_t i = 0; i < 4; ++i)
            ASSERT_TRUE(view::Pane(i)->testAttribute(Qt::WA_SetCursor)) << "pane " << i;
        QW_MAIN::ResetDragState(c.discard);
        for (int16_t i = 0; i < 4; ++i)
            EXPECT_FALSE(view::Pane(i)->testAttribute(Qt::WA_SetCursor)) << "pane " << i;
        EXPECT_EQ(Shell().CurrentCursorKind, QStringLiteral("-1"));
        EXPECT_EQ(View().DragSource, -1);
    }
    Shell().BitmapDir = folder;
}

TEST_F(Drops, AHostileDxfDroppedGivesTheReadersMessageAndLeavesNothing) {
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* firstLine;
    } cases[] = {
        // One face naming vertex -2147483648 ended the program.
        {"index.dxf",
         "0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n66\n1\n70\n64\n"
         "0\nVERTEX\n10\n0\n20\n0\n70\n192\n0\nVERTEX\n10\n900\n20\n0\n70\n192\n"
         "0\nVERTEX\n10\n0\n20\n900\n70\n192\n"
         "0\nVERTEX\n70\n128\n71\n-2147483648\n72\n2\n73\n3\n0\nSEQEND\n0\nENDSEC\n0\nEOF\n",
         "読み込み対象のデータがありませんでした。"},
        {"flags.dxf",
         "0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n70\n1e40\n0\nSEQEND\n0\nENDSEC\n0\nEOF\n",
         "DXFファイルの読み込みに失敗しました。"},
        {"cut.dxf", "0\nSECTION\n2\nENTITIES\n0\n3DFACE\n10\n0\n", "DXFファイルの読み込みに失敗しました。"},
        {"binary.dxf", QByteArray("AutoCAD Binary DXF\r\n\x1a\0\0\0", 24),
         "バイナリ形式のDXFファイルの読み込みはサポートしていません。"},
    };
    const int32_t before = ChildCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            QFile f(TempDir() + QLatin1Char('/') + QString::fromLatin1(c.name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.bytes);
        }
        Boxes boxes;
        QW_UTIL::Vector3D offset;
        EXPECT_LT(MainWindow::LoadDragDropParts(-1, TempDir(), QString::fromLatin1(c.name), 0,
                                                offset, false),
                  0);
        Undo().CancelRecording();
        EXPECT_EQ(ChildCount(), before);
        ASSERT_EQ(boxes.asked.size(), 1u);
        const std::string& text = boxes.asked[0].text;
        EXPECT_EQ(text.substr(0, text.find('\r')), c.firstLine);
    }
}

TEST_F(Drops, OutsideDropKindsEffectsAndTheFilesTaken) {
    const QString a = WriteModelFile(QStringLiteral("A.k3d"));
    const QString b = WriteModelFile(QStringLiteral("B.k3d"));
    const QString i1 = WriteImage(QStringLiteral("i1.jpg"), 64, 64, "JPEG");
    const QString i2 = WriteImage(QStringLiteral("i2.jpg"), 64, 64, "JPEG");
    const QString i3 = WriteImage(QStringLiteral("i3.jpg"), 64, 64, "JPEG");
    auto uris = [](QStringList files) {
        auto* m = new QMimeData;
        QList<QUrl> urls;
        for (const auto& f : files)
            urls << QUrl::fromLocalFile(f);
        m->setUrls(urls);
        return m;
    };
    std::unique_ptr<QMimeData> models(uris({a, i1, b}));
    std::unique_ptr<QMimeData> images(uris({i1, i2, i3}));
    std::unique_ptr<QMimeData> ftp(new QMimeData);
    ftp->setText(QStringLiteral("ftp://example.invalid/x.k3d"));
    std::unique_ptr<QMimeData> link(new QMimeData);
    link->setData(QStringLiteral("text/x-moz-url"), QByteArray("http://127.0.0.1/t.png\nT"));
    std::unique_ptr<QMimeData> nothing(new QMimeData);
    nothing->setData(QStringLiteral("application/octet-stream"), QByteArray("x"));

    int16_t count = 0;
    QStringList files;
    MainWindow::ListDroppedFiles(false, models.get(), count, files);
    EXPECT_EQ(files, (QStringList{a, b})) << "models first, the image left";
    MainWindow::ListDroppedFiles(false, images.get(), count, files);
    EXPECT_EQ(files, QStringList{i1}) << "only the first image";
    MainWindow::ListDroppedFiles(true, images.get(), count, files);
    EXPECT_EQ(count, 3);

    struct Effect {
        QMimeData* data;
        int32_t offered, wanted;
        int16_t kind;
    } effects[] = {{models.get(), 4, 5, MainWindow::kOleFiles},
                   {models.get(), 1, 1, MainWindow::kOleFiles},
                   {link.get(), 5, 1, MainWindow::kOleUrl},
                   {ftp.get(), 1, 1, MainWindow::kOleText},
                   {nothing.get(), 4, 0, MainWindow::kOleNone}};
    for (auto& e : effects) {
        int32_t effect = e.offered;
        MainWindow::DrawAreaPicture_OLEDragOver(3, e.data, effect, 1, 0, 5, 5, 2);
        EXPECT_EQ(effect, e.wanted);
        EXPECT_EQ(MainWindow::GetOleDropKind(e.data), e.kind);
    }
    EXPECT_EQ(MainWindow::GetDroppedUrl(link.get()), QStringLiteral("http://127.0.0.1/t.png"));

    // Two models and an image dropped together: both models are placed, the image is not. The
    // drop brings the main window to the front over another window of the program.
    MainWindowForm::Instance().show();
    QWidget other(&MainWindowForm::Instance(), Qt::Tool);
    other.resize(120, 80);
    other.show();
    other.activateWindow();
    for (int i = 0; i < 200 && QApplication::activeWindow() != &other; ++i)
        QTest::qWait(5);
    ASSERT_EQ(QApplication::activeWindow(), &other);
    // Whether the main window came to the front at some point of the drop (the load that
    // follows shows and closes a window of its own).
    bool mainActivated = false;
    const QMetaObject::Connection watch =
        QObject::connect(qApp, &QApplication::focusWindowChanged, [&](QWindow* w) {
            if (w && w == MainWindowForm::Instance().windowHandle())
                mainActivated = true;
        });
    const int32_t before = ChildCount();
    const QPointF at = PlanPoint({2000, 0, 0});
    int32_t effect = 1;
    MainWindow::DrawAreaPicture_OLEDragDrop(2, models.get(), effect, 1, 0, float(at.x()),
                                            float(at.y()));
    EXPECT_EQ(ChildCount(), before + 2);
    for (int i = 0; i < 200 && !mainActivated; ++i)
        QTest::qWait(5);
    QObject::disconnect(watch);
    EXPECT_TRUE(mainActivated) << "the drop brings the main window to the front";
    other.hide();
    // "ftp:" text does nothing.
    MainWindow::DrawAreaPicture_OLEDragDrop(2, ftp.get(), effect, 1, 0, float(at.x()),
                                            float(at.y()));
    EXPECT_EQ(ChildCount(), before + 2);
    // An absolute path given as text is a local file.
    std::unique_ptr<QMimeData> text(new QMimeData);
    text->setText(a);
    MainWindow::DrawAreaPicture_OLEDragDrop(2, text.get(), effect, 1, 0, float(at.x()),
                                            float(at.y()));
    EXPECT_EQ(ChildCount(), before + 3);
}

// ---- Moving a part onto the bottom palette --------------------------------------------------

// A part placed on the plan and selected, with the middle of the bottom palette in the plan
// pane's coordinates.
class DeleteOnPalette : public Drops {
protected:
    void SetUp() override {
        Drops::SetUp();
        window = &MainWindowForm::Instance();
        plan = view::Pane(2);
        ASSERT_TRUE(window->PalettePanel && window->PalettePanel->isVisible());
        ASSERT_TRUE(plan);
        at = PlanPoint({1500, 1500, 0});
        Shell().CommandMode = CommandMode::Idle;
        MainWindow::DropLocalFile(WriteModelFile(QStringLiteral("Chair.k3d")), 2, float(at.x()),
                                  float(at.y()));
        placed = ChildCount();
        ASSERT_GT(CurrentSelection().SelectedPart, 0);
        ASSERT_EQ(Shell().CommandMode, CommandMode::PartSelected);
        over = plan->mapFrom(window->PalettePanel->parentWidget(),
                             window->PalettePanel->geometry().center());
    }
    MainWindowForm* window = nullptr;
    PictureBox* plan = nullptr;
    QPointF at;
    QPoint over;
    int32_t placed = 0;
};

TEST_F(DeleteOnPalette, AReleaseOverItDeletesUnlessLockedAndTheMoveEndTakesTheDeletePointer) {
    // The delete pointer is the program folder's.
    UseBuildPictures();
    KxRegist().SetProductCode(KxRegistClass::kProductCode);
    const QPoint inside = plan->rect().center();
    window->unsetCursor();
    struct Case {
        bool locked;
        bool deleted;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.locked ? "locked" : "free");
        PRT_ALOC::SetHandleLock(c.locked ? 1 : 0);
        EXPECT_FALSE(MainWindow::CheckDeleteDropArea(2, float(inside.x()), float(inside.y())));
        EXPECT_NE(window->cursor().shape(), Qt::BitmapCursor) << "no delete pointer over the pane";
        ASSERT_TRUE(MainWindow::CheckDeleteDropArea(2, float(over.x()), float(over.y())));
        EXPECT_EQ(window->cursor().shape(), Qt::BitmapCursor)
            << "the delete pointer over the palette";
        // The press of the move opened its record.
        const int32_t levels = Undo().UndoLevel();
        ASSERT_TRUE(Undo().BeginRecording(3, QStringLiteral("配置"), QStringLiteral("配置:move")));
        EXPECT_EQ(MainWindow::DeleteByDropOnPalette(2, float(over.x()), float(over.y())), c.deleted);
        EXPECT_EQ(ChildCount(), c.deleted ? placed - 1 : placed);
        if (c.deleted) {
            // The move's record is dropped: the delete is the one step left to undo.
            EXPECT_FALSE(Undo().InRecording());
            EXPECT_EQ(Undo().UndoLevel(), levels + 1);
            EXPECT_NE(UndoCaption(), QStringLiteral("元に戻す(&U) 配置"));
            Undo().Undo(1);
            EXPECT_EQ(ChildCount(), placed) << "the undo brings the part back";
        } else {
            EXPECT_TRUE(Undo().InRecording()) << "the move ends as moves do";
            Undo().CancelRecording();
        }
        EXPECT_NE(window->cursor().shape(), Qt::BitmapCursor) << "the move has ended";
        EXPECT_FALSE(Dragdrop().m_DeleteCursorShown);
    }
}

// The palette's rectangle and the pointer are both taken in the window's client area, where the
// panes and the palette stand side by side: the menu bar and the bars above it move neither.
TEST_F(DeleteOnPalette, OnlyAPointerStrictlyInsideThePalettesRectangleCountsAsOverIt) {
    QWidget* area = window->PalettePanel->parentWidget();
    ASSERT_TRUE(area);
    ASSERT_GT(area->mapTo(window, QPoint(0, 0)).y(), 3)
        << "the client area begins below the menu bar";
    const QRect r = window->PalettePanel->geometry();
    struct Case {
        const char* where;
        QPoint at;
        bool over;
    };
    const Case cases[] = {
        {"just above the top edge", {r.center().x(), r.top() - 3}, false},
        {"on the top edge", {r.center().x(), r.top()}, false},
        {"just inside the top edge", {r.center().x(), r.top() + 3}, true},
        {"just inside the left edge", {r.left() + 3, r.center().y()}, true},
        {"on the left edge", {r.left(), r.center().y()}, false},
        {"the middle", r.center(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const QPoint inPlan = plan->mapFrom(area, c.at);
        EXPECT_EQ(MainWindow::CheckDeleteDropArea(2, float(inPlan.x()), float(inPlan.y())), c.over);
        EXPECT_EQ(Dragdrop().m_DeleteCursorShown, c.over);
    }
    // A part let go just above the palette stays, and its move ends as moves do.
    const QPoint above = plan->mapFrom(area, QPoint(r.center().x(), r.top() - 3));
    ASSERT_TRUE(Undo().BeginRecording(3, QStringLiteral("配置"), QStringLiteral("配置:move")));
    EXPECT_FALSE(MainWindow::DeleteByDropOnPalette(2, float(above.x()), float(above.y())));
    EXPECT_EQ(ChildCount(), placed);
    EXPECT_TRUE(Undo().InRecording());
    Undo().CancelRecording();
}

// The gesture as the plan pane's mouse handlers see it: a press on the placed part, a drag onto the
// bottom palette and the release there.
TEST_F(DeleteOnPalette, APartDraggedFromThePlanOntoThePaletteIsDeletedInOneUndoStep) {
    const int32_t levels = Undo().UndoLevel();
    MainWindow::DrawAreaPicture_MouseDown(2, 1, 0, float(at.x()), float(at.y()));
    for (int i = 1; i <= 8; ++i)
        MainWindow::DrawAreaPicture_MouseMove(2, 1, 0, float(at.x() + (over.x() - at.x()) * i / 8),
                                              float(at.y() + (over.y() - at.y()) * i / 8));
    EXPECT_TRUE(Dragdrop().m_DeleteCursorShown) << "the delete pointer over the palette";
    MainWindow::DrawAreaPicture_MouseUp(2, 1, 0, float(over.x()), float(over.y()));
    EXPECT_EQ(ChildCount(), placed - 1);
    EXPECT_FALSE(Dragdrop().m_DeleteCursorShown);
    EXPECT_FALSE(Undo().InRecording());
    EXPECT_EQ(Undo().UndoLevel(), levels + 1) << "the delete alone, not the move";
}

// ---- Images into the user's texture folder ---------------------------------------------------

TEST_F(Drops, ImagesBecomeTexturesOfTheUsersFolder) {
    Boxes boxes;
    const QString mine = MainWindow::MyTextureFolder();
    QDir().mkpath(mine);
    // A palette image with the plain name and _00 taken goes to _01 after the notice.
    for (const char* taken : {"wall.ktb", "wall_00.ktb"}) {
        QFile f(mine + QString::fromLatin1(taken));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    QString folder = TempDir() + QLatin1Char('/');
    QString name = QFileInfo(WriteImage(QStringLiteral("wall.bmp"), 64, 32, "BMP")).fileName();
    int32_t kind = 2;
    EXPECT_EQ(MainWindow::ConvertAndCopyTextureFile(folder, name, kind), 1);
    EXPECT_EQ(name, QStringLiteral("wall_01.ktb"));
    EXPECT_EQ(kind, 3);
    ASSERT_EQ(boxes.asked.size(), 1u);
    EXPECT_EQ(boxes.asked[0].text,
              "貼り付けできない形式の画像のため、変換します。\r\nお気に入り/wall_01.ktb に保存します。");
    int32_t w = 0, h = 0, bits = 0, len = 0;
    EXPECT_EQ(Kxi_GetBmpSize((mine + name).toUtf8().constData(), &w, &h, &bits, &len), 0);
    EXPECT_EQ(w, 64);

    // All 101 numbered names taken: the message, nothing converted.
    for (int n = 0; n <= 100; ++n) {
        QFile f(mine + QStringLiteral("full_%1.ktb").arg(n, 2, 10, QLatin1Char('0')));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QFile(mine + QStringLiteral("full.ktb")).open(QIODevice::WriteOnly);
    folder = TempDir() + QLatin1Char('/');
    name = QFileInfo(WriteImage(QStringLiteral("full.bmp"), 8, 8, "BMP")).fileName();
    boxes.asked.clear();
    EXPECT_EQ(MainWindow::ConvertAndCopyTextureFile(folder, name, kind), 0);
    ASSERT_EQ(boxes.asked.size(), 1u);
    EXPECT_NE(boxes.asked[0].text.find("お気に入りに同名ファイルが大量にあるため"), std::string::npos);

    // Outside images: "photo.jpeg" becomes "photo.ktb"; 300 x 200 is refused with its size and
    // the converted file stays; 256 x 512 is taken.
    struct Case {
        const char* file;
        int w, h;
        const char* format;
        int32_t result;
        const char* texture;
    } cases[] = {{"photo.jpeg", 256, 512, "JPEG", 1, "photo.ktb"},
                 {"odd.jpg", 300, 200, "JPEG", -1, "odd.ktb"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        boxes.asked.clear();
        Dragdrop().m_DroppedFilePath = WriteImage(QString::fromLatin1(c.file), c.w, c.h, c.format);
        View().DragSource = 2;
        Dragdrop().filetype = 2;
        MainWindow::DragFile info;
        EXPECT_EQ(MainWindow::GetDragDropFileInfo(3, 0, 0, info), c.result);
        EXPECT_TRUE(QFile::exists(mine + QString::fromLatin1(c.texture)));
        if (c.result < 0) {
            ASSERT_EQ(boxes.asked.size(), 1u);
            EXPECT_EQ(boxes.asked[0].text,
                      "このイメージのサイズは、300×200です。\nテクスチャは縦及び横のサイズがそれぞれ\n"
                      "２のべき乗のイメージでないと利用できません。");
        } else {
            EXPECT_EQ(info.name, QString::fromLatin1(c.texture));
            EXPECT_TRUE(boxes.asked.empty());
        }
    }
    // A file that only claims to be an image is refused by the texture maker.
    {
        QFile f(TempDir() + QStringLiteral("/lie.jpg"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html>404</html>");
    }
    Dragdrop().m_DroppedFilePath = TempDir() + QStringLiteral("/lie.jpg");
    MainWindow::DragFile info;
    EXPECT_EQ(MainWindow::DragFileInfoFromExplorer(info), -1);

    // Texture files from outside: one already in the user's folder is taken where it lies (never
    // deleted as an older copy of itself); one from elsewhere is copied in, replacing an older
    // texture of its name, while the dropped path stays the file the user dropped.
    const QString own = mine + QStringLiteral("wall_01.ktb");
    QFile ownFile(own);
    ASSERT_TRUE(ownFile.open(QIODevice::ReadOnly));
    const QByteArray texture = ownFile.readAll();
    ownFile.close();
    const QString outside = TempDir() + QStringLiteral("/stone.ktb");
    ASSERT_TRUE(QFile::copy(own, outside));
    {
        QFile older(mine + QStringLiteral("stone.ktb"));
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write("older");
    }
    struct Texture {
        QString dropped, name;
    } textures[] = {{own, QStringLiteral("wall_01.ktb")}, {outside, QStringLiteral("stone.ktb")}};
    for (const auto& t : textures) {
        SCOPED_TRACE(t.dropped.toStdString());
        Dragdrop().m_DroppedFilePath = t.dropped;
        MainWindow::DragFile taken;
        EXPECT_EQ(MainWindow::DragFileInfoFromExplorer(taken), 1);
        EXPECT_EQ(taken.kind, 3);
        EXPECT_EQ(taken.name, t.name);
        EXPECT_EQ(QDir(taken.folder).absolutePath(), QDir(mine).absolutePath());
        EXPECT_EQ(Dragdrop().m_DroppedFilePath, t.dropped);
        QFile inFolder(mine + t.name);
        ASSERT_TRUE(inFolder.open(QIODevice::ReadOnly));
        EXPECT_EQ(inFolder.readAll(), texture);
        EXPECT_EQ(taken.width, 64);
    }
}

TEST(Surfacer, RefusesPicturesThatAreNoneOrClaimAHugeSize) {
    const QString dir = QDir::tempPath();
    const QString target = dir + QStringLiteral("/out.ktb");
    // A BMP header claiming 100000 x 100000 pixels with almost no data behind it.
    QByteArray bmp(54, '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    auto put32 = [&](int at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bmp[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    put32(10, 54);
    put32(14, 40);
    put32(18, 100000);
    put32(22, 100000);
    bmp[26] = 1;
    bmp[28] = 24;
    QFile f(dir + QStringLiteral("/huge.bmp"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bmp);
    f.close();
    EXPECT_LT(VDSURFACER_CreateTexture((dir + QStringLiteral("/huge.bmp")).toUtf8().constData(),
                                       target.toUtf8().constData()),
              0);
    EXPECT_LT(VDSURFACER_CreateTexture((dir + QStringLiteral("/missing.png")).toUtf8().constData(),
                                       target.toUtf8().constData()),
              0);
    EXPECT_FALSE(QFile::exists(target));
}

// ---- Material previews -------------------------------------------------------------------------

TEST_F(Drops, APreviewIsTakenBackOnlyWhenItWasTheDragsOwnStep) {
    DragDropMat mat;
    mat.SetModeEnabled(true);
    ASSERT_TRUE(mat.EnterDragMode());
    EXPECT_FALSE(mat.EnterDragMode()) << "already dragging";
    const int32_t part = AddBox(0, {0, 0, 0}, {100, 100, 100});
    auto colour = [&](int32_t type) {
        const int32_t c = Kxi_CreateColor();
        KxColorInfo info{};
        info.opacity = 1;
        Kxi_SetColor(c, &info, "c");
        Undo().BeginRecording(type, QStringLiteral("色設定"), QStringLiteral("test"));
        Kxi_SetPartsColor(part, c);
        Undo().EndRecording();
        return c;
    };
    mat.SetMaterialType(2);
    const int32_t first = colour(12);
    mat.SetUndoEnabled(true);
    const int32_t second = colour(12);
    EXPECT_EQ(Kxi_GetPartsColor(part), second);
    mat.Undo();
    EXPECT_EQ(Kxi_GetPartsColor(part), first) << "the drag's own colour step is taken back";
    EXPECT_FALSE(mat.UndoEnabled());
    mat.Undo();
    EXPECT_EQ(Kxi_GetPartsColor(part), first) << "only once";

    // Another kind of step in between is never undone by the drag.
    mat.SetUndoEnabled(true);
    Undo().BeginRecording(3, QStringLiteral("移動"), QStringLiteral("test"));
    const KxVec3 moved{50, 0, 0}, rot{0, 0, 0}, one{1, 1, 1};
    Kxi_SetPartsOffset(part, &moved, &rot, &one);
    Undo().EndRecording();
    mat.Undo();
    KxVec3 p{}, r{}, s{};
    Kxi_GetPartsOffset(part, &p, &r, &s);
    EXPECT_FLOAT_EQ(p.x, 50);
    // A texture drag does not take back a colour step.
    mat.SetMaterialType(1);
    colour(13);
    mat.SetUndoEnabled(true);
    const int32_t levels = Undo().UndoLevel();
    mat.Undo();
    EXPECT_EQ(Undo().UndoLevel(), levels);

    // The same target twice is one target; kind, part, model, shape and face decide.
    DropTargetInfo a, b;
    a.TargetKind = b.TargetKind = 2;
    a.ModelIndex = b.ModelIndex = 1;
    a.ShapeNo = b.ShapeNo = 0;
    a.X = 5;
    b.X = 50;
    EXPECT_TRUE(DragDropMat::IsSameDropTarget(a, b));
    b.FaceNo = 3;
    EXPECT_FALSE(DragDropMat::IsSameDropTarget(a, b));
    EXPECT_EQ(DragDropMat::GetTargetCaption(14), QStringLiteral("窓ガラス"));
    EXPECT_EQ(DragDropMat::GetTargetCaption(26), QStringLiteral("対象外"));
    bool redraw = true;
    EXPECT_TRUE(mat.ExitDragMode(redraw));
    EXPECT_FALSE(mat.ExitDragMode(redraw));
    EXPECT_FALSE(redraw);
}

// A colour previewed on the box's shape under the pointer in `pane`, as the drag's own step.
void PreviewAColour(DragDropMat& mat, int32_t part, int16_t pane) {
    mat.SetModeEnabled(true);
    ASSERT_TRUE(mat.EnterDragMode());
    const int32_t c = Kxi_CreateColor();
    KxColorInfo info{};
    info.opacity = 1;
    Kxi_SetColor(c, &info, "c");
    Undo().BeginRecording(12, QStringLiteral("色設定"), QStringLiteral("test"));
    Kxi_SetPartsColor(part, c);
    Undo().EndRecording();
    mat.SetMaterialType(2);
    mat.SetUndoEnabled(true);
    DropTargetInfo r;
    r.TargetKind = 2;
    r.ModelIndex = Kxi_GetPartsModelIndex(part);
    r.ShapeNo = 0;
    mat.SetDropInfoEnabled(true);
    mat.UpdateDropTarget(pane, 10, 10, r);
    ASSERT_TRUE(mat.TargetUpdate());
}

// A preview taken back when the pointer leaves for the palette: the colour step is undone, and
// once the perspective pane shows it the target no longer counts as changed.
TEST_F(Drops, APreviewTakenBackLeavesNoTargetChangePendingOnceDrawn) {
    DragDropMat& mat = MaterialDrag();
    const int32_t part = AddBox(0, {0, 0, 0}, {100, 100, 100});
    const int32_t before = Kxi_GetPartsColor(part);
    ASSERT_NO_FATAL_FAILURE(PreviewAColour(mat, part, 3));
    MainWindow::CancelMaterialDropPreview();
    EXPECT_EQ(Kxi_GetPartsColor(part), before) << "the preview is taken back";
    EXPECT_EQ(mat.DropInfo().ModelIndex, -1);
    EXPECT_FALSE(mat.TargetUpdate()) << "the pane drawn shows the target as it is";
    mat.Reset();
}

// The drag leaving the plan pane: on into another window (the parts tree's) the preview is
// given up and the drag mode left, so that a drop there pastes on the model as it was and no
// later give-up takes that paste back; within the main window the preview stays.
TEST_F(Drops, ADragLeavingThePaneForAnotherWindowGivesItsPreviewUp) {
    DragDropMat& mat = MaterialDrag();
    MainWindowForm& window = MainWindowForm::Instance();
    PictureBox* plan = view::Pane(2);
    ASSERT_TRUE(plan && plan->isVisible());
    QWidget other;
    other.setWindowFlag(Qt::Tool);
    const QRect frame = window.frameGeometry();
    other.setGeometry(frame.right() + 40, frame.top() + 40, 200, 200);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    struct Case {
        const char* what;
        QPoint global;
        bool givenUp;
    } cases[] = {
        {"into another window", other.geometry().center(), true},
        {"within the main window", plan->mapToGlobal(plan->rect().center()), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t part = AddBox(0, {0, 0, 0}, {100, 100, 100});
        const int32_t before = Kxi_GetPartsColor(part);
        SetDragSource(0);
        Dragdrop().filetype = 3;
        ASSERT_NO_FATAL_FAILURE(PreviewAColour(mat, part, 2));
        const int32_t previewed = Kxi_GetPartsColor(part);
        ASSERT_NE(previewed, before);
        const QPoint at = plan->mapFromGlobal(c.global);
        MainWindow::DrawAreaPicture_DragOver(2, nullptr, float(at.x()), float(at.y()),
                                             MainWindow::kDragLeave);
        EXPECT_EQ(Kxi_GetPartsColor(part), c.givenUp ? before : previewed);
        EXPECT_EQ(mat.DragMode(), !c.givenUp);
        EXPECT_EQ(mat.UndoEnabled(), !c.givenUp);
        // A step of another window's drop, then the key release that gives a drag up: only a
        // preview still the drag's own is taken back, never that step.
        const int32_t pasted = Kxi_CreateColor();
        Undo().BeginRecording(13, QStringLiteral("色設定"), QStringLiteral("test"));
        Kxi_SetPartsColor(part, pasted);
        Undo().EndRecording();
        const bool wasDragging = MainWindow::DragMat_ExitDragMode(-1);
        EXPECT_EQ(wasDragging, !c.givenUp);
        if (c.givenUp) {
            EXPECT_EQ(Kxi_GetPartsColor(part), pasted) << "the other window's paste stays";
        }
        QW_MAIN::ResetDragState(true);
        mat.Reset();
    }
}

// ---- Floors by name, the colour list ------------------------------------------------------------

TEST_F(Drops, FloorNumbersComeFromTheNamesOfThePartAndItsAncestors) {
    const int32_t second = AddBox(0, {0, 0, 0}, {10, 10, 10}, "２階");
    const int32_t chair = AddBox(second, {0, 0, 0}, {10, 10, 10}, "家具");
    const int32_t basement = AddBox(0, {0, 0, 0}, {10, 10, 10}, "地下1階");
    const int32_t loose = AddBox(0, {0, 0, 0}, {10, 10, 10}, "棚");
    const int32_t third = AddBox(0, {0, 0, 0}, {10, 10, 10}, "3階");
    EXPECT_EQ(MainWindow::GetPartsFloorNo(chair), 2);
    EXPECT_EQ(MainWindow::GetPartsFloorNo(basement), 0) << "the basement word is tested first";
    EXPECT_EQ(MainWindow::GetPartsFloorNo(loose), -1);
    EXPECT_EQ(MainWindow::GetPartsFloorNo(third), 3);
    EXPECT_EQ(MainWindow::GetPartsFloorNo(-1), -1);
}

TEST_F(Drops, TheColourListFollowsTheModelsColours) {
    using namespace COL_MAIN;
    Boxes boxes;
    auto make = [](const char* name, float r) {
        const int32_t c = Kxi_CreateColor();
        KxColorInfo info{};
        info.opacity = 1;
        info.diffuse[0] = r;
        Kxi_SetColor(c, &info, name);
        return c;
    };
    Materials().ColorCount = 0;
    LoadUsedColorList();
    const int32_t base = Materials().ColorCount;
    const int32_t a = make("a", 0.2f), b = make("b", 0.4f);
    Materials().ColorCount = 0;
    LoadUsedColorList();
    ASSERT_EQ(Materials().ColorCount, base + 2);
    EXPECT_EQ(Materials().ColorTable[size_t(base)].Index, a);
    EXPECT_EQ(UsedColorName(base + 1), QStringLiteral("b"));
    EXPECT_EQ(UsedColorName(Materials().ColorCount), QString()) << "beyond the entries in use";

    // Appending to a full table grows it by ten and keeps every entry.
    Materials().TableCapacity = Materials().ColorCount - 1;
    Materials().ColorTable.resize(size_t(Materials().ColorCount));
    Materials().CurrentColor = {};
    AddNewColor(QStringLiteral("c"));
    EXPECT_EQ(Materials().TableCapacity, Materials().ColorCount - 2 + 10);
    EXPECT_EQ(UsedColorName(base + 1), QStringLiteral("b"));
    EXPECT_EQ(UsedColorName(Materials().ColorCount - 1), QStringLiteral("c"));
    EXPECT_EQ(Materials().CurrentPos, Materials().ColorCount - 1);

    // A colour in use is refused; a free one goes and the later entries move down.
    const int32_t part = AddBox(0, {0, 0, 0}, {10, 10, 10});
    Kxi_SetPartsColor(part, a);
    boxes.asked.clear();
    platform::ScopedMessageBoxResponder yes([&](const platform::MessageBoxRequest& r) {
        boxes.asked.push_back(r);
        return platform::IDYES;
    });
    EXPECT_FALSE(OpenColorFile(2, 2, int16_t(base), QString(), QString()));
    ASSERT_EQ(boxes.asked.size(), 2u);
    EXPECT_EQ(boxes.asked[1].text, "この色は使用中なので削除できません。");
    const int32_t count = Materials().ColorCount;
    EXPECT_TRUE(OpenColorFile(2, 2, int16_t(base + 1), QString(), QString()));
    EXPECT_EQ(Materials().ColorCount, count - 1);
    EXPECT_EQ(UsedColorName(base + 1), QStringLiteral("c"));
    (void)b;

    // Bad requests give false and open nothing.
    EXPECT_FALSE(OpenColorFile(1, 2, -1, QString(), QString()));
    EXPECT_FALSE(OpenColorFile(1, 0, 0, QDir::tempPath(), QStringLiteral("gone.qwc")));
    EXPECT_FALSE(OpenColorFile(2, 2, 30000, QString(), QString())) << "an index beyond the table";

    // What the editor shows, and the brightness arithmetic.
    KxColorInfo c{};
    c.diffuse[0] = 1;
    c.diffuse[1] = 0.5f;
    c.opacity = 0.25f;
    c.refraction = 1.5f;
    c.reflection = 0.3f;
    c.ambient[2] = 0.4f;
    const ColorValues v = ComputeColorValues(c);
    EXPECT_EQ(v.text[0], QStringLiteral("255"));
    EXPECT_EQ(v.text[1], QStringLiteral("128"));
    EXPECT_EQ(v.text[3], QStringLiteral("40"));
    EXPECT_EQ(v.text[7], QStringLiteral("75"));
    EXPECT_EQ(v.text[9], QStringLiteral("1.50"));
    EXPECT_EQ(v.refraction, 4) << "1.50 is another refraction";
    EXPECT_EQ(v.slider[10], 75);
    EXPECT_EQ(v.slider[9], -1);
    c.refraction = 1.33f;
    EXPECT_EQ(ComputeColorValues(c).refraction, 1);
    float out[3] = {9, 9, 9};
    ScaleToBrightness({0.2f, 0.4f, 0.1f}, 0.8f, out);
    EXPECT_FLOAT_EQ(out[0], 0.4f);
    EXPECT_FLOAT_EQ(out[1], 0.8f);
    EXPECT_FLOAT_EQ(out[2], 0.2f);
    ScaleToBrightness({0, 0, 0}, 0.8f, out);
    EXPECT_FLOAT_EQ(out[1], 0);
}

// ---- Range widening ----------------------------------------------------------------------------

// A shape carrying the floor plan's information: region and part code.
int32_t PlanShape(int32_t model, int32_t region, int32_t code) {
    const int32_t shape = Kxi_CreateShape(model, 2);
    const KxVec3 pos{0, 0, 0}, rot{0, 0, 0}, size{100, 100, 100};
    Kxi_SetShapeOffset(model, shape, &pos, &rot, &size);
    Kxi_FixShape(model, shape);
    unsigned char block[24] = {};
    std::memcpy(block + 8, &region, 4);
    std::memcpy(block + 12, &code, 4);
    Kxi_SetShapeExtendBlockData(model, shape, 300, block, 24, 0);
    return shape;
}
int32_t WorkPart(int32_t parent, int32_t kind) {
    const int32_t part = Kxi_CreateChildParts(parent);
    Kxi_SetWorkPartsID(part, kind | (1 << 28), 0);
    return part;
}
int32_t ModelPart(int32_t parent) {
    const int32_t part = Kxi_CreateChildParts(parent);
    Kxi_AddModel(part, Kxi_CreateModel());
    return part;
}

// An opaque colour of the given red.
int32_t PlainColour(const char* name, float red) {
    const int32_t colour = Kxi_CreateColor();
    KxColorInfo info{};
    info.opacity = 1;
    info.diffuse[0] = red;
    Kxi_SetColor(colour, &info, name);
    return colour;
}

// A colour dropped on one face of a part's model in the perspective pane, as a finished drop
// leaves it: applied in its own undo step, the range not yet widened.
void DropColour(DragDropMat& mat, int32_t part, int32_t shape, int32_t colour,
                Vector3D at = {}) {
    mat.SetModeEnabled(true);
    mat.EnterDragMode();
    DropTargetInfo record;
    record.TargetKind = 2;
    record.PartIndex = part;
    record.ModelIndex = Kxi_GetPartsModelIndex(part);
    record.ShapeNo = shape;
    record.HitPoint = at;
    record.FilePath = QStringLiteral("red.qwc");
    mat.SetMaterialType(2);
    mat.SetMaterialIndex(colour);
    mat.SetDropInfo(record);
    mat.SetDropInfoEnabled(true);
    mat.DropMaterial(true);
    mat.DragDrop(3, 0, 0);
}

// Where a material dropped on the plan lands: a texture from the texture palette goes through
// the glass of a fitting to the floor under it, a colour stays on the glass, and a transparent
// switch part of this edition is passed over by both.
TEST_F(Drops, AColourOfAPartInTheCopyBufferIsKeptWhileTheBufferHoldsParts) {
    // A part coloured with a colour of its own is cut to the copy buffer; deleting that colour
    // is refused while the buffer's kind is parts, and allowed when the buffer is said to hold a
    // shape (there is none), since then the parts in it are not pasted. Once a paste was the
    // last step the buffer counts whatever its kind, and no later step (another paste, a
    // deletion, a colour drop) lets the colour of the parts in the buffer go. The steps stay in
    // the journal, so the rows without one come first.
    struct Case {
        int16_t bufferKind;
        int32_t lastStep;
        bool refused;
    };
    for (const Case c : {Case{2, 0, true}, Case{1, 0, false}, Case{0, 0, false},
                         Case{2, 1, true}, Case{1, 1, true}, Case{2, 4, true}, Case{2, 11, true},
                         Case{2, 12, true}}) {
        const int32_t colour = Kxi_CreateColor();
        KxColorInfo info{};
        info.opacity = 1;
        Kxi_SetColor(colour, &info, "切り取り色");
        const int32_t part = AddBox(0, {0, 0, 0}, {10, 10, 10});
        ASSERT_GE(Kxi_SetPartsColor(part, colour), 0);
        ASSERT_GE(Kxi_CutPartsToBuffer(part), 0);
        SetBufferKind(c.bufferKind);
        if (c.lastStep != 0) {
            ASSERT_TRUE(Undo().BeginRecording(c.lastStep, QStringLiteral("貼り付け"),
                                              QStringLiteral("test")));
            AddBox(0, {100, 0, 0}, {10, 10, 10});
            ASSERT_TRUE(Undo().EndRecording());
            ASSERT_EQ(Undo().UndoType(1), c.lastStep);
        }
        Materials().ColorCount = 0;
        COL_MAIN::LoadUsedColorList();
        const int32_t row = COL_MAIN::EntryOfColor(colour);
        ASSERT_GE(row, 0);
        std::vector<std::string> asked;
        platform::ScopedMessageBoxResponder yes([&](const platform::MessageBoxRequest& r) {
            asked.push_back(r.text);
            return platform::IDYES;
        });
        EXPECT_EQ(COL_MAIN::OpenColorFile(2, 2, int16_t(row), QString(), QString()), !c.refused)
            << c.bufferKind << " after " << c.lastStep;
        EXPECT_EQ(COL_MAIN::EntryOfColor(colour) >= 0, c.refused)
            << c.bufferKind << " after " << c.lastStep;
        KxColorInfo back{};
        char name[KX_TEXT_CAPACITY] = {};
        EXPECT_EQ(Kxi_GetColor(colour, &back, name) >= 0, c.refused)
            << c.bufferKind << " after " << c.lastStep;
        if (c.refused) {
            ASSERT_EQ(asked.size(), 2u);
            EXPECT_EQ(asked[1], "この色は使用中なので削除できません。");
        }
    }
    SetBufferKind(0);
}

TEST_F(Drops, ATextureGoesThroughTheGlassOfAFittingAndBothPassTransparentSwitches) {
    auto& sel = CurrentSelection();
    const int32_t floor = AddBox(0, {0, 0, 0}, {4000, 4000, 100}, "floor");
    const int32_t window = AddBox(0, {0, 0, 1000}, {1000, 1000, 20}, "window");
    int32_t id = 0, flags = 0;
    Kxi_GetWorkPartsID(window, &id, &flags);
    Kxi_SetWorkPartsID(window, id < 0 ? 1 : id, (flags < 0 ? 0 : flags) | 8);
    const int32_t glass = Kxi_CreateColor();
    KxColorInfo c{};
    c.opacity = 0.8f;
    Kxi_SetColor(glass, &c, "glass");
    const int32_t windowModel = Kxi_GetPartsModelIndex(window);
    Kxi_SetShapeColor(windowModel, 0, glass);
    const int32_t cover = AddBox(0, {0, 0, 2000}, {1000, 1000, 20}, "透明ｽｲｯﾁ1");
    (void)cover;
    QW_MAIN::RedrawAllViews();
    const QPointF at = PlanPoint({0, 0, 0});
    const PaletteKind palette = Shell().PaletteType;
    struct Case {
        const char* what;
        PaletteKind palette;
        int32_t expected;
        float top; // where the plan's ray meets the part picked
    } cases[] = {{"texture palette", PaletteKind::Textures, floor, 100},
                 {"colour palette", PaletteKind::Colours, window, 1020}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Shell().PaletteType = k.palette;
        sel.SelectedPart = -1;
        Vector3D hit;
        int32_t result = -9;
        MainWindow::PickDropTarget(2, float(at.x()), float(at.y()), 0, hit, result);
        ASSERT_EQ(result, 0);
        EXPECT_EQ(sel.SelectedPart, k.expected);
        EXPECT_NEAR(hit.z, k.top, 1.0f) << "the point hit on the part";
        EXPECT_NEAR(hit.x, 0.0f, 20.0f);
        EXPECT_NEAR(hit.y, 0.0f, 20.0f);
    }
    // Glass of a part that is no work part at all (its flags all set) is no fitting's glass.
    Kxi_SetWorkPartsID(window, -1, -1);
    Shell().PaletteType = PaletteKind::Textures;
    Vector3D hit;
    int32_t result = -9;
    MainWindow::PickDropTarget(2, float(at.x()), float(at.y()), 0, hit, result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(sel.SelectedPart, window);
    Shell().PaletteType = palette;
}

// What a drop at a pane point targets, by the range and the depth of the part hit below the
// target level: a shape of the level itself selects no part; a part deeper down selects the
// level's child holding it and records the part one step below that child; the element and
// shape ranges on a direct child keep the selected part and take the shape alone.
TEST_F(Drops, ADropTargetsTheTargetLevelsChildAndThePartBelowIt) {
    auto& sel = CurrentSelection();
    // level > own box, child box, group > box (two levels down), group > group > box (three).
    const int32_t level = AddBox(0, {0, 0, 0}, {600, 600, 100}, "level");
    const int32_t child = AddBox(level, {2000, 0, 0}, {600, 600, 100}, "child");
    const int32_t group = Kxi_CreateChildParts(level);
    const int32_t twoDown = AddBox(group, {0, 2000, 0}, {600, 600, 100}, "two down");
    const int32_t outer = Kxi_CreateChildParts(level);
    const int32_t between = Kxi_CreateChildParts(outer);
    const int32_t threeDown = AddBox(between, {2000, 2000, 0}, {600, 600, 100}, "three down");
    QW_MAIN::RedrawAllViews();
    const auto over = [&](int32_t part) {
        // The part's own box, not its children's: a level's bounds hold them all.
        const int32_t model = Kxi_GetPartsModelIndex(part);
        KxVec3 p{}, r{}, z{};
        Kxi_GetShapeOffset(model, 0, &p, &r, &z);
        return PlanPoint({p.x, p.y, 0});
    };
    const PaletteKind palette = Shell().PaletteType;
    const int16_t layerMode = Ui().PartsLayerMode;
    constexpr int32_t kEarlier = 4321; // a part selected before the drop
    constexpr int32_t kOtherShape = 7; // a shape number the boxes do not have
    struct Case {
        const char* what;
        int32_t hitPart;
        int16_t range;
        PaletteKind palette;
        int16_t layerMode;
        int32_t layer;      // the placement layer
        int32_t shapeBefore; // the selected shape's number before
        int32_t selected, subPart;
        bool shapeTaken, kindTaken;
    } cases[] = {
        {"the level's own shape", level, 0, PaletteKind::Parts, 0, 0, kOtherShape, -1, -1, true, true},
        {"the level's own shape, selected already", level, 0, PaletteKind::Parts, 0, 0, 0, -1, -1,
         false, false},
        {"a direct child, whole", child, 0, PaletteKind::Parts, 0, 0, kOtherShape, child, child, true,
         false},
        {"a direct child, element", child, 1, PaletteKind::Parts, 0, 0, kOtherShape, kEarlier, -1, true,
         true},
        {"a direct child, shape", child, 2, PaletteKind::Parts, 0, 0, kOtherShape, kEarlier, -1, true,
         true},
        {"two down, whole", twoDown, 0, PaletteKind::Parts, 0, 0, kOtherShape, group, twoDown, true,
         false},
        {"three down, whole", threeDown, 0, PaletteKind::Parts, 0, 0, kOtherShape, outer, between,
         true, false},
        {"three down, shape", threeDown, 2, PaletteKind::Parts, 0, 0, kOtherShape, outer, between,
         true, false},
        // A colour over the placement layer's parts targets the layer, not the level.
        {"colour, placement layer", threeDown, 0, PaletteKind::Colours, 1, outer, kOtherShape,
         between, threeDown, true, false},
        {"texture element, placement layer", threeDown, 1, PaletteKind::Textures, 1, outer,
         kOtherShape, between, threeDown, true, false},
        // The shape range and a layer list that is off keep the level as the target.
        {"colour shape range, placement layer", threeDown, 2, PaletteKind::Colours, 1, outer,
         kOtherShape, outer, between, true, false},
        {"colour, no layer list", threeDown, 0, PaletteKind::Colours, 0, outer, kOtherShape, outer,
         between, true, false},
        {"parts palette, placement layer", threeDown, 0, PaletteKind::Parts, 1, outer, kOtherShape,
         outer, between, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shell().PaletteType = c.palette;
        Ui().PartsLayerMode = c.layerMode;
        sel.LevelPart = level;
        sel.LayerPart = c.layer;
        sel.SelectedPart = kEarlier;
        constexpr int32_t kEarlierModel = -55, kEarlierKind = -66;
        sel.ShapeModel = kEarlierModel;
        sel.ShapeNumber = c.shapeBefore;
        sel.ShapeKind = kEarlierKind;
        Parts().PickedHandle = 3;
        Dragdrop().DropTargetSubPart = -9;
        Dragdrop().DropTargetElement = -9;
        const QPointF at = over(c.hitPart);
        MainWindow::PickHit picked;
        Vector3D where;
        ASSERT_EQ(MainWindow::PickPointOnObject(2, float(at.x()), float(at.y()), picked, where,
                                                c.palette == PaletteKind::Textures),
                  0);
        ASSERT_EQ(picked.part, c.hitPart) << "the pane shows the box under the point";
        Vector3D hit;
        int32_t result = -9;
        MainWindow::PickDropTarget(2, float(at.x()), float(at.y()), c.range, hit, result);
        ASSERT_EQ(result, 0);
        EXPECT_EQ(sel.SelectedPart, c.selected);
        EXPECT_EQ(Dragdrop().DropTargetSubPart, c.subPart);
        EXPECT_EQ(sel.ShapeModel, c.shapeTaken ? picked.model : kEarlierModel);
        EXPECT_EQ(sel.ShapeNumber, c.shapeTaken ? picked.shape : c.shapeBefore);
        EXPECT_EQ(sel.ShapeKind, c.kindTaken ? Kxi_GetShapeType(picked.model, picked.shape)
                                             : kEarlierKind);
        EXPECT_EQ(Dragdrop().DropTargetElement, c.shapeTaken ? picked.face : -9);
        // The handle picked before goes with a shape taken on its own.
        EXPECT_EQ(Parts().PickedHandle, c.kindTaken ? 0 : 3);
    }
    // Nothing under the point: nothing found, nothing changed.
    sel.SelectedPart = kEarlier;
    const QPointF empty = PlanPoint({-3000, -3000, 0});
    Vector3D hit;
    int32_t result = 0;
    MainWindow::PickDropTarget(2, float(empty.x()), float(empty.y()), 0, hit, result);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(sel.SelectedPart, kEarlier);
    Shell().PaletteType = palette;
    Ui().PartsLayerMode = layerMode;
    sel.LevelPart = 0;
    sel.LayerPart = 0;
    sel.SelectedPart = -1;
    ClearShapeSelection();
    Kxi_DeleteParts(level);
}

// Two colour records are the same colour only when all sixteen values and the mirror flag are.
TEST(DropColours, TheSameColourNeedsEveryValueAndTheMirrorFlag) {
    KxColorInfo base{};
    float* values[] = {&base.ambient[0], &base.ambient[2], &base.diffuse[1], &base.specular[0],
                       &base.emission[2], &base.opacity, &base.refraction, &base.reflection,
                       &base.highlight};
    float v = 0.1f;
    for (float* f : values)
        *f = (v += 0.07f);
    base.mirrorFlag = 1;
    struct Case {
        const char* what;
        void (*change)(KxColorInfo&);
        bool same;
    } cases[] = {
        {"a copy", [](KxColorInfo&) {}, true},
        {"the mirror flag", [](KxColorInfo& c) { c.mirrorFlag = 0; }, false},
        {"the first value", [](KxColorInfo& c) { c.ambient[0] += 1e-6f; }, false},
        {"a diffuse value", [](KxColorInfo& c) { c.diffuse[1] = 0.5f; }, false},
        {"the emission", [](KxColorInfo& c) { c.emission[2] = 1; }, false},
        {"the opacity", [](KxColorInfo& c) { c.opacity = 0.25f; }, false},
        {"the last value", [](KxColorInfo& c) { c.highlight += 1; }, false},
        {"the padding alone", [](KxColorInfo& c) { c.pad[0] = 9; }, true},
        {"minus zero", [](KxColorInfo& c) { c.specular[1] = -0.0f; }, true},
    };
    for (const Case& c : cases) {
        KxColorInfo other = base;
        c.change(other);
        bool same = !c.same;
        MainWindow::IsSameColor(base, other, same);
        EXPECT_EQ(same, c.same) << c.what;
        same = !c.same;
        MainWindow::IsSameColor(other, base, same);
        EXPECT_EQ(same, c.same) << c.what << " (turned round)";
    }
}

// The colour palette's range list as a user leaves it: 0 "全体", 1 "要素", 2 "形状".
void ColourRange(int16_t entry) {
    ASSERT_NE(MainWindow::Controls().CmbColObject, nullptr);
    MainWindow::Controls().CmbColObject->ChooseEntry(entry);
    ASSERT_EQ(MainWindow::Controls().CmbColObject->ListIndex(), entry);
}

// The range chosen in the colour palette's list decides what a dropped colour reaches: on a part
// of two shapes, 形状 colours the shape under the pointer alone, 全体 the whole part.
TEST_F(Drops, TheColourRangeChosenDecidesWhetherTheShapeOrTheWholePartIsColoured) {
    const int32_t room = Kxi_CreateChildParts(0);
    const int32_t model = Kxi_CreateModel();
    Kxi_AddModel(room, model);
    const KxVec3 rot{0, 0, 0};
    const KxVec3 places[2][2] = {{{0, 0, 0}, {1000, 1000, 100}}, {{3000, 0, 0}, {1000, 1000, 100}}};
    for (const auto& [pos, size] : places) {
        const int32_t shape = Kxi_CreateShape(model, 2);
        Kxi_SetShapeOffset(model, shape, &pos, &rot, &size);
        Kxi_FixShape(model, shape);
    }
    const int32_t base = PlainColour("base", 0);
    QW_MAIN::RedrawAllViews();
    const QPointF at = PlanPoint({0, 0, 100});
    const PaletteKind palette = Shell().PaletteType;
    Shell().PaletteType = PaletteKind::Colours;
    Materials().PickAtPointer = true;
    for (const int16_t range : {2, 0}) {
        SCOPED_TRACE(range);
        Kxi_SetPartsColor(room, base);
        for (int32_t shape = 0; shape < 2; ++shape)
            Kxi_SetShapeColor(model, shape, base);
        const int32_t red = PlainColour(range ? "red" : "blue", 1);
        ColourRange(range);
        DropTargetInfo record;
        MainWindow::DropColorAt(2, float(at.x()), float(at.y()), QStringLiteral("red.qwc"),
                                record, red);
        EXPECT_EQ(record.TargetKind, range);
        if (range == 2) {
            EXPECT_EQ(Kxi_GetShapeColor(model, 0), red);
            EXPECT_NE(Kxi_GetShapeColor(model, 1), red);
            EXPECT_NE(Kxi_GetPartsColor(room), red);
        } else {
            EXPECT_EQ(Kxi_GetPartsColor(room), red);
        }
    }
    Shell().PaletteType = palette;
}

// A colour dropped on a whole part in exterior-wall navigation is picked again in the whole
// model with the building as the placement layer: seen from above, the canopy over the house's
// wall is what lies under the pointer and is coloured, though it stands outside the building
// and the current level holds only the wall. The placement layer is the same afterwards.
TEST_F(Drops, AnExteriorColourDropColoursWhatLiesUnderThePointerInTheWholeModel) {
    auto& sel = CurrentSelection();
    const int32_t house = Kxi_CreateChildParts(0);
    Kxi_SetPartsName(house, "家");
    const int32_t storey = Kxi_CreateChildParts(house);
    Kxi_SetPartsName(storey, "1F");
    const int32_t wall = AddBox(storey, {0, 0, 0}, {1000, 1000, 2000}, "wall");
    const int32_t canopy = AddBox(0, {0, 0, 2500}, {1000, 1000, 100}, "canopy");
    const int32_t red = PlainColour("red", 1);
    QW_MAIN::RedrawAllViews();
    const QPointF at = PlanPoint({0, 0, 0});
    const QString navi = Materials().CurrentNaviKey;
    Materials().CurrentNaviKey = QStringLiteral("EXMT_EXTR");
    ColourRange(0); // "全体"
    Materials().PickAtPointer = true;
    sel.LevelPart = storey;
    sel.LayerPart = storey;
    Kxi_SetAllocateLayer(storey);
    DropTargetInfo record;
    MainWindow::DropColorAt(2, float(at.x()), float(at.y()), QStringLiteral("red.qwc"), record,
                            red);
    EXPECT_EQ(record.PartIndex, wall) << "the first pick stays in the current level";
    EXPECT_EQ(Kxi_GetPartsColor(canopy), red);
    EXPECT_NE(Kxi_GetPartsColor(wall), red);
    EXPECT_EQ(sel.LayerPart, storey);
    Materials().CurrentNaviKey = navi;
    sel.LevelPart = 0;
    sel.LayerPart = 0;
    Kxi_SetAllocateLayer(0);
}

TEST_F(Drops, ARangeWidensOverLikeSurfacesAndEachChangeTakesTheLastOneBack) {
    // Interior > two wall groups; the first holds two rooms' models, the second one more.
    const int32_t interior = WorkPart(0, 1);
    const int32_t walls = WorkPart(interior, 9), walls2 = WorkPart(interior, 9);
    const int32_t r1 = ModelPart(walls), r2 = ModelPart(walls), r3 = ModelPart(walls2);
    const int32_t m1 = Kxi_GetPartsModelIndex(r1), m2 = Kxi_GetPartsModelIndex(r2),
                  m3 = Kxi_GetPartsModelIndex(r3);
    const int32_t dropped = PlanShape(m1, 2, 3);  // wall, joinable region
    const int32_t like = PlanShape(m1, 2, 4);     // wall of another code, same kind
    const int32_t odd = PlanShape(m1, 8, 3);      // wall in a region that does not join
    const int32_t skirting = PlanShape(m1, 2, 7); // baseboard: another kind
    const int32_t other = PlanShape(m2, 3, 3);
    const int32_t far = PlanShape(m3, 4, 5);
    int32_t region = 0;
    ASSERT_EQ(DragDropMat::GetTargetType(m1, dropped, region), 2) << "hostkit reads the block";
    EXPECT_EQ(region, 2);
    EXPECT_EQ(DragDropMat::GetTargetType(m1, skirting, region), 4);

    const int32_t base = PlainColour("base", 0), red = PlainColour("red", 1);
    struct S {
        int32_t model, shape;
    } all[] = {{m1, dropped}, {m1, like}, {m1, odd}, {m1, skirting}, {m2, other}, {m3, far}};
    for (auto s : all)
        Kxi_SetShapeColor(s.model, s.shape, base);

    DragDropMat mat;
    DropColour(mat, r1, dropped, red);
    EXPECT_EQ(mat.TargetType(), 2);

    auto red_shapes = [&] {
        std::vector<bool> out;
        for (auto s : all)
            out.push_back(Kxi_GetShapeColor(s.model, s.shape) == red);
        return out;
    };
    const std::vector<bool> one{true, false, false, false, false, false};
    EXPECT_EQ(red_shapes(), one);
    const int32_t levels = Undo().UndoLevel();
    struct Step {
        int32_t range;
        std::vector<bool> red;
        size_t targets;
    } steps[] = {
        {1, {true, true, false, false, true, false}, 3}, // the wall group, joinable regions
        {2, {true, true, false, false, true, true}, 4},  // the whole interior
        {3, {true, true, true, false, false, false}, 3}, // the model, any region
    };
    for (const auto& st : steps) {
        SCOPED_TRACE(st.range);
        EXPECT_TRUE(mat.ExpandMaterial(st.range));
        EXPECT_EQ(mat.TargetList().size(), st.targets);
        EXPECT_EQ(red_shapes(), st.red);
        EXPECT_EQ(Undo().UndoLevel(), levels + 1) << "each range replaces the last one";
    }
    EXPECT_FALSE(mat.ExpandMaterial(3)) << "the same range changes nothing";
    // The drop's own application stays under the ranges.
    Undo().Undo(1);
    EXPECT_EQ(red_shapes(), one);
}

// In the exterior-wall navigation a texture dragged over a surface that is no exterior wall goes
// on in the image exchange, whatever the user's setting: the soffits keep their mapping and take
// the new image, also when their range is changed afterwards. The exchange holds for that
// surface alone: the user's setting (off) is back after each step of the drag, the step that
// finds the surface already done among them, and the exterior wall the drag reaches next gets
// the paste settings' fresh mapping.
TEST_F(Drops, TheImageExchangeForcedForASurfaceOfTheExteriorWallNavigationStaysWithIt) {
    const QString old = TempDir() + QStringLiteral("/old455.ktb");
    const QString tile = TempDir() + QStringLiteral("/siding910.ktb");
    testfiles::WriteKtb(old, testfiles::SizeRecord(1, 455, 455));
    testfiles::WriteKtb(tile, testfiles::SizeRecord(1, 910, 455));
    const int32_t roof = Kxi_GetPartsModelIndex(ModelPart(0));
    const int32_t wall = Kxi_GetPartsModelIndex(ModelPart(0));
    const int32_t soffit = PlanShape(roof, 2, 26), soffit2 = PlanShape(roof, 2, 26);
    const int32_t outer = PlanShape(wall, -1, 3);
    int32_t region = 0;
    ASSERT_EQ(DragDropMat::GetTargetType(roof, soffit, region), 22) << "軒天";
    ASSERT_EQ(DragDropMat::GetTargetType(wall, outer, region), 15) << "外壁";
    // Every surface starts with the old image laid along x.
    const TextureMapping alongX{0, 2, 1, 1, 0, 0, 0};
    auto oldTexture = [&] {
        const int32_t t = Kxi_CreateTexture(QFile::encodeName(old).constData());
        EXPECT_GE(t, 0);
        QW_MAIN::SetTextureInfoRotated(t, alongX);
        return t;
    };
    ASSERT_EQ(Kxi_SetShapeTexture(roof, soffit, oldTexture()), 0);
    ASSERT_EQ(Kxi_SetShapeTexture(roof, soffit2, oldTexture()), 0);
    ASSERT_EQ(Kxi_SetPrimitiveTexture(wall, outer, 0, oldTexture()), 0);
    struct Laid {
        QString file;
        int32_t direction = -1;
    };
    auto laid = [](int32_t model, int32_t shape, int32_t face) {
        const int32_t t = face < 0 ? Kxi_GetShapeTexture(model, shape)
                                   : Kxi_GetPrimitiveTexture(model, shape, face);
        Laid l;
        char path[1024] = {};
        Kxi_GetTextureFilename(t, path);
        l.file = QString::fromUtf8(path);
        TextureMapping m;
        QW_MAIN::GetTextureInfoRotated(t, m);
        l.direction = m.direction;
        return l;
    };

    const QString navi = Materials().CurrentNaviKey;
    Materials().CurrentNaviKey = QStringLiteral("EXMT_EXTR");
    MainWindowControls& c = MainWindow::Controls();
    ASSERT_TRUE(c.PalTexCheck.Exists(0));
    MainWindow::EnablePalTexCheck(1);
    c.PalTexCheck(0).setChecked(false); // the range of like surfaces, not one face
    Materials().PickAtPointer = false;  // the selection is the target
    Materials().Pal_ObjectIndex = 2;
    Materials().Pal_UseDefalut = 0;
    QW_UICTL::SetTileTextureFile(tile);
    int32_t fresh = -1;
    MainWindow::CreateTextureWithPasteSettings(tile, fresh);
    ASSERT_GE(fresh, 0);
    TextureMapping settings;
    QW_MAIN::GetTextureInfoRotated(fresh, settings);
    Kxi_DeleteTexture(fresh);
    ASSERT_NE(settings.direction, alongX.direction) << "a fresh mapping tells itself apart";

    DragDropMat& mat = MaterialDrag();
    mat.Reset();
    mat.SetModeEnabled(true);
    ASSERT_TRUE(mat.EnterDragMode());
    auto& sel = CurrentSelection();
    auto dropOn = [&](int32_t model, int32_t shape) {
        sel.SelectedPart = -1;
        sel.ShapeModel = model;
        sel.ShapeNumber = shape;
        Dragdrop().FaceNo = 0;
        DropTargetInfo record;
        bool result = false;
        MainWindow::DropTextureAt(2, 10, 10, tile, record, result);
        EXPECT_TRUE(result);
    };

    dropOn(roof, soffit);
    EXPECT_EQ(Materials().Pal_UseDefalut, 0) << "the user's setting is back after the drop";
    for (const int32_t s : {soffit, soffit2}) {
        SCOPED_TRACE(s);
        EXPECT_EQ(laid(roof, s, -1).file, tile);
        EXPECT_EQ(laid(roof, s, -1).direction, alongX.direction) << "the image exchanged";
    }
    dropOn(roof, soffit); // the drag's next step over the same soffit
    EXPECT_EQ(Materials().Pal_UseDefalut, 0) << "and after the step that finds it done";
    // The soffits' range changed afterwards goes on in the image exchange again.
    ASSERT_TRUE(mat.ExpandMaterial(3));
    EXPECT_EQ(Materials().Pal_UseDefalut, 0);
    for (const int32_t s : {soffit, soffit2}) {
        SCOPED_TRACE(s);
        EXPECT_EQ(laid(roof, s, -1).file, tile);
        EXPECT_EQ(laid(roof, s, -1).direction, alongX.direction);
    }

    dropOn(wall, outer);
    EXPECT_EQ(laid(wall, outer, 0).file, tile);
    EXPECT_EQ(laid(wall, outer, 0).direction, settings.direction)
        << "the exterior wall takes the paste settings, not the old mapping";
    EXPECT_EQ(Materials().Pal_UseDefalut, 0);

    mat.Reset();
    mat.SetModeEnabled(false);
    Materials().CurrentNaviKey = navi;
    Materials().PickAtPointer = true;
    MainWindow::EnablePalTexCheck(0);
    QW_UICTL::SetTileTextureFile(QString());
}

// The room link of fittings: a colour dropped on a door frame and widened to the third range
// asks the floor plan, over the command channel, which fittings share the door's rooms, and
// colours their frames; a floor plan that stays silent leaves the single drop as it was.
// The fitting data is found from any part inside a fitting, climbing to the fitting itself; a part
// outside every fitting, or a fitting without the block, has none.
TEST_F(Drops, TheFittingDataIsReadFromTheFittingThatHoldsThePart) {
    const int32_t interior = WorkPart(0, 1);
    const int32_t fitting = Kxi_CreateChildParts(interior);
    Kxi_SetWorkPartsID(fitting, 21 | (1 << 28), 8);
    const int32_t sash = ModelPart(fitting), pane = ModelPart(sash);
    const int32_t wall = ModelPart(interior);
    std::vector<char> got{'x'};
    EXPECT_FALSE(DragDropMat::ReadFittingBlock(pane, got)) << "no block yet";
    EXPECT_EQ(got, std::vector<char>{'x'});
    const char data[] = "door 2 leaves";
    ASSERT_EQ(Kxi_SetPartsExtendBlockDataEx(fitting, 324, data, int32_t(sizeof data)), 0);
    for (const int32_t part : {fitting, sash, pane}) {
        got.clear();
        ASSERT_TRUE(DragDropMat::ReadFittingBlock(part, got)) << part;
        EXPECT_EQ(std::string(got.data(), got.size()), std::string(data, sizeof data)) << part;
    }
    got = {'x'};
    EXPECT_FALSE(DragDropMat::ReadFittingBlock(wall, got));
    EXPECT_FALSE(DragDropMat::ReadFittingBlock(interior, got));
    EXPECT_EQ(got, std::vector<char>{'x'});
}

// A pick in a pane takes the room the part hit lies in: from that part it climbs to the nearest
// part that is a room (a work-part group), even where nothing of the room's own lies under the
// point; a part in no room gives none.
TEST_F(Drops, APickOnAPartInARoomTakesTheRoom) {
    const int32_t room = Kxi_CreateChildParts(0);
    Kxi_SetWorkPartsID(room, 1 | (1 << 28), 1 << 24);
    const int32_t door = ModelPart(room);
    Kxi_SetWorkPartsID(door, 7 | (1 << 28), 8);
    const int32_t loose = ModelPart(0);
    for (const auto& [part, x] : {std::pair{door, 1000.0f}, std::pair{loose, -1000.0f}}) {
        const int32_t model = Kxi_GetPartsModelIndex(part);
        const int32_t shape = Kxi_CreateShape(model, KX_SHAPE_BOX);
        const KxVec3 at{x, 0, 0}, rot{0, 0, 0}, size{800, 800, 2000};
        Kxi_SetShapeOffset(model, shape, &at, &rot, &size);
        Kxi_FixShape(model, shape);
    }
    int32_t got = -1;
    const QPointF onDoor = PlanPoint({1000, 0, 2000}), onLoose = PlanPoint({-1000, 0, 2000});
    EXPECT_EQ(QW_MAIN::PickWorkPartAt(2, float(onDoor.x()), float(onDoor.y()), got), 1);
    EXPECT_EQ(got, room);
    got = -1;
    EXPECT_EQ(QW_MAIN::PickWorkPartAt(2, float(onLoose.x()), float(onLoose.y()), got), 0);
    EXPECT_EQ(got, -1);
}

TEST_F(Drops, TheThirdRangeOnAFittingColoursTheFittingsTheFloorPlanNames) {
    CommandForm::SetIdle();
    CommandForm::SetModuleDisabled(1); // the floor-plan program takes part
    standins::ChannelPeer plan(QString::fromLatin1(standins::ChannelPeer::kFloorPlan), 2);
    ASSERT_TRUE(plan.Listening());
    bool answer = true;
    double askedFor = 0;
    plan.OnCommand = [&](const standins::ChannelCommand& c) {
        if (c.command != 138)
            return;
        relaybus::DataAnalyzer an;
        int32_t ok = 0;
        if (c.ReadItems(an))
            an.GetCommon(askedFor, ok);
        if (answer)
            plan.SendTo3D(139, 0, [](relaybus::DataAnalyzer& out) {
                int32_t r = 0;
                out.AddTables({{7001, {501, 503}}, {7002, {99999}}}, r); // 99999: no part here
            });
    };
    const QString log = TempDir() + QStringLiteral("/3dcr.log");
    QFile::remove(log);
    Shell().m_Logging = true;
    QW_MAIN::StartAppLog(log);
    auto logged = [&] {
        QFile f(log);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromStdString(acp::Decode(f.readAll().toStdString()));
    };

    const int32_t interior = WorkPart(0, 1);
    struct Door {
        int32_t part, frame, glass;
    };
    auto door = [&](int32_t nwid) {
        const int32_t part = Kxi_CreateChildParts(interior);
        Kxi_SetWorkPartsID(part, 21 | (1 << 28), 8); // flag 8: a fitting of the floor plan
        CommandForm::SetNWizID(part, nwid);
        const int32_t model = Kxi_CreateModel();
        Kxi_AddModel(part, model);
        return Door{part, PlanShape(model, 2, 65537), PlanShape(model, 2, 65543)};
    };
    const Door doors[] = {door(501), door(502), door(503)};
    const int32_t base = PlainColour("base", 0), red = PlainColour("red", 1);
    auto red_faces = [&] {
        std::vector<bool> out;
        for (const Door& d : doors) {
            const int32_t m = Kxi_GetPartsModelIndex(d.part);
            out.push_back(Kxi_GetShapeColor(m, d.frame) == red);
            out.push_back(Kxi_GetShapeColor(m, d.glass) == red);
        }
        return out;
    };
    const std::vector<bool> dropped{true, false, false, false, false, false};

    for (bool answered : {true, false}) {
        SCOPED_TRACE(answered ? "answered" : "silent");
        answer = answered;
        for (const Door& d : doors) {
            Kxi_SetShapeColor(Kxi_GetPartsModelIndex(d.part), d.frame, base);
            Kxi_SetShapeColor(Kxi_GetPartsModelIndex(d.part), d.glass, base);
        }
        DragDropMat mat;
        DropColour(mat, doors[0].part, doors[0].frame, red, {1234.567f, 0, 900});
        ASSERT_EQ(mat.TargetType(), 8) << "a door frame";
        const int32_t levels = Undo().UndoLevel();
        const size_t asked = plan.Received().size();

        ui::ScopedModalRunner wait([](QDialog& d) { return d.exec(); });
        // A loading box up meanwhile is no part of the question and stays up after its answer.
        if (answered)
            WaitForm::Instance().Show();
        QElapsedTimer waited;
        waited.start();
        EXPECT_EQ(mat.ExpandMaterial(3), answered);
        if (answered) {
            EXPECT_TRUE(WaitForm::IsLoaded());
            if (WaitForm* box = WaitForm::InstanceIfLoaded())
                box->Unload();
        }
        ASSERT_GT(plan.Received().size(), asked) << "the point pair went to the floor plan";
        EXPECT_EQ(askedFor, 501);
        if (answered) {
            EXPECT_EQ(mat.TargetList().size(), 2u);
            EXPECT_EQ(red_faces(), (std::vector<bool>{true, false, false, false, true, false}))
                << "the frames of the two doors the answer names, not their glass";
            EXPECT_EQ(Undo().UndoLevel(), levels + 1);
            EXPECT_TRUE(logged().contains(
                QStringLiteral("間取りからの建具部屋連携データ取得完了 建具総数=2")));
        } else {
            // Qt's coarse timers may end the 3 seconds up to 5% early.
            EXPECT_GE(waited.elapsed(), 2800) << "the wait gives the floor plan its 3 seconds";
            EXPECT_TRUE(mat.TargetList().empty());
            EXPECT_EQ(red_faces(), dropped) << "the drop's own colour stays";
            EXPECT_EQ(Undo().UndoLevel(), levels);
            EXPECT_TRUE(logged().contains(QStringLiteral("間取りからの建具部屋連携データ取得失敗")));
        }
        EXPECT_TRUE(logged().contains(QStringLiteral("[建具所属部屋連携] 建具NWID=501")));
        // The coordinates in the general number form, every digit of a single kept.
        EXPECT_TRUE(
            logged().contains(QStringLiteral("[建具所属部屋連携] ドロップ位置=(1234.567,0,900)")))
            << logged().toStdString();
        CommandForm::SetIdle();
    }
    // Without the floor-plan program nobody can answer: the drop keeps its own colour at once,
    // asks nothing and waits for nothing.
    CommandForm::SetModuleDisabled(3);
    for (const Door& d : doors) {
        Kxi_SetShapeColor(Kxi_GetPartsModelIndex(d.part), d.frame, base);
        Kxi_SetShapeColor(Kxi_GetPartsModelIndex(d.part), d.glass, base);
    }
    DragDropMat mat;
    DropColour(mat, doors[0].part, doors[0].frame, red, {100, 0, 900});
    const size_t asked = plan.Received().size();
    bool waited = false;
    ui::ScopedModalRunner wait([&](QDialog& d) {
        waited = true;
        return d.exec();
    });
    EXPECT_FALSE(mat.ExpandMaterial(3));
    EXPECT_FALSE(waited) << "no wait box for an answer that cannot come";
    EXPECT_EQ(plan.Received().size(), asked);
    EXPECT_EQ(red_faces(), dropped);
    EXPECT_EQ(tessaline::Channel().m_CmdType, 0) << "no question left pending";
    Shell().m_Logging = false;
}

// ---- Fetching ---------------------------------------------------------------------------------

// ---- Paste settings ----------------------------------------------------------------------------

// A texture file laid over a shape's texture in the replace mode keeps the old one's real size:
// a 910 mm tile over an 1820 x 455 mm texture repeats twice across and once down.
TEST_F(Drops, AReplacedTextureKeepsTheRealSizeOfTheOneBefore) {
    const QString floor = TempDir() + QStringLiteral("/floor1820.ktb");
    const QString tile = TempDir() + QStringLiteral("/tile910.ktb");
    testfiles::WriteKtb(floor, testfiles::SizeRecord(1, 1820, 455));
    testfiles::WriteKtb(tile, testfiles::SizeRecord(1, 910, 455));
    const int32_t part = AddBox(0, {0, 0, 0}, {1000, 1000, 1000});
    const int32_t model = Kxi_GetPartsModelIndex(part);
    const int32_t before = Kxi_CreateTexture(QFile::encodeName(floor).constData());
    ASSERT_GE(before, 0);
    ASSERT_EQ(Kxi_SetShapeTexture(model, 0, before), 0);
    auto& sel = CurrentSelection();
    sel.SelectedPart = part;
    sel.ShapeModel = model;
    sel.ShapeNumber = 0;
    Materials().Pal_UseDefalut = 1;
    QW_UICTL::SetTileTextureFile(tile);
    int16_t kind = 2;
    EXPECT_TRUE(MainWindow::DropTextureImage(kind, tile, false));
    const int32_t now = Kxi_GetShapeTexture(model, 0);
    char path[1024] = {};
    Kxi_GetTextureFilename(now, path);
    EXPECT_EQ(QString::fromUtf8(path), tile);
    TextureMapping m;
    QW_MAIN::GetTextureInfoRotated(now, m);
    EXPECT_FLOAT_EQ(m.HDiv, 2);
    EXPECT_FLOAT_EQ(m.VDiv, 1);
    Materials().Pal_UseDefalut = 0;
    QW_UICTL::SetTileTextureFile(QString());
}

// The two bulk wall changes: a texture dropped on one wall of a floor-plan room group goes to the
// like shapes of that group (the interior change to one face of each, the exterior change to
// each whole shape), each target kept in the bulk list, in one undo record of the change's type;
// a drop outside a floor's room group, or on a shape of no listed name, changes nothing.
TEST_F(Drops, TheBulkWallChangesTextureTheLikeShapesOfTheRoomGroup) {
    const QString tile = TempDir() + QStringLiteral("/wall.ktb");
    testfiles::WriteKtb(tile, testfiles::SizeRecord(1, 910, 455));
    Materials().Pal_UseDefalut = 0;
    const int32_t floor = Kxi_CreateChildParts(0);
    Kxi_SetPartsName(floor, "1階");
    const int32_t group = Kxi_CreateModel();
    Kxi_AddModel(floor, group);
    Kxi_SetModelName(group, "インスタンスグループ1");
    const char* names[] = {"内壁", "幅木", "間仕切壁", "外壁", "外壁上部", "窓"};
    for (const char* name : names) {
        const int32_t shape = Kxi_CreateShape(group, 2);
        Kxi_SetShapeName(group, shape, name);
        Kxi_FixShape(group, shape);
    }
    ASSERT_GT(Kxi_GetPrimitiveListNum(group, 0), 0);
    auto textured = [&](bool face) {
        QString out;
        for (int32_t s = 0; s < 6; ++s)
            out +=
                (face ? Kxi_GetPrimitiveTexture(group, s, 0) : Kxi_GetShapeTexture(group, s)) >= 0
                    ? u'1'
                    : u'0';
        return out;
    };
    auto take = [&] {
        for (int32_t s = 0; s < 6; ++s) {
            Kxi_RemovePrimitiveTexture(group, s, 0);
            Kxi_RemoveShapeTexture(group, s);
        }
        MainWindow::ClearBulkTextureTargets();
    };
    auto record = [&](int32_t part, int32_t shape) {
        DropTargetInfo r;
        r.TargetKind = 2;
        r.PartIndex = part;
        r.ModelIndex = group;
        r.ShapeNo = shape;
        r.FaceNo = 0;
        r.FilePath = tile;
        return r;
    };
    struct Case {
        bool interior;
        int32_t shape;
        bool done;
        const char* faces;
        const char* shapes;
        int32_t undoType;
    } cases[] = {
        {true, 0, true, "101100", "000000", 22},  // every shape named "…壁", on face 0
        {true, 1, true, "010000", "000000", 22},  // exactly the skirting boards
        {true, 5, false, "000000", "000000", 0},  // a window: no bulk change
        {false, 4, true, "000000", "000010", 23}, // "外壁上部" only, not "外壁"
        {false, 3, true, "000000", "000100", 23},
        {false, 0, false, "000000", "000000", 0}, // an interior wall is no exterior one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.interior ? "interior " : "exterior ") << c.shape);
        take();
        const int32_t levels = Undo().UndoLevel();
        DropTargetInfo r = record(floor, c.shape);
        EXPECT_EQ(c.interior ? MainWindow::ChangeInteriorWallTexturePerRoom(r)
                             : MainWindow::ChangeExteriorWallTexture(r),
                  c.done);
        EXPECT_EQ(textured(true), QString::fromLatin1(c.faces));
        EXPECT_EQ(textured(false), QString::fromLatin1(c.shapes));
        const int count =
            QString::fromLatin1(c.faces).count(u'1') + QString::fromLatin1(c.shapes).count(u'1');
        EXPECT_EQ(Dragdrop().BulkTextureTargets.size(), size_t(count));
        EXPECT_EQ(r.TargetKind, c.interior ? 3 : 2) << "an interior decline leaves the face kind";
        EXPECT_FALSE(Undo().InRecording());
        if (c.done) {
            EXPECT_EQ(Undo().UndoLevel(), levels + 1);
            EXPECT_EQ(Undo().UndoType(1), c.undoType);
        } else {
            EXPECT_EQ(Undo().UndoLevel(), levels);
        }
    }
    // Neither change applies outside a floor part's room group.
    take();
    const int32_t store = Kxi_CreateChildParts(0);
    Kxi_SetPartsName(store, "倉庫");
    DropTargetInfo elsewhere = record(store, 0);
    EXPECT_FALSE(MainWindow::ChangeInteriorWallTexturePerRoom(elsewhere));
    EXPECT_FALSE(MainWindow::ChangeExteriorWallTexture(elsewhere));
    Kxi_SetModelName(group, "部屋");
    DropTargetInfo ungrouped = record(floor, 0);
    EXPECT_FALSE(MainWindow::ChangeInteriorWallTexturePerRoom(ungrouped));
    EXPECT_EQ(textured(true) + textured(false), QStringLiteral("000000000000"));
    take();
}

// After a bulk change of 70 walls the list holds them all; it grows 64 records at a time.
TEST(BulkTextureTargets, GrowSixtyFourAtATimeAndAreReleasedByTheClear) {
    MainWindow::ClearBulkTextureTargets();
    DropTargetInfo r;
    for (int32_t i = 0; i < 70; ++i) {
        r.ShapeNo = i;
        MainWindow::AddBulkTextureTarget(r);
    }
    const auto& list = Dragdrop().BulkTextureTargets;
    ASSERT_EQ(list.size(), 70u);
    EXPECT_EQ(list.capacity(), 128u);
    EXPECT_EQ(list[69].ShapeNo, 69);
    MainWindow::ClearBulkTextureTargets();
    EXPECT_EQ(Dragdrop().BulkTextureTargets.capacity(), 0u);
}

// A texture dropped with "keep the mapping" on: a shape that already carries one keeps its mapping
// and only changes the image, unless a face texture of it had to go first; a face of no texture
// on a textured shape that holds its coordinates hands the drop to the whole shape; with the
// setting off, every drop makes a new texture from the paste settings.
TEST_F(Drops, ADroppedTextureKeepsTheMappingOnlyWhereThereIsOneToKeep) {
    const QString before = TempDir() + QStringLiteral("/keep_before.ktb");
    const QString after = TempDir() + QStringLiteral("/keep_after.ktb");
    testfiles::WriteKtb(before, testfiles::SizeRecord(1, 910, 910));
    testfiles::WriteKtb(after, testfiles::SizeRecord(1, 910, 910));
    struct Case {
        const char* name;
        int16_t kind;
        bool faceTextured, held;
        int16_t useDefault;
        int16_t kindAfter;
        // What carries the dropped image afterwards, and whether its mapping is the one before.
        bool shapeTakesImage, faceTakesImage, mappingKept;
    };
    const Case cases[] = {
        {"shape of a texture keeps its mapping", 2, false, false, 1, 2, true, false, true},
        {"shape with a face texture gets a new one", 2, true, false, 1, 2, true, false, false},
        {"shape with the setting off gets a new one", 2, false, false, 0, 2, true, false, false},
        {"bare face of a held shape textures the shape", 3, false, true, 1, 2, true, false, true},
        {"bare face of a free shape gets its own", 3, false, false, 1, 3, false, true, false},
        {"face of a texture keeps its mapping", 3, true, false, 1, 3, false, true, true},
    };
    auto fileOf = [](int32_t texture) {
        char path[1024] = {};
        if (texture < 0 || Kxi_GetTextureFilename(texture, path) == -1)
            return QString();
        return QString::fromUtf8(path);
    };
    auto rotateOf = [](int32_t texture) {
        TextureMapping m;
        QW_MAIN::GetTextureInfoRotated(texture, m);
        return m.rotate;
    };
    auto textureTurned = [&] {
        const int32_t t = Kxi_CreateTexture(QFile::encodeName(before).constData());
        TextureMapping m;
        QW_MAIN::GetTextureInfoRotated(t, m);
        m.rotate = 30;
        QW_MAIN::SetTextureInfoRotated(t, m);
        return t;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t part = AddBox(0, {0, 0, 0}, {1000, 1000, 1000});
        const int32_t model = Kxi_GetPartsModelIndex(part);
        ASSERT_EQ(Kxi_SetShapeTexture(model, 0, textureTurned()), 0);
        if (c.faceTextured) {
            ASSERT_GE(Kxi_SetPrimitiveTexture(model, 0, 0, textureTurned()), 0);
        }
        if (c.held) {
            ASSERT_EQ(Kxi_SetShapeHoldTCoord(model, 0), 0);
        }
        auto& sel = CurrentSelection();
        sel.SelectedPart = part;
        sel.ShapeModel = model;
        sel.ShapeNumber = 0;
        Dragdrop().FaceNo = 0;
        Materials().Pal_UseDefalut = c.useDefault;
        int16_t kind = c.kind;
        EXPECT_TRUE(MainWindow::DropTextureImage(kind, after, false));
        EXPECT_EQ(kind, c.kindAfter);
        const int32_t shapeTexture = Kxi_GetShapeTexture(model, 0);
        const int32_t faceTexture = Kxi_GetPrimitiveTexture(model, 0, 0);
        EXPECT_EQ(fileOf(shapeTexture), c.shapeTakesImage ? after : before);
        EXPECT_EQ(fileOf(faceTexture), c.faceTakesImage ? after : QString());
        const int32_t taken = c.faceTakesImage ? faceTexture : shapeTexture;
        if (c.mappingKept) {
            EXPECT_FLOAT_EQ(rotateOf(taken), 30);
        } else {
            EXPECT_NE(rotateOf(taken), 30);
        }
        if (c.held) {
            EXPECT_EQ(Kxi_ChkShapeHoldTCoord(model, 0), 1);
        }
    }
    Materials().Pal_UseDefalut = 0;
}

TEST_F(Drops, PasteSettingsAreKeptAndReadBack) {
    using namespace Pal_TexForm;
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Palette");
    for (const char* name : {"method", "rotate", "reverse", "HDiv", "VDiv", "modulation", "UseDefalut"})
        Kxi_RegDeleteValue(key, name);
    Kxi_RegCloseKey(key);
    Materials().Pal_method = 4;
    Materials().Pal_modulation = 0;
    PaletteRegGet();
    EXPECT_EQ(Materials().Pal_method, 0);
    EXPECT_EQ(Materials().Pal_rotate, 0);
    EXPECT_FLOAT_EQ(Materials().Pal_HDiv, 1);
    EXPECT_FLOAT_EQ(Materials().Pal_VDiv, 1);
    EXPECT_EQ(Materials().Pal_modulation, 1);
    EXPECT_EQ(Materials().Pal_UseDefalut, 0);

    Materials().Pal_method = 4;
    Materials().Pal_rotate = 270;
    Materials().Pal_reverse = 3;
    Materials().Pal_HDiv = 2.5f;
    Materials().Pal_VDiv = 300;
    Materials().Pal_modulation = 3;
    Materials().Pal_UseDefalut = 1;
    PaletteRegSet();
    Materials().Pal_method = Materials().Pal_rotate = Materials().Pal_reverse =
        Materials().Pal_modulation = Materials().Pal_UseDefalut = 0;
    Materials().Pal_HDiv = Materials().Pal_VDiv = 0;
    PaletteRegGet();
    EXPECT_EQ(Materials().Pal_method, 4);
    EXPECT_EQ(Materials().Pal_rotate, 270);
    EXPECT_EQ(Materials().Pal_reverse, 3);
    EXPECT_FLOAT_EQ(Materials().Pal_HDiv, 2.5f);
    EXPECT_FLOAT_EQ(Materials().Pal_VDiv, 300);
    EXPECT_EQ(Materials().Pal_modulation, 3);
    EXPECT_EQ(Materials().Pal_UseDefalut, 1);
    // The extents are stored in the run time's general number form, a large size with its
    // exponent, and read back as they were.
    const struct {
        float value;
        const char* text;
    } extents[] = {{2.5f, "2.5"},
                   {1234567.f, "1234567"},
                   {20000000.f, "2E+07"},
                   {1e10f, "1E+10"},
                   {0.0001f, "0.0001"}};
    for (const auto& e : extents) {
        Materials().Pal_HDiv = Materials().Pal_VDiv = e.value;
        PaletteRegSet();
        char text[64] = {};
        const int32_t palette = Kxi_RegOpenKey("Palette");
        Kxi_RegGetValueString(palette, "HDiv", text);
        Kxi_RegCloseKey(palette);
        EXPECT_STREQ(text, e.text);
        Materials().Pal_HDiv = Materials().Pal_VDiv = 0;
        PaletteRegGet();
        EXPECT_FLOAT_EQ(Materials().Pal_HDiv, e.value) << e.text;
        EXPECT_FLOAT_EQ(Materials().Pal_VDiv, e.value) << e.text;
    }

    // Scale "2倍" (index 5) halves repeat counts and doubles sizes.
    Materials().Pal_SizeIndex = 5;
    Materials().Pal_method = 0;
    Materials().Pal_MethodIndex = 3;
    Materials().Pal_HDiv = 4;
    Materials().Pal_VDiv = 2;
    PasteMapping m = BuildPasteMapping({});
    EXPECT_EQ(m.method, 3);
    EXPECT_FLOAT_EQ(m.hDiv, 2);
    EXPECT_FLOAT_EQ(m.vDiv, 1);
    Materials().Pal_method = 4;
    Materials().Pal_HDiv = 300;
    Materials().Pal_VDiv = 200;
    m = BuildPasteMapping({});
    EXPECT_EQ(m.method, 7);
    EXPECT_FLOAT_EQ(m.hDiv, 600);
    EXPECT_FLOAT_EQ(m.vDiv, 400);
    Materials().Pal_MethodIndex = 4; // "入替え" lays a box
    Materials().Pal_method = 0;
    EXPECT_EQ(BuildPasteMapping({}).method, 3);
    for (int i : {2, 9, 42})
        EXPECT_FLOAT_EQ(SizeFactor(i), 1.0f);
    Materials().Pal_SizeIndex = 2;
    Materials().Pal_MethodIndex = 3;
    Materials().Pal_method = 0;
    Materials().Pal_HDiv = Materials().Pal_VDiv = 1;
    Materials().Pal_UseDefalut = 0;
    Materials().Pal_modulation = 1;
    Materials().Pal_rotate = 0;
    Materials().Pal_reverse = 0;
}

// A placed part is the selection; the objects the press before it hit are no longer what Space
// steps through.
TEST_F(Drops, APlacedPartEmptiesThePickListOfThePressBefore) {
    AddBox(0, {0, 0, 0}, {1000, 1000, 1000});
    int32_t part = -1, model = -1, shape = -1, a = 0, b = 0, c = 0;
    float dist = 0;
    const QW_UTIL::Vector3D from{500, 500, 10000}, down{0, 0, -1};
    ASSERT_EQ(QW_SELECT::SelectAt(0, from, down, 0, part, model, shape, a, b, c, dist, 1, 0), 0);
    ASSERT_GT(QW_SELECT::GetPickCount(), 0);
    const QString file = WriteModelFile(QStringLiteral("Stool.k3d"));
    const QPointF at = PlanPoint({1500, 1500, 0});
    Shell().CommandMode = CommandMode::Idle;
    MainWindow::DropLocalFile(file, 2, float(at.x()), float(at.y()));
    ASSERT_GT(CurrentSelection().SelectedPart, 0);
    EXPECT_EQ(QW_SELECT::GetPickCount(), 0);
}

// A drop cancels the creation command pending, and only that: a shape chosen in the parts tree
// leaves its kind as the creation kind with no creation under way, and a drop then cancels none.
TEST_F(Drops, ADropCancelsOnlyTheCreationCommandPending) {
    const QString file = WriteModelFile(QStringLiteral("Stool.k3d"));
    const QPointF at = PlanPoint({1500, 1500, 0});
    for (const bool pending : {true, false}) {
        Shell().CommandMode = CommandMode::Idle;
        SetModelCreateIndex(pending ? int16_t(3) : int16_t(-1));
        CurrentSelection().CreatingShapeKind = pending ? int16_t(-1) : int16_t(5);
        QW_UICTL::SetStatusMessage(QString());
        MainWindow::DropLocalFile(file, 2, float(at.x()), float(at.y()));
        EXPECT_EQ(Shapes().ModelCreateIndex, -1) << pending;
        EXPECT_EQ(QW_UICTL::StatusPanelText("Message") == QStringLiteral("形状作成を中止しました"),
                  pending)
            << pending;
        ASSERT_GT(CurrentSelection().SelectedPart, 0) << "the drop itself goes on";
    }
}


// An exterior style pack dropped on a pane has the floor plan make the change through the
// command channel with the channel's window out of sight; the change is one undo step.
TEST_F(LoadedMainWindow, AnExteriorStylePackDroppedOnAPaneRunsOutOfSight) {
    const tessaline::testing::SeenCommandForm seen = [] {
        tessaline::testing::ExteriorChangeWithoutFloorPlan scene;
        return tessaline::testing::WatchCommandForm([] { MainWindow::DropStylePack(3, 10, 10, MainWindow::DragFile{}); });
    }();
    tessaline::testing::ExpectOutOfSight(seen);
    EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("外装一括変更"));
}

// The program's interior styles dress the doors of the sample house: each style's texture on
// every door, through the style table of the palette's folder.
TEST_F(LoadedMainWindow, TheShippedInteriorStylesDressTheSampleHousesDoors) {
    char comment[260] = {};
    ASSERT_EQ(Kxi_LoadFile(-1, TL_SAMPLE_HOUSE, comment, 0, nullptr), 0);
    std::vector<int32_t> doors;
    for (int32_t p = Kxi_GetTopPartsIndex(); p >= 0; p = Kxi_GetNextPartsIndex()) {
        char name[260] = {};
        Kxi_GetPartsName(p, name);
        if (QString::fromUtf8(name) == QStringLiteral("ドア"))
            doors.push_back(p);
    }
    ASSERT_EQ(doors.size(), 2u);
    const QString folder = QStringLiteral(TL_DATA_DIR) + QStringLiteral("Changer/内装/標準/");
    for (const char* style : {"01ナチュラル", "02モダン"}) {
        SCOPED_TRACE(style);
        CommandForm::SetInteriorMaterial(folder, QString::fromUtf8(style) + QStringLiteral(".bmp"),
                                         -1);
        for (const int32_t door : doors) {
            const int32_t texture = Kxi_GetShapeTexture(Kxi_GetPartsModelIndex(door), 0);
            ASSERT_GE(texture, 0);
            char path[520] = {};
            Kxi_GetTextureFilename(texture, path);
            EXPECT_EQ(QString::fromUtf8(path),
                      folder + QString::fromUtf8(style) + QStringLiteral(".png"));
        }
    }
    // A room's style only that room's door.
    for (const int32_t door : doors)
        Kxi_RemovePartsTexture(door);
    CommandForm::SetInteriorMaterial(folder, QStringLiteral("02モダン.bmp"),
                                     Kxi_GetParentPartsIndex(doors[1]));
    EXPECT_LT(Kxi_GetShapeTexture(Kxi_GetPartsModelIndex(doors[0]), 0), 0);
    EXPECT_GE(Kxi_GetShapeTexture(Kxi_GetPartsModelIndex(doors[1]), 0), 0);
}

// An interior style pack dropped on a pane follows the palette's target option: with 部屋ごと
// the room under the pointer, and where there is none the drop changes nothing; with 家全体 the
// whole house, wherever it lands.
TEST_F(LoadedMainWindow, AnInteriorStylePackDroppedFollowsThePalettesTargetOption) {
    Kxi_SetWorkPartsID(Kxi_CreateChildParts(0), 9 | (1 << 28), 0);
    Shell().PaletteType = PaletteKind::InteriorPack;
    MainWindowControls& c = MainWindow::Controls();
    const int32_t levels = Undo().UndoLevel();
    c.InterChgTargetOptionRoom->setChecked(true);
    MainWindow::DropStylePack(3, 10, 10, MainWindow::DragFile{});
    EXPECT_EQ(Undo().UndoLevel(), levels) << "部屋ごと with no room under the pointer";
    c.InterChgTargetOptionAll->setChecked(true);
    ASSERT_FALSE(c.InterChgTargetOptionRoom->isChecked());
    MainWindow::DropStylePack(3, 10, 10, MainWindow::DragFile{});
    EXPECT_EQ(Undo().UndoLevel(), levels + 1);
    EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("内装一括変更"));
}
} // namespace
