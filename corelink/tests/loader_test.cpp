// The library through the real loader, as the main program, Hostkit and Netconf call it.
#include "corelink_fixture.h"
#include "CVD_Lib.h"

#include <algorithm>
#include <corelink/mdRegEx.h>

#include <msglayer/window_ref.h>
#include <qtforms/RunModal.h>
#include <tltest/responders.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

namespace {

// Runs nm on the library and takes what follows the last space of each output line, so
// "0000000000001139 T VD_Init" gives "VD_Init". If the command cannot be started the loop is
// skipped and the set stays empty, which a comparison with the wanted names then reports as a
// difference.
std::set<std::string> DynamicNames(const std::string& library) {
    std::set<std::string> names;
    FILE* p = popen(("nm -D --defined-only '" + library + "'").c_str(), "r");
    char line[1024];
    while (p && std::fgets(line, sizeof line, p)) {
        std::string s(line);
        // On a line without a space rfind gives npos, and npos + 1 wraps to 0, so the whole line
        // is kept as the name.
        s = s.substr(s.rfind(' ') + 1);
        // fgets leaves the newline on the line, while the names read with getline from the list
        // have none; left on, no name would match.
        while (!s.empty() && (s.back() == '\n' || s.back() == ' '))
            s.pop_back();
        names.insert(s);
    }
    if (p)
        pclose(p);
    return names;
}

// Rows of the catalogue: key "F1|F2|F3|FILE" → the other columns.
std::map<std::string, std::vector<std::string>> Rows(const std::string& db) {
    // Keyed by folder parts and file name so that a test can pick one row without depending on the
    // order SQLite returns them. Two rows with the same four key columns fall together here, so
    // the size counts different keys rather than raw rows.
    std::map<std::string, std::vector<std::string>> rows;
    sqlite3* h = nullptr;
    // Opened read-only, so a catalogue that does not exist is reported as empty instead of being
    // created by the look itself. SQLite can hand out a handle even when opening fails, hence the
    // close on this path.
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(h);
        return rows;
    }
    sqlite3_stmt* st = nullptr;
    // If PartsInfo is missing, the prepare fails and st stays null: the loop is skipped,
    // finalizing null does nothing, and the caller gets an empty map.
    sqlite3_prepare_v2(h, "SELECT * FROM PartsInfo", -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        std::vector<std::string> v;
        // The tests address columns by position, such as 6 for the maker and 10 for the price, so
        // this relies on the table's column order. SQL NULL becomes the text "<null>", which keeps
        // it apart from a stored empty string.
        for (int c = 0; c < 17; ++c) {
            const unsigned char* t = sqlite3_column_text(st, c);
            v.push_back(t ? reinterpret_cast<const char*>(t) : "<null>");
        }
        rows[v[0] + "|" + v[1] + "|" + v[2] + "|" + v[3]] = v;
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return rows;
}

// Changes the catalogue behind the library's back, to set up states the exports would not write.
// It returns void because ASSERT_EQ can stand only in a void function; a failed statement ends
// this helper and marks the test as failed.
void Exec(const std::string& db, const std::string& sql) {
    sqlite3* h = nullptr;
    sqlite3_open(db.c_str(), &h);
    ASSERT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(h);
}

// Presses Cancel of the library's progress window at the first chance.
void CancelProgressSoon(const char* objectName) {
    // Must be called before the library call it is to cancel, because that call blocks: the zero
    // timer waits in the queue and fires when the call first processes events. It fires once, so a
    // window not visible at that moment is left alone. The name is captured as a pointer and must
    // still be valid then, as a string literal is.
    QTimer::singleShot(0, [objectName] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == objectName && w->isVisible())
                if (auto* b = w->findChild<QAbstractButton*>("2"))
                    b->click();
    });
}

// A part whose texts are written in different ways on purpose: full-width katakana, mixed-case
// Latin and half-width katakana. The stored forms therefore differ from the input, and a test can
// see the conversion. Fields not set here, such as the price, keep their defaults.
PartTexts Sofa() {
    PartTexts t;
    t.name = "ソファ";
    t.maker = "Karimoku";
    t.style = "モダン";
    t.productName = "ﾘﾋﾞﾝｸﾞｿﾌｧ";
    return t;
}

} // namespace

// Compares the sets as a whole, so a symbol exported by accident fails the test just as a missing
// one does. The ordinals are checked by resolving number and name separately and expecting the
// same address.
TEST_F(CorelinkTest, ExportsExactlyItsNamesAndOrdinals) {
    std::set<std::string> wanted;
    std::ifstream f(CORELINK_NAMES);
    for (std::string line; std::getline(f, line);)
        if (!line.empty() && line[0] != '#')
            wanted.insert(line);
    EXPECT_EQ(wanted.size(), 36u); // 35 exports and the ordinal table
    EXPECT_EQ(DynamicNames(CORELINK_LIBRARY), wanted);
    EXPECT_EQ(platform::GetProcAddressByOrdinal(CorelinkLibrary(), 4),
              platform::GetProcAddress(CorelinkLibrary(), "VD_FindDB"));
    EXPECT_EQ(platform::GetProcAddressByOrdinal(CorelinkLibrary(), 35),
              platform::GetProcAddress(CorelinkLibrary(), "VD_UploadPopularity"));
}

// Pins the answers outside the object's life: SetParent gives 0 without an object, while the
// updates and the upload give 1, so a caller does not see a failure. A second Terminate in a row
// must do no harm.
TEST_F(CorelinkTest, LifeCycleWithoutObject) {
    EXPECT_EQ(VD(SetParent)(7), 0);
    VD(Terminate)();
    EXPECT_EQ(VD(UpdateDBAll)(1), 1);
    EXPECT_EQ(VD(UploadPopularity)(), 1);
    EXPECT_EQ(VD(UpdateChanger)(), 1);
    Init();
    EXPECT_EQ(VD(SetParent)(7), 1);
    VD(Init)("999", "/nowhere/index.mdb", 3); // ignored: the object exists
    VD(Terminate)();
    VD(Terminate)();
}

TEST_F(CorelinkTest, UpdateInsertsRewritesToTheMinuteAndDeletes) {
    // An hour back leaves room to move file times forward later in the test, by up to ten minutes,
    // without reaching the present.
    const std::time_t base = std::time(nullptr) - 3600;
    AddPart("PARTS/ZORE/01SOFA/CHAIR.K3D", Sofa(), base);
    AddPart("PARTS/ZORE/01SOFA/EXPIRED/OLD.K3D", Sofa(), base);
    AddPart("PARTS/ZORE/01SOFA/.HIDDEN.K3D", Sofa(), base);
    AddPart("PARTS/ZORE/99Myprts/MINE.K3D", Sofa(), base);
    WriteFile(data + "/PARTS/ZORE/01SOFA/notes.txt", "not a part");
    Init();
    ASSERT_EQ(VD(UpdateDB)((data + "/PARTS/").c_str(), 0), 1);
    auto rows = Rows(database);
    // Five files were written but two rows are expected: the part below EXPIRED, the file whose
    // name starts with a dot and the text file are passed over.
    ASSERT_EQ(rows.size(), 2u);
    // The key shows how the path is split: "\PARTS\ZORE\" first, then "01SOFA" as second part with
    // an empty third. For the part in 99Myprts it is the other way round, the second part empty
    // and the folder, upper-cased, in the third.
    const auto& chair = rows.at("\\PARTS\\ZORE\\|01SOFA||CHAIR.K3D");
    // The category is the folder name "01SOFA" without its two leading digits, made full-width.
    EXPECT_EQ(chair[5], "ＳＯＦＡ");
    EXPECT_EQ(chair[6], "ＫＡＲＩＭＯＫＵ");
    EXPECT_EQ(chair[8], "りびんぐそふぁ"); // half-width katakana → full-width → hiragana
    EXPECT_EQ(chair[15], "もだん");
    EXPECT_EQ(chair[10], "<null>"); // no price
    EXPECT_TRUE(rows.count("\\PARTS\\ZORE\\||99MYPRTS|MINE.K3D"));

    // Seconds only: nothing is read again. Minutes: the row is rewritten.
    PartTexts changed = Sofa();
    changed.maker = "Other";
    // Both new times fall in the same minute as base. With base = 1000, base % 60 is 40, so the
    // minute starts at 960 and the times are 990 and 961, while the row was stored from 1000. The
    // changed maker must not appear in the row.
    AddPart("PARTS/ZORE/01SOFA/CHAIR.K3D", changed, base - base % 60 + 30);
    SetTime(data + "/PARTS/ZORE/01SOFA/CHAIR.K3D", base - base % 60 + 1);
    // Ten minutes later is another minute, so this file counts as changed and its row must take
    // over the new maker.
    AddPart("PARTS/ZORE/99Myprts/MINE.K3D", changed, base + 600);
    ASSERT_EQ(VD(UpdateDB)((data + "/PARTS/").c_str(), 0), 1);
    rows = Rows(database);
    EXPECT_EQ(rows.at("\\PARTS\\ZORE\\|01SOFA||CHAIR.K3D")[6], "ＫＡＲＩＭＯＫＵ");
    EXPECT_EQ(rows.at("\\PARTS\\ZORE\\||99MYPRTS|MINE.K3D")[6], "ＯＴＨＥＲ");

    // A file moved below EXPIRED loses its row; a missing tree changes nothing.
    std::rename((data + "/PARTS/ZORE/99Myprts/MINE.K3D").c_str(),
                (data + "/PARTS/ZORE/01SOFA/EXPIRED/MINE.K3D").c_str());
    ASSERT_EQ(VD(UpdateDB)((data + "/PARTS/").c_str(), 0), 1);
    EXPECT_EQ(Rows(database).size(), 1u);
    // No TEXTURE folder was made. The call still answers 1, and it must not take the absent tree
    // as a reason to delete the rows stored from PARTS.
    ASSERT_EQ(VD(UpdateDB)((data + "/TEXTURE/").c_str(), 1), 1);
    EXPECT_EQ(Rows(database).size(), 1u);
}

TEST_F(CorelinkTest, CancelledUpdateLeavesTheCatalogueAsItWas) {
    AddPart("PARTS/ZORE/01SOFA/CHAIR.K3D", Sofa());
    Init();
    ASSERT_EQ(VD(UpdateDB)((data + "/PARTS/").c_str(), 0), 1);
    // One file added and one removed give the second run both an insert and a delete to do. After
    // the cancel the old row must still be there and the new one absent, so neither half may have
    // been kept.
    AddPart("PARTS/ZORE/01SOFA/SECOND.K3D", Sofa());
    std::remove((data + "/PARTS/ZORE/01SOFA/CHAIR.K3D").c_str());
    CancelProgressSoon("mdProgressDialog");
    EXPECT_EQ(VD(UpdateDB)((data + "/PARTS/").c_str(), 0), 0);
    auto rows = Rows(database);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows.count("\\PARTS\\ZORE\\|01SOFA||CHAIR.K3D"));
    // After a cancel the search that would follow finds no window and answers 0.
    EXPECT_EQ(VD(FindDB)("sofa", (data + "/PARTS/ZORE/").c_str(), 0, 0), 0);
}

TEST_F(CorelinkTest, KeywordSearchNormalisesAndAppliesItsRules) {
    AddPart("PARTS/ZORE/01SOFA/CHAIR.K3D", Sofa());
    PartTexts toilet;
    toilet.maker = "東陶";
    toilet.name = "便器";
    AddPart("PARTS/SETSUBI/02BATH/TOILET.K3D", toilet);
    // "クラシック" ends with "シック", so a plain substring search for the second would also find the
    // first. The search below expects CHIC.K3D alone.
    PartTexts chic, classic, stool, desk;
    chic.style = "シック";
    classic.style = "クラシック";
    desk.name = "事務椅子";
    AddPart("PARTS/ZORE/03STYLE/CHIC.K3D", chic);
    AddPart("PARTS/ZORE/03STYLE/CLASSIC.K3D", classic);
    // The folder name holds the keyword "椅子" but the part's own texts do not. The search for it
    // expects the desk chair alone, so a folder name by itself is no match.
    AddPart("PARTS/ZORE/04椅子/STOOL.K3D", stool);
    AddPart("PARTS/ZORE/05DESK/DESKCHAIR.K3D", desk);
    PartTexts symbol;
    symbol.name = "ソファ記号";
    AddPart("PARTS/KIGO/01SYM/SYM.K3D", symbol);
    Init();
    // The data-center search that follows asks for its login; refused, it closes the window.
    ui::ScopedModalRunner noLogin([](QDialog& d) {
        // Reaching this dialog shows that the data-center search went as far as asking for a
        // login; another dialog at this point would fail the test.
        EXPECT_EQ(d.objectName(), "mdDCLoginDialog");
        // The number is the dialog's result, here the one of Cancel, so FindDC gives 0 and no
        // data-center hits mix into the list that Hits reads.
        return 2;
    });
    // Runs the whole chain that the caller runs: UpdateDB, then FindDB, then FindDC. The order
    // matters, since the search takes over the window of the update. The last argument 1 of FindDB
    // says that a data-center search follows, and FindDC ends the chain so that the next keyword
    // starts afresh.
    auto search = [&](const std::string& keyword, const std::string& folder) {
        EXPECT_EQ(VD(UpdateDB)((data + "/PARTS/").c_str(), 0), 1);
        const int n = VD(FindDB)(keyword.c_str(), (data + folder).c_str(), 0, 1);
        EXPECT_EQ(VD(FindDC)(keyword.c_str(), 0, 0), 0);
        return Hits(n, 0);
    };
    const std::string zore = data + "/PARTS/ZORE/";
    const std::vector<std::string> sofa = {zore + "01SOFA/CHAIR.K3D"};
    EXPECT_EQ(search("ｿﾌｧ", "/PARTS/ZORE/"), sofa);
    // Hiragana finds a name stored from katakana, the ideographic space separates terms as an
    // ASCII one does, and the letter case of the maker does not count. Both terms must fit the
    // same part, in either order, as the next search shows.
    EXPECT_EQ(search("そふぁ　karimoku", "/PARTS/ZORE/"), sofa);
    EXPECT_EQ(search("KARIMOKU ｿﾌｧ", "/PARTS/ZORE/01SOFA/"), sofa);
    // The part's maker is "東陶" and "toto" appears in none of its texts, so the match depends on
    // the search treating the two as the same maker.
    EXPECT_EQ(search("toto 便器", "/PARTS/SETSUBI/"),
              std::vector<std::string>{data + "/PARTS/SETSUBI/02BATH/TOILET.K3D"});
    EXPECT_EQ(search("シック", "/PARTS/ZORE/"), std::vector<std::string>{zore + "03STYLE/CHIC.K3D"});
    EXPECT_EQ(search("椅子", "/PARTS/ZORE/"),
              std::vector<std::string>{zore + "05DESK/DESKCHAIR.K3D"});
    EXPECT_TRUE(search("記号", "/PARTS/ZORE/").empty());
    EXPECT_EQ(search("記号", "/PARTS/KIGO/"),
              std::vector<std::string>{data + "/PARTS/KIGO/01SYM/SYM.K3D"});
    // A term with quotes and "%" is a value, never part of the statement.
    EXPECT_TRUE(search("%' OR 1=1 --", "/PARTS/ZORE/").empty());

    // A file gone from disk is no hit; nothing found without a following data-center search
    // says so; an empty keyword asks for one.
    std::remove((zore + "01SOFA/CHAIR.K3D").c_str());
    tltest::MessageBoxScript boxes({1, 1});
    EXPECT_EQ(VD(UpdateDB)((data + "/PARTS/").c_str(), 0), 1);
    // Removed after the update, so the catalogue still has the row. The answer 0 therefore comes
    // from a look at the disk during the search, not from a missing row.
    std::remove((zore + "05DESK/DESKCHAIR.K3D").c_str());
    EXPECT_EQ(VD(FindDB)("椅子", zore.c_str(), 0, 0), 0);
    EXPECT_EQ(VD(UpdateDB)((data + "/PARTS/").c_str(), 0), 1);
    // An ASCII space and an ideographic one: a keyword made of separators alone counts as empty
    // and gets the request to enter one, not the message that nothing was found.
    EXPECT_EQ(VD(FindDB)(" 　", zore.c_str(), 0, 0), 0);
    ASSERT_EQ(boxes.requests().size(), 2u);
    EXPECT_EQ(boxes.requests()[0].text, "パーツが見つかりませんでした。");
    EXPECT_EQ(boxes.requests()[1].text, "検索語句を記入してください");
}

TEST_F(CorelinkTest, GetAtClampsAndCutsAtItsBuffer) {
    // Five folder names of 100 letters give a path of 523 characters below the data folder, which
    // is more than the 512-byte folder buffer holds. Each single name stays within what a file
    // system accepts.
    std::string deep = "PARTS/ZORE/01SOFA/";
    for (int i = 0; i < 5; ++i)
        deep += std::string(100, char('a' + i)) + "/";
    AddPart(deep + "A.K3D", Sofa());
    AddPart("PARTS/ZORE/01SOFA/B.K3D", Sofa());
    Init();
    ASSERT_EQ(VD(UpdateDB)((data + "/PARTS/").c_str(), 0), 1);
    ASSERT_EQ(VD(FindDB)("karimoku", (data + "/PARTS/ZORE/").c_str(), 0, 0), 2);
    char name[512], folder[512];
    // Filling the buffer with 'x' removes every zero byte, so the comparison after the call can
    // succeed only if GetAt writes the terminator itself. A cut text has 511 characters and the
    // zero.
    std::memset(folder, 'x', sizeof folder);
    VD(GetAt)(-4, nullptr, name, folder, 0);
    EXPECT_EQ(std::string(name), "A.K3D");
    EXPECT_EQ(std::string(folder), (data + "/" + deep).substr(0, 511));
    // Index 99 of two hits gives the last one, as -4 gave the first; the range check moves an
    // index to the nearest end instead of refusing it.
    VD(GetAt)(99, nullptr, name, folder, 0);
    EXPECT_EQ(std::string(name), "B.K3D");
    EXPECT_EQ(std::string(folder), data + "/PARTS/ZORE/01SOFA/");
    std::strcpy(name, "kept");
    VD(GetAt)(0, nullptr, name, folder, 1); // the empty data-center list leaves the buffers
    EXPECT_EQ(std::string(name), "kept");
}

TEST_F(CorelinkTest, FullUpdateKeepsItsIntervalStampAndCommittedBatches) {
    for (int i = 0; i < 250; ++i)
        AddPart("PARTS/ZORE/01SOFA/P" + std::to_string(1000 + i) + ".K3D", Sofa());
    Init();
    // The text label serves as a small state machine. seenBatches goes to 1 when the window
    // reports writing, and to 2 when it reports reading again, which proves that the first batch
    // is finished. Cancel is pressed at that step, and 2 also keeps it from being pressed again.
    const char* env = "Software\\Vardello\\3D Tessalux\\Environment";
    // Cancelled after the first batch of a hundred: that batch stays.
    int seenBatches = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() != "mdProgressDialog" || !w->isVisible())
                continue;
            // Reading "text" as a property works for whatever widget class the label has, so the
            // test needs its object name and nothing else.
            const QString text = w->findChild<QWidget*>("57922")->property("text").toString();
            if (text == "データベース更新中…")
                seenBatches = std::max(seenBatches, 1);
            else if (seenBatches == 1 && text == "パーツデータ読み込み中…") {
                seenBatches = 2;
                w->findChild<QAbstractButton*>("2")->click();
            }
        }
    });
    // An interval of 0 makes the timer fire each time the event loop runs. The library processes
    // events while it works, so this looks into its window from inside the blocking call below.
    watch.start(0);
    EXPECT_EQ(VD(UpdateDBAllForDev)(1), 0);
    watch.stop();
    EXPECT_EQ(seenBatches, 2);
    // 100 of 250 rows: the finished batch stays and the started one is dropped. The stamp is still
    // empty, so the cancelled run does not count as done and the next UpdateDBAll(0) goes on with
    // the rest.
    EXPECT_EQ(Rows(database).size(), 100u);
    EXPECT_EQ(platform::RegGetString(platform::HKEY_CURRENT_USER, env, "DBUpdateDateTime"), "");

    EXPECT_EQ(VD(UpdateDBAll)(0), 1);
    EXPECT_EQ(Rows(database).size(), 250u);
    EXPECT_NE(platform::RegGetString(platform::HKEY_CURRENT_USER, env, "DBUpdateDateTime"), "");
    // Within three days nothing runs, unless the stamp file asks for it.
    AddPart("PARTS/ZORE/01SOFA/NEW.K3D", Sofa());
    // Answers 1 although the new part is not taken in: an update that is not due counts as
    // success, and the row count alone shows that nothing ran.
    EXPECT_EQ(VD(UpdateDBAll)(0), 1);
    EXPECT_EQ(Rows(database).size(), 250u);
    // The file is empty, so its presence is the request. It must be gone afterwards, or each later
    // start would update again.
    WriteFile(data + "/PARTS/_dbupdate.txt", "");
    EXPECT_EQ(VD(UpdateDBAll)(0), 1);
    EXPECT_EQ(Rows(database).size(), 251u);
    EXPECT_FALSE(platform::FileExists(data + "/PARTS/_dbupdate.txt"));
    // Four days ago: due again.
    AddPart("PARTS/ZORE/01SOFA/NEWER.K3D", Sofa());
    char old[32];
    // Four days are 345600 seconds, past the interval of three days. The stamp is written as local
    // time in the text form below.
    const std::time_t fourDays = std::time(nullptr) - 4 * 86400;
    std::tm tm{};
    localtime_r(&fourDays, &tm);
    std::strftime(old, sizeof old, "%Y/%m/%d %H:%M:%S", &tm);
    platform::RegSetString(platform::HKEY_CURRENT_USER, env, "DBUpdateDateTime", old);
    EXPECT_EQ(VD(UpdateStartUpDBAll)(), 1);
    EXPECT_EQ(Rows(database).size(), 252u);
}

TEST_F(CorelinkTest, TheStartUpUpdateShowsTheKeysOfStoredRowsInTheirOwnCase) {
    AddPart("PARTS/ZORE/01SOFA/CHAIR.K3D", Sofa());
    AddPart("PARTS/ZORE/01SOFA/DESK.K3D", Sofa());
    Init();
    EXPECT_EQ(VD(UpdateDBAllForDev)(0), 1);
    // A catalogue of earlier that holds its rows in mixed case. The window shows the first row's
    // key while the next one is read.
    Exec(database, "UPDATE PartsInfo SET \"フォルダ名2\" = '01Sofa'");
    Exec(database, "UPDATE PartsInfo SET \"ファイル名\" = 'Chair.K3D' WHERE \"ファイル名\" = 'CHAIR.K3D'");
    Exec(database, "UPDATE PartsInfo SET \"ファイル名\" = 'Desk.K3D' WHERE \"ファイル名\" = 'DESK.K3D'");
    // The stamp file makes the start-up update run whatever the time of the last full update.
    WriteFile(data + "/PARTS/_dbupdate.txt", "");
    // A set, because the timer sees the same label text many times. One of the two keys is enough
    // below, since either row can be the one read first.
    std::set<std::string> shown;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "mdProgressDialog2" && w->isVisible())
                shown.insert(
                    w->findChild<QWidget*>("57923")->property("text").toString().toStdString());
    });
    watch.start(0);
    EXPECT_EQ(VD(UpdateStartUpDBAll)(), 1);
    watch.stop();
    EXPECT_TRUE(shown.count("\\PARTS\\ZORE\\01Sofa\\Chair.K3D") ||
                shown.count("\\PARTS\\ZORE\\01Sofa\\Desk.K3D"))
        << shown.size();
    // The rows and the files are still the same catalogue files: no further rows.
    EXPECT_EQ(Rows(database).size(), 2u);
}

// Answers 1 both for a new row and for one written over, and 0 for the KTM file, for a K3D file
// with no model in it and for a path without a file. The count of one row at the end shows that
// the refused files left nothing behind.
TEST_F(CorelinkTest, AddPartsWritesOneRow) {
    Init();
    AddPart("PARTS/ZORE/99Myprts/MINE.K3D", Sofa());
    EXPECT_EQ(VD(AddParts)((data + "/PARTS/ZORE/99Myprts/MINE.K3D").c_str()), 1);
    EXPECT_EQ(VD(AddParts)((data + "/PARTS/ZORE/99Myprts/MINE.K3D").c_str()), 1); // rewritten
    WriteFile(data + "/PARTS/ZORE/99Myprts/X.KTM", "x");
    EXPECT_EQ(VD(AddParts)((data + "/PARTS/ZORE/99Myprts/X.KTM").c_str()), 0);
    WriteFile(data + "/PARTS/ZORE/99Myprts/BROKEN.K3D", "no model");
    EXPECT_EQ(VD(AddParts)((data + "/PARTS/ZORE/99Myprts/BROKEN.K3D").c_str()), 0);
    EXPECT_EQ(VD(AddParts)((data + "/PARTS/ZORE/99Myprts/GONE.K3D").c_str()), 0);
    EXPECT_EQ(Rows(database).size(), 1u);
}

// With logging on, adding a part logs its numbered steps, each statement it runs after the
// step that names it: the look-up after step 12, the row's statement after step 23.
TEST_F(CorelinkTest, AddPartsLogsTheStatementsItRuns) {
    // Logging is switched on before Init, so the object works with it from the start.
    corelink::RegWriteInt(platform::HKEY_CURRENT_USER, "Software\\Vardello\\3D Tessalux",
                          "Environment", "Logging", 1);
    Init();
    AddPart("PARTS/ZORE/01SOFA/CHAIR.K3D", Sofa());
    ASSERT_EQ(VD(AddParts)((data + "/PARTS/ZORE/01SOFA/CHAIR.K3D").c_str()), 1);
    const std::string folder = platform::JoinPath(
        platform::GetSpecialFolderPath(platform::CSIDL_LOCAL_APPDATA), "Vardello/TESSALINE");
    std::vector<std::string> lines;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename().string().rfind("vidivi", 0) == 0) {
            // The log is stored in the code page's bytes, so it is decoded before it is compared
            // with the UTF-8 texts of this test.
            std::istringstream in(acp::Decode(ReadFile(e.path().string())));
            // Each line is cut at its last " : ", which removes the changing tail and leaves text
            // that can be compared exactly. Without that separator the whole line is kept.
            for (std::string line; std::getline(in, line);)
                lines.push_back(line.substr(0, line.rfind(" : ")));
        }
    // Gives the line after the first exact match of the step. A missing step, or one that is the
    // last line, gives an empty string, and this fails the prefix checks below instead of reading
    // past the end.
    auto after = [&](const std::string& step) {
        const auto it = std::find(lines.begin(), lines.end(), "corelink.dll " + step);
        return it == lines.end() || it + 1 == lines.end() ? std::string() : *(it + 1);
    };
    EXPECT_EQ(after("CVD_Lib::AddParts 12").rfind("corelink.dll SELECT ", 0), 0u);
    EXPECT_EQ(after("CVD_Lib::AddParts 23").rfind("corelink.dll INSERT INTO PartsInfo ", 0), 0u);
}

TEST_F(CorelinkTest, CatalogueThatIsNoDatabaseIsReplacedAndKept) {
    WriteFile(database, "this is no database");
    AddPart("PARTS/ZORE/01SOFA/CHAIR.K3D", Sofa());
    Init();
    EXPECT_EQ(VD(UpdateDB)((data + "/PARTS/").c_str(), 0), 1);
    EXPECT_EQ(Rows(database).size(), 1u);
    // The old file is recognised by its prefix, since the rest of the new name varies. It must
    // still exist beside the new catalogue, so that a user's damaged data is not lost.
    bool kept = false;
    FILE* p = popen(("ls '" + data + "/PARTS/'").c_str(), "r");
    char line[512];
    while (p && std::fgets(line, sizeof line, p))
        kept = kept || std::string(line).find("index.mdb.damaged-") == 0;
    if (p)
        pclose(p);
    EXPECT_TRUE(kept);
}

// The installed master written from a library tree: a user without a catalogue starts with one
// in step with the library, and a master that cannot be written leaves the old one as it was.
TEST_F(CorelinkTest, TheCatalogueMasterHoldsTheLibraryForAFreshUsersCatalogue) {
    // "B" and "a" tell the two orders apart: by byte value B comes first, by name without regard
    // to case a does. The hits below expect a first.
    AddPart("PARTS/ZORE/01SOFA/B.K3D", Sofa());
    AddPart("PARTS/ZORE/01SOFA/a.K3D", Sofa());
    WriteFile(data + "/family.ini",
              acp::Encode("[Settings]\r\nVersion=1\r\n[Family.0]\r\nStyleNum=1\r\nName=Modern\r\n"
                          "Style=モダン\r\n"));
    const std::string program = data + "/program";
    const std::string master = program + "/index.mdb";
    platform::MakeDirs(program);
    platform::RegSetString(platform::HKEY_LOCAL_MACHINE, "Software\\Vardello\\3D Tessalux\\Updater",
                           "InstallPath", data);
    struct Case {
        const char* what;
        std::string commonDataDir;
        bool written;
        std::vector<std::string> hits; // of a fresh catalogue, by style (the catalogue's rows)
    };
    const std::string z = "/PARTS/ZORE/01SOFA/";
    const std::vector<Case> cases = {
        {"no library folder: refused, the old master kept", "", false, {}},
        {"the library: every part", data, true, {z + "a.K3D", z + "B.K3D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(master, "old master");
        // Without a catalogue of the user, Init has to start from the master, so the hits below
        // can come only from what WriteCatalogueMaster stored.
        std::remove(database.c_str());
        platform::RegSetString(platform::HKEY_LOCAL_MACHINE,
                               "Software\\Vardello\\3D Tessalux\\Directories", "CommonDataDir",
                               c.commonDataDir);
        EXPECT_EQ(corelink::WriteCatalogueMaster(master), c.written);
        // The folder is listed as a whole: after a refusal as after a success, index.mdb must be
        // alone there, with no half-written helper file beside it.
        std::vector<std::string> left;
        for (const auto& e : std::filesystem::directory_iterator(program))
            left.push_back(e.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{"index.mdb"});
        if (!c.written) {
            EXPECT_EQ(ReadFile(master), "old master");
            continue;
        }
        platform::RegSetString(platform::HKEY_LOCAL_MACHINE,
                               "Software\\Vardello\\3D Tessalux\\Directories", "CommonDataDir",
                               data);
        Init();
        // Selecting by style goes through the rows of the catalogue, not just the folders, so it
        // shows that the master's rows arrived.
        const int n = VD(SelectDB)("SOFA", "", 0, 0, "Modern");
        EXPECT_EQ(Hits(n, VD_LIST_SELECTION), c.hits);
        VD(Terminate)();
    }
}

TEST_F(CorelinkTest, SelectionsByCategoryFolderListStyleAndPopularity) {
    PartTexts modern = Sofa(), neutral = Sofa(), rustic = Sofa();
    neutral.style = "ニュートラル";
    rustic.style = "カントリー";
    AddPart("PARTS/ZORE/01SOFA/B.K3D", modern);
    AddPart("PARTS/ZORE/01SOFA/a.K3D", rustic);
    AddPart("PARTS/ZORE/01SOFA/01CLASSIC/C.K3D", neutral);
    AddPart("PARTS/KOMONO/01SOFA/D.K3D", rustic);
    AddPart("PARTS/ZORE/99Myprts/MINE.K3D", modern);
    AddPart("PARTS/KIGO/01SYM/SYM.K3D", modern);
    // Maps the family name "Modern", which the callers pass, to the style value "モダン" that the
    // parts carry. A selection by style needs this file to translate between the two.
    WriteFile(data + "/family.ini",
              acp::Encode("[Settings]\r\nVersion=1\r\n[Family.0]\r\nStyleNum=1\r\nName=Modern\r\n"
                          "Style=モダン\r\n"));
    // Each line tries one case: two headers to skip, a plain path, a path with repeated separators
    // and trailing blanks, a line without a separator, and a part that is not on disk. Two hits
    // are expected, B and a.
    WriteFile(data + "/list.txt", "header 1\nheader 2\n\\PARTS\\ZORE\\01SOFA\\B.K3D\n"
                                  "\\PARTS\\ZORE\\01SOFA\\\\\\a.K3D  \nno separator\n"
                                  "\\PARTS\\ZORE\\01SOFA\\GONE.K3D\n");
    Init();
    ASSERT_EQ(VD(UpdateDBAllForDev)(0), 1);
    const std::string z = "/PARTS/ZORE/01SOFA/", k = "/PARTS/KOMONO/01SOFA/";
    struct Case {
        const char* what;
        // A std::function, since some selections capture the paths of this test and others capture
        // nothing.
        std::function<int()> select;
        std::vector<std::string> hits;
    };
    const std::vector<Case> cases = {
        {"category, every subcategory: subfolders first, then the category folder, by name",
         [] { return VD(SelectDB)("SOFA", "すべて", 0, 0, ""); },
         {z + "01CLASSIC/C.K3D", z + "a.K3D", z + "B.K3D", k + "D.K3D"}},
        {"one subcategory",
         [] { return VD(SelectDB)("SOFA", "CLASSIC", 0, 0, ""); },
         {z + "01CLASSIC/C.K3D"}},
        {"favourites", [] { return VD(SelectDB)("お気に入り", "", 0, 0, ""); },
         {"/PARTS/ZORE/99Myprts/MINE.K3D"}},
        {"style: its values and the neutral parts",
         [] { return VD(SelectDB)("SOFA", "", 0, 0, "Modern"); },
         {z + "B.K3D", z + "01CLASSIC/C.K3D"}},
        {"folder path", [&] { return VD(SelectDB_F)((data + z).c_str(), 0, 0, ""); },
         {z + "01CLASSIC/C.K3D", z + "a.K3D", z + "B.K3D"}},
        {"symbol folder scanned as it is",
         [&] { return VD(SelectDB_F)((data + "/PARTS/KIGO/01SYM/").c_str(), 0, 0, ""); },
         {"/PARTS/KIGO/01SYM/SYM.K3D"}},
        {"result list without its two header lines",
         [&] { return VD(SelectFile)((data + "/list.txt").c_str(), 0, 0, ""); },
         {z + "B.K3D", z + "a.K3D"}},
        {"result list by style: no neutral alternative",
         [&] { return VD(SelectFile)((data + "/list.txt").c_str(), 0, 0, "Modern"); },
         {z + "B.K3D"}},
        {"result list in the catalogue's order: the names as they are on disk",
         [&] { return VD(SelectFile)((data + "/list.txt").c_str(), 0, 1, ""); },
         {z + "a.K3D", z + "B.K3D"}},
        {"popularity without counts: by file name",
         [] { return VD(SelectDB)("SOFA", "", 0, 1, ""); },
         {z + "a.K3D", z + "B.K3D", z + "01CLASSIC/C.K3D", k + "D.K3D"}},
        {"changer without style", [] { return VD(SelectDB)("外装", "", 2, 0, "すべて"); }, {}},
    };
    for (const Case& c : cases) {
        const int n = c.select();
        EXPECT_EQ(Hits(n, 2), c.hits) << c.what;
    }
    // The counts put D (9) before a (5), and the uncounted B and C follow by name. The count
    // stored for "A.K3D" must reach the file "a.K3D", so the names are matched without regard to
    // case.
    Exec(database, "INSERT INTO PopInfo VALUES ('A.K3D', 5), ('D.K3D', 9)");
    const int n = VD(SelectDB)("SOFA", "", 0, 1, "");
    EXPECT_EQ(Hits(n, 2), (std::vector<std::string>{k + "D.K3D", z + "a.K3D", z + "B.K3D",
                                                    z + "01CLASSIC/C.K3D"}));
}

// A result list put in the catalogue's order or filtered by style lists each file name once:
// the folder of the name's later line.
TEST_F(CorelinkTest, AResultListNamingAFileTwiceKeepsItsLaterFolder) {
    PartTexts modern = Sofa();
    AddPart("PARTS/ZORE/01SOFA/B.K3D", modern);
    AddPart("PARTS/KOMONO/01SOFA/B.K3D", modern);
    WriteFile(data + "/family.ini",
              acp::Encode("[Settings]\r\nVersion=1\r\n[Family.0]\r\nStyleNum=1\r\nName=Modern\r\n"
                          "Style=モダン\r\n"));
    // This .dat list has one header line, where the .txt list of the test above has two; both of
    // its part lines must come out as hits.
    WriteFile(data + "/list.dat", "header\n\\PARTS\\ZORE\\01SOFA\\B.K3D\n"
                                  "\\PARTS\\KOMONO\\01SOFA\\B.K3D\n");
    Init();
    ASSERT_EQ(VD(UpdateDBAllForDev)(0), 1);
    const std::string list = data + "/list.dat";
    EXPECT_EQ(Hits(VD(SelectFile)(list.c_str(), 0, 0, ""), 2),
              (std::vector<std::string>{"/PARTS/ZORE/01SOFA/B.K3D", "/PARTS/KOMONO/01SOFA/B.K3D"}));
    // Tries the two conditions apart, once with the order alone and once with the style alone.
    // Each of them is enough to bring the two lines down to the later one.
    for (const auto& [order, style] : {std::pair{1, ""}, std::pair{0, "Modern"}})
        EXPECT_EQ(Hits(VD(SelectFile)(list.c_str(), 0, order, style), 2),
                  (std::vector<std::string>{"/PARTS/KOMONO/01SOFA/B.K3D"}))
            << order << " " << style;
}

// Folders whose names differ only in case (a Linux library can hold both) are one category or
// one subcategory in the tables: every such folder is searched, each once, so every part is
// listed and none twice. Folders come in name order, upper-cased ("_" after the letters), made
// here in the opposite order so that the order the disk happens to give cannot pass.
TEST_F(CorelinkTest, FoldersDifferingOnlyInCaseAreSearchedOnce) {
    const std::string a = "/PARTS/ZORE/01SOFA/01CLASSIC/A.K3D",
                      b = "/PARTS/ZORE/01SOFA/01Classic/B.K3D",
                      c = "/PARTS/ZORE/01Sofa/02MODERN/C.K3D", d = "/PARTS/ZORE/01Sofa/D.K3D",
                      e = "/PARTS/ZORE/01SOFA/E.K3D", f = "/PARTS/ZORE/01SOFA/01CLASSIC/_x/F.K3D",
                      g = "/PARTS/ZORE/01SOFA/01CLASSIC/b/G.K3D",
                      h = "/PARTS/ZORE/01SOFA/01CLASSIC/A/H.K3D";
    // Made from h back to a, so that a listing that follows the order of creation does not agree
    // with the expected one.
    for (const std::string& part : {h, g, f, e, d, c, b, a})
        AddPart(part.substr(1), Sofa());
    Init();
    ASSERT_EQ(VD(UpdateDBAllForDev)(0), 1);
    // The subfolders of 01CLASSIC show the order: by plain byte value it would be A, _x, b, but
    // upper-cased it is A, B, _X, hence h, g, f. After them come the folder's own part a, then b
    // from 01Classic, c from 02MODERN, and last the parts lying directly in the two category
    // folders.
    const struct {
        const char* sub;
        std::vector<std::string> hits;
    } cases[] = {
        {"すべて", {h, g, f, a, b, c, e, d}}, {"CLASSIC", {h, g, f, a, b}}, {"MODERN", {c}}};
    for (const auto& k : cases)
        EXPECT_EQ(Hits(VD(SelectDB)("SOFA", k.sub, 0, 0, ""), 2), k.hits) << k.sub;
}

// The style change: each value, made half-width (hiragana stay as they are), names the first
// change folder in folder order that holds it from the third character on.
TEST_F(CorelinkTest, StyleChangeTakesTheFirstFolderOfEachValue) {
    WriteFile(data + "/family.ini",
              acp::Encode("[Settings]\r\nVersion=1\r\n[Family.0]\r\nStyleNum=2\r\nName=Natural\r\n"
                          "Style=なちゅらる,モダン\r\n"));
    // The katakana folder is a decoy for the first value, which stays hiragana and takes 01 before
    // 02. The value "モダン" becomes "ﾓﾀﾞﾝ" and fits _1, b1 and A1; upper-cased, the order is A1, B1,
    // _1, so A1 wins.
    for (const char* folder :
         {"01ﾅﾁｭﾗﾙ", "01なちゅらる", "_1ﾓﾀﾞﾝ", "b1ﾓﾀﾞﾝ", "A1ﾓﾀﾞﾝ", "02なちゅらる"})
        platform::MakeDirs(data + "/CHANGER/外装/" + folder);
    Init();
    const int n = VD(SelectDB)("外装", "", 2, 0, "Natural");
    EXPECT_EQ(Hits(n, 2), (std::vector<std::string>{"/CHANGER/外装/01なちゅらる/なちゅらる",
                                                    "/CHANGER/外装/A1ﾓﾀﾞﾝ/ﾓﾀﾞﾝ"}));
}

TEST_F(CorelinkTest, ProxyDialogStoresScrambledValuesThatTheReaderGivesBack) {
    int shown = 0;
    // Serves both dialogs. The click on 1031 in the first one opens mdProxyUser, which enters this
    // function a second time, before the first dialog's own OK is pressed. That is why shown ends
    // at 2.
    ui::ScopedModalRunner runner([&](QDialog& d) -> int {
        ++shown;
        if (d.objectName() == "mdProxyUser") {
            d.findChild<QLineEdit*>("1014")->setText("alice");
            d.findChild<QLineEdit*>("1015")->setText("s3cret pass");
            d.findChild<QAbstractButton*>("1")->click();
            return 1;
        }
        d.findChild<QRadioButton*>("1037")->click();
        d.findChild<QLineEdit*>("1014")->setText("proxy.example");
        d.findChild<QLineEdit*>("1015")->setText("8080");
        EXPECT_FALSE(d.findChild<QWidget*>("1016")->isEnabled()); // same proxy for both
        d.findChild<QAbstractButton*>("1031")->click();
        d.findChild<QAbstractButton*>("1")->click();
        return 1;
    });
    EXPECT_EQ(VD(CRProxySet)(), 1);
    EXPECT_EQ(shown, 2);
    const char* key = "Software\\Vardello\\3D Tessalux\\Proxy";
    const std::string stored = platform::RegGetString(platform::HKEY_CURRENT_USER, key, "PxPwd");
    // The value must exist and must not contain the readable text; the round trip through
    // CRProxyData below then shows that it can still be turned back.
    EXPECT_FALSE(stored.empty());
    EXPECT_EQ(stored.find("s3cret"), std::string::npos);
    char server[512], user[512], password[512];
    ASSERT_EQ(VD(CRProxyData)(1, server, user, password), 1);
    EXPECT_STREQ(server, "proxy.example:8080");
    EXPECT_STREQ(user, "alice");
    EXPECT_STREQ(password, "s3cret pass");
    // With the proxy switched off the stored values stay in the registry, but CRProxyData answers
    // 0.
    platform::RegSetDword(platform::HKEY_CURRENT_USER, key, "UsedProxy", 0);
    EXPECT_EQ(VD(CRProxyData)(0, server, user, password), 0);
}

// The main program hands its window's token: progress windows centre over that window, the full
// update disables it while it runs, and the search leaves it disabled for the caller.
TEST_F(CorelinkTest, ParentWindowOfThisProcessIsCentredOnAndDisabled) {
    AddPart("PARTS/ZORE/01SOFA/CHAIR.K3D", Sofa());
    QWidget main;
    main.setGeometry(40, 30, 500, 360);
    main.show();
    platform::MessageWindow token(&main, "Tessaline", "main");
    ASSERT_TRUE(token.IsValid());
    VD(Init)("258", database.c_str(), token.Ref().Token());

    // The flag starts as true and is combined with && at each sighting, so one sighting with a
    // disabled parent turns it false for good. False thus means disabled at least once, true means
    // enabled at each sighting, and `any` guards against a window that was not seen at all.
    struct Seen {
        bool parentEnabled = true;
        QPoint progressCentre;
        bool any = false;
    } seen;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "mdProgressDialog" && w->isVisible()) {
                seen.any = true;
                seen.parentEnabled = seen.parentEnabled && main.isEnabled();
                seen.progressCentre = w->frameGeometry().center();
            }
    });
    watch.start(0);
    ASSERT_EQ(VD(UpdateDBAllForDev)(1), 1);
    ASSERT_TRUE(seen.any);
    EXPECT_FALSE(seen.parentEnabled);
    // The centres may differ by 3 pixels in all, horizontal and vertical together, which leaves
    // room for rounding when sizes are halved.
    EXPECT_LE((seen.progressCentre - main.frameGeometry().center()).manhattanLength(), 3);
    EXPECT_TRUE(main.isEnabled());

    // The one-tree update centres over the parent and leaves it enabled; the search that takes
    // its window over ends with the parent disabled.
    seen = Seen{};
    ASSERT_EQ(VD(UpdateDB)((data + "/PARTS/").c_str(), 0), 1);
    watch.stop();
    ASSERT_TRUE(seen.any);
    EXPECT_TRUE(seen.parentEnabled);
    EXPECT_LE((seen.progressCentre - main.frameGeometry().center()).manhattanLength(), 3);
    EXPECT_EQ(VD(FindDB)("ソファ", (data + "/PARTS/").c_str(), 0, 0), 1);
    EXPECT_FALSE(main.isEnabled());
    // The caller's part after a search: the library leaves the window disabled. It is enabled
    // again so that the last check starts from an enabled window.
    main.setEnabled(true);

    // A token of no window here changes nothing.
    EXPECT_EQ(VD(SetParent)(0x7ABCDEF0), 1);
    ASSERT_EQ(VD(UpdateDBAllForDev)(1), 1);
    EXPECT_TRUE(main.isEnabled());
}
