// The library's own open dialog for model files: a folder tree, a grid of thumbnails of the
// selected folder's sub-folders and openable files (".k3d", ".qwm", ".zrd", ".d3u"), the
// selected item's path and the comment stored in it; rename and delete from a context menu.
// The thumbnail size (small, medium, large) is kept per product key.
#pragma once

#include "dlgkit/CFileItem.h"

#include <classlib/TemplateDialog.h>

#include <QString>
#include <QStringList>

class QLineEdit;
class QPlainTextEdit;

namespace dlgkit {

class CDirectoryTreeCtrl;
class CThumbnailView;

// Thumbnail edge by size: 0 → 64, 1 → 96, anything else → 128 pixels.
int ThumbnailEdge(int size);
// The sub-folder-less part of a fill: the openable files of `folder`, in the order they are shown.
CFileItemList CollectModelFiles(const QString& folder);
// Adds the thumbnails of the items to the view (skipping unreadable ones) and their paths to
// `paths`, index for index.
void AddThumbnails(CThumbnailView& view, const CFileItemList& items, int edge, QStringList& paths,
                   bool deferred, CDirectoryTreeCtrl* tree = nullptr);

class CDlgkitpreDlg : public classlib::TemplateDialog {
public:
    static constexpr int IDD = 102;
    enum FillOption { kKeepSelection = 1, kKeepScroll = 2, kShowSelection = 4, kSelectPath = 8 };
    enum Command { ID_RENAME = 32772, ID_DELETE = 32773 };

    CDlgkitpreDlg();
    ~CDlgkitpreDlg() override;

    void SetRegistryKey(const QString& key);

    QString m_InitialFolder;
    QString m_ChosenPath;
    QString m_Title = QStringLiteral("開く");
    int m_ThumbnailSize = 2;

    // Refills the view for the current folder.
    void Fill(int options, const QString& selectPath = {});
    QString CurrentFolder() const { return currentFolder_; }
    const QStringList& Paths() const { return paths_; }
    CThumbnailView* View() const { return view_; }
    CDirectoryTreeCtrl* Tree() const { return tree_; }

    // The commands and notifications, as the dialog gets them.
    void OnViewNotify(int code);
    void OnDelete();
    void OnRename();
    void OnSizeRadio();
    void OnTypedFolder();

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnCommand(int id) override;
    // The Delete key reaches the dialog itself only while no control of it has the focus; it
    // deletes the selected file then (the controls keep the key for themselves).
    void keyPressEvent(QKeyEvent* e) override;

private:
    void ShowSelection();
    void SaveSettings();
    void OnFolderNotify(int kind, const QString& text);
    void ContextMenu();
    bool SamePathForFill(const QString& path) const;

    QString registryKey_;
    QString settingsKey_;
    QString tempFolder_;
    QString currentFolder_;
    QStringList paths_;
    CFileItemList working_;
    CThumbnailView* view_ = nullptr;
    CDirectoryTreeCtrl* tree_ = nullptr;
};

} // namespace dlgkit
