// The application object's own start-up and teardown: the display's colour check, the
// floating-point defaults every event starts from, and the attribute display settings it owns.
#include "polyplugapp/CPolyplugApp.h"

#include <tlos/msgbox.h>
#include <tltest/responders.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <gtest/gtest.h>

#include <cfenv>
#include <string>

namespace polyplug::app {
namespace {

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size()))
        ++n;
    return n;
}

// 14 bits a pixel or fewer draw wrongly and ask whether to go on (No, the default, stops the
// start-up); 15 bits and more start without a word.
TEST(StartUp, DisplaysOfFewColoursAskWhetherToGoOn) {
    struct Case {
        int bits;
        const char* colours; // "" when nothing is asked
    } const cases[] = {{1, "2"}, {4, "16"}, {8, "256"}, {14, "16384"},
                       {15, ""}, {16, ""},  {24, ""},   {32, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        for (const int32_t answer : {platform::IDYES, platform::IDNO}) {
            tltest::MessageBoxScript boxes({answer});
            const bool goOn = CPolyplugApp::CheckDisplayColours(c.bits);
            if (!*c.colours) {
                EXPECT_TRUE(goOn);
                EXPECT_TRUE(boxes.requests().empty());
                break;
            }
            EXPECT_EQ(goOn, answer == platform::IDYES);
            ASSERT_EQ(boxes.requests().size(), 1u);
            const platform::MessageBoxRequest& box = boxes.requests()[0];
            EXPECT_EQ(Count(box.text, std::string(c.colours) + "色モード"), 3u) << box.text;
            EXPECT_EQ(box.text.rfind(std::string(c.colours) + "色モードになっています。", 0), 0u);
            EXPECT_EQ(box.title, "３Ｄ多角形プラグインの起動を強行しますか");
            EXPECT_EQ(box.style,
                      platform::MB_YESNO | platform::MB_DEFBUTTON2 | platform::MB_ICONQUESTION);
            EXPECT_EQ(box.owner, 0u);
        }
    }
}

// The warning tells where the number of colours is changed, word for word.
TEST(StartUp, TheColourWarningReadsAsDesigned) {
    tltest::MessageBoxScript boxes({platform::IDNO});
    EXPECT_FALSE(CPolyplugApp::CheckDisplayColours(8));
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text,
              "256色モードになっています。32000色以上に設定し直してください。\r\n"
              "256色モードでは、表示が正常に行われません。\r\n\r\n"
              "256色モードで強行するには、下の[はい]を押してください。\r\n\r\n"
              "画面の色数を変更するには、下の[いいえ]を押したのち、\r\n"
              "デスクトップの画面の設定で\r\n"
              "32000色以上（High Color 16ビットなど）に設定してください。");
}

// Whatever rounding a library left set, the next event of the program is handled with the
// defaults: rounding to nearest and no exception flag standing.
TEST(StartUp, EveryEventStartsFromTheFloatingPointDefaults) {
    QObject target;
    QEvent event(QEvent::User);
    {
        CPolyplugApp app;
        for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
            SCOPED_TRACE(mode);
            ASSERT_EQ(std::fesetround(mode), 0);
            std::feraiseexcept(FE_DIVBYZERO);
            QCoreApplication::sendEvent(&target, &event);
            EXPECT_EQ(std::fegetround(), FE_TONEAREST);
            EXPECT_EQ(std::fetestexcept(FE_DIVBYZERO), 0);
        }
    }
    // Without the application the program's events are nobody's to reset.
    std::fesetround(FE_UPWARD);
    QCoreApplication::sendEvent(&target, &event);
    EXPECT_EQ(std::fegetround(), FE_UPWARD);
    std::fesetenv(FE_DFL_ENV);
}

// Twenty attribute display settings with their defaults from the start, none after the
// teardown.
TEST(StartUp, TheApplicationOwnsTwentyDefaultAttributeDisplaysUntilItsTeardown) {
    CPolyplugApp app;
    ASSERT_EQ(app.AttrDisplayCount(), 20);
    for (int i = 0; i < 20; ++i) {
        const mdAttrDisp* d = app.AttrDisplay(i);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->m_text, "");
        EXPECT_EQ(d->m_fontName, "ＭＳ Ｐゴシック");
        EXPECT_DOUBLE_EQ(d->m_size, 3.15);
        EXPECT_FALSE(d->HasDisplay());
        for (int j = 0; j < i; ++j)
            EXPECT_NE(app.AttrDisplay(j), d);
    }
    EXPECT_EQ(app.AttrDisplay(20), nullptr);
    EXPECT_EQ(app.AttrDisplay(-1), nullptr);
    app.ExitInstance();
    EXPECT_EQ(app.AttrDisplayCount(), 0);
    EXPECT_EQ(app.AttrDisplay(0), nullptr);
}

} // namespace
} // namespace polyplug::app
