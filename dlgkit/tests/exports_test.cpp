// The twelve exports through the loader, as the main program binds them, each driven through
// the dialog responders.
#include "fixtures.h"

#include "dlgkit/CThumbnailView.h"
#include "dlgkit/dlgkit.h"

#include <qtforms/PopupMenu.h>
#include <qtforms/RunModal.h>
#include <tltest/responders.h>
#include <tlos/acp.h>
#include <tlos/dynlib.h>
#include <tlos/paths.h>
#include <tlos/registry.h>

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QListView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <set>

using dlgtest::Spit;

namespace {

// Serves two purposes: the tests hand it to the exports as the caller's key, and they also seed
// and read values below it directly, in VersionInfo, Directories and Environment.
constexpr const char* kKey = "Software\\Vardello\\3D Tessalux";

// Binds the exports at run time as a host program would and gives each test its own temporary
// folder, which is deleted with the fixture object after TearDown has run.
class Exports : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to look up
    // exports in a module that did not load.
    void SetUp() override {
        module = platform::LoadLibrary("Dlgkit.dll");
        ASSERT_NE(module, nullptr) << platform::DynlibLastError();
        // Clears a value inherited from the shell, so that tests which do not set the variable
        // start with the system dialog.
        qunsetenv("TL_DLGKIT_NO_SYSTEM_DIALOG");
    }
    void TearDown() override {
        qunsetenv("TL_DLGKIT_NO_SYSTEM_DIALOG");
        platform::FreeLibrary(module);
    }
    // F is a function type taken with decltype from the header's declaration. decltype does not
    // evaluate its operand, so a test gets the declared signature while the call itself goes
    // through the loader. A name that is not exported is recorded as a non-fatal failure.
    template <class F> F* Get(const char* name) {
        auto* f = reinterpret_cast<F*>(platform::GetProcAddress(module, name));
        EXPECT_NE(f, nullptr) << name;
        return f;
    }
    platform::HMODULE module = nullptr;
    QTemporaryDir dir;
    QString D() const { return dir.path(); }
};

// Controls carry their numeric id as object name. The search is recursive and matches the type as
// well as the name, giving null when either differs. An id has a meaning only within its dialog:
// "2" is a button in the sample dialog but the comment box in the system file dialog.
template <class T> T* Find(QWidget& d, const char* name) {
    return d.findChild<T*>(QString::fromLatin1(name));
}

// The dialogs' thumbnail grid (same class on both sides of the loader).
dlgkit::CThumbnailView* ViewOf(QWidget& d) {
    // The look-up checks only for the QAbstractScrollArea base. The static_cast then relies on
    // control 32771 being a CThumbnailView, and it passes a null through, which lets callers test
    // for the view's presence.
    return static_cast<dlgkit::CThumbnailView*>(Find<QAbstractScrollArea>(d, "32771"));
}

// Scrolling has to come first, because the scroll origin is read afterwards. The image rectangle
// is in content coordinates and the mouse event in viewport ones: a centre at y = 300 with an
// origin of 120 is clicked at y = 180.
void ClickItem(dlgkit::CThumbnailView* v, int index) {
    v->EnsureVisible(index);
    const QRect r = v->GetImageRect(index, v->GetItemBitmap(index));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center() - QPoint(0, v->ScrollOriginY()));
}

// The order matters: the entry at index i must have ordinal i + 1. CasarelOpenDialog at index 2 is
// therefore export 3, and CasarelPartsMoveDialogEx at index 7 is export 8, the numbers by which
// later tests refer to them.
const char* const kExports[] = {
    "CasarelAboutDialog",       "CasarelAboutDialogEx",      "CasarelOpenDialog",
    "CasarelOpenDialogEx",      "CasarelOpenTDialog",        "CasarelOpenTDialogEx",
    "CasarelPartsMoveDialog",   "CasarelPartsMoveDialogEx",  "CasarelPartsMoveTDialog",
    "CasarelPartsMoveTDialogEx", "CasarelRoomSetMoveTDialogEx", "CasarelSampleVidiviDialogEx"};

} // namespace

TEST_F(Exports, TheLibraryExportsExactlyTheTwelveByNameAndOrdinal) {
    const std::string path = platform::MapLibraryName("Dlgkit.dll");
    // -D reads the dynamic symbol table, which is what a loader sees, and --defined-only drops the
    // symbols the library merely imports.
    FILE* p = ::popen(("nm -D --defined-only " + path).c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::set<std::string> functions, data;
    char line[512];
    while (std::fgets(line, sizeof line, p)) {
        char type = 0;
        char name[400] = {};
        // The address is skipped with %*s and does not count as a conversion, so a full line
        // yields 2. A line "0000000000001a20 T CasarelOpenDialog" gives type T and that name. The
        // width 399 leaves room for the terminator in name[400].
        if (std::sscanf(line, "%*s %c %399s", &type, name) == 2)
            (type == 'T' ? functions : data).insert(name);
    }
    ::pclose(p);
    EXPECT_EQ(functions, std::set<std::string>(std::begin(kExports), std::end(kExports)));
    EXPECT_EQ(data, std::set<std::string>{"tl_ordinal_table"});
    // Ordinals start at 1. Comparing the two addresses proves that name and ordinal reach the same
    // function, not just that both resolve.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(platform::GetProcAddressByOrdinal(module, uint16_t(i + 1)),
                  platform::GetProcAddress(module, kExports[i]))
            << i + 1;
}

TEST_F(Exports, AboutBoxShowsVersionAndGraphicsLibraryAndRefusesBadCodes) {
    auto* about = Get<decltype(CasarelAboutDialogEx)>("CasarelAboutDialogEx");
    // No window for a code of two or four characters or a missing key (the strict runner
    // fails the test on any dialog).
    EXPECT_EQ(about("OpenGL", kKey, "25", "Tessalux", 0), 0);
    // Together with the call above this brackets the accepted length: "25" and "2580" are refused,
    // while the three characters of "258" open the box further down.
    EXPECT_EQ(about("OpenGL", kKey, "2580", "Tessalux", 0), 0);
    EXPECT_EQ(about("OpenGL", nullptr, "258", "Tessalux", 0), 0);
    platform::RegSetString(platform::HKEY_LOCAL_MACHINE, std::string(kKey) + "\\VersionInfo",
                           "CurrentVersion", "5.0.1.2");
    // With an empty library name the box still opens and returns 1, but its library line is
    // expected to be hidden.
    struct Case {
        const char* library;
        bool libraryLine;
    } cases[] = {{"OpenGL", true}, {"", false}};
    for (const Case& c : cases) {
        QString version, library, title, caption;
        bool libraryShown = false;
        ui::ScopedModalRunner runner([&](QDialog& d) {
            version = Find<QLabel>(d, "1016")->text();
            library = Find<QLabel>(d, "1015")->text();
            // isHidden reports a widget's own hidden state, regardless of whether its window is on
            // screen. Both 1015 and 1034 have to be unhidden for the line to count as shown, so
            // the empty case passes if either one is hidden.
            libraryShown = !Find<QLabel>(d, "1015")->isHidden() && !Find<QLabel>(d, "1034")->isHidden();
            title = Find<QLabel>(d, "1035")->text();
            caption = d.windowTitle();
            Find<QPushButton>(d, "1")->click();
            return 0;
        });
        // The runner returned 0, yet 1 is expected here: the click on "1" decides the outcome. The
        // room-set test that returns 0 without pressing a button gets 0 from its export.
        EXPECT_EQ(about(c.library, kKey, "258", "Tessalux", 2), 1);
        EXPECT_EQ(version, "5.0.1.2");
        EXPECT_EQ(library, c.library);
        EXPECT_EQ(libraryShown, c.libraryLine);
        EXPECT_EQ(title, "Tessalux");
        EXPECT_EQ(caption, "バージョン情報");
    }
}

TEST_F(Exports, OpenDialogShowsTheModelCommentAndHandsBackThePath) {
    // The model, the plan and the sub-folder created below make three entries, which is the row
    // count the wait inside the runner needs.
    const QString model = D() + "/居間.k3d", plan = D() + "/plan.zrd";
    ASSERT_TRUE(dlgtest::MakeModel(model, "南向きの居間"));
    ASSERT_TRUE(dlgtest::MakeZrd(plan, "間取りのコメント"));
    QDir(D()).mkdir("sub");
    auto* open = Get<decltype(CasarelOpenDialogEx)>("CasarelOpenDialogEx");
    std::vector<QString> comments;
    QString caption;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        // The reference cast throws if the dialog is of another type, so the test cannot carry on
        // with the library's own dialog by mistake.
        auto& fd = dynamic_cast<QFileDialog&>(d);
        // The title is read as a dynamic property, so the test does not depend on the class of
        // widget 2000.
        caption = Find<QWidget>(d, "2000")->property("title").toString();
        auto* box = Find<QPlainTextEdit>(d, "2");
        // The dialog's notification of a new current item, for each kind of item; with no
        // current item at all the box keeps what it shows.
        for (const QString& pick : {model, D() + "/sub", plan, QString()}) {
            // Refilled before each notification, so that an empty result proves the box was
            // cleared and "stale" proves it was left alone.
            box->setPlainText("stale");
            // Emitting the signal by hand runs directly connected slots before the statement ends,
            // so the box can be read on the next line.
            emit fd.currentChanged(pick);
            comments.push_back(box->toPlainText());
        }
        // Then a real pick in its list, once the folder has been read, and Open.
        fd.show();
        auto* list = Find<QListView>(d, "listView");
        auto* files = qobject_cast<QFileSystemModel*>(list->model());
        // QFileSystemModel reads folders in the background. qWaitFor keeps processing events until
        // the rows arrive; without the wait, the index of the model file could be requested before
        // the listing is complete.
        EXPECT_TRUE(QTest::qWaitFor([&] { return files->rowCount(list->rootIndex()) >= 3; }, 5000));
        list->setCurrentIndex(files->index(model));
        comments.push_back(box->toPlainText());
        Find<QDialogButtonBox>(d, "buttonBox")->button(QDialogButtonBox::Open)->click();
        // The result is read after the click on Open, so it reports whether the dialog was really
        // accepted.
        return fd.result();
    });
    char buffer[512] = {};
    ASSERT_EQ(open(buffer, sizeof buffer, D().toUtf8().constData(), kKey), 1);
    EXPECT_EQ(QString::fromUtf8(buffer), model);
    EXPECT_EQ(caption, "コメント");
    // In order: the model gives its comment, the folder gives nothing, the .zrd plan gives nothing
    // although it holds a comment, the empty path leaves "stale", and the pick in the list gives
    // the model's comment again. The own dialog differs: it does show the comment of a .zrd file.
    EXPECT_EQ(comments, (std::vector<QString>{"南向きの居間", "", "", "stale", "南向きの居間"}));

    // Cancelling leaves the caller's buffer as it was; a buffer too small gets nothing.
    {
        // The runner declared last is the one in force, so this one answers the dialog although
        // the first is still in scope.
        ui::ScopedModalRunner cancel([&](QDialog& d) {
            d.reject();
            return d.result();
        });
        char untouched[16] = "keep";
        EXPECT_EQ(open(untouched, sizeof untouched, D().toUtf8().constData(), kKey), 0);
        EXPECT_STREQ(untouched, "keep");
    }
    ui::ScopedModalRunner pick([&](QDialog& d) {
        auto& fd = dynamic_cast<QFileDialog&>(d);
        fd.selectFile(model);
        // accept is protected in QFileDialog, hence the call by name through the meta-object. The
        // direct connection completes it before result() is read on the next line.
        QMetaObject::invokeMethod(&fd, "accept", Qt::DirectConnection);
        return fd.result();
    });
    // Seven characters and the terminator fill the array. Any path in the temporary folder is
    // longer, so the pick succeeds in the dialog but cannot be handed back: the call returns 0
    // and, unlike after a cancel, empties the buffer.
    char small[8] = "xxxxxxx";
    EXPECT_EQ(open(small, sizeof small, D().toUtf8().constData(), kKey), 0);
    EXPECT_STREQ(small, "");
}

TEST_F(Exports, OwnDialogListsThumbnailsRenamesAndTrashes) {
    ASSERT_TRUE(dlgtest::MakeModel(D() + "/a.k3d", "エー", 200, 100));
    ASSERT_TRUE(dlgtest::MakeModel(D() + "/B.qwm", "ビー"));
    ASSERT_TRUE(dlgtest::MakeZrd(D() + "/c.zrd", "シー"));
    ASSERT_TRUE(dlgtest::MakeModel(D() + "/d.d3u", "ディー"));
    // The extension fits but the content is no picture. The expected captions do not include it.
    Spit(D() + "/nohead.k3d", "not a picture");
    QDir(D()).mkdir("sub1");
    QDir(D()).mkdir("sub2");
    ASSERT_TRUE(dlgtest::MakeModel(D() + "/sub2/inner.k3d", "中"));
    auto* open = Get<decltype(CasarelOpenTDialogEx)>("CasarelOpenTDialogEx");

    QStringList captions, comments;
    QString caption, typedPath, afterFolder, renamedComment;
    bool trashed = false;
    // Holds one answer, for the delete confirmation. The request count checked at the end shows
    // that the rename and the folder change asked nothing.
    tltest::MessageBoxScript boxes({platform::IDYES});
    ui::ScopedModalRunner runner([&](QDialog& d) {
        caption = d.windowTitle();
        dlgkit::CThumbnailView* v = ViewOf(d);
        // Clicks every item in turn and reads the comment box after each click, so captions and
        // comments line up index by index.
        for (int i = 0; i < v->GetCount(); ++i) {
            captions << v->GetCaption(i);
            ClickItem(v, i);
            comments << Find<QPlainTextEdit>(d, "1005")->toPlainText();
        }
        // Rename B.qwm to 改名 through the context menu.
        ClickItem(v, 3);
        {
            // Both responders must exist before the mouse events are sent, because the menu and
            // the rename dialog run inside the handling of those events. Index 3 is B: the folders
            // sub1 and sub2 take 0 and 1, and a takes 2.
            ui::ScopedPopupMenuResponder menu([](QMenu& m, const QPoint&) {
                return m.actions().at(0); // 名前の変更(&R)...
            });
            ui::ScopedModalRunner rename([](QDialog& r) {
                EXPECT_EQ(r.windowTitle(), "名前の変更");
                // The rename dialog offers the name without its extension. Only 改名 is typed in,
                // and the file still ends up as 改名.qwm.
                EXPECT_EQ(Find<QLabel>(r, "1009")->text(), "B");
                Find<QLineEdit>(r, "1008")->setText("改名");
                Find<QPushButton>(r, "1")->click();
                return 0;
            });
            const QPoint at = v->GetImageRect(3, v->GetItemBitmap(3)).center() -
                              QPoint(0, v->ScrollOriginY());
            QTest::mousePress(v->viewport(), Qt::RightButton, {}, at);
            QTest::mouseRelease(v->viewport(), Qt::RightButton, {}, at);
        }
        // Read right after the rename, with no further click: the renamed file has to be still
        // selected, with the path box following the new name.
        typedPath = Find<QLineEdit>(d, "1004")->text();
        renamedComment = Find<QPlainTextEdit>(d, "1005")->toPlainText();
        // Delete a.k3d with the Delete key: the user confirms, it goes to the trash.
        ClickItem(v, 2);
        QTest::keyClick(v, Qt::Key_Delete);
        // Stored now rather than checked at the end, which ties the disappearance to the key press
        // just sent.
        trashed = !QFileInfo::exists(D() + "/a.k3d");
        // Into sub2 by double click; the dialog stays open.
        ClickItem(v, 1);
        const QRect r = v->GetImageRect(1, v->GetItemBitmap(1));
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, r.center() - QPoint(0, v->ScrollOriginY()));
        // Nothing has been clicked in sub2 yet, but the path box is expected to name inner.k3d
        // already: entering a folder selects its first file.
        afterFolder = Find<QLineEdit>(d, "1004")->text();
        ClickItem(v, 0);
        Find<QPushButton>(d, "1")->click();
        return 0;
    });
    char buffer[512] = {};
    // The title is null, which gives the caption 開く, and the key is one that does not exist. The
    // dialog runs all the same.
    ASSERT_EQ(open(buffer, sizeof buffer, D().toUtf8().constData(), nullptr, "ignored"), 1);
    EXPECT_EQ(caption, "開く");
    // Folders come first, then the files regardless of letter case. A plain byte order would put
    // "B" before "a".
    EXPECT_EQ(captions, (QStringList{"sub1", "sub2", "a", "B", "c", "d"}));
    EXPECT_EQ(comments, (QStringList{"", "", "エー", "ビー", "シー", "ディー"}));
    EXPECT_EQ(typedPath, D() + "/改名.qwm");
    EXPECT_EQ(renamedComment, "ビー");
    EXPECT_TRUE(QFileInfo::exists(D() + "/改名.qwm"));
    EXPECT_TRUE(trashed);
    // The freedesktop.org trash keeps deleted files in Trash/files below the user's data folder,
    // so finding a.k3d there tells trashing from outright deletion.
    const QString trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash/files/a.k3d";
    EXPECT_TRUE(QFileInfo::exists(trash)) << trash.toStdString();
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(afterFolder, D() + "/sub2/inner.k3d");
    EXPECT_EQ(QString::fromUtf8(buffer), D() + "/sub2/inner.k3d");
    // The size stays stored under the default key, whatever key the call gave.
    EXPECT_EQ(platform::RegGetDword(platform::HKEY_CURRENT_USER, std::string(kKey) + "\\Environment",
                                    "DlgThumbnailSize", -1),
              2);
}

TEST_F(Exports, RefusedSystemDialogFallsBackToTheOwnDialog) {
    qputenv("TL_DLGKIT_NO_SYSTEM_DIALOG", "1");
    ASSERT_TRUE(dlgtest::MakeModel(D() + "/only.k3d", "一つ"));
    auto* open = Get<decltype(CasarelOpenDialogEx)>("CasarelOpenDialogEx");
    char buffer[512] = {};
    // No runner is installed yet, so a null key has to be refused before any dialog opens, the
    // fallback included.
    EXPECT_EQ(open(buffer, sizeof buffer, D().toUtf8().constData(), nullptr), 0);
    ui::ScopedModalRunner runner([&](QDialog& d) {
        EXPECT_NE(ViewOf(d), nullptr);
        // OK is pressed without choosing anything. The only file comes back, so the dialog had
        // selected it when it opened.
        Find<QPushButton>(d, "1")->click();
        return 0;
    });
    ASSERT_EQ(open(buffer, sizeof buffer, D().toUtf8().constData(), kKey), 1);
    EXPECT_EQ(QString::fromUtf8(buffer), D() + "/only.k3d");
}

namespace {
// A parts library: <lib>/01Chairs/10Dining/ and <lib>/02Sofas/ with "tabname.txt" names.
struct Library {
    QString lib;
    explicit Library(const QString& root) : lib(root + "/lib") {
        QDir().mkpath(lib + "/01Chairs/10Dining");
        QDir().mkpath(lib + "/02Sofas");
        // Has no two-digit prefix and serves as the counter-example: the category list is expected
        // to hold just Chairs and Sofas.
        QDir().mkpath(lib + "/expired");
        platform::RegSetString(platform::HKEY_CURRENT_USER, std::string(kKey) + "\\Directories",
                               "PartsLibDir0", lib.toStdString());
        // Switches on the log file that the left/right partner test reads back.
        platform::RegSetDword(platform::HKEY_CURRENT_USER, std::string(kKey) + "\\Environment",
                              "Logging", 1);
    }
};

// Picks the category named `category` and confirms; `beforeReturn` runs after OK.
ui::ModalRunner PickCategory(const QString& category, QStringList* listed = nullptr,
                             std::function<void()> beforeReturn = {}) {
    // Captures by value, because the returned runner outlives this function's parameters. Only the
    // pointer `listed` is copied, so the list it points to must outlive the runner.
    return [=](QDialog& d) {
        auto* list = Find<QListWidget>(d, "1022");
        for (int i = 0; i < list->count(); ++i) {
            if (listed)
                *listed << list->item(i)->text();
            // The scan does not stop at a match, so `listed` receives every caption. If no caption
            // matches, the dialog keeps the category it started with.
            if (list->item(i)->text() == category)
                list->setCurrentRow(i);
        }
        Find<QPushButton>(d, "1")->click();
        // The dialog has settled on its target name by now, but the export has not touched any
        // file yet. A file created here therefore collides with the chosen name.
        if (beforeReturn)
            beforeReturn();
        return 0;
    };
}
} // namespace

TEST_F(Exports, PartsMoveCarriesTheLeftRightPartner) {
    Library l(D());
    const QString from = l.lib + "/01Chairs/10Dining/";
    Spit(from + "sofaL.k3d", "left");
    Spit(from + "sofaR.k3d", "right");
    Spit(l.lib + "/02Sofas/sofaL.k3d", "already there");
    auto* move = Get<decltype(CasarelPartsMoveTDialogEx)>("CasarelPartsMoveTDialogEx");
    QStringList listed;
    char buffer[512] = {};
    {
        ui::ScopedModalRunner runner(PickCategory("Sofas", &listed));
        // The first argument 0 asks for a move; other tests pass 1 or 7 for a copy.
        ASSERT_EQ(move(0, (from + "sofaL.k3d").toUtf8().constData(), buffer, sizeof buffer,
                       "移動", kKey),
                  1);
    }
    EXPECT_EQ(listed, (QStringList{"Chairs", "Sofas"}));
    // sofaL.k3d is taken in the target folder, so the number goes in front of the side letter:
    // sofaL becomes sofa_01L. The partner has to get the same number even though sofaR was free
    // there, or the pair would no longer match.
    EXPECT_EQ(QString::fromUtf8(buffer), l.lib + "/02Sofas/sofa_01L.k3d");
    EXPECT_EQ(dlgtest::Slurp(l.lib + "/02Sofas/sofa_01L.k3d"), "left");
    // The partner arrives with its extension in capitals, which matters on a case-sensitive file
    // system: looking for sofa_01R.k3d would find nothing.
    EXPECT_EQ(dlgtest::Slurp(l.lib + "/02Sofas/sofa_01R.K3D"), "right");
    EXPECT_FALSE(QFileInfo::exists(from + "sofaL.k3d"));
    EXPECT_FALSE(QFileInfo::exists(from + "sofaR.k3d"));
    // The log of the move, in the user's local application data.
    const QString log = QString::fromStdString(platform::GetSpecialFolderPath(platform::CSIDL_LOCAL_APPDATA)) +
                        "/Vardello/TESSALINE/" +
                        QDate::currentDate().toString("'vidivi'yyyyMMdd'.log'");
    const std::string text = dlgtest::Slurp(log);
    EXPECT_NE(text.find("dlgkit.dll CFileMoveDialog::OnOK 3 : "), std::string::npos) << text;
    // The log is written in the system code page while the source literal is UTF-8, so the text
    // must be encoded before the bytes can be compared.
    EXPECT_NE(text.find(acp::Encode("CasarelPartsMoveTDialogEx DoModalのあと12")), std::string::npos);
}

TEST_F(Exports, PartsCopyAndMoveAndAFailedCopy) {
    Library l(D());
    const QString src = l.lib + "/01Chairs/10Dining/chair.k3d";
    Spit(src, "chair");
    auto* move = Get<decltype(CasarelPartsMoveDialogEx)>("CasarelPartsMoveDialogEx");
    char buffer[512] = "untouched";
    // Without a key the call returns before opening a dialog and leaves the buffer alone. The
    // failed copy further down empties it instead.
    EXPECT_EQ(move(0, src.toUtf8().constData(), buffer, sizeof buffer, nullptr), 0);
    EXPECT_STREQ(buffer, "untouched");
    {
        ui::ScopedModalRunner runner(PickCategory("Sofas"));
        ASSERT_EQ(move(1, src.toUtf8().constData(), buffer, sizeof buffer, kKey), 1);
    }
    EXPECT_EQ(QString::fromUtf8(buffer), l.lib + "/02Sofas/chair.k3d");
    EXPECT_TRUE(QFileInfo::exists(src)); // copied
    {
        // A file appears at the chosen name before the copy: nothing moves, the call says so.
        const QString taken = l.lib + "/02Sofas/chair_01.k3d";
        // The copy made above occupies chair.k3d, so the dialog picks chair_01.k3d, and just that
        // name is filled after OK. The export has to notice this at copy time and must not
        // overwrite the other file.
        ui::ScopedModalRunner runner(PickCategory("Sofas", nullptr, [&] { Spit(taken, "other"); }));
        EXPECT_EQ(move(0, src.toUtf8().constData(), buffer, sizeof buffer, kKey), 0);
        EXPECT_STREQ(buffer, "");
        EXPECT_EQ(dlgtest::Slurp(taken), "other");
        EXPECT_TRUE(QFileInfo::exists(src));
    }
    {
        QFile::setPermissions(src, QFileDevice::ReadOwner);
        ui::ScopedModalRunner runner(PickCategory("Sofas"));
        // chair and chair_01 are both taken by now, so this copy becomes chair_02.k3d, the file
        // whose permissions are checked at the end.
        ASSERT_EQ(move(1, src.toUtf8().constData(), buffer, sizeof buffer, kKey), 1);
    }
    // Moving needs a writable source; copying does not.
    tltest::MessageBoxScript boxes({1});
    // No runner is active here: the read-only source is refused with a message box before the
    // category dialog would open.
    EXPECT_EQ(move(0, src.toUtf8().constData(), buffer, sizeof buffer, kKey), 0);
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text, "'" + src.toStdString() + "'は読み取り専用です。\r\n移動することはできません。");
    EXPECT_EQ(boxes.requests()[0].title, "他の分類へ移動");
    // The copy of a read-only part is writable.
    EXPECT_TRUE(QFileInfo(l.lib + "/02Sofas/chair_02.k3d").permissions() & QFileDevice::WriteOwner);
}

TEST_F(Exports, CopyMoveAndAFailedCopyThroughEachMoveExport) {
    Library l(D());
    QDir().mkpath(D() + "/sets/01Living");
    QDir().mkpath(D() + "/sets/02Dining");
    // One row per export, named by its ordinal. `call` hides the differing signatures, so that a
    // single loop can drive them all.
    struct Export {
        const char* name;
        QString source, target, category;
        bool outPath; // the room-set export has none
        std::function<int32_t(int32_t copy, const QString& source, char* out, int32_t capacity)> call;
    };
    auto* move8 = Get<decltype(CasarelPartsMoveDialogEx)>("CasarelPartsMoveDialogEx");
    auto* move10 = Get<decltype(CasarelPartsMoveTDialogEx)>("CasarelPartsMoveTDialogEx");
    auto* roomSet = Get<decltype(CasarelRoomSetMoveTDialogEx)>("CasarelRoomSetMoveTDialogEx");
    const QString part = l.lib + "/01Chairs/10Dining/stool.k3d";
    const Export exports[] = {
        {"8", part, l.lib + "/02Sofas/stool.k3d", "Sofas", true,
         [&](int32_t c, const QString& s, char* o, int32_t n) {
             return move8(c, s.toUtf8().constData(), o, n, kKey);
         }},
        {"10", part, l.lib + "/02Sofas/stool.k3d", "Sofas", true,
         [&](int32_t c, const QString& s, char* o, int32_t n) {
             return move10(c, s.toUtf8().constData(), o, n, "タイトル", kKey);
         }},
        {"11", D() + "/sets/02Dining/set.qws", D() + "/sets/01Living/set.qws", "Living", false,
         [&](int32_t c, const QString& s, char*, int32_t) {
             // This export takes neither an output buffer nor a key, so the wrapper drops the last
             // two arguments and outPath is false.
             return roomSet(c, s.toUtf8().constData(), "タイトル");
         }},
    };
    enum Mode { Copy, Move, Failed };
    for (const Export& e : exports) {
        for (Mode mode : {Copy, Move, Failed}) {
            SCOPED_TRACE(std::string(e.name) + " mode " + std::to_string(int(mode)));
            // A target left over from the previous mode would push the dialog to a numbered name
            // such as stool_01.k3d, and the comparisons with e.target would fail.
            QFile::remove(e.target);
            // Written anew for each round, because the move mode takes the source away.
            Spit(e.source, "the part");
            // For a failed copy, a file takes the chosen name between OK and the copy.
            ui::ScopedModalRunner runner(PickCategory(
                e.category, nullptr, mode == Failed ? std::function<void()>([&] { Spit(e.target, "other"); })
                                                    : std::function<void()>()));
            char buffer[512] = "untouched";
            // 7 instead of 1 checks that a copy is not tied to the value 1.
            const int32_t result = e.call(mode == Copy ? 7 : 0, e.source, buffer, sizeof buffer);
            EXPECT_EQ(result, mode == Failed ? 0 : 1);
            EXPECT_EQ(dlgtest::Slurp(e.target), mode == Failed ? "other" : "the part");
            // Only a successful move removes the source. After a copy it stays by design, and
            // after a failure it must still be there because nothing was transferred.
            EXPECT_EQ(QFileInfo::exists(e.source), mode != Move);
            if (e.outPath) {
                EXPECT_EQ(QString::fromUtf8(buffer), mode == Failed ? QString() : e.target);
            }
        }
    }
    // A destination that the caller's buffer cannot hold is not made; the part stays.
    Spit(part, "the part");
    // The last failed round left "other" under this name. Without the removal, the final check
    // that no destination was made would find that old file.
    QFile::remove(l.lib + "/02Sofas/stool.k3d");
    ui::ScopedModalRunner runner(PickCategory("Sofas"));
    char small[16] = "untouched";
    EXPECT_EQ(move8(0, part.toUtf8().constData(), small, sizeof small, kKey), 0);
    EXPECT_STREQ(small, "");
    EXPECT_TRUE(QFileInfo::exists(part));
    EXPECT_FALSE(QFileInfo::exists(l.lib + "/02Sofas/stool.k3d"));
}

TEST_F(Exports, ShortFormsRunTheirDialogsUnderTheLibraryDefaults) {
    // The library's defaults are the main program's key, code and title.
    platform::RegSetString(platform::HKEY_LOCAL_MACHINE, std::string(kKey) + "\\VersionInfo",
                           "CurrentVersion", "6.0.0.3");
    {
        QString version, title, library;
        ui::ScopedModalRunner runner([&](QDialog& d) {
            version = Find<QLabel>(d, "1016")->text();
            title = Find<QLabel>(d, "1035")->text();
            library = Find<QLabel>(d, "1015")->text();
            Find<QPushButton>(d, "1")->click();
            return 0;
        });
        // Only the library name is passed. That the box opens at all shows that the default code
        // is accepted, and the version text shows that the default key is read.
        EXPECT_EQ(Get<decltype(CasarelAboutDialog)>("CasarelAboutDialog")("OpenGL"), 1);
        EXPECT_EQ(version, "6.0.0.3");
        EXPECT_EQ(title, "Tessalux");
        EXPECT_EQ(library, "OpenGL");
    }
    ASSERT_TRUE(dlgtest::MakeModel(D() + "/m.k3d", "短い形"));
    {
        // Export 3: the system dialog; refused, the own dialog under the default key.
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto& fd = dynamic_cast<QFileDialog&>(d);
            fd.selectFile(D() + "/m.k3d");
            QMetaObject::invokeMethod(&fd, "accept", Qt::DirectConnection);
            return fd.result();
        });
        char buffer[512] = {};
        auto* open3 = Get<decltype(CasarelOpenDialog)>("CasarelOpenDialog");
        ASSERT_EQ(open3(buffer, sizeof buffer, D().toUtf8().constData()), 1);
        EXPECT_EQ(QString::fromUtf8(buffer), D() + "/m.k3d");
        qputenv("TL_DLGKIT_NO_SYSTEM_DIALOG", "1");
        // Declared in the same scope as the first runner and takes over from it, this time
        // expecting the thumbnail view of the own dialog.
        ui::ScopedModalRunner own([&](QDialog& d) {
            EXPECT_NE(ViewOf(d), nullptr);
            Find<QPushButton>(d, "1")->click();
            return 0;
        });
        // Both calls return the same path, so the first result is wiped to keep it from passing
        // for the second.
        buffer[0] = '\0';
        ASSERT_EQ(open3(buffer, sizeof buffer, D().toUtf8().constData()), 1);
        EXPECT_EQ(QString::fromUtf8(buffer), D() + "/m.k3d");
        qunsetenv("TL_DLGKIT_NO_SYSTEM_DIALOG");
    }
    {
        // Export 5: the own dialog with the caller's title, "開く" without one.
        auto* open5 = Get<decltype(CasarelOpenTDialog)>("CasarelOpenTDialog");
        for (const char* title : {"モデルを選ぶ", static_cast<const char*>(nullptr)}) {
            QString caption;
            ui::ScopedModalRunner runner([&](QDialog& d) {
                caption = d.windowTitle();
                d.reject();
                return 0;
            });
            char buffer[512] = "untouched";
            EXPECT_EQ(open5(buffer, sizeof buffer, D().toUtf8().constData(), title), 0);
            // Cancelling the own dialog empties the buffer, whereas a cancelled system dialog in
            // the earlier test leaves it as it was.
            EXPECT_STREQ(buffer, "");
            EXPECT_EQ(caption, title ? QString::fromUtf8(title) : QString("開く"));
        }
    }
    {
        // Exports 7 and 9: the parts library of the default key.
        Library l(D());
        // Both sides exist in the source folder. The first call copies, so both are still there
        // for the move through export 9.
        const QString from = l.lib + "/01Chairs/10Dining/";
        Spit(from + "deskL.k3d", "left");
        Spit(from + "deskR.k3d", "right");
        char buffer[512] = {};
        QString caption;
        {
            ui::ScopedModalRunner runner(PickCategory("Sofas"));
            ASSERT_EQ(Get<decltype(CasarelPartsMoveDialog)>("CasarelPartsMoveDialog")(
                          1, (from + "deskR.k3d").toUtf8().constData(), buffer, sizeof buffer),
                      1);
        }
        EXPECT_EQ(QString::fromUtf8(buffer), l.lib + "/02Sofas/deskR.k3d"); // no partner here
        EXPECT_FALSE(QFileInfo::exists(l.lib + "/02Sofas/deskL.k3d"));
        // Empties 02Sofas again, so that the move through export 9 starts without taken names and
        // deskL needs no number.
        QFile::remove(l.lib + "/02Sofas/deskR.k3d");
        {
            ui::ScopedModalRunner runner([&](QDialog& d) {
                caption = d.windowTitle();
                // Builds the usual runner and applies it at once to this dialog, after the caption
                // has been noted.
                return PickCategory("Sofas")(d);
            });
            ASSERT_EQ(Get<decltype(CasarelPartsMoveTDialog)>("CasarelPartsMoveTDialog")(
                          0, (from + "deskL.k3d").toUtf8().constData(), buffer, sizeof buffer,
                          "机の移動"),
                      1);
        }
        EXPECT_EQ(caption, "机の移動");
        EXPECT_EQ(QString::fromUtf8(buffer), l.lib + "/02Sofas/deskL.k3d");
        // Export 9 brings the partner along, again with a capital extension, where export 7 above
        // copied only the file it was given.
        EXPECT_EQ(dlgtest::Slurp(l.lib + "/02Sofas/deskR.K3D"), "right");
        EXPECT_FALSE(QFileInfo::exists(from + "deskL.k3d"));
        EXPECT_FALSE(QFileInfo::exists(from + "deskR.k3d"));
    }
}

TEST_F(Exports, RoomSetMoveIntoASiblingCategory) {
    QDir().mkpath(D() + "/sets/01Living");
    QDir().mkpath(D() + "/sets/02Dining");
    // The leading dot keeps this folder out of the list expected below.
    QDir().mkpath(D() + "/sets/.03Old");
    Spit(D() + "/sets/02Dining/set.qws", "set");
    auto* roomSet = Get<decltype(CasarelRoomSetMoveTDialogEx)>("CasarelRoomSetMoveTDialogEx");
    QStringList listed;
    QString current;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        // Read before a category is picked. It shows the source's own folder, 02Dining, without
        // its two digits.
        current = Find<QLabel>(d, "1020")->text();
        return PickCategory("Living", &listed)(d);
    });
    ASSERT_EQ(roomSet(0, (D() + "/sets/02Dining/set.qws").toUtf8().constData(), nullptr), 1);
    EXPECT_EQ(current, "Dining");
    // The categories are the folders next to the source's own one, and that one is listed too.
    EXPECT_EQ(listed, (QStringList{"Living", "Dining"}));
    EXPECT_TRUE(QFileInfo::exists(D() + "/sets/01Living/set.qws"));
    EXPECT_FALSE(QFileInfo::exists(D() + "/sets/02Dining/set.qws"));
}

TEST_F(Exports, RoomSetCategoriesLoseTheirFirstTwoBytes) {
    // Two bytes of the system code page: two digits, or one double-byte character.
    struct Case {
        const char* folder;
        const char* shown;
    };
    // In "01Living" the two bytes are the digits, in 和室 they are the whole first character. In 1和室
    // the second byte falls in the middle of 和, and the expected caption shows that the character
    // then goes entirely, with no stray half left over.
    const Case cases[] = {{"01Living", "Living"}, {"和室", "室"}, {"1和室", "室"}};
    for (const Case& c : cases)
        QDir().mkpath(D() + "/names/" + QString::fromUtf8(c.folder));
    Spit(D() + "/names/01Living/set.qws", "set");
    auto* roomSet = Get<decltype(CasarelRoomSetMoveTDialogEx)>("CasarelRoomSetMoveTDialogEx");
    QStringList listed;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        auto* list = Find<QListWidget>(d, "1022");
        for (int i = 0; i < list->count(); ++i)
            listed << list->item(i)->text();
        // No button has been pressed, so the call below returns 0 and the source is not copied.
        return 0;
    });
    EXPECT_EQ(roomSet(1, (D() + "/names/01Living/set.qws").toUtf8().constData(), nullptr), 0);
    // Listed in folder-path order: "01Living", "1和室", "和室".
    EXPECT_EQ(listed, (QStringList{"Living", QString::fromUtf8("室"), QString::fromUtf8("室")}));
}

TEST_F(Exports, SampleDialogFiltersTheSampleListByItsCombos) {
    const QString samples = D() + "/samples";
    ASSERT_TRUE(dlgtest::MakeModel(samples + "/one.k3d", "一つ目"));
    ASSERT_TRUE(dlgtest::MakeModel(samples + "/two.k3d", "二つ目"));
    ASSERT_TRUE(dlgtest::MakeZrd(samples + "/three.zrd", "三つ目"));
    std::string csv;
    // Each row holds a file name and the value of its first field. gone.k3d has an entry but no
    // file, and is expected in neither listing although its value matches the filter.
    const char* rows[][2] = {{"one.k3d", "1"}, {"two.k3d", "2"}, {"three.zrd", "1"}, {"gone.k3d", "1"}};
    for (auto& r : rows) {
        csv += std::string(r[0]) + "," + r[1];
        // Adds 22 zeros to the one value given, which makes 23 fields after the file name.
        for (int i = 1; i < 23; ++i)
            csv += ",0";
        csv += "\n";
    }
    Spit(samples + "/Sample.csv", csv);
    // Encoded to the system code page because the first item is Japanese; the rows of Sample.csv
    // are plain ASCII and need no conversion.
    Spit(samples + "/SampleCombo.ini", acp::Encode("[Combo.Rooms]\nx=10\ny=100\nWidth=120\nHeight=200\nItems=指定なし,A,B\n"));
    platform::RegSetString(platform::HKEY_LOCAL_MACHINE, std::string(kKey) + "\\Directories",
                           "SampleDir", samples.toStdString());
    auto* sample = Get<decltype(CasarelSampleVidiviDialogEx)>("CasarelSampleVidiviDialogEx");
    std::vector<QStringList> shown;
    QString comment, count;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        dlgkit::CThumbnailView* v = ViewOf(d);
        auto captions = [&] {
            QStringList c;
            for (int i = 0; i < v->GetCount(); ++i)
                c << v->GetCaption(i);
            return c;
        };
        shown.push_back(captions());
        // 1077 is the first combo box. Its item 1, "A", keeps the rows whose first field is 1,
        // while item 0 (指定なし) filters nothing.
        Find<QComboBox>(d, "1077")->setCurrentIndex(1);
        shown.push_back(captions());
        count = Find<QLabel>(d, "1037")->text();
        // Index 1 refers to the filtered list: it was two.k3d before and is three.zrd now.
        ClickItem(v, 1);
        comment = Find<QPlainTextEdit>(d, "1005")->toPlainText();
        QTest::mouseClick(Find<QWidget>(d, "1101"), Qt::LeftButton, {}, QPoint(10, 10));
        return 0;
    });
    char buffer[512] = {};
    ASSERT_EQ(sample(buffer, sizeof buffer, D().toUtf8().constData(), kKey), 1);
    // The samples appear in the order of the list file. Sorted by name, "three" would come before
    // "two".
    EXPECT_EQ(shown[0], (QStringList{"one", "two", "three"}));
    EXPECT_EQ(shown[1], (QStringList{"one", "three"}));
    EXPECT_EQ(count, "2件");
    EXPECT_EQ(comment, "三つ目");
    EXPECT_EQ(QString::fromUtf8(buffer), samples + "/three.zrd");
    EXPECT_EQ(platform::RegGetDword(platform::HKEY_CURRENT_USER, std::string(kKey) + "\\Environment",
                                    "DlgThumbnailSize", -1),
              2);
    // A null key is refused, and with no runner expecting it, a dialog must not open.
    EXPECT_EQ(sample(buffer, sizeof buffer, nullptr, nullptr), 0);
}

// The sample dialog's OK and Cancel buttons are hidden, yet Enter and Esc work them: Enter
// without a chosen sample keeps the dialog open, with one it hands the sample over; Esc gives
// nothing.
TEST_F(Exports, SampleDialogEnterAndEscapeWorkTheHiddenButtons) {
    const QString samples = D() + "/samples";
    ASSERT_TRUE(dlgtest::MakeModel(samples + "/one.k3d", "一つ目"));
    std::string csv = "one.k3d,1";
    for (int i = 1; i < 23; ++i)
        csv += ",0";
    Spit(samples + "/Sample.csv", csv + "\n");
    platform::RegSetString(platform::HKEY_LOCAL_MACHINE, std::string(kKey) + "\\Directories",
                           "SampleDir", samples.toStdString());
    auto* sample = Get<decltype(CasarelSampleVidiviDialogEx)>("CasarelSampleVidiviDialogEx");
    for (const Qt::Key close : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(std::to_string(close));
        // Both start as false and are set only inside the runner, so the test also fails if the
        // dialog does not run.
        bool openAfterFirstEnter = false, hiddenButtons = false;
        ui::ScopedModalRunner runner([&](QDialog& d) {
            dlgkit::CThumbnailView* v = ViewOf(d);
            hiddenButtons = !Find<QPushButton>(d, "1")->isVisible() &&
                            !Find<QPushButton>(d, "2")->isVisible();
            // Clears any selection made at opening, so that the first Enter has no sample to hand
            // over.
            v->SetCurSel(-1);
            v->setFocus();
            // Sent to the grid, not to the dialog: the key has to get from the focused control to
            // the hidden OK button.
            QTest::keyClick(v, Qt::Key_Return);
            openAfterFirstEnter = d.isVisible();
            ClickItem(v, 0);
            v->setFocus();
            QTest::keyClick(v, close);
            return 0;
        });
        char buffer[512] = {};
        const int32_t result = sample(buffer, sizeof buffer, D().toUtf8().constData(), kKey);
        EXPECT_TRUE(hiddenButtons);
        EXPECT_TRUE(openAfterFirstEnter) << "no sample chosen yet";
        EXPECT_EQ(result, close == Qt::Key_Return ? 1 : 0);
        // A sample is selected in both rounds, so the empty buffer after Esc comes from the
        // cancelling and not from a lack of choice.
        EXPECT_EQ(QString::fromUtf8(buffer), close == Qt::Key_Return ? samples + "/one.k3d" : QString());
    }
}

TEST_F(Exports, HostileInputGivesTheEmptyResult) {
    // Paths in the system code page (表 ends in the byte 0x5C) are no UTF-8 paths: nothing is
    // found, nothing crashes.
    auto* move = Get<decltype(CasarelPartsMoveDialogEx)>("CasarelPartsMoveDialogEx");
    tltest::MessageBoxScript boxes({1});
    char buffer[64] = {};
    // 0x95 is a continuation byte in UTF-8 and cannot begin a character, so the path is malformed.
    // The slash after \x5c also ends the hex escape, which would otherwise swallow a following hex
    // digit.
    EXPECT_EQ(move(0, "/tmp/\x95\x5c/a.k3d", buffer, sizeof buffer, kKey), 0);
    // Exactly one message box and no category dialog: the unusable source is reported before a
    // target is asked for.
    EXPECT_EQ(boxes.requests().size(), 1u);
    auto* open = Get<decltype(CasarelOpenDialogEx)>("CasarelOpenDialogEx");
    // First no buffer at all, then a real buffer with a capacity of 0. Neither has room even for
    // the terminator, and both calls have to return 0 without opening a dialog.
    EXPECT_EQ(open(nullptr, 0, nullptr, kKey), 0);
    EXPECT_EQ(open(buffer, 0, nullptr, kKey), 0);
}
