// The part light dialog on a loaded main window: a light given to a part that had none, kept
// with the part at OK and moving with it, taken away again by Cancel; and the daylight
// settings kept in the model's sun settings block.
#include "../ui/CloseWithTextTyped.h"
#include "../ui/MainWindowFixture.h"
#include "../window/SampleRoomPicks.h"
#include "LightPagesExpect.h"

#include "lighting/LIT_MAIN.h"
#include "lighting/LightingState.h"
#include "lighting/Lit_SunDirect.h"
#include "lighting/PartsLightForm.h"
#include "lighting/SunnyPaletteControl.h"
#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/Lev_WindowForm.h"
#include "parts/PartsState.h"
#include "shell/MainWindow_menus.h"
#include "shell/MainWindow_controls.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"
#include "ui/PictureButton.h"
#include "ui/SliderControl.h"
#include "view/ViewPanes.h"

#include <controls/CMB3DCR3.h>

#include <qtforms/CommonDialogs.h>
#include <qtforms/PictureBox.h>
#include <qtforms/RunModal.h>
#include <qtforms/rt.h>
#include <tltest/responders.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

using namespace tessaline;
using tessaline::testing::CloseBy;
using tessaline::testing::CloseByName;
using tessaline::testing::LoadedMainWindow;
using tessaline::testing::TypeAndClose;

namespace {

int32_t MakeLamp() {
    const int32_t part = Kxi_CreateChildParts(0);
    Kxi_SetPartsName(part, "スタンド");
    const int32_t model = Kxi_CreateModel();
    Kxi_AddModel(part, model);
    const int32_t shape = Kxi_CreateShape(model, KX_SHAPE_BOX);
    const KxVec3 at{0, 0, 0}, rot{0, 0, 0}, size{300, 300, 1200};
    Kxi_SetShapeOffset(model, shape, &at, &rot, &size);
    Kxi_FixShape(model, shape);
    const KxVec3 place{1000, 500, 0}, one{1, 1, 1};
    Kxi_SetPartsOffset(part, &place, &rot, &one);
    return part;
}

// A lamp selected and given a spot light by the dialog and OK.
int32_t SelectedLampWithSpotLight() {
    const int32_t lamp = MakeLamp();
    CurrentSelection().SelectedPart = lamp;
    PartsLightForm& f = PartsLightForm::Instance();
    f.Execute(true);
    f.HaveLightCheck->setChecked(true);
    f.LightType->setCurrentIndex(2);
    f.OKCmd->click();
    return lamp;
}

bool HasBlock(int32_t part, int32_t block) {
    KxExtendLightInfo info{};
    info.version = 2;
    if (block == 330) // the light information is block 330
        return Kxi_GetExtendLightInfoEx(part, &info) == 0;
    int32_t size = 0;
    return Kxi_GetPartsExtendBlockEx(part, block, &size) == 0 && size > 0;
}

TEST_F(LoadedMainWindow, APartGetsALightThatLightsAndMovesWithIt) {
    const int32_t lamp = MakeLamp();
    CurrentSelection().SelectedPart = lamp;
    const int32_t levels = Undo().UndoLevel();
    PartsLightForm& f = PartsLightForm::Instance();
    f.Execute(true);
    ASSERT_TRUE(PartsLightForm::VisibleNow());
    EXPECT_EQ(Shell().CommandMode, CommandMode::LightDialog);
    EXPECT_FALSE(f.HaveLightCheck->isChecked());
    EXPECT_FALSE(f.SwitchCheck->isEnabled());
    EXPECT_TRUE(f.ShadeOwnCheck->isEnabled()) << "the render settings serve a part without light";

    f.HaveLightCheck->setChecked(true);
    const int32_t light = Kxi_GetPartsLightIndex(lamp);
    ASSERT_GE(light, 0);
    EXPECT_EQ(Kxi_GetLightParts(light), lamp);
    KxLightRecord r{};
    QString name;
    ASSERT_TRUE(LIT_MAIN::ReadLight(light, r, name));
    // A part that never had light information starts from a newly added light, not from black.
    EXPECT_FLOAT_EQ(r.diffuse[0], 0.8f);
    EXPECT_EQ(name, QStringLiteral("スタンド"));
    EXPECT_EQ(LIT_MAIN::GetLightSwitch(light), 1);
    EXPECT_TRUE(f.ShadeOwnCheck->isChecked());
    EXPECT_TRUE(f.ShadeOtherCheck->isChecked());

    // A point light half a metre above the part's origin.
    f.LightType->setCurrentIndex(1);
    f.XYZValue(2).setText(QStringLiteral("500"));
    f.XYZValue_LostFocus(2);
    f.OKCmd->click();
    EXPECT_FALSE(PartsLightForm::VisibleNow());
    EXPECT_EQ(Shell().CommandMode, CommandMode::Idle);
    EXPECT_TRUE(HasBlock(lamp, 330));
    EXPECT_TRUE(HasBlock(lamp, 331));
    KxExtendLightInfo info{};
    info.version = 2;
    ASSERT_EQ(Kxi_GetExtendLightInfoEx(lamp, &info), 0);
    EXPECT_EQ(info.light.kind, 1);
    EXPECT_FLOAT_EQ(info.light.location[2], 500);
    EXPECT_EQ(info.lightSwitch, 1);
    ASSERT_EQ(Undo().UndoLevel(), levels + 1);
    EXPECT_EQ(Undo().UndoType(1), 29);

    // The light follows its part.
    ASSERT_TRUE(LIT_MAIN::ReadLight(light, r, name));
    const float x0 = r.location[0];
    const KxVec3 moved{3000, 500, 0}, rot{0, 0, 0}, one{1, 1, 1};
    Kxi_SetPartsOffset(lamp, &moved, &rot, &one);
    Kxi_SortPartsLight(0);
    ASSERT_TRUE(LIT_MAIN::ReadLight(light, r, name));
    EXPECT_NEAR(r.location[0] - x0, 2000, 0.5);
    EXPECT_NEAR(r.location[2], 500, 0.5);

    // Opened again, the part shows its light; taken away at OK, light and information go.
    PartsLightForm& again = PartsLightForm::Instance();
    again.Execute(true);
    EXPECT_TRUE(again.HaveLightCheck->isChecked());
    EXPECT_EQ(again.XYZValue(2).text().toDouble(), 500);
    again.HaveLightCheck->setChecked(false);
    EXPECT_EQ(LIT_MAIN::GetLightSwitch(light), 0) << "unticked, the light goes off at once";
    again.OKCmd->click();
    EXPECT_LT(Kxi_GetPartsLightIndex(lamp), 0);
    EXPECT_FALSE(HasBlock(lamp, 330));
}

// A light part carries its light's offset in millimetres (a library's lamp hangs its light
// 200 mm below it). Whatever unit the user works in, the light hangs there when the part comes
// in, the part light dialog shows that offset in the unit, and what the palette writes back
// into the part is the same millimetres again.
TEST_F(LoadedMainWindow, APartsLightOffsetIsMillimetresInEveryUnit) {
    struct Row {
        int32_t unit;
        float scale; // one millimetre in the unit
        const char* format;
        float step;
    };
    const QString format = Shell().UnitFormat;
    const float step = Shell().UnitStep;
    for (const Row& row : {Row{KX_UNIT_MM, 1, "####0.0", 0.1f}, Row{KX_UNIT_CM, 0.1f, "####0.00", 0.01f},
                           Row{KX_UNIT_M, 0.001f, "####0.0000", 0.0001f}}) {
        SCOPED_TRACE(row.unit);
        Kxi_SetUnit(KX_UNIT_MM);
        const int32_t lamp = MakeLamp(); // at (1000, 500, 0) mm
        KxExtendLightInfo info{2, LIT_MAIN::NewLightRecord(), 1, 1, 0};
        info.light.kind = 1;
        const float offset[3] = {300, 0, -200};
        std::copy(std::begin(offset), std::end(offset), info.light.location);
        ASSERT_EQ(Kxi_SetExtendLightInfoEx(lamp, &info), 0);

        Kxi_SetUnit(row.unit);
        QW_MAIN::SetUnitFormat(QString::fromLatin1(row.format), row.step);
        int32_t part = lamp;
        LIT_MAIN::RefreshPartsLights(part, false);
        const int32_t light = Kxi_GetPartsLightIndex(lamp);
        ASSERT_GT(light, 0);
        KxLightRecord world{};
        char name[512] = {};
        ASSERT_EQ(Kxi_GetLight(light, &world, name), 0); // the record keeps millimetres
        EXPECT_NEAR(world.location[0], 1300, 0.01);
        EXPECT_NEAR(world.location[2], -200, 0.01);

        CurrentSelection().SelectedPart = lamp;
        PartsLightForm& f = PartsLightForm::Instance();
        f.Execute(true);
        EXPECT_NEAR(f.XYZValue(0).text().toDouble(), 300 * row.scale, 0.01);
        EXPECT_NEAR(f.XYZValue(2).text().toDouble(), -200 * row.scale, 0.01);
        f.CancelCmd->click();

        LightEntry entry{};
        entry.light = static_cast<int16_t>(light);
        QString read;
        ASSERT_TRUE(LIT_MAIN::ReadLight(light, entry.record, read));
        entry.lightSwitch = 1;
        ASSERT_TRUE(LIT_MAIN::UpdatePartsLightInfo(entry));
        Kxi_SetUnit(KX_UNIT_MM);
        KxExtendLightInfo kept{};
        ASSERT_EQ(Kxi_GetExtendLightInfoEx(lamp, &kept), 0);
        EXPECT_NEAR(kept.light.location[0], 300, 0.01);
        EXPECT_NEAR(kept.light.location[2], -200, 0.01);
        LIT_MAIN::DeletePartsLightTree(lamp);
        Kxi_DeleteParts(lamp);
    }
    Kxi_SetUnit(KX_UNIT_MM);
    QW_MAIN::SetUnitFormat(format, step);
}

// The parts tree lists every light; a part's light taken away at OK leaves the tree with it,
// and so do the lights of the parts below it, which go with it.
TEST_F(LoadedMainWindow, APartsLightTakenAwayLeavesThePartsTree) {
    const auto giveLight = [](int32_t part) {
        CurrentSelection().SelectedPart = part;
        PartsLightForm& f = PartsLightForm::Instance();
        f.Execute(true);
        f.HaveLightCheck->setChecked(true);
        f.OKCmd->click();
        return Kxi_GetPartsLightIndex(part);
    };
    const int32_t lamp = MakeLamp();
    const int32_t bulb = Kxi_CreateChildParts(lamp);
    Kxi_SetPartsName(bulb, "電球");
    const int32_t lampLight = giveLight(lamp), bulbLight = giveLight(bulb);
    ASSERT_GT(lampLight, 0);
    ASSERT_GT(bulbLight, 0);

    MainWindow::RunMenuCommand(QStringLiteral("PartsLevelViewMenu"));
    ASSERT_EQ(Parts().TreeWindowOpen, -1);
    const QString keys[] = {QStringLiteral("LT%1").arg(lampLight),
                            QStringLiteral("LT%1").arg(bulbLight)};
    for (const QString& key : keys)
        ASSERT_NE(LEV_PRT::NodeByKey(key), nullptr) << "the tree shows " << key.toStdString();

    CurrentSelection().SelectedPart = lamp;
    PartsLightForm& again = PartsLightForm::Instance();
    again.Execute(true);
    again.HaveLightCheck->setChecked(false);
    again.OKCmd->click();
    ASSERT_LT(Kxi_GetPartsLightIndex(lamp), 0);
    ASSERT_LT(Kxi_GetPartsLightIndex(bulb), 0);
    for (const QString& key : keys)
        EXPECT_EQ(LEV_PRT::NodeByKey(key), nullptr) << key.toStdString();
    EXPECT_NE(LEV_PRT::NodeByKey(QStringLiteral("LT0")), nullptr) << "the other lights stay";
    Lev_WindowForm::CloseWindow();
}

// A part's light takes the name of the room it lights, with the room's name as the engine
// wrote it less the blanks at its ends: full-width spaces and tabs in it are part of the name.
TEST_F(LoadedMainWindow, APartsLightIsNamedAfterItsRoomWithOnlyTheBlanksTrimmed) {
    const int32_t lamp = MakeLamp();
    const int32_t light = Kxi_CreateLight();
    Kxi_SetLightParts(light, lamp);
    Kxi_SetPartsLightIndex(lamp, light);
    const int32_t room = Kxi_CreateChildParts(0);
    struct Row {
        const char* room;
        const char* expected;
    };
    const Row rows[] = {
        {"  洋室  ", "洋室 スタンド"},
        {" \u3000洋室\u3000 ", "\u3000洋室\u3000 スタンド"},
        {"\t和室 ", "\t和室 スタンド"},
    };
    for (const Row& row : rows) {
        Kxi_SetPartsName(room, row.room);
        LIT_MAIN::NameLightAfterParts(room, lamp);
        KxLightRecord r{};
        QString name;
        ASSERT_TRUE(LIT_MAIN::ReadLight(light, r, name));
        EXPECT_EQ(name, QString::fromUtf8(row.expected)) << row.room;
        EXPECT_EQ(LIT_MAIN::GetLightPartsIndex(light), room);
    }
    // Without a room the light has the part's own name and the table keeps what it had.
    LIT_MAIN::ClearLightPartsTable();
    LIT_MAIN::NameLightAfterParts(-1, lamp);
    KxLightRecord r{};
    QString name;
    ASSERT_TRUE(LIT_MAIN::ReadLight(light, r, name));
    EXPECT_EQ(name, QStringLiteral("スタンド"));
    EXPECT_EQ(LIT_MAIN::GetLightPartsIndex(light), -1);
}

// A part's light is switched through its part, whether part lights are active or not, and its
// switch is read from the part; a light without a part keeps its own switch.
TEST_F(LoadedMainWindow, APartsLightIsSwitchedThroughItsPart) {
    const int32_t lamp = MakeLamp();
    const int32_t light = Kxi_CreateLight();
    Kxi_SetLightParts(light, lamp);
    const int32_t plain = Kxi_CreateLight();
    struct Row {
        int32_t light, status, to;
        bool viaPart;
    };
    const Row rows[] = {
        {light, 0, 0, true}, {light, 1, 1, true}, {light, 0, 1, true}, {light, 1, 0, true},
        {plain, 0, 0, false}, {plain, 1, 1, false},
    };
    for (const Row& row : rows) {
        Kxi_SetPartsLightStatus(row.status);
        ASSERT_TRUE(LIT_MAIN::StoreLightSwitch(row.light, row.to, true));
        if (row.viaPart)
            EXPECT_EQ(Kxi_GetLightPartsSwitch(lamp), row.to) << row.status << row.to;
        else
            EXPECT_EQ(Kxi_GetLightSwitch(row.light), row.to) << row.status << row.to;
        EXPECT_EQ(LIT_MAIN::GetLightSwitch(row.light), row.to) << row.status << row.to;
    }
    Kxi_SetPartsLightStatus(1);
    // The tree's lights go with their parts, but the default light is never deleted.
    const int32_t room = Kxi_CreateChildParts(0);
    const int32_t inRoom = Kxi_CreateChildParts(room);
    const int32_t roomLight = Kxi_CreateLight();
    Kxi_SetLightParts(roomLight, inRoom);
    Kxi_SetPartsLightIndex(room, 0);
    LIT_MAIN::DeletePartsLightTree(room);
    KxLightRecord r{};
    QString name;
    EXPECT_TRUE(LIT_MAIN::ReadLight(0, r, name)) << "the default light";
    EXPECT_FALSE(LIT_MAIN::ReadLight(roomLight, r, name)) << "a child's light";
    EXPECT_LT(Kxi_GetPartsLightIndex(inRoom), 0);
    EXPECT_TRUE(LIT_MAIN::ReadLight(light, r, name)) << "a light outside the tree";
}

void SendPaneMouse(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButtons held) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A drag in the plan while the part light dialog is open carries the part's light with the
// pointer, in the plan's plane only; at the release the dialog's fields show the new place.
TEST_F(LoadedMainWindow, ADragInThePlanCarriesThePartsLightAndTheDialogShowsIt) {
    const int32_t lamp = MakeLamp();
    CurrentSelection().SelectedPart = lamp;
    PartsLightForm& f = PartsLightForm::Instance();
    f.Execute(true);
    ASSERT_TRUE(PartsLightForm::VisibleNow());
    ASSERT_EQ(Shell().CommandMode, CommandMode::LightDialog);
    f.HaveLightCheck->setChecked(true);
    const int32_t light = Kxi_GetPartsLightIndex(lamp);
    ASSERT_GE(light, 0);
    KxLightRecord before{};
    QString name;
    ASSERT_TRUE(LIT_MAIN::ReadLight(light, before, name));

    PictureBox* plan = view::Pane(2);
    ASSERT_NE(plan, nullptr);
    ASSERT_GT(plan->width(), 100);
    const QPointF from(plan->width() / 2.0, plan->height() / 2.0);
    const QPointF to = from + QPointF(60, -30);
    KxVec3 a{}, b{};
    ASSERT_EQ(Kxi_GetVirtualCoordinates(2, float(from.x()), float(from.y()), &a), 0);
    ASSERT_EQ(Kxi_GetVirtualCoordinates(2, float(to.x()), float(to.y()), &b), 0);
    ASSERT_GT(std::fabs(b.x - a.x), 1.0f);
    SendPaneMouse(plan, QEvent::MouseButtonPress, from, Qt::LeftButton);
    SendPaneMouse(plan, QEvent::MouseMove, from + QPointF(4, 0), Qt::LeftButton);
    SendPaneMouse(plan, QEvent::MouseMove, to, Qt::LeftButton);
    SendPaneMouse(plan, QEvent::MouseButtonRelease, to, Qt::NoButton);

    KxLightRecord after{};
    ASSERT_TRUE(LIT_MAIN::ReadLight(light, after, name));
    EXPECT_NEAR(after.location[0] - before.location[0], b.x - a.x, 1.0);
    EXPECT_NEAR(after.location[1] - before.location[1], b.y - a.y, 1.0);
    EXPECT_NEAR(after.location[2], before.location[2], 0.5) << "the plan keeps the height";
    KxVec3 at{};
    ASSERT_EQ(Kxi_GetPartsLightLocation(lamp, &at), 0);
    EXPECT_NEAR(f.XYZValue(0).text().toDouble(), at.x, 1.0);
    EXPECT_NEAR(f.XYZValue(1).text().toDouble(), at.y, 1.0);
    f.CancelCmd->click();
}

TEST_F(LoadedMainWindow, CancelTakesAwayTheLightMadeInTheOpening) {
    const int32_t lamp = MakeLamp();
    CurrentSelection().SelectedPart = lamp;
    PartsLightForm& f = PartsLightForm::Instance();
    f.Execute(true);
    f.HaveLightCheck->setChecked(true);
    ASSERT_GE(Kxi_GetPartsLightIndex(lamp), 0);
    f.CancelCmd->click();
    EXPECT_LT(Kxi_GetPartsLightIndex(lamp), 0);
    EXPECT_FALSE(HasBlock(lamp, 330));
    EXPECT_FALSE(HasBlock(lamp, 331));
    char name[512] = {};
    for (int32_t l = Kxi_GetTopLightIndex(name); l >= 0; l = Kxi_GetNextLightIndex(name))
        EXPECT_NE(QString::fromUtf8(name), QStringLiteral("スタンド"));
}

// Cancel puts a part's light back where it stood in its part: a place or a heading edited and
// cancelled stays cancelled when the part lights are placed again from their parts, as the
// light list does after any change of a light.
TEST_F(LoadedMainWindow, CancelPutsThePartsLightBackWhereItStoodInThePart) {
    const int32_t lamp = MakeLamp();
    CurrentSelection().SelectedPart = lamp;
    {
        PartsLightForm& f = PartsLightForm::Instance();
        f.Execute(true);
        f.HaveLightCheck->setChecked(true);
        f.LightType->setCurrentIndex(2);
        f.XYZValue(2).setText(QStringLiteral("500"));
        f.XYZValue_LostFocus(2);
        f.OKCmd->click();
    }
    const int32_t light = Kxi_GetPartsLightIndex(lamp);
    ASSERT_GE(light, 0);
    KxLightRecord kept{};
    QString name;
    ASSERT_TRUE(LIT_MAIN::ReadLight(light, kept, name));
    const struct {
        const char* what;
        void (*edit)(PartsLightForm&);
    } rows[] = {{"place",
                 [](PartsLightForm& f) {
                     f.XYZValue(0).setText(QStringLiteral("900"));
                     f.XYZValue_LostFocus(0);
                 }},
                {"heading", [](PartsLightForm& f) {
                     f.DirectionValue->setText(QStringLiteral("120"));
                     f.DirectionValue_LostFocus();
                 }}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        PartsLightForm& f = PartsLightForm::Instance();
        f.Execute(true);
        row.edit(f);
        KxLightRecord edited{};
        ASSERT_TRUE(LIT_MAIN::ReadLight(light, edited, name));
        EXPECT_TRUE(edited.location[0] != kept.location[0] || edited.direction[0] != kept.direction[0] ||
                    edited.direction[1] != kept.direction[1])
            << "the edit moves the light while the dialog is open";
        f.CancelCmd->click();
        Kxi_SortPartsLight(0);
        KxLightRecord after{};
        ASSERT_TRUE(LIT_MAIN::ReadLight(light, after, name));
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(after.location[i], kept.location[i], 0.5) << i;
            EXPECT_NEAR(after.direction[i], kept.direction[i], 1e-4) << i;
        }
    }
}

// A value typed into a box of the dialog and thrown away by Esc or by the title bar's close box
// is neither checked nor given to the light on the way out: no range message shows, and the
// part's light keeps what it had when the dialog opened, also once the part lights are placed
// again from their parts.
TEST_F(LoadedMainWindow, EscAndTheCloseBoxThrowATypedValueAway) {
    const int32_t light = Kxi_GetPartsLightIndex(SelectedLampWithSpotLight());
    ASSERT_GE(light, 0);
    KxLightRecord kept{};
    QString name;
    ASSERT_TRUE(LIT_MAIN::ReadLight(light, kept, name));
    const struct {
        CloseBy how;
        int page;
        QLineEdit* (*box)(PartsLightForm&);
        const char* typed;
    } rows[] = {
        {CloseBy::Escape, 0, [](PartsLightForm& f) { return &f.HSVValue(1); }, "7"},
        {CloseBy::CloseBox, 0, [](PartsLightForm& f) { return &f.HSVValue(0); }, "400"},
        {CloseBy::Escape, 0, [](PartsLightForm& f) { return &f.HSVValue(3); }, "5"},
        {CloseBy::CloseBox, 1, [](PartsLightForm& f) { return &f.XYZValue(0); }, "900"},
        {CloseBy::Escape, 1, [](PartsLightForm& f) { return f.DirectionValue; }, "120"},
        {CloseBy::Escape, 1, [](PartsLightForm& f) { return f.AngleValue; }, "10"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(CloseByName(row.how)) + ", " + row.typed);
        PartsLightForm& f = PartsLightForm::Instance();
        f.Execute(true);
        ASSERT_TRUE(f.isVisible());
        f.Lit_Tab->setCurrentIndex(row.page);
        tltest::MessageBoxScript boxes({platform::IDOK, platform::IDOK});
        TypeAndClose(f, *row.box(f), QString::fromLatin1(row.typed), row.how, *f.CancelCmd);
        EXPECT_FALSE(PartsLightForm::VisibleNow());
        EXPECT_TRUE(boxes.requests().empty())
            << (boxes.requests().empty() ? std::string() : boxes.requests().front().text);
        for (const bool placedAgain : {false, true}) {
            if (placedAgain)
                Kxi_SortPartsLight(0);
            KxLightRecord after{};
            ASSERT_TRUE(LIT_MAIN::ReadLight(light, after, name));
            for (int i = 0; i < 3; ++i) {
                EXPECT_FLOAT_EQ(after.diffuse[i], kept.diffuse[i]) << placedAgain << " " << i;
                EXPECT_NEAR(after.location[i], kept.location[i], 0.5) << placedAgain << " " << i;
                EXPECT_NEAR(after.direction[i], kept.direction[i], 1e-4) << placedAgain << i;
            }
            EXPECT_FLOAT_EQ(after.ambientLevel, kept.ambientLevel) << placedAgain;
            EXPECT_FLOAT_EQ(after.spotAngle, kept.spotAngle) << placedAgain;
        }
    }
}

// OK takes the box that holds the focus as if it had been left: the part keeps the value, also
// once the part lights are placed again from their parts.
TEST_F(LoadedMainWindow, OkTakesTheBoxThatHoldsTheFocus) {
    const int32_t lamp = SelectedLampWithSpotLight();
    PartsLightForm& f = PartsLightForm::Instance();
    f.Execute(true);
    QApplication::setActiveWindow(&f);
    f.Lit_Tab->setCurrentIndex(1);
    f.AngleValue->setFocus();
    ASSERT_EQ(f.focusWidget(), f.AngleValue);
    f.AngleValue->selectAll();
    QTest::keyClicks(f.AngleValue, QStringLiteral("12"));
    f.OKCmd->click();
    QApplication::processEvents();
    const int32_t light = Kxi_GetPartsLightIndex(lamp);
    ASSERT_GE(light, 0);
    Kxi_SortPartsLight(0);
    KxLightRecord after{};
    QString name;
    ASSERT_TRUE(LIT_MAIN::ReadLight(light, after, name));
    EXPECT_FLOAT_EQ(after.spotAngle, 12.0f);
}

// Enter presses OK while the focus stays in the rendering shadow box: the tick given to it just
// before is stored with the part and reaches its light, for a box ticked and for one cleared.
TEST_F(LoadedMainWindow, APartsLightKeepsTheRenderingShadowTickedJustBeforeOkByEnter) {
    const int32_t lamp = SelectedLampWithSpotLight();
    const int32_t light = Kxi_GetPartsLightIndex(lamp);
    ASSERT_GE(light, 0);
    const int32_t start = LIT_MAIN::GetRenderShadowFlag(light);
    for (const int32_t wanted : {1 - start, start}) {
        SCOPED_TRACE(wanted);
        CurrentSelection().SelectedPart = lamp;
        PartsLightForm& f = PartsLightForm::Instance();
        f.Execute(true);
        ASSERT_TRUE(PartsLightForm::VisibleNow());
        QApplication::setActiveWindow(&f);
        f.Lit_Tab->setCurrentIndex(2);
        f.render_shade->setFocus();
        ASSERT_EQ(f.focusWidget(), f.render_shade);
        QTest::keyClick(f.render_shade, Qt::Key_Space);
        ASSERT_EQ(f.render_shade->isChecked(), wanted == 1);
        QTest::keyClick(f.render_shade, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_FALSE(PartsLightForm::VisibleNow()) << "Enter pressed OK";
        EXPECT_EQ(LIT_MAIN::GetRenderShadowFlag(light), wanted);
        KxExtendLightInfo info{};
        info.version = 2;
        ASSERT_EQ(Kxi_GetExtendLightInfoEx(lamp, &info), 0);
        EXPECT_EQ(info.renderShadow, wanted);
    }
}

// The two shadow boxes show the part's own render flags; in developer mode each box is marked
// when a part above (any number of levels up) sets that flag, and outside it never.
TEST_F(LoadedMainWindow, InDeveloperModeTheShadowBoxesMarkTheFlagsSetAbove) {
    const auto setFlags = [](int32_t part, int32_t others, int32_t own) {
        KxExtendRenderInfo info{1, others, own};
        Kxi_SetExtendRenderInfoEx(part, &info);
    };
    const int32_t top = Kxi_CreateChildParts(0);
    setFlags(top, 0, 1);
    const int32_t middle = Kxi_CreateChildParts(top); // no render information of its own
    const int32_t lamp = Kxi_CreateChildParts(middle);
    setFlags(lamp, 1, 0);
    const bool was = Shell().DeveloperMode;
    for (const bool developer : {true, false}) {
        SCOPED_TRACE(developer);
        SetDeveloperMode(developer);
        CurrentSelection().SelectedPart = lamp;
        PartsLightForm& f = PartsLightForm::Instance();
        f.Execute(true);
        EXPECT_TRUE(f.ShadeOtherCheck->isChecked()) << "the part's own flag";
        EXPECT_FALSE(f.ShadeOwnCheck->isChecked());
        const auto marked = [](QCheckBox* box) {
            return box->styleSheet().contains(QStringLiteral("rgb(255, 255, 192)"));
        };
        EXPECT_FALSE(marked(f.ShadeOtherCheck)) << "no part above sets it";
        EXPECT_EQ(marked(f.ShadeOwnCheck), developer) << "the top part sets it";
        f.CancelCmd->click();
    }
    SetDeveloperMode(was);
}

// Text typed into a box of the dialog and left with Enter, as a user does.
void Type(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

// A press at a pixel of a dial, held as the left button.
void PressDial(PictureBox* dial, QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, dial->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dial, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, dial->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(dial, &release);
}

// A left drag in a view pane from one pixel to another.
void DragInPane(int16_t pane, QPoint from, QPoint to) {
    e2e::Drag(&MainWindowForm::Instance().DrawAreaPicture(pane), from, to);
}

class PartsLightDialog : public LoadedMainWindow {
protected:
    void SetUp() override {
        LoadedMainWindow::SetUp();
        if (HasFatalFailure())
            return;
        lamp_ = MakeLamp();
        CurrentSelection().SelectedPart = lamp_;
        f_ = &PartsLightForm::Instance();
        f_->Execute(true);
        f_->HaveLightCheck->setChecked(true);
        ASSERT_GE(Kxi_GetPartsLightIndex(lamp_), 0);
        f_->Lit_Tab->setCurrentIndex(1);
    }
    void TearDown() override {
        if (PartsLightForm::VisibleNow())
            f_->CancelCmd->click();
        LoadedMainWindow::TearDown();
    }
    int32_t lamp_ = -1;
    PartsLightForm* f_ = nullptr;
};

// The attenuation list by the light's kind: a parallel light shows "なし" and the list is off; a
// point or spot light shows the level whose three coefficients match exactly, or "なし" for any
// other three, which stay; "なし" chosen gives (1, 0, 0) and a level its three, on the light.
TEST_F(PartsLightDialog, TheAttenuationListFollowsTheKindAndTheExactLevel) {
    const int32_t light = Kxi_GetPartsLightIndex(lamp_);
    const auto engine = [light] {
        KxLightRecord r{};
        QString name;
        LIT_MAIN::ReadLight(light, r, name);
        return std::array<float, 3>{r.attenuation[0], r.attenuation[1], r.attenuation[2]};
    };
    f_->Lit_Tab->setCurrentIndex(2);
    const struct {
        const char* step;
        int kind;   // chosen in the kind list, -1 none
        int choice; // chosen in the attenuation list, -1 none
        std::array<float, 3> set{}; // coefficients put into the entry first, when not all zero
        int shown;
        bool enabled;
        std::array<float, 3> after;
    } steps[] = {
        {"parallel", 0, -1, {}, 0, false, {0.1f, 0.0005f, 0.0000001f}},
        {"point, the weak three", 1, -1, {}, 1, true, {0.1f, 0.0005f, 0.0000001f}},
        {"none chosen", -1, 0, {}, 0, true, {1, 0, 0}},
        {"strong chosen", -1, 3, {}, 3, true, {0, 0, 0.00005f}},
        {"spot, three of no level", 2, -1, {0.3f, 0, 0}, 0, true, {0.3f, 0, 0}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        if (s.set != std::array<float, 3>{}) {
            for (int i = 0; i < 3; ++i)
                Lighting().PartsLight.entry_.record.attenuation[i] = s.set[size_t(i)];
            f_->WriteLight();
        }
        if (s.kind >= 0)
            f_->LightType->setCurrentIndex(s.kind);
        if (s.choice >= 0) {
            f_->attenuation->setCurrentIndex(s.choice);
            emit f_->attenuation->activated(s.choice);
        }
        EXPECT_EQ(f_->attenuation->currentIndex(), s.shown);
        EXPECT_EQ(f_->attenuation->isEnabled(), s.enabled);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(f_->CurrentEntry().record.attenuation[i], s.after[size_t(i)]) << i;
            EXPECT_FLOAT_EQ(engine()[size_t(i)], s.after[size_t(i)]) << i;
        }
    }
}

// The light dialog's pages but for tick marks on the sliders and no access keys to the
// direction, elevation and angle boxes.
TEST_F(PartsLightDialog, ThePagesControlsTextsAndAccessKeys) {
    tessaline::testing::ExpectLightPages(*f_, true, false);
}

// The palette button asks the program's colour chooser over the dialog, on the light's colour
// with sixteen white custom colours; a chosen colour becomes the light's own and fills the hue,
// saturation and value boxes, a cancel leaves the light as it was.
TEST_F(PartsLightDialog, ThePaletteButtonAsksTheSharedChooserOverTheDialog) {
    f_->Lit_Tab->setCurrentIndex(0);
    const int32_t light = Kxi_GetPartsLightIndex(lamp_);
    const auto diffuse = [&] {
        KxLightRecord r{};
        char name[512] = {};
        Kxi_GetLight(light, &r, name);
        return std::array<float, 3>{r.diffuse[0], r.diffuse[1], r.diffuse[2]};
    };
    for (const bool accepted : {false, true}) {
        const std::array<float, 3> before = diffuse();
        std::vector<ui::CommonDialogRequest> asked;
        ui::ScopedCommonDialogResponder chooser([&](const ui::CommonDialogRequest& q) {
            asked.push_back(q);
            ui::CommonDialogReply reply;
            reply.accepted = accepted;
            reply.colour = 16 | 128 << 8 | 240 << 16;
            return reply;
        });
        f_->RefCmd->click();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].kind, ui::CommonDialogKind::Colour);
        EXPECT_EQ(asked[0].owner, static_cast<QWidget*>(f_));
        EXPECT_EQ(asked[0].colour, rt::RGB(rt::CInt(before[0] * 255), rt::CInt(before[1] * 255),
                                           rt::CInt(before[2] * 255)));
        ASSERT_EQ(asked[0].customColours.size(), 16u) << accepted;
        for (int32_t c : asked[0].customColours)
            EXPECT_EQ(c, 0xFFFFFF);
        const std::array<float, 3> after = diffuse();
        const std::array<float, 3> chosen{16 / 255.0f, 128 / 255.0f, 240 / 255.0f};
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(after[i], accepted ? chosen[i] : before[i], 1e-6) << accepted << i;
        if (accepted) {
            const char* hsv[3] = {"210", "93", "94"};
            for (int16_t i = 0; i < 3; ++i) {
                EXPECT_EQ(f_->HSVValue(i).text(), QString::fromLatin1(hsv[i]));
                EXPECT_EQ(f_->HSVSlider(i).value(), QString::fromLatin1(hsv[i]).toInt());
            }
        }
    }
}

// The ambient box shows the level kept with the part times 100 in the run time's general number
// form, as the light list's dialog shows it; its slider takes the whole number of the box.
TEST_F(PartsLightDialog, TheAmbientBoxShowsTheKeptLevelInTheGeneralForm) {
    f_->CancelCmd->click();
    for (const auto& c : tessaline::testing::kAmbientShown) {
        KxExtendLightInfo info{};
        info.version = 2;
        info.light = LIT_MAIN::NewLightRecord();
        info.light.ambientLevel = c.level;
        info.lightSwitch = 1;
        info.effectLayer = 1;
        ASSERT_EQ(Kxi_SetExtendLightInfoEx(lamp_, &info), 0);
        if (Kxi_GetPartsLightIndex(lamp_) < 0)
            LIT_MAIN::CreatePartsLight(lamp_, info);
        ASSERT_GE(Kxi_GetPartsLightIndex(lamp_), 0);
        PartsLightForm& f = PartsLightForm::Instance();
        f.Execute(true);
        EXPECT_EQ(f.HSVValue(3).text(), QString::fromLatin1(c.shown)) << c.level;
        EXPECT_EQ(f.HSVSlider(3).value(), c.slider) << c.level;
        f.CancelCmd->click();
    }
}

TEST_F(PartsLightDialog, TypedAnglesWrapOrHoldToTheirRanges) {
    struct Row {
        const char* box;
        const char* typed;
        const char* shown;
    };
    const Row rows[] = {
        {"DirectionValue", "370", "10.00"},  {"DirectionValue", "-190", "170.00"},
        {"DirectionValue", "540", "180.00"}, {"DirectionValue", "181", "-179.00"},
        {"DirectionValue", "360", "0.00"},   {"ElevationValue", "95", "90.00"},
        {"ElevationValue", "-100", "-90.00"},
    };
    for (const Row& row : rows) {
        QLineEdit* box = f_->findChild<QLineEdit*>(QString::fromLatin1(row.box));
        ASSERT_NE(box, nullptr);
        Type(box, QString::fromLatin1(row.typed));
        EXPECT_EQ(box->text(), QString::fromLatin1(row.shown)) << row.box << " " << row.typed;
        const float shown = QString::fromLatin1(row.shown).toFloat();
        const bool direction = box == f_->DirectionValue;
        EXPECT_FLOAT_EQ(direction ? f_->Information().light.heading
                                  : f_->Information().light.elevation,
                        shown)
            << row.typed;
        // The dial shows the same angle as a dial drawn from the box.
        PictureBox* dial = direction ? f_->DirectionPicture : f_->ElevationPicture;
        const QImage drawn = dial->Image().copy();
        f_->RedrawAll();
        EXPECT_EQ(dial->Image(), drawn) << row.typed;
    }

    // The spot angle: held to 0..90 without a message, any other text 0.
    f_->LightType->setCurrentIndex(2);
    ASSERT_TRUE(f_->AngleValue->isEnabled());
    const struct {
        const char* typed;
        const char* shown;
    } spots[] = {{"120", "90.00"}, {"-5", "0.00"}, {"30", "30.00"}, {"abc", "0.00"}};
    for (const auto& row : spots) {
        Type(f_->AngleValue, QString::fromLatin1(row.typed));
        EXPECT_EQ(f_->AngleValue->text(), QString::fromLatin1(row.shown)) << row.typed;
        EXPECT_FLOAT_EQ(f_->CurrentEntry().record.spotAngle,
                        QString::fromLatin1(row.shown).toFloat());
    }
}

// The sun button of a parallel part light: OK turns the part's light to the sun of the place,
// season and hour chosen; Cancel and the close box leave the light as it stands, though the
// sun dialog still holds the angles of that OK.
TEST_F(PartsLightDialog, TheSunButtonAimsThePartsLightOnlyOnOk) {
    f_->LightType->setCurrentIndex(0);
    f_->LightType_Click();
    ASSERT_TRUE(f_->SunDirect->isVisibleTo(f_));
    auto press = [&](const std::string& close) {
        ui::ScopedModalRunner run([&](QDialog& dialog) {
            auto& sun = static_cast<Lit_SunDirect&>(dialog);
            sun.Option1(int16_t(close == "ok" ? 0 : 1)).setChecked(true);
            sun.TimeCombo->setCurrentIndex(close == "ok" ? 9 - 4 : 15 - 4);
            sun.PrefectureCombo->setCurrentIndex(close == "ok" ? 12 : 0);
            if (close == "ok")
                sun.OKButton->click();
            else if (close == "cancel")
                sun.CancelButton->click();
            else
                sun.close();
            return close == "ok" ? 1 : 0;
        });
        f_->SunDirect->click();
    };
    // Tokyo at 9 o'clock in spring and autumn, plan north 0.
    press("ok");
    EXPECT_NEAR(f_->Information().light.heading, -34.11, 0.005);
    EXPECT_NEAR(f_->Information().light.elevation, 38.26, 0.005);
    EXPECT_EQ(f_->DirectionValue->text(), QStringLiteral("-34.11"));
    Type(f_->DirectionValue, QStringLiteral("10"));
    Type(f_->ElevationValue, QStringLiteral("20"));
    for (const std::string close : {"cancel", "box"}) {
        press(close);
        EXPECT_FLOAT_EQ(f_->Information().light.heading, 10) << close;
        EXPECT_FLOAT_EQ(f_->Information().light.elevation, 20) << close;
        EXPECT_EQ(f_->DirectionValue->text(), QStringLiteral("10.00")) << close;
    }
}

TEST_F(PartsLightDialog, ThePressedPointOfADialGivesItsAngle) {
    ASSERT_EQ(f_->DirectionPicture->width(), 47);
    struct Row {
        bool elevation;
        QPoint at;
        float low, high;
    };
    const Row rows[] = {
        // The centre is at (23.5, 23.5): a pixel row of 23 lies a little above it.
        {false, {2, 23}, 177.0f, 180.0f},    // straight left of the centre
        {false, {2, 24}, -180.0f, -177.0f},  // a little below that: the far side of 180
        {false, {5, 40}, -180.0f, -90.0f},   // left and below
        {false, {45, 23}, 0.0f, 3.0f},       // straight right
        {false, {23, 2}, 88.0f, 92.0f},      // straight up
        {true, {5, 10}, 90.0f, 90.0f},       // left of the centre, above: 90
        {true, {5, 23}, 90.0f, 90.0f},       // left, at the centre's height: 90
        {true, {5, 40}, -90.0f, -90.0f},     // left, below: -90
        {true, {40, 6}, 40.0f, 50.0f},       // right and up
    };
    for (const Row& row : rows) {
        PictureBox* dial = row.elevation ? f_->ElevationPicture : f_->DirectionPicture;
        QLineEdit* box = row.elevation ? f_->ElevationValue : f_->DirectionValue;
        PressDial(dial, row.at);
        const float shown = box->text().toFloat();
        EXPECT_GE(shown, row.low) << row.at.x() << "," << row.at.y();
        EXPECT_LE(shown, row.high) << row.at.x() << "," << row.at.y();
        EXPECT_NEAR(row.elevation ? f_->Information().light.elevation
                                  : f_->Information().light.heading,
                    shown, 0.005f);
    }
    // A move without a press turns nothing.
    const QString before = f_->DirectionValue->text();
    QMouseEvent move(QEvent::MouseMove, QPointF(45, 23), f_->DirectionPicture->mapToGlobal(QPointF(45, 23)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f_->DirectionPicture, &move);
    EXPECT_EQ(f_->DirectionValue->text(), before);
}

TEST_F(PartsLightDialog, AfterAViewDragThePaintedDialogShowsTheMovedLight) {
    Type(f_->DirectionValue, QStringLiteral("45"));
    f_->LightType->setCurrentIndex(2);
    Type(f_->AngleValue, QStringLiteral("40"));
    // The point kind greys the dials and shows 0 while the heading stays.
    f_->LightType->setCurrentIndex(1);
    ASSERT_EQ(f_->DirectionValue->text(), QStringLiteral("0.00"));
    ASSERT_FLOAT_EQ(f_->Information().light.heading, 45);
    const QImage atZero = f_->DirectionPicture->Image().copy();
    const float x0 = f_->Information().light.location[0];
    const float elevation = f_->Information().light.elevation;

    ASSERT_EQ(Shell().CommandMode, CommandMode::LightDialog);
    KxVec3 from{}, to{};
    Kxi_GetVirtualCoordinates(0, 60, 60, &from);
    Kxi_GetVirtualCoordinates(0, 140, 60, &to);
    DragInPane(0, QPoint(60, 60), QPoint(140, 60));
    EXPECT_NE(f_->Information().light.location[0], x0) << "the drag moved the light";
    EXPECT_NEAR(f_->Information().light.location[0] - x0, to.x - from.x, 0.5f)
        << "the light follows the pointer";
    EXPECT_EQ(f_->XYZValue(0).text().toFloat(), f_->Information().light.location[0]);
    // Moving the light keeps where it shines from.
    EXPECT_NEAR(f_->Information().light.heading, 45, 0.01f);
    EXPECT_NEAR(f_->Information().light.elevation, elevation, 0.01f);
    EXPECT_NEAR(f_->DirectionValue->text().toFloat(), 45, 0.01f);
    // The spot angle typed before the drag is what the box still shows and the light has.
    EXPECT_EQ(f_->AngleValue->text(), QStringLiteral("40.00"));
    EXPECT_FLOAT_EQ(f_->CurrentEntry().record.spotAngle, 40);

    // The next paint of the dialog brings the dial to its box.
    f_->grab();
    const QImage painted = f_->DirectionPicture->Image().copy();
    EXPECT_NE(painted, atZero);
    f_->RedrawAll();
    EXPECT_EQ(f_->DirectionPicture->Image(), painted);
}

// A direction or elevation text that is no number brings back the angle of the light shown,
// not the last one typed for another part's light.
TEST_F(LoadedMainWindow, ARefusedAngleBringsBackTheAngleOfTheLightShown) {
    struct Lamp {
        int32_t part;
        const char *direction, *elevation;
    } lamps[] = {{MakeLamp(), "45", "30"}, {MakeLamp(), "10", "-20"}};
    for (const Lamp& l : lamps) {
        CurrentSelection().SelectedPart = l.part;
        PartsLightForm& f = PartsLightForm::Instance();
        f.Execute(true);
        f.HaveLightCheck->setChecked(true);
        f.Lit_Tab->setCurrentIndex(1);
        Type(f.DirectionValue, QString::fromLatin1(l.direction));
        Type(f.ElevationValue, QString::fromLatin1(l.elevation));
        f.OKCmd->click();
    }
    CurrentSelection().SelectedPart = lamps[0].part;
    PartsLightForm& f = PartsLightForm::Instance();
    f.Execute(true);
    f.Lit_Tab->setCurrentIndex(1);
    ASSERT_EQ(f.DirectionValue->text(), QStringLiteral("45.00"));
    tltest::MessageBoxScript boxes({1, 1});
    Type(f.DirectionValue, QStringLiteral("abc"));
    Type(f.ElevationValue, QStringLiteral("x"));
    EXPECT_EQ(boxes.requests().size(), 2u) << "each refusal is said";
    EXPECT_EQ(f.DirectionValue->text(), QStringLiteral("45.00"));
    EXPECT_EQ(f.ElevationValue->text(), QStringLiteral("30.00"));
    EXPECT_FLOAT_EQ(f.Information().light.heading, 45);
    EXPECT_FLOAT_EQ(f.Information().light.elevation, 30);
    f.CancelCmd->click();
}

TEST_F(LoadedMainWindow, TheDaylightSettingsTravelWithTheModel) {
    SunnyPaletteControl* p = MainWindow::Controls().SunnyPalette;
    ASSERT_NE(p, nullptr);
    p->UpDateData();
    p->LocationList->SetListIndex(45);
    p->SeasonButton_Click(18);
    p->SunTimeSld->SetValue(30);
    p->ReadControls();
    if (!p->SaveSettingsToFile())
        GTEST_SKIP() << "the host services library is not beside the program";
    SunnyPaletteControl other;
    other.LoadFromFile = true;
    other.InitConrol();
    EXPECT_EQ(other.LocationIndex(), 45);
    EXPECT_EQ(other.season(), 18);
    EXPECT_EQ(other.SunTime(), 14400 + 30 * 600);
    // A block cut short is no block: the values in force stay.
    const int32_t shortBlock[3] = {1, 12, 99};
    Kxi_SetPartsExtendBlockDataEx(0, 332, shortBlock, sizeof shortBlock);
    EXPECT_FALSE(other.LoadSettingsFromFile());
    EXPECT_EQ(other.LocationIndex(), 45);
    // A whole block is taken as it stands, whatever its values; the set-up then puts a place
    // outside the table on the first row.
    const int32_t odd[5] = {1, 20, 99, 30, 90000};
    Kxi_SetPartsExtendBlockDataEx(0, 332, odd, sizeof odd);
    ASSERT_TRUE(other.LoadSettingsFromFile());
    EXPECT_EQ(other.LocationIndex(), 98);
    EXPECT_EQ(other.season(), 30);
    EXPECT_EQ(other.SunTime(), 90000);
    EXPECT_EQ(other.SunHour(), 25);
    other.LoadFromFile = true;
    other.InitConrol();
    EXPECT_EQ(other.LocationIndex(), 0);
    EXPECT_EQ(other.LocationList->ListIndex(), 0);
}

} // namespace
