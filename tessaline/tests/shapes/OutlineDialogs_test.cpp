// The solid of revolution and extrusion dialogs: the outline read into the shared record and
// shown in the preview, the section editor opened on it, the fields with their ranges, Undo
// and Cancel writing back the opening outline, OK writing the edited one.
#include "KindDialogFixture.h"
#include "../ui/CloseWithTextTyped.h"

#include "parts/PartsState.h"
#include "shapes/MDL_MAIN.h"
#include "shapes/Mdl_EditForm.h"
#include "shapes/Mdl_Forms.h"
#include "shapes/Mdl_OutlineForms.h"
#include "shapes/Mdl_RouteForm.h"
#include "shapes/ShapesState.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>
#include <qtforms/RunModal.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QGroupBox>
#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QRadioButton>

#include <functional>

using namespace tessaline;
using namespace tessaline::testing_shapes;
using tessaline::testing::CloseBy;
using tessaline::testing::CloseByName;
using tessaline::testing::TypeAndClose;
using MDL_MAIN::SectionPoint;

namespace {

// The selected sweep's path in the engine, with each point's corner flag.
void SetSweepPath(const std::vector<MDL_MAIN::RoutePoint>& path, const std::vector<int32_t>& flags) {
    const auto& s = CurrentSelection();
    Kxi_SetSweepPoint(s.ShapeModel, s.ShapeNumber, int32_t(path.size()),
                      reinterpret_cast<const KxVec3*>(path.data()), flags.data());
}

KxVec3 TheViewsCentre() {
    KxVec3 c{};
    Kxi_GetTheCenter(&c);
    return c;
}

// Forty pixels of the panes in model units; `factor` the unit factor they come from.
float FortyPixels(float& factor) {
    factor = 1;
    Kxi_GetUnitFactor(&factor);
    return 40 * factor;
}

std::vector<SectionPoint> RevolveOutline() {
    const auto& s = CurrentSelection();
    int32_t count = 0;
    Kxi_GetRevolvePointNum(s.ShapeModel, s.ShapeNumber, &count);
    std::vector<SectionPoint> pts(static_cast<size_t>(count));
    std::vector<int32_t> flags(static_cast<size_t>(count));
    int32_t div = 0, smooth = 0, section = 0;
    float a0 = 0, a1 = 0;
    Kxi_GetRevolveParameter(s.ShapeModel, s.ShapeNumber, &div, &a0, &a1, &smooth, &section, count,
                            reinterpret_cast<float*>(pts.data()), flags.data());
    return pts;
}

class OutlineDialogs : public KindDialog {
protected:
    // A sweep of four points across the views' centre (the second smooth, 40 pixels a unit)
    // with its path open in the path point dialog, drawn with the exclusive-or pen, four pieces
    // a segment, and the plan drawn whole.
    void OpenExclusiveOrPath();
    KxVec3 pathCentre{};
    float pathUnit = 0;
    Mdl_SweepForm* pathSweep = nullptr;
    PictureBox* pathPlan = nullptr;

    void TearDown() override {
        CloseIfOpen<Mdl_RevolveForm>();
        CloseIfOpen<Mdl_PullForm>();
        Documents::TearDown();
    }
};

TEST(SectionPreview, TheHalfSizeFollowsTheFarthestCoordinate) {
    struct Case {
        std::vector<SectionPoint> pts;
        float s;
    };
    const Case cases[] = {{{{0, 0}, {1, 0}, {1, 2}}, 2.4f},
                          {{{-5, 0}, {0, 1}}, 6},
                          {{{3, 3}, {4, 4}}, 4.8f},
                          {{{0, 0}, {0, 0}}, 0},
                          {{}, 0}};
    for (const Case& c : cases) {
        Shapes().SectionPointCount = int32_t(c.pts.size());
        Shapes().SectionPoints = c.pts;
        MDL_MAIN::SizeSection(Shapes().SectionPointCount);
        EXPECT_FLOAT_EQ(SectionPreviewHalfSize(), c.s) << c.pts.size();
    }
}

TEST_F(OutlineDialogs, TheRevolutionsOutlineIsEditedPreviewedAndWritten) {
    MakeShape(6);
    const std::vector<SectionPoint> opened = RevolveOutline();
    ASSERT_GE(opened.size(), 2u);
    Mdl_RevolveForm& f = Open<Mdl_RevolveForm>();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("回転体プロパティ"));
    EXPECT_EQ(CurrentSelection().OpenShapeDialog, 6);
    ASSERT_EQ(Shapes().SectionPointCount, int32_t(opened.size()));
    EXPECT_EQ(Shapes().SectionPoints[1], opened[1]);
    RunFieldCases({{f.DivText, "1", "2", "2～80"},
                   {f.DivText, "100", "80", "2～80"},
                   {f.DivText, "12.6", "13", ""}});
    Leave(f.HRotText(1), QStringLiteral("0"));
    EXPECT_EQ(f.HRotText(1).text(), QStringLiteral("360.00"));
    // The editor mirrors the outline; its OK leaves it in the record for the dialog.
    {
        ui::ScopedModalRunner runner([](QDialog& d) {
            auto& e = static_cast<Mdl_EditForm&>(d);
            EXPECT_EQ(e.windowTitle(), QStringLiteral("断面編集"));
            e.MirrorCopy();
            e.OKCmd_Click();
            return 1;
        });
        f.EditCmd->click();
    }
    const int32_t mirrored = 2 * int32_t(opened.size()) - 1;
    ASSERT_EQ(Shapes().SectionPointCount, mirrored);
    EXPECT_EQ(RevolveOutline().size(), opened.size()) << "the editor's OK writes nothing";
    // Away from the lines the preview keeps the picture control's own background.
    const QImage& img = f.FormPicture->Image();
    const QRgb face = QGuiApplication::palette().color(QPalette::Button).rgb() & 0xFFFFFF;
    EXPECT_EQ(img.pixel(1, 1) & 0xFFFFFF, face);
    EXPECT_NE(face, 0xFFFFFFu);
    // The lines take the not-XOR pen: the black outline shows the background inverted, the
    // axes drawn with RGB(240, 240, 240) the inverse of that XOR the background.
    const QRgb outline = ~face & 0xFFFFFF, axis = ~(face ^ 0xF0F0F0u) & 0xFFFFFF;
    int outlined = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            outlined += (img.pixel(x, y) & 0xFFFFFF) == outline ? 1 : 0;
    EXPECT_GT(outlined, 10) << "the outline is drawn";
    const int mid = f.FormPicture->width() / 2;
    // The vertical axis is two pixels wide, about the middle.
    const struct {
        int x;
        QRgb want;
    } columns[] = {{mid - 2, face}, {mid - 1, axis}, {mid, axis}, {mid + 1, face}};
    for (const auto& c : columns)
        EXPECT_EQ(img.pixel(c.x, 2) & 0xFFFFFF, c.want) << "column " << c.x - mid << " from the middle";
    // Undo goes back to the opening outline; Preview then Cancel writes it back.
    f.RestoreCmd->click();
    EXPECT_EQ(Shapes().SectionPointCount, int32_t(opened.size()));
    {
        ui::ScopedModalRunner runner([](QDialog& d) {
            auto& e = static_cast<Mdl_EditForm&>(d);
            e.MirrorCopy();
            e.PreviewCmd_Click(); // the editor's own write
            e.OKCmd_Click();
            return 1;
        });
        f.EditCmd->click();
    }
    EXPECT_EQ(RevolveOutline().size(), size_t(mirrored));
    f.CancelCmd->click();
    EXPECT_EQ(RevolveOutline(), opened);
    // OK writes the edited outline as one undo step.
    Mdl_RevolveForm& g = Open<Mdl_RevolveForm>();
    {
        ui::ScopedModalRunner runner([](QDialog& d) {
            static_cast<Mdl_EditForm&>(d).MirrorCopy();
            static_cast<Mdl_EditForm&>(d).OKCmd_Click();
            return 1;
        });
        g.EditCmd->click();
    }
    g.OKCmd->click();
    EXPECT_EQ(RevolveOutline().size(), size_t(mirrored));
    EXPECT_EQ(MainWindow::Menu(QStringLiteral("UndoMenu"), 0).Caption(),
              QStringLiteral("元に戻す(&U) 形状プロパティ設定"));
}

// After the section editor closes the preview keeps its picture until the dialog is the active
// window again; then it shows the outline the editor left.
TEST_F(OutlineDialogs, ThePreviewFollowsTheEditedOutlineWhenTheDialogIsActiveAgain) {
    struct Case {
        int32_t kind;
        std::function<Mdl_OutlineForm&()> open;
    };
    const Case cases[] = {{6, [] () -> Mdl_OutlineForm& { return Open<Mdl_RevolveForm>(); }},
                          {7, [] () -> Mdl_OutlineForm& { return Open<Mdl_PullForm>(); }}};
    for (const Case& c : cases) {
        MakeShape(c.kind);
        Mdl_OutlineForm& f = c.open();
        const int32_t opened = Shapes().SectionPointCount;
        const QImage before = f.FormPicture->Image().copy();
        {
            ui::ScopedModalRunner runner([](QDialog& d) {
                static_cast<Mdl_EditForm&>(d).MirrorCopy();
                static_cast<Mdl_EditForm&>(d).OKCmd_Click();
                return 1;
            });
            f.EditCmd->click();
        }
        ASSERT_GT(Shapes().SectionPointCount, opened) << c.kind;
        EXPECT_TRUE(f.FormPicture->Image() == before) << c.kind << ": redrawn before the dialog is active";
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&f, &activate);
        EXPECT_FALSE(f.FormPicture->Image() == before) << c.kind << ": the edited outline is not shown";
        f.CancelCmd->click();
    }
}

// Enter on the smoothing pair does nothing: the dialog stays open with its record.
TEST_F(OutlineDialogs, EnterOnTheSmoothingOptionIsSwallowed) {
    MakeShape(6);
    Mdl_RevolveForm& f = Open<Mdl_RevolveForm>();
    f.show();
    for (int16_t i : {int16_t(1), int16_t(0)}) {
        QRadioButton& option = f.RevolveSmoothingOption(i);
        option.setFocus();
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(&option, &press);
            ASSERT_EQ(Mdl_RevolveForm::InstanceIfLoaded(), &f) << i;
            EXPECT_TRUE(f.isVisible()) << i;
            EXPECT_EQ(CurrentSelection().OpenShapeDialog, 6) << i;
        }
    }
}

TEST_F(OutlineDialogs, TheExtrusionTakesItsSectionOptionOnOk) {
    MakeShape(7);
    const auto& s = CurrentSelection();
    int32_t section = -1;
    Kxi_GetPullParameter(s.ShapeModel, s.ShapeNumber, &section, 0, nullptr, nullptr);
    Mdl_PullForm& f = Open<Mdl_PullForm>();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("押し出しプロパティ"));
    f.SectTypeOption(section == 1 ? 0 : 1).setChecked(true);
    f.OKCmd->click();
    int32_t after = -1;
    Kxi_GetPullParameter(s.ShapeModel, s.ShapeNumber, &after, 0, nullptr, nullptr);
    EXPECT_EQ(after, section == 1 ? 0 : 1);
}

TEST_F(OutlineDialogs, CancelOfARevolutionJustCreatedDeletesIt) {
    Shell().UnitFormat = QStringLiteral("####0.0");
    Shapes().ModelCreateMethod = 0;
    MainWindow::ModelCreate_Click(8);
    Mdl_RevolveForm* f = Mdl_RevolveForm::InstanceIfLoaded();
    ASSERT_NE(f, nullptr) << "the dialog opens right after the creation";
    f->CancelCmd->click();
    EXPECT_FALSE(CurrentSelection().HasShape());
    EXPECT_EQ(Kxi_GetPartsModelIndex(CurrentSelection().LevelPart), -1);
    Shapes().ModelCreateMethod = 1;
}

} // namespace

namespace {

struct Sweep {
    int32_t section = -1;
    std::vector<MDL_MAIN::RoutePoint> route;
    std::vector<int32_t> routeFlags;
    std::vector<SectionPoint> outline;
};

Sweep ReadSweep() {
    const auto& s = CurrentSelection();
    int32_t routes = 0, count = 0;
    Kxi_GetSweepPointNum(s.ShapeModel, s.ShapeNumber, &routes, &count);
    Sweep w;
    w.route.resize(static_cast<size_t>(routes));
    w.routeFlags.resize(static_cast<size_t>(routes));
    w.outline.resize(static_cast<size_t>(count));
    std::vector<int32_t> flags(static_cast<size_t>(count));
    Kxi_GetSweepParameter(s.ShapeModel, s.ShapeNumber, &w.section, routes,
                          reinterpret_cast<KxVec3*>(w.route.data()), w.routeFlags.data(), count,
                          reinterpret_cast<float*>(w.outline.data()), flags.data());
    return w;
}

TEST_F(OutlineDialogs, TheSweepSendsThePathTheEngineHoldsAndItsUndoWritesAtOnce) {
    MakeShape(8);
    const Sweep opened = ReadSweep();
    ASSERT_GE(opened.route.size(), 2u);
    Mdl_SweepForm& f = Open<Mdl_SweepForm>();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("掃引体プロパティ"));
    EXPECT_EQ(CurrentSelection().OpenShapeDialog, 8);
    EXPECT_EQ(f.SelectedRoutePoint, 0);
    EXPECT_TRUE(f.SectTypeOption(opened.section == 1 ? 1 : 0).isChecked());
    // The path changed in the engine meanwhile is what Preview sends.
    const auto& s = CurrentSelection();
    std::vector<MDL_MAIN::RoutePoint> moved = opened.route;
    moved[1].z += 250;
    Kxi_SetSweepPoint(s.ShapeModel, s.ShapeNumber, int32_t(moved.size()),
                      reinterpret_cast<const KxVec3*>(moved.data()), opened.routeFlags.data());
    f.SectTypeOption(opened.section == 1 ? 0 : 1).setChecked(true);
    {
        ui::ScopedModalRunner runner([](QDialog& d) {
            static_cast<Mdl_EditForm&>(d).MirrorCopy();
            static_cast<Mdl_EditForm&>(d).OKCmd_Click();
            return 1;
        });
        f.EditCmd->click();
    }
    f.PreviewCmd->click();
    Sweep now = ReadSweep();
    EXPECT_EQ(now.section, opened.section == 1 ? 0 : 1);
    EXPECT_EQ(now.outline.size(), 2 * opened.outline.size() - 1);
    ASSERT_EQ(now.route.size(), moved.size());
    EXPECT_FLOAT_EQ(now.route[1].z, moved[1].z);
    // Undo puts the opening sweep into the engine at once.
    f.RestoreCmd->click();
    now = ReadSweep();
    EXPECT_EQ(now.section, opened.section);
    EXPECT_EQ(now.outline, opened.outline);
    EXPECT_EQ(now.route, opened.route);
    f.CancelCmd->click();
    EXPECT_EQ(ReadSweep().route, opened.route);
}

} // namespace

namespace {

TEST_F(OutlineDialogs, ThePathPointDialogEditsTheSweepPath) {
    View().DrawLinesMode = 1;
    MakeShape(8);
    const std::vector<MDL_MAIN::RoutePoint> path{
        {0, 0, 0}, {100, 0, 0}, {200, 50, 0}, {300, 50, 100}, {400, 0, 100}};
    const std::vector<int32_t> flags(path.size(), 0);
    SetSweepPath(path, flags);
    Mdl_SweepForm& sweep = Open<Mdl_SweepForm>();
    sweep.RouteCmd->click();
    Mdl_RouteForm* f = Mdl_RouteForm::InstanceIfLoaded();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("経路編集"));
    EXPECT_FALSE(sweep.isVisible()) << "the sweep dialog steps aside";
    EXPECT_EQ(Parts().PathOverlayMode, 1);
    EXPECT_EQ(f->PointText(0).text(), QStringLiteral("1"));
    // Minimising the main window takes the path point dialog along, not the sweep's.
    MainWindowForm::Instance().setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(f->isVisible());
    MainWindowForm::Instance().setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(sweep.isVisible());
    RunFieldCases({{&f->PointText(0), "7", "5", "1～5"},
                   {&f->PointText(0), "abc", "1", "1～5"},
                   {&f->PointText(0), "3", "3", ""},
                   {&f->PointText(1), "2000000", "1000000.0", "-10000000000～1000000"},
                   {&f->PointText(4), "0", "1", "1～20"},
                   {&f->PointText(4), "25", "20", "1～20"}});
    EXPECT_EQ(sweep.SelectedRoutePoint, 2);
    EXPECT_FLOAT_EQ(Shapes().RoutePoints[2].x, 1000000);
    EXPECT_EQ(Shapes().RouteDivisions, 20);
    EXPECT_EQ(Mdl_SweepForm::SegmentPieces(2, 0).size(), 21u);
    Shapes().RouteDivisions = 1;
    const auto straight = Mdl_SweepForm::SegmentPieces(2, 0);
    ASSERT_EQ(straight.size(), 2u);
    EXPECT_EQ(straight[1], Mdl_SweepForm::ProjectRoutePoint(2, Shapes().RoutePoints[1]));
    f->SmoothCmd->click();
    EXPECT_EQ(Shapes().RoutePointFlags[2], 1);
    f->DeleteCmd->click();
    EXPECT_EQ(Shapes().RoutePointCount, 4);
    EXPECT_EQ(sweep.SelectedRoutePoint, 1) << "the point before the deleted one";
    // Preview writes the path; Cancel puts the opening one back and ends the editing.
    f->PreviewCmd->click();
    EXPECT_EQ(ReadSweep().route.size(), 4u);
    f->CancelCmd->click();
    EXPECT_EQ(Mdl_RouteForm::InstanceIfLoaded(), nullptr);
    EXPECT_EQ(Parts().PathOverlayMode, 0);
    EXPECT_TRUE(sweep.isVisible());
    EXPECT_EQ(ReadSweep().route, path);
    // OK keeps the edited path; a path of two points keeps them.
    sweep.RouteCmd->click();
    f = Mdl_RouteForm::InstanceIfLoaded();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->PointText(0).text(), QStringLiteral("1")) << "point 0 selected anew";
    for (int i = 0; i < 5; ++i)
        f->DeleteCmd->click();
    EXPECT_EQ(Shapes().RoutePointCount, 2);
    f->OKCmd->click();
    EXPECT_EQ(ReadSweep().route.size(), 2u);
    // The window box closes the dialog as Cancel does: unloaded, so the next opening starts anew.
    sweep.RouteCmd->click();
    f = Mdl_RouteForm::InstanceIfLoaded();
    ASSERT_NE(f, nullptr);
    f->close();
    EXPECT_EQ(Mdl_RouteForm::InstanceIfLoaded(), nullptr);
    EXPECT_EQ(Parts().PathOverlayMode, 0);
    EXPECT_TRUE(sweep.isVisible());
    // The sweep's own Cancel puts back the path it read.
    sweep.CancelCmd->click();
    EXPECT_EQ(ReadSweep().route, path);
}

// A value typed into a field of the path point dialog and thrown away by Esc or by the title
// bar's close box is not checked on the way out: no range message shows, and the sweep keeps its
// path as it was.
TEST_F(OutlineDialogs, ThePathPointDialogThrowsAValueTypedAndEscapedAway) {
    View().DrawLinesMode = 1;
    MakeShape(8);
    const std::vector<MDL_MAIN::RoutePoint> path{{0, 0, 0}, {100, 0, 0}, {200, 50, 0}};
    SetSweepPath(path, std::vector<int32_t>(path.size(), 0));
    Mdl_SweepForm& sweep = Open<Mdl_SweepForm>();
    const struct {
        CloseBy how;
        int16_t field;
        const char* typed;
    } rows[] = {{CloseBy::Escape, 1, "2000000"},
                {CloseBy::CloseBox, 0, "7"},
                {CloseBy::Escape, 2, "500"},
                {CloseBy::CloseBox, 4, "25"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(CloseByName(row.how)) + ", " + row.typed);
        sweep.RouteCmd->click();
        Mdl_RouteForm* f = Mdl_RouteForm::InstanceIfLoaded();
        ASSERT_NE(f, nullptr);
        const int32_t divisions = Shapes().RouteDivisions;
        tltest::MessageBoxScript boxes({1, 1});
        TypeAndClose(*f, f->PointText(row.field), QString::fromLatin1(row.typed), row.how,
                     *f->CancelCmd);
        EXPECT_EQ(Mdl_RouteForm::InstanceIfLoaded(), nullptr);
        EXPECT_TRUE(boxes.requests().empty())
            << (boxes.requests().empty() ? std::string() : boxes.requests().front().text);
        EXPECT_EQ(ReadSweep().route, path);
        EXPECT_EQ(Shapes().RouteDivisions, divisions);
    }
    sweep.CancelCmd->click();
}

} // namespace

namespace {

// A coordinate typed with more than ten characters before its point is read as the number it
// is: beyond the range it takes the nearer bound after the message, within it the value.
TEST_F(OutlineDialogs, ThePathPointDialogReadsACoordinateOfManyDigitsAsItsNumber) {
    View().DrawLinesMode = 1;
    MakeShape(8);
    SetSweepPath({{0, 0, 0}, {100, 0, 0}, {200, 50, 0}}, std::vector<int32_t>(3, 0));
    Mdl_SweepForm& sweep = Open<Mdl_SweepForm>();
    sweep.RouteCmd->click();
    Mdl_RouteForm* f = Mdl_RouteForm::InstanceIfLoaded();
    ASSERT_NE(f, nullptr);
    const char* range = "-10000000000～1000000";
    RunFieldCases({{&f->PointText(1), "-20000000000", "-10000000000.0", range},
                   {&f->PointText(2), "20000000000.5", "1000000.0", range},
                   {&f->PointText(3), "-5000000000", "-5000000000.0", ""},
                   {&f->PointText(3), "123456789012x", "-5000000000.0", range}});
    const MDL_MAIN::RoutePoint& p = Shapes().RoutePoints[0];
    EXPECT_FLOAT_EQ(p.x, -1e10f);
    EXPECT_FLOAT_EQ(p.y, 1000000);
    EXPECT_FLOAT_EQ(p.z, -5e9f) << "a text that is no number keeps the value";
    f->CancelCmd->click();
    sweep.CancelCmd->click();
}

TEST_F(OutlineDialogs, PressesOnThePathSelectAndInsertPoints) {
    View().DrawLinesMode = 1;
    MakeShape(8);
    const KxVec3 c = TheViewsCentre();
    float factor = 1;
    const float u = FortyPixels(factor);
    const std::vector<MDL_MAIN::RoutePoint> path{{c.x - 4 * u, c.y, c.z},
                                                 {c.x - 2 * u, c.y + u, c.z + u},
                                                 {c.x, c.y, c.z + 2 * u},
                                                 {c.x + 2 * u, c.y + 2 * u, c.z + 4 * u},
                                                 {c.x + 4 * u, c.y, c.z}};
    const std::vector<int32_t> flags(path.size(), 0);
    SetSweepPath(path, flags);
    Mdl_SweepForm& sweep = Open<Mdl_SweepForm>();
    sweep.RouteCmd->click();
    ASSERT_NE(Mdl_RouteForm::InstanceIfLoaded(), nullptr);
    Shapes().RouteDivisions = 1;
    // A press on point 3 selects it; the perspective pane takes no press.
    const QPointF p3 = Mdl_SweepForm::ProjectRoutePoint(2, Shapes().RoutePoints[3]);
    EXPECT_TRUE(sweep.selectPoint(2, float(p3.x() + 2), float(p3.y() - 2)));
    EXPECT_EQ(sweep.SelectedRoutePoint, 3);
    EXPECT_FALSE(sweep.selectPoint(3, float(p3.x()), float(p3.y())));
    EXPECT_EQ(sweep.HitRouteSegment(3, float(p3.x()), float(p3.y())), -1);
    // A press on the segment between points 2 and 3 inserts a corner point 3 with the plan's
    // two coordinates and the height on the line from point 2 to the old point 3.
    const QPointF a = Mdl_SweepForm::ProjectRoutePoint(2, Shapes().RoutePoints[2]);
    const QPointF mid = a + (p3 - a) * 0.25;
    EXPECT_FALSE(sweep.selectPoint(2, float(mid.x()), float(mid.y())));
    sweep.selectLine(2, float(mid.x()), float(mid.y()));
    ASSERT_EQ(Shapes().RoutePointCount, 6);
    EXPECT_EQ(sweep.SelectedRoutePoint, 3);
    EXPECT_EQ(Shapes().RoutePointFlags[3], 0);
    const auto& added = Shapes().RoutePoints[3];
    EXPECT_NEAR(added.x, c.x + 0.5f * u, 0.5f * factor);
    EXPECT_NEAR(added.y, c.y + 0.5f * u, 0.5f * factor);
    EXPECT_NEAR(added.z, c.z + 2.5f * u, 0.5f * factor);
    EXPECT_EQ(Shapes().RoutePoints[4], path[3]) << "the old point 3 moved up";
    // A drag moves it within the plan's axes; the release puts it at the release point.
    const QPointF to = mid + QPointF(10, 10);
    EXPECT_TRUE(sweep.MovePoint(2, float(to.x()), float(to.y())));
    sweep.releasePoint(2, float(to.x()), float(to.y()));
    EXPECT_NEAR(Shapes().RoutePoints[3].z, added.z, 1e-3) << "the plan leaves the height";
    EXPECT_NEAR(Mdl_SweepForm::ProjectRoutePoint(2, Shapes().RoutePoints[3]).x(), to.x(), 1e-2);
    // Drawn on the pane picture with the exclusive-or pen, a second drawing takes the path away.
    View().DrawLinesMode = 0;
    PictureBox* plan = view::Pane(2);
    ASSERT_NE(plan, nullptr);
    const QImage before = plan->Image().copy();
    Mdl_SweepForm::drawRoute(2, false);
    EXPECT_NE(plan->Image(), before) << "the path is drawn";
    Mdl_SweepForm::drawRoute(2, false);
    EXPECT_EQ(plan->Image(), before);
    View().DrawLinesMode = 1;
    Mdl_RouteForm::InstanceIfLoaded()->CancelCmd->click();
    EXPECT_EQ(Shapes().RoutePointCount, 5);
}

// A press finds the path's curve within three pixels of it, in the plan and in the elevation,
// at any zoom of the panes: the reach is a distance on the screen, not in the model.
TEST_F(OutlineDialogs, APressFindsThePathWithinThreePixelsAtAnyZoom) {
    View().DrawLinesMode = 1;
    MakeShape(8);
    float before = 1;
    Kxi_GetUnitFactor(&before);
    for (const float zoom : {1.0f, 8.0f}) {
        Kxi_SetUnitFactor(before * zoom);
        const KxVec3 c = TheViewsCentre();
        float factor = 1;
        const float u = FortyPixels(factor);
        SetSweepPath({{c.x - 2 * u, c.y, c.z}, {c.x + 2 * u, c.y, c.z}}, {0, 0});
        Mdl_SweepForm& sweep = Open<Mdl_SweepForm>();
        sweep.RouteCmd->click();
        ASSERT_NE(Mdl_RouteForm::InstanceIfLoaded(), nullptr);
        Shapes().RouteDivisions = 1;
        struct Case {
            int16_t pane;
            float off; // pixels across the segment, beside a quarter of its length
            int32_t hit;
        } cases[] = {{2, 0, 1}, {2, 2, 1}, {2, -2.5f, 1}, {2, 4, -1}, {2, -6, -1},
                     {0, 0, 1}, {0, 2.5f, 1}, {0, -2, 1},  {0, 4, -1}, {0, 10, -1}};
        for (const Case& k : cases) {
            const QPointF a = Mdl_SweepForm::ProjectRoutePoint(k.pane, Shapes().RoutePoints[0]);
            const QPointF b = Mdl_SweepForm::ProjectRoutePoint(k.pane, Shapes().RoutePoints[1]);
            const QPointF at = a + (b - a) * 0.25 + QPointF(0, k.off);
            EXPECT_EQ(sweep.HitRouteSegment(k.pane, float(at.x()), float(at.y())), k.hit)
                << "zoom " << zoom << " pane " << k.pane << " offset " << k.off;
        }
        Mdl_RouteForm::InstanceIfLoaded()->CancelCmd->click();
        sweep.CancelCmd->click();
    }
    Kxi_SetUnitFactor(before);
}

} // namespace

namespace {

// A press on the path that never saw its release (the window ended in the middle of a drag) is
// gone with the shapes' values: a move afterwards is no drag, as at the start.
TEST_F(OutlineDialogs, APressLeftOnThePathIsGoneAfterTheReset) {
    MakeShape(8);
    SetSweepPath({{0, 0, 0}, {100, 0, 0}}, {0, 0});
    Mdl_SweepForm& sweep = Open<Mdl_SweepForm>();
    sweep.RouteCmd->click();
    ASSERT_NE(Mdl_RouteForm::InstanceIfLoaded(), nullptr);
    const QPointF p = Mdl_SweepForm::ProjectRoutePoint(2, Shapes().RoutePoints[0]);
    const float x = float(p.x()), y = float(p.y());
    constexpr int16_t kPress = 0, kMove = 1, kLeft = 1;
    const bool moveAtStart = Mdl_SweepForm::OfferPaneMouse(kMove, 2, kLeft, x + 20, y + 20);
    EXPECT_FALSE(moveAtStart) << "a move without a press is no drag";
    EXPECT_TRUE(Mdl_SweepForm::OfferPaneMouse(kPress, 2, kLeft, x, y));
    ResetShapesState();
    EXPECT_EQ(Mdl_SweepForm::OfferPaneMouse(kMove, 2, kLeft, x + 20, y + 20), moveAtStart);
}

// With the exclusive-or drawing the marks are a cross of width 2 at a corner point and two
// circles of radius 2 and 3 at a smooth one, in the selected point's colour or the path's; a
// second drawing takes each away.
TEST_F(OutlineDialogs, TheExclusiveOrMarksAreWideCrossesAndDoubleCircles) {
    View().DrawLinesMode = 1;
    MakeShape(8);
    const KxVec3 c = TheViewsCentre();
    float factor = 1;
    const float u = FortyPixels(factor);
    const std::vector<MDL_MAIN::RoutePoint> path{{c.x - 2 * u, c.y, c.z}, {c.x + 2 * u, c.y, c.z}};
    const std::vector<int32_t> flags{0, 1};
    SetSweepPath(path, flags);
    Mdl_SweepForm& sweep = Open<Mdl_SweepForm>();
    sweep.RouteCmd->click();
    ASSERT_EQ(sweep.SelectedRoutePoint, 0);
    View().DrawLinesMode = 0;
    PictureBox* plan = view::Pane(2);
    ASSERT_NE(plan, nullptr);
    struct Case {
        int32_t index;
        QRgb pen; // RGB of the exclusive-or pen
    };
    for (const Case& k : {Case{0, qRgb(160, 80, 160)}, Case{1, qRgb(160, 160, 80)}}) {
        SCOPED_TRACE(k.index);
        const QPoint at =
            Mdl_SweepForm::ProjectRoutePoint(2, Shapes().RoutePoints[size_t(k.index)]).toPoint();
        const QImage before = plan->Image().copy();
        Mdl_SweepForm::DrawRoutePointMark(2, k.index, 0);
        const QImage after = plan->Image().copy();
        auto changed = [&](int dx, int dy) {
            return before.pixel(at.x() + dx, at.y() + dy) != after.pixel(at.x() + dx, at.y() + dy);
        };
        int count = 0;
        for (int dy = -5; dy <= 5; ++dy)
            for (int dx = -5; dx <= 5; ++dx)
                if (changed(dx, dy)) {
                    ++count;
                    EXPECT_EQ((before.pixel(at.x() + dx, at.y() + dy) ^ after.pixel(at.x() + dx, at.y() + dy)) &
                                  0xFFFFFF,
                              k.pen & 0xFFFFFF);
                }
        if (k.index == 0) {
            EXPECT_GE(count, 16) << "two diagonals of width 2";
        } else {
            EXPECT_TRUE(changed(2, 0) && changed(3, 0) && changed(0, -2) && changed(0, 3));
            EXPECT_FALSE(changed(4, 0) || changed(0, 0) || changed(1, 0));
        }
        EXPECT_EQ(plan->DrawWidth(), 1);
        Mdl_SweepForm::DrawRoutePointMark(2, k.index, 0);
        EXPECT_EQ(plan->Image(), before);
    }
    View().DrawLinesMode = 1;
    Mdl_RouteForm::InstanceIfLoaded()->CancelCmd->click();
}

} // namespace

TEST_F(OutlineDialogs, TheRevolutionsRangeAndSmoothingCaptionsGoByTheirOwnNames) {
    MakeShape(6);
    Mdl_RevolveForm& f = Open<Mdl_RevolveForm>();
    EXPECT_EQ(f.Label4(3).text(), QStringLiteral("始角"));
    EXPECT_EQ(f.Label3(2).text(), QStringLiteral("終角"));
    ASSERT_NE(f.Label1, nullptr);
    EXPECT_EQ(f.Label1->text(), QStringLiteral("ｽﾑｰｼﾞﾝｸﾞﾌﾗｸﾞ"));
    EXPECT_TRUE(f.RevolveSmoothingFrame->isAncestorOf(f.Label1)) << "the caption of the smoothing pair";
}

namespace {

void OutlineDialogs::OpenExclusiveOrPath() {
    View().DrawLinesMode = 0;
    MakeShape(8);
    const KxVec3 c = pathCentre = TheViewsCentre();
    float factor = 1;
    const float u = pathUnit = FortyPixels(factor);
    SetSweepPath({{c.x - 4 * u, c.y, c.z}, {c.x - u, c.y + u, c.z}, {c.x + u, c.y - u, c.z},
                  {c.x + 4 * u, c.y, c.z}},
                 {0, 1, 0, 0});
    pathSweep = &Open<Mdl_SweepForm>();
    pathSweep->RouteCmd->click();
    ASSERT_NE(Mdl_RouteForm::InstanceIfLoaded(), nullptr);
    Shapes().RouteDivisions = 4;
    pathPlan = view::Pane(2);
    ASSERT_NE(pathPlan, nullptr);
    QW_MAIN::RedrawView(2, false);
}

// In the exclusive-or drawing a drag touches only the point's marks, and the release draws the
// curve pieces that depend on the point anew: the plan then shows what a full drawing shows.
TEST_F(OutlineDialogs, AnExclusiveOrDragMovesTheMarksAndTheReleaseMendsTheCurve) {
    ASSERT_NO_FATAL_FAILURE(OpenExclusiveOrPath());
    const QImage start = pathPlan->Image().copy();
    const QPointF first = Mdl_SweepForm::ProjectRoutePoint(2, Shapes().RoutePoints[0]);
    const QPointF from = Mdl_SweepForm::ProjectRoutePoint(2, Shapes().RoutePoints[1]);
    const QPointF to = from + QPointF(25, 30);
    EXPECT_TRUE(pathSweep->selectPoint(2, float(from.x()), float(from.y())));
    EXPECT_TRUE(pathSweep->MovePoint(2, float(to.x()), float(to.y())));
    // Only about the old and the new place of the point did the picture change, and about the
    // first point, whose mark turned from the selected colour to the plain one.
    const QImage moved = pathPlan->Image().copy();
    int changed = 0, elsewhere = 0;
    for (int y = 0; y < moved.height(); ++y)
        for (int x = 0; x < moved.width(); ++x)
            if (moved.pixel(x, y) != start.pixel(x, y)) {
                ++changed;
                const QPointF at(x, y);
                const bool near = (at - from).manhattanLength() <= 10 ||
                                  (at - to).manhattanLength() <= 10 ||
                                  (at - first).manhattanLength() <= 10;
                elsewhere += near ? 0 : 1;
            }
    EXPECT_GT(changed, 0) << "the marks follow the drag";
    EXPECT_EQ(elsewhere, 0) << "the drag drew more than the point's marks";
    pathSweep->releasePoint(2, float(to.x()), float(to.y()));
    const QImage released = pathPlan->Image().copy();
    QW_MAIN::RedrawView(2, false);
    EXPECT_EQ(released, pathPlan->Image())
        << "the release left the curve otherwise than a full drawing";
    Mdl_RouteForm::InstanceIfLoaded()->CancelCmd->click();
    View().DrawLinesMode = 1;
}

// In the exclusive-or drawing each change of the path point dialog takes the path away from the
// panes' pictures and draws it anew: after each, the plan shows what a full drawing shows.
TEST_F(OutlineDialogs, ThePathPointDialogsExclusiveOrChangesLeaveAFullDrawingsPicture) {
    ASSERT_NO_FATAL_FAILURE(OpenExclusiveOrPath());
    Mdl_RouteForm* f = Mdl_RouteForm::InstanceIfLoaded();
    auto commit = [f](int16_t field, const QString& text) {
        f->PointText(field).setText(text);
        f->PointText_Commit(field);
    };
    const struct {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"point 2 chosen", [&] { commit(0, QStringLiteral("2")); }},
        {"its x typed",
         [&] { commit(1, QString::number(double(pathCentre.x + 2 * pathUnit), 'f', 1)); }},
        {"three pieces a segment", [&] { commit(4, QStringLiteral("3")); }},
        {"the point made a corner", [&] { f->SmoothCmd->click(); }},
        {"undo", [&] { f->RestoreCmd->click(); }},
    };
    for (const auto& step : steps) {
        const QImage before = pathPlan->Image().copy();
        step.change();
        const QImage after = pathPlan->Image().copy();
        QW_MAIN::RedrawView(2, false);
        EXPECT_NE(after, before) << step.what << " drew nothing";
        EXPECT_EQ(after, pathPlan->Image())
            << step.what << " left the plan otherwise than a full drawing";
    }
    f->CancelCmd->click();
    View().DrawLinesMode = 1;
}

} // namespace
