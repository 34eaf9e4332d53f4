// The render surface: its token is a message-layer window, never a native id, and is 0 until it
// is shown; the placement kinds; the create, render and close cycle of the modal shows with Esc,
// Shift+Esc, a handler that ends it and repaints; a frame per tick in video mode.
#include "view/RenderForm.h"

#include "view/clsMouseWheel.h"

#include <msglayer/window_ref.h>
#include <qtforms/PictureBox.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>

#include <string>
#include <vector>

using namespace tessaline;

namespace {

// sendEvent delivers synchronously and leaves the event owned by the caller, so the event can live
// on the stack and its effects are visible as soon as this returns. The widget needs no keyboard
// focus.
void Key(QWidget* w, QEvent::Type type, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent e(type, key, mods);
    QApplication::sendEvent(w, &e);
}

TEST(RenderForm, TheTokenIsAMessageWindowAndZeroUntilShown) {
    // A QPointer turns null when the form is deleted, so the check after Unload below works
    // whether the form is still there or already gone.
    QPointer<RenderForm> f = new RenderForm();
    EXPECT_EQ(f->ClientHWND(), 0);
    EXPECT_FALSE(f->Loaded());
    EXPECT_EQ(f->ShowForRendering(10, 20, 320, 240, RenderForm::kTopmost, nullptr), 1);
    const int32_t token = f->ClientHWND();
    ASSERT_NE(token, 0);
    // The token is signed, so both sides are cast to uint32_t to compare the same 32 bits.
    EXPECT_NE(uint32_t(token), uint32_t(f->winId()));
    EXPECT_EQ(platform::LocalWindowTarget(platform::WindowRef(uint32_t(token))), f.data());
    EXPECT_EQ(f->DrawAreaSizeX(), 320);
    EXPECT_EQ(f->DrawAreaSizeY(), 240);
    f->Unload();
    EXPECT_EQ(f ? f->ClientHWND() : 0, 0);
    QApplication::processEvents();
    EXPECT_EQ(platform::LocalWindowTarget(platform::WindowRef(uint32_t(token))), nullptr);
}

// The surface catches its wheel from its load to its unload: each notch is raised once, with the
// cursor's screen place in twips.
TEST(RenderForm, ItsWheelCatcherRaisesEachNotchOnceWhileLoaded) {
    // The count is shared beyond this form, so the test compares against its starting value
    // instead of assuming zero.
    const int32_t before = modMouseWheel::Count();
    std::vector<int16_t> amounts;
    QPointer<RenderForm> f = new RenderForm();
    RenderForm::Events events;
    events.OnMouseWheel = [&](int16_t amount, float, float) { amounts.push_back(amount); };
    f->SetEvents(events);
    ASSERT_EQ(f->ShowForRendering(10, 20, 320, 240, 0, nullptr), 1);
    EXPECT_EQ(modMouseWheel::Count(), before + 1) << "a catcher on the surface";
    const QPointF at(30, 40);
    // An angle delta of -120 is one standard wheel notch towards the user; the handler must get
    // the same number, once.
    QWheelEvent e(at, f->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(f, &e);
    EXPECT_EQ(amounts, std::vector<int16_t>{-120});
    f->Unload();
    EXPECT_EQ(modMouseWheel::Count(), before) << "the unload stops and releases it";
}

TEST(RenderForm, PlacementKinds) {
    // Centring takes half of the free space: kind 1 gives (1920-300)/2 = 810 and (1080-200)/2 =
    // 440 on the screen, kind 2 gives 100+(800-300)/2 = 350 and 50+(600-200)/2 = 250 over the
    // reference. Without a reference, kind 2 falls back to the screen's centre and kind 3 to the
    // whole screen. Adding 16 leaves the placement unchanged, so 18 lands where 2 does, and 7
    // places like 0.
    const QRect screen(0, 0, 1920, 1080), ref(100, 50, 800, 600);
    struct Case {
        int32_t flags;
        bool withRef;
        QRect expected;
    } cases[] = {
        {0, true, {5, 6, 300, 200}},         {16, true, {5, 6, 300, 200}},
        {7, true, {5, 6, 300, 200}},         {1, true, {810, 440, 300, 200}},
        {2, true, {350, 250, 300, 200}},     {2, false, {810, 440, 300, 200}},
        {3, true, ref},                      {3, false, screen},
        {4, true, {0, 0, 1920, 1080}},       {18, true, {350, 250, 300, 200}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RenderForm::PlaceWindow(c.flags, 5, 6, 300, 200, c.withRef ? &ref : nullptr,
                                          screen),
                  c.expected)
            << c.flags << " " << c.withRef;
}

// An owned surface is still a window of its own: absolute places are screen pixels and kind 3
// lies exactly over its reference control, wherever the owner stands.
TEST(RenderForm, AnOwnedSurfaceLiesInScreenPixels) {
    QWidget owner;
    owner.setGeometry(200, 100, 640, 480);
    auto* pane = new QWidget(&owner);
    pane->setGeometry(30, 20, 320, 240);
    owner.show();
    // The owner must be shown and its events handled before the table is built, because the
    // expected rectangle of the last case is computed there from the pane's global position.
    QApplication::processEvents();
    struct Case {
        int32_t flags;
        QWidget* reference;
        QRect expected;
    } cases[] = {
        {0, nullptr, {5, 6, 300, 200}},
        {RenderForm::kTopmost, nullptr, {5, 6, 300, 200}},
        {3, pane, {QPoint(pane->mapToGlobal(QPoint(0, 0))), QSize(320, 240)}},
    };
    for (const Case& c : cases) {
        QPointer<RenderForm> f = new RenderForm();
        ASSERT_EQ(f->ShowForRendering(5, 6, 300, 200, c.flags, &owner, c.reference), 1);
        QApplication::processEvents();
        // Mapping the client origin to the screen exposes an owner offset: a place taken relative
        // to the owner at 200,100 would show up near 205,106 instead of 5,6.
        EXPECT_EQ(QRect(f->mapToGlobal(QPoint(0, 0)), f->size()), c.expected) << c.flags;
        // Each surface is unloaded before the next case, and before the owner goes out of scope.
        f->Unload();
        QApplication::processEvents();
    }
}

// The handlers from Make capture this, so a Recorder has to outlive the form that holds them and
// must not be moved meanwhile.
struct Recorder {
    std::vector<std::string> events;
    int renders = 0, closes = 0, stopAfter = -1;
    bool stopOnCreate = false;
    RenderForm::Events Make() {
        RenderForm::Events e;
        e.OnCreate = [this](RenderForm&, int32_t& state) {
            events.push_back("create");
            if (stopOnCreate)
                state = 0;
        };
        e.OnRender = [this](RenderForm&, int32_t& state) {
            events.push_back("render");
            ++renders;
            // The count is raised before this test, so 5 stops on the fifth render, 0 stops on the
            // very next one, and the default -1 lets rendering go on.
            if (stopAfter >= 0 && renders >= stopAfter)
                state = 0;
        };
        e.OnClose = [this](RenderForm&) {
            events.push_back("close");
            ++closes;
        };
        e.OnEscape = [this](RenderForm&) { events.push_back("escape"); };
        e.OnKeyUp = [this](int16_t& key, int16_t& shift) {
            events.push_back("keyup " + std::to_string(key) + " " + std::to_string(shift));
        };
        return e;
    }
};

TEST(RenderForm, FullScreenEndsByEscWithTwoAndShiftEscIsAKeyUp) {
    Recorder r;
    QPointer<RenderForm> f = new RenderForm();
    f->SetEvents(r.Make());
    // The modal show blocks, so the keys are scheduled beforehand: Shift+Esc and a repaint request
    // after 200 ms, then the plain Esc that ends the show 100 ms later.
    QTimer::singleShot(200, f, [&] {
        Key(f, QEvent::KeyRelease, Qt::Key_Escape, Qt::ShiftModifier);
        f->update();
        QTimer::singleShot(100, f, [&] { Key(f, QEvent::KeyRelease, Qt::Key_Escape); });
    });
    EXPECT_EQ(f->ShowForFullScreen(0, 0, 200, 100, RenderForm::kTopmost, nullptr), 2);
    // One render from the timer; further renders come only from repaints.
    ASSERT_GE(r.events.size(), 4u);
    EXPECT_EQ(std::count(r.events.begin(), r.events.end(), "create"), 1);
    // 27 is the key code of Escape and 1 the Shift bit, so the shifted key arrives as an ordinary
    // key-up.
    EXPECT_NE(std::find(r.events.begin(), r.events.end(), "keyup 27 1"), r.events.end());
    EXPECT_NE(std::find(r.events.begin(), r.events.end(), "escape"), r.events.end());
    EXPECT_EQ(r.events.back(), "close");
    EXPECT_EQ(r.closes, 1);
    // Deferred deletes are flushed explicitly, since no event loop is running here to carry them
    // out before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull()) << "a modal show unloads its surface";
}

TEST(RenderForm, AnOnCreateThatClearsTheFlagEndsWithOneAndNoRender) {
    Recorder r;
    r.stopOnCreate = true;
    // A plain pointer is enough, as the modal show disposes of the form and the test does not
    // touch it afterwards.
    RenderForm* f = new RenderForm();
    f->SetEvents(r.Make());
    // In video mode a repaint renders nothing, so only the timer's steps are seen.
    EXPECT_EQ(f->ShowForOutputVideo(0, 0, 64, 48, 0, nullptr), 1);
    EXPECT_EQ(r.events, (std::vector<std::string>{"create", "close"}));
}

TEST(RenderForm, VideoModeRendersAFramePerTickUntilTheHandlerStops) {
    Recorder r;
    r.stopAfter = 5;
    RenderForm* f = new RenderForm();
    f->SetEvents(r.Make());
    EXPECT_EQ(f->ShowForOutputVideo(0, 0, 64, 48, 3, nullptr), 1);
    // The handler clears the state during its fifth call; one tick too many would make this 6.
    EXPECT_EQ(r.renders, 5);
    EXPECT_EQ(r.events.front(), "create");
    EXPECT_EQ(r.events.back(), "close");
    EXPECT_EQ(r.closes, 1);
}

TEST(RenderForm, TimerStepsByHand) {
    Recorder r;
    QPointer<RenderForm> f = new RenderForm();
    f->SetEvents(r.Make());
    f->ShowForRendering(0, 0, 32, 32, 0, nullptr);
    EXPECT_EQ(f->TimerState(), 1);
    // Clearing after the show proves that the create event comes from the first hand-made step and
    // not from the show itself.
    r.events.clear();
    // The steps walk the state 1, 2, 3, 0: the first raises create, the second renders, the third
    // hides the form. No event loop runs in between, so the real timer cannot add a step.
    f->RenderTimer_Timer();
    EXPECT_EQ(f->TimerState(), 2);
    r.stopAfter = 0; // the next render ends the display
    f->RenderTimer_Timer();
    EXPECT_EQ(f->TimerState(), 3);
    f->RenderTimer_Timer();
    EXPECT_EQ(f->TimerState(), 0);
    EXPECT_FALSE(f->isVisible());
    // There is no close event yet, although the form is hidden; it is raised by Unload.
    EXPECT_EQ(r.events, (std::vector<std::string>{"create", "render"}));
    f->Unload();
    EXPECT_EQ(r.closes, 1);
}

} // namespace
