#include "mdRasControl.h"

#include "settings.h"

#include <corelink/mdProxyUser.h>
#include <corelink/mdRegEx.h>
#include <corelink/stored_password.h>
#include <tlos/msgbox.h>

namespace renderlink {

using classlib::ControlKind;
using namespace platform;

namespace {

constexpr int kSystemUserButton = 1030;
constexpr int kHttpUserButton = 1031;
constexpr int kSecureUserButton = 1034;
constexpr int kHttpHost = 1014, kHttpPort = 1015, kSecureHost = 1016, kSecurePort = 1017;
constexpr int kSameProxy = 1024;
constexpr int kSystemRadio = 1035, kInternetOptions = 1036, kProxyRadio = 1037;
constexpr std::size_t kCapacity = 520;

classlib::DialogTemplate Template() {
    classlib::DialogTemplate t;
    t.id = mdRasControl::IDD;
    t.caption = QStringLiteral("インターネットへの接続方法を選択してください");
    t.size = QSize(280, 160);
    t.controls = {
        {kSystemRadio, ControlKind::RadioButton,
         QStringLiteral("システムのプロキシ設定を使用する(&I) [推奨]"),
         QRect(10, 8, 250, 10), classlib::kGroup},
        {kInternetOptions, ControlKind::PushButton, QStringLiteral("インターネット設定(&O)"),
         QRect(160, 22, 100, 14)},
        {kSystemUserButton, ControlKind::PushButton, QStringLiteral("認証の設定"),
         QRect(60, 22, 90, 14), classlib::kHidden | classlib::kDisabled},
        {kProxyRadio, ControlKind::RadioButton, QStringLiteral("プロキシサーバを使用する(&X)"),
         QRect(10, 42, 250, 10)},
        {1038, ControlKind::Static, QStringLiteral("プロキシのアドレス"), QRect(60, 56, 90, 10)},
        {1039, ControlKind::Static, QStringLiteral("ポート"), QRect(160, 56, 30, 10)},
        {1049, ControlKind::Static, QStringLiteral("認証"), QRect(210, 56, 30, 10)},
        {1041, ControlKind::Static, QStringLiteral("HTTP(&H):"), QRect(14, 70, 44, 10)},
        {kHttpHost, ControlKind::Edit, QString(), QRect(60, 68, 90, 12)},
        {1047, ControlKind::Static, QStringLiteral("："), QRect(152, 70, 6, 10)},
        {kHttpPort, ControlKind::Edit, QString(), QRect(160, 68, 40, 12)},
        {kHttpUserButton, ControlKind::PushButton, QStringLiteral("設定"), QRect(210, 67, 50, 14)},
        {1040, ControlKind::Static, QStringLiteral("Secure(&S):"), QRect(14, 88, 44, 10)},
        {kSecureHost, ControlKind::Edit, QString(), QRect(60, 86, 90, 12)},
        {1048, ControlKind::Static, QStringLiteral("："), QRect(152, 88, 6, 10)},
        {kSecurePort, ControlKind::Edit, QString(), QRect(160, 86, 40, 12)},
        {kSecureUserButton, ControlKind::PushButton, QStringLiteral("設定"),
         QRect(210, 85, 50, 14)},
        {kSameProxy, ControlKind::CheckBox,
         QStringLiteral("どちらも同じプロキシサーバーを使用する（&U）"), QRect(60, 106, 200, 10)},
        {classlib::IDOK, ControlKind::DefPushButton, QStringLiteral("閉じる（&E）"),
         QRect(206, 136, 64, 14)},
        {classlib::IDCANCEL, ControlKind::PushButton, QStringLiteral("ｷｬﾝｾﾙ"),
         QRect(140, 136, 60, 14), classlib::kHidden},
    };
    return t;
}

std::string ReadPlain(const corelink::mdRegEx& reg, HKEY k, const char* name, bool ok) {
    std::string v;
    reg.GetRegStr(k, name, v, "", kCapacity, ok);
    return v.empty() ? std::string() : corelink::Unscramble(v, kCapacity);
}

constexpr const char* kMachineMirrorKey = "SOFTWARE\\VARDELLO\\Rendering Service\\Rendrix\\Updater";

// The password of the machine-wide copy is kept as this user's own, never in the machine hive,
// which every local user reads.
void WriteMirror(HKEY root, const std::string& path, bool proxy, const std::string& host,
                 int32_t port, const std::string& user, const std::string& password) {
    RegKey key = RegKey::Open(root, path, KEY_ALL_ACCESS);
    if (!key.ok())
        return;
    const corelink::mdRegEx reg;
    reg.SetRegInt(key.get(), "ConnectType", proxy ? 2 : 0, true);
    if (!proxy)
        return;
    reg.SetRegStr(key.get(), "ProxyAddr", host, true);
    reg.SetRegInt(key.get(), "ProxyPort", port, true);
    reg.SetRegStr(key.get(), "ProxyID", corelink::Scramble(user, kCapacity), true);
    corelink::WriteStoredPassword(root, path, "ProxyPW", password, kCapacity);
}

} // namespace

int32_t PortValue(const std::string& text) {
    int64_t v = 0;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && v < 1000000; ++i)
        v = v * 10 + (text[i] - '0');
    return int32_t(v);
}

mdRasControl::mdRasControl(QWidget* parent) : TemplateDialog(Template(), parent) {
    setObjectName(QStringLiteral("mdRasControl"));
    // The two radios are one choice, though the buttons between them part them into two groups
    // of their own here: choosing one clears the other, or both stay checked and the proxy is
    // stored as chosen.
    OnCommandId(kSystemRadio, [this] {
        if (!IsDlgButtonChecked(kSystemRadio))
            return;
        CheckRadioButton(kSystemRadio, kProxyRadio, kSystemRadio);
        SetMode(false);
    });
    OnCommandId(kProxyRadio, [this] {
        if (!IsDlgButtonChecked(kProxyRadio))
            return;
        CheckRadioButton(kSystemRadio, kProxyRadio, kProxyRadio);
        SetMode(true);
    });
    OnCommandId(kSameProxy, [this] { SecureRowFromCheck(); });
    // There is no system dialog of internet options to open here; the button stays disabled.
    OnCommandId(kInternetOptions, [] {});
    auto askUser = [this](std::string& user, std::string& password) {
        corelink::mdProxyUser dialog(this);
        dialog.showSave = false;
        dialog.user = user;
        dialog.password = password;
        if (dialog.DoModal() == classlib::IDOK) {
            user = dialog.user;
            password = dialog.password;
        }
    };
    OnCommandId(kSystemUserButton, [this, askUser] { askUser(systemUser, systemPassword); });
    OnCommandId(kHttpUserButton, [this, askUser] { askUser(httpUser, httpPassword); });
    OnCommandId(kSecureUserButton, [this, askUser] { askUser(secureUser, securePassword); });
}

bool mdRasControl::OnInitDialog() {
    const std::string path = kRenderInfoKey;
    // The system's caption for a box without one of its own, not the host program's title.
    if (!RegKey::Create(HKEY_CURRENT_USER, path, KEY_WRITE).ok())
        ShowMessageBox("レジストリ作成に失敗しました。", MB_OK, "エラー");
    RegKey key = RegKey::Open(HKEY_CURRENT_USER, path);
    const bool ok = key.ok();
    const HKEY k = key.get();
    const corelink::mdRegEx reg;
    std::string text;
    SetItemText(kHttpHost, QString::fromStdString(reg.GetRegStr(k, "ProxyServer", text, "", kCapacity, ok)));
    if (const int32_t port = reg.GetRegInt(k, "Port", 0, ok))
        SetItemInt(kHttpPort, port);
    SetItemText(kSecureHost,
                QString::fromStdString(reg.GetRegStr(k, "SecProxyServer", text, "", kCapacity, ok)));
    if (const int32_t port = reg.GetRegInt(k, "SecPort", 0, ok))
        SetItemInt(kSecurePort, port);
    CheckDlgButton(kSameProxy, reg.GetRegInt(k, "ProxyType", 0, ok) == 1 ? classlib::BST_CHECKED
                                                                          : classlib::BST_UNCHECKED);
    auto password = [&](const char* name) {
        return ok ? corelink::ReadStoredPassword(HKEY_CURRENT_USER, path, name, kCapacity)
                  : std::string();
    };
    systemUser = ReadPlain(reg, k, "PxKey", ok);
    systemPassword = password("PxPwd");
    httpUser = ReadPlain(reg, k, "PxOrgKey", ok);
    httpPassword = password("PxOrgPwd");
    secureUser = ReadPlain(reg, k, "PxOrgSecKey", ok);
    securePassword = password("PxOrgSecPwd");
    // Moves a proxy password that an earlier version left in the machine hive to this user's own
    // store, whether or not the dialog is then closed with its button.
    corelink::ReadStoredPassword(HKEY_LOCAL_MACHINE, kMachineMirrorKey, "ProxyPW", kCapacity);
    const bool proxy = reg.GetRegInt(k, "UsedProxy", 0, ok) == 1;
    CheckRadioButton(kSystemRadio, kProxyRadio, proxy ? kProxyRadio : kSystemRadio);
    SetMode(proxy);
    return true;
}

void mdRasControl::SetMode(bool proxy) {
    // Internet options stay disabled: there is no such system dialog on this platform.
    EnableItem(kInternetOptions, false);
    EnableItem(kSystemUserButton, !proxy);
    for (int id : {kSameProxy, 1038, 1039, 1049, 1041, kHttpHost, 1047, kHttpPort, kHttpUserButton})
        EnableItem(id, proxy);
    if (proxy)
        SecureRowFromCheck();
    else
        for (int id : {1040, kSecureHost, 1048, kSecurePort, kSecureUserButton})
            EnableItem(id, false);
}

void mdRasControl::SecureRowFromCheck() {
    const bool separate = IsDlgButtonChecked(kSameProxy) != classlib::BST_CHECKED;
    for (int id : {1040, kSecureHost, 1048, kSecurePort, kSecureUserButton})
        EnableItem(id, separate);
}

void mdRasControl::OnOK() {
    const bool proxy = IsDlgButtonChecked(kProxyRadio) == classlib::BST_CHECKED;
    const std::string httpHost = GetItemText(kHttpHost).toStdString();
    const int32_t httpPort = PortValue(GetItemText(kHttpPort).toStdString());
    {
        RegKey key = RegKey::Open(HKEY_CURRENT_USER, kRenderInfoKey, KEY_ALL_ACCESS);
        if (key.ok()) {
            const corelink::mdRegEx reg;
            const HKEY k = key.get();
            reg.SetRegInt(k, "UsedProxy", proxy ? 1 : 0, true);
            reg.SetRegInt(k, "ProxyType",
                          IsDlgButtonChecked(kSameProxy) == classlib::BST_CHECKED ? 1 : 0, true);
            reg.SetRegStr(k, "ProxyServer", httpHost, true);
            reg.SetRegStr(k, "SecProxyServer", GetItemText(kSecureHost).toStdString(), true);
            reg.SetRegInt(k, "Port", httpPort, true);
            reg.SetRegInt(k, "SecPort", PortValue(GetItemText(kSecurePort).toStdString()), true);
            const std::pair<const char*, const std::string*> users[] = {
                {"PxKey", &systemUser}, {"PxOrgKey", &httpUser}, {"PxOrgSecKey", &secureUser}};
            for (const auto& [name, value] : users)
                reg.SetRegStr(k, name, corelink::Scramble(*value, kCapacity), true);
            const std::pair<const char*, const std::string*> passwords[] = {
                {"PxPwd", &systemPassword},
                {"PxOrgPwd", &httpPassword},
                {"PxOrgSecPwd", &securePassword}};
            for (const auto& [name, value] : passwords)
                corelink::WriteStoredPassword(HKEY_CURRENT_USER, kRenderInfoKey, name, *value,
                                              kCapacity);
        }
    }
    WriteMirror(HKEY_CURRENT_USER, std::string(kServiceKey) + "\\RssProxy", proxy, httpHost,
                httpPort, httpUser, httpPassword);
    WriteMirror(HKEY_LOCAL_MACHINE, kMachineMirrorKey, proxy, httpHost, httpPort, httpUser,
                httpPassword);
    EndDialog(classlib::IDOK);
}

} // namespace renderlink
