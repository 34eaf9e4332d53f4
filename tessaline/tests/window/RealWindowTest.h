// Test fixtures over the real main window (RealWindow.h): an engine that counts draws is
// installed for the test's whole run, and the window is closed after the test whatever way the
// test ended, so a failed assertion in the middle never leaves it open for the next test.
#pragma once

#include "RealWindow.h"

#include <gtest/gtest.h>

namespace tessaline::e2e {

// The test starts the window itself (on a file of its own, a restart, a data folder).
class RealWindowTest : public ::testing::Test {
protected:
    void TearDown() override { QuitRealWindow(); }

    // The program's window on the sample room, as the tests of the whole window start it.
    static bool StartSample() { return StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)); }

    CountingViewEngine engine;
    view::ScopedViewEngine use{engine};
};

// Every test of the suite starts on the sample room, the window up before the test's body.
class SampleWindowTest : public RealWindowTest {
protected:
    void SetUp() override { ASSERT_TRUE(StartSample()); }
};

} // namespace tessaline::e2e
