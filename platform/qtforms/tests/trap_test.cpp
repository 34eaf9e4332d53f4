/*
 * Runs code that throws inside each of the runtime's traps and checks what is caught, what is
 * reported and whether execution goes on. A trap records the failure in the global rt::Err before
 * its handler runs, so handlers read number and description from there and receive only the place.
 * Since rt::Err and the fatal handler outlive a test, tests clear or reset what they depend on.
 */
#include "qtforms/rt_msgbox.h"
#include "qtforms/rt_trap.h"

#include "tltest/qt_print.h"
#include "tltest/responders.h"

#include <QAction>

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace {

// Stands in for the fatal handler while it lives. Its handler returns, so a failing TrapFatal
// comes back to the test and several can be tried in a row. The handler holds this object's
// address, so the object must stay where it was built.
struct FatalRecorder {
    QStringList places;
    QList<int32_t> numbers;
    QStringList descriptions;
    FatalRecorder() {
        rt::SetFatalErrorHandler([this](const QString& place) {
            places << place;
            // Copied at once, because the next trapped error overwrites rt::Err.
            numbers << rt::Err.Number;
            descriptions << rt::Err.Description;
        });
    }
    // Without this reset the handler would point at a destroyed object, and the test of the
    // default handler would not reach the default.
    ~FatalRecorder() { rt::SetFatalErrorHandler(nullptr); }
};

TEST(Traps, FatalTrapMapsExceptionsAndPassesThePlace) {
    FatalRecorder rec;
    rt::TrapFatal("Form.A", [] { throw rt::Error(rt::ErrSubscript); });
    rt::TrapFatal("Form.B", [] { throw std::bad_alloc(); });
    rt::TrapFatal("Form.C", [] { throw std::runtime_error("disk gone"); });
    int v = rt::TrapFatal("Form.D", [] { return 42; });
    EXPECT_EQ(v, 42);
    // The body throws before it yields a value, so the trap returns a zero int in its place.
    int w = rt::TrapFatal("Form.E", []() -> int { throw rt::Error(rt::ErrOverflow); });
    EXPECT_EQ(w, 0);
    // Form.D is absent, since a body that succeeds does not call the handler.
    EXPECT_EQ(rec.places, QStringList({"Form.A", "Form.B", "Form.C", "Form.E"}));
    // bad_alloc maps to 7 and another standard exception to 5, while a runtime error keeps its own
    // number.
    EXPECT_EQ(rec.numbers, QList<int32_t>({9, 7, 5, 6}));
    EXPECT_EQ(rec.descriptions[2], "disk gone");
    EXPECT_FALSE(rec.descriptions[0].isEmpty());
}

TEST(Traps, DefaultFatalHandlerReportsAndEndsTheProcess) {
    // Must exist before the trap runs, as it answers the message box that would otherwise wait for
    // a user.
    tltest::MessageBoxScript script({platform::IDOK});
    try {
        rt::TrapFatal("Mod.Proc", [] { throw rt::Error(rt::ErrTypeMismatch, ""); });
        FAIL() << "the process did not end";
    } catch (const platform::ProcessEnded& e) {
        EXPECT_NE(e.code, 0);
    }
    // Stops the test here unless exactly one box was shown, since the next lines index the first
    // request.
    ASSERT_EQ(script.requests().size(), 1u);
    EXPECT_NE(script.requests()[0].text.find("13"), std::string::npos);
    EXPECT_NE(script.requests()[0].text.find("[Mod.Proc]"), std::string::npos);
}

TEST(Traps, ProcessEndIsNeverTrapped) {
    // Under test the end of the process travels as an exception. A trap that swallowed it would
    // let the program run on after End.
    EXPECT_THROW(rt::IgnoreErrors([] { rt::End(3); }), platform::ProcessEnded);
    EXPECT_THROW(rt::TrapAndReport([] { rt::End(3); }, [](const rt::Error&) {}),
                 platform::ProcessEnded);
}

TEST(Traps, ReportAndIgnoreGoOnWithThePendingError) {
    // An error left by an earlier test would otherwise still be pending.
    rt::Err.Clear();
    int32_t reported = 0;
    EXPECT_FALSE(rt::TrapAndReport([] { rt::Need(static_cast<int*>(nullptr)); },
                                   [&](const rt::Error& e) { reported = e.Number(); }));
    EXPECT_EQ(reported, rt::ErrObjectNotSet);
    rt::IgnoreErrors([] { throw rt::Error(rt::ErrFileNotFound); });
    EXPECT_EQ(rt::Err.Number, rt::ErrFileNotFound);
    int x = 5;
    EXPECT_EQ(rt::Need(&x), 5);
}

TEST(Traps, GuardedStepsGoOnOnlyAfterError91) {
    // The same sequence runs with and without a trap function, and the steps that run must be the
    // same.
    for (bool withTrap : {false, true}) {
        QStringList trapped;
        rt::GuardedSteps q = withTrap ? rt::GuardedSteps(
                                            [&](const QString& place) {
                                                trapped << place;
                                                return rt::Err.Number == rt::ErrObjectNotSet;
                                            },
                                            "Mai_ExecuteQuit")
                                      : rt::GuardedSteps("Mai_ExecuteQuit");
        QStringList ran;
        EXPECT_TRUE(q.Step([&] {
            ran << "1";
            throw rt::Error(rt::ErrObjectNotSet);
        }));
        // This error is neither handed to the trap nor a reason to stop: trapped ends with two
        // entries, from steps 1 and 3.
        q.Unguarded([&] {
            ran << "2";
            throw rt::Error(rt::ErrTypeMismatch);
        });
        EXPECT_FALSE(q.Step([&] {
            ran << "3";
            throw rt::Error(rt::ErrFileNotFound);
        }));
        // Step 3 stopped the sequence, so this body is not called and "4" stays out of ran.
        EXPECT_FALSE(q.Step([&] { ran << "4"; }));
        EXPECT_TRUE(q.Stopped());
        EXPECT_EQ(ran, QStringList({"1", "2", "3"}));
        if (withTrap) {
            EXPECT_EQ(trapped, QStringList({"Mai_ExecuteQuit", "Mai_ExecuteQuit"}));
        }
    }
}

TEST(Traps, DispatchCatchesWhatAHandlerThrows) {
    FatalRecorder rec;
    QAction action;
    bool got = false;
    // Qt does not support exceptions that leave a slot, so the wrapper must catch them inside.
    // Both slots hang on one signal, and the second still runs after the first has thrown.
    QObject::connect(&action, &QAction::triggered, &action,
                     rt::Dispatch("MainWindow.FileMenu_Click", [&](bool) {
                         got = true;
                         throw rt::Error(rt::ErrDivisionByZero);
                     }));
    rt::Connect(&action, &QAction::triggered, &action, "MainWindow.Other_Click",
                [] { throw std::runtime_error("x"); });
    action.trigger();
    EXPECT_TRUE(got);
    EXPECT_EQ(rec.places, QStringList({"MainWindow.FileMenu_Click", "MainWindow.Other_Click"}));
    EXPECT_EQ(rec.numbers, QList<int32_t>({11, 5}));
}

} // namespace
