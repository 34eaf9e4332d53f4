/*
 * Shows one folder as a tree: the chain of folders from the root down to it, then its direct
 * subfolders in sorted order. A click on a row goes through SetPath, which stores the new path,
 * rebuilds the rows and calls Change. Each row carries its full path in Qt::UserRole.
 */
#include "controls/FolderList.h"

#include <QDir>
#include <QFileInfo>
#include <tlos/name_order.h>

namespace controls {

FolderList::FolderList(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setIndentation(12);
    path_ = QDir::rootPath();
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
        // This copy has to be taken first: SetPath rebuilds the tree, which deletes the clicked
        // item.
        const QString target = item->data(0, Qt::UserRole).toString();
        if (target != path_)
            SetPath(target);
    });
    Rebuild();
}

bool FolderList::SetPath(const QString& path) {
    const QFileInfo fi(path);
    if (path.isEmpty() || !fi.isDir() || !fi.isReadable())
        return false;
    const QString clean = QDir::cleanPath(fi.absoluteFilePath());
    if (clean == path_)
        return true;
    path_ = clean;
    Rebuild();
    if (Change)
        Change();
    return true;
}

void FolderList::Refresh() {
    // A folder that has vanished falls back to the root, without a call to Change.
    if (!QFileInfo(path_).isDir())
        path_ = QDir::rootPath();
    Rebuild();
}

void FolderList::Rebuild() {
    clear();
    QStringList chain;
    // Walks upwards and prepends, so /srv/data yields /, /srv, /srv/data.
    for (QDir d(path_);; ) {
        chain.prepend(d.absolutePath());
        if (d.isRoot() || !d.cdUp())
            break;
    }
    QTreeWidgetItem* parent = nullptr;
    for (const QString& folder : chain) {
        // The root has no file name, so its path serves as its label.
        const QString name = folder == QDir::rootPath() ? folder : QFileInfo(folder).fileName();
        auto* item = parent ? new QTreeWidgetItem(parent, {name}) : new QTreeWidgetItem(this, {name});
        item->setData(0, Qt::UserRole, folder);
        item->setExpanded(true);
        parent = item;
    }
    setCurrentItem(parent);
    QStringList subs = QDir(path_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    platform::SortFolderNames(subs);
    for (const QString& sub : subs) {
        auto* item = new QTreeWidgetItem(parent, {sub});
        item->setData(0, Qt::UserRole, QDir(path_).filePath(sub));
    }
    if (parent)
        parent->setExpanded(true);
}

} // namespace controls
