#include "shell/MainWindowForm.h"

#include <qtforms/PictureBox.h>

#include <gtest/gtest.h>

using tessaline::MainWindow::form;

TEST(MainWindowForm, LoadsTheFourPanesUnderTheirNames) {
    auto& w = form();
    w.Load();
    for (int16_t i = 0; i < 4; ++i) {
        auto* pane = w.findChild<PictureBox*>(QStringLiteral("DrawAreaPicture(%1)").arg(i));
        ASSERT_NE(pane, nullptr) << i;
        EXPECT_EQ(pane, &w.DrawAreaPicture(i));
    }
    EXPECT_FALSE(w.DrawAreaPicture.Exists(4));
    EXPECT_EQ(w.objectName(), QStringLiteral("MainWindow"));
    EXPECT_TRUE(w.Unload());
}
