// Test main for the libraries that use no Qt.
#include "tltest/fresh_case.h"
#include "tltest/responders.h"
#include "tltest/sandbox.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    tltest::SetUpSandbox();
    tltest::InstallFreshSandboxPerTest();
    tltest::InstallStrictResponders();
    int rc = RUN_ALL_TESTS();
    tltest::TearDownSandbox();
    return rc;
}
