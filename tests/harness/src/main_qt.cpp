// Test main for Qt code: offscreen platform, one QApplication for the process.
#include "tltest/responders.h"
#include "tltest/sandbox.h"

#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    tltest::SetUpSandbox();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int rc;
    {
        QApplication app(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        tltest::InstallStrictResponders();
        rc = RUN_ALL_TESTS();
    }
    tltest::TearDownSandbox();
    return rc;
}
