// The catalogue's value tables, the scrambler, the family list and the small text helpers.
#include "CVD_Lib.h"
#include "catalogue_db.h"
#include "mdKinwiz.h"
#include "mdRasControl.h"
#include "part_attributes.h"

#include <corelink/ProxySettings.h>
#include <corelink/catalogue_values.h>
#include <corelink/mdRegEx.h>
#include <corelink/mdStringArray.h>

#include <qtforms/RunModal.h>
#include <tlos/acp.h>
#include <tlos/msgbox.h>
#include <tlos/paths.h>
#include <tlos/registry.h>
#include <tltest/fill_dialog.h>
#include <tltest/responders.h>
#include <tltest/sandbox.h>
#include <tltest/stored.h>

#include <QAbstractButton>
#include <QDialog>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <thread>

using namespace corelink;

// Each row traces one path through three functions. TopFolder takes two levels below PARTS\ZORE
// but one below TEXTURE, and the TEXTUREDSET row shows that a folder whose name merely begins with
// TEXTURE stays under \PARTS\. SplitFolderPath puts the next folder in f2 and the rest, joined by
// backslashes, in f3. A folder beginning with 99 directly below the top goes to f3 and leaves f2
// empty.
TEST(CatalogueValues, FolderFunctions) {
    struct Case {
        const char* sub;
        const char* top;
        const char* f1;
        const char* f2;
        const char* f3;
        // The last folder's name without its leading digits: "01SOFA" gives "SOFA", and "123"
        // leaves nothing. It keeps the case of the path, so "01Sofa" gives "Sofa" although f2
        // holds "01SOFA".
        const char* display;
    };
    const Case cases[] = {
        {"\\PARTS\\ZORE\\01SOFA\\", "\\PARTS\\ZORE\\", "\\PARTS\\ZORE\\", "01SOFA", "", "SOFA"},
        {"\\PARTS\\ZORE\\01SOFA\\CLASSIC\\OLD\\", "\\PARTS\\ZORE\\", "\\PARTS\\ZORE\\", "01SOFA",
         "CLASSIC\\OLD", "OLD"},
        {"\\TEXTURE\\WALL\\01STONE\\", "\\TEXTURE\\", "\\TEXTURE\\", "WALL", "01STONE", "STONE"},
        {"\\PARTS\\ZORE\\99MYPRTS\\", "\\PARTS\\ZORE\\", "\\PARTS\\ZORE\\", "", "99MYPRTS",
         "MYPRTS"},
        {"\\TEXTURE\\99MYTX\\", "\\TEXTURE\\", "\\TEXTURE\\", "", "99MYTX", "MYTX"},
        {"\\PARTS\\", "\\PARTS\\", "\\PARTS\\", "", "", "PARTS"},
        {"\\PARTS\\ZORE\\123\\", "\\PARTS\\ZORE\\", "\\PARTS\\ZORE\\", "123", "", ""},
        {"\\PARTS\\TEXTUREDSET\\01\\", "\\PARTS\\", "\\PARTS\\", "TEXTUREDSET", "01", ""},
        {"/PARTS/ZORE/01Sofa/", "\\PARTS\\ZORE\\", "\\PARTS\\ZORE\\", "01SOFA", "", "Sofa"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TopFolder(c.sub), c.top) << c.sub;
        const FolderColumns f = SplitFolderPath(c.sub);
        EXPECT_EQ(f.f1, c.f1) << c.sub;
        EXPECT_EQ(f.f2, c.f2) << c.sub;
        EXPECT_EQ(f.f3, c.f3) << c.sub;
        EXPECT_EQ(CategoryDisplayName(c.sub), c.display) << c.sub;
    }
    // The result starts at the later PARTS folder, not at the earlier "Parts", and keeps the case
    // of what follows. A path without such a folder comes back whole, with only its slashes
    // turned.
    EXPECT_EQ(LibrarySubPath("/data/Parts/x/PARTS/Zore/a/", 0), "\\PARTS\\Zore\\a\\");
    EXPECT_EQ(LibrarySubPath("/data/other/", 1), "\\data\\other\\");
    EXPECT_EQ(CatalogueKey("\\PARTS\\ZORE\\", "01sofa", "", "chair.k3d"),
              "\\PARTS\\ZORE\\01SOFA\\CHAIR.K3D");
    // An empty column adds no separator, so the key has no doubled backslash between the top
    // folder and 99MYPRTS.
    EXPECT_EQ(CatalogueKey("\\PARTS\\ZORE\\", "", "99MYPRTS", "A.K3D"),
              "\\PARTS\\ZORE\\99MYPRTS\\A.K3D");
}

TEST(CatalogueValues, PrepareAndNormalise) {
    // Searching compares one form of a text: katakana of either width becomes hiragana and ASCII
    // letters become full-width capitals.
    EXPECT_EQ(NormalizeSearchText("ｿﾌｧ abc"), "そふぁ ＡＢＣ");
    // A half-width kana and its voicing mark are two characters that must join into one: ｶ and ﾞ
    // give が. The full-width space becomes an ordinary one.
    EXPECT_EQ(NormalizeSearchText("ｶﾞｯｺｳ　ﾊﾟﾝ"), "がっこう ぱん");
    EXPECT_EQ(NormalizeSearchText("ヴィンテージ toto"), "ゔぃんてーじ ＴＯＴＯ");
    EXPECT_EQ(NormalizeSearchText("　 椅子 　"), "椅子");
    EXPECT_EQ(NormalizeSearchText(""), "");
    // Blank text gives no value at all, while a text that begins with a line break gives an empty
    // string. Callers have to keep the two results apart.
    EXPECT_EQ(PrepareColumnValue("   ", 64, true, false), std::nullopt);
    EXPECT_EQ(PrepareColumnValue("\nx", 64, true, true), std::string());
    EXPECT_EQ(PrepareColumnValue("　", 64, true, true), std::nullopt); // emptied by normalising
    EXPECT_EQ(PrepareColumnValue("abc  ", 0, false, false), std::string("abc"));
    // The limit counts bytes of the system code page and never splits a character.
    EXPECT_EQ(PrepareColumnValue("あいう", 5, false, false), std::string("あい"));
    // The limit applies before the letters are widened: 100 letters are cut to 64, and each
    // full-width letter then takes three UTF-8 bytes, 192 in all. Cutting after widening, at two
    // code page bytes a letter, would leave only 32.
    EXPECT_EQ(PrepareColumnValue(std::string(100, 'a'), 64, true, false)->size(), 64u * 3);
    // A voiced kana splits in two on the way to half width, so ダ becomes ﾀ and ﾞ and the text can
    // gain characters.
    EXPECT_EQ(ToHalfWidth("モダン１"), "ﾓﾀﾞﾝ1");
    EXPECT_EQ(ToHalfWidth("にゅーとらる"), "にゅｰとらる") << "hiragana have no half-width form";
    // The last letter decides, in either case: L gives 1 and R gives 2. A lone question mark gives
    // 3, and text with none of these endings, or empty text, gives 0.
    EXPECT_EQ(MirrorSide("DOORL"), 1);
    EXPECT_EQ(MirrorSide("doorr"), 2);
    EXPECT_EQ(MirrorSide("?"), 3);
    EXPECT_EQ(MirrorSide("ドア"), 0);
    EXPECT_EQ(MirrorSide(""), 0);
}

TEST(CatalogueValues, PriceSizeDatesAndDigest) {
    // An empty unit falls back to 円. Digits are grouped in threes, while a text that is not a
    // plain number keeps its form and just gets the unit.
    EXPECT_EQ(PriceText("12000", ""), "12,000円");
    EXPECT_EQ(PriceText("1234567", "ドル"), "1,234,567ドル");
    // A price of zero counts as no price, so neither a number nor a unit is shown. An empty price
    // does the same even when a unit is given.
    EXPECT_EQ(PriceText("0", ""), "");
    EXPECT_EQ(PriceText("", "円"), "");
    EXPECT_EQ(PriceText("時価", "円"), "時価円");
    EXPECT_EQ(PriceText("約5万", ""), "約5万円");
    // Missing measures are left out together with their separator, so width and height join
    // directly.
    EXPECT_EQ(SizeText("600", "", "700"), "W600×H700");
    EXPECT_EQ(SizeText("1", "2", "3"), "W1×D2×H3");
    EXPECT_EQ(SizeText("", "", ""), "");
    EXPECT_TRUE(SameToMinute("2013/04/05 10:11:12", "2013/04/05 10:11:59"));
    // The two times are exactly 60 seconds apart. The calendar minute is compared, not the
    // distance, and so 10:11:00 and 10:11:59 would count as the same.
    EXPECT_FALSE(SameToMinute("2013/04/05 10:11:12", "2013/04/05 10:12:12"));
    const std::time_t now = 1700000000;
    // Code 2 stands for three days, and the limit itself is not yet due: exactly 3 * 86400 seconds
    // gives false, one minute more gives true.
    EXPECT_FALSE(IsDownloadDue(now, now - 3 * 86400, 2));
    EXPECT_TRUE(IsDownloadDue(now, now - 3 * 86400 - 60, 2));
    // A last download that lies in the future, as after the clock was set back, is not due.
    EXPECT_FALSE(IsDownloadDue(now, now + 86400, 1));
    EXPECT_TRUE(IsDownloadDue(now, now - 8 * 86400, 9)); // unknown codes mean a week
    EXPECT_FALSE(IsDownloadDue(now, now - 6 * 86400, 0));
    std::time_t back = 0;
    // The text form must keep the seconds, or the time read back would differ from the one
    // written.
    ASSERT_TRUE(ParseLocaleDateTime(LocaleDateTimeText(now), back));
    EXPECT_EQ(back, now);
    EXPECT_FALSE(ParseLocaleDateTime("yesterday", back));
    // The digest is MD5 in capital hexadecimal digits; these are its well-known results for the
    // empty text and for "abc".
    EXPECT_EQ(TextDigest(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(TextDigest("abc"), "900150983CD24FB0D6963F7D28E17F72");
}

TEST(SharedClasses, EscapeUrlAndSort) {
    // The dot is escaped too, not only the characters that a URL forbids.
    EXPECT_EQ(EscapeURL("ABC.k3d"), "ABC%2Ek3d");
    EXPECT_EQ(EscapeURL("a b"), "a%20b");
    // Characters outside ASCII are escaped as their EUC-JP bytes, not as UTF-8. Half-width kana
    // take two bytes there, the prefix 8E and the kana's own byte.
    EXPECT_EQ(EscapeURL("あ"), "%A4%A2");
    EXPECT_EQ(EscapeURL("ｱ"), "%8E%B1");
    EXPECT_EQ(SjisToEuc(0x82A0), 0xA4A2);
    mdStringArray a;
    a.assign({"b", "A", "a", "C"});
    a.Sort();
    // Case does not count in the order: both forms of "a" come first, then "b", then "C". Plain
    // byte order would put "C" second. The order of "A" and "a" between themselves is left open.
    EXPECT_EQ(a.back(), "C");
    EXPECT_EQ(a[2], "b");
    // The code page's order, not the order of the texts' UTF-8 bytes.
    const struct {
        std::vector<std::string> in, sorted;
    } orders[] = {
        {{"一", "亜"}, {"亜", "一"}},         // kanji in JIS order
        {{"あ", "Ａ"}, {"Ａ", "あ"}},         // full-width letters before kana
        {{"あ", "ｱ", "z"}, {"z", "ｱ", "あ"}}, // half-width kana before double-byte
        {{"椅子b", "椅子A", "ソファ"}, {"ソファ", "椅子A", "椅子b"}},
    };
    for (const auto& c : orders) {
        a.assign(c.in.begin(), c.in.end());
        a.Sort();
        EXPECT_EQ(std::vector<std::string>(a.begin(), a.end()), c.sorted) << c.in.front();
    }
}

// The browser registered for ".htm": its command's words with the address in place of the
// placeholder and everything after it cut off, or the address as the last word.
TEST(WebPages, TheBrowserCommandTakesTheAddressWhereItsPlaceholderStands) {
    // The blank, the ampersand and the quotes would break the address apart if it were put into
    // the command before the command is split into words. It has to arrive as one word, unchanged.
    const std::string address = "http://example.test/a b?x=1&y=\"2\"";
    // The word -nohome ends the command just as the placeholder does: it and everything behind it
    // go, and the address is appended. So "-nohome --new-window "%1"" leaves only program and
    // address, while --private survives because it stands before -nohome.
    struct Case {
        const char* command;
        std::vector<std::string> words;
    } const cases[] = {
        {"\"/opt/web/browser\" \"%1\"", {"/opt/web/browser", address}},
        {"\"/opt/web/browser\" \"%1\" --new-window --profile x", {"/opt/web/browser", address}},
        {"/opt/web/browser %1 --new-window", {"/opt/web/browser", address}},
        {"/opt/web/browser --url=%1 --new-window", {"/opt/web/browser", "--url=" + address}},
        {"/opt/web/browser --url=\"%1\" --new-window", {"/opt/web/browser", "--url=" + address}},
        {"/opt/web/browser -nohome --new-window \"%1\"", {"/opt/web/browser", address}},
        {"/opt/web/browser --private -nohome", {"/opt/web/browser", "--private", address}},
        {"/opt/web/browser", {"/opt/web/browser", address}},
        {"/opt/web/browser %1 %1", {"/opt/web/browser", address}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The rows share one registry, so the file type is removed before each row and nothing
        // from the row before can answer for it.
        platform::RegDeleteTree(platform::HKEY_CLASSES_ROOT, "pagefile");
        // The lookup takes two steps: the extension's default value names a file type, and the
        // command is stored below that type.
        ASSERT_EQ(platform::RegSetString(platform::HKEY_CLASSES_ROOT, ".htm", "", "pagefile"), 0);
        ASSERT_EQ(platform::RegSetString(platform::HKEY_CLASSES_ROOT,
                                         "pagefile\\shell\\open\\command", "", c.command),
                  0);
        // Starting from -1 shows that a success writes 0 itself and does not just leave the
        // variable alone.
        int failure = -1;
        EXPECT_EQ(BrowserCommand(address, ".htm", failure), c.words);
        EXPECT_EQ(failure, 0);
    }
}

// Without an "open" verb the "read" verb serves; without either, or without the file type, the
// failure says which is missing.
TEST(WebPages, TheBrowserCommandFallsBackToTheReadVerbAndNamesWhatIsMissing) {
    int failure = 0;
    EXPECT_TRUE(BrowserCommand("http://a.test/", ".page", failure).empty());
    EXPECT_EQ(failure, kBrowserNoFileType);

    // The extension now leads to a file type, but that type has no verb yet, so the failure moves
    // on from the missing type to the missing command.
    ASSERT_EQ(platform::RegSetString(platform::HKEY_CLASSES_ROOT, ".page", "", "readfile"), 0);
    EXPECT_TRUE(BrowserCommand("http://a.test/", ".page", failure).empty());
    EXPECT_EQ(failure, kBrowserNoCommand);

    ASSERT_EQ(platform::RegSetString(platform::HKEY_CLASSES_ROOT, "readfile\\shell\\read\\command",
                                     "", "/opt/reader \"%1\""),
              0);
    EXPECT_EQ(BrowserCommand("http://a.test/", ".page", failure),
              (std::vector<std::string>{"/opt/reader", "http://a.test/"}));
    // The variable still held kBrowserNoCommand from the call before, so a success has to reset
    // it.
    EXPECT_EQ(failure, 0);
}

// The browser is started with the address and the page counts as shown; a browser that cannot
// be started is explained in one box captioned "エラー", and the caller gets 0.
TEST(WebPages, OpenWebPageStartsTheBrowserOrExplainsWhyNot) {
    namespace fs = std::filesystem;
    const std::string dir = tltest::SandboxDir();
    const std::string record = dir + "/browser args.txt";
    const std::string browser = dir + "/browser";
    {
        std::ofstream f(browser);
        f << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << record
          << ".part\" && mv \"" << record << ".part\" \"" << record << "\"\n";
    }
    fs::permissions(browser, fs::perms::owner_all);
    const std::string broken = dir + "/broken browser";
    {
        // The file begins with the ELF signature but holds no program, so the system finds it and
        // may execute it, yet rejects its format.
        std::ofstream f(broken);
        f << "\x7f"
          << "ELF no program at all";
    }
    fs::permissions(broken, fs::perms::owner_all);

    ASSERT_EQ(platform::RegSetString(platform::HKEY_CLASSES_ROOT, ".htm", "", "pagefile"), 0);
    // A failing ASSERT here leaves only the lambda, not the test.
    const auto useCommand = [](const std::string& command) {
        ASSERT_EQ(platform::RegSetString(platform::HKEY_CLASSES_ROOT,
                                         "pagefile\\shell\\open\\command", "", command),
                  0);
    };

    // The option behind the placeholder must not reach the browser; the record read back below
    // holds the address alone.
    useCommand("\"" + browser + "\" \"%1\" --then-this");
    {
        tltest::MessageBoxScript boxes;
        EXPECT_EQ(OpenWebPage("http://example.test/page 1", 0), 1);
        EXPECT_TRUE(boxes.requests().empty());
    }
    // The browser runs as a process of its own, and OpenWebPage does not wait for it to finish.
    // The loop allows it up to 500 waits of 10 ms, about five seconds.
    for (int i = 0; i < 500 && !fs::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record);
    const std::string args((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(args, "http://example.test/page 1\n");

    // The second row uses the record file as if it were a folder, which makes the path itself
    // wrong instead of only the file name. It therefore needs the successful start above to have
    // created that file.
    struct Case {
        std::string command;
        int failure;
        const char* text;
    } const cases[] = {
        {"\"" + dir + "/no such browser\" \"%1\"", kBrowserFileNotFound,
         "ＷＥＢブラウザが見つからないため、\r\nページを表示できません。"},
        {"\"" + record + "/browser\" \"%1\"", kBrowserPathNotFound,
         "ＷＥＢブラウザが見つからないため、\r\nページを表示できません。"},
        {"\"" + broken + "\" \"%1\"", kBrowserBadFormat,
         "ＷＥＢブラウザが破損しているため、\r\nページを表示できません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        useCommand(c.command);
        // LaunchBrowser only reports the failure code; the box belongs to OpenWebPage, which is
        // why the script for the boxes is set up after this call.
        EXPECT_EQ(LaunchBrowser("http://example.test/", ".htm"), c.failure);
        tltest::MessageBoxScript boxes({platform::IDOK});
        EXPECT_EQ(OpenWebPage("http://example.test/", 7), 0);
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].text, c.text);
        EXPECT_EQ(boxes.requests()[0].title, "エラー");
        // The low four bits hold the set of buttons. The mask leaves the icon and other flags out
        // of the comparison.
        EXPECT_EQ(boxes.requests()[0].style & 0xF, platform::MB_OK);
        EXPECT_EQ(boxes.requests()[0].owner, 7u);
    }
}

TEST(SharedClasses, ApplicationObjectSeedsTheRandomGeneratorWithTheTime) {
    // A fixed seed first, so that a match below cannot come from whatever state the generator was
    // in before.
    std::srand(1);
    const std::time_t before = std::time(nullptr);
    const CVD_LibApp app;
    // This must be the first number drawn after the object is made, because only the first number
    // of each candidate seed is collected for comparison.
    const int first = std::rand();
    const std::time_t after = std::time(nullptr);
    // The seconds may turn while the object is made: either second's sequence will do.
    std::set<int> seeded;
    for (std::time_t t = before; t <= after; ++t) {
        std::srand(unsigned(t));
        seeded.insert(std::rand());
    }
    EXPECT_TRUE(seeded.count(first)) << first;
}

// Values stored by earlier builds (and so by every library of the suite) must keep decoding.
TEST(SharedClasses, ScramblerReadsStoredValues) {
    const std::pair<const char*, const char*> stored[] = {
        {"secret", "r9cGSPWGguvlEGhj0_aIsTf_2LZsk3aLTxu"},
        {"pass&word", "D6f_niHUQMIiIAQcqORj-hWrI2AVLsJNtdG"},
        {"パスワード", "t8pcnI2BYjICZ0HcIIwNnna7mt96TDh6PXL"},
        {"a-much-longer-text-than-twenty-bytes@example.com",
         "oXVOU1waSQQOY1EqHWgGcFjyBytISPveZQ4ZJJxUTWtswVPDlvGJ2r2c3VGYQXGLmD6R5mcUaQemOg"},
    };
    for (const auto& [plain, scrambled] : stored)
        EXPECT_EQ(Unscramble(scrambled), plain);
}

TEST(SharedClasses, ScramblerRoundTripsAndVaries) {
    const mdRegEx reg;
    for (const std::string& text :
         std::vector<std::string>{"a", "password", "パスワード１２３", std::string(200, 'x')}) {
        std::string encoded, decoded;
        int32_t n = 0;
        ASSERT_EQ(reg.EncodeString(encoded, 2000, text.c_str(), 5, 7, n), kScrambleOk) << text;
        EXPECT_EQ(n, int32_t(encoded.size()));
        // A text of one to three letters could turn up in the scrambled form by chance, so only
        // longer ones are searched for.
        if (text.size() > 3) {
            EXPECT_EQ(encoded.find(text), std::string::npos);
        }
        for (char c : encoded)
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_');
        ASSERT_EQ(reg.DecodeString(decoded, 2000, encoded.c_str(), 5, 7, n), kScrambleOk);
        EXPECT_EQ(decoded, text);
    }
    // Short texts are padded, so a one-letter password does not show its length.
    EXPECT_GE(Scramble("a").size(), 28u);
    // Two encodings of one text differ (random filler), both decode.
    std::string first;
    // One pair of equal results would prove nothing, so up to 20 encodings are tried. The first is
    // kept, and the loop ends as soon as a later one differs.
    bool differed = false;
    for (int i = 0; i < 20 && !differed; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(3)); // the seed is the clock
        const std::string e = Scramble("same text");
        if (first.empty())
            first = e;
        else
            differed = e != first;
        EXPECT_EQ(Unscramble(e), "same text");
    }
    EXPECT_TRUE(differed);
    // The literal is split because a hexadecimal escape takes in every hex digit that follows:
    // written in one piece, the "b" would become part of \x1f.
    EXPECT_EQ(Unscramble(Scramble("a\x01\x1f"
                                  "b")),
              "ab"); // control characters are lost
    // Both results start with old contents, so the checks after the failing calls show that
    // failures leave an empty text and a length of 0 behind.
    std::string out = "old";
    int32_t n = 5;
    EXPECT_EQ(reg.EncodeString(out, 0, "x", 5, 7, n), kScrambleNoOutput);
    EXPECT_EQ(reg.EncodeString(out, 10, nullptr, 5, 7, n), kScrambleNoInput);
    EXPECT_EQ(reg.EncodeString(out, 10, "", 5, 7, n), kScrambleEmptyInput);
    // Ten bytes are too few even for one letter, because padding brings the shortest result to at
    // least 28 characters.
    EXPECT_EQ(reg.EncodeString(out, 10, "x", 5, 7, n), kScrambleTooLong);
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(out.empty());
    // Characters outside the alphabet decode to something, without failing.
    EXPECT_EQ(reg.DecodeString(out, 100, "!!!!####????", 5, 7, n), kScrambleOk);
}

TEST(SharedClasses, RegistryUtilityFlags) {
    const mdRegEx reg;
    std::string buf;
    // The last argument tells whether the key was opened. With false the registry is not consulted
    // and the default comes back.
    EXPECT_EQ(reg.GetRegStr(platform::HKEY_CURRENT_USER, "x", buf, "def", 10, false), "def");
    EXPECT_EQ(reg.GetRegInt(platform::HKEY_CURRENT_USER, "x", 42, false), 42);
    RegWriteString(platform::HKEY_CURRENT_USER, "Software\\T", "Sub", "Name", "value");
    RegWriteInt(platform::HKEY_CURRENT_USER, "Software\\T", "Sub", "Num", -3);
    std::string s;
    int32_t v = 0;
    EXPECT_TRUE(RegReadString(platform::HKEY_CURRENT_USER, "Software\\T", "Sub", "Name", "", s));
    EXPECT_EQ(s, "value");
    EXPECT_TRUE(RegReadInt(platform::HKEY_CURRENT_USER, "Software\\T", "Sub", "Num", 0, v));
    EXPECT_EQ(v, -3);
    // A missing value under an existing key returns false but still stores the default.
    EXPECT_FALSE(RegReadInt(platform::HKEY_CURRENT_USER, "Software\\T", "Sub", "None", 7, v));
    EXPECT_EQ(v, 7);
    s = "untouched";
    // When the key itself is missing, not even the default is stored: the caller's text stays as
    // it was, unlike with the missing value above.
    EXPECT_FALSE(RegReadString(platform::HKEY_CURRENT_USER, "Software\\None", "Sub", "N", "d", s));
    EXPECT_EQ(s, "untouched");
}

// The settings of a library object: the temporary folder's name is read only below a product key
// of the caller's own, and the user's Logging value outranks the machine's. A log line names the
// library, its text and the local time to the second, milliseconds always 0, in the day's file.
TEST(LibrarySettings, TemporaryFolderNameAndTheDailyLog) {
    using platform::HKEY_CURRENT_USER;
    using platform::HKEY_LOCAL_MACHINE;
    const std::string fixed = "Software\\Vardello\\3D Tessalux";
    // This value lies under the built-in key and must be ignored; the first two rows would show
    // "~NotRead" if it were read.
    RegWriteString(HKEY_LOCAL_MACHINE, fixed, "Directories", "TempDirName", "~NotRead");
    RegWriteString(HKEY_LOCAL_MACHINE, "Software\\Own", "Directories", "TempDirName", "~OwnTemp");
    // There are two different fallback names. Without a key of the caller's own the built-in name
    // is used, and with such a key that lacks the value, as in the last row, the other one.
    const struct {
        const char* key;
        std::string productKey, tempDirName;
    } cases[] = {{nullptr, fixed, "~zrdTessaluxtemp"},
                 {"", fixed, "~zrdTessaluxtemp"},
                 {"Software\\Own", "Software\\Own", "~OwnTemp"},
                 {"Software\\Other", "Software\\Other", "~VDAppTemp"}};
    for (const auto& c : cases) {
        CVD_Lib lib;
        lib.ReadSettings(c.key);
        EXPECT_EQ(lib.productKey, c.productKey) << (c.key ? c.key : "null");
        EXPECT_EQ(lib.tempDirName, c.tempDirName) << (c.key ? c.key : "null");
    }

    const std::string key = "Software\\LogKey";
    RegWriteInt(HKEY_LOCAL_MACHINE, key, "Environment", "Logging", 1);
    // Each call makes a new object and reads the settings again, so a changed Logging value takes
    // effect. The time is taken before and after writing, and both possible lines are returned in
    // case the second turns in between.
    auto writeLine = [&](const std::string& text) {
        CVD_Lib lib;
        lib.ReadSettings(key.c_str());
        const std::time_t before = std::time(nullptr);
        lib.WriteLog(text);
        const std::time_t after = std::time(nullptr);
        std::vector<std::string> expected;
        for (const std::time_t t : {before, after}) {
            std::tm tm{};
            localtime_r(&t, &tm);
            char name[64], line[160];
            // The file name pads month and day with zeros, while the line below pads them with
            // blanks: 5 April gives "0405" in the name and " 4/ 5" in the line.
            std::snprintf(name, sizeof name, "vidivi%04d%02d%02d.log", tm.tm_year + 1900,
                          tm.tm_mon + 1, tm.tm_mday);
            std::snprintf(line, sizeof line, "corelink.dll %s : %4d/%2d/%2d %2d:%2d:%2d 0\n",
                          text.c_str(), tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                          tm.tm_min, tm.tm_sec);
            // The bar joins the path and the expected line in one string; the readers below split
            // at the first bar.
            expected.push_back(platform::JoinPath(lib.logFolder, name) + "|" + line);
        }
        return std::make_pair(lib.logFolder, expected);
    };
    const auto [folder, lines] = writeLine("CVD_Lib::DB_Init 3");
    EXPECT_EQ(folder, platform::JoinPath(platform::JoinPath(platform::GetSpecialFolderPath(
                                                                platform::CSIDL_LOCAL_APPDATA),
                                                            "Vardello"),
                                         "TESSALINE"));
    auto contents = [](const std::string& pathAndLine) {
        std::ifstream f(pathAndLine.substr(0, pathAndLine.find('|')), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    const std::string written = contents(lines[0]);
    // The whole file is compared, not just searched, so a second line or any heading in it would
    // fail too.
    EXPECT_TRUE(written == lines[0].substr(lines[0].find('|') + 1) ||
                written == lines[1].substr(lines[1].find('|') + 1))
        << written;

    RegWriteInt(HKEY_CURRENT_USER, key, "Environment", "Logging", 0);
    writeLine("not logged");
    // The machine's value is still 1, so only the user's 0 can have kept the second text out.
    EXPECT_EQ(contents(lines[0]), written);
}

// The category folder tables: one record per folder name with the roots it lies under and the
// union of their subfolders, sorted, without the user's own folders; the keys drop leading digits
// and keep the folder name found first, parts and textures sharing one key list.
TEST(CategoryTables, RecordsAndKeysOfTheLibraryFolders) {
    const std::string data = platform::JoinPath(tltest::SandboxDir(), "tables");
    // The folders cover the special cases: 01SOFA under two roots with 01A in both, SOFA beside
    // 01SOFA with the same key, 123 made of digits only, and the user's 99Myprts at both levels.
    for (const char* dir :
         {"PARTS/ZORE/01SOFA/02B", "PARTS/ZORE/01SOFA/01A", "PARTS/ZORE/01SOFA/99Myprts",
          "PARTS/ZORE/99Myprts", "PARTS/ZORE/123", "PARTS/KOMONO/01SOFA/01A",
          "PARTS/KOMONO/01SOFA/00C", "PARTS/KOMONO/SOFA", "Texture/01SOFA/01X"})
        platform::MakeDirs(platform::JoinPath(data, dir));
    // A plain file beside the folders must not become a category.
    std::ofstream(platform::JoinPath(data, "PARTS/ZORE/notes.txt")) << "no folder";
    CVD_Lib lib;
    lib.commonDataDir = data;
    lib.FillRoots();
    ASSERT_EQ(lib.BuildCategoryFolders(), 1);
    // Records are looked up by name, so their order is free, but the order of the roots and
    // subfolders inside each record is checked.
    std::map<std::string, std::pair<std::vector<std::string>, std::vector<std::string>>> records;
    for (const auto& r : lib.partsCategories)
        records[r.name] = {r.roots, r.subfolders};
    const std::string zore = data + "/PARTS/ZORE/", komono = data + "/PARTS/KOMONO/";
    EXPECT_EQ(records.size(), 3u);
    EXPECT_EQ(records["01SOFA"].first, (std::vector<std::string>{zore, komono}));
    // 01A exists under both roots but appears once, and 99Myprts is left out.
    EXPECT_EQ(records["01SOFA"].second, (std::vector<std::string>{"00C", "01A", "02B"}));
    EXPECT_EQ(records["123"].first, (std::vector<std::string>{zore}));
    EXPECT_EQ(records["SOFA"].first, (std::vector<std::string>{komono}));
    ASSERT_EQ(lib.textureCategories.size(), 1u);
    EXPECT_EQ(lib.textureCategories[0].subfolders, (std::vector<std::string>{"01X"}));

    // SOFA keeps "01SOFA" although a folder named plain SOFA exists as well. The user's folder has
    // a key here even though it has no record, and 123 loses all its digits and gets the empty
    // key.
    EXPECT_EQ(lib.categoryNames, (std::map<std::string, std::string>{
                                     {"SOFA", "01SOFA"}, {"MYPRTS", "99MYPRTS"}, {"", "123"}}));
    std::vector<std::string> keys;
    for (const auto& k : lib.categoryKeys)
        keys.push_back(*k);
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"", "MYPRTS", "SOFA"}));
    // The subcategory table is indexed by the address of the key object, not by its text, so the
    // very object in the list has to be found first.
    const auto sofa = std::find_if(lib.categoryKeys.begin(), lib.categoryKeys.end(),
                                   [](const auto& k) { return *k == "SOFA"; });
    ASSERT_NE(sofa, lib.categoryKeys.end());
    // The entries come from all the SOFA folders together, X from the texture side included,
    // because parts and textures share the key.
    EXPECT_EQ(lib.subcategoryNames[sofa->get()],
              (std::map<std::string, std::string>{
                  {"A", "01A"}, {"B", "02B"}, {"C", "00C"}, {"MYPRTS", "99MYPRTS"}, {"X", "01X"}}));
}

TEST(FamilyList, TakesWrapsAndFinds) {
    // A list that is too short starts again from its beginning: the third value asked of "4,7" is
    // 4.
    EXPECT_EQ(TakeListValues("4,7", 3), (std::vector<std::string>{"4", "7", "4"}));
    const std::string dir = tltest::SandboxDir();
    // The unnamed stream closes at the end of the statement, so the file is complete before it is
    // read. The numbered sections skip 2, which makes Family.3 unreachable, while the lettered
    // sections are read separately.
    std::ofstream(platform::JoinPath(dir, "family.ini"))
        << acp::Encode("[Settings]\nChoiceNum=3\nSelectChoiceNum=1\n"
                       "[Family.0]\nStyleNum=2\nName=A\nChoice=4,7\nStyle=モダン,シック\n"
                       "[Family.1]\nStyleNum=1\nName=B\nStyle=\n"
                       "[Family.3]\nStyleNum=1\nName=Unreached\n"
                       "[Family.a]\nStyleNum=1\nName=A\nStyle=Other\n"
                       "[Family.b]\nStyleNum=1\nName=L\nStyle=Lettered\n");
    mdKinwiz k;
    k.folder = dir;
    int32_t count = 0;
    std::array<std::string, 3> styles;
    // Two sections are named A. The numbered one wins, as the styles below show; the lettered one
    // would give "Other".
    ASSERT_EQ(k.Find("A", count, styles), 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(styles[0], "モダン");
    EXPECT_EQ(styles[1], "シック");
    // Choice lists two values but ChoiceNum asks for three, so the third wraps round to 4.
    EXPECT_EQ(k.numbered[0].values[2], 4);
    ASSERT_EQ(k.Find("B", count, styles), 1);
    EXPECT_EQ(styles[0], "モダン"); // an empty Style keeps the family before it
    EXPECT_EQ(k.Find("L", count, styles), 1);
    EXPECT_EQ(styles[0], "Lettered");
    EXPECT_EQ(k.Find("Unreached", count, styles), 0);
    EXPECT_EQ(k.numbered.size(), 2u);

    // The buffers count bytes of the file's code page: a style of 60 double-byte characters
    // (120 bytes) fits whole; one of 70 is cut at a character, never inside one.
    std::string sixty, seventy;
    for (int i = 0; i < 60; ++i)
        sixty += "和";
    for (int i = 0; i < 70; ++i)
        seventy += "洋";
    std::ofstream(platform::JoinPath(dir, "family.ini"))
        << acp::Encode("[Family.0]\nStyleNum=2\nName=Long\nStyle=" + sixty + "," + seventy + "\n");
    // The same object finds the new family, so the file is read again and the families are not
    // kept from the earlier calls.
    ASSERT_EQ(k.Find("Long", count, styles), 1);
    EXPECT_EQ(styles[0], sixty);
    // 63 characters take 126 bytes in the code page; a 64th would make 128 and is dropped. The
    // length passed to substr is in UTF-8 bytes, three for each character.
    EXPECT_EQ(styles[1], seventy.substr(0, 63 * std::string("洋").size()));
}

TEST(PartAttributes, BlockReadingDistrustsItsLengths) {
    std::array<std::string, 21> texts;
    // The explicit length is needed because the block contains zero bytes; without it the string
    // would end after the first byte.
    EXPECT_FALSE(ParsePartsInfoBlock(std::string("\x02\0\0\0\x08\0\0\0", 8), texts));
    EXPECT_FALSE(ParsePartsInfoBlock("abc", texts));
    // A length past the block ends the reading without reading beyond it.
    std::string b("\x01\0\0\0\x40\0\0\0\x04\0\0\0abc\0\xff\xff\0\0", 20);
    ASSERT_TRUE(ParsePartsInfoBlock(b, texts));
    // The third number, 4, is the length of "abc" with its closing zero. The next length reads
    // 0xFFFF, far beyond the 20 bytes, so reading stops and the following text stays empty.
    EXPECT_EQ(texts[1], "abc");
    EXPECT_EQ(texts[2], "");
    texts = {};
    // The trailing blanks are dropped, and the 50 letters left are split after 48: the first part
    // goes to entry 12, the remaining two to entry 13.
    SplitComment(std::string(50, 'a') + "  ", texts);
    EXPECT_EQ(texts[12], std::string(48, 'a'));
    EXPECT_EQ(texts[13], "aa");
}

// What the connection dialog's OK leaves under the product's "Proxy" key, read back raw: every
// value whichever way of connecting is chosen, the choices as DWORDs, the hosts as typed, the
// port texts as their decimal values (0 when not a number), the users scrambled or empty.
TEST(SharedClasses, ConnectionDialogStoresEveryProxyValueInItsType) {
    // The dialog as the user leaves it: the radio clicked, 1024 set, the four edits typed.
    const struct {
        tltest::DialogInput input;
        const char *host, *secureHost;
        int64_t usedProxy, portValue, secProxyMode, securePortValue;
    } cases[] = {
        {{{1037},
          {{1024, false}},
          {{1014, "proxy.例.jp"}, {1015, "8080"}, {1016, "sec.example"}, {1017, "443"}}},
         "proxy.例.jp",
         "sec.example",
         1,
         8080,
         0,
         443},
        {{{1035},
          {{1024, true}},
          {{1014, "kept.example"}, {1015, " 3128 "}, {1016, ""}, {1017, "abc"}}},
         "kept.example",
         "",
         0,
         3128,
         1,
         0},
        {{{1037}, {{1024, true}}, {{1014, ""}, {1015, ""}, {1016, ""}, {1017, ""}}},
         "",
         "",
         1,
         0,
         1,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        // The runner must exist before DoModal, which does not return until the dialog is closed;
        // it fills in the fields and presses the button from inside that call.
        ui::ScopedModalRunner runner([&c](QDialog& d) { return tltest::FillAndPress(d, c.input); });
        mdRasControl dialog;
        dialog.DoModal();
        // The expected value carries its type: a number must be stored as a DWORD and a StoredText
        // as text, so a port saved as the text "8080" would fail.
        const struct {
            const char* name;
            tltest::StoredValue expected;
        } rows[] = {
            {"UsedProxy", c.usedProxy},
            {"ProxyServer", tltest::StoredText{c.host}},
            {"Port", c.portValue},
            {"SecProxyMode", c.secProxyMode},
            {"SecProxyServer", tltest::StoredText{c.secureHost}},
            {"SecPort", c.securePortValue},
            {"PxKey", tltest::StoredText{""}}, // no user given
            {"SecPxKey", tltest::StoredText{""}},
        };
        for (const auto& r : rows)
            tltest::ExpectRegistryValue(platform::HKEY_CURRENT_USER, kProxyKeyPath, r.name,
                                        r.expected);
    }
}
