#include "tlos/atomic_file.h"
#include "tlos/paths.h"

#include <gtest/gtest.h>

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

TEST(Paths, FoldersLieInsideTheSandbox) {
    std::string home = getenv("HOME");
    EXPECT_EQ(platform::GetSpecialFolderPath(platform::CSIDL_LOCAL_APPDATA).rfind(home, 0), 0u);
    EXPECT_EQ(platform::GetSpecialFolderPath(platform::CSIDL_PERSONAL), home + "/Documents");
    EXPECT_EQ(platform::TempDir(), std::string(getenv("TMPDIR")));
    EXPECT_EQ(platform::GetSpecialFolderPath(12345), "");
}

} // namespace
