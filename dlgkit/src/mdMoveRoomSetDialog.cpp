/*
 * Lets the user pick another category folder for a room set file and works out the destination
 * path; no file is moved here. OnInitDialog fills the list box with category names and keeps the
 * matching folder paths in m_CategoryFolders, row for row. OnOK turns the selected row back into a
 * folder and leaves the result in m_DestinationPath.
 */
#include "dlgkit/mdMoveRoomSetDialog.h"

#include "dlgkit/CFileMoveDialog.h"
#include "dlgkit/DlgkitApp.h"
#include "dlgkit/helpers.h"
#include "dlgkit/resources.h"

#include <tlos/acp.h>
#include <tlos/msgbox.h>

#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>

namespace dlgkit {

using namespace classlib;

QString RoomSetCategoryName(const QString& folder) {
    // The category's number takes the first two bytes of the name in the system code page: a
    // double-byte character there is one character. A character that would be cut in half
    // goes as a whole, so no half character is shown.
    const QString name = GetFileName(WithoutTrailingSeparator(folder));
    std::size_t dropped = 0;
    int at = 0;
    // With "01和室" the two digits make two bytes and "和室" is left. With "1和室" the digit gives one
    // byte, "和" brings the count to three where it takes two bytes, and "室" is left. A name used
    // up before two bytes are reached gives an empty string.
    while (dropped < 2 && at < name.size()) {
        // A surrogate pair is measured and skipped as one character, so EncodedLength never gets
        // half of one.
        const int len = name[at].isHighSurrogate() && at + 1 < name.size() ? 2 : 1;
        dropped += acp::EncodedLength(name.mid(at, len).toStdString());
        at += len;
    }
    return name.mid(at);
}

namespace {
DialogTemplate RoomSetTemplate() {
    DialogTemplate t;
    t.id = mdMoveRoomSetDialog::IDD;
    t.caption = QStringLiteral("他の分類へ移動");
    t.size = QSize(222, 169);
    const QString sample = QStringLiteral("サンプル");
    t.controls = {
        {1019, ControlKind::GroupBox, QStringLiteral("移動元"), QRect(4, 4, 86, 80)},
        {IDC_STATIC, ControlKind::Static, QStringLiteral("ファイル名:"), QRect(12, 20, 44, 8)},
        {1026, ControlKind::Static, sample, QRect(16, 32, 71, 8)},
        {1028, ControlKind::Static, QStringLiteral("カテゴリ:"), QRect(12, 50, 28, 8)},
        {1020, ControlKind::Static, sample, QRect(16, 62, 71, 8)},
        {140, ControlKind::Frame, QString(), QRect(97, 24, 18, 21)},
        {1027, ControlKind::GroupBox, QStringLiteral("移動先"), QRect(121, 4, 95, 134)},
        {1031, ControlKind::Static, QStringLiteral("カテゴリ:"), QRect(130, 20, 28, 8)},
        {1022, ControlKind::ListBox, QString(), QRect(130, 32, 77, 96)},
        {IDOK, ControlKind::DefPushButton, QStringLiteral("OK"), QRect(45, 148, 50, 14)},
        {IDCANCEL, ControlKind::PushButton, QStringLiteral("キャンセル"), QRect(113, 148, 50, 14)},
    };
    return t;
}
} // namespace

mdMoveRoomSetDialog::mdMoveRoomSetDialog() : TemplateDialog(RoomSetTemplate()) {}

bool mdMoveRoomSetDialog::OnInitDialog() {
    if (!StartMoveDialog(*this, m_CopyMode, m_Title, m_SourcePath, 140)) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_FileName = GetFileName(m_SourcePath);
    // The file's own folder is its present category, and the parent of that folder is what gets
    // searched for the other categories below.
    const QString folder = GetFolder(m_SourcePath);
    SetItemText(1020, RoomSetCategoryName(folder));
    auto* list = ItemAs<QListWidget>(1022);
    m_CategoryFolders.clear();
    for (const FolderEntry& e : ListCategoryFolders(GetFolder(folder), RoomSetCategoryName)) {
        list->addItem(e.name);
        // Row i of the list must stay entry i here, because OnOK uses the row number as the index;
        // sorting or filtering the list alone would send the file to the wrong folder.
        m_CategoryFolders.append(e.path);
    }
    if (list->count() > 0)
        list->setCurrentRow(0);
    return true;
}

void mdMoveRoomSetDialog::OnOK() {
    auto* list = ItemAs<QListWidget>(1022);
    QString folder;
    if (list && !list->isHidden() && list->currentRow() >= 0 &&
        list->currentRow() < m_CategoryFolders.size()) {
        folder = m_CategoryFolders[list->currentRow()];
    } else {
        // Reached when the list is missing or hidden or has no valid row: the file's own folder is
        // shown to the user and serves as the destination folder.
        const QString own = GetFolder(m_SourcePath);
        platform::ShowMessageBox(own.toStdString(), platform::MB_OK, "Dlgkit");
        folder = WithTrailingSeparator(own);
    }
    m_DestinationPath = MakeFreeFileName(folder, m_FileName, m_SourcePath);
    EndDialog(IDOK);
}

} // namespace dlgkit
