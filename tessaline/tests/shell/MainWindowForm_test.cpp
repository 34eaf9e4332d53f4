#include "shell/MainWindowForm.h"

#include <gtest/gtest.h>

TEST(MainWindowForm, OpensTitledAndCloses) {
    tessaline::MainWindowForm w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Tessalux"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(w.isVisible());
}
