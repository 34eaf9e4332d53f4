/*
 * Checks the picture size arithmetic, the profile values kept in the registry and the log file
 * without starting the program itself. The size tests run tables of inputs and expected results
 * through the functions. The profile tests first set a program path, then call Load, and only then
 * read and write values, since names and folders follow from that path. The log tests steer the
 * log through environment variables, which belong to the whole process, and call ResetLogForTests
 * after changing them so that the path is worked out again.
 */
#include "CRenderProfile.h"
#include "log.h"
#include "render_sizes.h"

#include "tlos/atomic_file.h"
#include "tlos/paths.h"
#include "tlos/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

namespace {

// The A4 figures fit a margin of 20 mm on each side with fractions dropped: (297 - 40) / 25.4 *
// 125 = 1264.7 gives 1264 and (210 - 40) / 25.4 * 125 = 836.6 gives 836. For A2 the longer side is
// cut to 10000 and the other follows the ratio, 10000 * 380 / 554 = 6859. Sizes given in pixels
// are limited side by side instead, so 20000 x 3 becomes 10000 x 8.
TEST(RenderSizes, PaperAndPixelSizes) {
    using rendrix::ComputePictureSize;
    using rendrix::PaperLayout;
    const struct {
        const char* name;
        int sizing, width, height;
        PaperLayout paper;
        std::pair<int, int> size;
    } cases[] = {
        {"A4 landscape 125 dpi", 0, 0, 0, {4, false, 125}, {1264, 836}},
        {"A4 portrait 125 dpi", 0, 0, 0, {4, true, 125}, {836, 1264}},
        {"A2 at 2400 dpi is limited", 0, 0, 0, {0, false, 2400}, {10000, 6859}},
        {"margins larger than the paper", 0, 0, 0, {6, false, 72, 200, 200, 100, 100}, {8, 8}},
        {"pixels as they stand", 1, 1500, 900, {}, {1500, 900}},
        {"pixels limited", 1, 20000, 3, {}, {10000, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ComputePictureSize(c.sizing, c.width, c.height, c.paper), c.size);
    }
}

// Entries 0 to 3 are worked out from pw and ph and keep their ratio: the longer side raised to
// 10000, the size itself, a half and a quarter. Entries 4 to 7 are fixed sizes, and 8 hands back
// the caller's own pair, here 333 x 222. A quarter of 20 x 20 would be 5 x 5, which is raised to 8
// x 8.
TEST(RenderSizes, PixelSizeEntries) {
    const struct {
        int entry, pw, ph;
        std::pair<int, int> size;
        bool sameRatio;
    } cases[] = {
        {0, 1000, 500, {10000, 5000}, true}, {0, 500, 1000, {5000, 10000}, true},
        {1, 1000, 500, {1000, 500}, true},   {2, 1000, 500, {500, 250}, true},
        {3, 1000, 500, {250, 125}, true},    {4, 1000, 500, {10000, 10000}, false},
        {5, 1000, 500, {1024, 768}, false},  {6, 1000, 500, {800, 600}, false},
        {7, 1000, 500, {640, 480}, false},   {8, 1000, 500, {333, 222}, false},
        {3, 20, 20, {8, 8}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // Starts as false, so a true afterwards can only come from the call.
        bool ratio = false;
        EXPECT_EQ(rendrix::PixelSizeForEntry(c.entry, c.pw, c.ph, {333, 222}, ratio), c.size);
        EXPECT_EQ(ratio, c.sameRatio);
    }
}

// With 125 dots per inch, 1250 pixels are 10 inches. Fractions are dropped, not rounded: 101.6 mm
// becomes 101.
TEST(RenderSizes, PerspectiveByUnit) {
    EXPECT_EQ(rendrix::PerspectiveInUnit(0, 640, 20000, 125), std::make_pair(640, 10000));
    EXPECT_EQ(rendrix::PerspectiveInUnit(1, 1250, 500, 125), std::make_pair(25, 10)); // 25.4, 10.16
    EXPECT_EQ(rendrix::PerspectiveInUnit(2, 1250, 500, 125), std::make_pair(254, 101));
    // 500 / 125 is 4 inches, yet 8 is expected: the lower limit of 8 holds for the converted
    // number too.
    EXPECT_EQ(rendrix::PerspectiveInUnit(3, 1250, 500, 125), std::make_pair(10, 8));
    // An unknown unit is treated like pixels.
    EXPECT_EQ(rendrix::PerspectiveInUnit(9, 640, 480, 125), std::make_pair(640, 480));
}

TEST(RenderProfile, NamesFollowTheProgramBaseName) {
    for (const char* base : {"Rendrix", "Other"}) {
        SCOPED_TRACE(base);
        rendrix::CRenderProfile profile;
        // Set before Load, so that the names and the data folder come from this path and not from
        // the test binary. The extension is dropped from the base name.
        profile.SetProgramPathForTests(std::string("/opt/x/") + base + ".exe");
        profile.Load();
        EXPECT_EQ(profile.ProgramBaseName(), base);
        EXPECT_EQ(profile.ProgramFolder(), "/opt/x/");
        EXPECT_EQ(profile.ProfileName(), base);
        EXPECT_EQ(profile.RegistryKey(), "Vardello\\Rendering Service");
        EXPECT_TRUE(profile.UsesRegistry());
        const std::string data = profile.DataFolder();
        EXPECT_NE(data.find(std::string("Vardello/") + base + "/"), std::string::npos);
        EXPECT_TRUE(platform::DirExists(data));
        profile.SetProxyServer(std::string("proxy.") + base);
        // Read straight from the registry instead of through the profile's getter, which would
        // agree with its setter even if both used a wrong key. The key differs between the two
        // bases only in the part after the service name.
        EXPECT_EQ(platform::RegGetString(platform::HKEY_CURRENT_USER,
                                         std::string("Software\\Vardello\\Rendering Service\\") + base +
                                             "\\RenderInfo",
                                         "ProxyServer"),
                  std::string("proxy.") + base);
    }
}

TEST(RenderProfile, ValuesAndDefaults) {
    rendrix::CRenderProfile profile;
    profile.SetProgramPathForTests("/opt/x/rendrix");
    profile.Load();
    EXPECT_EQ(profile.GetProxyServer(), "");
    // The port is kept as text, so its default is the string "0" and not an empty one or a number.
    EXPECT_EQ(profile.GetProxyPort(), "0");
    EXPECT_EQ(profile.GetUsedProxy(), 0);
    EXPECT_EQ(profile.GetUseOptionDialog(), 0);
    profile.SetProxyPort("8080");
    profile.SetUsedProxy(1);
    EXPECT_EQ(profile.GetProxyPort(), "8080");
    EXPECT_EQ(profile.GetUsedProxy(), 1);
    std::string version;
    // A missing value is reported by the return value; it has to be asked for before the next
    // statement stores it.
    EXPECT_FALSE(rendrix::CRenderProfile::ReadVersionValue("CurrentVersion", version));
    platform::RegSetString(platform::HKEY_LOCAL_MACHINE, std::string(rendrix::kRendrixKey) + "\\VersionInfo",
                           "CurrentVersion", std::string(300, '7'));
    // A value of 300 characters still succeeds but comes back cut to 255.
    ASSERT_TRUE(rendrix::CRenderProfile::ReadVersionValue("CurrentVersion", version));
    EXPECT_EQ(version, std::string(255, '7'));
}

TEST(RenderLog, FirstMessageTruncatesLaterOnesAppendWhole) {
    const std::string dir = platform::JoinPath(platform::TempDir(), "logdir");
    platform::MakeDirs(dir);
    ::setenv("kx3d_debug_out_dir", dir.c_str(), 1);
    const std::string path = platform::JoinPath(dir, "rendrix.log");
    // Text of an earlier run, which the first message after the reset has to wipe out.
    ASSERT_TRUE(platform::WriteFileAtomic(path, "old run\n"));
    rendrix::ResetLogForTests();
    EXPECT_EQ(rendrix::LogPath(), path);
    rendrix::WriteLog("first %d\n", 1);
    std::vector<std::thread> threads;
    // 4 threads with 50 lines each make 200 lines; with the first message the file must hold 201
    // line ends, so a lost line shows in the count.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 50; ++i)
                rendrix::WriteLog("thread %d line %d\n", t, i);
        });
    for (auto& t : threads)
        t.join();
    // Without a line end of its own, this message is all that follows the last newline, which lets
    // its length be measured below.
    rendrix::WriteLog("%s", std::string(2000, 'z').c_str());
    std::string text;
    ASSERT_TRUE(platform::ReadFile(path, text));
    // rfind with position 0 can match at the very start only, so this tests for a prefix.
    EXPECT_EQ(text.rfind("first 1\n", 0), 0u);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 201);
    EXPECT_EQ(text.size() - text.rfind('\n') - 1, 1023u); // cut to the buffer
    ::unsetenv("kx3d_debug_out_dir");
    rendrix::ResetLogForTests();
}

// The log's folder: the named variables in their order, else the user's temporary folder
// (TMPDIR), never the folder the client happens to be started in.
TEST(RenderLog, FolderFollowsTheVariablesThenTheTemporaryFolder) {
    // Taken before TMPDIR is changed below, so the base stays in the original temporary folder.
    const std::string base = platform::JoinPath(platform::TempDir(), "logfolders");
    const char* names[] = {"kx3d_debug_out_dir", "tmp", "TMP", "temp", "TEMP"};
    struct Case {
        std::vector<const char*> set;
        std::string folder; // below base; "" for TMPDIR itself
    } cases[] = {
        {{"kx3d_debug_out_dir", "tmp", "temp"}, "kx3d_debug_out_dir"},
        {{"tmp", "temp"}, "tmp"},
        {{"TMP", "TEMP"}, "TMP"},
        {{"temp"}, "temp"},
        {{"TEMP"}, "TEMP"},
        {{}, ""},
    };
    const std::string tmpdir = platform::JoinPath(base, "tmpdir");
    platform::MakeDirs(tmpdir);
    const char* oldTmpdir = std::getenv("TMPDIR");
    // Copied into a string because the pointer from getenv may stop being valid once the variable
    // is set again.
    const std::string keptTmpdir = oldTmpdir ? oldTmpdir : "";
    ::setenv("TMPDIR", tmpdir.c_str(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        // Clears what the previous case or the surrounding environment left, so that just the
        // variables of this case can win.
        for (const char* name : names)
            ::unsetenv(name);
        for (const char* name : c.set)
            ::setenv(name, platform::JoinPath(base, name).c_str(), 1);
        rendrix::ResetLogForTests();
        // The folders below base are not created here: LogPath is expected to name the folder of
        // the variable as it stands.
        const std::string folder = c.folder.empty() ? tmpdir : platform::JoinPath(base, c.folder);
        EXPECT_EQ(rendrix::LogPath(), platform::JoinPath(folder, "rendrix.log"));
    }
    for (const char* name : names)
        ::unsetenv(name);
    // An unset TMPDIR and an empty one are different states, so a variable that did not exist is
    // removed again.
    if (oldTmpdir)
        ::setenv("TMPDIR", keptTmpdir.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    rendrix::ResetLogForTests();
}

} // namespace
