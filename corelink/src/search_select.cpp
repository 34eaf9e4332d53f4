// The catalogue keyword search (VD_FindDB), reading hits back (VD_GetAt), and the selections by
// category, folder and result list (VD_SelectDB, VD_SelectDB_F, VD_SelectFile).
#include "CVD_Lib.h"

#include "fs_walk.h"
#include "mdKinwiz.h"

#include <corelink/mdStringArray.h>

#include <tlos/msgbox.h>
#include <tlos/name_order.h>
#include <tlos/paths.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

namespace corelink {

using namespace platform;

namespace {

constexpr const char* kFolderOnlyMarker = "__END_OF_FOLDER__DESU__";
constexpr const char* kKeywordColumns[12] = {"Nファイル名", "カテゴリ名", "メーカー名",
                                             "シリーズ",    "品名",       "型番",
                                             "価格",        "備考",       "色",
                                             "特徴",        "材質",       "スタイル"};

std::size_t FindNoCase(const std::string& hay, const std::string& needle) {
    return UpperAscii(hay).find(UpperAscii(needle));
}

// The category root of a search folder: the library part cut after the category folder (parts)
// or after "\TEXTURE\" (textures).
std::string CategoryRoot(const std::string& folder, int kind) {
    std::string s = UpperAscii(LibrarySubPath(folder, kind));
    const int wanted = kind == 0 ? 2 : 1;
    int count = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        if (s[i] == '\\' && ++count == wanted)
            return s.substr(0, std::min<std::size_t>(i + 1, 512));
    return s.substr(0, std::min<std::size_t>(s.size(), 512));
}

std::string JoinFolder(const DbRow& r) {
    std::string s;
    auto add = [&s](const std::string& part) {
        s += part;
        if (!s.empty() && s.back() != '\\')
            s += '\\';
    };
    add(NullToEmpty(r[0]));
    add(NullToEmpty(r[1]));
    add(NullToEmpty(r[2]));
    return s;
}

// Copies at most capacity - 1 bytes and a NUL, never splitting a UTF-8 character.
void CopyOut(const std::string& text, char* buf, std::size_t capacity) {
    if (!buf || capacity == 0)
        return;
    std::size_t n = std::min(text.size(), capacity - 1);
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(buf, text.data(), n);
    buf[n] = '\0';
}

std::string WithSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

std::string Cut512(const std::string& s) {
    return s.substr(0, 512);
}

bool NoStyle(const std::string& style) {
    return style.empty() || style == "すべて";
}

bool MatchesWithPrefix(const std::string& name, const std::string& key) {
    return name == key || (name.size() == key.size() + 2 && name.compare(2, std::string::npos, key) == 0);
}

std::string WithoutLeadingDigits(const std::string& s) {
    std::size_t b = 0;
    while (b < s.size() && s[b] >= '0' && s[b] <= '9')
        ++b;
    return s.substr(b);
}

} // namespace

// The parent is enabled while the window goes, so that the system does not hand activation to
// another program, and disabled again: the caller enables its window itself.
void CVD_Lib::CloseTreeProgress() {
    EnableParent(true);
    treeProgress.reset();
    EnableParent(false);
}

void CVD_Lib::DropTreeProgress() {
    EnableParent(true);
    treeProgress.reset();
}

int CVD_Lib::FindDB(const std::string& keyword, const std::string& folderArg, int kind,
                    bool dcFollows) {
    if (!treeProgress || treeProgress->cancelFlag)
        return 0;
    const std::string normalised = NormalizeSearchText(keyword);
    if (normalised.empty()) {
        CloseDB();
        CloseTreeProgress();
        ShowMessageBox(text::kEnterKeyword, MB_OK, text::kErrorTitle, parent);
        return 0;
    }
    treeProgress->SetRange(0, 100);
    treeProgress->SetPos(20);
    catalogueHitCount = 0;
    treeProgress->cancelFlag = 0;
    const int scale = dcFollows ? 50 : 100;
    if (!EnsureOpen())
        return 0;
    treeProgress->SetText(QStringLiteral("検索中…"));
    ClearHitList(catalogueHits);

    struct Term {
        std::string word;
        bool orNext;
    };
    std::vector<Term> terms;
    bool totoAdded = false, doorAdded = false;
    std::string piece;
    std::istringstream words(normalised);
    while (words >> piece) {
        if (piece == "ＴＯＴＯ" && !totoAdded) {
            terms.push_back({"東陶", true});
            totoAdded = true;
        } else if (piece == "浴室どあ" && !doorAdded) {
            terms.push_back({"浴室戸", true});
            doorAdded = true;
        }
        terms.push_back({piece, false});
    }
    if (terms.empty())
        return 0;

    const std::string folder = BackslashForm(folderArg);
    DbStatement s;
    s.sql = "SELECT \"フォルダ名\", \"フォルダ名2\", \"フォルダ名3\", \"ファイル名\" FROM PartsInfo "
            "WHERE instr(upper(\"フォルダ名\"), upper(?)) > 0";
    s.values.push_back(CategoryRoot(folder, kind));
    std::string condition;
    bool openBracket = false;
    for (std::size_t i = 0; i < terms.size(); ++i) {
        const std::string term = NormalizeSearchText(terms[i].word);
        std::string group = "(";
        bool first = true;
        for (const char* column : kKeywordColumns) {
            if (term == "椅子" && std::strcmp(column, "カテゴリ名") == 0)
                continue;
            group += std::string(first ? "" : " OR ") + "instr(\"" + column + "\", ?) > 0";
            s.values.push_back(term);
            first = false;
        }
        group += ")";
        if (i > 0)
            condition += (terms[i - 1].orNext ? " OR " : " AND ");
        if (terms[i].orNext) {
            condition += "(";
            openBracket = true;
        }
        condition += group;
        if (!terms[i].orNext && openBracket) {
            condition += ")";
            openBracket = false;
        }
    }
    s.sql += " AND (" + condition + ")";
    for (const Term& t : terms)
        if (t.word == "しっく") {
            s.sql += " AND ifnull(instr(\"スタイル\", ?), 0) = 0";
            s.values.push_back(std::string("くらしっく"));
        }
    s.sql += " ORDER BY \"ファイル名\"";

    std::vector<DbRow> rows;
    if (!db->Query(s, rows)) {
        ShowMessageBox(text::kReadFailed, MB_OK, text::kErrorTitle, parent);
        return 0;
    }
    const std::size_t total = rows.size();
    const std::string marker = kind == 0 ? "\\PARTS\\" : "\\TEXTURE\\";
    const std::size_t at = FindNoCase(folder, marker);
    const std::string prefix = at == std::string::npos ? std::string() : folder.substr(0, at);
    const bool searchInSymbols = folder.find("\\PARTS\\KIGO\\") != std::string::npos;
    std::size_t read = 0;
    for (const DbRow& r : rows) {
        PumpMessages();
        if (!treeProgress || treeProgress->cancelFlag) {
            CloseDB();
            CloseTreeProgress();
            return 0;
        }
        ++read;
        if (r[0] && r[3]) {
            const std::string joined = UpperAscii(JoinFolder(r));
            if (joined.find("\\PARTS\\KIGO\\") == std::string::npos || searchInSymbols) {
                const std::string hitFolder = ResolveCase(SlashForm(prefix + joined));
                const std::string file = ResolveCase(WithSlash(hitFolder) + *r[3]);
                if (FileExists(file)) {
                    PARTNAME hit;
                    hit.text2 = FileNamePart(file);
                    hit.text3 = WithSlash(DirPart(file));
                    catalogueHits.push_back(std::move(hit));
                    ++catalogueHitCount;
                }
            }
        }
        if (total > 0 && scale > 0)
            treeProgress->SetPos(int(double(read) / double(total) * scale));
    }
    CloseDB();
    treeProgress->SetPos(scale);
    if (!dcFollows) {
        EnableParent(true);
        treeProgress.reset();
        if (catalogueHitCount == 0)
            ShowMessageBox(kind == 0 ? text::kNoParts : text::kNoTextures, MB_OK,
                           text::kNotFoundTitle, parent);
        EnableParent(false);
    }
    return catalogueHitCount;
}

void CVD_Lib::GetAt(int index, char* fileName, char* folder, int list) const {
    const HitList& l = list == 1 ? dataCenterHits : list == 2 ? selectionHits : catalogueHits;
    if (l.empty())
        return;
    const std::size_t i = index < 0 ? 0 : std::min<std::size_t>(std::size_t(index), l.size() - 1);
    CopyOut(l[i].text2, fileName, 512);
    CopyOut(l[i].text3, folder, 512);
}

// ---- selections ------------------------------------------------------------------------------

std::vector<std::string> FamilyStyleValues(const std::string& commonDataDir,
                                           const std::string& style) {
    std::vector<std::string> values;
    mdKinwiz kinwiz;
    kinwiz.folder = commonDataDir;
    int32_t count = 0;
    std::array<std::string, 3> styles;
    if (!kinwiz.Find(style, count, styles))
        return values;
    for (int i = 0; i < std::min(count, 3); ++i)
        if (!styles[std::size_t(i)].empty())
            values.push_back(styles[std::size_t(i)]);
    return values;
}

namespace {

struct SelectionContext {
    CVD_Lib& lib;
    int kind;

    std::vector<std::string> StyleValues(const std::string& style) const {
        return NoStyle(style) ? std::vector<std::string>() : FamilyStyleValues(lib.commonDataDir, style);
    }

    // Every folder below root whose names are these upper-case names: a library on Linux may
    // hold folders whose names differ only in case, and the tables name them once.
    static std::vector<std::string> FoldersNamed(const std::string& root,
                                                 std::initializer_list<std::string> names) {
        std::vector<std::string> level{WithSlash(root)};
        for (const std::string& name : names) {
            std::vector<std::string> next;
            for (const std::string& dir : level)
                for (const DirEntry& e : ListFolder(dir))
                    if (e.isDir && UpperAscii(e.name) == name)
                        next.push_back(dir + e.name + "/");
            platform::SortFolderEntries(
                next, [](const std::string& p) -> const std::string& { return p; });
            level = std::move(next);
        }
        return level;
    }

    std::vector<std::string> CategoryFolderPaths(const std::string& key, const std::string& sub,
                                                 const CategoryFolderTable& table) const {
        std::vector<std::string> out;
        const bool all = NoStyle(sub);
        const std::string upperSub = UpperAscii(sub);
        for (const auto& rec : table) {
            if (!MatchesWithPrefix(rec.name, key))
                continue;
            for (const auto& s : rec.subfolders) {
                if (!all && !MatchesWithPrefix(s, upperSub))
                    continue;
                for (const auto& root : rec.roots)
                    for (const std::string& p : FoldersNamed(root, {rec.name, s}))
                        out.push_back(p);
            }
            if (all)
                for (const auto& root : rec.roots)
                    for (const std::string& p : FoldersNamed(root, {rec.name}))
                        out.push_back(p + kFolderOnlyMarker);
        }
        return out;
    }

    // The given folder as an absolute path below the common data folder.
    std::string AbsoluteFolder(const std::string& folder) const {
        std::string f = SlashForm(folder);
        if (FindNoCase(f, lib.commonDataDir) == std::string::npos || lib.commonDataDir.empty())
            f = lib.commonDataDir + (f.empty() || f[0] != '/' ? "/" : "") + f;
        return WithSlash(f);
    }

    std::vector<std::string> SelectionFolders(const std::string& category, const std::string& sub) {
        std::vector<std::string> out;
        if (sub != "FolderPath") {
            if (kind == 0) {
                if (category == "お気に入り") {
                    for (const auto& f : lib.myPartsFolders)
                        out.push_back(WithSlash(lib.DiskPath(f)));
                    return out;
                }
                const std::string cat = category == "ｽﾀｲﾙ別" ? "STYLE" : UpperAscii(category);
                return CategoryFolderPaths(cat, sub, lib.partsCategories);
            }
            if (kind == 1) {
                if (category == "お気に入り")
                    return {WithSlash(lib.DiskPath("\\TEXTURE\\99MYTX\\"))};
                return CategoryFolderPaths(UpperAscii(category), sub, lib.textureCategories);
            }
            return out;
        }
        const std::string folder = AbsoluteFolder(category);
        const std::string upper = UpperAscii(BackslashForm(folder));
        if (upper.find("\\PARTS\\KIGO\\") != std::string::npos ||
            upper.find("\\99MYPRTS\\") != std::string::npos)
            return {ResolveCase(folder)};
        const FolderColumns f = SplitFolderPath(LibrarySubPath(folder, kind));
        if (f.f2.empty())
            return {ResolveCase(folder)};
        const std::string catKey = WithoutLeadingDigits(f.f2);
        std::string subKey;
        if (!f.f3.empty()) {
            const auto cut = f.f3.rfind('\\');
            subKey = WithoutLeadingDigits(cut == std::string::npos ? f.f3 : f.f3.substr(cut + 1));
        }
        const auto candidates = CategoryFolderPaths(
            catKey, subKey, kind == 1 ? lib.textureCategories : lib.partsCategories);
        const std::string wanted = UpperAscii(ResolveCase(folder));
        for (const auto& c : candidates) {
            std::string plain = c;
            if (const auto m = plain.find(kFolderOnlyMarker); m != std::string::npos)
                plain.erase(m);
            if (UpperAscii(WithSlash(plain)).find(UpperAscii(WithSlash(wanted))) != std::string::npos)
                out.push_back(c);
        }
        return out;
    }

    bool Wanted(const std::string& name) const {
        const std::string ext = UpperAscii(name.size() >= 4 ? name.substr(name.size() - 4) : name);
        if (kind == 0)
            return ext == ".K3D";
        if (kind == 1)
            return ext == ".KTB" || ext == ".BMP" || ext == ".KTM";
        return ext == ".BMP";
    }

    std::string Relative(const std::string& folder) const {
        return WithSlash(SlashForm(LibrarySubPath(BackslashForm(folder), kind)));
    }

    void ScanFolderFiles(std::string folder) {
        bool alone = false;
        if (const auto m = folder.find(kFolderOnlyMarker); m != std::string::npos) {
            folder.erase(m);
            alone = true;
        }
        folder = WithSlash(folder);
        mdStringArray names;
        for (const DirEntry& e : ListFolder(folder)) {
            if (e.isDir) {
                if (!alone)
                    ScanFolderFiles(folder + e.name + "/");
                continue;
            }
            if (!e.hidden && Wanted(e.name))
                names.push_back(e.name);
        }
        names.Sort();
        for (const auto& n : names)
            if (FileExists(folder + n)) {
                PARTNAME hit;
                hit.text1 = "0";
                hit.text2 = n;
                hit.text3 = Relative(folder);
                lib.selectionHits.push_back(std::move(hit));
            }
    }

    // The condition of a selection statement; `folderPath` tells how to read the category.
    void SelectionCondition(DbStatement& s, const std::string& category, const std::string& sub,
                            bool folderPath, const std::vector<std::string>* styles) {
        const char* root = kind == 0 ? "\\PARTS\\" : "\\TEXTURE\\";
        auto bind = [&s](const std::string& v, bool emptyText) {
            const std::string cut = Cut512(v);
            s.values.push_back(cut.empty() && !emptyText ? ColumnValue() : ColumnValue(cut));
        };
        if (!folderPath) {
            s.sql += " WHERE instr(upper(p.\"フォルダ名\"), upper(?)) > 0";
            bind(root, false);
            if (category == "お気に入り") {
                s.sql += " AND instr(upper(p.\"フォルダ名3\"), upper(?)) > 0";
                bind(kind == 0 ? "99MYPRTS" : "99MYTX", false);
            } else {
                const std::string cat = category == "ｽﾀｲﾙ別" ? "STYLE" : UpperAscii(category);
                const auto named = lib.categoryNames.find(cat);
                s.sql += " AND p.\"フォルダ名2\" = ?";
                bind(named != lib.categoryNames.end() ? named->second : cat, false);
                if (!NoStyle(sub)) {
                    std::string subName = UpperAscii(sub);
                    for (const auto& k : lib.categoryKeys)
                        if (*k == WithoutLeadingDigits(cat)) {
                            const auto m = lib.subcategoryNames.find(k.get());
                            if (m != lib.subcategoryNames.end()) {
                                const auto n = m->second.find(subName);
                                if (n != m->second.end())
                                    subName = n->second;
                            }
                            break;
                        }
                    s.sql += " AND instr(upper(p.\"フォルダ名3\"), upper(?)) > 0";
                    bind(subName, false);
                }
            }
            s.sql += " AND p.\"フォルダ名\" <> ?";
            bind("\\PARTS\\KIGO\\", false);
        } else {
            const std::string folder = AbsoluteFolder(category);
            const FolderColumns f = SplitFolderPath(LibrarySubPath(BackslashForm(folder), kind));
            s.sql += " WHERE p.\"フォルダ名\" = ?";
            bind(f.f1, true);
            if (UpperAscii(folder).find("99MYPRTS") != std::string::npos) {
                s.sql += " AND instr(upper(p.\"フォルダ名3\"), upper(?)) > 0";
                bind("99MYPRTS", false);
            } else {
                if (!f.f2.empty()) {
                    s.sql += " AND p.\"フォルダ名2\" = ?";
                    bind(f.f2, true);
                }
                if (!f.f3.empty()) {
                    s.sql += " AND instr(upper(p.\"フォルダ名3\"), upper(?)) > 0";
                    bind(f.f3, false);
                }
            }
        }
        if (styles && !styles->empty()) {
            s.sql += " AND (p.\"スタイル\" IN (";
            for (std::size_t i = 0; i < styles->size(); ++i) {
                s.sql += i ? ", ?" : "?";
                s.values.push_back(NormalizeSearchText((*styles)[i].substr(0, 128)));
            }
            s.sql += ") OR p.\"スタイル\" = ?)";
            s.values.push_back(std::string("にゅーとらる"));
        }
    }
};

} // namespace

int CVD_Lib::DoSelectDB(const DbStatement& s) {
    if (!DatabaseOpen()) {
        WriteLog("CVD_Lib::DoSelectDB 1");
        WriteLog(databasePath);
        if (DB_Init(databasePath) != 1)
            return 0;
    }
    std::vector<DbRow> rows;
    if (!db->Query(s, rows)) {
        CloseDB();
        return 0;
    }
    int added = 0;
    for (const DbRow& r : rows) {
        if (r.size() < 4 || !r[3])
            continue;
        const std::string file = DiskPath(JoinFolder(r) + *r[3]);
        if (!FileExists(file))
            continue;
        PARTNAME hit;
        hit.text2 = FileNamePart(file);
        hit.text3 = WithSlash(SlashForm(LibrarySubPath(BackslashForm(DirPart(file)) + "\\", updateKind)));
        selectionHits.push_back(std::move(hit));
        ++added;
    }
    CloseDB();
    return added;
}

namespace {

int ChangerSelection(CVD_Lib& lib, const std::string& changeFolder, const std::string& style,
                     const SelectionContext& ctx) {
    if (NoStyle(style))
        return 0;
    const std::string base = "/CHANGER/" + changeFolder + "/";
    const std::vector<std::string> values = ctx.StyleValues(style);
    if (values.empty())
        return 0;
    const std::string baseDisk = WithSlash(lib.DiskPath(base));
    const std::vector<DirEntry> entries = ListFolder(baseDisk);
    for (const auto& v : values) {
        const std::string half = ToHalfWidth(v);
        PARTNAME hit;
        hit.text1 = "0";
        hit.text2 = half;
        for (const DirEntry& e : entries)
            if (e.isDir && !half.empty() && e.name.find(half) == 2) {
                hit.text3 = base + e.name + "/";
                break;
            }
        lib.selectionHits.push_back(std::move(hit));
    }
    return int(values.size());
}

} // namespace

int CVD_Lib::SelectDB(const std::string& category, const std::string& subcategory, int kind,
                      bool popularityOrder, const std::string& style) {
    ClearHitList(selectionHits);
    SelectionContext ctx{*this, kind};
    if (kind == 2)
        return ChangerSelection(*this, category, style, ctx);
    updateKind = kind;
    const std::vector<std::string> folders = ctx.SelectionFolders(category, subcategory);
    const bool styleFilter = !NoStyle(style);
    const std::vector<std::string> styles = ctx.StyleValues(style);
    const bool folderPath = subcategory == "FolderPath";
    const std::string columns = "SELECT p.\"フォルダ名\", p.\"フォルダ名2\", p.\"フォルダ名3\", "
                                "p.\"ファイル名\" FROM PartsInfo p";
    if (popularityOrder) {
        DbStatement s;
        s.sql = columns + " LEFT JOIN PopInfo q ON p.\"ファイル名\" = q.\"ファイル名\"";
        ctx.SelectionCondition(s, category, subcategory, folderPath,
                               styleFilter ? &styles : nullptr);
        s.sql += " ORDER BY q.\"件数\" DESC, p.\"ファイル名\"";
        if (DoSelectDB(s) > 0)
            return int(selectionHits.size());
    }
    if (styleFilter) {
        DbStatement s;
        s.sql = columns;
        ctx.SelectionCondition(s, category, subcategory, folderPath, &styles);
        s.sql += " ORDER BY p.\"フォルダ名3\", p.\"ファイル名\"";
        DoSelectDB(s);
    } else {
        for (const auto& f : folders)
            ctx.ScanFolderFiles(f);
    }
    return int(selectionHits.size());
}

int CVD_Lib::SelectFile(const std::string& listPath, int kind, bool popularityOrder,
                        const std::string& style) {
    ClearHitList(selectionHits);
    SelectionContext ctx{*this, kind};
    const std::string upperEnd =
        UpperAscii(listPath.size() >= 4 ? listPath.substr(listPath.size() - 4) : listPath);
    int skip = upperEnd == ".TXT" ? 2 : upperEnd == ".DAT" ? 1 : 0;
    std::ifstream in(ResolveCase(listPath), std::ios::binary);
    if (in) {
        std::stringstream all;
        all << in.rdbuf();
        std::istringstream lines(TextFileToUtf8(all.str()));
        for (std::string line; std::getline(lines, line);) {
            if (skip > 0) {
                --skip;
                continue;
            }
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ' ||
                                     line.back() == '\t' || line.back() == '\n'))
                line.pop_back();
            line = BackslashForm(line);
            const auto cut = line.rfind('\\');
            if (cut == std::string::npos)
                continue;
            std::string folder = line.substr(0, cut + 1);
            while (folder.size() >= 2 && folder[folder.size() - 2] == '\\')
                folder.pop_back();
            const std::string rel = LibrarySubPath(folder, kind);
            const std::string file = DiskPath(rel + line.substr(cut + 1));
            if (line.size() == cut + 1 || !FileExists(file))
                continue;
            PARTNAME hit;
            hit.text1 = "0";
            hit.text2 = FileNamePart(file);
            hit.text3 = ctx.Relative(DirPart(file) + "/");
            selectionHits.push_back(std::move(hit));
        }
    }
    if ((popularityOrder || !NoStyle(style)) && (kind == 0 || kind == 1)) {
        // Put the list in the catalogue's order, keeping only the files the statement names.
        std::map<std::string, std::pair<std::string, std::string>> byName;
        // A name the list holds twice keeps the folder of its later line.
        for (const auto& h : selectionHits)
            byName.insert_or_assign(
                UpperAscii(h.text2),
                std::make_pair(h.text3, h.text1.empty() ? std::string("0") : h.text1));
        const std::vector<std::string> styles = ctx.StyleValues(style);
        DbStatement s;
        s.sql = "SELECT p.\"ファイル名\" FROM PartsInfo p";
        if (popularityOrder)
            s.sql += " LEFT JOIN PopInfo q ON p.\"ファイル名\" = q.\"ファイル名\"";
        s.sql += " WHERE instr(upper(p.\"フォルダ名\"), upper(?)) > 0";
        s.values.push_back(std::string(kind == 0 ? "\\PARTS\\" : "\\TEXTURE\\"));
        if (!styles.empty()) {
            s.sql += " AND p.\"スタイル\" IN (";
            for (std::size_t i = 0; i < styles.size(); ++i) {
                s.sql += i ? ", ?" : "?";
                s.values.push_back(NormalizeSearchText(styles[i].substr(0, 128)));
            }
            s.sql += ")";
        }
        s.sql += popularityOrder ? " ORDER BY q.\"件数\" DESC, p.\"ファイル名\""
                                 : " ORDER BY p.\"ファイル名\"";
        std::vector<DbRow> rows;
        if (EnsureOpen() && db->Query(s, rows)) {
            HitList reordered;
            for (const DbRow& r : rows) {
                if (!r[0])
                    continue;
                const auto it = byName.find(UpperAscii(*r[0]));
                if (it == byName.end())
                    continue;
                const std::string file = ResolveCase(commonDataDir + it->second.first + *r[0]);
                if (FileExists(file)) {
                    PARTNAME hit;
                    hit.text1 = it->second.second;
                    // The name as it is on disk, as every other selection gives it: the caller
                    // opens the file by this name, and names on disk keep their case.
                    hit.text2 = FileNamePart(file);
                    hit.text3 = it->second.first;
                    reordered.push_back(std::move(hit));
                }
                byName.erase(it); // a name listed in several rows is listed once
            }
            selectionHits = std::move(reordered);
        }
        CloseDB();
    }
    return int(selectionHits.size());
}

} // namespace corelink
