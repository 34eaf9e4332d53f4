/*
 * Exercises message boxes and process end with no user present. While a MessageBoxScript is in
 * scope, ShowMessageBox takes its answer from that script's list and the script records the
 * request's text, title, style and owner. Scripts nest by scope, so their lifetimes decide which
 * one answers. Other tests cover the default button worked out from the style bits, the title used
 * when none is given, and EndProcess, which surfaces here as an exception.
 */
#include "tlos/msgbox.h"
#include "tltest/responders.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageBox, ScriptAnswersInOrderAndRecordsExactText) {
    tltest::MessageBoxScript script({platform::IDYES, platform::IDNO});
    EXPECT_EQ(platform::ShowMessageBox("保存しますか?\r変更", platform::MB_YESNOCANCEL, "確認"),
              platform::IDYES);
    EXPECT_EQ(platform::ShowMessageBox("b", platform::MB_YESNO | platform::MB_ICONQUESTION, "t", 7),
              platform::IDNO);
    // Stops the test before the indexing below could run past the end of the list.
    ASSERT_EQ(script.requests().size(), 2u);
    EXPECT_EQ(script.requests()[0].text, "保存しますか?\r変更");
    EXPECT_EQ(script.requests()[0].title, "確認");
    EXPECT_EQ(script.requests()[1].style, platform::MB_YESNO | platform::MB_ICONQUESTION);
    EXPECT_EQ(script.requests()[1].owner, 7u);
}

TEST(MessageBox, NestedScriptsRestoreTheOuterOne) {
    tltest::MessageBoxScript outer({platform::IDOK});
    {
        tltest::MessageBoxScript inner({platform::IDCANCEL});
        EXPECT_EQ(platform::ShowMessageBox("x", platform::MB_OKCANCEL, "t"), platform::IDCANCEL);
    }
    EXPECT_EQ(platform::ShowMessageBox("y", platform::MB_OKCANCEL, "t"), platform::IDOK);
    // The "x" box was recorded by the inner script, so one request is left here, and the outer
    // answer was still unused for "y".
    EXPECT_EQ(outer.requests().size(), 1u);
}

TEST(MessageBox, DefaultButtonFollowsTheStyleBits) {
    struct Case {
        int32_t style, result;
    } cases[] = {
        {platform::MB_OK, platform::IDOK},
        {platform::MB_YESNO, platform::IDYES},
        {platform::MB_YESNO | platform::MB_DEFBUTTON2, platform::IDNO},
        {platform::MB_YESNOCANCEL | platform::MB_DEFBUTTON3, platform::IDCANCEL},
        {platform::MB_CANCELTRYCONTINUE | platform::MB_DEFBUTTON2, platform::IDTRYAGAIN},
        {22, platform::IDCANCEL}, // style 22 = Cancel/Try Again/Continue with the stop icon
    };
    for (const auto& c : cases) EXPECT_EQ(platform::DefaultButtonResult(c.style), c.result);
}

// A box without a title of its own carries the program's, never an empty title bar (which the
// window system fills with the executable's name); a box with its own title keeps it.
TEST(MessageBox, AnEmptyTitleTakesTheProgramsTitle) {
    const std::string kept = platform::ProgramTitle();
    platform::SetProgramTitle("３Ｄ多角形プラグイン");
    tltest::MessageBoxScript script({platform::IDOK, platform::IDOK});
    platform::ShowMessageBox("a", platform::MB_OK, "");
    platform::ShowMessageBox("b", platform::MB_OK, "確認");
    // The title is shared by the whole process, so it goes back before the ASSERT below can leave
    // the test early.
    platform::SetProgramTitle(kept);
    ASSERT_EQ(script.requests().size(), 2u);
    EXPECT_EQ(script.requests()[0].title, "３Ｄ多角形プラグイン");
    EXPECT_EQ(script.requests()[1].title, "確認");
}

TEST(ProcessEnd, TestHandlerTurnsTheEndIntoAnException) {
    try {
        platform::EndProcess(3);
        FAIL() << "EndProcess returned";
    } catch (const platform::ProcessEnded& e) {
        EXPECT_EQ(e.code, 3);
    }
}

} // namespace
