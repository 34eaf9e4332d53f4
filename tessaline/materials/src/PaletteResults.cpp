// The palette's listings from the catalogue: the saved search results and the internet results,
// with the cache of the internet results' thumbnail paths and the rule that an unchanged query
// keeps the table as it is.
#include "materials/FamilyCombos.h"
#include "materials/MaterialsState.h"
#include "materials/PaletteItems.h"

#include "materials/MainWindow_navi.h"
#include "shell/ShellState.h"
#include "ui/SRCH_MAIN.h"

#include <controls/CMB3DCR3.h>
#include <shell/KxRegistClass.h>
#include <shell/MainWindow_controls.h>
#include <shell/QW_FileInfo.h>
#include <shell/globals.h>
#include <shell/qw_main/settings.h>
#include <tlos/atomic_file.h>
#include <ui/PaletteClass.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tessaline::MainWindow {

// The query that the file table was last filled from. ListPalResults compares a new request with
// it; a palType of None matches no real palette, so it marks the query as forgotten.
struct LastResultQueryValues {
    PaletteKind palType = PaletteKind::None;
    QString tab, word, family, netWord;
    int32_t kind = 0;
    int16_t sort = 0;
};

namespace {
LastResultQueryValues& Last() {
    return Made(Materials().LastResultQuery);
}

void SplitPath(const QString& path, QString& folder, QString& name) {
    // The later of the two separators wins, and it stays with the folder: "a\b/c.jpg" gives "a\b/"
    // and "c.jpg". Without a separator cut is -1, so the folder is empty and the whole path is the
    // name.
    const int cut = int(std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')));
    folder = path.left(cut + 1);
    name = path.mid(cut + 1);
}

QStringList ReadCache(const QString& path) {
    QFile f(path);
    QStringList lines;
    // The cache is ours, but it sits in a shared folder: a huge one is not read.
    if (!f.open(QIODevice::ReadOnly) || f.size() > (int64_t(4) << 20))
        return lines;
    // The written file ends in a line break, so the split yields one empty entry after the last
    // path: 2 hits give 4 entries, the count, two paths and the empty one.
    for (const QByteArray& l : f.readAll().split('\n'))
        lines << QString::fromUtf8(l).remove(u'\r');
    return lines;
}
} // namespace

// Each palette type has a cache file of its own, told apart by the number in the extension.
QString GetNetResultCachePath() {
    const QString folder = Shell().TempWorkDir.isEmpty() ? QDir::tempPath() : Shell().TempWorkDir;
    return QDir(folder).filePath(QStringLiteral("internetSearchResult.") +
                                 QString::number(StoredNumber(Shell().PaletteType)));
}

// The file records a hit count but no search word, so two searches with equally many hits look
// alike to OpenResultList. Removing the file makes the next internet listing ask for its paths
// again.
void ClearNetResultCache() {
    QFile::remove(GetNetResultCachePath());
    ForgetLastResultQuery();
    Last().netWord.clear();
}

// Clearing the type alone is enough to make the next ListPalResults query again. Sort and family
// stay, so that relisting does not reset the scroll position unless one of them has changed.
void ForgetLastResultQuery() {
    Last().palType = PaletteKind::None;
}

void ResetPalScroll() {
    PaletteClass& m = PaletteModel();
    m.SetCurPopupItemSelFile(-1);
    m.SetCurPopupItemFilePt(0);
}

QString GetFamilyNameText(PaletteKind paltype) {
    MainWindowControls& c = Controls();
    controls::CMB3DCR3* combo = paltype == PaletteKind::Textures ? c.FamilyComboTex
                                : paltype == PaletteKind::Parts  ? c.FamilyComboPrt
                                                                 : nullptr;
    if (!combo)
        return QString();
    // Only the first entry stands for everything: a combo with no entry chosen has no family.
    return combo->ListIndex() == 0 ? QStringLiteral("すべて") : GetFamilyEntryText(combo->ListIndex());
}

// Gives -1 when the palette's popularity box is checked, and 0 when it is not or the palette has
// no such box.
int16_t GetSortType(PaletteKind paltype) {
    MainWindowControls& c = Controls();
    QCheckBox* box = paltype == PaletteKind::Textures ? c.PopularitySortCheckTex
                     : paltype == PaletteKind::Parts  ? c.PopularitySortCheckPrt
                                                      : nullptr;
    return box && box->isChecked() ? int16_t(-1) : int16_t(0);
}

// Runs the query and returns its hit count. The cache is read only for list mode 2, the internet
// results; cached tells the caller whether its paths may be used.
int32_t OpenResultList(const QString& caption, const QString& keyword, int16_t kind, int16_t sort,
                       const QString& family, int16_t listMode, QStringList& cache, bool& cached) {
    const int32_t n =
        SRCH_MAIN::SelectResultList(caption, keyword, kind, sort, family, listMode);
    // The internet results' thumbnail paths are kept for as long as the hit count stays.
    cache.clear();
    cached = false;
    if (listMode == 2) {
        cache = ReadCache(GetNetResultCachePath());
        // Entry 0 must equal the new count and at least n paths must follow, so that reading
        // cache[i + 1] stays in range up to the last hit. With n = 3 that takes 4 entries or more.
        cached = !cache.isEmpty() && cache[0].toInt() == n && cache.size() > n;
    }
    return n;
}

void ListPalResults(const QString& caption, const QString& keyword, int16_t kind, int16_t sort,
                    const QString& family, int16_t listMode) {
    PaletteClass& m = PaletteModel();
    LastResultQueryValues& last = Last();
    const QString word = listMode == 2 ? SRCH_MAIN::GetLastSearchWord(kind) : QString();
    // The table is kept only if palette, tab, popup item and every query value are unchanged. An
    // empty table never qualifies, so a query without hits is asked again each time.
    if (Shell().PaletteType == last.palType && m.CurFileNum() > 0 && m.TabPos() == m.PrevTabPos() &&
        m.CurPopupItemPos() == m.PrevPopupItemPos(m.TabPos()) && caption == last.tab &&
        keyword == last.word && kind == last.kind && sort == last.sort && family == last.family &&
        (listMode != 2 || word == last.netWord))
        return;
    m.SetCurFileNum(0);
    // This has to compare before the new values are stored in last. A new internet word resets the
    // scroll only within the same palette type; a new caption or keyword alone does not.
    if (sort != last.sort || family != last.family ||
        (listMode == 2 && Shell().PaletteType == last.palType && word != last.netWord))
        ResetPalScroll();
    QStringList cache;
    bool cached = false;
    const int32_t n = OpenResultList(caption, keyword, kind, sort, family, listMode, cache, cached);
    m.SetCurFileNum(n);
    last.palType = Shell().PaletteType;
    last.tab = caption;
    last.word = keyword;
    last.kind = kind;
    last.sort = sort;
    last.family = family;
    // Other list modes leave the remembered internet word as it was.
    if (listMode == 2)
        last.netWord = word;
    // Collects the lines of the cache file, the count first and then one path per hit.
    QStringList written{QString::number(n)};
    for (int32_t i = 0; i < n; ++i) {
        QString name, folder;
        if (listMode == 2) {
            const QString path = cached ? cache[i + 1] : SRCH_MAIN::GetThumbnailPath(i);
            written << path;
            SplitPath(path, folder, name);
        } else {
            int32_t number = 0;
            SRCH_MAIN::GetResultAt(i, number, name, folder, 2);
            // The catalogue's folder is taken as relative to the data folder, with its backslashes
            // turned into forward slashes.
            folder = KxRegist().DataDir() + QString(folder).replace(u'\\', u'/');
        }
        m.SetCurFilePathNo(i, -1);
        m.SetCurMargePathNo(i, 0);
        m.SetCurFileName(i, name);
        m.SetCurAbsolutePath(i, folder);
        m.SetCurFileFormat(i, QW_FileInfo::GetFileKind(name));
        m.SetCurFileWidth(i, 0);
        m.SetCurFileHeight(i, 0);
        m.SetCurFileBits(i, 0);
        m.SetCurFileLength(i, 0);
    }
    // Paths that came from the cache are not written back.
    if (listMode == 2 && !cached) {
        QByteArray data;
        for (const QString& l : written)
            data += l.toUtf8() + "\r\n";
        platform::AtomicFile f(GetNetResultCachePath().toStdString());
        // Commit follows only a successful write. A failure here goes unreported, as the table is
        // already filled.
        if (f.ok() && f.Write(data.constData(), size_t(data.size())))
            f.Commit();
    }
}

} // namespace tessaline::MainWindow

// LastResultQueryValues is defined in this file, so the delete stands here, where the type is
// complete and its strings are destroyed properly.
template <>
void tessaline::StateDeleter<tessaline::MainWindow::LastResultQueryValues>::operator()(
    tessaline::MainWindow::LastResultQueryValues* p) const {
    delete p;
}
