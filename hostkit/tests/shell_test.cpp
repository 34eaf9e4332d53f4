// The shell services through the loader: output folders, the style table, opening documents
// with their registered command (the opener stood in for by a script first on PATH) and the
// jump list.
#include "hostkit_fixture.h"

#include <tlos/acp.h>
#include <tlos/registry.h>

#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string Cwd() { return fs::current_path().string(); }

TEST(ShellServices, InitDataFolderEmptiesOnlyFiles) {
    fs::create_directories("out/パース図/keep");
    Spit("out/パース図/a.bmp", "a");
    Spit("out/パース図/b.bmp", "b");
    Spit("out/パース図/keep/c.bmp", "c");
    EXPECT_EQ(HK(InitDataFolder)("out", "パース図"), 0);
    EXPECT_FALSE(fs::exists("out/パース図/a.bmp"));
    EXPECT_FALSE(fs::exists("out/パース図/b.bmp"));
    EXPECT_TRUE(fs::exists("out/パース図/keep/c.bmp")) << "subfolders and their content stay";

    EXPECT_EQ(HK(InitDataFolder)("out", "new"), 0);
    EXPECT_TRUE(fs::is_directory("out/new"));
    EXPECT_EQ(HK(InitDataFolder)("missing", "x"), -1);
    Spit("out/file", "");
    EXPECT_EQ(HK(InitDataFolder)("out/file", "x"), -1) << "a base that is a file holds none";

    // A link in the folder's place, to a folder or to a file: nothing of what it names goes.
    fs::create_directories("elsewhere");
    Spit("elsewhere/mine.txt", "m");
    fs::create_directory_symlink(fs::absolute("elsewhere"), "out/linked");
    EXPECT_EQ(HK(InitDataFolder)("out", "linked"), -1);
    fs::create_symlink(fs::absolute("elsewhere/mine.txt"), "out/linked-file");
    EXPECT_EQ(HK(InitDataFolder)("out", "linked-file"), -1);
    EXPECT_TRUE(fs::exists("elsewhere/mine.txt"));
    EXPECT_TRUE(fs::is_symlink("out/linked"));

    fs::create_directories("ro/sub");
    Spit("ro/sub/locked.bmp", "x");
    fs::permissions("ro/sub", fs::perms::owner_read | fs::perms::owner_exec);
    if (geteuid() != 0) {
        EXPECT_EQ(HK(InitDataFolder)("ro", "sub"), -2);
    }
    fs::permissions("ro/sub", fs::perms::owner_all);
}

TEST(ShellServices, StyleTableLookups) {
    fs::create_directory("styles");
    Spit("styles/stylewith.zrm", "# A,hidden.sty\n"
                                 "/A slash.sty\n"
                                 "AB,ab.sty\n"
                                 "A\t, /first.sty\n"
                                 "A second.sty\n"
                                 "\n"
                                 "LONE\n"
                                 + acp::Encode("和室") + " " + acp::Encode("和室.sty") + "\r\n");
    const std::string folder = Cwd() + "/styles/";
    struct Case {
        const char* key;
        int32_t result;
        std::string name;
    } cases[] = {
        {"A", 0, folder + "first.sty"}, // comments skipped, the first matching line wins
        {"AB", 0, folder + "ab.sty"},
        {"a", -1, "old"},    // case-sensitive
        {"LONE", -1, "old"}, // no file name
        {"和室", 0, folder + "和室.sty"},
        {"B", -1, "old"},
    };
    for (const Case& c : cases) {
        std::string name = "old";
        EXPECT_EQ(HK(GetStyleFileName)(folder.c_str(), c.key, &name), c.result) << c.key;
        EXPECT_EQ(name, c.name) << c.key;
    }
    std::string name = "old";
    EXPECT_EQ(HK(GetStyleFileName)("nowhere/", "A", &name), -1);
}

class ShellOpen : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory("bin");
        const std::string script = "bin/xdg-open";
        Spit(script, "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"" + Cwd() + "/opened.txt\"\n");
        fs::permissions(script, fs::perms::owner_all);
        oldPath_ = std::getenv("PATH");
        setenv("PATH", (Cwd() + "/bin:" + oldPath_).c_str(), 1);
    }
    void TearDown() override { setenv("PATH", oldPath_.c_str(), 1); }
    static std::string Opened() {
        for (int i = 0; i < 300 && Slurp("opened.txt").empty(); ++i)
            usleep(10000);
        return Slurp("opened.txt");
    }
    static void Register(const std::string& type, const std::string& cls,
                         const std::string& command) {
        using namespace platform;
        ASSERT_EQ(RegSetString(HKEY_CLASSES_ROOT, type, "", cls), ERROR_SUCCESS);
        ASSERT_EQ(RegSetString(HKEY_CLASSES_ROOT, cls + "\\shell\\open\\command", "", command),
                  ERROR_SUCCESS);
    }
    std::string oldPath_;
};

TEST_F(ShellOpen, QuotedArgumentReplacesTheMarkAndCutsAtNoHome) {
    Register(".html", "htmlfile", "xdg-open \"%1\" -nohome --extra");
    const std::string page = Cwd() + "/manual page.html";
    EXPECT_GT(HK(ShellOpenCommand)(page.c_str(), ".html"), 31);
    EXPECT_EQ(Opened(), page + "\n");
}

TEST_F(ShellOpen, CurrentVersionAndReadCommand) {
    using namespace platform;
    ASSERT_EQ(RegSetString(HKEY_CLASSES_ROOT, ".htm", "", "htmfile"), ERROR_SUCCESS);
    ASSERT_EQ(RegSetString(HKEY_CLASSES_ROOT, "htmfile\\CurVer", "", "htmfile.2"), ERROR_SUCCESS);
    ASSERT_EQ(RegSetString(HKEY_CLASSES_ROOT, "htmfile.2\\shell\\read\\command", "", "xdg-open %1"),
              ERROR_SUCCESS);
    EXPECT_GT(HK(ShellOpenCommand)("page.htm", ".htm"), 31);
    EXPECT_EQ(Opened(), "page.htm\n");
}

TEST_F(ShellOpen, CommandWithoutMarkTakesTheArgumentRightBehind) {
    Register(".txt", "txtfile", "xdg-open ");
    EXPECT_GT(HK(ShellOpenCommand)("note.txt", ".txt"), 31);
    EXPECT_EQ(Opened(), "note.txt\n");
}

TEST_F(ShellOpen, Refusals) {
    EXPECT_EQ(HK(ShellOpenCommand)("a.zzz", ".zzz"), 0) << "no type";
    ASSERT_EQ(platform::RegSetString(platform::HKEY_CLASSES_ROOT, ".cls", "", "nocommand"),
              platform::ERROR_SUCCESS);
    EXPECT_EQ(HK(ShellOpenCommand)("a.cls", ".cls"), 0) << "no command";
    Register(".html", "htmlfile", "xdg-open \"%1\"");
    EXPECT_EQ(HK(ShellOpenCommand)(std::string(520, 'a').c_str(), ".html"), 0) << "too long";
    EXPECT_EQ(HK(ShellOpenCommand)("a\" \"b", ".html"), 0) << "a quote would add words";
    EXPECT_FALSE(fs::exists("opened.txt"));
}

TEST(ShellServices, JumpListAnswersNone) {
    EXPECT_EQ(HK(HKIT_RegistJumpList)(), 0);
    EXPECT_EQ(HK(HKIT_AddJumpList)("doc.k3d"), 0);
    EXPECT_EQ(HK(HKIT_AddJumpList)(""), 0);
}

} // namespace
