// The data-center login: the agent that speaks its protocol over HTTPS, the dialog, and the two
// DCLogin members of the client API.
#include "internal.h"

#include <classlib/TemplateDialog.h>
#include <corelink/mdStringArray.h>
#include <msglayer/window_ref.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <cstdlib>

namespace depot {

namespace {

class mdDCLoginAgent {
public:
    virtual ~mdDCLoginAgent() = default;
    virtual int Login(const std::string& user, const std::string& password,
                      const std::string& loginUrl, const std::string& regId);

    std::string agentName = "DCAccessAgent";
    bool loggedIn = false;
    std::string ticket;
};

std::vector<std::string> Lines(const std::string& body) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < body.size()) {
        std::size_t end = body.find('\n', start);
        if (end == std::string::npos)
            end = body.size();
        lines.push_back(body.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

int mdDCLoginAgent::Login(const std::string& user, const std::string& password,
                          const std::string& loginUrl, const std::string& regId) {
    if (user.empty() || password.empty() || loginUrl.empty())
        return 0;
    SplitUrl parts;
    if (!Split(loginUrl, parts))
        return 0;
    // Always the secure connection; a port in the address is the deployment's (tests' too).
    const std::string url = "https://" + parts.host + parts.path;
    tlhttp::Session session(ProxiedSession(agentName, regId));
    tlhttp::Request request;
    request.method = tlhttp::Method::kPost;
    request.url = url;
    request.SetForm("email=" + FormEncoded(user) + "&password=" + FormEncoded(password));
    tlhttp::Response response;
    if (!session.Perform(request, response).ok())
        return 0;
    const std::vector<std::string> lines = Lines(response.body);
    // Another version's answer cannot be read as ours: no login.
    if (lines.empty() || lines[0] != "Version:10" || lines.size() < 2)
        return 0;
    if (lines[1].compare(0, 3, "Num") != 0)
        return 0;
    const long long announced =
        lines[1].size() > 4 ? std::strtoll(lines[1].c_str() + 4, nullptr, 10) : 0;
    long long counted = 0;
    for (std::size_t i = 2; i < lines.size() && lines[i] != "EOD"; ++i) {
        ++counted;
        if (lines[i].compare(0, 7, "Ticket:") == 0)
            ticket = lines[i].substr(7);
    }
    if (counted < announced)
        return 0;
    loggedIn = true;
    return 1;
}

constexpr int kEmail = 4000;
constexpr int kPassword = 4001;
constexpr int kRemember = 4002;
constexpr int kLinkRegist = 4003;
constexpr int kLinkForgot = 4004;

classlib::DialogTemplate LoginTemplate() {
    using classlib::ControlKind;
    classlib::DialogTemplate t;
    t.id = 4000;
    t.caption = QStringLiteral("Vardello データセンター ログイン ");
    t.fontFace = QStringLiteral("MS UI Gothic");
    t.fontPointSize = 10;
    t.size = QSize(247, 121);
    t.controls = {
        {classlib::IDC_STATIC, ControlKind::Static, QStringLiteral("メールアドレス(&M)："),
         QRect(7, 8, 57, 8)},
        {kEmail, ControlKind::Edit, QString(), QRect(74, 7, 166, 12)},
        {classlib::IDC_STATIC, ControlKind::Static, QStringLiteral("パスワード(&P)："),
         QRect(7, 24, 46, 8)},
        {kPassword, ControlKind::Edit, QString(), QRect(74, 22, 166, 12), classlib::kPassword},
        {kRemember, ControlKind::CheckBox, QStringLiteral("パスワードを覚えておく(&S)"),
         QRect(73, 39, 98, 11)},
        {kLinkRegist, ControlKind::Static, QString(), QRect(74, 56, 87, 8)},
        {kLinkForgot, ControlKind::Static, QString(), QRect(75, 69, 68, 8)},
        {classlib::IDOK, ControlKind::DefPushButton, QStringLiteral("ログイン"),
         QRect(51, 92, 57, 22)},
        {classlib::IDCANCEL, ControlKind::PushButton, QStringLiteral("キャンセル"),
         QRect(139, 92, 57, 22)},
    };
    return t;
}

class CDlgLogin : public classlib::TemplateDialog {
public:
    explicit CDlgLogin(QWidget* parent) : TemplateDialog(LoginTemplate(), parent) {
        setObjectName(QStringLiteral("CDlgLogin"));
    }
    std::string email, password, registUrl, loginUrl;
    bool remember = false;

protected:
    bool OnInitDialog() override {
        SetItemText(kEmail, QString::fromStdString(email));
        SetItemText(kPassword, QString::fromStdString(password));
        CheckDlgButton(kRemember, remember ? 1 : 0);
        for (const auto& [id, text] : {std::pair{kLinkRegist, "データセンターに登録する"},
                                       std::pair{kLinkForgot, "パスワードを忘れた"}})
            if (auto* label = ItemAs<QLabel>(id)) {
                QFont f(QStringLiteral("MS　UI　ゴシック"));
                f.setPixelSize(12);
                f.setWeight(QFont::Light);
                f.setUnderline(true);
                label->setFont(f);
                label->setText(QStringLiteral("<a href=\"#\" style=\"color: rgb(0,0,120);\">%1</a>")
                                   .arg(QString::fromUtf8(text)));
                label->setCursor(Qt::PointingHandCursor);
                label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
                QObject::connect(label, &QLabel::linkActivated, this, [this, id = id] {
                    Open(id);
                });
            }
        const bool haveEmail = !email.empty();
        QTimer::singleShot(0, this, [this, haveEmail] {
            if (QWidget* w = Item(haveEmail ? kPassword : kEmail))
                w->setFocus();
        });
        return true;
    }
    void OnOK() override {
        email = GetItemText(kEmail).toStdString();
        password = GetItemText(kPassword).toStdString();
        remember = IsDlgButtonChecked(kRemember) != 0;
        EndDialog(classlib::IDOK);
    }

private:
    void Open(int id) {
        if (id == kLinkRegist) {
            corelink::LaunchBrowser(registUrl, ".htm");
            return;
        }
        SplitUrl parts;
        if (Split(loginUrl, parts))
            corelink::LaunchBrowser((parts.secure ? "https://" : "http://") + parts.host +
                                        "/datacenter/key_id.html",
                                    ".htm");
    }
};

} // namespace
} // namespace depot

using namespace depot;

int CVAVADoveveAPI::DCLogin(const std::string& user, const std::string& password,
                            const std::string& loginUrl, std::string* ticket) const {
    mdDCLoginAgent agent;
    const int result = agent.Login(user, password, loginUrl, m_regId);
    if (ticket)
        *ticket = agent.ticket;
    return result;
}

int CVAVADoveveAPI::DCLogin(uint32_t owner, const std::string& loginUrl,
                            const std::string& registUrl, std::string* ticket, int alwaysAsk,
                            int neverAsk) const {
    char user[256] = {}, password[256] = {};
    int save = 0;
    LoadLoginInfo(user, sizeof user, password, sizeof password, save);
    if (!alwaysAsk && user[0] && password[0] && DCLogin(user, password, loginUrl, ticket))
        return 1;
    if (neverAsk)
        return 0;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return 0;
    CDlgLogin dialog(qobject_cast<QWidget*>(platform::LocalWindowTarget(platform::WindowRef(owner))));
    dialog.remember = save != 0;
    dialog.email = user;
    dialog.password = password;
    dialog.registUrl = registUrl;
    dialog.loginUrl = loginUrl;
    if (dialog.DoModal() != classlib::IDOK)
        return 2;
    const int result = DCLogin(dialog.email, dialog.password, loginUrl, ticket);
    if (result && dialog.remember)
        SaveLoginInfo(dialog.email, dialog.password, 1);
    else if (!dialog.remember)
        SaveLoginInfo(dialog.email, "", 0);
    return result;
}
