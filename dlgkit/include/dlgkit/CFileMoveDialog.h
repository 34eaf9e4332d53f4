// The parts move and copy dialog: where a part file of the parts library is now (file name and
// up to three level names), the destination as three linked lists (category, large group,
// small group) below the first library folder, and on OK a free file name in the destination.
// It changes no file: the export copies, deletes and clears attributes after OK.
#pragma once

#include <classlib/TemplateDialog.h>

#include <QString>
#include <QStringList>

#include <functional>

class QListWidget;

namespace dlgkit {

// Whether a file of that name lies there, the name compared without regard to case, as the
// file system the library's data came from did.
bool ExistsAnyCase(const QString& path);
// The read-only attribute of a file: no write permission for its owner.
bool IsReadOnlyFile(const QString& path);

// The free destination path for `fileName` in `folder` (ending in a separator): the plain name,
// else title + "_" + 01…99, 100…999, 1000…9999 before the extension, keeping a left/right
// part's side letter last when `sourcePath` has its partner beside it; the plain name when
// every number is taken. `range` receives 0 (plain), 2, 3 or 4 (digits) or -1 (all taken).
QString MakeFreeFileName(const QString& folder, const QString& fileName, const QString& sourcePath,
                         int* range = nullptr);

// Subfolders of `parent` as the move dialogs list them: not hidden, not "." or "..", not named
// "expired", in folder-path order; `name` gives each one's display name.
struct FolderEntry {
    QString path; // ends in "/"
    QString name;
};
std::vector<FolderEntry> ListCategoryFolders(const QString& parent,
                                             const std::function<QString(const QString&)>& name);

class CFileMoveDialog : public classlib::TemplateDialog {
public:
    static constexpr int IDD = 135;
    CFileMoveDialog();

    void SetCopyMode(int copy) { m_CopyMode = copy != 0 ? 1 : 0; }
    int IsCopyMode() const { return m_CopyMode; }
    void SetRegistryKey(const QString& key) { m_RegistryKey = key; }

    QString m_Title;
    QString m_SourcePath;
    QString m_DestinationPath;
    QStringList m_LibraryFolders;
    QStringList m_CategoryFolders, m_LargeFolders, m_SmallFolders;
    QString m_LevelNames[3];
    QString m_LevelFolders[3];
    QString m_FileName;
    int m_LevelCount = 0;
    int m_CopyMode = 0;
    QString m_RegistryKey;

    QString GetDestinationFolder() const;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void LoadLibraryFolders();
    void FindSourceLevels();
    int BuildList(QListWidget* list, QStringList& folders, const QString& parent);
    void OnSelChangeCategory();
    void OnSelChangeLarge();
    void ShowList(int label, int list, bool show);
    QListWidget* List(int id) const;
};

// Mode texts and the source checks both move dialogs run first; false ends the dialog with
// IDCANCEL after the message.
struct MoveModeTexts {
    QString verb, title, sourceGroup, destGroup, okText;
};
MoveModeTexts ModeTexts(int copyMode, const QString& callerTitle);
bool CheckMoveSource(const QString& source, int copyMode, const MoveModeTexts& texts);
// The first steps of both move dialogs' initialisation: mode texts and source checks, the
// caption, group and button texts, the arrow icon, the source's full path and its file name.
bool StartMoveDialog(classlib::TemplateDialog& d, int copyMode, QString& title, QString& source,
                     int arrowId);

} // namespace dlgkit
