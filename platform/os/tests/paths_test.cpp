#include "tlos/atomic_file.h"
#include "tlos/named_objects.h"
#include "tlos/paths.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(Paths, SplitsOnBothSeparatorsAndJoinsWithSlash) {
    struct Case {
        const char* in;
        std::vector<std::string> parts;
    } cases[] = {
        {"a\\b/c", {"a", "b", "c"}},
        {"/x//y\\", {"/", "x", "y"}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::SplitPath(c.in), c.parts) << c.in;
    EXPECT_EQ(platform::JoinPath("/a/", "\\b"), "/a/b");
    EXPECT_EQ(platform::JoinPath("/", "b"), "/b");
}

TEST(Paths, ForeignPathsAndNameParts) {
    EXPECT_EQ(platform::NormalizeForeignPath("C:\\Data\\\\x.k3d"), "/Data/x.k3d");
    EXPECT_EQ(platform::NormalizeForeignPath(".\\bitmap\\a.bmp"), "./bitmap/a.bmp");
    EXPECT_EQ(platform::FileNamePart("a\\b/c.K3D"), "c.K3D");
    EXPECT_EQ(platform::DirPart("a\\b/c.K3D"), "a\\b");
    EXPECT_EQ(platform::ExtensionPart("/x.y/c.K3D"), ".K3D");
    EXPECT_EQ(platform::ExtensionPart("/x.y/c"), "");
}

TEST(Paths, ResolvesDataFileNamesWhateverTheirCase) {
    ASSERT_TRUE(platform::MakeDirs("Bitmap/ToolBar"));
    ASSERT_TRUE(platform::WriteFileAtomic("Bitmap/ToolBar/PalDiagIntr_1.bmp", "x"));
    EXPECT_EQ(platform::ResolveCase("bitmap\\toolbar\\paldiagintr_1.BMP"),
              "Bitmap/ToolBar/PalDiagIntr_1.bmp");
    EXPECT_EQ(platform::ResolveCase("bitmap/missing.bmp"), "bitmap/missing.bmp");
}

// A name kept in lower case (a search folder the settings store) is found on disk again, in
// whatever script its capitals are.
TEST(Paths, NamesLoweredInAnyScriptResolveToTheNameOnDisk) {
    struct Case {
        const char* onDisk;
        const char* lowered;
    } cases[] = {
        {"素材Ａ", "素材ａ"},      // full-width Latin
        {"Текстуры", "текстуры"}, // Cyrillic
        {"Ökologie", "ökologie"}, // Latin with a diaeresis
        {"Wood", "wood"},          // ASCII, as before
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.onDisk);
        EXPECT_EQ(platform::LowerCaseText(c.onDisk), c.lowered);
        const std::string folder = std::string("lowered/") + c.onDisk;
        ASSERT_TRUE(platform::MakeDirs(folder));
        ASSERT_TRUE(platform::WriteFileAtomic(folder + "/Wood.bmp", "x"));
        EXPECT_EQ(platform::ResolveCase(std::string("lowered/") + c.lowered + "/wood.bmp"),
                  folder + "/Wood.bmp");
    }
    // Text that is not UTF-8 keeps its bytes; letters around them are lowered.
    EXPECT_EQ(platform::LowerCaseText("A\xff\xe3\x81" "B"), "a\xff\xe3\x81" "b");
    EXPECT_EQ(platform::LowerCaseText("\xc0\xafX"), "\xc0\xafx");
}

TEST(Paths, FoldersLieInsideTheSandbox) {
    std::string home = getenv("HOME");
    EXPECT_EQ(platform::GetSpecialFolderPath(platform::CSIDL_LOCAL_APPDATA).rfind(home, 0), 0u);
    EXPECT_EQ(platform::GetSpecialFolderPath(platform::CSIDL_PERSONAL), home + "/Documents");
    EXPECT_EQ(platform::TempDir(), std::string(getenv("TMPDIR")));
    EXPECT_EQ(platform::GetSpecialFolderPath(12345), "");
}

bool IsPrivate(const std::string& dir) {
    struct stat st {};
    return ::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 0077) == 0;
}

// Without XDG_RUNTIME_DIR (su, ssh, cron) the runtime folder has a fixed name in the shared
// temporary folder, which another local user can make first, with the single-instance lock held
// inside. The program then keeps its named objects in a private folder of its own.
TEST(Paths, ARuntimeFolderThatAnotherUserMadeFirstIsAvoided) {
    namespace fs = std::filesystem;
    ::unsetenv("XDG_RUNTIME_DIR");
    const std::string fixed = platform::TempDir() + "/vardello-runtime-" + std::to_string(getuid());
    const std::string elsewhere = platform::TempDir() + "/elsewhere";
    struct Case {
        const char* what;
        mode_t mode;
        uid_t owner; // 0: this user
        bool link;
    } cases[] = {
        {"nothing planted", 0, 0, false},
        {"open to everyone", 0777, 0, false},
        {"another user's", 0700, 65534, false},
        {"a link to an open folder", 0777, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.owner != 0 && getuid() != 0)
            continue; // only root can make a folder another user's
        std::error_code ec;
        for (const std::string& d : {fixed, elsewhere, std::string(getenv("XDG_CACHE_HOME"))})
            fs::remove_all(d, ec);
        int held = -1;
        if (c.mode != 0) {
            const std::string made = c.link ? elsewhere : fixed;
            ASSERT_EQ(::mkdir(made.c_str(), 0700), 0);
            ASSERT_EQ(::mkdir((made + "/tl-objects").c_str(), 0777), 0);
            held = ::open((made + "/tl-objects/3DTessalux3DRunning.obj").c_str(), O_RDWR | O_CREAT,
                          0666);
            ASSERT_GE(held, 0);
            ASSERT_EQ(::write(held, "M00", 3), 3);
            ASSERT_EQ(::flock(held, LOCK_SH), 0);
            ASSERT_EQ(::chmod(made.c_str(), c.mode), 0);
            if (c.owner != 0) {
                ASSERT_EQ(::chown(made.c_str(), c.owner, c.owner), 0);
            }
            if (c.link) {
                ASSERT_EQ(::symlink(elsewhere.c_str(), fixed.c_str()), 0);
            }
        }
        const std::string dir = platform::RuntimeDir();
        EXPECT_TRUE(IsPrivate(dir)) << dir;
        EXPECT_EQ(dir == fixed, c.mode == 0) << dir;
        uint32_t error = 1;
        const platform::HANDLE running = platform::CreateMutex("3DTessalux3DRunning", &error);
        EXPECT_NE(running, 0u);
        EXPECT_EQ(error, 0u) << "the planted lock counts as a running copy";
        EXPECT_TRUE(platform::FileExists(dir + "/tl-objects/3DTessalux3DRunning.obj"));
        platform::CloseHandle(running);
        // Programs started after the planted folder went away still meet in the same one.
        fs::remove_all(c.link ? elsewhere : fixed, ec);
        fs::remove(fixed, ec);
        EXPECT_EQ(platform::RuntimeDir(), dir);
        if (held >= 0)
            ::close(held);
    }
}

} // namespace
