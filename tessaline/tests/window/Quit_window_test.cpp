// The quit refused on the real window: the question answered No, the save question Cancel, and
// every pane is drawn again where the box stood.
#include "RealWindowTest.h"

#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "view/ViewPanes.h"

#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>

#include <gtest/gtest.h>
#include <tltest/responders.h>

#include <QAction>

using namespace tessaline;

namespace {

using QuitWindow = e2e::SampleWindowTest;

TEST_F(QuitWindow, ARefusedQuitDrawsEveryPaneAgain) {
    e2e::Settle(engine);
    struct Case {
        const char* name;
        int16_t edited;
        int32_t answer;
        const char* asked;
    };
    const Case cases[] = {{"unchanged, No", 0, 7, "終了します。よろしいですか？"},
                          {"changed, Cancel", 1, 2, "終了する前に変更を保存しますか？"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shell().EditFlag = c.edited;
        engine.Reset();
        tltest::MessageBoxScript boxes({c.answer});
        MainWindow::Menu(QStringLiteral("QuitMenu")).Action()->trigger();
        ASSERT_TRUE(MainWindowForm::IsLoaded());
        EXPECT_TRUE(MainWindowForm::Instance().QuitCancelled);
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].text, c.asked);
        for (int pane = 0; pane < 4; ++pane)
            if (view::Pane(pane)->isVisible()) {
                EXPECT_GE(engine.draws[size_t(pane)], 1) << "pane " << pane;
            }
    }
    Shell().EditFlag = 0;
    e2e::QuitRealWindow();
}

} // namespace
