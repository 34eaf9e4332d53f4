// Bringing the catalogue in step with the library folders: one file (VD_AddParts), one tree
// before a search (VD_UpdateDB) and both trees at most every three days (the full update).
// Rows and files are matched by their catalogue key and the stored date, to the minute.
#include "CVD_Lib.h"

#include "fs_walk.h"

#include <corelink/image2.h>
#include <corelink/mdRegEx.h>

#include <tlos/msgbox.h>
#include <tlos/paths.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <cstdio>

namespace corelink {

using namespace platform;

namespace {

// Room reserved up front in the two key maps, not a limit on how many rows they hold.
constexpr std::size_t kMapBuckets = 10007;
// Number of waiting statements at which the full scan writes them out before it goes on.
constexpr std::size_t kBatchSize = 100;

// kLimits, the raw array in ColumnValues and the INSERT text all follow this order. Indexes 0 to 4
// hold the folder parts and the file name, which an UPDATE leaves alone; 5 to 16 are the columns
// it sets. A column moved here has to move in all of them.
const char* const kColumns[17] = {"フォルダ名", "フォルダ名2", "フォルダ名3", "ファイル名",
                                  "Nファイル名", "カテゴリ名", "メーカー名", "シリーズ",
                                  "品名",       "型番",       "価格",       "備考",
                                  "色",         "特徴",       "材質",       "スタイル",
                                  "更新日付"};
constexpr std::size_t kLimits[17] = {512, 512, 512, 512, 1024, 64, 64, 64, 64,
                                     64,  32,  196, 64,  196,  64, 64, 19};

// The size test has to come first: for "A" against ".K3D" the unsigned subtraction 1 - 4 would
// wrap round and substr would throw.
bool EndsWithNoCase(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() && EqualsNoCase(std::string_view(s).substr(s.size() - tail.size()), tail);
}

// Kind 0 stands for the parts tree; the callers here pass 1 for textures, which come with two
// endings.
bool IsWanted(const std::string& name, int kind) {
    if (kind == 0)
        return EndsWithNoCase(name, ".K3D");
    return EndsWithNoCase(name, ".KTB") || EndsWithNoCase(name, ".KTM");
}

std::string WithSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

// Double quotes make the name an SQL identifier. This suits the names in kColumns, which have no
// quote of their own.
std::string Quoted(const char* column) {
    std::string s = "\"";
    s += column;
    s += '"';
    return s;
}

// The seventeen column values of one file, prepared for binding.
bool ColumnValues(PartAttributeReader& reader, const std::string& folder,
                  const std::string& fileName, const std::string& date, int kind,
                  std::array<ColumnValue, 17>& v) {
    // Both branches fill raw in the order of kColumns and leave the first six entries empty,
    // because those come from the path and are set below for both kinds. A false result means the
    // attributes could not be read, and v is then untouched.
    std::array<std::string, 17> raw;
    const std::string path = folder + fileName;
    if (kind == 0) {
        PARTATTR a;
        if (!reader.ReadPartAttributes(path, a))
            return false;
        const auto& s = a.texts;
        // Two columns have a fallback: with s[12] empty the ninth column takes s[2], and with
        // s[15] empty the twelfth takes s[0].
        raw = {"", "", "", "", "", "", s[11], s[1], s[12].empty() ? s[2] : s[12], s[13], s[14],
               s[15].empty() ? s[0] : s[15], s[3], s[8], s[9], s[10], date};
    } else {
        CImage2 image;
        ProductAttributes a;
        int hasBlock = 0;
        if (!image.LoadFile(path, false, false, &a, 0, hasBlock))
            return false;
        const auto& t = a.texts;
        raw = {"",
               "",
               "",
               "",
               "",
               "",
               t[ktb::kTextMaker],
               t[ktb::kTextSeries],
               t[ktb::kTextName].empty() ? t[ktb::kTextProductName] : t[ktb::kTextName],
               t[ktb::kTextModelNumber],
               std::to_string(a.price),
               t[ktb::kTextRemarks].empty() ? t[ktb::kTextComment] : t[ktb::kTextRemarks],
               t[ktb::kTextColour],
               t[ktb::kTextFeatures],
               t[ktb::kTextMaterial],
               t[ktb::kTextStyle],
               date};
    }
    const std::string sub = LibrarySubPath(folder, kind);
    const FolderColumns f = SplitFolderPath(sub);
    // The name is stored in capitals, so that the exact comparison in the row conditions works
    // whatever the case on disk.
    const std::string upperName = UpperAscii(fileName);
    raw[0] = f.f1;
    raw[1] = f.f2;
    raw[2] = f.f3;
    raw[3] = upperName;
    raw[4] = upperName;
    raw[5] = CategoryDisplayName(sub);
    for (std::size_t i = 0; i < 17; ++i)
        v[i] = PrepareColumnValue(raw[i], kLimits[i], i >= 4 && i <= 15, false);
    // The row conditions compare folder parts with "=", which no NULL satisfies, and the first
    // column is declared NOT NULL, so a missing part is stored as empty text.
    for (std::size_t i = 0; i < 3; ++i)
        v[i] = NullToEmpty(v[i]);
    return true;
}

} // namespace

// Widgets need a QApplication; a plain QCoreApplication, or none at all, gives false.
bool CanShowWindows() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// Over the parent window when it is one of this process's windows, else on the screen.
void CentreOver(QWidget* w, const QWidget* parentWindow) {
    QRect r;
    if (parentWindow)
        r = parentWindow->frameGeometry();
    else if (QScreen* s = QGuiApplication::primaryScreen())
        r = s->availableGeometry();
    else
        return;
    // The size has to be settled before the move, which uses it: with a centre at (500, 400) and a
    // window of 200 by 100 the corner goes to (400, 350).
    w->adjustSize();
    w->move(r.center() - QPoint(w->width() / 2, w->height() / 2));
}


// Adds two to four values in the order of their places in the text, so it has to come after
// everything else that binds a value. Folder parts and file name are prepared with the same limit
// and flags that ColumnValues uses for these columns, so both sides of the comparison get the same
// treatment.
void AppendRowCondition(DbStatement& s, const FolderColumns& f, const std::string& fileName) {
    s.sql += " WHERE \"フォルダ名\" = ?";
    s.values.push_back(PrepareColumnValue(f.f1, 512, false, false));
    if (!f.f2.empty()) {
        s.sql += " AND \"フォルダ名2\" = ?";
        s.values.push_back(PrepareColumnValue(f.f2, 512, false, false));
    }
    if (!f.f3.empty()) {
        s.sql += " AND \"フォルダ名3\" = ?";
        s.values.push_back(PrepareColumnValue(f.f3, 512, false, false));
    }
    s.sql += " AND \"ファイル名\" = ?";
    s.values.push_back(PrepareColumnValue(fileName, 512, false, false));
}

// An empty statement means that the file's attributes could not be read; callers test Empty() and
// write nothing.
DbStatement CVD_Lib::BuildInsertStatement(const std::string& folder, const std::string& fileName,
                                          const std::string& date, int kind) {
    std::array<ColumnValue, 17> v;
    if (!ColumnValues(attributeReader, WithSlash(folder), fileName, date, kind, v))
        return {};
    DbStatement s;
    s.sql = "INSERT INTO PartsInfo (";
    for (std::size_t i = 0; i < 17; ++i)
        s.sql += (i ? ", " : "") + Quoted(kColumns[i]);
    // The places have to agree in number with kColumns, or Bind refuses the statement.
    s.sql += ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    s.values.assign(v.begin(), v.end());
    return s;
}

DbStatement CVD_Lib::BuildUpdateStatement(const std::string& folder, const std::string& fileName,
                                          const std::string& date, int kind) {
    std::array<ColumnValue, 17> v;
    if (!ColumnValues(attributeReader, WithSlash(folder), fileName, date, kind, v))
        return {};
    DbStatement s;
    s.sql = "UPDATE PartsInfo SET ";
    // The twelve new values go in first and those of the row condition follow, as the places stand
    // in the text. A file with two folder parts binds 12 + 3 = 15 values.
    for (std::size_t i = 5; i < 17; ++i) {
        s.sql += (i > 5 ? ", " : "") + Quoted(kColumns[i]) + " = ?";
        s.values.push_back(v[i]);
    }
    AppendRowCondition(s, SplitFolderPath(LibrarySubPath(WithSlash(folder), kind)),
                       UpperAscii(fileName));
    return s;
}

// Nothing is read from disk here, so the statement can be built for a file that is gone; the kind
// comes from the ending of the name alone.
DbStatement CVD_Lib::BuildDeleteStatement(const std::string& keyOrPath) {
    const std::string p = BackslashForm(keyOrPath);
    const std::size_t cut = p.rfind('\\');
    // The folder keeps its closing backslash and the name has none: "A\B\X.K3D" splits into "A\B\"
    // and "X.K3D". Without a backslash the whole text is the name.
    const std::string folder = cut == std::string::npos ? std::string() : p.substr(0, cut + 1);
    const std::string name = cut == std::string::npos ? p : p.substr(cut + 1);
    const int kind = EndsWithNoCase(name, ".K3D") ? 0 : 1;
    DbStatement s;
    s.sql = "DELETE FROM PartsInfo";
    AppendRowCondition(s, SplitFolderPath(LibrarySubPath(folder, kind)), name);
    return s;
}

// Called at both ends of an update, because the maps and the queue are members: entries left from
// an earlier run would be taken for files and rows of this one.
void CVD_Lib::ResetUpdateState() {
    storedDates.clear();
    foundFiles.clear();
    storedDates.reserve(kMapBuckets);
    foundFiles.reserve(kMapBuckets);
    pendingStatements.clear();
}

// Waiting messages are handled first, so that a cancel raised in the meantime is seen in
// cancelFlag. Without a window nothing is pumped and the answer is false, so a silent run goes on
// to its end or to an error.
bool CVD_Lib::PumpAndCheckCancel(mdProgressDialog* window) {
    if (!window)
        return false;
    PumpMessages();
    return window->cancelFlag != 0;
}

// ---- one file --------------------------------------------------------------------------------

int CVD_Lib::AddParts(const std::string& path) {
    WriteLog("CVD_Lib::AddParts Start");
    WriteLog(path);
    std::time_t mtime = 0;
    const std::string real = ResolveCase(path);
    // A file whose time cannot be read ends the call before the database is opened.
    if (!LastWriteTime(real, mtime)) {
        WriteLog("CVD_Lib::AddParts 1");
        return 0;
    }
    WriteLog("CVD_Lib::AddParts 2");
    const std::string date = DateText(mtime);
    const std::string fileName = FileNamePart(real);
    const std::string folder = WithSlash(DirPart(real));
    WriteLog("CVD_Lib::AddParts 3");
    WriteLog(folder);
    if (!DatabaseOpen()) {
        WriteLog("CVD_Lib::AddParts 4");
        if (DB_Init(databasePath) != 1) {
            WriteLog("CVD_Lib::AddParts 5");
            return 0;
        }
        WriteLog("CVD_Lib::AddParts 6");
    }
    WriteLog("CVD_Lib::AddParts 7");
    // From here on each way out ends the transaction and closes the database, even when it was
    // already open at the call.
    db->BeginTrans();
    WriteLog("CVD_Lib::AddParts 8");
    WriteLog("CVD_Lib::AddParts 9");
    const std::string upperName = UpperAscii(fileName);
    int kind;
    if (EndsWithNoCase(upperName, ".K3D"))
        kind = 0;
    else if (EndsWithNoCase(upperName, ".KTB"))
        kind = 1;
    else {
        db->Rollback();
        CloseDB();
        return 0;
    }
    const FolderColumns f = SplitFolderPath(LibrarySubPath(folder, kind));
    WriteLog("CVD_Lib::AddParts 10");
    WriteLog("CVD_Lib::AddParts 11");
    const std::string upperFolder = UpperAscii(folder);
    DbStatement look;
    look.sql = "SELECT \"フォルダ名\", \"フォルダ名2\", \"フォルダ名3\", \"ファイル名\" FROM "
               "PartsInfo WHERE \"フォルダ名\" = ?";
    look.values.push_back(NullToEmpty(PrepareColumnValue(f.f1, 512, false, false)));
    // instr over upper() tests for contained text and ignores the case of ASCII letters. Each call
    // adds one place and one value, which keeps the two in step.
    auto containsNoCase = [&look](const char* column, const std::string& value) {
        look.sql += " AND instr(upper(\"";
        look.sql += column;
        look.sql += "\"), upper(?)) > 0";
        look.values.push_back(NullToEmpty(PrepareColumnValue(value, 512, false, false)));
    };
    // Folders with one of these two markers are looked up by the marker inside the third folder
    // column, and the second column is not compared. Other folders compare the second part exactly
    // and the third as contained text.
    if (upperFolder.find("99MYPRTS") != std::string::npos) {
        containsNoCase("フォルダ名3", "99MYPRTS");
    } else if (upperFolder.find("99MYTX") != std::string::npos) {
        containsNoCase("フォルダ名3", "99MYTX");
    } else {
        if (!f.f2.empty()) {
            look.sql += " AND \"フォルダ名2\" = ?";
            look.values.push_back(NullToEmpty(PrepareColumnValue(f.f2, 512, false, false)));
        }
        if (!f.f3.empty())
            containsNoCase("フォルダ名3", f.f3);
    }
    look.sql += " AND \"ファイル名\" = ?";
    look.values.push_back(PrepareColumnValue(upperName, 512, false, false));
    WriteLog("CVD_Lib::AddParts 12");
    WriteLog(look.sql);
    std::vector<DbRow> rows;
    const bool ok = db->Query(look, rows);
    WriteLog("CVD_Lib::AddParts 13");
    if (!ok) {
        WriteLog("CVD_Lib::AddParts 14");
        db->Rollback();
        CloseDB();
        WriteLog("CVD_Lib::AddParts 15");
        return 0;
    }
    WriteLog("CVD_Lib::AddParts 16");
    WriteLog("CVD_Lib::AddParts 17");
    WriteLog("CVD_Lib::AddParts 18");
    WriteLog("CVD_Lib::AddParts 19");
    const bool exists = !rows.empty();
    WriteLog("CVD_Lib::AddParts 20");
    DbStatement s;
    if (exists) {
        WriteLog("CVD_Lib::AddParts 21");
        s = BuildUpdateStatement(folder, fileName, date, kind);
    } else {
        WriteLog("CVD_Lib::AddParts 22");
        s = BuildInsertStatement(folder, fileName, date, kind);
    }
    WriteLog("CVD_Lib::AddParts 23");
    WriteLog(s.sql);
    // An empty statement is not executed; the commit below then ends a transaction that wrote
    // nothing.
    const bool written = !s.Empty() && db->Execute(s);
    WriteLog("CVD_Lib::AddParts 24");
    WriteLog("CVD_Lib::AddParts 25");
    db->CommitTrans();
    WriteLog("CVD_Lib::AddParts 26");
    CloseDB();
    // A file whose attributes could not be read has no row written: that is no success.
    return written ? 1 : 0;
}

// ---- one tree --------------------------------------------------------------------------------

int CVD_Lib::UpdateCatalogue(const std::string& folder, int kind) {
    treeProgress.reset();
    if (CanShowWindows())
        treeProgress = std::make_unique<mdProgressDialog>();
    // This update needs a window: without a QApplication, or when the dialog cannot be created, it
    // reports and returns 0 before the database is touched.
    if (!treeProgress || !treeProgress->Create()) {
        treeProgress.reset();
        ShowMessageBox(text::kNoSearchMemory, MB_OK, text::kErrorTitle, parent);
        return 0;
    }
    CentreOver(treeProgress.get(), ParentWidget());
    treeProgress->cancelFlag = 0;
    treeProgress->show();
    treeProgress->setEnabled(true);
    treeProgress->SetRange(0, 100);
    treeProgress->SetPos(0);
    treeProgress->SetText(QStringLiteral("インデックス更新中…"));
    if (!DatabaseOpen()) {
        WriteLog("UpdateDB 1\n");
        WriteLog(databasePath);
        if (DB_Init(databasePath) != 1)
            return 0;
    }
    updateKind = kind;
    catalogueHitCount = 0;
    db->BeginTrans();
    // The statements of the tree all run inside this one transaction, so a cancel in the middle of
    // them is rolled back as a whole.
    if (UpdateLibraryTree(folder)) {
        if (db)
            db->CommitTrans();
        CloseDB();
        return 1;
    }
    if (db)
        db->Rollback();
    CloseDB();
    return 0;
}

int CVD_Lib::UpdateLibraryTree(const std::string& folderArg) {
    ResetUpdateState();
    const std::string folder = WithSlash(ResolveCase(folderArg));
    // An empty listing ends as success before a row is read, so a folder that shows no entries
    // does not cost the catalogue its rows.
    if (ListFolder(folder).empty())
        return 1;
    const std::string top = TopFolder(LibrarySubPath(folder, updateKind));
    if (!EnsureOpen())
        return 0;
    DbStatement s;
    s.sql = "SELECT \"フォルダ名\", \"フォルダ名2\", \"フォルダ名3\", \"ファイル名\", \"更新日付\" "
            "FROM PartsInfo WHERE instr(upper(\"フォルダ名\"), upper(?)) > 0";
    // Rows whose first folder column does not contain the top folder's name stay out of
    // storedDates, and so out of the deletion pass.
    s.values.push_back(PrepareColumnValue(top, 512, false, false));
    std::vector<DbRow> rows;
    if (!db->Query(s, rows)) {
        ShowMessageBox(text::kReadFailed, MB_OK, text::kErrorTitle, parent);
        return 0;
    }
    for (const DbRow& r : rows) {
        if (!r[0] || !r[3] || !r[4])
            continue;
        // This key has to come out as the same text that the scan builds from path and file name,
        // because the two are compared as strings.
        storedDates[CatalogueKey(*r[0], NullToEmpty(r[1]), NullToEmpty(r[2]), *r[3])] = *r[4];
    }
    if (!ScanFolderForUpdate(folder, updateKind) || !CollectDeletionsForUpdate()) {
        ResetUpdateState();
        return 0;
    }
    // The scan and the deletion pass only queue their changes; this loop is where the table is
    // written.
    for (const DbStatement& st : pendingStatements) {
        if (PumpAndCheckCancel(treeProgress.get())) {
            ResetUpdateState();
            DropTreeProgress();
            return 0;
        }
        db->Execute(st);
    }
    ResetUpdateState();
    return 1;
}

int CVD_Lib::ScanFolderForUpdate(const std::string& folder, int kind) {
    for (const DirEntry& e : ListFolder(folder)) {
        if (PumpAndCheckCancel(treeProgress.get())) {
            DropTreeProgress();
            return 0;
        }
        if (e.isDir) {
            // A folder named EXPIRED is not entered, so files in it count as not found and rows
            // stored for them are queued for deletion.
            if (UpperAscii(e.name) != "EXPIRED" && !ScanFolderForUpdate(folder + e.name + "/", kind))
                return 0;
            continue;
        }
        if (e.hidden || !IsWanted(e.name, kind))
            continue;
        const std::string key = UpperAscii(LibrarySubPath(folder, kind)) + UpperAscii(e.name);
        // Marked as found before the date is read: a file whose time or attributes cannot be read
        // then keeps its old row and is not taken for a deleted one.
        foundFiles[key] = "1";
        std::time_t mtime = 0;
        if (!LastWriteTime(folder + e.name, mtime))
            continue;
        const std::string date = DateText(mtime);
        const auto stored = storedDates.find(key);
        DbStatement st;
        // No stored date means a new row, and a date in another minute means an update. With the
        // same minute st stays empty and nothing is queued.
        if (stored == storedDates.end())
            st = BuildInsertStatement(folder, e.name, date, kind);
        else if (!SameToMinute(stored->second, date))
            st = BuildUpdateStatement(folder, e.name, date, kind);
        if (!st.Empty())
            pendingStatements.push_back(std::move(st));
    }
    return 1;
}

int CVD_Lib::CollectDeletionsForUpdate() {
    // Needs the finished scan, since a stored key that is missing from foundFiles is taken for a
    // file that is gone. With A and B stored and A and C found, B is deleted; C was already queued
    // as an insert.
    for (const auto& [key, date] : storedDates) {
        if (PumpAndCheckCancel(treeProgress.get())) {
            DropTreeProgress();
            return 0;
        }
        if (!foundFiles.count(key))
            pendingStatements.push_back(BuildDeleteStatement(key));
    }
    return 1;
}

// ---- the full update -------------------------------------------------------------------------

mdProgressDialog* CVD_Lib::FullUpdateWindow(bool freeStanding) const {
    // Null stands for a silent run; callers then skip the display, and PumpAndCheckCancel takes it
    // as no cancel.
    if (!showProgress)
        return nullptr;
    return freeStanding ? freeProgress.get() : boundProgress.get();
}

void CVD_Lib::SetProgress(bool freeStanding, int pos, const char* line) {
    if (mdProgressDialog* w = FullUpdateWindow(freeStanding)) {
        w->SetPos(pos);
        if (line)
            w->SetText(QString::fromUtf8(line));
    }
}

void CVD_Lib::SetSecondLine(bool freeStanding, const std::string& line) {
    // The bound dialog gets no second line, so for it this call does nothing.
    if (freeStanding && showProgress && freeProgress)
        freeProgress->SetText2(QString::fromStdString(line));
}

int CVD_Lib::UpdateWholeCatalogue(bool show, bool boundToParent, bool forced) {
    showProgress = show;
    // Taken before the work and stored after it, so the next interval counts from the start of
    // this run.
    const std::time_t start = std::time(nullptr);
    const std::string stamp = ResolveCase(commonDataDir + "/PARTS/_dbupdate.txt");
    // The request file makes the update run whatever the stored time says. Without it, a last run
    // that is not yet due returns 1, so callers see a skipped update as success. A missing time,
    // or one that cannot be parsed, leads to a full run.
    if (!forced && !FileExists(stamp)) {
        std::string last;
        std::time_t lastTime = 0;
        if (RegReadString(HKEY_CURRENT_USER, productKey, "Environment", "DBUpdateDateTime", "",
                          last) &&
            !last.empty() && ParseLocaleDateTime(last, lastTime) &&
            !IsDownloadDue(start, lastTime, 2))
            return 1;
    }
    ResetUpdateState();
    const bool freeStanding = !boundToParent;
    if (show) {
        mdProgressDialog* w = nullptr;
        if (CanShowWindows()) {
            if (freeStanding) {
                freeProgress = std::make_unique<mdProgressDialog2>();
                w = freeProgress.get();
            } else {
                boundProgress = std::make_unique<mdProgressDialog>();
                w = boundProgress.get();
            }
        }
        if (!w || !w->Create()) {
            freeProgress.reset();
            boundProgress.reset();
            ShowMessageBox(text::kNoUpdateMemory, MB_OK, text::kErrorTitle,
                           boundToParent ? parent : 0);
            return 0;
        }
        if (!freeStanding) {
            EnableParent(false);
            CentreOver(w, ParentWidget());
        }
        w->cancelFlag = 0;
        w->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        w->setAttribute(Qt::WA_ShowWithoutActivating, true);
        w->show();
        w->setEnabled(true);
        if (freeStanding)
            w->setWindowTitle(QStringLiteral("パーツ・テクスチャ 検索中"));
        w->SetRange(0, 100);
        w->SetPos(0);
        w->SetPos(10);
        w->SetText(QStringLiteral("データベース読み込み中…"));
    }
    const std::string partsTree = WithSlash(ResolveCase(commonDataDir + "/PARTS/"));
    const std::string textureTree = WithSlash(ResolveCase(commonDataDir + "/TEXTURE/"));
    // storedDates has to be filled before the scans, which compare against it and would otherwise
    // insert files that already have a row. Each later step runs only when the one before it
    // succeeded.
    bool ok = SelectDBFiles(freeStanding);
    if (ok) {
        SetProgress(freeStanding, 20, "パーツデータ読み込み中…");
        ok = ScanLibraryFolder(partsTree, 0, freeStanding);
    }
    if (ok) {
        SetProgress(freeStanding, 50, "テクスチャデータ読み込み中…");
        ok = ScanLibraryFolder(textureTree, 1, freeStanding);
    }
    if (ok) {
        SetProgress(freeStanding, 80, "データ照合…");
        // Both trees have to be scanned by now: storedDates holds the rows of parts and textures
        // together, so a deletion pass after the parts alone would remove the texture rows too.
        ok = CollectDeletions(freeStanding);
    }
    if (ok) {
        SetProgress(freeStanding, 90, "データベース更新中…");
        ok = ExecutePendingStatements(freeStanding, true);
    }
    if (ok) {
        // The time and the request file change only after every step succeeded; a cancelled or
        // failed run leaves both as they were.
        RegWriteString(HKEY_CURRENT_USER, productKey, "Environment", "DBUpdateDateTime",
                       LocaleDateTimeText(start));
        if (FileExists(stamp))
            std::remove(stamp.c_str());
        SetProgress(freeStanding, 100, nullptr);
    } else {
        CloseDB();
    }
    // Success, cancel and failure all come through here once the parent has been disabled, so it
    // does not stay locked.
    if (show && !freeStanding)
        EnableParent(true);
    freeProgress.reset();
    boundProgress.reset();
    ResetUpdateState();
    return ok ? 1 : 0;
}

int CVD_Lib::SelectDBFiles(bool freeStanding) {
    if (!DatabaseOpen()) {
        WriteLog("CVD_Lib::SelectDBFiles 1");
        WriteLog(databasePath);
        if (DB_Init(databasePath) != 1)
            return 0;
    }
    DbStatement s{"SELECT \"フォルダ名\", \"フォルダ名2\", \"フォルダ名3\", \"ファイル名\", "
                  "\"更新日付\" FROM PartsInfo",
                  {}};
    std::vector<DbRow> rows;
    if (!db->Query(s, rows)) {
        ShowMessageBox(text::kReadFailed, MB_OK, text::kErrorTitle, parent);
        return 0;
    }
    if (mdProgressDialog* w = FullUpdateWindow(freeStanding))
        w->EnableCancel(true);
    std::size_t n = 0;
    for (const DbRow& r : rows) {
        if (PumpAndCheckCancel(FullUpdateWindow(freeStanding))) {
            CloseDB();
            return 0;
        }
        if (!r[0] || !r[3] || !r[4])
            continue;
        // The stored spelling serves the display, and its form in capitals is the map key, to
        // agree with the keys of the scan. The line changes at the first usable row and then at
        // each hundredth after it.
        const std::string stored =
            CatalogueKeyAsStored(*r[0], NullToEmpty(r[1]), NullToEmpty(r[2]), *r[3]);
        if (n++ % 100 == 0)
            SetSecondLine(freeStanding, stored);
        storedDates[UpperAscii(stored)] = *r[4];
    }
    // The connection is closed while folders are scanned; ExecutePendingStatements opens it again
    // for the first batch.
    CloseDB();
    SetSecondLine(freeStanding, "");
    return 1;
}

int CVD_Lib::ScanLibraryFolder(const std::string& folder, int kind, bool freeStanding) {
    const std::vector<DirEntry> entries = ListFolder(folder);
    // An empty folder adds nothing to foundFiles, so rows still stored for it are queued by
    // CollectDeletions.
    if (entries.empty()) {
        SetSecondLine(freeStanding, "");
        return 1;
    }
    if (mdProgressDialog* w = FullUpdateWindow(freeStanding))
        w->EnableCancel(true);
    std::size_t matched = 0;
    for (const DirEntry& e : entries) {
        // Tested before each entry, so once 100 statements wait, the next entry first writes them
        // in a transaction of their own. A smaller rest stays queued from folder to folder and
        // from the parts to the textures, until a later batch or the final run takes it.
        if (pendingStatements.size() >= kBatchSize) {
            mdProgressDialog* w = FullUpdateWindow(freeStanding);
            // The caption belongs to the step that is running, so it is kept and put back after
            // the batch.
            const QString remembered = w ? w->Text() : QString();
            if (w)
                w->SetText(QStringLiteral("データベース更新中…"));
            if (!ExecutePendingStatements(freeStanding, false))
                return 0;
            pendingStatements.clear();
            if (w)
                w->SetText(remembered);
        }
        if (PumpAndCheckCancel(FullUpdateWindow(freeStanding)))
            return 0;
        if (e.isDir) {
            if (UpperAscii(e.name) != "EXPIRED" &&
                !ScanLibraryFolder(folder + e.name + "/", kind, freeStanding))
                return 0;
            continue;
        }
        if (e.hidden || !IsWanted(e.name, kind))
            continue;
        const std::string key = UpperAscii(LibrarySubPath(folder, kind)) + UpperAscii(e.name);
        foundFiles[key] = "1";
        // The count starts anew in each folder, so the line shows its first matching file, then
        // the 101st and so on.
        if (matched++ % 100 == 0)
            SetSecondLine(freeStanding, key);
        std::time_t mtime = 0;
        if (!LastWriteTime(folder + e.name, mtime))
            continue;
        const std::string date = DateText(mtime);
        const auto stored = storedDates.find(key);
        DbStatement st;
        if (stored == storedDates.end())
            st = BuildInsertStatement(folder, e.name, date, kind);
        else if (!SameToMinute(stored->second, date))
            st = BuildUpdateStatement(folder, e.name, date, kind);
        if (!st.Empty())
            pendingStatements.push_back(std::move(st));
    }
    SetSecondLine(freeStanding, "");
    return 1;
}

int CVD_Lib::CollectDeletions(bool freeStanding) {
    if (mdProgressDialog* w = FullUpdateWindow(freeStanding))
        w->EnableCancel(true);
    for (const auto& [key, date] : storedDates) {
        if (PumpAndCheckCancel(FullUpdateWindow(freeStanding)))
            return 0;
        // Deletions are not written in batches here; however many there are, they wait for the
        // final run.
        if (!foundFiles.count(key))
            pendingStatements.push_back(BuildDeleteStatement(key));
    }
    return 1;
}

int CVD_Lib::ExecutePendingStatements(bool freeStanding, bool finalRun) {
    if (!EnsureOpen())
        return 0;
    db->BeginTrans();
    if (mdProgressDialog* w = FullUpdateWindow(freeStanding))
        w->EnableCancel(true);
    std::size_t left = pendingStatements.size();
    for (const DbStatement& st : pendingStatements) {
        if (finalRun && freeStanding && showProgress && freeProgress) {
            char line[48];
            // The text takes 17 bytes in UTF-8 and an int at most 11, so 48 leaves room for the
            // terminator.
            std::snprintf(line, sizeof line, "更新中 残り %d", int(left));
            freeProgress->SetText2(QString::fromUtf8(line));
        }
        // A cancel takes back the statements of this call, but not the batches that earlier calls
        // have committed.
        if (PumpAndCheckCancel(FullUpdateWindow(freeStanding))) {
            db->Rollback();
            CloseDB();
            return 0;
        }
        db->Execute(st);
        --left;
    }
    db->CommitTrans();
    // Between batches the connection stays open for the next one; the final run closes it.
    if (finalRun)
        CloseDB();
    SetSecondLine(freeStanding, "");
    return 1;
}

} // namespace corelink

namespace corelink {

bool WriteCatalogueMaster(const std::string& target) {
    // Written beside the target under a name of its own; it starts as an empty file ending in
    // ".mdb" (an empty database), so the opening never takes an installed master to start from.
    const std::string work = target + "~new.mdb";
    const auto removeWork = [&] {
        for (const char* tail : {"", "~Temp", "-journal"})
            std::remove((work + tail).c_str());
    };
    // Leftovers of a run that was broken off are cleared first, so that this one does not start
    // with their content.
    removeWork();
    bool ok = false;
    if (FILE* f = std::fopen(work.c_str(), "wb"))
        ok = std::fclose(f) == 0;
    if (ok) {
        // The object lives only in this block, so it is destroyed before the file is renamed.
        CVD_Lib lib;
        lib.Initialise("258", work.c_str(), 0, nullptr);
        // Runs without a window and forced, so the time of the last update is not looked at. An
        // empty commonDataDir leaves no trees to index and counts as failure.
        ok = !lib.commonDataDir.empty() && lib.UpdateWholeCatalogue(false, true, true) == 1;
    }
    // Work file and target lie in the same folder, so the rename replaces the target in one step,
    // and a failed run leaves an installed master as it was.
    ok = ok && std::rename(work.c_str(), target.c_str()) == 0;
    // After a good rename the work name no longer exists and removing it does nothing; the side
    // files are still cleared.
    removeWork();
    return ok;
}

} // namespace corelink
