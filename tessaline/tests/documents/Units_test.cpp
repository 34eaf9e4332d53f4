// Length units, drive information, the plain file dialogs' helpers and the listed-file copy.
#include "documents/MainWindow_docs.h"
#include "documents/QW_UTIL_materials.h"
#include "documents/qw_main_docs.h"
#include "shell/Etc_File.h"
#include "shell/KxRegistClass.h"
#include "shell/ShellState.h"
#include "shell/UnitClass.h"
#include "shell/qw_main/settings.h"

#include <kx3d/kx3d.h>
#include <qtforms/CommonDialogs.h>
#include <qtforms/rt_error.h>
#include <qtforms/rt_screen.h>
#include <tltest/responders.h>

#include "ktb_fixtures.h"
#include "../ui/RegistryValues.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>

using namespace tessaline;

TEST(UnitClass, ConvertsByTheTable) {
    struct Case {
        int16_t ppi;
        int16_t setIndex; // 0 cm, 1 mm, 2 inch, 3 point, 4 pixel
        float value;
        int16_t readIndex;
        double expected;
        int16_t ppiAfter;
    } cases[] = {
        {0, 1, 210, 0, 21, 0},
        {0, 1, 210, 2, 8.267716, 0},
        {0, 1, 210, 3, 595.2756, 0},
        {0, 4, 100, 2, 1.388889, 72}, // reading pixels as inches takes 72 for a missing PPI
        {0, 2, 1, 4, 0, 0},           // no PPI: no pixels
        {96, 2, 1, 4, 96, 96},
        {0, 3, 72, 0, 2.54, 0},
        {0, 5, 1, 1, 0, 0}, // no such unit: nothing set
        {0, 1, 5, 5, 0, 0},
    };
    for (const Case& c : cases) {
        UnitClass u;
        if (c.ppi)
            u.SetPPI(c.ppi);
        u.SetValue(c.setIndex, c.value);
        EXPECT_NEAR(u.GetValue(c.readIndex), c.expected, 1e-4) << c.setIndex << "->" << c.readIndex;
        EXPECT_EQ(u.PPI(), c.ppiAfter);
    }
    UnitClass px;
    px.SetPPI(72);
    px.Setpixel(1000);
    px.SetPPI(96);
    EXPECT_EQ(px.Value, 1333);
    UnitClass mm;
    mm.SetPPI(72);
    mm.Setmm(1000);
    mm.SetPPI(96);
    EXPECT_EQ(mm.Value, 1000);
}

TEST(FileUtilClass, DriveOfAPath) {
    struct Case {
        const char* path;
        const char* drive;
    } cases[] = {
        {"\\\\server\\share\\img\\a.jpg", "\\\\server\\share\\img\\"},
        {"\\\\server", ""},
        {"d:\\x.bmp", "D:\\"},
        {"x.bmp", ""},
    };
    for (const Case& c : cases) {
        FileUtilClass f;
        f.SetDrive(QString::fromUtf8(c.path));
        EXPECT_EQ(f.Drive(), QString::fromUtf8(c.drive)) << c.path;
    }
    FileUtilClass none;
    EXPECT_TRUE(none.Enabled());
    EXPECT_EQ(none.FreeSpace(), 0);
    FileUtilClass local;
    local.SetDrive(QDir::tempPath() + QStringLiteral("/no-such-file.bmp"));
    EXPECT_TRUE(local.Drive().startsWith(u'/'));
    EXPECT_TRUE(local.Enabled());
    EXPECT_TRUE(local.MediaCondition());
    EXPECT_GT(local.AllSpace(), 0);
    EXPECT_GE(local.AllSpace(), local.FreeSpace());
    EXPECT_EQ(local.GetAttribute(QDir::tempPath() + QStringLiteral("/no-such-file.bmp")), 0);
    EXPECT_EQ(local.GetAttribute(QStringLiteral("/no/such/dir/x")), -1);
    // A colon in a native name is no drive letter: the path lies on its folder's drive.
    FileUtilClass timed;
    timed.SetDrive(QDir::tempPath() + QStringLiteral("/Scan 10:30/a.bmp"));
    EXPECT_EQ(timed.Drive(), local.Drive());
    EXPECT_TRUE(timed.Enabled());
    EXPECT_GT(timed.AllSpace(), 0);
}

TEST(EtcFile, PathHelpers) {
    struct Case {
        const char* path;
        const char* folder;
    } cases[] = {
        {"C:\\Users\\u\\x.k3d", "C:\\Users\\u"},
        {"D:\\x.k3d", "D:\\"},
        {"/home/u/x.k3d", "/home/u"},
        {"/x.k3d", "/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Etc_File::GetParentFolder(QString::fromUtf8(c.path)),
                  QString::fromUtf8(c.folder));
    Shell().PersonalDir = QStringLiteral("/home/u/Documents");
    EXPECT_EQ(Etc_File::GetDefaultSavePath(QString(), QStringLiteral("k3d")),
              QStringLiteral("/home/u/Documents/無題.k3d"));
    Shell().PersonalDir = QStringLiteral("/docs/");
    EXPECT_EQ(Etc_File::GetDefaultSavePath(QString(), QStringLiteral("k3d")),
              QStringLiteral("/docs/無題.k3d"));
    EXPECT_EQ(Etc_File::GetDefaultSavePath(QStringLiteral("/a/b.k3d"), QStringLiteral("k3d")),
              QStringLiteral("/a/b.k3d"));
    Etc_File::SetProfileFile(QString());
    EXPECT_FALSE(
        Etc_File::IniEntryExists(QStringLiteral("WmvOption"), QStringLiteral("OptionNum")));
    EXPECT_EQ(Etc_File::IniGetInt(QStringLiteral("a"), QStringLiteral("b"), 7), 7);
}

// The plain file dialogs of a fresh run, answered with `answer` (empty: cancelled), every
// request kept.
struct PlainDialogs {
    PlainDialogs() {
        Etc_File::ResetRememberedFolders();
        Shell().PersonalDir = QStringLiteral("/home/u/Documents");
    }
    std::vector<ui::CommonDialogRequest> seen;
    QString answer;
    ui::ScopedCommonDialogResponder responder{[this](const ui::CommonDialogRequest& r) {
        seen.push_back(r);
        ui::CommonDialogReply reply;
        reply.accepted = !answer.isEmpty();
        if (reply.accepted)
            reply.paths = {answer};
        return reply;
    }};
};

TEST(EtcFile, PlainDialogsRememberTheirFolderOnlyAfterAChoice) {
    PlainDialogs dialogs;
    auto& seen = dialogs.seen;
    auto& answer = dialogs.answer;
    QString path = QStringLiteral("keep");
    EXPECT_EQ(Etc_File::SelectAnyFileDialog(0, path), 0);
    EXPECT_EQ(path, QStringLiteral("keep"));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, QStringLiteral("ファイル選択"));
    EXPECT_EQ(seen[0].initialDir, QStringLiteral("/home/u/Documents"));
    // The wrapper hands its filter on in the file dialogs' own form, a NUL for each bar.
    EXPECT_EQ(seen[0].filter, QStringLiteral("すべてのファイル(*.*) ") + QChar(0) +
                                  QStringLiteral(" *.*") + QChar(0));
    answer = QStringLiteral("/data/lists/a.txt");
    EXPECT_EQ(Etc_File::SelectAnyFileDialog(0, path), 1);
    EXPECT_EQ(path, answer);
    // The general folder is shared with the text save dialog.
    QString out = QStringLiteral("report.txt");
    answer = QStringLiteral("/data/lists/report.txt");
    EXPECT_EQ(Etc_File::SaveTextFileDialog(0, out), 1);
    EXPECT_EQ(seen.back().initialDir, QStringLiteral("/data/lists"));
    EXPECT_EQ(seen.back().defaultExt, QStringLiteral("txt"));
    EXPECT_EQ(seen.back().fileName, QStringLiteral("report.txt"));
    // Another folder is its own.
    answer.clear();
    QString wav;
    EXPECT_EQ(Etc_File::SelectWaveFileDialog(0, wav), 0);
    EXPECT_EQ(seen.back().initialDir, QStringLiteral("/home/u/Documents"));
}

// The report master's first folder is the data folder's sample folder, whatever the letter case
// of its name on disk: the program folder installs it as "SAMPLE".
TEST(EtcFile, TheFirstReportMasterDialogOpensTheSampleFolderAsNamedOnDisk) {
    const QString was = KxRegist().DataDir();
    const auto useData = [](const QString& data) {
        KxRegist().SetProductCode(KxRegistClass::kProductCode);
        tessaline::testing::SetMachineFolder("CommonDataDir", QFile::encodeName(data).constData());
    };
    struct Case {
        const char* onDisk; // the sample folder's name in the data folder, or none
        const char* opened;
    } cases[] = {
        {"SAMPLE", "SAMPLE"},
        {"sample", "sample"},
        {"Sample", "Sample"},
        {nullptr, "sample"},
    };
    for (const Case& c : cases) {
        QTemporaryDir data;
        if (c.onDisk) {
            ASSERT_TRUE(QDir(data.path()).mkdir(QString::fromLatin1(c.onDisk)));
        }
        useData(data.path() + u'/');
        ASSERT_EQ(KxRegist().DataDir(), data.path() + u'/');
        PlainDialogs dialogs;
        QString path;
        EXPECT_EQ(Etc_File::OpenReportMasterDialog(0, path), 0);
        ASSERT_EQ(dialogs.seen.size(), 1u);
        EXPECT_EQ(dialogs.seen[0].initialDir.toStdString(),
                  data.filePath(QString::fromLatin1(c.opened)).toStdString())
            << (c.onDisk ? c.onDisk : "no sample folder");
        EXPECT_EQ(dialogs.seen[0].title, QStringLiteral("帳票マスター選択"));
    }
    useData(was);
}

TEST(EtcFile, PlainDialogsGoThroughTheWrapperWithItsCutsAndItsCancel) {
    PlainDialogs dialogs;
    auto& seen = dialogs.seen;
    auto& answer = dialogs.answer;
    // A chosen path longer than the file buffer is a failed dialog: nothing chosen, nothing
    // remembered, no error left for the caller.
    QString path = QStringLiteral("keep");
    answer = QStringLiteral("/long/") + QString(300, u'x') + QStringLiteral(".qws");
    rt::Err.Clear();
    EXPECT_EQ(Etc_File::OpenScriptFileDialog(0, path), 0);
    EXPECT_EQ(path, QStringLiteral("keep"));
    EXPECT_EQ(rt::Err.Number, 0);
    answer.clear();
    EXPECT_EQ(Etc_File::OpenScriptFileDialog(0, path), 0);
    EXPECT_EQ(rt::Err.Number, 0) << "the cancel's error stays inside";
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].initialDir, QStringLiteral("/home/u/Documents"));
    EXPECT_TRUE(seen[1].fileMustExist);
    EXPECT_EQ(seen[1].fileName, QStringLiteral("*.qws"));
    // An initial name longer than the buffer reaches the dialog cut to 259 characters.
    QString out = QString(400, u'r');
    EXPECT_EQ(Etc_File::SaveTextFileDialog(0, out), 0);
    EXPECT_EQ(seen.back().fileName, QString(259, u'r'));
    EXPECT_EQ(out, QString(400, u'r'));
    // Names the open-not-validated dialogs take need not exist.
    QString exe;
    EXPECT_EQ(Etc_File::SelectExeFileDialog(0, exe), 0);
    EXPECT_FALSE(seen.back().fileMustExist);
    EXPECT_EQ(seen.back().filter, QStringLiteral("実行ファイル(*.exe) ") + QChar(0) +
                                      QStringLiteral(" *.exe") + QChar(0));
    // Each dialog opens in the middle of the screen.
    ASSERT_TRUE(seen.back().shownHook);
    rt::ScopedScreenInfo screen(rt::ScreenInfo::AtDpi(96, QSize(1024, 768)));
    QWidget dialog;
    dialog.setWindowFlag(Qt::FramelessWindowHint);
    dialog.resize(400, 300);
    seen.back().shownHook(dialog);
    EXPECT_EQ(dialog.pos(), QPoint(312, 234));
}

TEST(ListedFiles, CopiesWhatExistsAndReportsWhatIsMissing) {
    const QString dir = QDir::temp().filePath(QStringLiteral("listed"));
    QDir(dir).removeRecursively();
    QDir().mkpath(dir + QStringLiteral("/src"));
    QDir().mkpath(dir + QStringLiteral("/dest"));
    QFile a(dir + QStringLiteral("/src/wood.bmp"));
    ASSERT_TRUE(a.open(QIODevice::WriteOnly));
    a.write("wood");
    a.close();
    QFile beside(dir + QStringLiteral("/dest/here.bmp"));
    ASSERT_TRUE(beside.open(QIODevice::WriteOnly));
    beside.write("here");
    beside.close();
    const QString list = dir + QStringLiteral("/list.txt");
    {
        QFile f(list);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream out(&f);
        out << "6\n";
        // An entry without its blank still names its file from the second character on.
        out << "\"T" << dir << "/src/rug.bmp\"\n";
        out << "\"1 T" << dir << "/src/wood.bmp\"\n";
        out << "\"2 T" << dir << "/src/gone.bmp\"\n";
        out << "\"3 T" << dir << "/dest/here.bmp\"\n";
        out << "\"4 S" << dir << "/src/bell.wav\"\n";
        // A hidden file is not listed by the folder: reported as missing.
        out << "\"5 T" << dir << "/src/.stone.bmp\"\n";
    }
    QFile hidden(dir + QStringLiteral("/src/.stone.bmp"));
    ASSERT_TRUE(hidden.open(QIODevice::WriteOnly));
    hidden.close();
    tltest::MessageBoxScript boxes({11});
    EXPECT_EQ(QW_MAIN::CopyListedFiles(dir + QStringLiteral("/dest"), list), 1);
    QFile copied(dir + QStringLiteral("/dest/wood.bmp"));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), QByteArray("wood"));
    QFile kept(dir + QStringLiteral("/dest/here.bmp"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << "the file in the folder is its own source";
    EXPECT_EQ(kept.readAll(), QByteArray("here"));
    kept.close();
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text, "以下のファイルが見付かりません。\n"
                                        "    「rug.bmp」\n"
                                        "    「gone.bmp」\n"
                                        "    「bell.wav」\n"
                                        "    「.stone.bmp」\n");
    EXPECT_EQ(boxes.requests()[0].title, "ファイルのコピー");
    EXPECT_EQ(boxes.requests()[0].style, 22);
    EXPECT_FALSE(QFile::exists(dir + QStringLiteral("/dest/.stone.bmp")));
    EXPECT_EQ(QW_MAIN::CopyListedFiles(dir, dir + QStringLiteral("/none.txt")), -1);
    // The file already in the folder under another spelling of its path would be copied onto
    // itself: that copy fails and ends the list, and the file stays as it was.
    {
        QFile f(list);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream out(&f);
        out << "2\n";
        out << "\"1 T" << dir << "/dest/./here.bmp\"\n";
        out << "\"2 T" << dir << "/src/gone.bmp\"\n";
    }
    EXPECT_EQ(QW_MAIN::CopyListedFiles(dir + QStringLiteral("/dest"), list), -1);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("here"));
    kept.close();
    EXPECT_EQ(boxes.requests().size(), 1u) << "no message after a failed copy";
    QDir(dir).removeRecursively();
}

// The background picture beside the exported textures: JPEG, the file itself as ".bmp" or PNG by
// the texture format, under its own name less the extension or the fixed "qwtex_bk".
TEST(BackImageCopy, ThePictureGoesBesideTheTexturesInTheChosenForm) {
    const QString dir = QDir::temp().filePath(QStringLiteral("backcopy"));
    QDir(dir).removeRecursively();
    QDir().mkpath(dir + QStringLiteral("/tex"));
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString picture = dir + QStringLiteral("/sky.bmp");
    ASSERT_TRUE(red.save(picture, "BMP"));
    QFile source(picture);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    Kxi_SetBackInfo(1, 0, QFile::encodeName(picture).constData());
    const int32_t keep = Shell().VRMLTextureFormat;
    const auto head = [&](const QString& name) {
        QFile f(dir + QStringLiteral("/tex/") + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QString tex = dir + QStringLiteral("/tex");
    Shell().VRMLTextureFormat = 1;
    MainWindow::Mai_CopyBackImage(tex, false);
    EXPECT_EQ(head(QStringLiteral("sky.bmp")), bytes);
    Shell().VRMLTextureFormat = 0;
    MainWindow::Mai_CopyBackImage(tex, false);
    EXPECT_TRUE(head(QStringLiteral("sky.jpg")).startsWith("\xFF\xD8"));
    Shell().VRMLTextureFormat = 3;
    MainWindow::Mai_CopyBackImage(tex + u'/', true);
    EXPECT_TRUE(head(QStringLiteral("qwtex_bk.png")).startsWith("\x89PNG"));
    Shell().VRMLTextureFormat = 2;
    MainWindow::Mai_CopyBackImage(tex, true);
    EXPECT_EQ(QDir(tex).entryList(QDir::Files).size(), 3) << "another format copies nothing";
    // A name too short to lose an extension of three is left alone.
    const QString shortName = dir + QStringLiteral("/a.b");
    ASSERT_TRUE(QFile::copy(picture, shortName));
    Kxi_SetBackInfo(1, 0, QFile::encodeName(shortName).constData());
    Shell().VRMLTextureFormat = 1;
    MainWindow::Mai_CopyBackImage(tex, false);
    EXPECT_EQ(QDir(tex).entryList(QDir::Files).size(), 3);
    Kxi_SetBackInfo(0, 0, "");
    Shell().VRMLTextureFormat = keep;
    QDir(dir).removeRecursively();
}

TEST(ColorFiles, DefaultColourAndFilesWithoutAnExtension) {
    KxColorInfo info{};
    QString name;
    ASSERT_TRUE(QW_UTIL::LoadColorOrDefault(QStringLiteral("<default>"), info, name));
    EXPECT_EQ(name, QStringLiteral("ﾃﾞﾌｫﾙﾄ色"));
    EXPECT_FLOAT_EQ(info.ambient[0], 0.8f);
    EXPECT_FLOAT_EQ(info.diffuse[2], 0.8f);
    EXPECT_FLOAT_EQ(info.specular[1], 0.2f);
    EXPECT_FLOAT_EQ(info.emission[0], 0.0f);
    EXPECT_FLOAT_EQ(info.opacity, 1.0f);
    EXPECT_FLOAT_EQ(info.refraction, 1.5f);
    EXPECT_FLOAT_EQ(info.highlight, 0.3f);
    intptr_t block = -1;
    KxColorInfo untouched{};
    untouched.opacity = 0.25f;
    EXPECT_EQ(QW_UTIL::LoadColorFromImageFile(QStringLiteral("/x/noext"), untouched, name, block),
              -1);
    EXPECT_FLOAT_EQ(untouched.opacity, 0.25f);
    EXPECT_NE(
        QW_UTIL::LoadColorFromImageFile(QStringLiteral("/x/missing.bmp"), untouched, name, block),
        0);
}

TEST(ColorFiles, AMaterialFileWithoutColourDataGivesAnEmptyName) {
    // A texture file with an empty attribute block: the texture library opens it, and the name
    // that comes back padded with zero bytes reads as no name at all.
    const std::string file = ktbtest::TextureFile(ktb::BlockWriter{}.Build(1));
    const QString path = QDir::temp().filePath(QStringLiteral("素材.ktm"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(file.data(), qint64(file.size()));
    f.close();
    KxColorInfo info{};
    QString name = QStringLiteral("before");
    intptr_t noBlock = -1;
    QW_UTIL::LoadColorFromImageFile(path, info, name, noBlock);
    EXPECT_TRUE(name.isEmpty()) << name.size();
}
