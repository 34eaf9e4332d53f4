// Mail through the loader: the platform's mail library hands the message to the mail program
// (stood in for by a script first on PATH), and libraries that answer or lack functions as a
// test needs, found through the library folder setting.
#include "hostkit_fixture.h"

#include <tlos/paths.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

std::string Cwd() {
    return fs::current_path().string();
}

// Points the library folder elsewhere while it lives; Hostkit itself is already loaded.
class LibraryFolder {
public:
    // The folder in force is read before the variable changes, so these objects can nest: when an
    // inner one ends, the folder of the outer one is back.
    explicit LibraryFolder(const std::string& dir) : old_(platform::LibraryDir()) {
        setenv("TL_LIBRARY_DIR", dir.c_str(), 1);
    }
    ~LibraryFolder() { setenv("TL_LIBRARY_DIR", old_.c_str(), 1); }

private:
    std::string old_;
};

TEST(Mail, TheMailProgramGetsSubjectBodyAttachmentAndAddress) {
    ASSERT_NE(HostkitLibrary(), nullptr);
    fs::create_directory("bin");
    // The script writes each argument on a line of its own, so the test can compare both their
    // order and how they were split. Its exit code comes from MAIL_EXIT, or 0 when that is unset.
    Spit("bin/xdg-email", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                              Cwd() + "/mailed.txt\"\nexit ${MAIL_EXIT:-0}\n");
    // A freshly written file is not executable, and a search of PATH would pass it over.
    fs::permissions("bin/xdg-email", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH");
    setenv("PATH", (Cwd() + "/bin:" + oldPath).c_str(), 1);

    const std::string file = Cwd() + "/間取り.k3d";
    Spit(file, "model");
    EXPECT_EQ(HK(SendK3DMail)(nullptr, "sato@example.jp", "佐藤", "間取りの件", "ご確認ください",
                              file.c_str()),
              0);
    // The recipient's name appears nowhere in the arguments; the address alone goes along, as a
    // mailto.
    EXPECT_EQ(Slurp("mailed.txt"), "--utf8\n--subject\n間取りの件\n--body\nご確認ください\n--attach\n" +
                                       file + "\nmailto:sato@example.jp\n");

    setenv("MAIL_EXIT", "3", 1);
    EXPECT_EQ(HK(SendK3DMail)(nullptr, "a@b", "", "s", "b", file.c_str()), -5)
        << "a mail program that fails is a mail error";
    unsetenv("MAIL_EXIT");
    setenv("PATH", oldPath.c_str(), 1);
}

TEST(Mail, MessageBuiltForTheLibraryAndItsResults) {
    ASSERT_NE(HostkitLibrary(), nullptr);
    const std::string log = Cwd() + "/mapi.log";
    setenv("FAKE_MAPI_LOG", log.c_str(), 1);
    LibraryFolder folder(FAKE_MAPI_FULL);

    // The type is put in front without looking at the address, so one that already has it ends up
    // with it twice.
    EXPECT_EQ(HK(SendK3DMail)(nullptr, "SMTP:x@y", "", "", "", "/tmp/a.k3d"), 0);
    EXPECT_EQ(Slurp(log), "session 0 flags 9\nsubject (none)\ntext (none)\n"
                          "to 1 (none) SMTP:SMTP:x@y\nfile -1 /tmp/a.k3d (none)\n")
        << "empty texts go as none, the address always gets its type";
    // With the old log gone, the next text read can only come from the next send.
    fs::remove(log);
    // Without an address the recipient's name is dropped as well.
    EXPECT_EQ(HK(SendK3DMail)(nullptr, "", "Nobody", "s", "b", ""), 0);
    EXPECT_EQ(Slurp(log), "session 0 flags 9\nsubject s\ntext b\n")
        << "no address, no attachment: neither is passed";

    struct Case {
        const char* answer;
        int32_t result;
    } cases[] = {{"1", 1}, {"2", -5}, {"3", -5}, {"26", -5}};
    // An answer of 1 is handed on as it is, while 2, 3 and 26 all become the -5 that a failing
    // mail program gives.
    for (const Case& c : cases) {
        setenv("FAKE_MAPI_RESULT", c.answer, 1);
        EXPECT_EQ(HK(SendK3DMail)(nullptr, "a@b", "A", "s", "b", "f"), c.result) << c.answer;
    }
    unsetenv("FAKE_MAPI_RESULT");

    // The log is removed so that its absence below proves that neither failing send reached the
    // recording library.
    fs::remove(log);
    {
        LibraryFolder nologon(FAKE_MAPI_NOLOGON);
        EXPECT_EQ(HK(SendK3DMail)(nullptr, "a@b", "A", "s", "b", "f"), -3)
            << "a library without MAPILogon is no mail system";
    }
    fs::create_directory("nolibs");
    {
        LibraryFolder none(Cwd() + "/nolibs");
        EXPECT_EQ(HK(SendK3DMail)(nullptr, "a@b", "A", "s", "b", "f"), -3);
    }
    EXPECT_FALSE(fs::exists(log));
    // Both inner folders are gone, so the full library is found again; the earlier -3 must not
    // have been remembered.
    EXPECT_EQ(HK(SendK3DMail)(nullptr, "a@b", "A", "s", "b", "f"), 0) << "loaded again";
}

} // namespace
