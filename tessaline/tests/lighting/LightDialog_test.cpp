// The light helpers and the light dialog on a loaded main window without drawing: colour
// conversion, the field rules of the pages, Cancel after edits and a loaded light set, a light
// set's round trip, the dialog's undo record and the sun direction dialog's registry values.
#include "../ui/MainWindowFixture.h"
#include "../window/SampleRoomPicks.h"
#include "LightPagesExpect.h"

#include "lighting/LIT_MAIN.h"
#include "lighting/Lit_MainForm2.h"
#include "lighting/Lit_NewForm.h"
#include "lighting/Lit_SunDirect.h"
#include "lighting/SunPosition.h"
#include "parts/LEV_PRT.h"
#include "parts/Lev_WindowForm.h"
#include "parts/PartsState.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"
#include "view/QW_UTIL_vectors.h"
#include "../ui/RegistryValues.h"

#include <qtforms/CommonDialogs.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt_convert.h>
#include <qtforms/RunModal.h>
#include <tltest/responders.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cmath>

using namespace tessaline;
using tessaline::testing::LoadedMainWindow;

namespace {

TEST(LightColour, RgbToHsvAndBack) {
    struct Row {
        float r, g, b, h, s, v;
    };
    const Row rows[] = {
        {1, 1, 1, 0, 0, 100},        {0, 0, 0, 0, 0, 0},        {0, 0, 1, 240, 100, 100},
        {1, 0, 1, 300, 100, 100},    {1, 0, 0, 0, 100, 100},    {0, 1, 0, 120, 100, 100},
        {0.5f, 0.25f, 0, 30, 100, 50}, {0.6f, 0.6f, 0.6f, 0, 0, 60},
    };
    for (const Row& row : rows) {
        float h = -1, s = -1, v = -1;
        ASSERT_TRUE(LIT_MAIN::RgbToHsv(row.r, row.g, row.b, h, s, v));
        EXPECT_NEAR(h, row.h, 1e-3) << row.r << "," << row.g << "," << row.b;
        EXPECT_NEAR(s, row.s, 1e-3);
        EXPECT_NEAR(v, row.v, 1e-3);
        float r = -1, g = -1, b = -1;
        ASSERT_TRUE(LIT_MAIN::HsvToRgb(h, s, v, r, g, b));
        EXPECT_NEAR(r, row.r, 1e-5);
        EXPECT_NEAR(g, row.g, 1e-5);
        EXPECT_NEAR(b, row.b, 1e-5);
    }
    // Out of range leaves the outputs untouched.
    float h = 7, s = 7, v = 7, r = 7, g = 7, b = 7;
    EXPECT_FALSE(LIT_MAIN::RgbToHsv(1.2f, 0, 0, h, s, v));
    EXPECT_FALSE(LIT_MAIN::HsvToRgb(0, 101, 50, r, g, b));
    EXPECT_FALSE(LIT_MAIN::HsvToRgb(361, 50, 50, r, g, b));
    EXPECT_EQ(h + s + v + r + g + b, 42);
    // Hue 360 is the colour of hue 0; saturation 0 gives a grey.
    float r0, g0, b0, r1, g1, b1;
    LIT_MAIN::HsvToRgb(0, 80, 90, r0, g0, b0);
    LIT_MAIN::HsvToRgb(360, 80, 90, r1, g1, b1);
    EXPECT_FLOAT_EQ(r0, r1);
    EXPECT_FLOAT_EQ(g0, g1);
    EXPECT_FLOAT_EQ(b0, b1);
    LIT_MAIN::HsvToRgb(200, 0, 40, r0, g0, b0);
    EXPECT_FLOAT_EQ(r0, g0);
    EXPECT_FLOAT_EQ(g0, b0);
}

TEST(SunPosition, DirectionAndElevationForTheTable) {
    struct Row {
        int32_t prefecture, season;
        float clock;
        double north;
        float direction, elevation;
    };
    const Row rows[] = {
        {12, 6, 12 * 3600, 0, -109.09f, 77.43f}, {12, 0, 12 * 3600, 0, -97.65f, 54.35f},
        {12, 18, 12 * 3600, 0, -94.76f, 30.99f}, {12, 0, 9 * 3600, 0, -34.11f, 38.26f},
        {12, 0, 15 * 3600, 0, -153.63f, 32.00f}, {12, 0, 20 * 3600, 0, 158.32f, -27.45f},
        {12, 18, 4 * 3600, 0, -6.55f, -33.58f},  {46, 6, 12 * 3600, 0, -19.63f, 82.61f},
        {29, 0, 12 * 3600, 0, -90.18f, 55.86f},  {12, 0, 9 * 3600, 30, -64.11f, 38.26f},
        {12, 0, 10 * 3600, 0, -50.48f, 47.33f},
    };
    for (const Row& row : rows) {
        const Prefecture& p = PrefectureAt(row.prefecture);
        float dir = 999, ele = 999;
        ASSERT_TRUE(CalcSunDirectionWithNorth(p.latitude, p.longitude, row.season, row.clock,
                                              row.north, dir, ele));
        EXPECT_NEAR(dir, row.direction, 0.006) << row.prefecture << " " << row.clock;
        EXPECT_NEAR(ele, row.elevation, 0.006) << row.prefecture << " " << row.clock;
    }
    // Tokyo's correction is a whole 1068 s: at 11:42:12 the sun stands on the meridian, its
    // azimuth has no value and the caller's angles stay as they were, in every season.
    const Prefecture& tokyo = PrefectureAt(kTokyoIndex);
    for (int32_t season : {0, 6, 18}) {
        float dir = 12.5f, ele = -7.25f;
        EXPECT_FALSE(CalcSunDirectionWithNorth(tokyo.latitude, tokyo.longitude, season,
                                               43200 - 1068, 0, dir, ele))
            << season;
        EXPECT_EQ(dir, 12.5f) << season;
        EXPECT_EQ(ele, -7.25f) << season;
    }
    LocationDB db;
    EXPECT_EQ(db.Count(), 0);
    ASSERT_TRUE(db.Initialize());
    EXPECT_EQ(db.Count(), 47);
    EXPECT_EQ(db.name(12), QStringLiteral("東京"));
    EXPECT_FLOAT_EQ(db.Latitude(46), 26.13f);
    EXPECT_EQ(db.name(47), QString());
    EXPECT_EQ(db.Longitude(47), 0);
}

TEST(LightHelpers, StandardLightsAndTheLightPartsTable) {
    LIT_MAIN::ResetStateForTests();
    LIT_MAIN::StoreLightPartsIndex(7, 40);
    EXPECT_EQ(LIT_MAIN::GetLightPartsIndex(7), 40);
    LIT_MAIN::StoreLightPartsIndex(7, -1); // a room below 0 stores nothing
    EXPECT_EQ(LIT_MAIN::GetLightPartsIndex(7), 40);
    LIT_MAIN::state().LightPartsTable[QStringLiteral("L8")] = QStringLiteral("Rxx");
    EXPECT_EQ(LIT_MAIN::GetLightPartsIndex(8), -1);
    EXPECT_EQ(LIT_MAIN::GetLightPartsIndex(9), -1);
    LIT_MAIN::ClearLightPartsTable();
    EXPECT_EQ(LIT_MAIN::GetLightPartsIndex(7), -1);
    const KxLightRecord sub2 = LIT_MAIN::SubLight2Record();
    EXPECT_EQ(sub2.kind, LIT_MAIN::kPointLight);
    EXPECT_FLOAT_EQ(sub2.location[0], 315000);
    EXPECT_FLOAT_EQ(sub2.attenuation[0], 1);
}

// The dials' pointer: a red wedge from the centre to the rim (angle 0 to the right, angles
// growing counter-clockwise), painted with a solid red fill that is made transparent again, so
// that the dial's next figures are not filled.
TEST(LightHelpers, TheDialPointerIsARedWedgeFromTheCentreToTheRim) {
    const QColor red(255, 0, 0), white(255, 255, 255);
    struct Row {
        float angle;
        QPoint onWedge, opposite;
    };
    // A 100 x 80 dial, centre (50, 40): the wedge reaches x 100 or 0, y 0 or 80.
    const Row rows[] = {
        {0, {92, 40}, {8, 40}},
        {90, {50, 4}, {50, 76}},
        {180, {8, 40}, {92, 40}},
        {-90, {50, 76}, {50, 4}},
        {45, {78, 17}, {22, 63}},
    };
    for (const Row& row : rows) {
        PictureBox dial;
        dial.resize(100, 80);
        dial.SetBackColor(rt::RGB(255, 255, 255));
        // A caller's own blue fill is not the pointer's, and is not left behind.
        dial.SetFillColor(rt::RGB(0, 0, 255));
        dial.SetFillStyle(PictureBox::vbFSSolid);
        LIT_MAIN::DrawAnglePointer(dial, 50, 40, row.angle);
        EXPECT_EQ(dial.Image().pixelColor(row.onWedge), red) << row.angle;
        EXPECT_EQ(dial.Image().pixelColor(row.opposite), white) << row.angle;
        EXPECT_EQ(dial.FillStyle(), PictureBox::vbFSTransparent) << row.angle;
    }
    // The polygon helper paints the flat point list with whatever brush the picture holds.
    struct Brush {
        int16_t style;
        QColor inside;
    };
    const Brush brushes[] = {{PictureBox::vbFSTransparent, white},
                             {PictureBox::vbFSSolid, QColor(0, 0, 255)}};
    for (const Brush& b : brushes) {
        PictureBox p;
        p.resize(40, 40);
        p.SetBackColor(rt::RGB(255, 255, 255));
        p.SetFillColor(rt::RGB(0, 0, 255));
        p.SetFillStyle(b.style);
        LIT_MAIN::FillPolygon(p, {2.4f, 2.4f, 30.6f, 2.4f, 30.6f, 30.6f, 2.4f, 30.6f});
        EXPECT_EQ(p.Image().pixelColor(16, 16), b.inside) << b.style;
        EXPECT_EQ(p.Image().pixelColor(35, 35), white) << b.style;
    }
}

// The light-model switch reads back whatever value was stored, a negative one too: the
// engine's result is the value itself and is not taken for a failure.
TEST(LightHelpers, TheLightModelSwitchReadsBackItsValue) {
    const int32_t before = LIT_MAIN::GetLightEnvSwitch();
    for (int32_t on : {1, 0, 2, -1}) {
        LIT_MAIN::SetShowLightModels(on);
        EXPECT_EQ(LIT_MAIN::GetLightEnvSwitch(), on);
    }
    LIT_MAIN::SetShowLightModels(before);
}

// An entry past the list's bounds grows both the list and its saved copy by ten, keeping the
// entries already there; each entry reads its light from the engine.
TEST_F(LoadedMainWindow, TheLightListGrowsByTenKeepingItsEntries) {
    LIT_MAIN::ResetStateForTests();
    auto& s = LIT_MAIN::state();
    s.LightEntryCapacity = 1;
    s.LightEntries.resize(2);
    s.SavedLightEntries.resize(2);
    const int32_t lights[] = {0, Kxi_CreateLight(), Kxi_CreateLight()};
    const char* names[] = {"一", "二", "三"};
    for (int i = 1; i < 3; ++i)
        Kxi_SetLightName(lights[i], names[i]);
    for (int i = 0; i < 3; ++i)
        LIT_MAIN::AddLightEntry(lights[i], QString::fromUtf8(names[i]));
    EXPECT_EQ(s.LightEntryCount, 3);
    EXPECT_EQ(s.LightEntryCapacity, 11);
    EXPECT_EQ(s.LightEntries.size(), 12u);
    EXPECT_EQ(s.SavedLightEntries.size(), 12u);
    for (int i = 0; i < 3; ++i) {
        const LightEntry& e = s.LightEntries[static_cast<size_t>(i)];
        EXPECT_EQ(e.light, lights[i]) << i;
        EXPECT_EQ(s.SavedLightEntries[static_cast<size_t>(i)].light, lights[i]) << i;
        char engineName[512] = {};
        Kxi_GetLightName(lights[i], engineName);
        EXPECT_EQ(e.name, QString::fromUtf8(engineName)) << i << ": the engine's name";
    }
}

// The dialog open on the window's new model, with an own light of its own to edit.
class LightDialogOpen : public LoadedMainWindow {
protected:
    void SetUp() override {
        LoadedMainWindow::SetUp();
        if (HasFatalFailure())
            return;
        // The lights of a new scene: the sun and the sub light, then one of the user's.
        QString probe;
        char buf[512] = {};
        Kxi_GetTopLightIndex(buf);
        if (Kxi_GetNextLightIndex(buf) < 0)
            LIT_MAIN::CreateSubLight(-1);
        (void)probe;
        QString name = QStringLiteral("読書灯");
        added_ = LIT_MAIN::CreateNewLight(name);
        ASSERT_GE(added_, 0);
        levels_ = Undo().UndoLevel();
        LIT_MAIN::OpenLightDialog(0);
        d_ = Lit_MainForm2::InstanceIfLoaded();
        ASSERT_NE(d_, nullptr);
        row_ = RowOf(added_);
        ASSERT_GE(row_, 2);
        d_->LightList->setCurrentRow(row_);
    }
    int RowOf(int32_t light) const {
        auto& s = LIT_MAIN::state();
        for (int i = 0; i < s.LightEntryCount; ++i)
            if (s.LightEntries[static_cast<size_t>(i)].light == light)
                return i;
        return -1;
    }
    LightEntry& Entry() { return LIT_MAIN::state().LightEntries[static_cast<size_t>(row_)]; }
    static KxLightRecord Engine(int32_t light) {
        KxLightRecord r{};
        QString name;
        LIT_MAIN::ReadLight(light, r, name);
        return r;
    }
    int32_t added_ = -1, levels_ = 0;
    int row_ = -1;
    Lit_MainForm2* d_ = nullptr;
};

// A drag in a view pane while the light dialog is open carries the current light with the
// pointer, and the dialog's position fields show where it went.
TEST_F(LightDialogOpen, ALightDraggedInAPaneFollowsThePointer) {
    ASSERT_EQ(Shell().CommandMode, CommandMode::LightDialog);
    ASSERT_EQ(LIT_MAIN::state().CurrentLightEntry, row_);
    const KxLightRecord before = Engine(added_);
    KxVec3 from{}, to{};
    Kxi_GetVirtualCoordinates(0, 60, 60, &from);
    Kxi_GetVirtualCoordinates(0, 140, 60, &to);
    ASSERT_GT(std::fabs(to.x - from.x), 1.0f);
    e2e::Drag(view::Pane(0), QPoint(60, 60), QPoint(140, 60));
    const KxLightRecord after = Engine(added_);
    EXPECT_NEAR(after.location[0] - before.location[0], to.x - from.x, 0.5f)
        << "the light goes where the pointer goes";
    EXPECT_NEAR(d_->XYZValue(0).text().toFloat(), after.location[0], 0.5f);
}

// The light's record keeps its location in millimetres; the dialog's position fields show and
// take it in the unit the user works in, in that unit's length format.
TEST_F(LightDialogOpen, TheLocationIsShownAndTakenInTheDisplayUnit) {
    const QString format = Shell().UnitFormat;
    const float step = Shell().UnitStep;
    for (const tessaline::testing::LocationInUnit& row : tessaline::testing::kLocationsInUnits) {
        SCOPED_TRACE(row.format);
        Kxi_SetUnit(row.unit);
        QW_MAIN::SetUnitFormat(QString::fromLatin1(row.format), row.step);
        Entry().record.location[0] = 1200;
        LIT_MAIN::ShowLightPosition(row_);
        EXPECT_EQ(d_->XYZValue(0).text(), QString::fromLatin1(row.shownX));

        d_->XYZValue(2).setText(QString::fromLatin1(row.typedZ));
        d_->XYZValue_LostFocus(2);
        EXPECT_NEAR(Entry().record.location[2], row.keptZ, 0.01f);
        EXPECT_NEAR(Engine(added_).location[2], row.keptZ, 0.01f);
        EXPECT_NEAR(Engine(added_).location[0], 1200, 0.01f);
    }
    Kxi_SetUnit(KX_UNIT_MM);
    QW_MAIN::SetUnitFormat(format, step);
}

// The ambient field shows the level times 100 in the run time's general number form; its slider
// takes the whole number of the field.
TEST_F(LightDialogOpen, TheAmbientFieldShowsTheLevelInTheGeneralForm) {
    for (const auto& c : tessaline::testing::kAmbientShown) {
        Entry().record.ambientLevel = c.level;
        LIT_MAIN::ShowLightInDialog(row_);
        EXPECT_EQ(d_->HSVValue(3).text(), QString::fromLatin1(c.shown)) << c.level;
        EXPECT_EQ(d_->HSVSlider(3).value(), c.slider) << c.level;
    }
}

// 6670 x 3622 twips, with every control of every page inside it.
TEST_F(LightDialogOpen, TheDialogHasItsDesignedSizeAndHoldsItsControls) {
    QApplication::processEvents();
    EXPECT_EQ(d_->size(), QSize(6670 / 15, 3622 / 15))
        << "laid out at " << d_->minimumSizeHint().width() << " x "
        << d_->minimumSizeHint().height();
    for (int16_t page = 0; page < 3; ++page) {
        d_->Lit_Tab->setCurrentIndex(page);
        QApplication::processEvents();
        for (QWidget* w : d_->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(d_) || w->objectName().isEmpty())
                continue;
            const QRect r(w->mapTo(d_, QPoint(0, 0)), w->size());
            EXPECT_TRUE(d_->rect().contains(r))
                << w->objectName().toStdString() << " at " << r.x() << "," << r.y() << " "
                << r.width() << "x" << r.height() << " on page " << page;
            EXPECT_GE(w->width(), w->minimumSizeHint().width()) << w->objectName().toStdString();
            EXPECT_GE(w->height(), w->minimumSizeHint().height()) << w->objectName().toStdString();
        }
    }
}

// The last page: the attenuation panel in its corner, the shadow panel straight below it.
TEST_F(LightDialogOpen, TheLastPagesPanelsStandInItsCornerOneBelowTheOther) {
    d_->Lit_Tab->setCurrentIndex(2);
    QApplication::processEvents();
    const QRect top = d_->EtcProVerCtrls->geometry(), below = d_->EtcShadowCtrls->geometry();
    EXPECT_TRUE(d_->EtcProVerCtrls->isVisibleTo(d_));
    EXPECT_TRUE(d_->EtcProVerCtrls->isEnabled());
    EXPECT_EQ(top.topLeft(), QPoint(0, 0));
    EXPECT_EQ(below.left(), 0);
    EXPECT_EQ(below.top(), top.bottom() + 1);
}

// A part's light moved in the dialog keeps its new place in the part where the perspective pane
// draws with library type 1; with any other the part puts it back where it held it.
TEST_F(LightDialogOpen, APartsLightKeepsAnEditedPlaceOnlyWithTheFirstLibrary) {
    const int32_t lamp = Kxi_CreateChildParts(0);
    const KxVec3 place{1000, 500, 0}, rot{0, 0, 0}, one{1, 1, 1};
    Kxi_SetPartsOffset(lamp, &place, &rot, &one);
    Kxi_SetLightParts(added_, lamp);
    Kxi_SetPartsLightIndex(lamp, added_);
    const int32_t library = Shell().PerspectiveLibraryType;
    struct Case {
        int32_t library;
        bool kept;
    };
    const Case cases[] = {{1, true}, {2, false}, {3, false}, {1, true}};
    float x = 1500;
    for (const Case& c : cases) {
        QW_MAIN::SetPerspectiveLibraryType(c.library);
        // Where the part holds its light now.
        Kxi_CalcPartsLightOffsetLocal(lamp);
        const float held = Engine(added_).location[0];
        x += 250;
        Entry().record.location[0] = x;
        d_->ApplyLight(row_);
        EXPECT_NEAR(Engine(added_).location[0], c.kept ? x : held, 0.5) << c.library;
    }
    QW_MAIN::SetPerspectiveLibraryType(library);
    Kxi_SetPartsLightIndex(lamp, -1);
}

TEST_F(LightDialogOpen, MinimisingTheMainWindowHidesTheDialogAndRestoringShowsIt) {
    ASSERT_TRUE(d_->isVisible());
    MainWindowForm::Instance().setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(d_->isVisible());
    MainWindowForm::Instance().setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(d_->isVisible());
    EXPECT_EQ(d_->LightList->currentRow(), row_) << "the same opening, not a new one";
    // A closed dialog stays closed.
    d_->CancelCmd->click();
    ASSERT_EQ(Shell().LightDialogOpen, 0);
    MainWindowForm::Instance().setWindowState(Qt::WindowMinimized);
    MainWindowForm::Instance().setWindowState(Qt::WindowNoState);
    Lit_MainForm2* again = Lit_MainForm2::InstanceIfLoaded();
    EXPECT_TRUE(!again || !again->isVisible());
}

TEST_F(LightDialogOpen, FieldRulesOfThePages) {
    struct Row {
        const char* field;
        const char* typed;
        const char* shown;
        int messages; // range messages expected
        float value;  // what the entry (and the engine) then holds
    };
    const Row rows[] = {
        {"direction", "540", "180.00", 0, 180},
        {"direction", "-190", "170.00", 0, 170},
        {"direction", "360", "0.00", 0, 0},
        // As large as the field lets through: wrapped by the exact remainder, at once.
        {"direction", "1000000000", "-80.00", 0, -80},
        {"direction", "9000000000", "-152.00", 0, -152},
        {"direction", "-999999999", "80.00", 0, 80},
        {"direction", "-1000.5", "79.50", 0, 79.5},
        {"direction", "181", "-179.00", 0, -179},
        {"direction", "abc", "", 1, -179},
        {"elevation", "100", "90.00", 0, 90},
        {"elevation", "-95", "-90.00", 0, -90},
        {"elevation", "x", "", 1, -90},
        {"angle", "120", "90.00", 0, 90},
        {"angle", "-5", "0.00", 0, 0},
        {"angle", "abc", "0.00", 0, 0},
        {"hue", "400", "360", 1, 360},
        {"hue", "letters", "0", 0, 0},
        {"hue", "12.5", "12", 0, 12},
        {"hue", "13.5", "14", 0, 14},
        {"saturation", "150", "100", 1, 100},
    };
    for (const Row& row : rows) {
        std::vector<int32_t> answers(static_cast<size_t>(row.messages), 1);
        tltest::MessageBoxScript boxes(answers);
        const QString field = QString::fromLatin1(row.field);
        QLineEdit* box = field == u"direction"   ? d_->DirectionValue
                         : field == u"elevation" ? d_->ElevationValue
                         : field == u"angle"     ? d_->AngleValue
                         : field == u"hue"       ? &d_->HSVValue(0)
                                                 : &d_->HSVValue(1);
        box->setText(QString::fromLatin1(row.typed));
        if (field == u"direction")
            d_->DirectionValue_LostFocus();
        else if (field == u"elevation")
            d_->ElevationValue_LostFocus();
        else if (field == u"angle")
            d_->AngleValue_LostFocus();
        else
            d_->HSVValue_LostFocus(field == u"hue" ? 0 : 1);
        ASSERT_EQ(boxes.requests().size(), size_t(row.messages)) << row.field << " " << row.typed;
        if (row.messages) {
            EXPECT_EQ(boxes.requests()[0].title, "入力値範囲オーバー");
            if (field == u"hue") {
                EXPECT_EQ(boxes.requests()[0].text, "入力値は 0～360 の範囲で指定してください");
            }
        }
        if (row.shown[0]) {
            EXPECT_EQ(box->text(), QString::fromLatin1(row.shown)) << row.field << " " << row.typed;
        }
        const KxLightRecord engine = Engine(added_);
        if (field == u"direction") {
            EXPECT_FLOAT_EQ(Entry().record.heading, row.value) << row.typed;
            EXPECT_FLOAT_EQ(engine.heading, row.value);
        } else if (field == u"elevation") {
            EXPECT_FLOAT_EQ(Entry().record.elevation, row.value) << row.typed;
        } else if (field == u"angle") {
            EXPECT_FLOAT_EQ(engine.spotAngle, row.value) << row.typed;
        } else {
            EXPECT_EQ(d_->HSVSlider(field == u"hue" ? 0 : 1).value(), int(row.value)) << row.typed;
        }
    }
    // Hue 120 at full saturation and value is pure green in the engine.
    d_->HSVValue(1).setText(QStringLiteral("100"));
    d_->HSVValue_LostFocus(1);
    d_->HSVValue(2).setText(QStringLiteral("100"));
    d_->HSVValue_LostFocus(2);
    d_->HSVValue(0).setText(QStringLiteral("120"));
    d_->HSVValue_LostFocus(0);
    const KxLightRecord green = Engine(added_);
    EXPECT_NEAR(green.diffuse[0], 0, 1e-6);
    EXPECT_NEAR(green.diffuse[1], 1, 1e-6);
    EXPECT_NEAR(green.diffuse[2], 0, 1e-6);
    EXPECT_TRUE(d_->RestoreCmd->isEnabled());
    d_->CancelCmd_Click();
}

// The sun direction dialog hands its angles over as texts of every digit a single holds, so the
// fields round them once, to their two decimals.
TEST_F(LightDialogOpen, TheSunsAnglesAreRoundedOnceByTheFields) {
    float direction = 123.4449f, elevation = 12.34499f;
    d_->Lit_SetDirection(direction);
    d_->Lit_SetElevation(elevation);
    EXPECT_EQ(d_->DirectionValue->text(), QStringLiteral("123.44"));
    EXPECT_EQ(d_->ElevationValue->text(), QStringLiteral("12.34"));
    EXPECT_FLOAT_EQ(Entry().record.heading, 123.44f);
    EXPECT_FLOAT_EQ(Entry().record.elevation, 12.34f);
    d_->CancelCmd_Click();
}

// The light dialog's sun button: OK aims the chosen light at the sun of the place, season and
// hour through the dialog's own boxes and keeps the three choices. A refused OK then the close
// box leaves the light, the choices and the angles of the last good OK as they were, and the
// dialog's answer stays that of the OK it tried.
TEST_F(LightDialogOpen, TheSunButtonAimsTheLightAndARefusedOkChangesNothing) {
    auto value = [](const char* name) { return tessaline::testing::EnvironmentValue(name, -99); };
    // A parallel light, on the page of its direction.
    d_->LightType->setCurrentIndex(0);
    d_->LightType_Click();
    d_->Lit_Tab->setCurrentIndex(1);
    ASSERT_TRUE(d_->SunDirect->isVisible());
    ASSERT_TRUE(d_->SunDirect->isEnabled());
    {
        ui::ScopedModalRunner ok([](QDialog& dialog) {
            auto& sun = static_cast<Lit_SunDirect&>(dialog);
            sun.Option1(int16_t(1)).setChecked(true); // summer
            sun.TimeCombo->setCurrentIndex(12 - 4);   // 12 o'clock
            sun.PrefectureCombo->setCurrentIndex(12); // Tokyo
            sun.OKButton->click();
            return 1;
        });
        d_->SunDirect->click();
    }
    // Tokyo at noon in summer, plan north 0.
    EXPECT_EQ(d_->DirectionValue->text(), QStringLiteral("-109.09"));
    EXPECT_EQ(d_->ElevationValue->text(), QStringLiteral("77.43"));
    EXPECT_NEAR(Entry().record.heading, -109.09, 0.005);
    EXPECT_NEAR(Entry().record.elevation, 77.43, 0.005);
    EXPECT_EQ(value("SunDirSeason"), 6);
    EXPECT_EQ(value("SunDirTime"), 12);
    EXPECT_EQ(value("SunDirPrefecture"), 12);

    tltest::MessageBoxScript boxes({1});
    ui::ScopedModalRunner refused([](QDialog& dialog) {
        auto& sun = static_cast<Lit_SunDirect&>(dialog);
        sun.Option1(int16_t(2)).setChecked(true);
        sun.TimeCombo->setCurrentIndex(0);
        sun.PrefectureCombo->setCurrentIndex(-1); // no place chosen
        sun.OKButton->click();
        EXPECT_TRUE(sun.isVisible()) << "a refused OK keeps the dialog open";
        sun.close();
        return 0;
    });
    float direction = 1, elevation = 1;
    EXPECT_EQ(Lit_SunDirect::Execute(direction, elevation), -1);
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text,
              "所在地に不正な値が入力されています。再度入力してください。");
    EXPECT_NEAR(direction, -109.09, 0.005);
    EXPECT_NEAR(elevation, 77.43, 0.005);
    EXPECT_EQ(d_->DirectionValue->text(), QStringLiteral("-109.09"));
    EXPECT_NEAR(Entry().record.elevation, 77.43, 0.005);
    EXPECT_EQ(value("SunDirSeason"), 6) << "nothing written";
    EXPECT_EQ(value("SunDirTime"), 12);
    EXPECT_EQ(value("SunDirPrefecture"), 12);
    d_->CancelCmd_Click();
}

TEST_F(LightDialogOpen, KindAndAttenuationFollowTheChoice) {
    d_->LightType->setCurrentIndex(1);
    d_->LightType_Click();
    EXPECT_FALSE(d_->DirectionValue->isEnabled());
    EXPECT_EQ(d_->DirectionValue->text(), QStringLiteral("0.00"));
    EXPECT_TRUE(d_->SunDirect->isHidden());
    EXPECT_FALSE(d_->XYZValue(0).isHidden());
    EXPECT_EQ(Engine(added_).kind, 1);
    d_->attenuation->setCurrentIndex(3);
    d_->Attenuation_Click();
    EXPECT_FLOAT_EQ(Engine(added_).attenuation[2], 0.00005f);
    d_->updateAttenuationPalam(row_);
    EXPECT_EQ(d_->attenuation->currentIndex(), 3);
    Entry().record.attenuation[0] = 0.3f; // matches no level
    d_->updateAttenuationPalam(row_);
    EXPECT_EQ(d_->attenuation->currentText(), QStringLiteral("なし"));
    d_->LightType->setCurrentIndex(0);
    d_->LightType_Click();
    EXPECT_FALSE(d_->SunDirect->isHidden());
    EXPECT_TRUE(d_->AngleValue->isHidden());
    EXPECT_FALSE(d_->attenuation->isEnabled());
    // The shadow blur choice serves the first light only, while it is parallel.
    EXPECT_FALSE(d_->SoftShadowCombo->isEnabled());
    EXPECT_EQ(Lit_MainForm2_::BlurIndexOfFactor(128), 2);
    EXPECT_EQ(Lit_MainForm2_::BlurIndexOfFactor(300), 0);
    EXPECT_EQ(Lit_MainForm2_::BlurIndexOfFactor(-4), 1);
    d_->CancelCmd_Click();
}

// The shadow blur choice shows the current blur and is usable only for the first entry while it is
// a parallel light; an index beyond the last entry leaves the choice as it stands, also when the
// list holds no entry at all.
TEST_F(LightDialogOpen, TheShadowBlurChoiceFollowsOnlyAnEntryOfTheList) {
    auto& s = LIT_MAIN::state();
    d_->Lit_Tab->setCurrentIndex(2); // the page of the choice
    d_->SoftShadowCombo->setCurrentIndex(2);
    d_->SoftShadowCombo_Click(); // the current blur becomes 160
    const int32_t count = s.LightEntryCount;
    struct Row {
        const char* what;
        int32_t entry, entries;
        bool enabled;
        int index;
    };
    const Row rows[] = {
        {"the sun", 0, count, true, 2},
        {"a light of the user's", row_, count, false, 2},
        {"just past the last entry", count, count, true, 3},
        {"an empty list", 0, 0, true, 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        d_->SoftShadowCombo->setEnabled(true);
        d_->SoftShadowCombo->setCurrentIndex(3);
        s.LightEntryCount = r.entries;
        d_->UpdateSoftShadowControl(r.entry);
        s.LightEntryCount = count;
        EXPECT_EQ(d_->SoftShadowCombo->isEnabled(), r.enabled);
        EXPECT_EQ(d_->SoftShadowCombo->currentIndex(), r.index);
    }
    d_->CancelCmd_Click();
}

TEST_F(LightDialogOpen, CancelAfterEditsAndALoadedSetPutsTheOpeningBack) {
    const KxLightRecord before = Engine(added_);
    std::vector<std::pair<int32_t, int32_t>> switches;
    char name[512] = {};
    for (int32_t l = Kxi_GetTopLightIndex(name); l >= 0; l = Kxi_GetNextLightIndex(name))
        switches.emplace_back(l, Kxi_GetLightSwitch(l));
    KxVec3 eye{}, dir{};
    float v3, v4, v5;
    Kxi_GetView(0, 0, &eye, &dir, &v3, &v4, &v5, name);

    // Edits, a tick taken away, a light set loaded and a view from the light.
    d_->HSVValue(2).setText(QStringLiteral("10"));
    d_->HSVValue_LostFocus(2);
    d_->LightList->item(row_)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(Kxi_GetLightSwitch(added_), 0);
    const QString set = QDir::temp().filePath(QStringLiteral("one.klt"));
    {
        // A set with the sun alone, written by the engine itself.
        QString n;
        KxLightRecord sun{};
        LIT_MAIN::ReadLight(0, sun, n);
        ASSERT_EQ(Kxi_SaveLightFile(set.toUtf8().constData(), -1, 1), 0);
    }
    ui::ScopedCommonDialogResponder files([&](const ui::CommonDialogRequest&) {
        ui::CommonDialogReply r;
        r.accepted = true;
        r.paths = {set};
        return r;
    });
    d_->LoadCmd_Click();
    EXPECT_EQ(d_->BackupState(), 2);
    d_->ViewCheck->setChecked(true);
    d_->LightList->setCurrentRow(0);
    d_->PreviewCmd_Click();

    d_->CancelCmd_Click();
    EXPECT_FALSE(Lit_MainForm2::IsLoaded());
    EXPECT_EQ(Shell().LightDialogOpen, 0);
    const KxLightRecord after = Engine(added_);
    EXPECT_FLOAT_EQ(after.diffuse[0], before.diffuse[0]);
    for (auto [light, on] : switches)
        EXPECT_EQ(Kxi_GetLightSwitch(light), on) << light;
    KxVec3 eye2{}, dir2{};
    Kxi_GetView(0, 0, &eye2, &dir2, &v3, &v4, &v5, name);
    EXPECT_NEAR(eye2.x, eye.x, 1e-2);
    EXPECT_NEAR(eye2.z, eye.z, 1e-2);
    // No undo step for an opening that was cancelled.
    EXPECT_EQ(Undo().UndoLevel(), levels_);
}

// Restore puts the lights back and redraws the dials; the view that Cancel puts back stays the
// one kept at the opening, also when the view moved while the dialog stayed in front.
TEST_F(LightDialogOpen, RestoreKeepsTheViewThatCancelPutsBack) {
    char name[512] = {};
    KxVec3 eye{}, dir{};
    float v3 = 0, v4 = 0, v5 = 0;
    ASSERT_EQ(Kxi_GetView(0, 0, &eye, &dir, &v3, &v4, &v5, name), 0);
    ASSERT_FALSE(d_->ViewCheck->isChecked());
    d_->HSVValue(2).setText(QStringLiteral("10"));
    d_->HSVValue_LostFocus(2);
    // The view moved from the pane (a wheel turn over it does not bring the main window up).
    const KxVec3 moved{eye.x + 500, eye.y - 300, eye.z + 200};
    ASSERT_EQ(Kxi_SetView(0, 0, &moved, &dir, v3, v4, v5, name), 0);
    d_->RestoreCmd_Click();
    d_->CancelCmd_Click();
    ASSERT_FALSE(Lit_MainForm2::IsLoaded());
    KxVec3 after{}, afterDir{};
    Kxi_GetView(0, 0, &after, &afterDir, &v3, &v4, &v5, name);
    EXPECT_NEAR(after.x, eye.x, 1e-2);
    EXPECT_NEAR(after.y, eye.y, 1e-2);
    EXPECT_NEAR(after.z, eye.z, 1e-2);
}

// The light name dialog by its three modes and its ways out: OK creates the light (mode 0) or
// renames the light dialog's entry (mode 1) or only hands the name back (mode 2); Cancel and the
// close box change nothing; an empty name is refused with the dialog left open.
TEST_F(LightDialogOpen, TheLightNameDialogCreatesRenamesOrHandsBackTheNameOnlyOnOK) {
    auto lights = [] {
        int32_t n = 0;
        char buf[512] = {};
        for (int32_t l = Kxi_GetTopLightIndex(buf); l >= 0; l = Kxi_GetNextLightIndex(buf))
            ++n;
        return n;
    };
    enum class Out { Ok, Cancel, CloseBox, EmptyThenCancel };
    const struct Case {
        int32_t mode;
        Out out;
        const char* typed;
        const char *caption, *label, *shown;
        bool result, created;
        const char *name, *entry;
    } cases[] = {
        {0, Out::Cancel, "足元灯", "新規作成", "新規光源名：", "新規光源", false, false, "門灯", "読書灯"},
        {0, Out::CloseBox, "足元灯", "新規作成", "新規光源名：", "新規光源", false, false, "門灯", "読書灯"},
        {0, Out::EmptyThenCancel, "", "新規作成", "新規光源名：", "新規光源", false, false, "門灯", "読書灯"},
        {1, Out::Ok, "窓灯", "名称変更", "光源名：", "門灯", true, false, "窓灯", "窓灯"},
        {1, Out::Cancel, "窓灯", "名称変更", "光源名：", "門灯", false, false, "門灯", "読書灯"},
        {1, Out::EmptyThenCancel, "", "名称変更", "光源名：", "門灯", false, false, "門灯", "読書灯"},
        {2, Out::Ok, "  ", "名称変更", "光源名：", "門灯", true, false, "  ", "読書灯"},
        {2, Out::CloseBox, "窓灯", "名称変更", "光源名：", "門灯", false, false, "門灯", "読書灯"},
        // A mode of none of the three callers keeps the design texts and the caller's name.
        {3, Out::Ok, "窓灯", "新規作成", "新規光源名：", "新規光源", true, false, "門灯", "読書灯"},
        // Last: the light it makes joins the dialog's list.
        {0, Out::Ok, "足元灯", "新規作成", "新規光源名：", "新規光源", true, true, "足元灯", "読書灯"},
    };
    auto& s = LIT_MAIN::state();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mode << " " << int(c.out));
        s.LightEntries[static_cast<size_t>(row_)].name = QStringLiteral("読書灯");
        d_->LightList->item(row_)->setText(QStringLiteral("読書灯"));
        d_->LightList->setCurrentRow(row_);
        ASSERT_EQ(s.CurrentLightEntry, row_);
        const int32_t before = lights();
        QString caption, label, shown;
        bool openAfterEmpty = false;
        tltest::MessageBoxScript boxes({1});
        ui::ScopedModalRunner run([&](QDialog& dialog) {
            caption = dialog.windowTitle();
            label = dialog.findChild<QLabel*>(QStringLiteral("NameLabel"))->text();
            auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("NewLightName"));
            shown = field->text();
            field->setText(QString::fromUtf8(c.typed));
            auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("OkCmd"));
            auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("CancelCmd"));
            if (c.out == Out::Ok) {
                ok->click();
            } else if (c.out == Out::Cancel) {
                cancel->click();
            } else if (c.out == Out::CloseBox) {
                dialog.close();
            } else {
                ok->click();
                openAfterEmpty = dialog.isVisible();
                cancel->click();
            }
            return dialog.result();
        });
        QString name = QStringLiteral("門灯");
        int32_t light = -2;
        const bool result = Lit_NewForm::Execute(c.mode, name, light);
        EXPECT_EQ(caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(label, QString::fromUtf8(c.label));
        EXPECT_EQ(shown, QString::fromUtf8(c.shown));
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(name, QString::fromUtf8(c.name));
        EXPECT_EQ(light >= 0, c.created);
        if (!c.created) {
            EXPECT_EQ(light, -1);
        }
        EXPECT_EQ(lights(), before + (c.created ? 1 : 0));
        EXPECT_EQ(s.LightEntries[static_cast<size_t>(row_)].name, QString::fromUtf8(c.entry));
        EXPECT_EQ(d_->LightList->item(row_)->text(), QString::fromUtf8(c.entry));
        if (c.out == Out::EmptyThenCancel) {
            EXPECT_TRUE(openAfterEmpty);
            ASSERT_EQ(boxes.requests().size(), 1u);
            EXPECT_EQ(boxes.requests()[0].text, "光源名を入力してください");
            EXPECT_EQ(boxes.requests()[0].title, "エラー");
            EXPECT_EQ(boxes.requests()[0].style & 0x70, 48);
        } else {
            EXPECT_TRUE(boxes.requests().empty());
        }
        if (c.created) {
            EXPECT_EQ(d_->LightList->item(s.LightEntryCount - 1)->text(), QStringLiteral("足元灯"));
        }
    }
}

TEST_F(LightDialogOpen, AnAddedLightGoesAgainOnCancelAndADeleteAsksFirst) {
    const int32_t lightsBefore = LIT_MAIN::state().LightEntryCount;
    ui::ScopedModalRunner names([](QDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("NewLightName"))->setText(QStringLiteral("足元灯"));
        dialog.findChild<QPushButton*>(QStringLiteral("OkCmd"))->click();
        return dialog.result();
    });
    d_->NewCmd_Click();
    ASSERT_EQ(LIT_MAIN::state().LightEntryCount, lightsBefore + 1);
    EXPECT_EQ(d_->LightList->currentItem()->text(), QStringLiteral("足元灯"));
    {
        tltest::MessageBoxScript no({2});
        d_->DeleteCmd_Click();
        EXPECT_EQ(no.requests().at(0).text, "この光源を削除します。よろしいですか。");
    }
    EXPECT_EQ(LIT_MAIN::state().LightEntryCount, lightsBefore + 1);
    d_->CancelCmd_Click();
    int32_t count = 0;
    char name[512] = {};
    bool found = false;
    for (int32_t l = Kxi_GetTopLightIndex(name); l >= 0; l = Kxi_GetNextLightIndex(name)) {
        ++count;
        found = found || QString::fromUtf8(name) == QStringLiteral("足元灯");
    }
    EXPECT_FALSE(found) << "Cancel puts the lights of the opening back";
    EXPECT_EQ(count, lightsBefore);
}

// The light added by 追加 is the list's current entry and the one the dialog's controls edit
// from then on: its name change goes to it, not to the light that was current before.
TEST_F(LightDialogOpen, AnAddedLightBecomesTheOneTheDialogEdits) {
    auto& s = LIT_MAIN::state();
    const int32_t added = s.LightEntryCount;
    const auto typing = [](const char* text) {
        return ui::ModalRunner([text](QDialog& dialog) {
            dialog.findChild<QLineEdit*>(QStringLiteral("NewLightName"))
                ->setText(QString::fromUtf8(text));
            dialog.findChild<QPushButton*>(QStringLiteral("OkCmd"))->click();
            return dialog.result();
        });
    };
    {
        ui::ScopedModalRunner typed(typing("足元灯"));
        d_->NewCmd_Click();
    }
    ASSERT_EQ(s.LightEntryCount, added + 1);
    EXPECT_EQ(d_->LightList->currentRow(), added);
    EXPECT_EQ(s.CurrentLightEntry, added) << "the dialog edits the light it shows as current";
    {
        ui::ScopedModalRunner typed(typing("北の窓"));
        d_->LightNameChange_Click();
    }
    EXPECT_EQ(s.LightEntries[static_cast<size_t>(added)].name, QStringLiteral("北の窓"));
    EXPECT_EQ(d_->LightList->item(added)->text(), QStringLiteral("北の窓"));
    EXPECT_EQ(s.LightEntries[static_cast<size_t>(row_)].name, QStringLiteral("読書灯"));
}

TEST_F(LightDialogOpen, ALightSetSavedAndLoadedGivesTheSameLights) {
    const QString set = QDir::temp().filePath(QStringLiteral("Light/round.klt"));
    QDir().mkpath(QFileInfo(set).absolutePath());
    d_->HSVValue(0).setText(QStringLiteral("30"));
    d_->HSVValue_LostFocus(0);
    d_->ElevationValue->setText(QStringLiteral("12.5"));
    d_->ElevationValue_LostFocus();
    const KxLightRecord saved = Engine(added_);
    ASSERT_NEAR(saved.direction[2], -std::sin(12.5 * 3.14159265358979 / 180), 1e-5)
        << "the engine lights along the edited angles";
    ui::ScopedCommonDialogResponder files([&](const ui::CommonDialogRequest& r) {
        ui::CommonDialogReply reply;
        reply.accepted = true;
        reply.paths = {set};
        EXPECT_TRUE(r.kind == ui::CommonDialogKind::Save || r.kind == ui::CommonDialogKind::Open);
        return reply;
    });
    d_->SaveCmd_Click();
    ASSERT_TRUE(QFileInfo::exists(set));
    d_->ElevationValue->setText(QStringLiteral("-30"));
    d_->ElevationValue_LostFocus();
    ASSERT_FLOAT_EQ(Engine(added_).elevation, -30);
    d_->LoadCmd_Click();
    int row = -1;
    auto& st = LIT_MAIN::state();
    for (int i = 0; i < st.LightEntryCount; ++i)
        if (st.LightEntries[size_t(i)].name == QStringLiteral("読書灯"))
            row = i;
    ASSERT_GE(row, 0) << "the loaded set holds the light by its name";
    const KxLightRecord loaded = Engine(LIT_MAIN::state().LightEntries[size_t(row)].light);
    // The set keeps the direction the light travels; the angles come back from it.
    EXPECT_NEAR(loaded.elevation, saved.elevation, 1e-3);
    EXPECT_NEAR(loaded.heading, saved.heading, 1e-3);
    EXPECT_FLOAT_EQ(loaded.diffuse[0], saved.diffuse[0]);
    EXPECT_FLOAT_EQ(loaded.diffuse[1], saved.diffuse[1]);
    d_->OKCmd->click();
}

TEST_F(LightDialogOpen, ARefusedLightSetChangesNothingAndSaysSo) {
    const QString bad = QDir::temp().filePath(QStringLiteral("bad.klt"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a light set\n");
    f.close();
    const int32_t before = Kxi_GetLightSwitch(added_);
    const int32_t count = LIT_MAIN::state().LightEntryCount;
    ui::ScopedCommonDialogResponder files([&](const ui::CommonDialogRequest&) {
        ui::CommonDialogReply r;
        r.accepted = true;
        r.paths = {bad};
        return r;
    });
    tltest::MessageBoxScript boxes({1});
    d_->LoadCmd_Click();
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(Kxi_GetLightSwitch(added_), before);
    EXPECT_EQ(LIT_MAIN::state().LightEntryCount, count);
    EXPECT_NE(d_->BackupState(), 2);
    d_->CancelCmd_Click();
}

TEST_F(LightDialogOpen, InsideAPartOnlyTheSunAndTheSubLightAreListed) {
    d_->CancelCmd_Click();
    LIT_MAIN::LoadLightRecords(1);
    Lit_MainForm2* d = Lit_MainForm2::InstanceIfLoaded();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(LIT_MAIN::state().LightEntryCount, 2);
    EXPECT_EQ(LIT_MAIN::state().LightEntries[1].name, QStringLiteral("補助光源"));
    EXPECT_EQ(d->LightList->item(0)->text(), QStringLiteral("太陽光源"));
    EXPECT_FALSE(d->NewCmd->isEnabled());
    EXPECT_FALSE(d->DeleteCmd->isEnabled());
    EXPECT_FALSE(d->LightType->isEnabled());
    d->Unload();
}

// The sliders have no tick marks and the direction, elevation and angle labels lead to their
// boxes (the part light dialog's pages differ in just these).
TEST_F(LightDialogOpen, ThePagesControlsTextsAndAccessKeys) {
    tessaline::testing::ExpectLightPages(*d_, false, true);
    // The colour page's two decoration lines, across the page under the kind and the colour.
    for (const char* name : {"Line1", "Line2"}) {
        auto* line = d_->PagePicture1(0).findChild<QFrame*>(QString::fromLatin1(name));
        ASSERT_NE(line, nullptr) << name;
        EXPECT_EQ(line->frameShape(), QFrame::HLine) << name;
    }
    // The list's legend: the picture of a ticked box beside its words, on the left of them.
    auto* tick = d_->findChild<QLabel*>(QStringLiteral("Image1"));
    ASSERT_NE(tick, nullptr);
    EXPECT_FALSE(tick->pixmap().isNull());
    EXPECT_EQ(d_->Label2->text(), QStringLiteral("で点灯"));
    EXPECT_LT(tick->mapTo(d_, QPoint(0, 0)).x(), d_->Label2->mapTo(d_, QPoint(0, 0)).x());
}

// The rendering shadow is taken from the box when the box is left, not on the click.
TEST_F(LightDialogOpen, TheRenderingShadowIsTakenWhenItsBoxIsLeft) {
    const int16_t before = Entry().renderShadow;
    d_->render_shade->setChecked(before == 0);
    EXPECT_EQ(Entry().renderShadow, before) << "taken before the box was left";
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(d_->render_shade, &out);
    EXPECT_EQ(Entry().renderShadow, before != 0 ? 0 : 1);
    d_->CancelCmd_Click();
}

// Enter presses OK without the focus leaving the rendering shadow box: a tick given to the box
// just before is kept all the same, for a box ticked and for one cleared.
TEST_F(LightDialogOpen, OkByEnterKeepsTheRenderingShadowOfTheFocusedBox) {
    const int32_t start = LIT_MAIN::GetRenderShadowFlag(added_);
    for (const int32_t wanted : {1 - start, start}) {
        SCOPED_TRACE(wanted);
        if (!Lit_MainForm2::IsLoaded()) {
            LIT_MAIN::OpenLightDialog(0);
            d_ = Lit_MainForm2::InstanceIfLoaded();
            ASSERT_NE(d_, nullptr);
            d_->LightList->setCurrentRow(row_);
        }
        ASSERT_EQ(LIT_MAIN::GetRenderShadowFlag(added_), 1 - wanted);
        ASSERT_TRUE(d_->isVisible());
        QApplication::setActiveWindow(d_);
        d_->Lit_Tab->setCurrentIndex(2);
        d_->render_shade->setFocus();
        ASSERT_EQ(d_->focusWidget(), d_->render_shade);
        QTest::keyClick(d_->render_shade, Qt::Key_Space);
        ASSERT_EQ(d_->render_shade->isChecked(), wanted == 1);
        QTest::keyClick(d_->render_shade, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_FALSE(Lit_MainForm2::IsLoaded()) << "Enter pressed OK";
        EXPECT_EQ(LIT_MAIN::GetRenderShadowFlag(added_), wanted);
    }
}

// A value typed into a field of the pages, or a tick given to the rendering shadow box, and
// thrown away by Esc or by the title bar's close box is neither checked nor written on the way
// out: no range message shows, and the light keeps what it had when the dialog opened.
TEST_F(LightDialogOpen, EscAndTheCloseBoxThrowAnEditAway) {
    const KxLightRecord before = Engine(added_);
    const int32_t shadow = LIT_MAIN::GetRenderShadowFlag(added_);
    const struct {
        const char* how;
        bool escape;
        int page;
        int16_t hsv; // -1: the rendering shadow box, ticked by Space
        const char* typed;
    } cases[] = {{"Esc, saturation", true, 0, 1, "7"},
                 {"close box, saturation", false, 0, 1, "7"},
                 {"Esc, hue out of range", true, 0, 0, "400"},
                 {"close box, ambient not a number", false, 0, 3, "abc"},
                 {"Esc, rendering shadow", true, 2, -1, ""},
                 {"close box, rendering shadow", false, 2, -1, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        if (!Lit_MainForm2::IsLoaded()) {
            LIT_MAIN::OpenLightDialog(0);
            d_ = Lit_MainForm2::InstanceIfLoaded();
            ASSERT_NE(d_, nullptr);
            d_->LightList->setCurrentRow(row_);
        }
        ASSERT_TRUE(d_->isVisible());
        QApplication::setActiveWindow(d_);
        d_->Lit_Tab->setCurrentIndex(c.page);
        QWidget* control = c.hsv < 0 ? static_cast<QWidget*>(d_->render_shade)
                                     : static_cast<QWidget*>(&d_->HSVValue(c.hsv));
        control->setFocus();
        ASSERT_EQ(d_->focusWidget(), control);
        if (c.hsv < 0) {
            QTest::keyClick(control, Qt::Key_Space);
        } else {
            d_->HSVValue(c.hsv).selectAll();
            QTest::keyClicks(control, QString::fromLatin1(c.typed));
        }
        tltest::MessageBoxScript boxes({platform::IDOK, platform::IDOK});
        if (c.escape)
            QTest::keyClick(control, Qt::Key_Escape);
        else
            d_->close();
        QApplication::processEvents();
        EXPECT_FALSE(Lit_MainForm2::IsLoaded());
        EXPECT_TRUE(boxes.requests().empty())
            << (boxes.requests().empty() ? std::string() : boxes.requests().front().text);
        const KxLightRecord after = Engine(added_);
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(after.diffuse[i], before.diffuse[i]) << i;
        EXPECT_FLOAT_EQ(after.ambientLevel, before.ambientLevel);
        EXPECT_EQ(LIT_MAIN::GetRenderShadowFlag(added_), shadow);
    }
}

TEST_F(LightDialogOpen, OkLeavesOneStepThatUndoesTheEdits) {
    d_->ElevationValue->setText(QStringLiteral("-20"));
    d_->ElevationValue_LostFocus();
    d_->OKCmd->click();
    ASSERT_EQ(Undo().UndoLevel(), levels_ + 1);
    EXPECT_EQ(Undo().UndoType(1), 29);
    EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("光源設定"));
    EXPECT_FLOAT_EQ(Engine(added_).elevation, -20);
    Undo().Undo(1);
    EXPECT_NE(Engine(added_).elevation, -20);
}

TEST_F(LightDialogOpen, ClosingPutsTheLevelWindowBackOnTop) {
    MainWindow::RunMenuCommand(QStringLiteral("PartsLevelViewMenu"));
    Lev_WindowForm* tree = Lev_WindowForm::InstanceIfLoaded();
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(Parts().TreeWindowOpen, -1);
    for (const bool ok : {false, true}) {
        // The level window stands aside while a window of its own commands is up.
        tree->SetWindowPos(-2);
        ASSERT_FALSE(tree->windowFlags() & Qt::WindowStaysOnTopHint);
        if (!Lit_MainForm2::InstanceIfLoaded())
            LIT_MAIN::OpenLightDialog(0);
        d_ = Lit_MainForm2::InstanceIfLoaded();
        ASSERT_NE(d_, nullptr);
        (ok ? d_->OKCmd : d_->CancelCmd)->click();
        EXPECT_EQ(Lit_MainForm2::InstanceIfLoaded(), nullptr);
        EXPECT_TRUE(tree->windowFlags() & Qt::WindowStaysOnTopHint) << (ok ? "OK" : "Cancel");
    }
    Lev_WindowForm::CloseWindow();
}

TEST_F(LoadedMainWindow, SunDirectionDialogKeepsItsChoicesInTheRegistry) {
    auto setValue = tessaline::testing::SetEnvironmentValue;
    auto value = [](const char* name) { return tessaline::testing::EnvironmentValue(name, -99); };
    struct Row {
        int32_t season, hour, prefecture;
        int option;
        const char* time;
        const char* place;
    };
    const Row rows[] = {{7, 3, -1, 1, "10", "東京"}, {12, 21, 47, 0, "10", "東京"},
                        {17, 20, 0, 2, "20", "北海道"}};
    for (const Row& row : rows) {
        setValue("SunDirSeason", row.season);
        setValue("SunDirTime", row.hour);
        setValue("SunDirPrefecture", row.prefecture);
        ui::ScopedModalRunner look([&](QDialog& dialog) {
            auto& sun = static_cast<Lit_SunDirect&>(dialog);
            EXPECT_TRUE(sun.Option1(int16_t(row.option)).isChecked()) << row.season;
            EXPECT_EQ(sun.TimeCombo->currentText(), QString::fromLatin1(row.time));
            EXPECT_EQ(sun.PrefectureCombo->currentText(), QString::fromUtf8(row.place));
            sun.CancelButton->click();
            return 2;
        });
        float dir = 5, ele = 5;
        EXPECT_EQ(Lit_SunDirect::Execute(dir, ele), 0);
        EXPECT_EQ(value("SunDirSeason"), row.season) << "cancel writes nothing";
    }
    // Nothing stored: spring and autumn, 10 o'clock, Tokyo; OK writes 0, 10 and 12.
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    for (const char* n : {"SunDirSeason", "SunDirTime", "SunDirPrefecture"})
        Kxi_RegDeleteValue(key, n);
    Kxi_RegCloseKey(key);
    ui::ScopedModalRunner ok([](QDialog& dialog) {
        static_cast<Lit_SunDirect&>(dialog).OKButton->click();
        return 1;
    });
    float dir = 0, ele = 0;
    EXPECT_EQ(Lit_SunDirect::Execute(dir, ele), -1);
    EXPECT_NEAR(dir, -50.48, 0.01);
    EXPECT_NEAR(ele, 47.33, 0.01);
    EXPECT_EQ(value("SunDirSeason"), 0);
    EXPECT_EQ(value("SunDirTime"), 10);
    EXPECT_EQ(value("SunDirPrefecture"), 12);
}

// Tab runs from the season options through the two lists to OK and Cancel; the access keys of
// the seasons choose them, those of the two labels move to their lists; Enter is OK and Esc
// Cancel.
TEST_F(LoadedMainWindow, SunDirectionDialogKeys) {
    struct Row {
        const char* focus;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* focusAfter;
    };
    const Row rows[] = {
        {"Option1(0)", Qt::Key_Tab, Qt::NoModifier, "TimeCombo"},
        {"TimeCombo", Qt::Key_Tab, Qt::NoModifier, "PrefectureCombo"},
        {"PrefectureCombo", Qt::Key_Tab, Qt::NoModifier, "OKButton"},
        {"OKButton", Qt::Key_Tab, Qt::NoModifier, "CancelButton"},
        {"CancelButton", Qt::Key_Backtab, Qt::ShiftModifier, "OKButton"},
        {"OKButton", Qt::Key_T, Qt::AltModifier, "TimeCombo"},
        {"TimeCombo", Qt::Key_P, Qt::AltModifier, "PrefectureCombo"},
        {"PrefectureCombo", Qt::Key_S, Qt::AltModifier, "Option1(1)"},
        {"TimeCombo", Qt::Key_W, Qt::AltModifier, "Option1(2)"},
        {"OKButton", Qt::Key_F, Qt::AltModifier, "Option1(0)"},
    };
    for (const char* close : {"Return", "Escape"}) {
        ui::ScopedModalRunner keys([&](QDialog& dialog) {
            auto& sun = static_cast<Lit_SunDirect&>(dialog);
            QApplication::setActiveWindow(&sun);
            sun.Option1(0).setChecked(true);
            for (const Row& r : rows) {
                SCOPED_TRACE(std::string(r.focus) + " key " + std::to_string(r.key));
                auto* w = sun.findChild<QWidget*>(QString::fromLatin1(r.focus));
                EXPECT_NE(w, nullptr);
                if (!w)
                    continue;
                w->setFocus();
                QTest::keyClick(w, r.key, r.mods);
                QWidget* now = sun.focusWidget();
                EXPECT_EQ(now ? now->objectName() : QString(), QString::fromLatin1(r.focusAfter));
                // An access key presses its option as a click does, a moment later.
                if (auto* o = qobject_cast<QRadioButton*>(sun.focusWidget())) {
                    EXPECT_TRUE(QTest::qWaitFor([o] { return o->isChecked(); }))
                        << "the access key chose the season";
                }
            }
            QTest::keyClick(sun.PrefectureCombo, *close == 'R' ? Qt::Key_Return : Qt::Key_Escape);
            EXPECT_FALSE(sun.isVisible());
            return 0;
        });
        float dir = 0, ele = 0;
        EXPECT_EQ(Lit_SunDirect::Execute(dir, ele), *close == 'R' ? -1 : 0) << close;
    }
}

} // namespace
