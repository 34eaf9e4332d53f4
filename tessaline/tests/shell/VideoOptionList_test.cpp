// The movie dialog's list of video options: the entries of "wmvOption.ini" in the program
// folder, or the five built-in ones when the file gives none.
#include "shell/Etc_File.h"
#include "shell/KxRegistClass.h"

#include <kx3d/kx3d.h>
#include <tlos/acp.h>
#include <tlos/registry.h>
#include <tltest/qt_print.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tessaline;

namespace {

struct VideoOptionList : ::testing::Test {
    void SetUp() override {
        ASSERT_EQ(Kxi_Initialize(), 0);
        ASSERT_TRUE(program.isValid());
        platform::RegSetString(platform::HKEY_LOCAL_MACHINE,
                               "Software\\Vardello\\3D Tessalux\\Directories", "ProgramDir",
                               QFile::encodeName(program.path()).toStdString());
        KxRegist() = KxRegistClass();
        KxRegist().SetProductCode(KxRegistClass::kProductCode);
        ASSERT_EQ(KxRegist().ProgramDir(), program.path() + u'/');
    }
    void TearDown() override {
        KxRegist() = KxRegistClass();
        Kxi_Terminate();
    }
    // The file as an installer leaves it: in the code page.
    void Ini(const QByteArray& text) {
        QFile f(QDir(program.path()).filePath(QStringLiteral("wmvOption.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray::fromStdString(acp::Encode(text.toStdString())));
    }
    QTemporaryDir program;
};

TEST_F(VideoOptionList, WithoutUsableEntriesTheFiveBuiltInOnesAreListed) {
    const QByteArray files[] = {QByteArray(), "[WmvOption]\nOptionNum=0\n", "[WmvOption]\nOptionNum=\n",
                                "[WmvOption]\nOptionNum=-3\n", "[Other]\nOptionNum=2\n"};
    bool first = true;
    for (const QByteArray& text : files) {
        if (!first)
            Ini(text);
        first = false;
        std::vector<Etc_File::VideoOption> list;
        ASSERT_EQ(Etc_File::LoadVideoOptions(list), 5) << text.toStdString();
        ASSERT_EQ(list.size(), 5u);
        EXPECT_EQ(list[0].title, QStringLiteral("高品質(大きさ:1280x720、ビットレート:6.03Mbps)"));
        EXPECT_EQ(list[0].width, 1280);
        EXPECT_EQ(list[0].bitRate, 6000000);
        EXPECT_EQ(list[4].title, QStringLiteral("メール向け(大きさ:320x240、ビットレート:291.02Kbps)"));
        EXPECT_EQ(list[4].height, 240);
        EXPECT_EQ(list[4].bitRate, 300000);
        for (const auto& o : list)
            EXPECT_EQ(o.optionId, 0);
    }
}

TEST_F(VideoOptionList, TheFileGivesItsEntriesAMissingOneEmptyAndALongTitleCut) {
    const QString longTitle = QString(100, QChar(0x6620)); // 映, two bytes in the code page
    Ini("[WmvOption]\nOptionNum=3\n"
        "[Option0]\nTitle=Small\nWidth=320\nHeight=180\nOptionID=7\nBitrate=500000\n"
        "[Option2]\nTitle=" + longTitle.toUtf8() + "\nWidth=1920\n");
    std::vector<Etc_File::VideoOption> list;
    ASSERT_EQ(Etc_File::LoadVideoOptions(list), 3);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].title, QStringLiteral("Small"));
    EXPECT_EQ(list[0].width, 320);
    EXPECT_EQ(list[0].height, 180);
    EXPECT_EQ(list[0].optionId, 7);
    EXPECT_EQ(list[0].bitRate, 500000);
    EXPECT_EQ(list[1].title, QString());
    EXPECT_EQ(list[1].width, 0);
    EXPECT_EQ(list[1].bitRate, 0);
    // 127 bytes at most: 63 characters of two bytes each.
    EXPECT_EQ(list[2].title, longTitle.left(63));
    EXPECT_EQ(list[2].width, 1920);
    EXPECT_EQ(list[2].height, 0);
}

// A damaged file's count does not hold the dialog up: the list stops at 256 entries, the last of
// them read like any other.
TEST_F(VideoOptionList, AnOutsizedCountStopsAtTheListsLimit) {
    Ini("[WmvOption]\nOptionNum=2147483647\n"
        "[Option0]\nTitle=First\nWidth=640\n"
        "[Option255]\nTitle=Last\nHeight=360\n"
        "[Option256]\nTitle=Beyond\n");
    std::vector<Etc_File::VideoOption> list;
    ASSERT_EQ(Etc_File::LoadVideoOptions(list), 256);
    ASSERT_EQ(list.size(), 256u);
    EXPECT_EQ(list[0].title, QStringLiteral("First"));
    EXPECT_EQ(list[0].width, 640);
    EXPECT_EQ(list[255].title, QStringLiteral("Last"));
    EXPECT_EQ(list[255].height, 360);
}

} // namespace
