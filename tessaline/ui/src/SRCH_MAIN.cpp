/*
 * Searches the parts and texture catalogues through Corelink.dll and keeps the results in list
 * files. One shared state holds the kind, folder and counts: SetSearchKind must fill it before
 * RunSearch, which updates the database, searches and writes the lists. SelectResultList then has
 * the library load from the database or from one of those files, and the getters read single
 * results by index. The library functions are looked up by name at each call, and a missing one
 * gives 0, an empty value or no action. The search words and the option are kept in the registry,
 * apart from the lists.
 */
#include "ui/SRCH_MAIN.h"

#include "materials/Srch_Progress.h"
#include "ui/UiState.h"

#include <corelink/Corelink.h>
#include <kx3d/kx3d.h>
#include <qtforms/rt_msgbox.h>
#include <shell/KxRegistClass.h>
#include <shell/UserStore.h>
#include <tlos/acp.h>
#include <tlos/atomic_file.h>
#include <tlos/dynlib.h>
#include <tlos/file_lock.h>
#include <tlos/list_file.h>

#include <QDir>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace tessaline::SRCH_MAIN {

// The catalogue search under way: its kind, folder and what it found.
struct SearchValues {
    int16_t kind = 0;
    // Serves as the folder name below the data folder and as the start of registry value names.
    QString kindWord;
    QString folder;
    int32_t found = 0;
    int32_t foundDC = 0;
    int16_t dialogState = 0;
    // Set only when VD_Init was found and called, so a failed start is tried again by the next
    // EnsureSearchStarted.
    bool started = false;
};

namespace {

SearchValues& S() {
    return Made(Ui().Search);
}

// The library's function of that name, null when the library or the function is missing.
void* Lookup(const char* name) {
    // The library is loaded once, at the first lookup; a failed load is remembered too and not
    // tried again.
    static platform::HMODULE lib = platform::LoadLibrary("Corelink.dll");
    return lib ? platform::GetProcAddress(lib, name) : nullptr;
}
// Makes VD_FN(VD_Init) a lookup of "VD_Init" cast to the type of its declaration. The cast checks
// nothing, so the declaration must match what the library exports.
#define VD_FN(name) (reinterpret_cast<decltype(&::name)>(Lookup(#name)))

QByteArray U8(const QString& s) { return s.toUtf8(); }

// A library text out of its buffer: cut at the first NUL.
QString FromBuffer(const std::vector<char>& buf) {
    // The length is bounded by the buffer, so a text that fills it without a closing NUL is still
    // read within its end.
    return QString::fromUtf8(buf.data(), int(strnlen(buf.data(), buf.size())));
}

// A hit's name or folder as the result list holds it: NULs read as blanks, trailing blanks
// dropped.
QString ListPart(std::vector<char>& buf) {
    for (char& ch : buf)
        if (ch == '\0')
            ch = ' ';
    QString s = QString::fromUtf8(buf.data(), int(buf.size()));
    while (s.endsWith(u' '))
        s.chop(1);
    return s;
}

QString KindWordOf(int16_t kind) {
    return kind == 0 ? QStringLiteral("PARTS") : kind == 1 ? QStringLiteral("TEXTURE") : QString();
}

// Number 3 gives "TEXTUREHistory03" for textures and "History03" otherwise. The kind comes from
// the shared state, so SetSearchKind must have run.
QString HistoryName(int i) {
    const QString stem = S().kindWord == QLatin1String("TEXTURE") ? QStringLiteral("TEXTUREHistory")
                                                                  : QStringLiteral("History");
    return stem + QStringLiteral("%1").arg(i, 2, 10, QChar(u'0'));
}

QString OptionName() { return S().kindWord + QStringLiteral("DcCheck"); }

QString ReadText(int32_t key, const QString& name, bool& present) {
    // Tells a missing value from an empty one: both return an empty text, but LoadSearchHistory
    // stops at the first and skips the second.
    present = Kxi_RegCheckValue(key, U8(name).constData()) == 0;
    if (!present)
        return QString();
    QString text;
    EngineRegistry::GetValueText(key, U8(name).constData(), text);
    return text;
}

// Writes a result list in the system code page with CR LF line ends, in one step; a list that
// cannot be written is named in a message and left as it was.
bool WriteList(const QString& path, const QStringList& lines) {
    // A result whose name holds a line end cannot be one line of the list and is left out.
    std::vector<std::string> entries;
    for (const QString& line : lines)
        entries.push_back(acp::Encode(line.toStdString()));
    const std::string data = platform::WriteListLines(entries);
    // A relative path means the data folder is not set: it would land in the current folder.
    if (QDir::isAbsolutePath(path)) {
        // Under the lock the palettes change their lists with.
        const platform::FileLock lock(QFile::encodeName(path).toStdString());
        platform::AtomicFile f(path.toStdString());
        if (f.ok() && f.Write(data) && f.Commit())
            return true;
    }
    rt::MsgBox(QStringLiteral("検索結果を保存できませんでした。\n") + path, 48, QString());
    return false;
}

} // namespace

bool IsSearchEnabled() { return true; }

void InitSearch(const QString& identifier, const QString& databasePath, intptr_t window) {
    if (auto fn = VD_FN(VD_Init)) {
        fn(U8(identifier).constData(), U8(databasePath).constData(), uint32_t(window));
        S().started = true;
    }
}

bool IsSearchStarted() { return S().started; }

void TerminateSearch() {
    if (!IsSearchStarted())
        return;
    if (auto fn = VD_FN(VD_Terminate))
        fn();
    // Cleared even when VD_Terminate is missing, so the next use starts the search anew.
    S().started = false;
}

QString CatalogueDatabase() {
    // The library keeps the catalogue up to date as the folders change: the user's own copy
    // where the data folder is not the user's to write.
    return UserCopyOf(KxRegist().DataDir() + QStringLiteral("PARTS/index.mdb"));
}

void EnsureSearchStarted() {
    // Once started, the database given to the first InitSearch stays in use; the default catalogue
    // is opened only when nobody has started it.
    if (!S().started)
        InitSearch(QStringLiteral("258"), CatalogueDatabase(), 0);
}

void SetSearchKind(int16_t kind) {
    SearchValues& s = S();
    s.kind = kind;
    // Another kind keeps the word of the kind before: after 1, a kind of 5 still gives the TEXTURE
    // folder.
    if (kind == 0 || kind == 1)
        s.kindWord = KindWordOf(kind);
    const QString data = KxRegist().DataDir();
    // The parts are joined without a separator, so the data folder must end in one: "D:/kx/" gives
    // "D:/kx/PARTS/". The empty folder is what RunSearch tests for.
    s.folder = data.isEmpty() ? QString() : data + s.kindWord + u'/';
}

QString GetSearchCaption() {
    return S().kind == 0 ? QStringLiteral("パーツ検索")
           : S().kind == 1 ? QStringLiteral("テクスチャ検索")
                           : QString();
}

QString GetSearchFolder() { return S().folder; }
int32_t GetFoundCount() { return S().found; }
int32_t GetFoundCountDC() { return S().foundDC; }
int16_t GetDialogState() { return S().dialogState; }
void SetDialogState(int16_t state) { S().dialogState = state; }

void LoadSearchHistory(QStringList& list, int32_t& option) {
    const int32_t key = Kxi_RegOpenKey("Search");
    const QByteArray optionName = U8(OptionName());
    if (Kxi_RegCheckValue(key, optionName.constData()) != 0) {
        // A first run stores the option as 0, so later reads find a value.
        Kxi_RegSetValueLong(key, optionName.constData(), 0);
        option = 0;
    } else {
        int32_t v = 0;
        Kxi_RegGetValueLong(key, optionName.constData(), &v);
        option = v;
    }
    list = QStringList();
    // The list has 26 entries whatever was stored; at most 25 words are read, so the last one
    // stays empty.
    for (int i = 0; i < 26; ++i)
        list << QString();
    int next = 0;
    for (int i = 0; i <= 24; ++i) {
        bool present = false;
        const QString word = ReadText(key, HistoryName(i), present);
        // Reading ends at the first missing number: without History02, a stored History03 is not
        // seen.
        if (!present)
            break;
        // Empty words are closed up: "a", "" and "b" give entries 0 and 1 as "a" and "b".
        if (!word.isEmpty())
            list[next++] = word;
    }
    Kxi_RegCloseKey(key);
}

void SaveSearchHistory(const QStringList& list, int32_t option, int32_t last) {
    const int32_t key = Kxi_RegOpenKey("Search");
    Kxi_RegSetValueLong(key, U8(OptionName()).constData(), option);
    // The last index is included, so 2 writes three words. Values stored beyond it are not
    // deleted.
    for (int32_t i = 0; i <= last && i < list.size(); ++i)
        Kxi_RegSetValueString(key, U8(HistoryName(i)).constData(), U8(list[i]).constData());
    Kxi_RegCloseKey(key);
}

QString GetLastSearchWord(int16_t textureFlag) {
    const int32_t key = Kxi_RegOpenKey("Search");
    bool present = false;
    // The flag chooses the name directly, so this works before any SetSearchKind.
    const QString word = ReadText(
        key, textureFlag != 0 ? QStringLiteral("TEXTUREHistory00") : QStringLiteral("History00"),
        present);
    Kxi_RegCloseKey(key);
    return word;
}

void RunSearch(const QString& word, int32_t option) {
    EnsureSearchStarted();
    SearchValues& s = S();
    const QString list = UserCopyOf(s.folder + QStringLiteral("SEARCH.DAT"));
    // Without a data folder the library would index and write relative to the current folder.
    if (s.folder.isEmpty()) {
        s.found = 0;
        WriteList(list, {});
        return;
    }
    // The update comes before the find, so that the search sees the folders as they are now.
    if (auto update = VD_FN(VD_UpdateDB))
        update(U8(s.folder).constData(), s.kind);
    auto find = VD_FN(VD_FindDB);
    s.found = find ? find(U8(word).constData(), U8(s.folder).constData(), s.kind, option) : 0;
    QStringList lines{QStringLiteral("#検索結果：") + word};
    auto getAt = VD_FN(VD_GetAt);
    // Without VD_GetAt the list holds only its heading line, even when hits were counted.
    for (int32_t i = 0; getAt && i < s.found; ++i) {
        std::vector<char> name(512, '\0'), folder(512, '\0');
        getAt(i, nullptr, name.data(), folder.data(), VD_LIST_CATALOGUE);
        // Folder and name are joined as they come, so the separator has to be part of the folder
        // text.
        lines << ListPart(folder) + ListPart(name);
    }
    // Only option 1 goes on to the internet search, and only after the local list was saved.
    // Otherwise foundDC keeps the count of an earlier search.
    if (!WriteList(list, lines) || option != 1)
        return;
    QStringList net{QStringLiteral("#インターネット検索結果：") + word};
    s.foundDC = 0;
    if (auto findDC = VD_FN(VD_FindDC))
        s.foundDC = findDC(U8(word).constData(), 0, s.kind);
    // SelectResultList loads this file for source 2, while SEARCH_DC.DAT below is the list of
    // lines.
    if (auto save = VD_FN(VD_SaveFileDC))
        save(U8(UserCopyOf(s.folder + QStringLiteral("DCSEARCH.dat"))).constData());
    if (s.foundDC > 0)
        Srch_Progress::SearchingProgressStart(s.foundDC, net);
    WriteList(UserCopyOf(s.folder + QStringLiteral("SEARCH_DC.DAT")), net);
}

int32_t SelectResultList(const QString& category, const QString& narrowing, int16_t kind,
                         int16_t sortOrder, const QString& style, int16_t source) {
    // Source 0 is the database, 1 the saved SEARCH.DAT and 2 the saved DCSEARCH.dat; another
    // number returns 0 before the search is started. The category and the narrowing count only for
    // source 0.
    if (source < 0 || source > 2)
        return 0;
    EnsureSearchStarted();
    const QString base = KxRegist().DataDir() + KindWordOf(kind) + u'/';
    switch (source) {
    case 0: {
        auto fn = VD_FN(VD_SelectDB);
        return fn ? fn(U8(category).constData(), U8(narrowing).constData(), kind, sortOrder,
                       U8(style).constData())
                  : 0;
    }
    case 1: {
        auto fn = VD_FN(VD_SelectFile);
        return fn ? fn(U8(UserCopyOf(base + QStringLiteral("SEARCH.DAT"))).constData(), kind, sortOrder,
                       U8(style).constData())
                  : 0;
    }
    default: {
        auto fn = VD_FN(VD_LoadFileDCEx);
        return fn ? fn(U8(UserCopyOf(base + QStringLiteral("DCSEARCH.dat"))).constData(), kind,
                       sortOrder,
                       U8(style).constData())
                  : 0;
    }
    }
}

void GetResultAt(int32_t index, int32_t& number, QString& fileName, QString& folder, int32_t list) {
    std::vector<char> name(512, '\0'), path(512, '\0');
    // The number goes in and comes out, so the caller's value survives when the library function
    // is missing, while both texts then become empty.
    int32_t n = number;
    if (auto fn = VD_FN(VD_GetAt))
        fn(index, &n, name.data(), path.data(), list);
    number = n;
    fileName = FromBuffer(name);
    folder = FromBuffer(path);
    // One leading separator is dropped, so "/chairs/" becomes "chairs/" and can be joined to a
    // base folder.
    if (folder.startsWith(u'\\') || folder.startsWith(u'/'))
        folder.remove(0, 1);
}

QString GetThumbnailPath(int32_t index) {
    QString path;
    if (auto fn = VD_FN(VD_GetThumbnailFile))
        if (char* text = fn(index)) {
            // The returned text belongs to the caller, so it is copied before it is freed.
            path = QString::fromUtf8(text);
            std::free(text);
        }
    // The library answers with the word "NULL" when it has no thumbnail file, and a picture in the
    // kind's own folder stands in. The word is worked out from the kind again, so an unknown kind
    // gives an empty path, not the folder of the kind before.
    if (path == QLatin1String("NULL")) {
        const QString word = KindWordOf(S().kind);
        return word.isEmpty() ? QString() : KxRegist().DataDir() + word + QStringLiteral("/-.BMP");
    }
    return path;
}

void GetItemAttributes(int32_t index, CatalogueAttributes& record) {
    // Each size is the room for the VD_GetAttr text at the same position, so the order and the
    // sizes must stay in step with the call below.
    static constexpr int sizes[18] = {512, 512, 1360, 96, 96, 96, 96, 96, 32,
                                      96,  96,  96,   96, 48, 48, 288, 80, 260};
    std::vector<std::vector<char>> t;
    for (int size : sizes)
        t.emplace_back(size_t(size), '\0');
    if (auto fn = VD_FN(VD_GetAttr))
        fn(index, t[0].data(), t[1].data(), t[2].data(), t[3].data(), t[4].data(), t[5].data(),
           t[6].data(), t[7].data(), t[8].data(), t[9].data(), t[10].data(), t[11].data(),
           t[12].data(), t[13].data(), t[14].data(), t[15].data(), t[16].data(), t[17].data());
    record = CatalogueAttributes();
    record.Comment = FromBuffer(t[2]);
    // The record's attribute order, by the library's text number (from 0); -1 stays empty.
    static constexpr int from[14] = {3, 4, 5, 6, 8, 9, 10, 11, 12, 7, 13, 14, -1, 15};
    for (int i = 0; i < 14; ++i)
        if (from[i] >= 0)
            record.Attribute[size_t(i)] = FromBuffer(t[size_t(from[i])]);
    if (auto fn = VD_FN(VD_GetThumbnail))
        record.Thumbnail = fn(index);
    record.DownloadAddress = FromBuffer(t[17]);
}

int32_t AddToCatalogue(const QString& path) {
    EnsureSearchStarted();
    auto fn = VD_FN(VD_AddParts);
    return fn ? fn(U8(path).constData()) : 0;
}

void CountUpUse(const QString& path) {
    EnsureSearchStarted();
    if (auto fn = VD_FN(VD_CountUp))
        fn(U8(path).constData());
}

int32_t UploadPopularity() {
    // Does not start the search itself: without a started one nothing is sent. The result is 0
    // either way.
    if (IsSearchStarted())
        if (auto fn = VD_FN(VD_UploadPopularity))
            fn();
    return 0;
}

int32_t EstimateOutput(intptr_t window) {
    EnsureSearchStarted();
    auto fn = VD_FN(VD_EstOut);
    // The window handle is passed on as 32 bits.
    return fn ? fn(uint32_t(window)) : 0;
}

// Forgets the started flag without calling VD_Terminate.
void ResetStateForTests() { S() = SearchValues(); }

} // namespace tessaline::SRCH_MAIN

// SearchValues is complete only in this source file, and deleting it needs the complete type.
template <>
void tessaline::StateDeleter<tessaline::SRCH_MAIN::SearchValues>::operator()(
    tessaline::SRCH_MAIN::SearchValues* p) const {
    delete p;
}
