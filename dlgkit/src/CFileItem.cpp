#include "dlgkit/CFileItem.h"

#include <QLineEdit>

#include <algorithm>

namespace dlgkit {

using namespace classlib;

void SortFileItems(CFileItemList& list) {
    std::stable_sort(list.begin(), list.end(), [](const CFileItem& a, const CFileItem& b) {
        if (a.m_Kind != b.m_Kind)
            return a.m_Kind < b.m_Kind;
        return a.m_Path.compare(b.m_Path, Qt::CaseInsensitive) < 0;
    });
}

namespace {
DialogTemplate RenameTemplate() {
    DialogTemplate t;
    t.id = CRenameDialog::IDD;
    t.caption = QStringLiteral("名前の変更");
    t.size = QSize(187, 67);
    t.controls = {
        {IDC_STATIC, ControlKind::Static, QStringLiteral("元の名前:"), QRect(4, 8, 41, 8)},
        {1009, ControlKind::Static, QStringLiteral("Static"), QRect(52, 8, 128, 8)},
        {IDC_STATIC, ControlKind::Static, QStringLiteral("新しい名前(&N):"), QRect(4, 24, 43, 8)},
        {1008, ControlKind::Edit, QString(), QRect(52, 20, 128, 14)},
        {IDOK, ControlKind::DefPushButton, QStringLiteral("OK"), QRect(35, 46, 50, 14)},
        {IDCANCEL, ControlKind::PushButton, QStringLiteral("キャンセル"), QRect(101, 46, 50, 14)},
    };
    return t;
}
} // namespace

CRenameDialog::CRenameDialog(QWidget* parent) : TemplateDialog(RenameTemplate(), parent) {}

bool CRenameDialog::OnInitDialog() {
    SetItemText(1009, m_CurrentName);
    SetItemText(1008, m_NewName);
    return true;
}

void CRenameDialog::OnOK() {
    m_NewName = GetItemText(1008);
    EndDialog(IDOK);
}

} // namespace dlgkit
