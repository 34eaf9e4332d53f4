#include "corelink/mdProxyUser.h"

namespace corelink {

using classlib::ControlKind;

namespace {

constexpr int kUserEdit = 1014;
constexpr int kPasswordEdit = 1015;
constexpr int kSaveCheck = 1024;

classlib::DialogTemplate Template() {
    classlib::DialogTemplate t;
    t.id = mdProxyUser::IDD;
    t.caption = QStringLiteral("ユーザー認証");
    t.size = QSize(200, 96);
    t.controls = {
        {classlib::IDC_STATIC, ControlKind::GroupBox, QStringLiteral("プロキシサーバーの認証"),
         QRect(6, 4, 188, 64)},
        {classlib::IDC_STATIC, ControlKind::Static, QStringLiteral("ユーザーID："),
         QRect(14, 18, 50, 10)},
        {kUserEdit, ControlKind::Edit, QString(), QRect(66, 16, 120, 12)},
        {classlib::IDC_STATIC, ControlKind::Static, QStringLiteral("パスワード："),
         QRect(14, 34, 50, 10)},
        {kPasswordEdit, ControlKind::Edit, QString(), QRect(66, 32, 120, 12), classlib::kPassword},
        {kSaveCheck, ControlKind::CheckBox,
         QStringLiteral("認証用のユーザーIDとパスワードを保存する"), QRect(14, 50, 176, 10)},
        {classlib::IDOK, ControlKind::DefPushButton, QStringLiteral("OK"), QRect(84, 76, 50, 14)},
        {classlib::IDCANCEL, ControlKind::PushButton, QStringLiteral("キャンセル"),
         QRect(140, 76, 50, 14)},
    };
    return t;
}

} // namespace

mdProxyUser::mdProxyUser(QWidget* parent) : TemplateDialog(Template(), parent) {
    setObjectName(QStringLiteral("mdProxyUser"));
}

bool mdProxyUser::OnInitDialog() {
    ShowItem(kSaveCheck, showSave);
    if (showSave)
        CheckDlgButton(kSaveCheck, save ? classlib::BST_CHECKED : classlib::BST_UNCHECKED);
    SetItemText(kUserEdit, QString::fromStdString(user));
    SetItemText(kPasswordEdit, QString::fromStdString(password));
    return true;
}

void mdProxyUser::OnOK() {
    save = showSave && IsDlgButtonChecked(kSaveCheck) == classlib::BST_CHECKED;
    user = GetItemText(kUserEdit).toStdString();
    password = GetItemText(kPasswordEdit).toStdString();
    EndDialog(classlib::IDOK);
}

} // namespace corelink
