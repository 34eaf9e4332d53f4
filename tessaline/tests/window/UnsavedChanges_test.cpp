// Unsaved changes on the real window: each kind of edit a user makes by its keys, then each way
// the program can end or be left, which must ask to save before the changes go.
#include "RealWindow.h"
#include "SampleRoomPicks.h"

#include "app/MainWindow_shell.h"
#include "parts/CurrentSelection.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/globals.h"

#include <controls/Bar3DCR3.h>
#include <qtforms/Form.h>
#include <qtforms/MenuItem.h>
#include <tlos/msgbox.h>

#include <gtest/gtest.h>
#include <tltest/gl.h>

#include <QAction>

#include <functional>
#include <string>
#include <vector>

using namespace tessaline;

namespace {

void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::ControlModifier) {
    QTest::keyClick(&MainWindowForm::Instance(), key, mods);
    QTest::qWait(20);
}

// The boxes one way out put up; each is refused (Cancel, or No where there is no Cancel).
struct Asked {
    std::vector<std::string> texts;
    bool keptOpen = false;
};

Asked Leave(const std::function<void()>& way) {
    Asked a;
    platform::ScopedMessageBoxResponder refuse([&](const platform::MessageBoxRequest& r) {
        a.texts.push_back(r.text);
        return (r.style & 0xF) == platform::MB_YESNO ? platform::IDNO : platform::IDCANCEL;
    });
    way();
    QTest::qWait(30);
    a.keptOpen = MainWindowForm::IsLoaded() && MainWindowForm::Instance().isVisible();
    return a;
}

struct Edit {
    const char* name;
    std::function<void()> make; // on the chair selected in the plan
};

struct WayOut {
    const char* name;
    std::function<void()> take;
    const char* askedWhenChanged; // the save question
    const char* askedWhenUnchanged; // nullptr: no box
    bool endsOnNo; // this way ends the program even when its question is refused
};

} // namespace

TEST(UnsavedChangesWindow, EveryEditMakesEveryWayOutAskToSave) {
    const std::vector<Edit> edits = {
        {"none", [] {}},
        {"cut", [] { Key(Qt::Key_X); }},
        {"paste",
         [] {
             Key(Qt::Key_C);
             ASSERT_EQ(EditFlag, 0) << "a copy changes nothing";
             Key(Qt::Key_V);
         }},
        {"delete", [] { Key(Qt::Key_Delete, Qt::NoModifier); }},
        {"move", [] { QTest::keyClick(view::Pane(2), Qt::Key_Right); }},
        {"move then undo", [] {
             QTest::keyClick(view::Pane(2), Qt::Key_Right);
             Key(Qt::Key_Z);
         }},
    };
    const std::vector<WayOut> ways = {
        {"ファイル > 終了", [] { MainWindow::Menu(QStringLiteral("QuitMenu")).Action()->trigger(); },
         "終了する前に変更を保存しますか？", "終了します。よろしいですか？", false},
        {"the window's close", [] { MainWindowForm::Instance().close(); },
         "終了する前に変更を保存しますか？", "終了します。よろしいですか？", false},
        {"メインメニューに戻る",
         [] { MainWindow::Menu(QStringLiteral("WorkMenu")).Action()->trigger(); },
         "sample_room.k3d への変更を保存しますか？", nullptr, false},
        {"the menu program's end of session", [] { MainWindow::EndSession(); },
         "終了する前に変更を保存しますか？", nullptr, false},
        // Last: the desktop's end of session has no Cancel, so No ends the program.
        {"the desktop's end of session", [] { Forms::EndSession(vbAppWindows); },
         "終了する前に変更を保存しますか？", nullptr, true},
    };

    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        e2e::CountingViewEngine engine;
        view::ScopedViewEngine use(engine);
        ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
        TL_SKIP_UNLESS_PANE_DRAWS(3);
        e2e::Settle(engine);
        MainWindowForm::Instance().activateWindow();
        // Into the room, as a user does to reach its furniture, and a chair picked.
        int32_t room = -1;
        ASSERT_TRUE(e2e::SelectInPlan("ダイニング", room));
        Key(Qt::Key_K);
        ASSERT_GE(e2e::PickAChair(room), 0);
        ASSERT_EQ(EditFlag, 0) << "picking and entering a level change nothing";

        edit.make();
        const bool changed = std::string(edit.name) != "none";
        if (changed) {
            EXPECT_GT(EditFlag, 0);
        }

        for (const WayOut& way : ways) {
            SCOPED_TRACE(way.name);
            ASSERT_TRUE(MainWindowForm::IsLoaded());
            const Asked a = Leave(way.take);
            const char* expected = changed ? way.askedWhenChanged : way.askedWhenUnchanged;
            if (expected) {
                ASSERT_FALSE(a.texts.empty()) << "ended or left without a question";
                EXPECT_EQ(a.texts.front(), expected);
            } else {
                EXPECT_TRUE(a.texts.empty()) << a.texts.front();
            }
            EXPECT_EQ(a.keptOpen, !way.endsOnNo) << "refusing keeps the program where it was";
        }
        EXPECT_FALSE(MainWindowForm::IsLoaded()) << "the end of session ends the program";
        EditFlag = 0;
        e2e::QuitRealWindow();
    }
}
