// VD_EstOut: the floor-plan editor writes the estimation files; the library finds it, asks for
// the folder, warns before files are overwritten and waits in a small dialog until the editor
// ends it.
#include "CVD_Lib.h"

#include <corelink/mdRegEx.h>

#include <msglayer/window_ref.h>
#include <qtforms/CommonDialogs.h>
#include <tlos/msgbox.h>
#include <tlos/paths.h>
#include <tlos/registry.h>

#include <QWidget>

namespace corelink {

using namespace platform;

namespace {
constexpr const char* kFixedProductKey = "Software\\Vardello\\3D Tessalux";
}

int CVD_Lib::EstOut(uint32_t ownerArg) {
    const WindowRef editor =
        FindWindowTitleContaining(QStringLiteral("3DTessaluxVidivi"), QStringLiteral("TESSAFORM"));
    if (!editor)
        return 0;
    RegKey key = RegKey::Open(HKEY_CURRENT_USER, kFixedProductKey);
    if (!key.ok())
        return 0;
    key.Close();
    std::string initial;
    RegReadString(HKEY_CURRENT_USER, kFixedProductKey, "Sekisan", "Path", "", initial);
    if (initial.size() > 259)
        initial.clear();
    const uint32_t owner = ownerArg ? ownerArg : parent;
    QWidget* ownerWidget = qobject_cast<QWidget*>(LocalWindowTarget(WindowRef(owner)));
    const std::string documents = GetSpecialFolderPath(CSIDL_PERSONAL);
    if (documents.empty())
        return 0;
    if (initial.empty())
        initial = documents;

    ui::CommonDialogRequest request;
    request.kind = ui::CommonDialogKind::Folder;
    request.owner = ownerWidget;
    request.title = QStringLiteral("面積・パーツ集計出力フォルダ選択");
    request.prompt = QStringLiteral(
        "以下の２つのファイルを出力します。出力先フォルダを選択してください。\r\n naisou.csv,  parts.csv");
    request.initialDir = QString::fromStdString(NormalizeForeignPath(initial));
    request.fileName = request.initialDir;
    const ui::CommonDialogReply reply = ui::ShowCommonDialog(request);
    if (!reply.accepted || reply.paths.isEmpty())
        return 0;
    const std::string folder = reply.paths.front().toStdString();
    if (folder.size() > 259)
        return 0;

    std::string existing;
    for (const char* name : {"naisou.csv", "parts.csv"})
        if (FileExists(JoinPath(folder, name)))
            existing += std::string("\r\n・　") + name;
    if (!existing.empty() &&
        ShowMessageBox("すでに以下のファイルが存在します。\r\n上書きしますか\r\n" + existing,
                       MB_YESNO, "3DTessaluxLux", owner) != IDYES)
        return 0;
    RegKey writable = RegKey::Create(HKEY_CURRENT_USER, kFixedProductKey);
    if (!writable.ok())
        return 0;
    writable.Close();
    RegWriteString(HKEY_CURRENT_USER, kFixedProductKey, "Sekisan", "Path", folder);

    mdEstimationOutProgressDialog dialog(ownerWidget, editor.Token(), owner,
                                         QString::fromStdString(folder));
    return dialog.DoModal();
}

} // namespace corelink
