/*
 * Writes small pictures as BMP and JPEG into the temporary folder and checks the resulting bytes,
 * the return values and what is left behind. Pictures that should have pixels get CreateSection
 * first; a default-made CDib stands for one without bits. The tests share that folder and delete
 * nothing, so each uses file names of its own.
 */
#include "CDib.h"
#include "messages.h"
#include "picture_files.h"

#include "tltest/responders.h"
#include "tlos/atomic_file.h"
#include "tlos/paths.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

using rendrix::CDib;

namespace {

// Copies the bytes because the BMP fields read here lie at offsets 2, 6 and 10, which need not be
// aligned for a 32-bit load. The value comes out in host byte order, and the caller must make sure
// that at + 4 stays within the string.
uint32_t At32(const std::string& s, size_t at) {
    uint32_t v = 0;
    std::memcpy(&v, s.data() + at, 4);
    return v;
}

// A folder that cannot be opened gives an empty list. The length test drops "." and ".." but keeps
// longer dot names, so hidden temporaries are still seen.
std::vector<std::string> Names(const std::string& dir) {
    std::vector<std::string> out;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d))
            if (e->d_name[0] != '.' || std::strlen(e->d_name) > 2)
                out.push_back(e->d_name);
        ::closedir(d);
    }
    return out;
}

// Matches the marks anywhere in a name, whichever test or program made the file.
bool TempFilesLeft() {
    for (const auto& name : Names(platform::TempDir()))
        if (name.find("$BM") != std::string::npos || name.find("$JP") != std::string::npos)
            return true;
    return false;
}

TEST(PictureFiles, BitmapHeadersCountTheColourTable) {
    const struct {
        int bits;
        uint32_t offset;
    } cases[] = {{8, 14 + 40 + 1024}, {24, 54}, {4, 14 + 40 + 64}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        CDib dib(7, 3, c.bits);
        dib.CreateSection();
        const std::string path = platform::JoinPath(platform::TempDir(), "picture.bmp");
        ASSERT_TRUE(rendrix::WritePictureBmp(dib, path));
        std::string file;
        ASSERT_TRUE(platform::ReadFile(path, file));
        EXPECT_EQ(file.substr(0, 2), "BM");
        EXPECT_EQ(At32(file, 10), c.offset);
        EXPECT_EQ(At32(file, 2), c.offset + dib.ImageSize());
        // Two reserved 16-bit fields, read as one.
        EXPECT_EQ(At32(file, 6), 0u);
        EXPECT_EQ(file.size(), c.offset + dib.ImageSize());
    }
}

TEST(PictureFiles, BitmapWriteReportsItsFailure) {
    CDib dib(2, 2, 24);
    dib.CreateSection();
    const std::string readOnly = platform::JoinPath(platform::TempDir(), "locked.bmp");
    ASSERT_TRUE(platform::WriteFileAtomic(readOnly, "old"));
    // This locks the file, not its folder: a rename over it could still succeed, so the writer has
    // to respect the file's own mode.
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    EXPECT_FALSE(rendrix::WritePictureBmp(dib, readOnly));
    std::string kept;
    ASSERT_TRUE(platform::ReadFile(readOnly, kept));
    EXPECT_EQ(kept, "old");
    EXPECT_FALSE(rendrix::WritePictureBmp(dib, "/nonexistent-folder/x.bmp"));
    EXPECT_FALSE(rendrix::WritePictureBmp(CDib(), platform::JoinPath(platform::TempDir(), "e.bmp")));
}

TEST(PictureFiles, JpegIsWrittenByFullPathsWithoutTemporariesLeft) {
    CDib dib(16, 8, 24);
    dib.CreateSection();
    std::memset(dib.Bits(), 0x80, dib.ImageSize());
    // The working directory belongs to the whole process, so a conversion must leave it as it was.
    const std::string before = QDir::currentPath().toStdString();
    const std::string target = platform::JoinPath(platform::TempDir(), "out.jpg");
    ASSERT_TRUE(rendrix::WritePictureJpeg(dib, target));
    EXPECT_EQ(QDir::currentPath().toStdString(), before);
    std::string jpeg;
    ASSERT_TRUE(platform::ReadFile(target, jpeg));
    EXPECT_EQ(jpeg.substr(0, 2), "\xFF\xD8");
    EXPECT_FALSE(TempFilesLeft());
    // Replaces a file that is there.
    ASSERT_TRUE(rendrix::WritePictureJpeg(dib, target));
}

TEST(PictureFiles, JpegToAReadOnlyPathShowsTheErrorAndLeavesNoTemporary) {
    CDib dib(4, 4, 8);
    dib.CreateSection();
    const std::string target = platform::JoinPath(platform::TempDir(), "locked.jpg");
    ASSERT_TRUE(platform::WriteFileAtomic(target, "old"));
    ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
    // Must exist before the call, to answer the message box with OK.
    tltest::MessageBoxScript boxes({platform::IDOK});
    EXPECT_FALSE(rendrix::WritePictureJpeg(dib, target));
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].title, rendrix::kAppTitle);
    // The mask keeps the icon bits of the style and ignores the button bits below them.
    EXPECT_EQ(boxes.requests()[0].style & 0xF0, platform::MB_ICONSTOP);
    EXPECT_NE(boxes.requests()[0].text.find(target), std::string::npos);
    EXPECT_FALSE(TempFilesLeft());
    std::string kept;
    ASSERT_TRUE(platform::ReadFile(target, kept));
    EXPECT_EQ(kept, "old");
}

TEST(PictureFiles, FailedConversionGivesFalseSilently) {
    // The converter takes no 16-bit pictures; a picture without bits has nothing to write.
    CDib dib(4, 4, 16);
    dib.CreateSection();
    const std::string target = platform::JoinPath(platform::TempDir(), "never.jpg");
    EXPECT_FALSE(rendrix::WritePictureJpeg(dib, target));
    EXPECT_FALSE(rendrix::WritePictureJpeg(CDib(), target));
    // Both failed calls used this path, so one check covers them.
    EXPECT_FALSE(platform::FileExists(target));
    EXPECT_FALSE(TempFilesLeft());
}

} // namespace
