// Test main for the libraries that use no Qt.
#include "tltest/sandbox.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    tltest::SetUpSandbox();
    int rc = RUN_ALL_TESTS();
    tltest::TearDownSandbox();
    return rc;
}
