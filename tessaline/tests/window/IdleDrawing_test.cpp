// The real window on the sample room draws nothing while nobody touches it, and a camera change
// draws each pane it affects once; a start and a file handed over draw each pane once; a zoom
// shows the pane under the wheel first.
#include "RealWindow.h"
#include "SampleRoomPicks.h"

#include "shell/ShellState.h"
#include "view/qw_main/redraw.h"
#include "animation/AnimationState.h"
#include "animation/WalkState.h"
#include "shell/MainWindow_menus.h"
#include "view/ViewState.h"

#include <qtforms/MenuItem.h>
#include <tltest/wait.h>

#include <QTimer>
#include <gtest/gtest.h>
#include <tltest/gl.h>

#include <string>
#include <vector>

using namespace tessaline;
using tessaline::e2e::CountingViewEngine;

namespace {

// The perspective's eye moved as a camera tool moves it, the panes left to be drawn.
bool MoveEyeAlongX(float dx) {
    KxVec3 eye{}, dir{};
    float fov = 0, bank = 0, dist = 0;
    char name[512] = {};
    if (Kxi_GetView(0, 0, &eye, &dir, &fov, &bank, &dist, name) != 0)
        return false;
    eye.x += dx;
    return Kxi_SetView(0, 0, &eye, &dir, fov, bank, dist, nullptr) == 0;
}

TEST(IdleDrawing, NoEngineDrawWhileIdleAndOneDrawPerPaneAfterACameraChange) {
    CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    TL_SKIP_UNLESS_PANE_DRAWS(3);
    e2e::Settle(engine);

    engine.Reset();
    QTest::qWait(1500);
    EXPECT_EQ(engine.draws, (std::array<int, 4>{0, 0, 0, 0})) << "full draws while idle";
    EXPECT_EQ(engine.quick, (std::array<int, 4>{0, 0, 0, 0})) << "pane paints while idle";

    ASSERT_TRUE(MoveEyeAlongX(300));
    engine.Reset();
    QW_MAIN::RedrawViewsByKind(3); // what the perspective's camera tools ask for
    QTest::qWait(1000);
    // The perspective alone, or every pane when the panes are drawn together (the setting's
    // first choice, as the program starts).
    const bool together = (DragDrawFlags() & 4) != 0;
    EXPECT_EQ(engine.draws,
              together ? (std::array<int, 4>{1, 1, 1, 1}) : (std::array<int, 4>{0, 0, 0, 1}));

    // Changing the camera-mark drawing mode takes the engine's marks off and draws nothing
    // itself: the environment dialog that changes it redraws the panes once, when it closes.
    const int32_t saved = View().DrawLinesMode;
    for (const int32_t mode : {saved == 1 ? 0 : 1, saved}) {
        engine.Reset();
        QW_MAIN::SetDrawLinesMode(mode);
        EXPECT_EQ(engine.draws, (std::array<int, 4>{0, 0, 0, 0})) << "drawing mode " << mode;
    }

    e2e::QuitRealWindow();
}

// A start without a file loads the window on a new document; the load's steps each ask for
// every pane: by the time the load hands over to the event loop each pane was drawn once.
TEST(IdleDrawing, TheLoadDrawsEachPaneOnceWithTheNewDocument) {
    CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    std::array<int, 4> afterLoad{};
    QTimer::singleShot(0, [&] { afterLoad = engine.draws; });
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    TL_SKIP_UNLESS_PANE_DRAWS(3);
    EXPECT_EQ(afterLoad, (std::array<int, 4>{1, 1, 1, 1}));
    e2e::QuitRealWindow();
}

// A file handed to the window is opened and the window readied for it, whose steps each ask
// for every pane: the model is drawn once a pane, and what the panes show is what drawing them
// now gives.
TEST(IdleDrawing, AHandedOverFileIsDrawnOnceAPane) {
    CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    int32_t w = 0, h = 0;
    if (Kxi_GetDrawImage(3, &w, &h, nullptr, nullptr) != 0) {
        e2e::QuitRealWindow();
        TL_SKIP_WITHOUT_GL("the engine drew nothing: no OpenGL context");
    }
    e2e::Settle(engine);
    engine.Reset();
    ASSERT_TRUE(e2e::HandOver(QStringLiteral(TL_SAMPLE_MODEL)));
    e2e::Settle(engine);
    EXPECT_EQ(engine.draws, (std::array<int, 4>{1, 1, 1, 1}));
    for (int32_t pane = 0; pane < 4; ++pane) {
        SCOPED_TRACE(pane);
        const uint8_t* px = nullptr;
        ASSERT_EQ(Kxi_GetDrawImage(pane, &w, &h, nullptr, &px), 0);
        const std::vector<uint8_t> shown(px, px + (size_t)w * h * 4);
        ASSERT_GE(Kxi_Draw(pane), 0);
        ASSERT_EQ(Kxi_GetDrawImage(pane, &w, &h, nullptr, &px), 0);
        EXPECT_TRUE(std::vector<uint8_t>(px, px + (size_t)w * h * 4) == shown)
            << "the pane shows a picture of an earlier state";
    }
    e2e::QuitRealWindow();
}

// A wheel notch over the plan zooms the three orthographic panes: they are drawn in their order,
// and each but the last is on the screen before the next one is drawn.
TEST(IdleDrawing, AWheelNotchOverThePlanShowsEachOrthographicPaneAsItIsDrawn) {
    struct Order : CountingViewEngine, QObject {
        int32_t Draw(int32_t pane) override {
            steps.push_back("draw " + std::to_string(pane));
            return CountingViewEngine::Draw(pane);
        }
        bool eventFilter(QObject* watched, QEvent* e) override {
            if (e->type() == QEvent::Paint)
                for (int16_t i = 0; i < 3; ++i)
                    if (watched == view::Pane(i))
                        steps.push_back("paint " + std::to_string(i));
            return false;
        }
        std::vector<std::string> steps;
    } engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    TL_SKIP_UNLESS_PANE_DRAWS(2);
    e2e::Settle(engine);
    for (int16_t i = 0; i < 3; ++i)
        view::Pane(i)->installEventFilter(&engine);
    engine.steps.clear();
    e2e::Wheel(view::Pane(2), 120);
    e2e::Settle(engine);
    for (int16_t i = 0; i < 3; ++i)
        view::Pane(i)->removeEventFilter(&engine);
    ASSERT_GE(engine.steps.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(engine.steps.begin(), engine.steps.begin() + 5),
              (std::vector<std::string>{"draw 0", "paint 0", "draw 1", "paint 1", "draw 2"}));
    e2e::QuitRealWindow();
}

// A tick of the walk (a drag in the perspective, a path played): with the panes drawn together
// each pane is drawn once for it, the camera marks of the plan and elevations already where
// the tick put them; a step by a held key alike.
TEST(IdleDrawing, AWalkTickDrawsEachPaneOnce) {
    CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    TL_SKIP_UNLESS_PANE_DRAWS(3);
    MainWindow::Menu(QStringLiteral("StartWalkThrough")).Action()->trigger();
    ASSERT_TRUE(tltest::WaitUntil([] { return Animation().WarpInProgress == 0; }, 4000));
    e2e::Settle(engine);
    ASSERT_NE(DragDrawFlags() & 4, 0) << "the panes are drawn together as the program starts";
    ASSERT_EQ(View().DrawLinesMode, 1) << "the marks are engine diagrams as the program starts";

    const auto fullDraws = [&](const char* what) {
        QTest::qWait(300);
        EXPECT_EQ(engine.draws, (std::array<int, 4>{1, 1, 1, 1})) << what;
        EXPECT_EQ(engine.quick, (std::array<int, 4>{1, 1, 1, 1})) << what << ": the paints only";
    };
    ASSERT_TRUE(MoveEyeAlongX(300));
    engine.Reset();
    MainWindow::RedrawAfterWalkTick();
    fullDraws("a tick");

    engine.Reset();
    View().WalkKeyCode = 2; // the Up arrow
    MainWindow::WalkStepByKey();
    View().WalkKeyCode = -1;
    fullDraws("a step by the Up arrow");

    e2e::QuitRealWindow();
}

} // namespace
