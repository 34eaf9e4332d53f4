// The entries the dialogs collect before showing them as thumbnails, and the rename dialog of
// the own open dialog.
#pragma once

#include <classlib/TemplateDialog.h>

#include <QString>

#include <cstdint>
#include <vector>

class QTreeWidgetItem;

namespace dlgkit {

// Kinds used by both dialogs.
enum FileItemKind : int32_t { kKindFolder = 0, kKindModel = 1, kKindPlan = 2, kKindD3u = 3 };

class CFileItem {
public:
    int32_t m_Kind = 0;
    QString m_Path;
    QTreeWidgetItem* m_Tag = nullptr; // the folder's tree item (own open dialog), else null
};
using CFileItemList = std::vector<CFileItem>;

// By kind ascending, then by path without regard to case.
void SortFileItems(CFileItemList& list);

class CRenameDialog : public classlib::TemplateDialog {
public:
    static constexpr int IDD = 131;
    explicit CRenameDialog(QWidget* parent = nullptr);
    QString m_CurrentName;
    QString m_NewName;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

} // namespace dlgkit
