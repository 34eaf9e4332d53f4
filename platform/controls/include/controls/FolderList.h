// FolderList: the folder list control of the maker's dialogs. It shows the folders from the
// root of the file system down to its current folder, then the current folder's subfolders; a
// click on any of them makes it current. Setting a folder that cannot be reached fails and
// keeps the current one.
#pragma once

#include <QString>
#include <QTreeWidget>

#include <functional>

namespace controls {

class FolderList : public QTreeWidget {
public:
    explicit FolderList(QWidget* parent = nullptr);

    // The current folder, without a trailing separator (but "/").
    QString Path() const { return path_; }
    bool SetPath(const QString& path);
    void Refresh();
    // Runs after every change of the current folder.
    std::function<void()> Change;

private:
    void Rebuild();
    QString path_;
};

} // namespace controls
