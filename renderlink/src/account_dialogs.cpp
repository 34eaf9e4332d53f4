// Registration, account change and the point dialogs, and the login dialog's buttons that open
// them.
#include "CExEdit.h"
#include "dialogs.h"
#include "mdRasControl.h"
#include "library.h"
#include "mdMentalRayAccess.h"
#include "settings.h"

#include <corelink/mdRegEx.h>
#include <corelink/mdStringArray.h>
#include <tlos/msgbox.h>
#include <tlos/registry.h>

#include <QLineEdit>

#include <cstdio>

namespace renderlink {

using classlib::ControlKind;
using namespace platform;

namespace {

constexpr int kRegEmail = 1016, kRegPassword = 1017, kRegister = 1018, kChangeButton = 1022,
              kMask = 1024, kRegConnection = 1034;
constexpr int kNeeded = 1014, kCurrent = 1015, kKey = 1023, kShop = 1030, kAdd = 1018;
constexpr const char* kSecureText =
    "安全な通信環境をご提供するために、SSLによる暗号化通信を使用しております。";
constexpr const char* kMailNote =
    "※メールアドレスを忘れられた場合は、ポイントが無効になりますのでご注意ください。";
constexpr const char* kPasswordNote =
    "※パスワードは半角英数字で6文字以上、50文字以内で設定してください。";

classlib::DialogTemplate RegisterTemplate(bool change) {
    classlib::DialogTemplate t;
    t.id = change ? mdMentalRayChange::IDD : mdMentalRayRegister::IDD;
    t.caption = change ? QStringLiteral("インターネットレンダリングサービス Prismora")
                       : QStringLiteral("インターネットレンダリングサービス Prismoraに登録");
    t.size = QSize(260, 170);
    auto s = [](const char* text, int y) {
        return classlib::ControlTemplate{classlib::IDC_STATIC, ControlKind::Static,
                                         QString::fromUtf8(text), QRect(10, y, 240, 10)};
    };
    t.controls = {
        s(change ? "メールアドレス または パスワード を変更できます。"
                 : "メールアドレスとパスワードを登録してください。",
          6),
        s(change ? "インターネットを経由して変更を行います。"
                 : "インターネットを経由して登録を行います。",
          18),
        s(kSecureText, 30),
        s(change ? "メールアドレス または パスワード を変更して「変更」ボタンをクリックしてください。"
                 : "お持ちのメールアドレスを入力してパスワードを設定してください。",
          42),
        {classlib::IDC_STATIC, ControlKind::Static, QStringLiteral("メールアドレス(&M)："),
         QRect(10, 60, 70, 10)},
        {kRegEmail, ControlKind::Edit, QString(), QRect(84, 58, 160, 12)},
        {classlib::IDC_STATIC, ControlKind::Static, QStringLiteral("パスワード(&P)："),
         QRect(10, 76, 70, 10)},
        {kRegPassword, ControlKind::Edit, QString(), QRect(84, 74, 160, 12)},
        {kMask, ControlKind::CheckBox, QStringLiteral("パスワードを伏字にする(&K)"),
         QRect(84, 90, 160, 10)},
        s(kMailNote, 106),
        s(kPasswordNote, 118),
        {change ? kChangeButton : kRegister, ControlKind::DefPushButton,
         change ? QStringLiteral("変更(&S)") : QStringLiteral("登録(&S)"), QRect(120, 148, 60, 14)},
        {classlib::IDCANCEL, ControlKind::PushButton, QStringLiteral("キャンセル(&C)"),
         QRect(186, 148, 60, 14)},
        {classlib::IDOK, ControlKind::PushButton, QStringLiteral("OK"), QRect(10, 148, 10, 10),
         classlib::kHidden | classlib::kDisabled},
    };
    if (!change)
        t.controls.push_back({kRegConnection, ControlKind::PushButton,
                              QStringLiteral("接続の詳細設定(&D)"), QRect(10, 130, 80, 14),
                              classlib::kHidden | classlib::kDisabled});
    return t;
}

classlib::DialogTemplate AddPointTemplate(bool shortage) {
    classlib::DialogTemplate t;
    t.id = shortage ? mdMentalRayAddPoint2::IDD : mdMentalRayAddPoint::IDD;
    t.caption = shortage ? QStringLiteral("ポイントの追加") : QStringLiteral("ポイントを追加");
    t.size = QSize(250, 150);
    auto s = [](const char* text, QRect r) {
        return classlib::ControlTemplate{classlib::IDC_STATIC, ControlKind::Static,
                                         QString::fromUtf8(text), r};
    };
    if (shortage) {
        t.controls = {
            s("ポイントが不足しています。", QRect(10, 6, 230, 10)),
            s("必要なポイント：", QRect(10, 22, 90, 10)),
            {kNeeded, ControlKind::Edit, QString(), QRect(104, 20, 100, 12), classlib::kReadOnly},
            s("現在お持ちのポイント：", QRect(10, 38, 90, 10)),
            {kCurrent, ControlKind::Edit, QString(), QRect(104, 36, 100, 12), classlib::kReadOnly},
            s("現在の解像度でレンダリングを続けるためには、ポイントを購入して下の入力欄にポイントキー"
              "を入力し、「ポイントの追加」ボタンをクリックしてください。",
              QRect(10, 54, 230, 30)),
        };
    } else {
        t.controls = {
            s("購入したポイントキー入力して、「ポイントの追加」ボタンをクリックしてください。",
              QRect(10, 6, 230, 20)),
            s("現在お持ちのポイント：", QRect(10, 30, 90, 10)),
            {kCurrent, ControlKind::Edit, QString(), QRect(104, 28, 100, 12), classlib::kReadOnly},
            s("ポイントを購入して、下の入力欄にポイントキーを入力してください。",
              QRect(10, 50, 230, 20)),
        };
    }
    t.controls.push_back(s("購入したポイントキー(&P)：", QRect(10, 90, 90, 10)));
    t.controls.push_back({kKey, ControlKind::Edit, QString(), QRect(104, 88, 130, 12)});
    t.controls.push_back({kShop, ControlKind::PushButton, QStringLiteral("ポイントの購入はこちら"),
                          QRect(10, 106, 100, 14)});
    t.controls.push_back({kAdd, ControlKind::DefPushButton, QStringLiteral("ポイントの追加(&A)"),
                          QRect(110, 128, 70, 14)});
    t.controls.push_back({classlib::IDOK, ControlKind::PushButton, QStringLiteral("キャンセル(&C)"),
                          QRect(184, 128, 56, 14)});
    t.controls.push_back({classlib::IDCANCEL, ControlKind::PushButton, QStringLiteral("ｷｬﾝｾﾙ"),
                          QRect(10, 128, 10, 10), classlib::kHidden});
    return t;
}

void SetEchoFromMask(QLineEdit* edit, bool mask) {
    if (edit)
        edit->setEchoMode(mask ? QLineEdit::Password : QLineEdit::Normal);
}

bool PasswordTooShort(const std::string& password) {
    if (QString::fromStdString(password).size() > 5)
        return false;
    ShowMessageBox("パスワードは6文字以上で設定してください。", MB_OK, "パスワード入力");
    return true;
}

} // namespace

std::string CutPoints(const std::string& text) {
    const std::size_t dot = text.rfind('.');
    if (dot == std::string::npos || dot + 3 >= text.size())
        return text;
    return text.substr(0, dot + 3);
}

void ShowConnectionMessage() {
    mdMentalRayAccess* access = Access();
    ShowMessageBox(access && access->LastError() == kErrorNoConnection
                       ? "レンダリングサービスに接続できませんでした。(1)"
                       : "レンダリングサービスに接続できませんでした。(2)",
                   MB_OK | MB_ICONSTOP, "エラー");
}

void ShowRefusal(const std::string& message) {
    ShowMessageBox(message, MB_OK | MB_ICONSTOP, "エラー");
}

mdMentalRayRegister::mdMentalRayRegister(QWidget* parent)
    : mdMentalRayRegister(RegisterTemplate(false), parent) {
    setObjectName(QStringLiteral("mdMentalRayRegister"));
    OnCommandId(kRegister, [this] { OnRegister(); });
}

mdMentalRayRegister::mdMentalRayRegister(const classlib::DialogTemplate& t, QWidget* parent)
    : TemplateDialog(t, parent) {
    OnCommandId(kMask, [this] {
        maskFlag = maskFlag ? 0 : 1;
        ApplyMask();
    });
    OnCommandId(kRegConnection, [this] {
        mdRasControl dialog(this);
        dialog.DoModal();
    });
}

void mdMentalRayRegister::ApplyMask() {
    SetEchoFromMask(ItemAs<QLineEdit>(kRegPassword), maskFlag != 0);
    CheckDlgButton(kMask, maskFlag ? classlib::BST_CHECKED : classlib::BST_UNCHECKED);
}

bool mdMentalRayRegister::OnInitDialog() {
    (new CExEdit(ItemAs<QLineEdit>(kRegPassword)))->SetAlphanumericMode();
    auto* mail = ItemAs<QLineEdit>(kRegEmail);
    (new CExEdit(mail))->SetMailMode();
    ApplyMask();
    mail->setFocus();
    mail->selectAll();
    return true;
}

void mdMentalRayRegister::OnRegister() {
    email = GetItemText(kRegEmail).toStdString();
    password = GetItemText(kRegPassword).toStdString();
    if (PasswordTooShort(password))
        return;
    mdMentalRayAccess* access = Access();
    bool accepted = true;
    std::string message;
    int32_t messageId = 0;
    if (!access || !access->agent().registUser(email, password, "", email, accepted, message,
                                               messageId)) {
        ShowConnectionMessage();
        return;
    }
    if (accepted) {
        EndDialog(classlib::IDOK);
    } else if (messageId == 12 || messageId == 16) {
        ShowMessageBox(message, MB_OK, "登録済みです");
        resultMessageId = messageId;
        EndDialog(classlib::IDOK);
    } else {
        ShowRefusal(message);
    }
}

mdMentalRayChange::mdMentalRayChange(QWidget* parent)
    : mdMentalRayRegister(RegisterTemplate(true), parent) {
    setObjectName(QStringLiteral("mdMentalRayChange"));
    OnCommandId(kChangeButton, [this] { OnChange(); });
}

bool mdMentalRayChange::OnInitDialog() {
    mdMentalRayRegister::OnInitDialog();
    SetItemText(kRegEmail, QString::fromStdString(email));
    SetItemText(kRegPassword, QString::fromStdString(password));
    ItemAs<QLineEdit>(kRegEmail)->selectAll();
    return true;
}

void mdMentalRayChange::OnChange() {
    const std::string newMail = GetItemText(kRegEmail).toStdString();
    const std::string newPassword = GetItemText(kRegPassword).toStdString();
    if (PasswordTooShort(newPassword))
        return;
    mdMentalRayAccess* access = Access();
    bool accepted = true;
    std::string message;
    if (!access || !access->agent().updateUser(oldUserId, newMail, newPassword, "", newMail,
                                               accepted, message)) {
        ShowConnectionMessage();
    } else if (accepted) {
        email = newMail;
        password = newPassword;
        EndDialog(classlib::IDOK);
    } else {
        ShowRefusal(message);
    }
}

mdMentalRayAddPoint::mdMentalRayAddPoint(QWidget* parent)
    : mdMentalRayAddPoint(AddPointTemplate(false), parent) {
    setObjectName(QStringLiteral("mdMentalRayAddPoint"));
}

mdMentalRayAddPoint::mdMentalRayAddPoint(const classlib::DialogTemplate& t, QWidget* parent)
    : TemplateDialog(t, parent) {
    OnCommandId(kAdd, [this] { OnAdd(); });
    OnCommandId(kShop, [] { corelink::OpenWebPage(LoadSettings().shopPage, 0); });
    if (auto* key = ItemAs<QLineEdit>(kKey))
        key->setMaxLength(17);
}

bool mdMentalRayAddPoint::OnInitDialog() {
    RegKey info = RegKey::Open(HKEY_CURRENT_USER, kRenderInfoKey);
    std::string saved;
    corelink::mdRegEx().GetRegStr(info.get(), "User", saved, "", 256, info.ok());
    if (!saved.empty())
        user = saved;
    SetItemText(kCurrent, QString::fromStdString(CutPoints(currentPoints)));
    auto* key = ItemAs<QLineEdit>(kKey);
    key->setMaxLength(17);
    (new CExEdit(key))->SetPointKeyMode();
    key->setFocus();
    return true;
}

void mdMentalRayAddPoint::OnAdd() {
    pointKey = GetItemText(kKey).toStdString();
    if (pointKey.empty()) {
        ShowMessageBox("購入したポイントを入力してください。", MB_OK | MB_ICONEXCLAMATION,
                       "ポイントの追加");
        return;
    }
    mdMentalRayAccess* access = Access();
    bool accepted = true;
    std::string message, remaining;
    if (!access || !access->agent().addPoint(user, pointKey, remaining, accepted, message)) {
        ShowConnectionMessage();
    } else if (!accepted) {
        ShowRefusal(message);
    } else {
        SetItemText(kKey, QString());
        currentPoints = remaining;
        SetItemText(kCurrent, QString::fromStdString(CutPoints(currentPoints)));
        ShowMessageBox("ポイントが追加されました。\nお買い上げありがとうございました。",
                       MB_OK | MB_ICONINFORMATION, "ポイント追加");
    }
}

mdMentalRayAddPoint2::mdMentalRayAddPoint2(QWidget* parent)
    : mdMentalRayAddPoint(AddPointTemplate(true), parent) {
    setObjectName(QStringLiteral("mdMentalRayAddPoint2"));
}

bool mdMentalRayAddPoint2::OnInitDialog() {
    mdMentalRayAddPoint::OnInitDialog();
    std::string shown = "テストレンダリング";
    if (neededPoints != "0.000000") {
        shown = CutPoints(neededPoints);
        if (shown == "0.00")
            shown = "0.01";
    }
    SetItemText(kNeeded, QString::fromStdString(shown));
    return true;
}

int ShowShortageDialog(const std::string& needed, const std::string& held) {
    mdMentalRayAddPoint2 dialog;
    dialog.neededPoints = needed;
    dialog.currentPoints = held;
    return dialog.DoModal();
}

// The login dialog's buttons for the account and the points.
void mdMentalRayLoginDialog::OnChangeRegistration() {
    const std::string mail = GetItemText(1002).toStdString();
    const std::string pass = GetItemText(1001).toStdString();
    if (mail.empty() || pass.empty()) {
        ShowMessageBox("ログインをする必要があります。\nメールアドレスとパスワードを入力してください。",
                       MB_OK | MB_ICONEXCLAMATION, "登録内容の変更");
        return;
    }
    mdMentalRayAccess* access = Access();
    std::string message;
    if (!access || !access->agent().renderLogin2(mail, pass, message)) {
        ShowMessageBox(access && access->LastError() == kErrorNoConnection
                           ? "レンダリングサービスに接続できませんでした。"
                       : !message.empty() ? message
                                          : "ログインに失敗しました。メールアドレス、パスワードに誤りがないか確認してください。",
                       MB_OK | MB_ICONSTOP, "エラー");
        return;
    }
    mdMentalRayChange change(this);
    change.email = mail;
    change.password = pass;
    change.oldUserId = mail;
    if (change.DoModal() != classlib::IDOK)
        return;
    email = change.email;
    password = change.password;
    SetItemText(1002, QString::fromStdString(email));
    SetItemText(1001, QString::fromStdString(password));
    CreateLoginKey();
    SaveLogin();
}

void mdMentalRayLoginDialog::OnAddPoints() {
    const std::string mail = GetItemText(1002).toStdString();
    if (mail.empty()) {
        ShowMessageBox("メールアドレスを入力してください。", MB_OK | MB_ICONEXCLAMATION,
                       "ポイント追加");
        return;
    }
    mdMentalRayAccess* access = Access();
    std::string remaining;
    if (!access || !access->agent().getZanPoint(mail, remaining)) {
        ShowMessageBox("ログインに失敗しました。メールアドレスに誤りがないか確認してください。",
                       MB_OK | MB_ICONSTOP, "エラー");
        return;
    }
    mdMentalRayAddPoint dialog(this);
    dialog.user = mail;
    dialog.currentPoints = remaining;
    dialog.DoModal();
}

void mdMentalRayLoginDialog::OnUsedPoints() {
    const std::string mail = GetItemText(1002).toStdString();
    if (mail.empty()) {
        ShowMessageBox("メールアドレスを入力してください。", MB_OK | MB_ICONEXCLAMATION,
                       "ポイント確認");
        return;
    }
    mdMentalRayAccess* access = Access();
    std::string thisMonth, lastMonth;
    if (!access || !access->agent().getUsedPoint(mail, thisMonth, lastMonth)) {
        ShowMessageBox("ログインに失敗しました。メールアドレスに誤りがないか確認してください。",
                       MB_OK | MB_ICONSTOP, "エラー");
        return;
    }
    char text[512];
    std::snprintf(text, sizeof text, "今月の利用ポイント　[%10.2lf]\r\n先月の利用ポイント　[%10.2lf]",
                  std::strtod(thisMonth.c_str(), nullptr), std::strtod(lastMonth.c_str(), nullptr));
    ShowMessageBox(text, MB_OK, "ポイント確認");
}

} // namespace renderlink
