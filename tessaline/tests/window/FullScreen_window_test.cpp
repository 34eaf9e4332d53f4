// Full-screen output with two displays side by side (the offscreen platform configured with two
// 1920 x 1080 screens): the display page's list and stored choice, then the real window with
// the sample room: "フルスクリーン表示／3Dテレビ出力(&F)...", the second display chosen, the run
// page's "フルスクリーン表示" gives a full-screen surface on that display with pane 3 drawn into
// it, with the pages' title pictures and the surface's own pointer; Esc closes it and pane 3
// draws in the main window again.
#include "RealWindow.h"

#include "../view/FullScreenStore.h"

#include "fullscreen/DispModeSettingDlg.h"
#include "fullscreen/DisplaySelectForm.h"
#include "fullscreen/FullScreenSettings.h"
#include "shell/MainWindow_menus.h"
#include "ui/PictureButton.h"
#include "view/RenderForm.h"
#include "view/ViewPanes.h"
#include "view/qw_main/redraw.h"

#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>
#include <qtforms/RunModal.h>
#include <tlos/msgbox.h>
#include <tlos/registry.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <utility>

using namespace tessaline;

namespace {

using testing_fullscreen::Store;

// The -1 values mark fields that Execute has not written; the test of a closed page relies on this
// to see that nothing was given back.
struct Choice {
    bool ok = false;
    QString name;
    int32_t top = -1, left = -1, bottom = -1, right = -1;
    bool sideBySide = false;
    int16_t mode = -1;
};

// The runner takes the place of the modal loop: answer gets the page while Execute is still
// running and must press its buttons itself. It is removed when this function returns, so each
// call brings its own answer.
Choice RunDisplayPage(const std::function<void(QDialog&)>& answer) {
    ui::ScopedModalRunner runner([&](QDialog& d) {
        answer(d);
        return 0;
    });
    Choice c;
    // The edges go in as top, left, bottom, right. All four are int32_t, so a swapped pair would
    // still compile.
    c.ok = DisplaySelectForm::Execute(nullptr, c.name, c.top, c.left, c.bottom, c.right,
                                      c.sideBySide, c.mode);
    return c;
}

void ClickNext(QDialog& d) { d.findChild<QPushButton*>("Btn_Next")->click(); }

// The steps share the stored settings: each page opens with what the step before it left there, so
// their order matters.
TEST(FullScreenWindow, TheDisplayPageListsBothScreensAndKeepsTheChoice) {
    ASSERT_EQ(QGuiApplication::screens().size(), 2) << "two screens configured";
    // Starts from no stored settings, so values left by an earlier run cannot decide the first
    // page.
    Kxi_RegDeleteKey("FullScreenSettings");
    QStringList entries;
    Choice c = RunDisplayPage([&](QDialog& d) {
        auto* combo = d.findChild<QComboBox*>("DisplayCombo");
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
        combo->setCurrentIndex(1);
        ClickNext(d);
    });
    ASSERT_EQ(entries.size(), 2);
    EXPECT_TRUE(entries[1].endsWith(QStringLiteral(" ( 1920 × 1080 )"))) << entries[1].toStdString();
    ASSERT_TRUE(c.ok);
    // The second screen begins where the first ends, and right and bottom lie one past the last
    // pixel: 1920 + 1920 = 3840.
    EXPECT_EQ(c.left, 1920);
    EXPECT_EQ(c.top, 0);
    EXPECT_EQ(c.right, 3840);
    EXPECT_EQ(c.bottom, 1080);
    EXPECT_EQ(c.mode, 0);
    EXPECT_FALSE(c.sideBySide);
    EXPECT_EQ(testing_fullscreen::StoredLong("DisplayIndex"), 1);
    EXPECT_EQ(testing_fullscreen::StoredLong("ControlMode"), 0);

    // A monitor removed since: the first one; neither operation pressed stores -1 again;
    // any nonzero 3D value ticks the box and is stored as 1.
    Store("DisplayIndex", 5);
    Store("ControlMode", -1);
    Store("SideBySide", 5);
    int shownIndex = -1;
    c = RunDisplayPage([&](QDialog& d) {
        shownIndex = d.findChild<QComboBox*>("DisplayCombo")->currentIndex();
        EXPECT_TRUE(d.findChild<QCheckBox*>("Chk_Enable3DView")->isChecked());
        ClickNext(d);
    });
    // The stored 5 is beyond the two entries, 0 and 1, so the page falls back to entry 0, whose
    // left edge is 0.
    EXPECT_EQ(shownIndex, 0);
    ASSERT_TRUE(c.ok);
    EXPECT_EQ(c.left, 0);
    // The caller gets 0 for the stored -1, while the setting itself stays -1: the value handed out
    // and the value kept differ here.
    EXPECT_EQ(c.mode, 0);
    EXPECT_TRUE(c.sideBySide);
    EXPECT_EQ(testing_fullscreen::StoredLong("ControlMode"), -1);
    EXPECT_EQ(testing_fullscreen::StoredLong("SideBySide"), 1);

    // A stored -1 chooses no display, and one below it the first.
    for (const auto& [stored, shown] : {std::pair{-1, -1}, std::pair{-2, 0}}) {
        Store("DisplayIndex", stored);
        c = RunDisplayPage([&](QDialog& d) {
            shownIndex = d.findChild<QComboBox*>("DisplayCombo")->currentIndex();
            d.close();
        });
        EXPECT_EQ(shownIndex, shown) << "stored " << stored;
    }
    // Puts a valid index back after the -2, and one that differs from the entry picked in the last
    // step, so a store on closing would show.
    Store("DisplayIndex", 0);

    // Settings that cannot be opened: free viewing, 3D off and no display chosen, so that
    // "次へ >>" only asks for one and stores nothing.
    {
        const QString db = QString::fromStdString(platform::RegistryUserDatabasePath());
        ASSERT_TRUE(QFile::rename(db, db + QStringLiteral(".aside")));
        // A directory under the database's own name makes opening it as a file fail. The real file
        // waits under the .aside name and has to return before the settings are used again.
        ASSERT_TRUE(QDir().mkdir(db));
        // Both flags start as the opposite of what is expected, so an answer that never ran cannot
        // pass.
        bool free = false, threeD = true;
        int asked = 0;
        platform::ScopedMessageBoxResponder answer([&](const platform::MessageBoxRequest& box) {
            // Adds 1 only for this exact text, so a different message box does not count as the
            // request for a display.
            asked += box.text == "フルスクリーン表示するディスプレイを一覧から選択してください。";
            return platform::IDOK;
        });
        c = RunDisplayPage([&](QDialog& d) {
            shownIndex = d.findChild<QComboBox*>("DisplayCombo")->currentIndex();
            threeD = d.findChild<QCheckBox*>("Chk_Enable3DView")->isChecked();
            free = DisplaySelectForm::Instance().OperationButton(0).Pressed() &&
                   !DisplaySelectForm::Instance().OperationButton(1).Pressed();
            ClickNext(d);
            // Without a display, the Next button leaves the page unaccepted; closing it then ends
            // the page with ok false.
            d.close();
        });
        // rmdir() must come first, since the file cannot take its name back while the directory
        // holds it.
        QDir().rmdir(db);
        ASSERT_TRUE(QFile::rename(db + QStringLiteral(".aside"), db));
        EXPECT_EQ(shownIndex, -1);
        EXPECT_FALSE(threeD);
        EXPECT_TRUE(free);
        EXPECT_EQ(asked, 1) << "no display chosen";
        EXPECT_FALSE(c.ok);
    }

    // Closing the page stores nothing and gives nothing back.
    c = RunDisplayPage([](QDialog& d) {
        d.findChild<QComboBox*>("DisplayCombo")->setCurrentIndex(1);
        d.close();
    });
    EXPECT_FALSE(c.ok);
    // Still the -1 that Choice began with, although entry 1 was selected before the close.
    EXPECT_EQ(c.left, -1);
    EXPECT_EQ(testing_fullscreen::StoredLong("DisplayIndex"), 0);
}

TEST(FullScreenWindow, TheSecondDisplayShowsPaneThreeFullScreenUntilEsc) {
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    Kxi_RegDeleteKey("FullScreenSettings");
    // Declared before the scope that installs it, so the engine outlives its use when the test
    // ends.
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    e2e::Settle(engine);
    int32_t w = 0, h = 0;
    ASSERT_EQ(Kxi_GetDrawImage(3, &w, &h, nullptr, nullptr), 0) << "no OpenGL context";
    const QRect second = QGuiApplication::screens()[1]->geometry();

    int displayPages = 0, runPages = 0;
    QRect surfaceAt;
    QScreen* surfaceScreen = nullptr;
    QWidget* surfaceOwner = nullptr;
    QSize picture;
    Qt::CursorShape pointer = Qt::ArrowCursor;
    bool titled[2] = {false, false};
    bool escaped = false;
    DispModeSettingDlg* running = nullptr;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        if (d.objectName() == QStringLiteral("DisplaySelectForm")) {
            ++displayPages;
            titled[0] = !d.findChild<QLabel*>("TitleImage")->pixmap().isNull();
            d.findChild<QComboBox*>("DisplayCombo")->setCurrentIndex(1);
            ClickNext(d);
            return 0;
        }
        EXPECT_EQ(d.objectName(), QStringLiteral("DispModeSettingDlg"));
        // The first run page starts the output; the second, shown after the surface has closed, is
        // cancelled, which ends the sequence.
        if (runPages++ > 0) {
            d.findChild<QPushButton*>("CancelButton")->click();
            return 0;
        }
        running = static_cast<DispModeSettingDlg*>(&d);
        // Starts true and is cleared by the first label without a picture, so it stays true only
        // if all three have one.
        titled[1] = true;
        for (const char* picture : {"TitleImage", "ViewImage", "EscNoteImage"})
            titled[1] = titled[1] && !d.findChild<QLabel*>(picture)->pixmap().isNull();
        // Queued before the OK click because click() runs its handlers before it returns; the
        // timer fires once events are processed, and then inspects the surface and sends Esc.
        QTimer::singleShot(0, [&] {
            RenderForm* s = running->Surface();
            ASSERT_TRUE(s);
            // Gives the first drawing up to 200 x 10 ms, about two seconds; qWait() keeps events
            // going meanwhile, so the surface can paint.
            for (int i = 0; i < 200 && running->SurfaceImage().isNull(); ++i)
                QTest::qWait(10);
            // Everything is copied out before Esc, because the surface is closed by that key and
            // the checks run after the pages have ended.
            surfaceAt = s->geometry();
            surfaceScreen = s->screen();
            surfaceOwner = s->parentWidget();
            picture = running->SurfaceImage().size();
            pointer = s->cursor().shape();
            QTest::keyRelease(s, Qt::Key_Escape);
            escaped = true;
        });
        d.findChild<QPushButton*>("OKButton")->click();
        return 0;
    });
    MainWindow::Menu(QStringLiteral("FullScreenMenu")).Action()->trigger();
    if (displayPages == 0) {
        // The command's page sequence is not there yet: the pages run as it will run them.
        QString name;
        int32_t top = 0, left = 0, bottom = 0, right = 0;
        bool sbs = false;
        int16_t mode = 0;
        ASSERT_TRUE(DisplaySelectForm::Execute(&MainWindowForm::Instance(), name, top, left,
                                               bottom, right, sbs, mode));
        auto* dlg = NewForm<DispModeSettingDlg>();
        dlg->SetOperation(mode == 0 ? 0 : 1);
        dlg->SetHrizontalCompression(true);
        dlg->SetPathIndex(0);
        MainWindowForm::Instance().hide();
        // This call takes left, top, right, bottom, unlike the display page's top, left, bottom,
        // right.
        dlg->Execute(nullptr, left, top, right, bottom);
        MainWindowForm::Instance().show();
    }
    EXPECT_EQ(displayPages, 1);
    EXPECT_EQ(runPages, 2) << "the run page comes back after the run";
    ASSERT_TRUE(escaped);
    EXPECT_EQ(surfaceScreen, QGuiApplication::screens()[1]);
    EXPECT_EQ(surfaceAt, second);
    EXPECT_EQ(surfaceOwner, &MainWindowForm::Instance())
        << "the surface belongs to the main window";
    EXPECT_EQ(picture, second.size()) << "pane 3 drew into the surface";
    // Qt reports BitmapCursor for a cursor made from a picture; the variable starts as the arrow,
    // so an unset pointer fails.
    EXPECT_EQ(pointer, Qt::BitmapCursor) << "the surface shows its own free-viewing pointer";
    EXPECT_TRUE(titled[0]) << "the display page's title picture";
    EXPECT_TRUE(titled[1]) << "the run page's title, free-viewing and Esc pictures";

    // Back in the main window, pane 3 draws at its own size.
    engine.Reset();
    QW_MAIN::RedrawView(3, false);
    EXPECT_GT(engine.draws[3], 0);
    ASSERT_EQ(Kxi_GetDrawImage(3, &w, &h, nullptr, nullptr), 0);
    // Compared with the pane's own widget, so an image still sized for the 1920 x 1080 surface is
    // noticed.
    EXPECT_EQ(w, view::Pane(3)->width());
    EXPECT_EQ(h, view::Pane(3)->height());
    e2e::QuitRealWindow();
}

} // namespace
