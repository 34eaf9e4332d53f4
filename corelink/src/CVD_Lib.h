// CVD_Lib: Corelink's one library object. It holds the catalogue connection, the hit lists of
// searches and selections, the category folder tables, the settings read at start and the log
// state; nearly every export forwards to one of its methods. One instance per process, made by
// VD_Init or VD_InitEx and destroyed by VD_Terminate.
#pragma once

#include "catalogue_db.h"
#include "part_attributes.h"

#include <corelink/progress_dialogs.h>

#include <tlos/dynlib.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace corelink {

class CDib;

// One hit of the catalogue, data-center and selection lists.
struct PARTNAME {
    virtual ~PARTNAME() = default;
    std::string text1; // "" keyword hits, "0" selection hits, the item id of data-center hits
    std::string text2; // file name (or the item's name)
    std::string text3; // folder, ending in "/" (or the thumbnail folder)
    std::string text4; // data folder of a data-center hit
    std::string text5; // thumbnail file of a data-center hit
    CDib* thumbnail = nullptr; // owned by the data-center list entry that holds it
    int32_t style = 0;
    std::string text8;
};
using HitList = std::vector<PARTNAME>;

void ReleaseThumbnail(PARTNAME& entry);
void ReplaceThumbnail(PARTNAME& entry, CDib* bitmap);
void ClearHitList(HitList& list);

inline constexpr int kMaxFolderEntries = 100;

struct tagCATEGORYFOLDER {
    std::string name;                    // upper case
    std::vector<std::string> subfolders; // upper case, distinct, sorted by bytes; at most 100
    std::vector<std::string> roots;      // full paths of the roots, ending in "/"; at most 100
    int32_t SubfolderCount() const { return int32_t(subfolders.size()); }
    int32_t RootCount() const { return int32_t(roots.size()); }
};
using CategoryFolderTable = std::vector<tagCATEGORYFOLDER>;

// Message texts.
namespace text {
inline constexpr const char* kErrorTitle = "エラー";
inline constexpr const char* kNoSearchMemory =
    "メモリ不足のため検索を行えません。\n他の不要なアプリケーションを全て終了させてから、\n再度"
    "検索を実行してみてください。";
inline constexpr const char* kNoUpdateMemory =
    "メモリ不足のためデータベースの更新を行えません。\n他の不要なアプリケーションを全て終了させて"
    "から、\n再度検索を実行してみてください。";
inline constexpr const char* kReadFailed = "データベース情報の取得に失敗しました。";
inline constexpr const char* kNoIndex =
    "索引データベースが見つかりませんでした。再インストールしてください。";
inline constexpr const char* kEnterKeyword = "検索語句を記入してください";
inline constexpr const char* kNoParts = "パーツが見つかりませんでした。";
inline constexpr const char* kNoTextures = "テクスチャが見つかりませんでした。";
inline constexpr const char* kNotFoundTitle = "３ＤCasarelデザイナー";
} // namespace text

class CVD_Lib {
public:
    CVD_Lib() = default;
    ~CVD_Lib();
    CVD_Lib(const CVD_Lib&) = delete;
    CVD_Lib& operator=(const CVD_Lib&) = delete;

    void Initialise(const char* product, const char* dbPath, uint32_t parentWindow,
                    const char* productKeyArg);
    void Terminate();

    // Settings and log.
    void ReadSettings(const char* productKeyArg);
    void PrepareLog();
    void WriteLog(const std::string& text);

    // Category tables.
    void FillRoots();
    int BuildCategoryFolders();
    void RegisterCategoryKey(const std::string& name);
    void RegisterSubcategoryKey(const std::string& category, const std::string& subfolder);

    // Database.
    int DB_Init(const std::string& path);
    bool DatabaseOpen() const { return db && db->IsOpen(); }
    bool EnsureOpen();
    int CloseDB();
    void CopyInstalledCatalogue(const std::string& target);

    // Update.
    int AddParts(const std::string& path);
    int UpdateCatalogue(const std::string& folder, int kind);
    int UpdateLibraryTree(const std::string& folder);
    int ScanFolderForUpdate(const std::string& folder, int kind);
    int CollectDeletionsForUpdate();
    int UpdateWholeCatalogue(bool show, bool boundToParent, bool forced);
    int SelectDBFiles(bool freeStanding);
    int ScanLibraryFolder(const std::string& folder, int kind, bool freeStanding);
    int CollectDeletions(bool freeStanding);
    int ExecutePendingStatements(bool freeStanding, bool finalRun);
    void ResetUpdateState();
    // The statements of one file (empty when its attributes cannot be read).
    DbStatement BuildInsertStatement(const std::string& folder, const std::string& fileName,
                                     const std::string& date, int kind);
    DbStatement BuildUpdateStatement(const std::string& folder, const std::string& fileName,
                                     const std::string& date, int kind);
    DbStatement BuildDeleteStatement(const std::string& keyOrPath);

    // Search.
    int FindDB(const std::string& keyword, const std::string& folder, int kind, bool dcFollows);
    void GetAt(int index, char* fileName, char* folder, int list) const;
    void CloseTreeProgress();
    // The one-tree update's window given up on a cancel: the parent enabled, the window gone.
    void DropTreeProgress();
    // The parent window when its token is one of this process's windows (null otherwise:
    // another program's window cannot be disabled or measured from here).
    QWidget* ParentWidget() const;
    void EnableParent(bool enable) const;

    // Selection.
    int SelectDB(const std::string& category, const std::string& subcategory, int kind,
                 bool popularityOrder, const std::string& style);
    int SelectFile(const std::string& listPath, int kind, bool popularityOrder,
                   const std::string& style);
    int DoSelectDB(const DbStatement& s);

    // Data center.
    int FindDC(const std::string& keyword, int layer, int kind);
    int SaveFileDC(const std::string& path);
    int LoadFileDC(const std::string& path);
    int LoadFileDCEx(const std::string& path, int kind, bool popularityOrder,
                     const std::string& style);
    void StyleFilter(const std::string& style);
    void OrderByPopularity(int kind);
    // The hit's attribute record, fetched once per hit; false for an empty list.
    bool Attributes(int index, std::array<std::string, 18>& record);
    // Position in dataCenterHits of an index into the pair-folded view; -1 outside it.
    int FoldedPosition(int index) const;
    CDib* Thumbnail(int index, bool folded);
    std::string ThumbnailFile(int index);

    // Renderlink, loaded by the first login and kept while logins succeed: its login's result;
    // 0 when it cannot be loaded.
    int LoginRenderService(char* loginKey);

    // Estimation output: the progress dialog's end code, or 0.
    int EstOut(uint32_t owner);

    // Popularity.
    void CountUp(const std::string& path);
    int UploadPopularity();
    int UpdatePopularity(bool show, bool modal);
    // 0 when the user cancelled, else 1 (`popularityCounts` empty for a missing or bad file,
    // and `valid` false then).
    int ReadPopularityFile(const std::string& path, mdProgressDialog* dialog,
                           bool* valid = nullptr);

    // Paths on disk from the catalogue's library-relative forms.
    std::string DiskPath(std::string_view libraryRelative) const;
    std::string Temp() const;

    // Members, in the order the library keeps them.
    platform::HMODULE renderLibrary = nullptr;
    uint32_t parent = 0;
    std::unique_ptr<CatalogueConnection> db;
    std::unique_ptr<mdProgressDialog> treeProgress;   // the one-tree update's, taken by FindDB
    std::unique_ptr<mdProgressDialog> boundProgress;  // the full update's, bound to the parent
    std::unique_ptr<mdProgressDialog2> freeProgress;  // the full update's, free-standing
    std::string productCode;
    std::string databasePath;
    int32_t catalogueHitCount = 0;
    std::string productKey;
    std::string tempDirName;
    std::string commonDataDir; // as found on disk; compared in upper case
    HitList catalogueHits, dataCenterHits, selectionHits;
    std::vector<std::string> savedResultFiles;
    std::vector<std::pair<int32_t, std::array<std::string, 18>>> attributeCache;
    bool popularityDownloadFailed = false;
    bool popularityShowProgress = false;
    std::map<std::string, std::string> useCounts; // sent in name order
    std::unordered_map<std::string, std::string> storedDates;
    std::unordered_map<std::string, std::string> foundFiles;
    std::map<std::string, std::string> popularityCounts;
    std::unique_ptr<mdProgressDialog> popularityProgress; // either kind, while a download shows
    bool popularityModal = false;
    std::vector<DbStatement> pendingStatements;
    int updateKind = 0;
    bool showProgress = false;

    std::map<std::string, std::string> categoryNames;
    std::vector<std::unique_ptr<std::string>> categoryKeys;
    std::map<const std::string*, std::map<std::string, std::string>> subcategoryNames;
    std::vector<std::string> partsRoots;
    std::vector<std::string> myPartsFolders;
    CategoryFolderTable partsCategories, textureCategories;

    int32_t logging = 0;
    bool logPrepared = false;
    std::string logFolder;

    PartAttributeReader attributeReader;

private:
    mdProgressDialog* FullUpdateWindow(bool freeStanding) const;
    bool PumpAndCheckCancel(mdProgressDialog* window);
    void SetProgress(bool freeStanding, int pos, const char* text);
    void SetSecondLine(bool freeStanding, const std::string& text);
};

// The catalogue style values of a family of the family wizard (none for an unknown family).
std::vector<std::string> FamilyStyleValues(const std::string& commonDataDir,
                                           const std::string& style);

// Writes the catalogue of the library under the common data folder (`CommonDataDir` of the
// product's settings) afresh into `target` by the full update, as the installed master a missing
// or broken catalogue is replaced by. `target` is replaced in one step, and only by a catalogue
// written whole; false when the update fails.
bool WriteCatalogueMaster(const std::string& target);

// True when this process has a widget application, so that windows can be shown.
bool CanShowWindows();
// Over the parent window when it is one of this process's windows, else on the screen.
void CentreOver(QWidget* w, const QWidget* parentWindow);

// The process-wide object; null before VD_Init and after VD_Terminate.
CVD_Lib*& TheLibrary();

// The library's application object: one instance, made when the library is loaded. Its only
// work is to seed the run-time library's random generator with the time in seconds.
class CVD_LibApp {
public:
    CVD_LibApp();
};

// The statement of one row's condition (shared by update and delete).
void AppendRowCondition(DbStatement& s, const FolderColumns& f, const std::string& fileName);

} // namespace corelink
