#include "shell/MainWindowForm.h"
#include "shell/QtTranslations.h"

#include <qtforms/PictureBox.h>

#include <QCoreApplication>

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

// The standard dialogs' buttons speak the program's language, whatever the locale says.
TEST(QtTranslations, StandardButtonsSpeakJapanese) {
    ASSERT_TRUE(tessaline::InstallQtTranslations());
    EXPECT_TRUE(tessaline::InstallQtTranslations()) << "a second call keeps the one translator";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("アドレス:"));
}
