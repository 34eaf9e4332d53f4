#include "materials/PaletteFolders.h"

#include <channel/CommandForm_pending.h>

#include "materials/MainWindow_navi.h"
#include "materials/MainWindow_palette_extras.h"
#include "materials/MaterialsState.h"
#include "materials/NaviModes.h"
#include "materials/PaletteItems.h"
#include "materials/PaletteTabs.h"
#include "parts/MainWindow_replace.h"
#include "shell/ShellState.h"

#include <shell/KxRegistClass.h>
#include <shell/QW_FileInfo.h>
#include <shell/QW_UTIL.h>
#include <shell/UserStore.h>
#include <shell/globals.h>
#include <tlos/acp.h>
#include <tlos/atomic_file.h>
#include <tlos/file_lock.h>
#include <tlos/list_file.h>
#include <tlos/paths.h>
#include <ui/PaletteClass.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tessaline::MainWindow {

namespace {
// List files are small; anything larger is not one of ours and is not read.
constexpr qint64 kListFileLimit = 1 << 20;

// Empty when the data folder is not set, so no caller builds a path relative to nowhere.
QString Data(const QString& sub) {
    const QString data = KxRegist().DataDir();
    return data.isEmpty() ? QString() : data + sub;
}

QString Upper(const QString& s) { return QDir::fromNativeSeparators(s).toUpper(); }

// The lines of a list file in the system code page, at most `limit` (0: all); false when it
// cannot be read.
bool ReadLines(const QString& path, QStringList& lines, int limit) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kListFileLimit)
        return false;
    const QByteArray text = f.read(kListFileLimit + 1);
    if (text.size() > kListFileLimit)
        return false;
    for (const std::string& line : platform::ReadListLines(
             std::string_view(text.constData(), size_t(text.size())), size_t(limit)))
        lines.append(QString::fromStdString(acp::Decode(line)));
    return true;
}

// A list entry written on Windows names its file with "\" and in any letter case.
QString LocalPath(const QString& entry) {
    if (!entry.contains(u'\\'))
        return entry;
    const std::string p = platform::ResolveCase(platform::NormalizeForeignPath(entry.toStdString()));
    return QString::fromStdString(p);
}
} // namespace

QString GetSpecialFolder(int16_t kind, int16_t folderType) {
    auto list = [&](const char* name) {
        const QString folder = Data(kind == 1 ? QStringLiteral("TEXTURE/") : QStringLiteral("PARTS/"));
        return folder.isEmpty() ? QString() : UserCopyOf(folder + QString::fromLatin1(name));
    };
    switch (folderType) {
    case 0:
        // The favourites are the user's: in an installed suite they live in the user's folder.
        switch (kind) {
        case 0: return UserFolderOf(Data(QStringLiteral("COLOR/99MYCOL")));
        case 1: return UserFolderOf(Data(QStringLiteral("TEXTURE/99MYTX")));
        case 2: return UserFolderOf(Data(QStringLiteral("PARTS/Zore/99MYPRTS")));
        case 3: return UserFolderOf(Data(QStringLiteral("Changer/外装/99MyStyle")));
        case 4: return UserFolderOf(Data(QStringLiteral("Changer/内装/99MyStyle")));
        case 5: return Data(QStringLiteral("LightAndBack"));
        default: return QString();
        }
    case 1:
        return kind == 1 || kind == 2 ? list("HISTORY.DAT") : QString();
    case 2:
        return kind == 2 && HasStyleFolder() ? Data(QStringLiteral("PARTS/Zore/98STYLE")) : QString();
    case 3:
        return kind == 1 || kind == 2 ? list("SEARCH_DC.DAT") : QString();
    case -1:
        return kind == 1 || kind == 2 ? list("SEARCH.DAT") : QString();
    default:
        return QString();
    }
}

int32_t GetCategoryRank(int32_t category) {
    static const int32_t ranks[] = {-1, 80, 30, 10, 20, 40, -1, 70, 60, 50};
    return category >= 0 && category <= 9 ? ranks[category] : -1;
}

bool IsCategoryRankLower(int32_t a, int32_t b) { return GetCategoryRank(a) < GetCategoryRank(b); }

bool IsHiddenPartsFolder(const QString& path) {
    const QString p = Upper(path);
    return !p.isEmpty() && (p == Upper(Data(QStringLiteral("PARTS/Kigo"))) ||
                            p == Upper(Data(QStringLiteral("PARTS/Expired"))));
}

bool HasStyleFolder() { return QFileInfo(Data(QStringLiteral("PARTS/Zore/98STYLE"))).isDir(); }

int16_t ChkSpecialFolder(int16_t kind, const QString& path) {
    const QString p = Upper(path);
    if (kind == 0 || kind == 1 || kind == 3 || kind == 4) {
        // The user's copy of the favourites, or the shared folder it stands for, as the data
        // folder's listing meets it.
        const QString own = GetSpecialFolder(kind, 0);
        return p == Upper(own) || p == Upper(SharedPathOf(own)) ? 0 : -1;
    }
    if (kind == 2) {
        if (GetPartsCategory(path) == -1)
            return -1;
        if (p.endsWith(QLatin1String("98STYLE")))
            return 1;
        if (p.endsWith(QLatin1String("99MYPRTS")))
            return 0;
    }
    return -1;
}

void AddPaletteHistory(int16_t kind, const QString& path) {
    if (kind == 1 || kind == 2)
        WriteHistoryFile(GetSpecialFolder(kind, 1), path);
}

namespace {
// Reads a history list, lets `change` edit its lines and writes it back, all under the list's
// lock: two programs changing it at once would otherwise each write back what they read, and one
// change would be lost.
template <typename Change> void ChangeHistoryFile(const QString& list, Change change) {
    if (list.isEmpty())
        return;
    const std::string file = QFile::encodeName(list).toStdString();
    // The lock lies beside the list: its folder first.
    QDir().mkpath(QFileInfo(list).absolutePath());
    const platform::FileLock lock(file);
    QStringList lines;
    if (!lock.Locked() || (QFileInfo::exists(list) && !ReadLines(list, lines, kHistoryLines)))
        return;
    change(lines);
    std::vector<std::string> entries;
    for (const QString& l : lines) {
        bool lossy = false;
        entries.push_back(acp::Encode(l.toStdString(), &lossy));
    }
    // Written whole into place, so a failed write leaves the old list rather than half a file.
    platform::WriteFileAtomic(file, platform::WriteListLines(entries));
}
} // namespace

void WriteHistoryFile(const QString& list, const QString& path) {
    // A name holding a line end cannot be one line of the list: it would come back as two
    // entries, neither of them the file. Nor can a name the list's code page cannot hold: its
    // line would name another file, never match the name again and push a real entry out at
    // every placement.
    std::string encoded;
    if (path.isEmpty() || !platform::IsListEntry(path.toStdString()) ||
        !acp::TryEncode(path.toStdString(), encoded))
        return;
    ChangeHistoryFile(list, [&](QStringList& lines) {
        const int found = int(std::find_if(lines.begin(), lines.end(),
                                           [&](const QString& l) {
                                               return l.compare(path, Qt::CaseInsensitive) == 0;
                                           }) -
                              lines.begin());
        if (found < lines.size()) {
            lines.move(found, 0);
        } else {
            lines.prepend(path);
            while (lines.size() > kHistoryLines)
                lines.removeLast();
        }
    });
}

void RemoveFromHistory(int16_t kind, const QString& path) {
    const QString list = GetSpecialFolder(kind, 1);
    if (QFileInfo::exists(list))
        ChangeHistoryFile(list, [&](QStringList& lines) { lines.removeAll(path); });
}

void AddListFileEntry(const QString& path, int32_t index) {
    PaletteClass& m = PaletteModel();
    m.SetCurFileNum(m.CurFileNum() + 1);
    QString folder;
    QString name;
    QW_UTIL::SplitPath(path, folder, name);
    m.SetCurFilePathNo(index, -1);
    m.SetCurMargePathNo(index, 0);
    m.SetCurFileName(index, name);
    m.SetCurAbsolutePath(index, folder);
    m.SetCurFileFormat(index, QW_FileInfo::GetFileKind(path));
    m.SetCurFileWidth(index, 0);
    m.SetCurFileHeight(index, 0);
    m.SetCurFileBits(index, 0);
    m.SetCurFileLength(index, 0);
}

void ListFilesFromListFile(const QString& list) {
    PaletteClass& m = PaletteModel();
    m.SetCurFileNum(0);
    QStringList lines;
    ReadLines(list, lines, 0);
    int32_t n = 0;
    for (const QString& line : lines) {
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QString path = LocalPath(line);
        // Only existing files, named by a whole path: a relative name would be read against
        // wherever the program happens to run.
        if (!QDir::isAbsolutePath(path) || !QFileInfo(path).isFile())
            continue;
        AddListFileEntry(path, n++);
    }
    KeepPageWithin(n);
}

void KeepPageWithin(int32_t n) {
    PaletteClass& m = PaletteModel();
    if (m.CurPopupItemFilePt() > n - 1)
        m.SetCurPopupItemFilePt(0);
    if (m.CurPopupItemSelFile() > n - 1)
        m.SetCurPopupItemSelFile(-1);
    Materials().PalFilePt = m.CurPopupItemFilePt();
    Materials().PalSelFile = m.CurPopupItemSelFile();
}

void ListUsedTextures() {
    PaletteClass& m = PaletteModel();
    // The model's textures first; the file table is emptied once they are known.
    const std::vector<CommandForm::UsedTexture> textures = CommandForm::CollectUsedTextureFiles();
    m.SetCurFileNum(0);
    auto& table = Materials().UsedTextureTable;
    table.clear();
    int32_t n = 0;
    for (const CommandForm::UsedTexture& used : textures) {
        table.push_back({used.Index, used.Path});
        AddListFileEntry(used.Path, n++);
    }
    KeepPageWithin(n);
}

int16_t CountSearchResultFiles() {
    if (!IsLibraryPalette(Shell().PaletteType))
        return 0;
    const int16_t kind = GetPaletteKindIndex(Shell().PaletteType);
    int16_t n = 0;
    for (int16_t type : {int16_t(-1), int16_t(3)})
        if (QFileInfo(GetSpecialFolder(kind, type)).isFile())
            ++n;
    return n;
}

int16_t GetMyTabPos(int16_t kind) { return kind == 1 || kind == 2 ? CountSearchResultFiles() : 0; }

int16_t GetPaletteKindIndex(PaletteKind type) {
    const int16_t index = Traits(type).index;
    return index >= 0 ? index : int16_t(StoredNumber(type) - 1);
}

void SetMyTabCurrent() {
    PaletteClass& m = PaletteModel();
    for (int16_t t = 0; t < m.TabNum(); ++t)
        if (m.TabPath(t, 0).contains(QLatin1String("99MY"))) {
            SelectPaletteTab(t);
            return;
        }
    // No favourites tab: the current tab stays.
}

bool IsInternetSearchTab() {
    if (!IsLibraryPalette(Shell().PaletteType))
        return false;
    return PaletteModel().TabPos() == GetTabIndexFromCaption(QStringLiteral("ｲﾝﾀｰﾈｯﾄ検索"));
}

bool IsSearchResultTab() {
    return PaletteModel().TabPos() == GetTabIndexFromCaption(QStringLiteral("検索結果"));
}

int32_t GetPalInfoFileLength() {
    if (Materials().PalSelFile < 0)
        return 0;
    return PaletteModel().CurFileLength(Materials().PalSelFile);
}

} // namespace tessaline::MainWindow
