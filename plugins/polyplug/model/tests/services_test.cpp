/*
 * Exercises the services around the editor: text history, printer paper, registry helpers, path
 * and length checks, and opening files through registered programs. History and registry cases
 * write with one object or call and read back with another, so the stored form is tested as well
 * as the result. The shell cases share a fixture that puts a small script in place of the real
 * opener; the script records its arguments in a file and the test waits for that file. Message
 * boxes are answered from a script that must hold its replies before the call that opens them.
 */
#include "fixture.h"

#include <tltest/responders.h>

#include <tlos/registry.h>

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace polyplug::test {
namespace {

using namespace platform;

TEST(HistoryTest, MostRecentFirstWithoutLoss) {
    CPolyplugApp app;
    for (const char* t : {"A", "B", "C"})
        app.AddStringHistory(t);
    // Reads the whole list through the public count and index, so each comparison covers order,
    // content and length together.
    auto all = [&] {
        std::vector<std::string> v;
        for (int i = 0; i < app.GetStringHistoryCount(); ++i)
            v.push_back(app.GetStringHistory(i));
        return v;
    };
    EXPECT_EQ(all(), (std::vector<std::string>{"C", "B", "A"}));
    app.AddStringHistory("A");
    EXPECT_EQ(all(), (std::vector<std::string>{"A", "C", "B"}));
    // Adding the newest text again changes nothing, while "a" counts as a new entry beside "A":
    // the comparison is case-sensitive.
    app.AddStringHistory("A");
    app.AddStringHistory("a");
    EXPECT_EQ(all(), (std::vector<std::string>{"a", "A", "C", "B"}));
    // Index 25 lies past the 20 slots and is expected to give the newest text, not an empty one.
    EXPECT_EQ(app.GetStringHistory(25), "a");

    CPolyplugApp full;
    for (int i = 0; i < 20; ++i)
        full.AddStringHistory("t" + std::to_string(i));
    full.AddStringHistory("t0"); // entry 19 moves to the front, nothing drops
    EXPECT_EQ(full.GetStringHistory(0), "t0");
    EXPECT_EQ(full.GetStringHistory(19), "t1");
    // The list is now t0, t19, t18 ... t1. A new text shifts all of them by one, so t1 falls off
    // the end and t2 lands on index 19.
    full.AddStringHistory("new");
    EXPECT_EQ(full.GetStringHistory(19), "t2");
    EXPECT_EQ(full.GetStringHistoryCount(), 20);
}

TEST(HistoryTest, RegistryRoundTripAndAGapEndsTheHistory) {
    CPolyplugApp app;
    app.AddStringHistory("一");
    app.AddStringHistory("二");
    app.SaveStringHistory(HKEY_CURRENT_USER);
    EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, "StringHistory", "History00"), "二");
    // Two texts are stored, yet a value for slot 19 is expected too: unused slots are also
    // written.
    EXPECT_TRUE(RegValueExists(HKEY_CURRENT_USER, "StringHistory", "History19"));
    // Puts a text behind a gap: slots 0 and 1 are filled, 2 to 4 are empty, 5 holds "late".
    RegSetString(HKEY_CURRENT_USER, "StringHistory", "History05", "late");
    CPolyplugApp loaded;
    loaded.LoadStringHistory(HKEY_CURRENT_USER);
    EXPECT_EQ(loaded.GetStringHistoryCount(), 2);
    // The count stopped at the gap, but slot 5 was loaded all the same. Adding a text shifts every
    // slot by one, so "一" moves from 1 to 2, the gap starts at 3 and "late" shows up at 6.
    loaded.AddStringHistory("三");
    EXPECT_EQ(loaded.GetStringHistory(2), "一");
    EXPECT_EQ(loaded.GetStringHistory(3), "");
    EXPECT_EQ(loaded.GetStringHistory(6), "late");
}

TEST(PaperTest, PrinterSettings) {
    CPolyplugApp app;
    CPolyplugApp::SetPrinterProbe([] { return false; });
    app.InitPrinterDefaults();
    // Without a printer there is no device mode to fill, and setting a paper must leave it that
    // way.
    app.SetPaper(0, {210, 297}, false);
    EXPECT_FALSE(app.GetDevMode().has_value());
    CPolyplugApp::SetPrinterProbe([] { return true; });
    // The defaults have to be built again for the new probe's answer to take effect.
    app.InitPrinterDefaults();
    ASSERT_TRUE(app.GetDevMode().has_value());
    EXPECT_EQ(app.GetDevMode()->paperSize, PrinterDevMode::DMPAPER_A4);
    EXPECT_EQ(app.GetDevMode()->orientation, PrinterDevMode::DMORIENT_LANDSCAPE);
    // Sizes are kept in tenths of a millimetre. 210.05 gives 2100.5 and is expected as 2100, while
    // 210.06 below gives 2101, so the value is rounded and not just cut.
    app.SetPaper(0, {210.05, 297}, false);
    EXPECT_EQ(app.GetDevMode()->paperWidth, 2100);
    EXPECT_EQ(app.GetDevMode()->paperLength, 2970);
    EXPECT_EQ(app.GetDevMode()->orientation, PrinterDevMode::DMORIENT_PORTRAIT);
    app.SetPaper(0, {210.06, 297}, false);
    EXPECT_EQ(app.GetDevMode()->paperWidth, 2101);
    // With a paper code in place of a size, the same false flag is expected to give landscape.
    app.SetPaper(8, {}, false);
    EXPECT_EQ(app.GetDevMode()->paperSize, 8);
    EXPECT_EQ(app.GetDevMode()->orientation, PrinterDevMode::DMORIENT_LANDSCAPE);
    // The probe belongs to the class and outlives app, so it is cleared here to keep it out of
    // later tests.
    CPolyplugApp::SetPrinterProbe(nullptr);
}

TEST(RegistryUtilTest, ChainedReadsAndWrites) {
    HKEY key = 0;
    // The flag carries success along the chain: a call given 0 does nothing useful and hands back
    // 0 or the default, so callers can check once at the end.
    int flag = RegCreateForWrite(HKEY_CURRENT_USER, "Parameter", &key, 1);
    ASSERT_EQ(flag, 1);
    RegWriteInt(key, "HandleSize", 5, flag);
    RegWriteDouble(key, "ClickAngle", 22.5, flag);
    RegWriteString(key, "Name", "名前", flag);
    RegWriteString(key, "Long", "longer than eight", flag);
    RegCloseKey(key);
    EXPECT_EQ(RegCreateForWrite(HKEY_CURRENT_USER, "X", &key, 0), 0);

    flag = RegOpenForQuery(HKEY_CURRENT_USER, "Parameter", &key, 1);
    ASSERT_EQ(flag, 1);
    EXPECT_EQ(RegReadInt(key, "HandleSize", 3, flag), 5);
    // The value 5 exists, but a flag of 0 yields the default.
    EXPECT_EQ(RegReadInt(key, "HandleSize", 3, 0), 3);
    EXPECT_EQ(RegReadInt(key, "Missing", 3, flag), 3);
    EXPECT_EQ(RegReadDouble(key, "ClickAngle", 15, flag), 22.5);
    EXPECT_EQ(RegReadDouble(key, "Long", 15, flag), 15); // does not fit 8 bytes
    std::string buf;
    EXPECT_EQ(RegReadString(key, "Name", buf, "def", 260, flag), "名前");
    EXPECT_EQ(buf, "名前");
    EXPECT_EQ(RegReadString(key, "Missing", buf, "def", 260, flag), "def");
    EXPECT_EQ(buf, "def");
    // The limit counts two bytes for each kanji plus the terminator, 2 x 2 + 1 = 5, although each
    // takes three bytes in UTF-8.
    EXPECT_EQ(RegReadString(key, "Name", buf, "d", 4, flag), "d"); // 5 bytes do not fit 4
    RegCloseKey(key);
    EXPECT_EQ(RegOpenForQuery(HKEY_CURRENT_USER, "Nowhere", &key, 1), 0);

    std::string value;
    EXPECT_NE(RegReadDefaultValue(".nothing", value, HKEY_CLASSES_ROOT), 0);
}

TEST(PathUtilTest, FolderPartAndStringLength) {
    std::string out = "kept";
    // The number is the offset of the file name. A drive root keeps its backslash, while a deeper
    // folder loses the separator in front of the name.
    SetFolderPart(out, "C:\\file.b3d", 3);
    EXPECT_EQ(out, "C:\\");
    SetFolderPart(out, "C:\\Data\\file.b3d", 8);
    EXPECT_EQ(out, "C:\\Data");
    SetFolderPart(out, "/home/u/a.b3d", 8);
    EXPECT_EQ(out, "/home/u");
    out = "kept";
    // A null path, or a name directly under "/", leaves the output as it was.
    SetFolderPart(out, nullptr, 8);
    SetFolderPart(out, "/a", 1);
    EXPECT_EQ(out, "kept");

    tltest::MessageBoxScript boxes({IDOK});
    CDataExchange save;
    save.m_bSaveAndValidate = true;
    EXPECT_THROW(DDV_StringLength(save, "", 1, 20), DataExchangeFailure);
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text, "1 文字以上、20文字以下で入力してください。");
    // Kana count double: ten make exactly 20 and pass, eleven make 22 and fail.
    EXPECT_NO_THROW(DDV_StringLength(save, "ああああああああああ", 1, 20));
    boxes.Push(IDOK);
    EXPECT_THROW(DDV_StringLength(save, "あああああああああああ", 1, 20), DataExchangeFailure);
    int limit = 0;
    CDataExchange load;
    load.m_limitLastEdit = [&](int n) { limit = n; };
    // When loading, the text is not checked, so an empty one raises nothing; the maximum is handed
    // to the edit field instead.
    DDV_StringLength(load, "", 1, 20);
    EXPECT_EQ(limit, 20);
}

class ShellTest : public ::testing::Test {
protected:
    ShellTest() {
        // A folder of its own for each case: a record left by an earlier case would otherwise be
        // read as this case's.
        dir = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
              "/shellbin-XXXXXX";
        // mkdtemp replaces the X's inside dir itself, so the paths below must be built after it.
        if (!mkdtemp(dir.data()))
            ADD_FAILURE() << "no folder for the fake opener";
        record = dir + "/args.txt";
        const std::string script = dir + "/fakeopen";
        // The script writes to a temporary name and renames it at the end, so the waiting test
        // can't read a half-written record. The stream is a temporary object, closed when the
        // statement ends, so the script is complete before it runs.
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > "
                              << record << ".tmp\nmv " << record << ".tmp " << record << "\n";
        chmod(script.c_str(), 0700);
    }
    // The opener is a separate process, so the record is polled for up to 200 x 10 ms, about two
    // seconds. The text returned on a timeout makes a failed comparison readable.
    std::string WaitForRecord() {
        for (int i = 0; i < 200; ++i) {
            std::ifstream in(record);
            if (in)
                return std::string(std::istreambuf_iterator<char>(in), {});
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return "(nothing ran)";
    }
    // The class root is the process's: what a case associates must not reach the next case.
    ~ShellTest() override {
        for (const std::string& key : associated)
            RegDeleteTree(HKEY_CLASSES_ROOT, key.c_str());
        RegDeleteTree(HKEY_CLASSES_ROOT, "testfile");
        RegDeleteTree(HKEY_CLASSES_ROOT, "mailto");
    }
    // Registers in two steps, extension to class and class to command. Every extension shares the
    // class "testfile", so a second call within one case replaces the command of the first.
    void Associate(const std::string& ext, const std::string& command) {
        associated.push_back(ext);
        RegSetString(HKEY_CLASSES_ROOT, ext, "", "testfile");
        RegSetString(HKEY_CLASSES_ROOT, "testfile\\shell\\open\\command", "", command);
    }
    std::vector<std::string> associated;
    std::string dir, record;
};

TEST_F(ShellTest, TheTargetReplacesThePlaceholderAsOneArgument) {
    Associate(".htm", "\"" + dir + "/fakeopen\" -x \"%1\" --dropped");
    // Spaces, a quote and a semicolon must arrive as one argument, with no shell splitting them.
    // What follows the placeholder in the command is dropped.
    EXPECT_EQ(OpenHtmlPage("a b\"; rm -rf x"), 1);
    EXPECT_EQ(WaitForRecord(), "-x\na b\"; rm -rf x\n");
}

TEST_F(ShellTest, WithoutAPlaceholderTheTargetIsAppended) {
    // The target is joined straight onto the end of the command, so it becomes part of the last
    // argument.
    Associate(".txt", dir + "/fakeopen --file=");
    EXPECT_EQ(ShellOpenByExtension("notes.txt", ".txt"), 0);
    EXPECT_EQ(WaitForRecord(), "--file=notes.txt\n");
}

TEST_F(ShellTest, FailuresShowOneMessageEach) {
    tltest::MessageBoxScript boxes({IDOK, IDOK, IDOK});
    // A missing association is reported by the return value alone; the message boxes counted below
    // come from the two callers that follow.
    EXPECT_EQ(ShellOpenByExtension("x", ".none"), 1);
    EXPECT_EQ(OpenTextFile("x.txt"), 0);
    Associate(".pdf", dir + "/missing-program \"%1\"");
    EXPECT_EQ(OpenPdfFile("x.pdf"), 0);
    // A mail address has no extension, so its command is registered directly under "mailto".
    RegSetString(HKEY_CLASSES_ROOT, "mailto\\shell\\open\\command", "", dir + "/fakeopen %1");
    EXPECT_EQ(SendMailTo("mailto:a@b"), 1);
    EXPECT_EQ(WaitForRecord(), "mailto:a@b\n");
    ASSERT_EQ(boxes.requests().size(), 2u);
    EXPECT_EQ(boxes.requests()[0].text,
              "メモ帳がインストールされていないため、\r\nページを表示できません。");
    EXPECT_EQ(boxes.requests()[1].text,
              "Acrobat Readerが見つからないため、\r\nファイルを表示できません。");
}

} // namespace
} // namespace polyplug::test
