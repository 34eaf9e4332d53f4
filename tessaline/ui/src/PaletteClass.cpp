/*
 * Holds the model behind the palettes: six kinds, each with root folders and tabs, each tab with
 * popup items, and each item with one or more folder paths. Most calls work on the current kind,
 * its current tab and that tab's current item, so those positions must be set first. Folders are
 * added between a Begin and an End call; equal last names merge into one record and End sorts
 * them. The file list is a single one shared by the whole model, while the file count is kept per
 * item. Bad indexes throw a run-time error.
 */
#include "ui/PaletteClass.h"
#include "ui/FeatureSteps.h"

#include "ui/UiState.h"

#include <shell/AppHooks.h>
#include <qtforms/rt_error.h>
#include <shell/QW_UTIL.h>
#include <tlos/acp.h>

#include <QFile>

#include <algorithm>
#include <limits>
#include <memory>

namespace tessaline {

namespace {
[[noreturn]] void OutOfRange() { throw rt::Error(rt::ErrSubscript); }

// The run time's error for a read past the end of a file.
constexpr int32_t kErrInputPastEnd = 62;

// Keeps counts and positions within 16 bits: 32767 passes, 32768 throws an overflow error instead
// of wrapping to a negative number.
int16_t Check16(int v) {
    if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
        throw rt::Error(rt::ErrOverflow);
    return static_cast<int16_t>(v);
}

// The size is compared as a signed int, so a negative index is caught as such. The limit is the
// reserved size, not the count in use, so spare records can be reached.
template <class V> auto& At(V& v, int i) {
    if (i < 0 || i >= static_cast<int>(v.size()))
        OutOfRange();
    return v[static_cast<size_t>(i)];
}

// Folders are matched and ordered by their last path element, exactly and by character code.
QString LastElement(const QString& path) { return QW_UTIL::GetFileNamePart(path); }

bool Greater(const QString& a, const QString& b) {
    return QString::compare(LastElement(a), LastElement(b), Qt::CaseSensitive) > 0;
}

// One pass of neighbour swaps per record after the first, so equal names keep their order.
template <class R> void BubbleSort(std::vector<R>& records, int start, int count) {
    // Records below start and spare ones from count on are not touched. With start 1 and count 4,
    // the first pass compares pairs 1-2 and 2-3, the second just 1-2.
    for (int pass = 1; pass <= count - 1 - start; ++pass)
        for (int k = start; k <= count - 1 - pass; ++k)
            if (Greater(records[size_t(k)].paths[0], records[size_t(k + 1)].paths[0]))
                std::swap(records[size_t(k)], records[size_t(k + 1)]);
}
} // namespace

PaletteClass::PaletteClass() {
    // The tab has to exist first, because SetPopupItemNum reaches its record through the current
    // tab.
    SetTabNum(1);
    SetPopupItemNum(1);
}

// Gives the caption from the tab-name file, or the last element of the fallback path when no file
// is named or it cannot be opened. A file that opens but is empty throws instead of falling back.
QString PaletteClass::GetTabName(const QString& tabNameFile, const QString& fallback) const {
    const QString name = LastElement(fallback);
    QFile f(tabNameFile);
    if (tabNameFile.isEmpty() || !f.open(QIODevice::ReadOnly))
        return name;
    // A tab-name file is a one-line list in the system code page; only its first item counts.
    // A file with nothing in it has no first line to read.
    if (f.atEnd())
        throw rt::Error(kErrInputPastEnd, QStringLiteral("ファイルの終わりを越えて読み込もうとしました。"));
    const QByteArray line = f.readLine(4096);
    const QString text =
        QString::fromStdString(acp::Decode(std::string_view(line.constData(), size_t(line.size()))));
    int i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    auto lineEnd = [&](int from) {
        while (from < text.size() && text[from] != u'\r' && text[from] != u'\n')
            ++from;
        return from;
    };
    // With quotes, "A, B",x gives A, B with its comma. Without them, leading blanks are dropped
    // and the text stops at the first comma, but blanks before that comma stay.
    if (i < text.size() && text[i] == u'"') {
        // Quotes are how a caption keeps its blanks; an unclosed one runs to the line end.
        int end = text.indexOf(u'"', i + 1);
        if (end < 0)
            end = lineEnd(i + 1);
        return text.mid(i + 1, end - i - 1);
    }
    int end = i;
    while (end < text.size() && text[end] != u',' && text[end] != u'\r' && text[end] != u'\n')
        ++end;
    return text.mid(i, end - i);
}

PaletteClass::KindRecord& PaletteClass::KindAt(int16_t kind) {
    if (kind < 0 || kind > 5)
        OutOfRange();
    return kinds_[size_t(kind)];
}
const PaletteClass::KindRecord& PaletteClass::KindAt(int16_t kind) const {
    if (kind < 0 || kind > 5)
        OutOfRange();
    return kinds_[size_t(kind)];
}
PaletteClass::KindRecord& PaletteClass::Kind() { return KindAt(palPos_); }
const PaletteClass::KindRecord& PaletteClass::Kind() const { return KindAt(palPos_); }

// A kind whose table was never made throws even for tab 0. The caller gets a reference into the
// table, which does not survive a later growth of it.
const PaletteClass::TabRecord& PaletteClass::TabOf(const KindRecord& k, int16_t tab) const {
    if (!k.tabsReserved)
        OutOfRange();
    return At(k.tabs, tab);
}
PaletteClass::TabRecord& PaletteClass::Tab(int16_t tab) {
    // The cast is sound because this overload runs on a non-const object that owns the record.
    return const_cast<TabRecord&>(TabOf(Kind(), tab));
}
const PaletteClass::TabRecord& PaletteClass::Tab(int16_t tab) const { return TabOf(Kind(), tab); }
PaletteClass::PopupItemRecord& PaletteClass::Item(int16_t item) {
    return At(Tab(Kind().tabPos).items, item);
}
const PaletteClass::PopupItemRecord& PaletteClass::Item(int16_t item) const {
    return At(Tab(Kind().tabPos).items, item);
}

PaletteClass::PopupItemRecord* PaletteClass::CurItem() {
    return const_cast<PopupItemRecord*>(std::as_const(*this).CurItem());
}
const PaletteClass::PopupItemRecord* PaletteClass::CurItem() const {
    const TabRecord& t = Tab(Kind().tabPos);
    // An empty tab has no current item, and the Cur readers then return a neutral value while the
    // Cur setters for items do nothing. The tab itself must still exist, or Tab throws.
    if (t.popupNum <= 0)
        return nullptr;
    return &At(t.items, t.popupPos);
}

PaletteClass::FileRecord& PaletteClass::File(int32_t i) { return At(files_, i); }
// Null means that there is no current popup item; a bad file index still throws. The setters for
// file fields go through File and skip the item test.
const PaletteClass::FileRecord* PaletteClass::FileOrNull(int32_t i) const {
    if (!CurItem())
        return nullptr;
    return &At(files_, i);
}

void PaletteClass::SetPalPos(int16_t kind) {
    // Called for its range check, so a bad kind throws before anything is changed.
    KindAt(kind);
    KindRecord& out = Kind();
    // The kind being left parks its tab in prevTabPos, and the kind being entered takes its tab
    // back from there. Leaving on tab 3 and returning later lands on tab 3 again. Choosing the
    // current kind again keeps its tab.
    out.prevTabPos = out.tabPos;
    palPos_ = kind;
    KindRecord& in = Kind();
    in.tabPos = in.prevTabPos;
    in.prevTabPos = -1;
}

void PaletteClass::SetTabNum(int16_t count) {
    Kind().prevTabPos = -1;
    // The table grows but is not cut down: a smaller count leaves the later records in place as
    // spares.
    ReserveTabs(count, 0);
    Kind().tabNum = count;
}

void PaletteClass::SetTabPos(int16_t tab) {
    // Remembers the tab being left. The new position is not checked here; a bad one throws when
    // the tab is next used.
    KindRecord& k = Kind();
    k.prevTabPos = k.tabPos;
    k.tabPos = tab;
}

QString PaletteClass::TabPath(int16_t tab, int16_t pathNo) const { return At(Tab(tab).paths, pathNo); }
void PaletteClass::SetTabPath(int16_t tab, int16_t pathNo, const QString& path) {
    At(Tab(tab).paths, pathNo) = path;
}
int16_t PaletteClass::TabPathNum(int16_t tab) const { return Tab(tab).pathNum; }
bool PaletteClass::UseDB(int16_t tab) const { return Tab(tab).useDB; }
void PaletteClass::SetUseDB(int16_t tab, bool on) { Tab(tab).useDB = on; }
bool PaletteClass::CurUseDB() const { return Tab(Kind().tabPos).useDB; }
void PaletteClass::SetCurUseDB(bool on) { Tab(Kind().tabPos).useDB = on; }

int32_t PaletteClass::PopupItemNum() const { return Tab(Kind().tabPos).popupNum; }
void PaletteClass::SetPopupItemNum(int32_t count) {
    TabRecord& t = Tab(Kind().tabPos);
    // Must run before popupNum changes, since ReservePopupItems reads the old count to tell which
    // records to start afresh.
    ReservePopupItems(t, count, 0);
    t.popupNum = count;
}
int16_t PaletteClass::PopupItemPos(int16_t tab) const { return Tab(tab).popupPos; }
void PaletteClass::SetPopupItemPos(int16_t tab, int16_t item) { Tab(tab).popupPos = item; }
int16_t PaletteClass::PrevPopupItemPos(int16_t tab) const { return Tab(tab).prevPopupPos; }
int16_t PaletteClass::CurPopupItemPos() const { return Tab(Kind().tabPos).popupPos; }
void PaletteClass::SetCurPopupItemPos(int16_t item) { Tab(Kind().tabPos).popupPos = item; }

QString PaletteClass::PopupItemPath(int16_t item, int16_t pathNo) const {
    return At(Item(item).paths, pathNo);
}
void PaletteClass::SetPopupItemPath(int16_t item, int16_t pathNo, const QString& path) {
    At(Item(item).paths, pathNo) = path;
}
QString PaletteClass::CurPopupItemPath(int16_t pathNo) const {
    const PopupItemRecord* p = CurItem();
    return p ? At(p->paths, pathNo) : QString();
}
void PaletteClass::SetCurPopupItemPath(int16_t pathNo, const QString& path) {
    if (PopupItemRecord* p = CurItem())
        At(p->paths, pathNo) = path;
}
int32_t PaletteClass::PopupItemFilePt(int16_t item) const { return Item(item).filePt; }
void PaletteClass::SetPopupItemFilePt(int16_t item, int32_t pos) { Item(item).filePt = pos; }
int32_t PaletteClass::PopupItemSelFile(int16_t item) const { return Item(item).selFile; }
void PaletteClass::SetPopupItemSelFile(int16_t item, int32_t pos) { Item(item).selFile = pos; }
int32_t PaletteClass::CurPopupItemFilePt() const {
    const PopupItemRecord* p = CurItem();
    return p ? p->filePt : 0;
}
void PaletteClass::SetCurPopupItemFilePt(int32_t pos) {
    if (PopupItemRecord* p = CurItem())
        p->filePt = pos;
}
int32_t PaletteClass::CurPopupItemSelFile() const {
    const PopupItemRecord* p = CurItem();
    return p ? p->selFile : -1;
}
void PaletteClass::SetCurPopupItemSelFile(int32_t pos) {
    if (PopupItemRecord* p = CurItem())
        p->selFile = pos;
}
int32_t PaletteClass::CurFileNum() const {
    const PopupItemRecord* p = CurItem();
    return p ? p->fileNum : 0;
}
void PaletteClass::SetCurFileNum(int32_t count) {
    PopupItemRecord* p = CurItem();
    if (!p)
        return;
    if (count < 0)
        OutOfRange();
    // Keeps one record beyond the count, so 3 files give indexes 0 to 3. Records already in the
    // list survive the resize, whichever item they were filled for.
    files_.resize(size_t(count) + 1);
    p->fileNum = count;
}

int32_t PaletteClass::CurFilePathNo(int32_t i) const { return At(files_, i).pathNo; }
void PaletteClass::SetCurFilePathNo(int32_t i, int32_t no) { File(i).pathNo = no; }
int32_t PaletteClass::CurMargePathNo(int32_t i) const { return At(files_, i).margeNo; }
void PaletteClass::SetCurMargePathNo(int32_t i, int32_t no) { File(i).margeNo = no; }
QString PaletteClass::CurFilePath(int32_t i) const {
    const FileRecord& f = At(files_, i);
    // With pathNo -1 the file carries its own folder. Otherwise pathNo is the popup item's index
    // and margeNo the path within that item: 2 and 1 mean the second path of item 2 in the current
    // tab.
    if (f.pathNo == -1)
        return f.absolutePath;
    return PopupItemPath(Check16(f.pathNo), Check16(f.margeNo));
}
QString PaletteClass::CurFileName(int32_t i) const {
    const FileRecord* f = FileOrNull(i);
    return f ? f->name : QString();
}
void PaletteClass::SetCurFileName(int32_t i, const QString& name) { File(i).name = name; }
QString PaletteClass::CurAbsolutePath(int32_t i) const {
    const FileRecord* f = FileOrNull(i);
    return f ? f->absolutePath : QString();
}
void PaletteClass::SetCurAbsolutePath(int32_t i, const QString& path) { File(i).absolutePath = path; }
QString PaletteClass::CurFullPathFileName(int32_t i) const {
    const FileRecord* f = FileOrNull(i);
    if (!f)
        return QString();
    QString folder = CurFilePath(i);
    // Either kind of slash counts as a closing separator, so none is doubled.
    if (!folder.endsWith(u'/') && !folder.endsWith(u'\\'))
        folder += u'/';
    return folder + f->name;
}
int32_t PaletteClass::CurFileWidth(int32_t i) const {
    const FileRecord* f = FileOrNull(i);
    return f ? f->width : 0;
}
void PaletteClass::SetCurFileWidth(int32_t i, int32_t v) { File(i).width = v; }
int32_t PaletteClass::CurFileHeight(int32_t i) const {
    const FileRecord* f = FileOrNull(i);
    return f ? f->height : 0;
}
void PaletteClass::SetCurFileHeight(int32_t i, int32_t v) { File(i).height = v; }
int32_t PaletteClass::CurFileBits(int32_t i) const {
    const FileRecord* f = FileOrNull(i);
    return f ? f->bits : 0;
}
void PaletteClass::SetCurFileBits(int32_t i, int32_t v) { File(i).bits = v; }
int32_t PaletteClass::CurFileLength(int32_t i) const {
    const FileRecord* f = FileOrNull(i);
    return f ? f->length : 0;
}
void PaletteClass::SetCurFileLength(int32_t i, int32_t v) { File(i).length = v; }
int32_t PaletteClass::CurFileFormat(int32_t i) const {
    const FileRecord* f = FileOrNull(i);
    return f ? f->format : 1;
}
void PaletteClass::SetCurFileFormat(int32_t i, int32_t v) { File(i).format = v; }

QString PaletteClass::SpecifyItemPath(int16_t kind, int16_t tab, int32_t item) const {
    // A negative kind or tab means the current one, where the tab is that of the chosen kind. A
    // negative item means the tab's current item, and one at or past the count gives the tab's own
    // first path: with 4 items, item 4 does so.
    const KindRecord& k = kind < 0 ? Kind() : KindAt(kind);
    const TabRecord& t = TabOf(k, tab < 0 ? k.tabPos : tab);
    if (item < 0)
        return At(At(t.items, t.popupPos).paths, 0);
    if (item >= t.popupNum)
        return At(t.paths, 0);
    return At(At(t.items, int(item)).paths, 0);
}

void PaletteClass::SetRootNum(int16_t count) {
    ReserveRoots(count, 5);
    Kind().rootNum = count;
}
QString PaletteClass::RootPath(int16_t pos) const { return At(Kind().roots, pos); }
void PaletteClass::SetRootPath(int16_t pos, const QString& path) { At(Kind().roots, pos) = path; }
void PaletteClass::AddRootPath(const QString& path) {
    KindRecord& k = Kind();
    // Room is taken in steps: the first root makes room for 6, the seventh for 12.
    ReserveRoots(k.rootNum + 1, 5);
    k.roots[size_t(k.rootNum)] = path;
    k.rootNum = Check16(k.rootNum + 1);
}

void PaletteClass::BeginAddTabPath(int16_t start) {
    // Tabs below start are kept, and the count drops or rises to start, so the following
    // AddTabPath calls write from there.
    ReserveTabs(start, 5);
    Kind().tabNum = start;
    Kind().prevTabPos = -1;
}

void PaletteClass::AddTabPath(const QString& path, int16_t start) {
    const QString name = LastElement(path);
    KindRecord& k = Kind();
    // Adding A/Wall, B/Wall and then B/Floor gives two tabs, Wall with two paths and Floor with
    // one. Tabs before start are not searched, so a folder does not merge into them.
    for (int t = std::max<int>(start, 0); t < k.tabNum; ++t) {
        TabRecord& rec = k.tabs[size_t(t)];
        if (QString::compare(LastElement(rec.paths[0]), name, Qt::CaseSensitive) == 0) {
            ReservePaths(rec.paths, rec.pathNum + 1, 0);
            rec.paths[size_t(rec.pathNum)] = path;
            rec.pathNum = Check16(rec.pathNum + 1);
            return;
        }
    }
    // May move the table, so the reference to the new record is taken after it.
    ReserveTabs(k.tabNum + 1, 5);
    TabRecord& rec = k.tabs[size_t(k.tabNum)];
    rec.paths[0] = path;
    rec.pathNum = 1;
    k.tabNum = Check16(k.tabNum + 1);
}

void PaletteClass::EndAddTabPath(int16_t start) {
    KindRecord& k = Kind();
    // Sorting waits until the adding is over. Each tab goes by its first path, and merged paths
    // share that last name.
    BubbleSort(k.tabs, start, k.tabNum);
}

void PaletteClass::BeginAddItemPAth(int16_t tab, int16_t start) {
    TabRecord& t = Tab(tab);
    // Comes before the count is set, for the same reason as in SetPopupItemNum.
    ReservePopupItems(t, start, 5);
    t.popupNum = start;
}

void PaletteClass::AddItemPath(int16_t tab, const QString& path, int16_t start) {
    TabRecord& t = Tab(tab);
    const QString name = LastElement(path);
    // Merges equal last names as AddTabPath does, but within one tab's items.
    for (int i = std::max<int>(start, 0); i < t.popupNum; ++i) {
        PopupItemRecord& rec = t.items[size_t(i)];
        if (QString::compare(LastElement(rec.paths[0]), name, Qt::CaseSensitive) == 0) {
            ReservePaths(rec.paths, rec.pathNum + 1, 0);
            rec.paths[size_t(rec.pathNum)] = path;
            rec.pathNum = Check16(rec.pathNum + 1);
            return;
        }
    }
    ReservePopupItems(t, t.popupNum + 1, 5);
    PopupItemRecord& rec = t.items[size_t(t.popupNum)];
    rec.paths[0] = path;
    rec.pathNum = 1;
    // Called for its throw alone: popupNum is wider than 16 bits, but item positions are not. On a
    // throw the count has not yet risen.
    Check16(t.popupNum + 1);
    ++t.popupNum;
}

void PaletteClass::EndAddItemPath(int16_t tab, int16_t start) {
    TabRecord& t = Tab(tab);
    BubbleSort(t.items, start, t.popupNum);
}

int16_t PaletteClass::CurItemPathNum(int16_t& item) const {
    // Passing -1 asks for the current item, and the caller's variable is changed to that position,
    // ready for calls such as PopupItemPath.
    if (item == -1)
        item = CurPopupItemPos();
    return Item(item).pathNum;
}

// Reads another kind without switching to it. Negative arguments throw here, unlike in
// SpecifyItemPath.
int16_t PaletteClass::ItemPathNum(int16_t kind, int16_t tab, int32_t item) const {
    return At(TabOf(KindAt(kind), tab).items, int(item)).pathNum;
}

QString PaletteClass::ItemPath(int16_t kind, int16_t tab, int32_t item, int32_t pathNo) const {
    return At(At(TabOf(KindAt(kind), tab).items, int(item)).paths, int(pathNo));
}

void PaletteClass::InitTabs(int16_t pos) {
    KindRecord& k = Kind();
    // One empty entry stays, so the first root reads as empty before any is added.
    k.roots.assign(1, QString());
    k.rootNum = 0;
    k.rootRoom = 0;
    if (pos < 0)
        OutOfRange();
    if (!k.tabsReserved) {
        k.tabsReserved = true;
        k.tabs.clear();
    }
    // pos is the highest index, so 4 gives 5 records. Tabs that fit within the new size keep their
    // contents, and tabNum is not changed.
    k.tabs.resize(size_t(pos) + 1);
}

void PaletteClass::ReserveRoots(int need, int step) {
    KindRecord& k = Kind();
    // Room is tracked apart from the vector's size, because InitTabs leaves one empty entry while
    // the room is 0.
    if (k.rootRoom >= need)
        return;
    k.rootRoom = Check16(need + step);
    k.roots.resize(size_t(k.rootRoom));
}

void PaletteClass::ReserveTabs(int need, int step) {
    KindRecord& k = Kind();
    // A kind that never held a tab has room for none, so asking for none makes no table.
    if (int(k.tabs.size()) >= need)
        return;
    // A table of 1 asked for 2 with a step of 5 becomes 7 long. The 16-bit check throws before the
    // table is touched.
    k.tabs.resize(size_t(Check16(need + step)));
    k.tabsReserved = true;
}

void PaletteClass::ReservePaths(std::vector<QString>& paths, int need, int step) {
    if (int(paths.size()) >= need)
        return;
    paths.resize(size_t(Check16(need + step)));
}

void PaletteClass::ReservePopupItems(TabRecord& tab, int need, int step) {
    if (int(tab.items.size()) >= need)
        return;
    // With 3 items in a table of 3, asking for 4 with a step of 5 gives 9 records, and 3 to 8 are
    // reset. When the table is already large enough, nothing is reset.
    const size_t from = size_t(std::max(tab.popupNum, 0));
    tab.items.resize(size_t(need + step));
    // Records from the count on start afresh, as a new popup item would: room for one path.
    for (size_t i = from; i < tab.items.size(); ++i) {
        PopupItemRecord& r = tab.items[i];
        r.paths.assign(1, QString());
        r.pathNum = 1;
        r.selFile = -1;
    }
}

namespace MainWindow {

namespace {
SubsystemState<PaletteClass>& Model() {
    return Ui().PaletteModel;
}
} // namespace

bool CreatePaletteModel() {
    // Destroys the former model, so references obtained from PaletteModel before this call are no
    // longer valid.
    Model().reset(new PaletteClass());
    // A new model holds no tabs, so every palette builds its tabs again on its next showing.
    if (MainWindow::PaletteModeStepsTable().ForgetBuiltPaletteTabs)
        MainWindow::PaletteModeStepsTable().ForgetBuiltPaletteTabs();
    return true;
}

// Makes the model on first use, so callers need not create it beforehand.
PaletteClass& PaletteModel() {
    if (!Model())
        CreatePaletteModel();
    return *Model();
}

} // namespace MainWindow

} // namespace tessaline

template <>
void tessaline::StateDeleter<tessaline::PaletteClass>::operator()(
    tessaline::PaletteClass* p) const {
    delete p;
}
