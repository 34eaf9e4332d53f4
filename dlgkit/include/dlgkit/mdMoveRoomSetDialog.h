// The room-set move and copy dialog: one level of categories, the sibling folders of the folder
// that holds the file; on OK a free file name in the chosen category. Changes no file.
#pragma once

#include <classlib/TemplateDialog.h>

#include <QString>
#include <QStringList>

namespace dlgkit {

class mdMoveRoomSetDialog : public classlib::TemplateDialog {
public:
    static constexpr int IDD = 138;
    mdMoveRoomSetDialog();
    void SetCopyMode(int copy) { m_CopyMode = copy != 0 ? 1 : 0; }
    int IsCopyMode() const { return m_CopyMode; }

    QString m_Title;
    QString m_SourcePath;
    QString m_DestinationPath;
    QStringList m_CategoryFolders;
    QString m_FileName;
    int m_CopyMode = 0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

// A category folder's display name: its name less its first two characters.
QString RoomSetCategoryName(const QString& folder);

} // namespace dlgkit
