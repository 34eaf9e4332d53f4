// The folder pane of the own open dialog: the desktop at the root, below it the user's
// documents, the computer (the file system from "/"), the home folder and the desktop's own
// folders. Children are read on an item's first expansion only. The owner hears of each
// selected folder (kind 200 with its path, 100 with a display name for a folder without one)
// and can have a folder selected by its path.
#pragma once

#include <QString>
#include <QTreeWidget>

#include <functional>

namespace dlgkit {

class CDirectoryTreeCtrl : public QTreeWidget {
public:
    static constexpr int kFileSystemFolder = 200;
    static constexpr int kOtherFolder = 100;

    explicit CDirectoryTreeCtrl(QWidget* parent = nullptr);
    ~CDirectoryTreeCtrl() override;

    void Build();
    // Nonzero when a folder was found and selected.
    int SelectPath(const QString& path);
    // The item's first child, its children read first (the tree looks as before).
    QTreeWidgetItem* GetChildren(QTreeWidgetItem* item);
    QString GetItemPath(QTreeWidgetItem* item) const;
    QImage GetItemIcon(QTreeWidgetItem* item) const;
    // 1 collapse, 2 expand, 3 toggle; anything else expands.
    void SelectAndExpand(QTreeWidgetItem* item, int action);

    QTreeWidgetItem* RootItem() const { return root_; }
    QTreeWidgetItem* ComputerItem() const { return computer_; }
    QTreeWidgetItem* DocumentsItem() const { return documents_; }
    bool WasExpanded(QTreeWidgetItem* item) const;

    std::function<void(int kind, const QString& text)> OnFolder;

protected:
    // A pointer moving over the tree takes the keyboard focus from the program's other controls.
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void Enumerate(QTreeWidgetItem* parent);
    void OnExpanding(QTreeWidgetItem* item);
    void OnSelectionChanged();
    QTreeWidgetItem* AddChild(QTreeWidgetItem* parent, const QString& text, const QString& path);
    QTreeWidgetItem* SearchUnder(QTreeWidgetItem* item, const QStringList& target);
    void SortChildren(QTreeWidgetItem* parent);

    QTreeWidgetItem* root_ = nullptr;
    QTreeWidgetItem* computer_ = nullptr;
    QTreeWidgetItem* documents_ = nullptr;
    QTreeWidgetItem* home_ = nullptr;
    QString documentsPath_, desktopPath_, homePath_;
    bool closing_ = false;
    bool building_ = false;
};

} // namespace dlgkit
