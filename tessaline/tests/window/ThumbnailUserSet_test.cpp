// "パース図をサムネイルの比率にする(&V)" on the real window with the sample room: the pane is
// brought to the thumbnail ratio and the camera to the chosen preset in one undo record;
// Cancel changes nothing. ThumbSet's size rule and its preset match by table.
#include "RealWindow.h"

#include "output/ThumbSet.h"
#include "parts/CurrentSelection.h"
#include "output/ThumbnailUserSet.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/UndoInfo.h"
#include "view/ViewPanes.h"

#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/RunModal.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QDir>
#include <QImage>
#include <QTest>

#include <cmath>
#include <string>
#include <vector>

using namespace tessaline;

namespace {

TEST(ThumbnailUserSet, SizesThatNeedAChange) {
    struct Case {
        int32_t w, h;
        bool change;
    } cases[] = {{500, 315, false}, {500, 300, true}, {600, 315, true}, {630, 1000, true},
                 {100, 63, false}, {0, 0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(ThumbSet::SizeNeedsChange(c.w, c.h), c.change) << c.w << "x" << c.h;
}

TEST(ThumbnailUserSet, ThePaneTakesTheRatioAndTheCameraThePresetInOneRecord) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    const int32_t w0 = view::PaneWidth(3), h0 = view::PaneHeight(3);
    ASSERT_TRUE(ThumbSet::SizeNeedsChange(w0, h0)) << "the sample layout is not at the ratio";
    KxVec3 eye0{}, dir0{};
    float fov = 0, bank = 0, dist = 0;
    char name[KX_TEXT_CAPACITY] = {};
    Kxi_GetView(0, 0, &eye0, &dir0, &fov, &bank, &dist, name);
    {
        // Cancel: nothing changes and no record is left.
        const QString before = Undo().UndoCaption(1);
        ui::ScopedModalRunner cancel([](QDialog& d) {
            static_cast<ThumbnailUserSet&>(d).CancelCmd->click();
            return d.result();
        });
        MainWindow::Menu(QStringLiteral("SplitBMenu"), 6).Action()->trigger();
        EXPECT_EQ(view::PaneWidth(3), w0);
        EXPECT_EQ(Undo().UndoCaption(1), before);
    }
    int shown = 0;
    ui::ScopedModalRunner ok([&](QDialog& d) {
        auto& f = dynamic_cast<ThumbnailUserSet&>(d);
        ++shown;
        EXPECT_EQ(f.windowTitle(), QStringLiteral("パース図をサムネイルの比率にする"));
        EXPECT_TRUE(f.CameraCheck->isChecked());
        EXPECT_FALSE(f.BkColCheck->isChecked());
        f.CameraView(2).setChecked(true);
        f.OkCmd->click();
        return d.result();
    });
    MainWindow::Menu(QStringLiteral("SplitBMenu"), 6).Action()->trigger();
    QTest::qWait(50);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("サムネイル用一括設定"));
    const int32_t w1 = view::PaneWidth(3), h1 = view::PaneHeight(3);
    EXPECT_FALSE(ThumbSet::SizeNeedsChange(w1, h1)) << w1 << "x" << h1;
    float tilt = 0, heading = 0, fov2 = 0, bank2 = 0, dist2 = 0;
    KxVec3 target{};
    Kxi_GetView2(0, 0, &tilt, &heading, &target, &fov2, &bank2, &dist2, name);
    EXPECT_NEAR(tilt, 0, 0.01);
    EXPECT_NEAR(std::fmod(heading + 720.0, 360.0), 270, 0.01);
    e2e::QuitRealWindow();
}

// A camera at a preset is known as that preset (the engine hands its angles back through the view
// direction, 240 degrees as -120) and is not turned again. The background colour counts as a
// preset only where the pane shows it: over a picture the preset chosen replaces the picture.
TEST(ThumbnailUserSet, TheCameraAndTheBackgroundChangeOnlyWhereTheyDiffer) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    float tilt = 0, heading = 0, fov = 0, bank = 0, dist = 0;
    KxVec3 target{};
    char name[KX_TEXT_CAPACITY + 4] = {};
    Kxi_GetView2(0, 0, &tilt, &heading, &target, &fov, &bank, &dist, name);
    for (int32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const ThumbSet::CameraPreset& p = ThumbSet::kCameras[i];
        ASSERT_EQ(Kxi_SetView2(0, 0, p.elevation, p.direction, &target, p.fov, bank, dist, nullptr), 0);
        ThumbSet t;
        t.Init(-1, 500, 315);
        EXPECT_EQ(t.CurrentCamera(), i);
        EXPECT_EQ(t.CameraViewOption, i);
        t.CameraChangeChecked = true;
        EXPECT_FALSE(t.ApplyCamera()) << "already there";
        t.CameraViewOption = (i + 1) % 4;
        EXPECT_TRUE(t.ApplyCamera());
        ThumbSet turned;
        turned.Init(-1, 500, 315);
        EXPECT_EQ(turned.CurrentCamera(), (i + 1) % 4);
    }

    // The test's own temporary folder.
    const QString picture = QDir::temp().filePath(QStringLiteral("back.png"));
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::green);
    ASSERT_TRUE(img.save(picture));
    const QByteArray path = picture.toUtf8();
    const int32_t preset0 = ThumbSet::kBackColors[0], preset1 = ThumbSet::kBackColors[1];
    const struct {
        const char* what;
        int32_t kind, colour;
        bool changes;
    } backs[] = {
        {"the pane's colour at the preset", 0, preset0, false},
        {"the pane's colour at the other preset", 0, preset1, true},
        {"the pane's colour at no preset", 0, 0x123456, true},
        {"a picture over a preset colour", 1, preset0, true},
    };
    for (const auto& c : backs) {
        SCOPED_TRACE(c.what);
        Kxi_SetBackInfo(c.kind, 0, c.kind == 1 ? path.constData() : "");
        Kxi_SetBackColor(3, c.colour);
        ThumbSet t;
        t.Init(-1, 500, 315);
        t.BackColorChangeChecked = true;
        t.BackColorOption = 0;
        EXPECT_EQ(t.ApplyBackColor(), c.changes);
        int32_t kind = -1, mode = -1, colour = 0;
        char back[KX_TEXT_CAPACITY + 4] = {};
        Kxi_GetBackInfo(&kind, &mode, back);
        Kxi_GetBackColor(3, &colour);
        EXPECT_EQ(kind, 0) << "the colour is what the pane shows";
        EXPECT_EQ(colour, preset0);
    }

    // At the ratio with both steps left out, OK changes nothing and draws nothing.
    ThumbSet none;
    none.Init(-1, 500, 315);
    none.SizeChangeChecked = true;
    QCoreApplication::processEvents();
    const int before = engine.Draws();
    EXPECT_FALSE(none.ApplySettings());
    QCoreApplication::processEvents();
    EXPECT_EQ(engine.Draws(), before);
    // With the camera to turn, the panes are drawn.
    ThumbSet turn;
    turn.Init(-1, 500, 315);
    turn.CameraChangeChecked = true;
    turn.CameraViewOption = (turn.CurrentCamera() + 1) % 4;
    EXPECT_TRUE(turn.ApplySettings());
    QTRY_VERIFY(engine.Draws() > before);
    e2e::QuitRealWindow();
}

// The two light steps: the part's light is switched as the light module switches a light (its
// stored switch follows), and the reset leaves the first light and the two sub lights, all on.
TEST(ThumbnailUserSet, TheLightStepsSwitchThePartsLightAndResetTheLights) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    const int32_t part = Kxi_CreateChildParts(CurrentSelection().LevelPart);
    const int32_t child = Kxi_CreateChildParts(part);
    const int32_t light = Kxi_CreateLight();
    ASSERT_GE(light, 1);
    Kxi_SetLightParts(light, child);
    Kxi_SetPartsLightIndex(child, light);
    Kxi_SetLightSwitch(light, 1);
    Kxi_SetLightPartsSwitch(child, 1);
    Kxi_SetPartsLightStatus(1);
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        ThumbSet t;
        // The pane is already at the ratio: only the light step can change something.
        t.Init(part, 500, 315);
        ASSERT_TRUE(t.IsLightParts()) << "a child's light counts as the part's";
        EXPECT_EQ(t.LightPart(), child);
        EXPECT_EQ(t.CurrentSwitch(), on ? 0 : 1);
        t.LightPartsSwitch = on;
        EXPECT_TRUE(t.ApplySettings());
        EXPECT_EQ(Kxi_GetLightPartsSwitch(child), on ? 1 : 0);
        EXPECT_EQ(Kxi_GetLightSwitch(light), on ? 1 : 0) << "the light's own switch";
        // Asked again for the state it is in, nothing changes.
        ThumbSet again;
        again.Init(part, 500, 315);
        again.LightPartsSwitch = on;
        EXPECT_FALSE(again.ApplySettings());
    }

    char name[KX_TEXT_CAPACITY + 4] = {};
    const int32_t first = Kxi_GetTopLightIndex(name);
    ASSERT_GE(first, 0);
    Kxi_SetLightSwitch(first, 0);
    ThumbSet reset;
    reset.Init(-1, 500, 315);
    reset.InitLightChecked = true;
    EXPECT_TRUE(reset.ApplySettings());
    EXPECT_EQ(Kxi_GetPartsLightIndex(child), -1) << "the part's light is gone with its link";
    // The first light, the two sub lights made anew and the lights of the model's light parts.
    EXPECT_EQ(Kxi_GetTopLightIndex(name), first);
    EXPECT_EQ(Kxi_GetLightSwitch(first), 1);
    std::vector<std::string> subs;
    for (int32_t l = Kxi_GetNextLightIndex(name); l >= 0; l = Kxi_GetNextLightIndex(name))
        if (std::string(name).rfind("補助光源", 0) == 0) {
            subs.push_back(name);
            EXPECT_EQ(Kxi_GetLightSwitch(l), 1) << name;
            EXPECT_LT(Kxi_GetLightParts(l), 0) << name;
        }
    EXPECT_EQ(subs, (std::vector<std::string>{"補助光源", "補助光源2"}));
    e2e::QuitRealWindow();
}

} // namespace
