/*
 * Fills a dialog with the stored proxy settings and writes them back when the user confirms.
 * OnInitDialog reads the registry into the controls and, for users and passwords, into members,
 * because those have no field of their own here. SetMode and SecureRowFromCheck then keep the rows
 * enabled or greyed to match the radio buttons and the check box. The user buttons change just the
 * members, so nothing they alter is stored until OnOK runs. Two more buttons start companion
 * programs from folders found during initialisation.
 */
#include "mdRasControl.h"

#include <corelink/ProxySettings.h>
#include <corelink/mdProxyUser.h>
#include <corelink/mdRegEx.h>
#include <corelink/stored_password.h>

#include <qtforms/RunModal.h>
#include <tlos/msgbox.h>
#include <tlos/paths.h>
#include <tlos/process.h>

#include <QAbstractButton>
#include <QCoreApplication>

namespace corelink {

using classlib::ControlKind;
using namespace platform;

namespace {

// These ids tie the template to the handlers and the enable lists. Labels that are greyed with
// their row use bare numbers, such as 1038 to 1041, which SetMode and SecureRowFromCheck repeat; a
// change in one place must be made in the others.
constexpr int kHttpHost = 1014;
constexpr int kHttpPort = 1015;
constexpr int kSecureHost = 1016;
constexpr int kSecurePort = 1017;
constexpr int kUpdater = 1018;
constexpr int kRendering = 1022;
constexpr int kSameProxy = 1024;
constexpr int kHttpUserButton = 1031;
constexpr int kSecureUserButton = 1032;
constexpr int kSystemRadio = 1035;
constexpr int kInternetOptions = 1036;
constexpr int kProxyRadio = 1037;


// Used when installKeyPath is empty.
constexpr const char* kDirectoriesKey = "Software\\Vardello\\3D Tessalux\\Directories";

classlib::DialogTemplate Template() {
    using classlib::ControlTemplate;
    classlib::DialogTemplate t;
    t.id = mdRasControl::IDD;
    t.caption = QStringLiteral("インターネットへの接続方法を選択してください");
    t.size = QSize(280, 214);
    // Labels that are switched on and off have ids of their own; the group boxes share IDC_STATIC,
    // as no code addresses them singly.
    t.controls = {
        {classlib::IDC_STATIC, ControlKind::GroupBox, QStringLiteral("接続方法の選択"),
         QRect(6, 4, 268, 130)},
        {kSystemRadio, ControlKind::RadioButton,
         QStringLiteral("システムのプロキシ設定を使用する(&I) [推奨]"),
         QRect(14, 16, 250, 10), classlib::kGroup},
        {kProxyRadio, ControlKind::RadioButton, QStringLiteral("プロキシサーバを使用する(&X)"),
         QRect(14, 46, 250, 10)},
        {kInternetOptions, ControlKind::PushButton, QStringLiteral("インターネット設定(&O)"),
         QRect(160, 28, 100, 14)},
        {1038, ControlKind::Static, QStringLiteral("プロキシのアドレス"), QRect(60, 60, 90, 10)},
        {1039, ControlKind::Static, QStringLiteral("ポート"), QRect(160, 60, 30, 10)},
        {1049, ControlKind::Static, QStringLiteral("認証"), QRect(210, 60, 30, 10)},
        {1041, ControlKind::Static, QStringLiteral("HTTP(&H)："), QRect(14, 74, 44, 10)},
        {kHttpHost, ControlKind::Edit, QString(), QRect(60, 72, 90, 12)},
        {1047, ControlKind::Static, QStringLiteral("："), QRect(152, 74, 6, 10)},
        {kHttpPort, ControlKind::Edit, QString(), QRect(160, 72, 40, 12)},
        {kHttpUserButton, ControlKind::PushButton, QStringLiteral("設定(&1)"),
         QRect(210, 71, 50, 14)},
        {1040, ControlKind::Static, QStringLiteral("Secure(&S)："), QRect(14, 92, 44, 10)},
        {kSecureHost, ControlKind::Edit, QString(), QRect(60, 90, 90, 12)},
        {1048, ControlKind::Static, QStringLiteral("："), QRect(152, 92, 6, 10)},
        {kSecurePort, ControlKind::Edit, QString(), QRect(160, 90, 40, 12)},
        {kSecureUserButton, ControlKind::PushButton, QStringLiteral("設定(&2)"),
         QRect(210, 89, 50, 14)},
        {kSameProxy, ControlKind::CheckBox,
         QStringLiteral("どちらも同じプロキシサーバーを使用する（&U）"), QRect(60, 110, 200, 10)},
        {classlib::IDC_STATIC, ControlKind::GroupBox, QStringLiteral("連携アプリの設定"),
         QRect(6, 140, 268, 44)},
        {kUpdater, ControlKind::PushButton, QStringLiteral("オンラインアップデート(&U)"),
         QRect(14, 156, 120, 16)},
        {kRendering, ControlKind::PushButton,
         QStringLiteral("インターネットレンダリング Prismora(&R)"), QRect(140, 156, 128, 16)},
        {classlib::IDOK, ControlKind::DefPushButton, QStringLiteral("閉じる（&E）"),
         QRect(160, 192, 54, 14)},
        {classlib::IDCANCEL, ControlKind::PushButton, QStringLiteral("キャンセル(&C)"),
         QRect(220, 192, 54, 14)},
    };
    return t;
}

// Reads one text with an empty default and the common proxy text limit. The flag ok passes on
// whether the key could be opened, so callers need no branch for each value.
std::string Read(const mdRegEx& reg, HKEY k, const char* name, bool ok) {
    std::string v;
    return reg.GetRegStr(k, name, v, "", kProxyTextCapacity, ok);
}

} // namespace

void StartAndWait(const std::string& folder, const std::string& program,
                  const std::string& arguments) {
    const std::string path = ResolveCase(JoinPath(NormalizeForeignPath(folder), program));
    // The first element is the program's own path, as a started program expects in its argument
    // list.
    std::vector<std::string> argv{path};
    // The splitter is given a whole command line, so "x" stands in for the program word. " -M
    // MANUALSETTING" yields path, x, -M, MANUALSETTING, and erasing index 1 leaves path, -M,
    // MANUALSETTING.
    for (auto& a : SplitCommandLine("x " + arguments))
        argv.push_back(a);
    argv.erase(argv.begin() + 1); // the placeholder program word
    // The program's own folder becomes its working folder. The callback handles pending Qt events,
    // so the windows can repaint during the wait.
    RunAndWait(path, argv, DirPart(path), [] { QCoreApplication::processEvents(); });
}

mdRasControl::mdRasControl(QWidget* parent) : TemplateDialog(Template(), parent) {
    setObjectName(QStringLiteral("mdRasControl"));
    // The check inside makes the handler act for the button that became selected and ignore a
    // command from one that was cleared.
    OnCommandId(kSystemRadio, [this] {
        if (IsDlgButtonChecked(kSystemRadio))
            SetMode(1);
    });
    OnCommandId(kProxyRadio, [this] {
        if (IsDlgButtonChecked(kProxyRadio))
            SetMode(2);
    });
    OnCommandId(kSameProxy, [this] { SecureRowFromCheck(); });
    OnCommandId(kInternetOptions, [] {
        // There is no system settings dialog to open on this platform.
    });
    // Works on references, so one function serves both the HTTP and the secure user. The dialog
    // gets copies, and they are taken back on IDOK alone; a cancelled dialog leaves user and
    // password as they were.
    auto askUser = [this](std::string& user, std::string& password) {
        mdProxyUser dialog(this);
        dialog.showSave = false;
        dialog.user = user;
        dialog.password = password;
        if (dialog.DoModal() == classlib::IDOK) {
            user = dialog.user;
            password = dialog.password;
        }
    };
    // askUser is captured by value because it is a local of the constructor and the handlers
    // outlive it.
    OnCommandId(kHttpUserButton, [this, askUser] { askUser(httpUser, httpPassword); });
    OnCommandId(kSecureUserButton, [this, askUser] { askUser(secureUser, securePassword); });
    // The folder is read when the button is pressed, not here: OnInitDialog fills it in after
    // construction.
    OnCommandId(kUpdater,
                [this] { StartAndWait(updaterFolder, "VdAutoUD.exe", " -M MANUALSETTING"); });
    OnCommandId(kRendering, [this] { StartAndWait(renderingFolder, "Netconf.exe", ""); });
}

bool mdRasControl::OnInitDialog() {
    // Both program buttons start disabled and are enabled below when the registry names a folder
    // for them.
    EnableItem(kUpdater, false);
    EnableItem(kRendering, false);
    // There is no Internet options dialog here, so its button never works.
    EnableItem(kInternetOptions, false);
    const mdRegEx reg;
    std::string path;
    RegKey service =
        RegKey::Open(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vardello\\Rendering Service\\Rendrix\\Updater");
    reg.GetRegStr(service.get(), "InstallPath", path, "", 260, service.ok());
    if (!path.empty()) {
        renderingFolder = path;
        EnableItem(kRendering, true);
    }
    // A caller that wants another key has to set installKeyPath before the dialog is opened, since
    // it is read just here.
    RegKey dirs = RegKey::Open(HKEY_LOCAL_MACHINE, installKeyPath.empty() ? std::string(kDirectoriesKey)
                                                                   : installKeyPath);
    reg.GetRegStr(dirs.get(), "InstallDir", path, "", 260, dirs.ok());
    if (!path.empty()) {
        // The update program is expected in the "program" folder below the installation folder.
        updaterFolder = JoinPath(NormalizeForeignPath(path), "program");
        EnableItem(kUpdater, true);
    }
    // The key is created before it is read because OnOK opens it without creating it. If creation
    // fails, the user is told and the dialog goes on with the default values.
    proxyKeyPath = kProxyKeyPath;
    // The system's caption for a box without one of its own, not the host program's title.
    if (!RegKey::Create(HKEY_CURRENT_USER, proxyKeyPath, KEY_WRITE).ok())
        ShowMessageBox("レジストリ作成に失敗しました。", MB_OK, "エラー");
    RegKey key = RegKey::Open(HKEY_CURRENT_USER, proxyKeyPath);
    const bool ok = key.ok();
    const HKEY k = key.get();
    SetItemText(kHttpHost, QString::fromStdString(Read(reg, k, "ProxyServer", ok)));
    // A port of 0 means none is stored, so the field stays blank instead of showing 0; OnOK turns
    // a blank field back into 0.
    if (const int32_t port = reg.GetRegInt(k, "Port", 0, ok))
        SetItemInt(kHttpPort, port);
    // User names are scrambled texts read like any other value, while passwords have their own
    // reader. Its 520 must agree with the one OnOK passes when writing.
    httpUser = Unscramble(Read(reg, k, "PxKey", ok));
    httpPassword = ok ? ReadStoredPassword(HKEY_CURRENT_USER, proxyKeyPath, "PxPwd", 520) : "";
    SetItemText(kSecureHost, QString::fromStdString(Read(reg, k, "SecProxyServer", ok)));
    if (const int32_t port = reg.GetRegInt(k, "SecPort", 0, ok))
        SetItemInt(kSecurePort, port);
    secureUser = Unscramble(Read(reg, k, "SecPxKey", ok));
    securePassword =
        ok ? ReadStoredPassword(HKEY_CURRENT_USER, proxyKeyPath, "SecPxPwd", 520) : "";
    // The default is 1, so without a stored choice the box is ticked and the secure row is greyed.
    CheckDlgButton(kSameProxy, reg.GetRegInt(k, "SecProxyMode", 1, ok) == 1 ? classlib::BST_CHECKED
                                                                           : classlib::BST_UNCHECKED);
    // Any stored value other than 1, or none, selects the system's settings.
    const bool proxy = reg.GetRegInt(k, "UsedProxy", 0, ok) == 1;
    CheckRadioButton(kSystemRadio, kProxyRadio, proxy ? kProxyRadio : kSystemRadio);
    // Called directly so that the rows are right at the start whether or not setting the radio
    // button runs its command handler.
    SetMode(proxy ? 2 : 1);
    return true;
}

// Mode 2 is the proxy, anything else the system's settings. The HTTP row and the check box follow
// the mode alone; the secure row needs mode 2 and an unticked box. Values and the tick are left
// untouched, so switching back and forth loses no input.
void mdRasControl::SetMode(int mode) {
    const bool proxy = mode == 2;
    for (int id : {1038, 1039, 1049, 1047, 1041, kHttpHost, kHttpPort, kHttpUserButton, kSameProxy})
        EnableItem(id, proxy);
    // In proxy mode the check box decides on the secure row, so the decision is left to the method
    // that also answers its clicks.
    if (proxy)
        SecureRowFromCheck();
    else
        for (int id : {1040, 1048, kSecureHost, kSecurePort, kSecureUserButton})
            EnableItem(id, false);
}

// Relies on proxy mode being active: it looks at the check box alone and would enable the secure
// row in system mode too.
void mdRasControl::SecureRowFromCheck() {
    const bool separate = IsDlgButtonChecked(kSameProxy) != classlib::BST_CHECKED;
    for (int id : {1040, 1048, kSecureHost, kSecurePort, kSecureUserButton})
        EnableItem(id, separate);
}

void mdRasControl::OnOK() {
    const mdRegEx reg;
    RegKey key = RegKey::Open(HKEY_CURRENT_USER, proxyKeyPath, KEY_ALL_ACCESS);
    if (key.ok()) {
        const HKEY k = key.get();
        bool portOk = false;
        // Blanks around the number are dropped, so " 8080 " gives 8080. Empty text or text such as
        // "80a" fails the conversion and is stored as 0.
        const int32_t port = GetItemText(kHttpPort).trimmed().toInt(&portOk);
        bool securePortOk = false;
        const int32_t securePort = GetItemText(kSecurePort).trimmed().toInt(&securePortOk);
        // The fields are saved whatever the mode, greyed ones included, so a proxy that is
        // switched off can be switched on later without typing it again.
        reg.SetRegInt(k, "UsedProxy", IsDlgButtonChecked(kProxyRadio) ? 1 : 0, true);
        reg.SetRegStr(k, "ProxyServer", GetItemText(kHttpHost).toStdString(), true);
        reg.SetRegInt(k, "Port", portOk ? port : 0, true);
        reg.SetRegInt(k, "SecProxyMode", IsDlgButtonChecked(kSameProxy) ? 1 : 0, true);
        reg.SetRegStr(k, "SecProxyServer", GetItemText(kSecureHost).toStdString(), true);
        reg.SetRegInt(k, "SecPort", securePortOk ? securePort : 0, true);
        // Value names and scrambling must mirror OnInitDialog, which reverses this with Unscramble
        // and ReadStoredPassword.
        reg.SetRegStr(k, "PxKey", Scramble(httpUser), true);
        reg.SetRegStr(k, "SecPxKey", Scramble(secureUser), true);
        WriteStoredPassword(HKEY_CURRENT_USER, proxyKeyPath, "PxPwd", httpPassword, 520);
        WriteStoredPassword(HKEY_CURRENT_USER, proxyKeyPath, "SecPxPwd", securePassword, 520);
    }
    EndDialog(classlib::IDOK);
}

} // namespace corelink
