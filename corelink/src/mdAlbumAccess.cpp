#include "mdAlbumAccess.h"

#include "online_http.h"

#include <corelink/mdRegEx.h>
#include <corelink/mdStringArray.h>
#include <corelink/online_settings.h>
#include <corelink/stored_password.h>

#include <tlos/msgbox.h>
#include <tlos/registry.h>

#include <QLabel>

#include <cstdio>
#include <ctime>

namespace corelink {

using namespace platform;

namespace {

struct State {
    bool initialised = false;
    int32_t protocol = 0;
    std::unique_ptr<mdAlbumAccess> instance;
};

State& Shared() {
    static State s;
    return s;
}

constexpr int kEmail = 1002;
constexpr int kPassword = 1001;
constexpr int kRemember = 1003;
constexpr int kLinkSignUp = 1009;
constexpr int kLinkForgot = 1010;
constexpr int kProWorks = 1011;
constexpr int kDreamHome = 1012;
constexpr int kSsl = 1013;

classlib::DialogTemplate AlbumLoginTemplate() {
    using classlib::ControlKind;
    classlib::DialogTemplate t;
    t.id = mdAlbumLoginDialog::IDD;
    t.caption = QStringLiteral("３ＤCasarelアルバムへログイン");
    t.size = QSize(240, 156);
    t.controls = {
        {classlib::IDC_STATIC, ControlKind::Static, QStringLiteral("メールアドレス："),
         QRect(8, 10, 60, 10)},
        {kEmail, ControlKind::Edit, QString(), QRect(72, 8, 160, 12)},
        {classlib::IDC_STATIC, ControlKind::Static, QStringLiteral("パスワード："),
         QRect(8, 28, 60, 10)},
        {kPassword, ControlKind::Edit, QString(), QRect(72, 26, 160, 12), classlib::kPassword},
        {kRemember, ControlKind::CheckBox, QStringLiteral("パスワードを覚えておく"),
         QRect(72, 44, 140, 10)},
        {classlib::IDC_STATIC, ControlKind::GroupBox, QStringLiteral("アルバム種類"),
         QRect(8, 58, 224, 30)},
        {kProWorks, ControlKind::RadioButton, QStringLiteral("プロのお仕事(&J)"),
         QRect(16, 70, 90, 10), classlib::kGroup},
        {kDreamHome, ControlKind::RadioButton, QStringLiteral("夢のCasarel(&Y)"),
         QRect(120, 70, 90, 10)},
        {kSsl, ControlKind::CheckBox, QStringLiteral("&SSLによる暗号化通信"),
         QRect(8, 94, 140, 10), classlib::kGroup},
        {kLinkSignUp, ControlKind::Static, QString(), QRect(8, 108, 140, 10)},
        {kLinkForgot, ControlKind::Static, QString(), QRect(8, 120, 140, 10)},
        {classlib::IDOK, ControlKind::DefPushButton, QStringLiteral("ログイン"),
         QRect(112, 134, 56, 16)},
        {classlib::IDCANCEL, ControlKind::PushButton, QStringLiteral("キャンセル"),
         QRect(176, 134, 56, 16)},
    };
    return t;
}

void SetLink(QLabel* label, const char* text) {
    if (label)
        label->setText(QStringLiteral("<a href=\"#\" style=\"color: rgb(0,0,255);\">%1</a>")
                           .arg(QString::fromUtf8(text).toHtmlEscaped()));
}

} // namespace

mdAlbumAccessAgent::mdAlbumAccessAgent(int32_t protocol)
    : agentName("AlbumAccessAgent_" + std::to_string(protocol)) {}

int mdAlbumAccessAgent::ReadAnswer(const std::string& body) {
    const std::vector<std::string> lines = ReplyLines(body);
    bool haveResult = false, haveSession = false;
    std::string session;
    result.clear();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::string next = i + 1 < lines.size() ? lines[i + 1] : "";
        if (!haveResult) {
            const std::size_t p = line.find("<result>");
            if (p != std::string::npos) {
                haveResult = true;
                if (line.size() > 8)
                    result = p + 8 < line.size() ? line.substr(p + 8, 1) : "";
                else
                    result = next.substr(0, 1);
            }
        }
        if (!haveSession) {
            const std::size_t p = line.find("<sessionid>");
            if (p != std::string::npos) {
                haveSession = true;
                if (line.size() > 11) {
                    const std::size_t from = p + 11;
                    const std::size_t end = line.find("</sessionid>", from);
                    session = line.substr(from, end == std::string::npos ? std::string::npos
                                                                         : end - from);
                } else {
                    const std::size_t end = next.find("</sessionid>");
                    session = next.substr(0, end);
                }
            }
        }
    }
    if (result == "1") {
        loggedIn = true;
        sessionId = session;
        return 1;
    }
    loggedIn = false;
    sessionId.clear();
    return 0;
}

int mdAlbumAccessAgent::Login(const std::string& user, const std::string& password, bool secure,
                              int32_t albumKind, std::string& out) {
    errorCode = kErrNone;
    out.clear();
    if (user.empty() || password.empty()) {
        errorCode = kErrEmptyInput;
        return 0;
    }
    char kind[8];
    std::snprintf(kind, sizeof kind, "%02d", albumKind);
    const std::string url = (secure ? "https://" + HostWithPort(AlbumHost(), 443)
                                    : "http://" + HostWithPort(AlbumHost(), 80)) +
                            "/cgi-bin/3dalbum/app_auth.cgi";
    const std::string body =
        "uid=" + FormValue(user) + "&pass=" + FormValue(password) + "&aid=" + kind;
    tlhttp::Response response;
    if (!PostForm(agentName, url, body, response)) {
        errorCode = kErrNoConnection;
        return 0;
    }
    if (!ReadAnswer(response.body))
        return 0;
    out = sessionId;
    return 1;
}

mdAlbumAccess::mdAlbumAccess(int32_t protocol)
    : agent_(std::make_unique<mdAlbumAccessAgent>(protocol)) {}

int mdAlbumAccess::Initialize(int32_t protocol) {
    State& s = Shared();
    if (s.initialised)
        Release();
    s.protocol = protocol;
    s.initialised = true;
    return 1;
}

mdAlbumAccess* mdAlbumAccess::GetInstance() {
    State& s = Shared();
    if (!s.initialised)
        return nullptr;
    if (!s.instance)
        s.instance = std::make_unique<mdAlbumAccess>(s.protocol);
    return s.instance.get();
}

void mdAlbumAccess::Release() {
    State& s = Shared();
    s.instance.reset();
    s.initialised = false;
}

int mdAlbumAccess::Login(const std::string& user, const std::string& password, bool secure,
                         int32_t albumKind, std::string& sessionId) {
    return agent_->Login(user, password, secure, albumKind, sessionId);
}

// ---- dialog ------------------------------------------------------------------------------------

mdAlbumLoginDialog::mdAlbumLoginDialog(QWidget* parent)
    : mdLoginDialog(AlbumLoginTemplate(), parent) {
    setObjectName(QStringLiteral("mdAlbumLoginDialog"));
}

bool mdAlbumLoginDialog::OnInitDialog() {
    mdLoginDialog::OnInitDialog();
    SetLink(ItemAs<QLabel>(kLinkSignUp), "３ＤCasarelアルバムに登録する");
    SetLink(ItemAs<QLabel>(kLinkForgot), "パスワードを忘れた");
    LoadStoredLogin();
    SetItemText(kEmail, QString::fromStdString(email));
    SetItemText(kPassword, QString::fromStdString(password));
    CheckDlgButton(kRemember, remember ? 1 : 0);
    CheckDlgButton(kSsl, secure ? 1 : 0);
    CheckRadioButton(kProWorks, kDreamHome, albumKind == 3 ? kProWorks : kDreamHome);
    return true;
}

void mdAlbumLoginDialog::LoadStoredLogin() {
    RegKey base = RegKey::Open(HKEY_CURRENT_USER, productKey);
    if (!base.ok())
        return;
    RegKey info = RegKey::Open(base.get(), "AlbumInfo");
    const mdRegEx reg;
    std::string v;
    email = reg.GetRegStr(info.get(), "User", v, "", 256, info.ok());
    remember = reg.GetRegInt(info.get(), "Save", 0, info.ok()) != 0;
    if (remember && info.ok())
        password =
            ReadStoredPassword(HKEY_CURRENT_USER, productKey + "\\AlbumInfo", "Password", 256);
    secure = reg.GetRegInt(info.get(), "SSL", 1, info.ok()) != 0;
    albumKind = reg.GetRegInt(info.get(), "AID", 3, info.ok());
}

void mdAlbumLoginDialog::SaveLogin() {
    const std::string t = std::to_string(static_cast<long long>(std::time(nullptr)));
    RegWriteString(HKEY_CURRENT_USER, productKey, "AlbumInfo", "User", email);
    RegWriteInt(HKEY_CURRENT_USER, productKey, "AlbumInfo", "Save", remember ? 1 : 0);
    RegWriteInt(HKEY_CURRENT_USER, productKey, "AlbumInfo", "SSL", secure ? 1 : 0);
    RegWriteInt(HKEY_CURRENT_USER, productKey, "AlbumInfo", "AID", albumKind);
    // The session identifier lets whoever holds it into the album: kept as a password is.
    WriteStoredPassword(HKEY_CURRENT_USER, productKey + "\\AlbumInfo", "SID", sessionId, 520);
    WriteStoredPassword(HKEY_CURRENT_USER, productKey + "\\AlbumInfo", "Password", password, 256);
    RegWriteString(HKEY_CURRENT_USER, productKey, "AlbumInfo", "LoginTime", Scramble(t, 256));
}

int mdAlbumLoginDialog::LoadRecentLogin() {
    sessionId = ReadStoredPassword(HKEY_CURRENT_USER, productKey + "\\AlbumInfo", "SID", 520);
    std::string stored;
    if (!RegReadString(HKEY_CURRENT_USER, productKey, "AlbumInfo", "LoginTime", "", stored))
        return 0;
    const long long days = DaysSinceStoredLogin(stored);
    if (days < 0 || days >= 1)
        return 0;
    RegReadString(HKEY_CURRENT_USER, productKey, "AlbumInfo", "User", "", email);
    RegReadInt(HKEY_CURRENT_USER, productKey, "AlbumInfo", "AID", 3, albumKind);
    password = ReadStoredPassword(HKEY_CURRENT_USER, productKey + "\\AlbumInfo", "Password", 256);
    return 1;
}

void mdAlbumLoginDialog::OnOK() {
    email = GetItemText(kEmail).toStdString();
    password = GetItemText(kPassword).toStdString();
    remember = IsDlgButtonChecked(kRemember) != 0;
    secure = IsDlgButtonChecked(kSsl) == 1;
    albumKind = IsDlgButtonChecked(kProWorks) ? 3 : 1;
    mdAlbumAccess* access = mdAlbumAccess::GetInstance();
    if (access && access->Login(email, password, secure, albumKind, sessionId)) {
        SaveLogin();
        EndDialog(classlib::IDOK);
        return;
    }
    const int32_t code = access ? access->GetErrorCode() : kErrNoConnection;
    ShowMessageBox(code == kErrNoConnection ? albumtext::kNoConnection : albumtext::kLoginFailed,
                   MB_OK, "エラー", 0);
}

void mdAlbumLoginDialog::OnLink(int id) {
    OpenWebPage(id == kLinkSignUp
                    ? OnlineSetting("AlbumSignUpPage", "https://album.vardello.co.jp/regist.html")
                    : OnlineSetting("AlbumForgotPage", "https://album.vardello.co.jp/forgot.html"),
                0);
}

int LoginAlbum(const std::string& productKey, uint32_t parent, QWidget* parentWidget) {
    mdAlbumLoginDialog dialog(parentWidget);
    dialog.productKey = productKey;
    if (dialog.LoadRecentLogin()) {
        mdAlbumAccess* access = mdAlbumAccess::GetInstance();
        if (!access || !access->Login(dialog.email, dialog.password, true, dialog.albumKind,
                                      dialog.sessionId)) {
            const int32_t code = access ? access->GetErrorCode() : kErrNoConnection;
            ShowMessageBox(code == kErrNoConnection ? albumtext::kNoConnection
                                                    : albumtext::kLoginFailed,
                           MB_OK, "エラー", parent);
            return 0;
        }
    } else if (dialog.DoModal() != classlib::IDOK) {
        return 0;
    }
    const std::string address = (dialog.secure ? "https://" + HostWithPort(AlbumHost(), 443)
                                               : "http://" + HostWithPort(AlbumHost(), 80)) +
                                "/cgi-bin/3dalbum/app_login.cgi?uid=" + EscapeURL(dialog.email) +
                                "&sid=" + EscapeURL(dialog.sessionId);
    OpenWebPage(address, parent);
    return 1;
}

} // namespace corelink
