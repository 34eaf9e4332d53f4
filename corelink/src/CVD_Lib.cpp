// The library object's life cycle, its settings and log, the category folder tables and the
// opening and closing of the catalogue.
#include "CVD_Lib.h"

#include "fs_walk.h"
#include "mdAlbumAccess.h"
#include "mdDCAccess.h"
#include "mdPopularityAccess.h"

#include <corelink/dib.h>
#include <corelink/image.h>
#include <corelink/mdRegEx.h>

#include <msglayer/window_ref.h>
#include <tlos/acp.h>
#include <tlos/msgbox.h>
#include <tlos/paths.h>
#include <tlos/registry.h>
#include <tlos/run_folders.h>

#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corelink {

using namespace platform;

namespace {

constexpr const char* kDefaultProductKey = "Software\\Vardello\\3D Tessalux";
constexpr const char* kDefaultTempDir = "~zrdTessaluxtemp";
constexpr const char* kOwnKeyTempDir = "~VDAppTemp";

std::string WithoutLeadingDigits(const std::string& s) {
    std::size_t b = 0;
    while (b < s.size() && s[b] >= '0' && s[b] <= '9')
        ++b;
    return s.substr(b);
}

bool CopyFile(const std::string& from, const std::string& to) {
    FILE* in = std::fopen(from.c_str(), "rb");
    if (!in)
        return false;
    const std::string tmp = to + ".copy~";
    FILE* out = std::fopen(tmp.c_str(), "wb");
    bool ok = out != nullptr;
    char buf[1 << 16];
    for (std::size_t n; ok && (n = std::fread(buf, 1, sizeof buf, in)) > 0;)
        ok = std::fwrite(buf, 1, n, out) == n;
    std::fclose(in);
    if (out)
        ok = std::fclose(out) == 0 && ok;
    if (ok)
        ok = std::rename(tmp.c_str(), to.c_str()) == 0;
    if (!ok)
        std::remove(tmp.c_str());
    return ok;
}

} // namespace

CVD_LibApp::CVD_LibApp() {
    std::srand(unsigned(std::time(nullptr)));
}

namespace {
const CVD_LibApp theApp;
} // namespace

CVD_Lib*& TheLibrary() {
    static CVD_Lib* lib = nullptr;
    return lib;
}

void ReleaseThumbnail(PARTNAME& entry) {
    delete entry.thumbnail;
    entry.thumbnail = nullptr;
}

void ReplaceThumbnail(PARTNAME& entry, CDib* bitmap) {
    ReleaseThumbnail(entry);
    entry.thumbnail = bitmap;
}

void ClearHitList(HitList& list) {
    for (auto& e : list)
        ReleaseThumbnail(e);
    list.clear();
}

CVD_Lib::~CVD_Lib() {
    Terminate();
}

void CVD_Lib::Initialise(const char* product, const char* dbPath, uint32_t parentWindow,
                         const char* productKeyArg) {
    parent = parentWindow;
    productCode = product ? product : "";
    databasePath = dbPath ? dbPath : "";
    catalogueHitCount = 0;
    mdDCAccess::Initialize(productCode, 40);
    mdAlbumAccess::Initialize(10);
    mdPopularityAccess::Initialize(productCode, 20);
    ReadSettings(productKeyArg);
    FillRoots();
    BuildCategoryFolders();
}

void CVD_Lib::Terminate() {
    mdDCAccess::Release();
    mdAlbumAccess::Release();
    mdPopularityAccess::Release();
    useCounts.clear();
    storedDates.clear();
    foundFiles.clear();
    popularityCounts.clear();
    ClearHitList(catalogueHits);
    ClearHitList(dataCenterHits);
    ClearHitList(selectionHits);
    partsRoots.clear();
    partsCategories.clear();
    textureCategories.clear();
    CloseDB();
    treeProgress.reset();
    boundProgress.reset();
    freeProgress.reset();
    subcategoryNames.clear();
    categoryKeys.clear();
    categoryNames.clear();
}

// ---- settings and log -------------------------------------------------------------------------

void CVD_Lib::ReadSettings(const char* productKeyArg) {
    productKey = kDefaultProductKey;
    tempDirName = kDefaultTempDir;
    if (productKeyArg && *productKeyArg) {
        productKey = productKeyArg;
        std::string name;
        tempDirName = RegReadString(HKEY_LOCAL_MACHINE, productKey, "Directories", "TempDirName",
                                    "", name)
                          ? name
                          : kOwnKeyTempDir;
    }
    std::string common;
    if (RegReadString(HKEY_LOCAL_MACHINE, productKey, "Directories", "CommonDataDir", "",
                      common)) {
        // Folders are found whatever their case on disk, so the text is kept as written.
        common = NormalizeForeignPath(common);
        while (common.size() > 1 && common.back() == '/')
            common.pop_back();
        commonDataDir = common;
    } else {
        commonDataDir.clear();
    }
}

void CVD_Lib::PrepareLog() {
    if (productKey.empty() || logPrepared)
        return;
    logging = 0;
    int32_t value = 0;
    if (RegReadInt(HKEY_CURRENT_USER, productKey, "Environment", "Logging", 0, value) ||
        RegReadInt(HKEY_LOCAL_MACHINE, productKey, "Environment", "Logging", 0, value))
        logging = value;
    const std::string appData = GetSpecialFolderPath(CSIDL_LOCAL_APPDATA);
    if (!appData.empty()) {
        logFolder = JoinPath(appData, "Vardello");
        MakeDirs(logFolder);
        logFolder = JoinPath(logFolder, "TESSALINE");
        MakeDirs(logFolder);
    }
    logPrepared = true;
}

void CVD_Lib::WriteLog(const std::string& line) {
    PrepareLog();
    if (logging == 0)
        return;
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char name[64];
    std::snprintf(name, sizeof name, "vidivi%04d%02d%02d.log", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday);
    const std::string path = JoinPath(logFolder.empty() ? "/" : logFolder, name);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, " : %4d/%2d/%2d %2d:%2d:%2d %d\n", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, 0);
    const std::string bytes = acp::Encode("corelink.dll " + line + stamp);
    // One unbuffered write per line, so a crash keeps every line written.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    (void)written;
    ::close(fd);
}

// ---- category tables -------------------------------------------------------------------------

void CVD_Lib::FillRoots() {
    partsRoots = {"\\PARTS\\DOOR\\",  "\\PARTS\\EXTERIOR\\", "\\PARTS\\ZORE\\",
                  "\\PARTS\\KOMONO\\", "\\PARTS\\SETSUBI\\", "\\PARTS\\STAIRS\\",
                  "\\PARTS\\TENJO\\", "\\PARTS\\WINDOW\\",  "\\PARTS\\Shomei\\"};
    myPartsFolders = {"\\PARTS\\DOOR\\19ﾄﾞｱ\\99Myprts\\", "\\PARTS\\DOOR\\99Myprts\\",
                      "\\PARTS\\EXTERIOR\\99Myprts\\",    "\\PARTS\\ZORE\\99Myprts\\",
                      "\\PARTS\\KOMONO\\99Myprts\\",      "\\PARTS\\SETSUBI\\99Myprts\\",
                      "\\PARTS\\STAIRS\\99Myprts\\",      "\\PARTS\\Shomei\\99Myprts\\",
                      "\\PARTS\\WINDOW\\20窓\\99Myprts\\", "\\PARTS\\WINDOW\\99Myprts\\"};
}

std::string CVD_Lib::DiskPath(std::string_view libraryRelative) const {
    return ResolveCase(commonDataDir + SlashForm(libraryRelative));
}

// The library's work folder keeps its name, below the run's own folder: downloaded pictures and
// lists are then this user's alone, where no one else can plant a file or a link first.
std::string CVD_Lib::Temp() const {
    return JoinPath(platform::RunFolder("~corelink"), tempDirName);
}

int CVD_Lib::BuildCategoryFolders() {
    partsCategories.clear();
    textureCategories.clear();
    categoryNames.clear();
    subcategoryNames.clear();
    categoryKeys.clear();

    auto scanRoot = [this](const std::string& rootRel, CategoryFolderTable& table,
                           const char* skipped) {
        std::string root = DiskPath(rootRel);
        if (!root.empty() && root.back() != '/')
            root += '/';
        for (const DirEntry& e : ListFolder(root)) {
            if (!e.isDir)
                continue;
            const std::string name = UpperAscii(e.name);
            RegisterCategoryKey(name);
            if (name == skipped)
                continue;
            auto it = std::find_if(table.begin(), table.end(),
                                   [&](const tagCATEGORYFOLDER& r) { return r.name == name; });
            tagCATEGORYFOLDER rec;
            if (it != table.end())
                rec = *it;
            else
                rec.name = name;
            // Folders whose names differ only in case are one name here: a root is listed
            // once and a subfolder name once, so every name of a record stays distinct.
            if (rec.roots.size() < kMaxFolderEntries &&
                std::find(rec.roots.begin(), rec.roots.end(), root) == rec.roots.end())
                rec.roots.push_back(root);
            for (const DirEntry& s : ListFolder(root + e.name + "/")) {
                if (!s.isDir)
                    continue;
                const std::string sub = UpperAscii(s.name);
                RegisterSubcategoryKey(name, sub);
                if (sub == skipped)
                    continue;
                if (std::find(rec.subfolders.begin(), rec.subfolders.end(), sub) !=
                    rec.subfolders.end())
                    continue;
                if (rec.subfolders.size() < kMaxFolderEntries)
                    rec.subfolders.push_back(sub);
            }
            if (it != table.end())
                *it = rec;
            else
                table.push_back(rec);
        }
    };
    for (const auto& root : partsRoots)
        scanRoot(root, partsCategories, "99MYPRTS");
    scanRoot("\\Texture\\", textureCategories, "99MYTX");
    // Ascending byte order; std::string compares bytes as unsigned.
    for (auto* table : {&partsCategories, &textureCategories})
        for (auto& rec : *table)
            std::sort(rec.subfolders.begin(), rec.subfolders.end());
    return 1;
}

void CVD_Lib::RegisterCategoryKey(const std::string& name) {
    const std::string key = WithoutLeadingDigits(name);
    if (categoryNames.count(key))
        return;
    categoryNames[key] = name;
    categoryKeys.push_back(std::make_unique<std::string>(key));
}

void CVD_Lib::RegisterSubcategoryKey(const std::string& category, const std::string& subfolder) {
    const std::string catKey = WithoutLeadingDigits(category);
    const std::string subKey = WithoutLeadingDigits(subfolder);
    auto it = std::find_if(categoryKeys.begin(), categoryKeys.end(),
                           [&](const auto& k) { return *k == catKey; });
    if (it == categoryKeys.end())
        return;
    auto& map = subcategoryNames[it->get()];
    map.emplace(subKey, subfolder);
}

// ---- the catalogue file ----------------------------------------------------------------------

void CVD_Lib::CopyInstalledCatalogue(const std::string& target) {
    RegKey product = RegKey::Open(HKEY_LOCAL_MACHINE, productKey);
    if (!product.ok())
        return;
    RegKey updater = RegKey::Open(product.get(), "Updater");
    if (!updater.ok())
        return;
    std::string install;
    mdRegEx().GetRegStr(updater.get(), "InstallPath", install, "", 256, true);
    if (install.empty())
        return;
    CopyFile(ResolveCase(JoinPath(NormalizeForeignPath(install), "program/index.mdb")), target);
}

int CVD_Lib::DB_Init(const std::string& path) {
    WriteLog("CVD_Lib::DB_Init");
    databasePath = path;
    WriteLog("CVD_Lib::DB_Init 1");
    WriteLog("CVD_Lib::DB_Init 2");
    WriteLog(path);
    const bool exists = path.size() >= 4 && path.compare(path.size() - 4, 4, ".mdb") == 0 &&
                        access(path.c_str(), R_OK) == 0;
    WriteLog("CVD_Lib::DB_Init 3");
    if (!exists)
        CopyInstalledCatalogue(path);
    WriteLog("CVD_Lib::DB_Init 4");
    const std::string working = path + "~Temp";
    WriteLog("CVD_Lib::DB_Init 5");
    std::remove(working.c_str());
    WriteLog("CVD_Lib::DB_Init 6");
    if (access(path.c_str(), F_OK) == 0 && !CompactCatalogue(path, working)) {
        WriteLog("CVD_Lib::DB_Init 6-1 error");
        CopyInstalledCatalogue(working);
        WriteLog("CVD_Lib::DB_Init 6-2 error");
    }
    WriteLog("CVD_Lib::DB_Init 7");
    WriteLog("CVD_Lib::DB_Init 8");
    // The compacted copy replaces the catalogue in one step: a crash leaves one or the other.
    if (access(working.c_str(), F_OK) == 0)
        std::rename(working.c_str(), path.c_str());
    WriteLog("CVD_Lib::DB_Init 9");
    WriteLog("CVD_Lib::DB_Init 10");
    db = std::make_unique<CatalogueConnection>();
    WriteLog("CVD_Lib::DB_Init 11");
    WriteLog("CVD_Lib::DB_Init 12");
    const int rc = db->Open(path);
    WriteLog("CVD_Lib::DB_Init 13");
    if (rc == 0) {
        WriteLog("CVD_Lib::DB_Init 14");
        return 1;
    }
    WriteLog("CVD_Lib::DB_Init 15");
    ShowMessageBox(text::kNoIndex, MB_OK, text::kErrorTitle, parent);
    WriteLog("CVD_Lib::DB_Init 16");
    db.reset();
    return 0;
}

bool CVD_Lib::EnsureOpen() {
    return DatabaseOpen() || DB_Init(databasePath) == 1;
}

int CVD_Lib::CloseDB() {
    if (db)
        db->Close();
    db.reset();
    return 1;
}

} // namespace corelink

namespace corelink {

QWidget* CVD_Lib::ParentWidget() const {
    auto* w = qobject_cast<QWidget*>(platform::LocalWindowTarget(platform::WindowRef(parent)));
    return w ? w->window() : nullptr;
}

void CVD_Lib::EnableParent(bool enable) const {
    if (QWidget* w = ParentWidget())
        w->setEnabled(enable);
}

} // namespace corelink
