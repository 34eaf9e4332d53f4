/*
 * Shows the file system as a folder tree that lists each level only when it is first needed. Build
 * makes a desktop root with documents, computer and home beneath it, and Enumerate fills one item
 * from its folder on disk. Expanding an item, or asking GetChildren for its children, runs
 * Enumerate once, and a flag on the item marks it as done. SelectPath needs Build to have run
 * first; it walks down from one of the special items to a path. Selection changes go out through
 * the OnFolder callback, except while Build runs or after the destructor has started.
 */
#include "dlgkit/CDirectoryTreeCtrl.h"

#include "dlgkit/FolderItems.h"
#include "dlgkit/helpers.h"

#include <qtforms/rt_trap.h>
#include <tlos/acp.h>
#include <tlos/name_order.h>
#include <tlos/paths.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStandardPaths>

#include <algorithm>

namespace dlgkit {

namespace {
// The item's folder path; an empty one marks an item that stands for no folder on disk.
constexpr int kPathRole = Qt::UserRole;
// True once the item's children have been enumerated. It stays true after the item is collapsed.
constexpr int kExpandedRole = Qt::UserRole + 1;

// Qt stacks override cursors, so nested instances are fine as long as each set has its restore.
// The destructor guarantees that on early returns too.
struct WaitCursor {
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

// A path's components, split at either separator; empty ones (leading, doubled, trailing
// separators) are none.
QStringList Components(const QString& path) {
    CStringHandler split(QString(path).replace(u'\\', u'/'));
    split.Split(u'/');
    QStringList out;
    for (int i = 0; i < split.GetTokenCount(); ++i)
        out.append(split.GetToken(i));
    return out;
}

// Compares whole components, so /home/u is a prefix of /home/u/plans but not of /home/user. An
// empty list, as "/" gives, is a prefix of every path.
bool IsPrefix(const QStringList& a, const QStringList& b) {
    if (a.size() > b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (a[i].compare(b[i], Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

// The entries Enumerate would list, stopping at the first.
constexpr QDir::Filters kListedFolders = QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks;

bool HasSubFolder(const QString& path) {
    return !path.isEmpty() && QDirIterator(path, kListedFolders).hasNext();
}

// Two empty paths would clean to equal strings, so an empty path is made to match nothing, not
// even another empty one.
bool SamePath(const QString& a, const QString& b) {
    return !a.isEmpty() && !b.isEmpty() &&
           WithoutTrailingSeparator(QDir::cleanPath(a)).compare(
               WithoutTrailingSeparator(QDir::cleanPath(b)), Qt::CaseInsensitive) == 0;
}
} // namespace

CDirectoryTreeCtrl::CDirectoryTreeCtrl(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    // Names are shown whole: a tree wider than its pane scrolls sideways instead of cutting them.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Without tracking, mouseMoveEvent would run only while a button is held.
    setMouseTracking(true);
    rt::Connect(this, &QTreeWidget::itemExpanded, this,
                QStringLiteral("CDirectoryTreeCtrl.OnItemExpanding"),
                [this](QTreeWidgetItem* item) { OnExpanding(item); });
    rt::Connect(this, &QTreeWidget::itemSelectionChanged, this,
                QStringLiteral("CDirectoryTreeCtrl.OnSelChanged"), [this] { OnSelectionChanged(); });
}

CDirectoryTreeCtrl::~CDirectoryTreeCtrl() {
    closing_ = true;
}

// Takes the focus as soon as the pointer moves over the tree, but only from another widget of this
// application: when nothing has the focus, it is left alone.
void CDirectoryTreeCtrl::mouseMoveEvent(QMouseEvent* e) {
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != this)
        setFocus(Qt::MouseFocusReason);
    QTreeWidget::mouseMoveEvent(e);
}

bool CDirectoryTreeCtrl::WasExpanded(QTreeWidgetItem* item) const {
    return item && item->data(0, kExpandedRole).toBool();
}

// Returns null when the parent already has a child with this text, so captions are unique among
// siblings. The first one added wins, which is why Enumerate adds the special items before the
// desktop's folders.
QTreeWidgetItem* CDirectoryTreeCtrl::AddChild(QTreeWidgetItem* parent, const QString& text,
                                              const QString& path) {
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->child(i)->text(0) == text)
            return nullptr;
    auto* item = new QTreeWidgetItem(parent, QStringList{text});
    item->setData(0, kPathRole, path);
    // The expand button promises sub-folders: a folder without any gets none, though its
    // children are still read only when it is first expanded.
    item->setChildIndicatorPolicy(HasSubFolder(path) ? QTreeWidgetItem::ShowIndicator
                                                     : QTreeWidgetItem::DontShowIndicator);
    static const QFileIconProvider icons;
    item->setIcon(0, icons.icon(QFileIconProvider::Folder));
    return item;
}

void CDirectoryTreeCtrl::Build() {
    // clear() and the new items can change the selection; the flag keeps OnSelectionChanged from
    // reporting that to OnFolder.
    building_ = true;
    clear();
    documentsPath_ = DocumentsFolder();
    homePath_ = QDir::homePath();
    desktopPath_ = QString::fromStdString(platform::GetSpecialFolderPath(platform::CSIDL_DESKTOPDIRECTORY));
    if (desktopPath_.isEmpty() || !QFileInfo(desktopPath_).isDir())
        desktopPath_ = homePath_;
    root_ = new QTreeWidgetItem(this, QStringList{QStringLiteral("デスクトップ")});
    root_->setData(0, kPathRole, desktopPath_);
    root_->setIcon(0, QFileIconProvider().icon(QFileIconProvider::Desktop));
    computer_ = documents_ = home_ = nullptr;
    Enumerate(root_);
    // Must be set before setExpanded below. Otherwise the itemExpanded signal would enumerate the
    // root again, AddChild would return null for the captions already there, and computer_ and
    // home_ would be overwritten with null.
    root_->setData(0, kExpandedRole, true);
    closing_ = false;
    root_->setExpanded(true);
    // The scroll bar's maximum is right only after the pending layout has been done.
    executeDelayedItemsLayout();
    horizontalScrollBar()->setValue(horizontalScrollBar()->maximum());
    building_ = false;
}

void CDirectoryTreeCtrl::Enumerate(QTreeWidgetItem* parent) {
    if (parent == root_) {
        if (!documentsPath_.isEmpty())
            documents_ = AddChild(root_, QStringLiteral("ドキュメント"), documentsPath_);
        computer_ = AddChild(root_, QStringLiteral("コンピューター"), QStringLiteral("/"));
        home_ = AddChild(root_, QStringLiteral("ホーム"), homePath_);
    }
    const QString path = parent->data(0, kPathRole).toString();
    if (!path.isEmpty()) {
        QFileInfoList dirs = QDir(path).entryInfoList(kListedFolders, QDir::NoSort);
        platform::SortFolderEntries(dirs, [](const QFileInfo& d) { return d.fileName(); });
        for (const QFileInfo& d : dirs) {
            // The desktop's own special folders are not offered twice under the root.
            const QString full = d.absoluteFilePath();
            if (parent == root_ && (SamePath(full, documentsPath_) || SamePath(full, homePath_)))
                continue;
            AddChild(parent, d.fileName(), full);
        }
    }
    SortChildren(parent);
}

// Takes the children off, orders them and puts them back. Documents come first, then computer,
// then home, then the rest by key. The documents folder is also recognised by its path, so it
// leads the list wherever it turns up, for instance under home.
void CDirectoryTreeCtrl::SortChildren(QTreeWidgetItem* parent) {
    QList<QTreeWidgetItem*> kids = parent->takeChildren();
    auto rank = [this](QTreeWidgetItem* i) {
        if (i == documents_ || SamePath(i->data(0, kPathRole).toString(), documentsPath_))
            return 0;
        if (i == computer_)
            return 1;
        if (i == home_)
            return 2;
        return 3;
    };
    const bool underRoot = parent == root_;
    // Without case in the system code page's order; each key is encoded once.
    std::vector<std::pair<std::string, QTreeWidgetItem*>> keyed;
    keyed.reserve(std::size_t(kids.size()));
    // Under the root the shown text is the key. Elsewhere it is the full path, whose folder part
    // is the same for all siblings, so the names decide.
    for (QTreeWidgetItem* kid : kids)
        keyed.emplace_back(acp::Encode((underRoot ? kid->text(0) : kid->data(0, kPathRole).toString())
                                           .toStdString()),
                           kid);
    // The sort is stable: names that differ only in case, such as Plans and plans, keep the order
    // SortFolderEntries gave them.
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
        const int ra = rank(a.second), rb = rank(b.second);
        if (ra != rb)
            return ra < rb;
        return acp::CompareCp932(a.first, b.first, true) < 0;
    });
    for (qsizetype i = 0; i < kids.size(); ++i)
        kids[i] = keyed[std::size_t(i)].second;
    // takeChildren gave up the parent's ownership, so every item has to be handed back here.
    parent->addChildren(kids);
}

void CDirectoryTreeCtrl::OnExpanding(QTreeWidgetItem* item) {
    if (!item || WasExpanded(item))
        return;
    WaitCursor wait;
    item->setData(0, kExpandedRole, true);
    Enumerate(item);
    // The folder may have lost its sub-folders since AddChild looked, so the expand button is
    // withdrawn.
    if (item->childCount() == 0)
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
}

void CDirectoryTreeCtrl::OnSelectionChanged() {
    if (closing_ || building_)
        return;
    const QList<QTreeWidgetItem*> sel = selectedItems();
    if (sel.isEmpty() || !OnFolder)
        return;
    QTreeWidgetItem* item = sel.front();
    // An item with a path reports the path; one without reports its caption under the other kind.
    const QString path = item->data(0, kPathRole).toString();
    if (!path.isEmpty())
        OnFolder(kFileSystemFolder, path);
    else if (!item->text(0).isEmpty())
        OnFolder(kOtherFolder, item->text(0));
}

// Returns the first child, reading the level from disk if that has not happened yet. The item's
// open or closed state stays as it was, and painting is held back meanwhile.
QTreeWidgetItem* CDirectoryTreeCtrl::GetChildren(QTreeWidgetItem* item) {
    if (!item)
        return nullptr;
    if (!WasExpanded(item)) {
        setUpdatesEnabled(false);
        const bool was = item->isExpanded();
        OnExpanding(item);
        item->setExpanded(was);
        setUpdatesEnabled(true);
    }
    return item->childCount() > 0 ? item->child(0) : nullptr;
}

QString CDirectoryTreeCtrl::GetItemPath(QTreeWidgetItem* item) const {
    return item ? item->data(0, kPathRole).toString() : QString();
}

QImage CDirectoryTreeCtrl::GetItemIcon(QTreeWidgetItem* item) const {
    if (!item)
        return {};
    return item->icon(0).pixmap(32, 32).toImage();
}

// Action 1 collapses, 3 toggles, and any other value expands; the callers here pass 2. The
// selection changes before the expansion, so OnFolder can run while the item is still closed.
void CDirectoryTreeCtrl::SelectAndExpand(QTreeWidgetItem* item, int action) {
    if (!item)
        return;
    setCurrentItem(item);
    item->setSelected(true);
    if (action == 1)
        item->setExpanded(false);
    else if (action == 3)
        item->setExpanded(!item->isExpanded());
    else
        item->setExpanded(true);
}

// Descends one level per call and reads folders as needed. For target /home/u/plans from the
// computer item "/", it passes /home and /home/u and returns the plans item; if a level has no
// matching child, the result is null.
QTreeWidgetItem* CDirectoryTreeCtrl::SearchUnder(QTreeWidgetItem* item, const QStringList& target) {
    if (!item)
        return nullptr;
    const QStringList own = Components(GetItemPath(item));
    if (!GetItemPath(item).isEmpty() && own.size() == target.size() && IsPrefix(own, target))
        return item;
    GetChildren(item);
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem* child = item->child(i);
        const QStringList c = Components(GetItemPath(child));
        // The child must be longer than its parent's path, so each recursion gets closer to the
        // target and the descent ends.
        if (!GetItemPath(child).isEmpty() && c.size() > own.size() && IsPrefix(c, target))
            return SearchUnder(child, target);
    }
    return nullptr;
}

// Returns 1 when the folder was found and selected, 0 otherwise. Only absolute paths of two or
// more characters are tried.
int CDirectoryTreeCtrl::SelectPath(const QString& path) {
    if (!root_ || !computer_ || path.size() < 2)
        return 0;
    QString p = path;
    if (p.size() > 3 && IsSeparator(p.back()))
        p.chop(1);
    // A network path: this tree has no network item.
    if (p.startsWith(QStringLiteral("\\\\")) || p.startsWith(QStringLiteral("//")))
        return 0;
    if (!IsSeparator(p.front()))
        return 0;
    const QStringList target = Components(p);
    QTreeWidgetItem* found = nullptr;
    // The nearest special item is tried first, so a folder below documents is opened there and not
    // through the long way down from the computer item, which is the last resort.
    if (documents_ && IsPrefix(Components(documentsPath_), target))
        found = SearchUnder(documents_, target);
    if (!found && home_ && IsPrefix(Components(homePath_), target))
        found = SearchUnder(home_, target);
    if (!found && target.isEmpty())
        found = computer_;
    if (!found)
        found = SearchUnder(computer_, target);
    if (!found)
        return 0;
    scrollToItem(found);
    SelectAndExpand(found, 2);
    return 1;
}

} // namespace dlgkit
