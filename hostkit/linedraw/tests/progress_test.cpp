// The progress dialog's own behaviour: percentages, the cancel state, the callback's answers.
#include "progress_dialog.h"

#include <hostkit/HostkitWire.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

QString Status(QWidget* dlg) { return dlg->findChild<QLabel*>("1501")->text(); }
int Bar(QWidget* dlg) { return dlg->findChild<QProgressBar*>("1500")->value(); }

TEST(ProgressDialog, ProgressCancelAndCallback) {
    CProgressWinThread* t = nullptr;
    ASSERT_EQ(BeginProgressThreadHost(&t), 1);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(ShowProgressThreadHost(nullptr), 0);
    ASSERT_EQ(ShowProgressThreadHost(t), 1);
    ASSERT_TRUE(t->dialog && t->dialog->isVisible());
    EXPECT_EQ(t->dialog->windowTitle(), QStringLiteral("隠線消去中です…"));
    EXPECT_EQ(t->dialog->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(Status(t->dialog.get()), "0 %");
    EXPECT_FALSE(t->dialog->findChild<QPushButton*>("2136")->isVisible()) << "the hidden test button";

    ZriProgress record{t, 30, 40};
    EXPECT_EQ(KXWireCallBackHost(0, 0, &record), 1);
    EXPECT_EQ(Status(t->dialog.get()), "75 %");
    EXPECT_EQ(Bar(t->dialog.get()), 75);
    t->dialog->UpdateProgress(150, 100);
    EXPECT_EQ(Status(t->dialog.get()), "150 %");
    EXPECT_EQ(Bar(t->dialog.get()), 100);

    t->dialog->findChild<QPushButton*>("2")->click();
    EXPECT_EQ(Status(t->dialog.get()), QStringLiteral("キャンセルしています…"));
    EXPECT_FALSE(t->dialog->findChild<QPushButton*>("2")->isEnabled());
    EXPECT_TRUE(t->dialog->isVisible()) << "only the end closes it";
    EXPECT_EQ(KXWireCallBackHost(0, 0, &record), 0);
    t->dialog->UpdateProgress(10, 100);
    EXPECT_EQ(Status(t->dialog.get()), QStringLiteral("キャンセルしています…")) << "frozen";

    ZriProgress none{nullptr, 0, 0};
    EXPECT_EQ(KXWireCallBackHost(0, 0, &none), 0);
    EXPECT_EQ(KXWireCallBackHost(0, 0, nullptr), 0);
    EXPECT_EQ(EndProgressThreadHost(t), 1);
    EXPECT_EQ(EndProgressThreadHost(nullptr), 1);
}

} // namespace
