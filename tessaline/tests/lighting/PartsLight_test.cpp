// The part light dialog on a loaded main window: a light given to a part that had none, kept
// with the part at OK and moving with it, taken away again by Cancel; and the daylight
// settings kept in the model's sun settings block.
#include "../ui/MainWindowFixture.h"

#include "lighting/LIT_MAIN.h"
#include "lighting/PartsLightForm.h"
#include "lighting/SunnyPaletteControl.h"
#include "parts/CurrentSelection.h"
#include "shell/MainWindow_controls.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "ui/PictureButton.h"
#include "ui/SliderControl.h"

#include <controls/CMB3DCR3.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace tessaline;
using tessaline::testing::LoadedMainWindow;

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
    EXPECT_EQ(CommandMode, 6);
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
    EXPECT_EQ(CommandMode, 0);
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
    // A block cut short, or one naming a place out of the table, keeps the values in force.
    const int32_t shortBlock[3] = {1, 12, 99};
    Kxi_SetPartsExtendBlockDataEx(0, 332, shortBlock, sizeof shortBlock);
    EXPECT_FALSE(other.LoadSettingsFromFile());
    const int32_t wrong[5] = {1, 20, 99, 6, 40000};
    Kxi_SetPartsExtendBlockDataEx(0, 332, wrong, sizeof wrong);
    EXPECT_FALSE(other.LoadSettingsFromFile());
    EXPECT_EQ(other.LocationIndex(), 45);
}

} // namespace
