/*
 * Sorts lists of file entries for display and runs the small dialog that asks for a new file name.
 * The caller fills m_CurrentName and m_NewName before the dialog runs; they are copied into its
 * controls at the start, and OK writes the edited text back to m_NewName.
 */
#include "dlgkit/CFileItem.h"

#include <tlos/acp.h>

#include <QLineEdit>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace dlgkit {

using namespace classlib;

void SortFileItems(CFileItemList& list) {
    // Without case in the system code page's order, as the dialogs always listed them; each
    // path is encoded once.
    std::vector<std::pair<std::string, CFileItem>> keyed;
    keyed.reserve(list.size());
    for (CFileItem& item : list)
        keyed.emplace_back(acp::Encode(item.m_Path.toStdString()), std::move(item));
    // The kind decides first, the path only between entries of one kind. Paths that differ in
    // nothing but case compare equal and keep their incoming order, because the sort is stable.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.second.m_Kind != b.second.m_Kind)
            return a.second.m_Kind < b.second.m_Kind;
        return acp::CompareCp932(a.first, b.first, true) < 0;
    });
    // The loop above moved the entries out of the list, so each slot is refilled here; the size
    // has not changed.
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i] = std::move(keyed[i].second);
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
