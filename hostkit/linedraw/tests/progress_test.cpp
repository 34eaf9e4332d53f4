// The progress dialog's own behaviour: percentages, the cancel state, the callback's answers.
#include "progress_dialog.h"

#include <hostkit/HostkitWire.h>

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <QTimer>

#include <gtest/gtest.h>

#include <future>
#include <thread>
#include <vector>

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
    QCoreApplication::sendPostedEvents(); // reports are queued for the dialog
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

// Reports from the caller's own thread are queued, never dropped, and the callback handles no
// events of the program (a timer due meanwhile does not run inside it).
TEST(ProgressDialog, BurstOnTheCallersThreadEndsAtTheLastReport) {
    CProgressWinThread* t = nullptr;
    ASSERT_EQ(BeginProgressThreadHost(&t), 1);
    ASSERT_EQ(ShowProgressThreadHost(t), 1);
    ASSERT_TRUE(t->dialog);
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(0);
    for (int32_t current : {10, 90, 100}) {
        ZriProgress record{t, current, 100};
        EXPECT_EQ(KXWireCallBackHost(0, 0, &record), 1);
    }
    EXPECT_EQ(ticks, 0) << "the callback ran the event loop";
    timer.stop();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Status(t->dialog.get()), "100 %");
    EXPECT_EQ(Bar(t->dialog.get()), 100);
    EXPECT_EQ(EndProgressThreadHost(t), 1);
}

// The work on a worker thread, the dialog on this one: every burst ends on its last report.
TEST(ProgressDialog, WorkerBurstsShowTheLastReport) {
    struct Case {
        std::vector<int32_t> reports;
        int32_t total;
        const char* status;
        int bar;
    };
    std::vector<int32_t> every;
    for (int32_t i = 1; i <= 100; ++i)
        every.push_back(i);
    const Case cases[] = {{{10, 90, 100}, 100, "100 %", 100},
                          {every, 100, "100 %", 100},
                          {{100, 10}, 100, "10 %", 10},
                          {{5, 150}, 100, "150 %", 100},
                          {{1, 3}, 3, "100 %", 100}};
    const auto gui = std::this_thread::get_id();
    for (const Case& c : cases) {
        CProgressWinThread* t = nullptr;
        ASSERT_EQ(BeginProgressThreadHost(&t), 1);
        std::thread::id worker;
        int answers = 0;
        RunWithProgress(t, [&] {
            worker = std::this_thread::get_id();
            for (int32_t current : c.reports) {
                ZriProgress record{t, current, c.total};
                answers += KXWireCallBackHost(0, 0, &record);
            }
        });
        EXPECT_NE(worker, gui) << "the work ran on the dialog's thread";
        EXPECT_EQ(answers, static_cast<int>(c.reports.size()));
        ASSERT_TRUE(t->dialog);
        EXPECT_TRUE(t->dialog->isVisible());
        EXPECT_EQ(Status(t->dialog.get()), c.status) << c.reports.size();
        EXPECT_EQ(Bar(t->dialog.get()), c.bar);
        EXPECT_EQ(EndProgressThreadHost(t), 1);
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->objectName() == "CProgressThreadDlg" && w->isVisible()) << "closed";
    }
}

// Cancel pressed while the worker is busy and has not reported yet: its first report hears it,
// and later reports change nothing on screen until the end closes the dialog.
TEST(ProgressDialog, CancelBeforeTheFirstReport) {
    CProgressWinThread* t = nullptr;
    ASSERT_EQ(BeginProgressThreadHost(&t), 1);
    std::vector<int> answers;
    RunWithProgress(t, [&] {
        std::promise<void> clicked;
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->objectName() == "CProgressThreadDlg" && w->isVisible())
                        w->findChild<QPushButton*>("2")->click();
                clicked.set_value();
            },
            Qt::QueuedConnection);
        clicked.get_future().wait();
        for (int32_t current : {1, 50}) {
            ZriProgress record{t, current, 100};
            answers.push_back(KXWireCallBackHost(0, 0, &record));
        }
    });
    EXPECT_EQ(answers, (std::vector<int>{0, 0}));
    ASSERT_TRUE(t->dialog);
    EXPECT_EQ(Status(t->dialog.get()), QStringLiteral("キャンセルしています…"));
    EXPECT_EQ(Bar(t->dialog.get()), 0);
    EXPECT_FALSE(t->dialog->findChild<QPushButton*>("2")->isEnabled());
    EXPECT_EQ(EndProgressThreadHost(t), 1);
}

// The program told to exit while the work runs (before the dialog is even up): the dialog's loop
// goes on until the work is over, so the worker is not left waiting for the dialog.
TEST(ProgressDialog, AnExitRequestDoesNotStrandTheWorker) {
    CProgressWinThread* t = nullptr;
    ASSERT_EQ(BeginProgressThreadHost(&t), 1);
    QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    int answer = -1;
    RunWithProgress(t, [&] {
        ZriProgress record{t, 100, 100};
        answer = KXWireCallBackHost(0, 0, &record);
    });
    EXPECT_EQ(answer, 1);
    ASSERT_TRUE(t->dialog);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Status(t->dialog.get()), "100 %");
    EXPECT_EQ(EndProgressThreadHost(t), 1);
    // The exit request stays with this thread until an application loop has run: one that ends
    // at once clears it for the tests after this one.
    QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    QCoreApplication::exec();
}

// A run cancelled before its start shows no dialog and does not hang Show; ending a run that
// was never shown, or one with no report, returns at once.
TEST(ProgressDialog, EarlyCancelAndEndsWithoutReports) {
    CProgressWinThread* t = nullptr;
    ASSERT_EQ(BeginProgressThreadHost(&t), 1);
    t->cancelled = 1;
    RunWithProgress(t, [] {});
    EXPECT_FALSE(t->dialog);
    EXPECT_TRUE(t->ended);
    EXPECT_EQ(t->cancelled, 0) << "the flag belongs to one run";
    EXPECT_EQ(EndProgressThreadHost(t), 1);

    ASSERT_EQ(BeginProgressThreadHost(&t), 1);
    EXPECT_EQ(EndProgressThreadHost(t), 1) << "never shown";

    ASSERT_EQ(BeginProgressThreadHost(&t), 1);
    RunWithProgress(t, [] {});
    ASSERT_TRUE(t->dialog);
    EXPECT_EQ(Status(t->dialog.get()), "0 %");
    // The worker ends it: End waits for the dialog to close on this thread's loop.
    QEventLoop loop;
    std::thread worker([&] {
        EXPECT_EQ(EndProgressThreadHost(t), 1);
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->objectName() == "CProgressThreadDlg" && w->isVisible()) << "closed";
}

} // namespace
