// The palettes' history lists, result lists and special folders over a temporary data folder.
#include "materials/PaletteFolders.h"
#include "materials/DownloadClass.h"
#include "materials/EnvMap.h"
#include "materials/NaviModes.h"
#include "parts/MainWindow_replace.h"
#include "shell/Etc_File.h"
#include "shell/KxRegistClass.h"
#include "app/MainWindow_palettes.h"
#include "ui/PaletteClass.h"
#include "ui/SRCH_MAIN.h"

#include <kx3d/kx3d.h>
#include <qtforms/CommonDialogs.h>
#include <tlos/acp.h>
#include <tlos/paths.h>

#include <gtest/gtest.h>
#include <tltest/responders.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "LibraryFiles.h"

using namespace tessaline;

namespace {

using testfiles::Write;
QStringList Lines(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray all = f.readAll();
    QStringList lines;
    for (const QByteArray& l : all.split('\n'))
        if (!l.isEmpty())
            lines << QString::fromStdString(acp::Decode(l.endsWith('\r') ? l.chopped(1).toStdString()
                                                                       : l.toStdString()));
    return lines;
}

// The machine's data folder, as the installer names it.
bool UseDataFolder(const QString& data) {
    KxRegist().SetProductCode(KxRegistClass::kProductCode);
    Kxi_RegSetDefaultRoot(0);
    const int32_t key = Kxi_RegOpenKey("Directories");
    Kxi_RegSetValueString(key, "CommonDataDir", QFile::encodeName(data).constData());
    Kxi_RegCloseKey(key);
    Kxi_RegSetDefaultRoot(1);
    return KxRegist().DataDir() == data;
}

TEST(PaletteHistory, MovesToTopWithoutCaseAndKeepsThirtyLines) {
    QTemporaryDir dir;
    const QString list = dir.filePath("HISTORY.DAT");
    MainWindow::WriteHistoryFile(list, "/lib/A.bmp");
    MainWindow::WriteHistoryFile(list, "/lib/b.bmp");
    MainWindow::WriteHistoryFile(list, "/lib/a.BMP");
    // The stored line moves up in its own letter case.
    EXPECT_EQ(Lines(list), (QStringList{"/lib/A.bmp", "/lib/b.bmp"}));

    QByteArray many;
    for (int i = 0; i < 35; ++i)
        many += "/lib/f" + QByteArray::number(i) + ".bmp\r\n";
    Write(list, many);
    MainWindow::WriteHistoryFile(list, "/lib/new.bmp");
    QStringList lines = Lines(list);
    ASSERT_EQ(lines.size(), 30);
    EXPECT_EQ(lines.first(), "/lib/new.bmp");
    EXPECT_EQ(lines.last(), "/lib/f28.bmp");
    // A line found beyond the thirtieth is not read, so it comes back as a new line.
    MainWindow::WriteHistoryFile(list, "/lib/f10.bmp");
    lines = Lines(list);
    EXPECT_EQ(lines.size(), 30);
    EXPECT_EQ(lines.first(), "/lib/f10.bmp");
    EXPECT_EQ(lines.count("/lib/f10.bmp"), 1);
    // Names in the system code page survive the round trip.
    MainWindow::WriteHistoryFile(list, "/lib/表ソ.bmp");
    EXPECT_EQ(Lines(list).first(), "/lib/表ソ.bmp");
}

// Two programs adding to one history list at the same moment both keep every entry.
TEST(PaletteHistory, TwoProgramsAddingAtOnceLoseNoEntry) {
    QTemporaryDir dir;
    const QString list = dir.filePath("HISTORY.DAT");
    constexpr int kEach = 14;
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> programs;
    for (int p = 0; p < 2; ++p) {
        const pid_t pid = fork();
        if (pid == 0) {
            ::close(go[1]);
            char c;
            if (::read(go[0], &c, 1) != 0) // the parent's close starts both at once
                _exit(2);
            for (int i = 0; i < kEach; ++i)
                MainWindow::WriteHistoryFile(list, QString("/lib/p%1-%2.bmp").arg(p).arg(i));
            _exit(0);
        }
        ASSERT_GT(pid, 0);
        programs.push_back(pid);
    }
    ::close(go[0]);
    ::close(go[1]);
    for (const pid_t pid : programs) {
        int status = -1;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const QStringList lines = Lines(list);
    EXPECT_EQ(lines.size(), 2 * kEach);
    for (int p = 0; p < 2; ++p)
        for (int i = 0; i < kEach; ++i)
            EXPECT_TRUE(lines.contains(QString("/lib/p%1-%2.bmp").arg(p).arg(i))) << p << "-" << i;
}

TEST(PaletteHistory, ListsExistingFilesAndSkipsBadLines) {
    QTemporaryDir dir;
    const QString a = dir.filePath("tex/a.bmp"), b = dir.filePath("tex/b.bmp");
    Write(a, "x");
    Write(b, "x");
    const QString list = dir.filePath("HISTORY.DAT");
    QByteArray text = "#検索結果：word\r\n";
    text += a.toUtf8() + "\r\n";
    text += dir.filePath("tex/gone.bmp").toUtf8() + "\r\n";
    text += "relative/b.bmp\r\n\r\n";
    text += b.toUtf8(); // the last line without its end
    Write(list, text);
    PaletteClass& m = MainWindow::PaletteModel();
    MainWindow::ListFilesFromListFile(list);
    ASSERT_EQ(m.CurFileNum(), 2);
    EXPECT_EQ(m.CurFullPathFileName(0), a);
    EXPECT_EQ(m.CurFileName(1), "b.bmp");
    EXPECT_EQ(m.CurFilePathNo(1), -1);
    // A list far larger than any history is not read at all.
    Write(list, QByteArray(2 << 20, 'x'));
    MainWindow::ListFilesFromListFile(list);
    EXPECT_EQ(m.CurFileNum(), 0);
    MainWindow::ListFilesFromListFile(dir.filePath("missing.DAT"));
    EXPECT_EQ(m.CurFileNum(), 0);
}

TEST(PaletteHistory, ResultListsWithoutHitsGoAtStartUp) {
    QTemporaryDir dir;
    struct Case {
        QByteArray content;
        bool stays;
    };
    const Case cases[] = {{"#検索結果：椅子\r\n", false},
                          {"#検索結果：椅子\r\nchair.k3d,PARTS/Zore\r\n", true},
                          {"", false}};
    for (const Case& c : cases) {
        const QString list = dir.filePath("SEARCH.DAT");
        Write(list, c.content);
        MainWindow::DeleteListFileIfNoHits(list);
        EXPECT_EQ(QFile::exists(list), c.stays) << c.content.toStdString();
    }
}

TEST(PaletteListFolders, CategoriesAndSpecialFolders) {
    QTemporaryDir dir;
    const QString data = dir.path() + "/";
    ASSERT_TRUE(UseDataFolder(data));
    const std::pair<const char*, int32_t> categories[] = {
        {"PARTS/Shomei/02吊ﾗｲﾄ/x", 4}, {"PARTS/Shomei/06床置き/", 2}, {"PARTS/Shomei/07other", 0},
        {"PARTS/Door/99MYPRTS", 7},     {"PARTS/Unknown/x", -1},       {"TEXTURE/x", -1}};
    for (const auto& [sub, category] : categories)
        EXPECT_EQ(MainWindow::GetPartsCategory(data + QString::fromUtf8(sub)), category) << sub;
    EXPECT_EQ(MainWindow::ChkSpecialFolder(2, data + "PARTS/Door/99MYPRTS"), 0);
    EXPECT_EQ(MainWindow::ChkSpecialFolder(2, data + "PARTS/Zore/98STYLE"), 1);
    EXPECT_EQ(MainWindow::ChkSpecialFolder(2, "/elsewhere/99MYPRTS"), -1);
    EXPECT_EQ(MainWindow::ChkSpecialFolder(1, data + "texture/99mytx"), 0);
    EXPECT_TRUE(MainWindow::IsHiddenPartsFolder(data + "PARTS/kigo"));
    EXPECT_TRUE(MainWindow::IsCategoryRankLower(3, 1));
    EXPECT_FALSE(MainWindow::HasStyleFolder());
    QDir().mkpath(data + "PARTS/Zore/98STYLE");
    EXPECT_TRUE(MainWindow::HasStyleFolder());
}

// Where each palette kind keeps its own folder and its lists, below the data folder; the
// combinations that have none give an empty path, the style folder only once it exists.
TEST(PaletteListFolders, EachKindsOwnFolderAndListFiles) {
    QTemporaryDir dir;
    const QString data = dir.path() + "/";
    ASSERT_TRUE(UseDataFolder(data));
    struct Row {
        int16_t kind, folderType;
        const char* below; // nullptr: no such folder or list
    };
    const Row rows[] = {
        {0, 0, "COLOR/99MYCOL"},          {1, 0, "TEXTURE/99MYTX"},
        {2, 0, "PARTS/Zore/99MYPRTS"},    {3, 0, "Changer/外装/99MyStyle"},
        {4, 0, "Changer/内装/99MyStyle"}, {5, 0, "LightAndBack"},
        {1, 1, "TEXTURE/HISTORY.DAT"},    {2, 1, "PARTS/HISTORY.DAT"},
        {1, 3, "TEXTURE/SEARCH_DC.DAT"},  {2, 3, "PARTS/SEARCH_DC.DAT"},
        {1, -1, "TEXTURE/SEARCH.DAT"},    {2, -1, "PARTS/SEARCH.DAT"},
        {2, 2, nullptr},                  {1, 2, nullptr},
        {0, 1, nullptr},                  {3, 1, nullptr},
        {5, 1, nullptr},                  {0, -1, nullptr},
        {4, 3, nullptr},                  {6, 0, nullptr},
        {1, 4, nullptr},
    };
    for (const Row& r : rows) {
        const QString want = r.below ? data + QString::fromUtf8(r.below) : QString();
        EXPECT_EQ(QDir::cleanPath(MainWindow::GetSpecialFolder(r.kind, r.folderType)),
                  QDir::cleanPath(want))
            << r.kind << "," << r.folderType;
    }
    ASSERT_TRUE(QDir().mkpath(data + "PARTS/Zore/98STYLE"));
    EXPECT_EQ(QDir::cleanPath(MainWindow::GetSpecialFolder(2, 2)), data + "PARTS/Zore/98STYLE");
}

// A drop on a tab of several folders takes the folder of the highest rank: fittings above doors,
// windows, stairs, exterior, furniture, ceiling parts and small items; symbols and unknown folders
// rank below all of them. The palette types map onto the kinds of the tab strip.
TEST(PaletteListFolders, CategoryRanksAndPaletteKinds) {
    const int32_t byRank[] = {1, 7, 8, 9, 5, 2, 4, 3};
    for (size_t i = 0; i + 1 < std::size(byRank); ++i)
        EXPECT_TRUE(MainWindow::IsCategoryRankLower(byRank[i + 1], byRank[i]))
            << byRank[i + 1] << " below " << byRank[i];
    for (int32_t unranked : {0, 6, -1, 10})
        for (int32_t ranked : byRank) {
            EXPECT_TRUE(MainWindow::IsCategoryRankLower(unranked, ranked)) << unranked;
            EXPECT_FALSE(MainWindow::IsCategoryRankLower(ranked, unranked)) << unranked;
        }
    EXPECT_FALSE(MainWindow::IsCategoryRankLower(0, 6)) << "equal ranks";
    const std::pair<PaletteKind, int16_t> kinds[] = {
        {PaletteKind::Colours, 0},        {PaletteKind::Textures, 1},
        {PaletteKind::Parts, 2},          {PaletteKind::Walk, 3},
        {PaletteKind::ExteriorPack, 3},   {PaletteKind::InteriorPack, 4},
        {PaletteKind::LightAndBackPack, 5}, {PaletteKind::Lights, 8},
        {PaletteKind::Diagnosis, 9},      {PaletteKind::ExteriorMaterials, 4},
    };
    for (const auto& [type, kind] : kinds)
        EXPECT_EQ(MainWindow::GetPaletteKindIndex(type), kind) << int(type);
}

// An installed suite's data folder is not the user's to write: the history of a dropped texture
// goes into the user's own copy (made from the shared list), and the shared list stays as it
// was; a data folder of the user's own keeps its lists in place.
TEST(PaletteListFolders, ListsOfASharedDataFolderGoToTheUsersCopy) {
    QTemporaryDir dir;
    const QString data = dir.path() + "/";
    Write(data + "TEXTURE/HISTORY.DAT", "/lib/old.bmp\r\n");
    ASSERT_TRUE(UseDataFolder(data));
    const QString shared = data + "TEXTURE/HISTORY.DAT";
    EXPECT_EQ(MainWindow::GetSpecialFolder(1, 1), shared) << "the user's own data folder";

    // Another owner, as an installation for every user leaves it (or, for a user who cannot
    // change owners, a folder the user cannot write).
    const QByteArray texture = QFile::encodeName(data + "TEXTURE");
    if (::chown(texture.constData(), 65534, 65534) != 0) {
        ASSERT_TRUE(QFile::setPermissions(data + "TEXTURE", QFileDevice::ReadOwner |
                                                                 QFileDevice::ExeOwner));
    }
    MainWindow::AddPaletteHistory(1, QStringLiteral("/lib/new.bmp"));
    const QString own = MainWindow::GetSpecialFolder(1, 1);
    EXPECT_NE(own, shared);
    EXPECT_TRUE(own.startsWith(KxRegist().AppDataDir())) << own.toStdString();
    EXPECT_EQ(Lines(own), (QStringList{"/lib/new.bmp", "/lib/old.bmp"}));
    EXPECT_EQ(Lines(shared), QStringList{"/lib/old.bmp"}) << "the shared list is not rewritten";
    // Read from the user's copy from now on.
    MainWindow::AddPaletteHistory(1, QStringLiteral("/lib/third.bmp"));
    EXPECT_EQ(Lines(MainWindow::GetSpecialFolder(1, 1)),
              (QStringList{"/lib/third.bmp", "/lib/new.bmp", "/lib/old.bmp"}));
    ASSERT_EQ(::chown(texture.constData(), ::geteuid(), ::getegid()) == 0 ||
                  QFile::setPermissions(data + "TEXTURE", QFileDevice::ReadOwner |
                                                              QFileDevice::WriteOwner |
                                                              QFileDevice::ExeOwner),
              true);
}

// A program folder laid out for every user (the installer's mark at its top, as the build tree's
// carries) is shared even where this user could write it: the lists a user changes, the search
// results and the favourites are the user's copies, and two users of one folder see nothing of
// each other's.
TEST(PaletteListFolders, AProgramFolderMarkedForEveryUserKeepsEachUsersListsApart) {
    QTemporaryDir dir;
    const QString data = dir.path() + "/";
    Write(data + "TEXTURE/HISTORY.DAT", "/lib/old.bmp\r\n");
    Write(data + platform::kForEveryUserMark, "");
    ASSERT_TRUE(UseDataFolder(data));
    const QString shared = data + "TEXTURE/HISTORY.DAT";
    MainWindow::AddPaletteHistory(1, QStringLiteral("/lib/new.bmp"));
    for (const int16_t type : {int16_t(1), int16_t(-1), int16_t(3)}) {
        const QString list = MainWindow::GetSpecialFolder(1, type);
        EXPECT_TRUE(list.startsWith(KxRegist().AppDataDir())) << type << " " << list.toStdString();
    }
    EXPECT_TRUE(MainWindow::GetSpecialFolder(2, 0).startsWith(KxRegist().AppDataDir()));
    EXPECT_EQ(Lines(MainWindow::GetSpecialFolder(1, 1)),
              (QStringList{"/lib/new.bmp", "/lib/old.bmp"}));
    EXPECT_EQ(Lines(shared), QStringList{"/lib/old.bmp"})
        << "the program folder stays as installed";
    QStringList left;
    for (QDirIterator it(data, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         it.hasNext();)
        left << it.next().mid(data.size());
    left.sort();
    EXPECT_EQ(left, (QStringList{platform::kForEveryUserMark, "TEXTURE/HISTORY.DAT"}));
    QDir(QDir(KxRegist().AppDataDir()).filePath("VirtualStore")).removeRecursively();
}

// A name that cannot be one line of the list (a line end, or a character the list's code page
// lacks) is not added, and the list keeps what it had: a full list loses no entry to it. Without
// any runtime folder the history is still kept.
TEST(PaletteHistory, ANameTheListCannotHoldIsRefusedAndNoRuntimeFolderLosesNothing) {
    QTemporaryDir dir;
    const QString list = dir.filePath("HISTORY.DAT");
    MainWindow::WriteHistoryFile(list, QStringLiteral("/lib/a.bmp"));
    for (const QString& refused :
         {QStringLiteral("/lib/two\nlines.bmp"), QStringLiteral("/lib/cr\r.bmp"),
          QStringLiteral("/lib/caf\u00e9.bmp"), QStringLiteral("/lib/\U0001F600.bmp")})
        MainWindow::WriteHistoryFile(list, refused);
    EXPECT_EQ(Lines(list), QStringList{"/lib/a.bmp"});

    const QString full = dir.filePath("FULL.DAT");
    QByteArray thirty;
    QStringList expected;
    for (int i = 0; i < MainWindow::kHistoryLines; ++i) {
        thirty += "/lib/f" + QByteArray::number(i) + ".bmp\r\n";
        expected << QStringLiteral("/lib/f%1.bmp").arg(i);
    }
    Write(full, thirty);
    MainWindow::WriteHistoryFile(full, QStringLiteral("/lib/caf\u00e9.bmp"));
    EXPECT_EQ(Lines(full), expected) << "the last entry stays";

    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR"), tmp = qgetenv("TMPDIR"),
                     cache = qgetenv("XDG_CACHE_HOME");
    const QString blocked = dir.filePath("not-a-folder");
    Write(blocked, "");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(blocked));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(blocked));
    ASSERT_TRUE(platform::RuntimeDir().empty()) << "no runtime folder to be had";
    MainWindow::WriteHistoryFile(list, QStringLiteral("/lib/b.bmp"));
    qputenv("XDG_RUNTIME_DIR", runtime);
    qputenv("TMPDIR", tmp);
    qputenv("XDG_CACHE_HOME", cache);
    EXPECT_EQ(Lines(list), (QStringList{"/lib/b.bmp", "/lib/a.bmp"}));
}

// Hands the folders of the tree to another owner, as an installation for every user leaves
// them, or, for a user who cannot change owners, takes their write bits; `shared` false gives
// them back.
void ShareTree(const QString& root, bool shared) {
    QStringList folders{root};
    for (QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
         it.hasNext();)
        folders << it.next();
    for (const QString& f : folders) {
        const QByteArray native = QFile::encodeName(f);
        const bool moved = shared ? ::chown(native.constData(), 65534, 65534) == 0
                                  : ::chown(native.constData(), ::geteuid(), ::getegid()) == 0;
        if (!moved) {
            ASSERT_TRUE(QFile::setPermissions(
                f, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                       (shared ? QFileDevice::Permissions() : QFileDevice::WriteOwner)));
        }
    }
}

// The favourites, the reflection maps and the catalogue of an installed suite are the user's:
// where the data folder is not the user's to write they are the user's copies in the user's data
// folder, which start with what the data folder held, take the user's downloads and are read
// from there on; the shared folder is left as it was.
TEST(PaletteListFolders, UserFoldersOfASharedDataFolderLiveInTheUsersData) {
    QTemporaryDir dir;
    const QString data = dir.path() + "/";
    Write(data + "TEXTURE/99MYTX/shipped.bmp", "BM");
    Write(data + "PARTS/Zore/99MYPRTS/sofa.k3d", "K3D");
    Write(data + "PARTS/index.mdb", "catalogue");
    Write(data + "Environment/sky.jpg", "JPG");
    Write(data + "Light/evening.klt", "KLT");
    ASSERT_TRUE(UseDataFolder(data));
    // The folder the light sets' save dialog opens in.
    QString lightFolder;
    ui::ScopedCommonDialogResponder dialogs([&](const ui::CommonDialogRequest& r) {
        lightFolder = r.initialDir;
        return ui::CommonDialogReply{};
    });
    const auto lights = [&] {
        QString name;
        Etc_File::SaveLightSettingsFile(0, name);
        return lightFolder;
    };
    const QString store = QDir(KxRegist().AppDataDir()).filePath("VirtualStore");
    QDir(store).removeRecursively();
    // A data folder of the user's own keeps them in place.
    EXPECT_EQ(MainWindow::GetSpecialFolder(1, 0), data + "TEXTURE/99MYTX");
    EXPECT_EQ(SRCH_MAIN::CatalogueDatabase(), data + "PARTS/index.mdb");
    EXPECT_EQ(EnvMapForm::OwnMapFolder(), data + "Environment");
    EXPECT_EQ(lights(), data + "Light");

    ShareTree(data, true);
    const QString texture = MainWindow::GetSpecialFolder(1, 0);
    struct Case {
        QString shared, own, file;
    } cases[] = {
        {data + "TEXTURE/99MYTX", texture, "shipped.bmp"},
        {data + "PARTS/Zore/99MYPRTS", MainWindow::GetSpecialFolder(2, 0), "sofa.k3d"},
        {data + "Environment", EnvMapForm::OwnMapFolder(), "sky.jpg"},
        {data + "Light", lights(), "evening.klt"},
        {data + "PARTS", QFileInfo(SRCH_MAIN::CatalogueDatabase()).absolutePath(), "index.mdb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shared.toStdString());
        EXPECT_TRUE(c.own.startsWith(store + "/")) << c.own.toStdString();
        EXPECT_TRUE(QFileInfo(c.own + "/" + c.file).isFile()) << "what the data folder held";
    }
    EXPECT_EQ(MainWindow::ChkSpecialFolder(1, texture), 0) << "still the favourites";
    EXPECT_EQ(MainWindow::GetPartsCategory(cases[1].own + "/sofa.k3d"), 2);

    // A picture dropped on the palette is downloaded into the user's favourites.
    const QString target = DownloadClass::DestinationPath(2, QString(), "wood.jpg");
    EXPECT_EQ(target, texture + "/wood.jpg");
    Write(target, "JPG");
    EXPECT_EQ(MainWindow::GetSpecialFolder(1, 0), texture) << "read from the user's copy";
    EXPECT_TRUE(QFileInfo(texture + "/shipped.bmp").isFile());
    EXPECT_EQ(QDir(data + "TEXTURE/99MYTX").entryList(QDir::Files), QStringList{"shipped.bmp"});

    ShareTree(data, false);
    QDir(store).removeRecursively();
}

// The light-set dialogs open in the data folder's "Light", made when it is missing, and remember
// nothing; the report masters start in its "sample" until a choice elsewhere; a cancel keeps the
// caller's path.
TEST(PaletteListFolders, TheLightSetsFolderIsMadeAndTheReportMastersStartInTheSampleFolder) {
    QTemporaryDir dir;
    const QString data = dir.path() + "/";
    ASSERT_TRUE(UseDataFolder(data));
    Etc_File::ResetRememberedFolders();
    std::vector<QString> folders;
    QString answer;
    ui::ScopedCommonDialogResponder dialogs([&](const ui::CommonDialogRequest& r) {
        folders.push_back(r.initialDir);
        ui::CommonDialogReply reply;
        reply.accepted = !answer.isEmpty();
        if (reply.accepted)
            reply.paths = {answer};
        return reply;
    });
    QString path = QStringLiteral("keep");
    EXPECT_EQ(Etc_File::OpenLightSettingsFile(0, path), 0);
    EXPECT_EQ(path, QStringLiteral("keep"));
    EXPECT_TRUE(QFileInfo(data + "Light").isDir());
    answer = dir.filePath("elsewhere/evening.klt");
    EXPECT_EQ(Etc_File::OpenLightSettingsFile(0, path), 1);
    EXPECT_EQ(path, answer);
    EXPECT_EQ(Etc_File::SaveLightSettingsFile(0, path), 1);

    answer.clear();
    EXPECT_EQ(Etc_File::OpenReportMasterDialog(0, path), 0);
    answer = dir.filePath("masters/list.xls");
    EXPECT_EQ(Etc_File::OpenReportMasterDialog(0, path), 1);
    EXPECT_EQ(Etc_File::OpenReportMasterDialog(0, path), 1);
    EXPECT_EQ(folders, (std::vector<QString>{data + "Light", data + "Light", data + "Light",
                                             data + "sample", data + "sample",
                                             dir.filePath("masters")}));
}

// A fresh registry names no data folder: nothing may be written at the root or in the current
// folder in its place.
TEST(PaletteListFolders, UnsetDataFolderRefusesToWrite) {
    KxRegist().SetProductCode(KxRegistClass::kProductCode);
    ASSERT_TRUE(KxRegist().DataDir().isEmpty());
    const QStringList before = QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    tltest::MessageBoxScript boxes({1});
    SRCH_MAIN::SetSearchKind(1);
    const QString results = SRCH_MAIN::GetSearchFolder() + QStringLiteral("SEARCH.DAT");
    SRCH_MAIN::RunSearch(QStringLiteral("床"), 0);
    EXPECT_EQ(SRCH_MAIN::GetFoundCount(), 0);
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_NE(boxes.requests()[0].text.find("SEARCH.DAT"), std::string::npos);
    EXPECT_FALSE(QFileInfo::exists(results)) << results.toStdString();

    const std::pair<int16_t, int16_t> folders[] = {{1, -1}, {2, -1}, {1, 1}, {2, 1}, {0, 0},
                                                   {1, 0},  {2, 0},  {5, 0}, {1, 3}};
    for (const auto& [kind, type] : folders)
        EXPECT_EQ(MainWindow::GetSpecialFolder(kind, type), QString()) << kind << "/" << type;
    EXPECT_EQ(MainWindow::GetPartsCategory(QStringLiteral("PARTS/Door/99MYPRTS")), -1);
    MainWindow::AddPaletteHistory(1, QStringLiteral("/work/a.jpg"));
    EXPECT_EQ(QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

TEST(PaletteCaptions, WildcardPatternsAndStyleNames) {
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"リビング家具", "リビング*", true}, {"リビング", "リビング*", true}, {"ダイニング", "リビング*", false},
        {"A1", "A#", true},  {"AB", "A#", false}, {"Ab", "A?", true}, {"b", "[abc]", true},
        {"d", "[!abc]", true}, {"a.b", "a.b", true}, {"axb", "a.b", false}};
    for (const auto& [text, pattern, match] : cases)
        EXPECT_EQ(MainWindow::CaptionMatches(QString::fromUtf8(text), QString::fromUtf8(pattern)), match)
            << text << " " << pattern;
    EXPECT_EQ(MainWindow::CutStyleName("/x/01和風.kst"), "和風");
    EXPECT_EQ(MainWindow::CutStyleName("/x/1.kst"), "");
    EXPECT_EQ(MainWindow::CutStyleName("/x/123a.kst"), "3a");
    EXPECT_EQ(MainWindow::CutStyleName(""), "");
}

} // namespace
