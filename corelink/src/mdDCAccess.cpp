/*
 * Speaks a line-based text protocol over form posts and keeps the login that goes with it. Login
 * must succeed first, since its answer supplies the ticket, paths and extensions that Search,
 * GetDetail and GetThumbnail build their requests from. These stay in the one agent behind the
 * process-wide instance, so Release also discards the session. Search fills the hits whose fields
 * GetDetail and GetThumbnail later turn into requests. The dialogs log in through the same
 * instance, store the accepted login under the product key and turn error codes into messages.
 */
#include "mdDCAccess.h"

#include "online_http.h"

#include <corelink/image.h>
#include <corelink/mdRegEx.h>
#include <corelink/mdStringArray.h>
#include <corelink/online_settings.h>
#include <corelink/owner_drawn.h>
#include <corelink/stored_password.h>

#include <tlos/acp.h>
#include <tlos/msgbox.h>
#include <tlos/paths.h>
#include <tlos/registry.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace corelink {

using namespace platform;

namespace {

// Initialize only records the product code and version here; the instance is built from them at
// the first GetInstance. "initialised" is kept apart from the pointer because a null instance is
// normal between those two calls.
struct State {
    bool initialised = false;
    std::string productCode;
    int32_t version = 0;
    std::unique_ptr<mdDCAccess> instance;
};

State& Shared() {
    static State s;
    return s;
}

// Lines of a reply, as the system code page text the service writes, in UTF-8.
std::vector<std::string> Lines(const std::string& body) {
    // The split comes before the decoding, so the callers compare prefixes and cut fields on UTF-8
    // text.
    std::vector<std::string> lines = ReplyLines(body);
    for (auto& l : lines)
        l = acp::Decode(l);
    return lines;
}

// Reads the decimal number that starts at offset "from", and gives 0 when the line ends before it.
// For "Num:12" and 4 the result is 12; for a bare "Num" it is 0, as 4 lies past its 3 characters.
long long NumberFrom(const std::string& line, std::size_t from) {
    return from < line.size() ? std::strtoll(line.c_str() + from, nullptr, 10) : 0;
}

// Lowers ASCII letters only. Bytes of multi-byte UTF-8 characters lie outside 'A' to 'Z' and pass
// unchanged, and the length stays the same, so offsets found in the result also fit the input.
std::string EndsLower(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}

bool EndsWith(const std::string& s, const char* tail) {
    const std::string t = tail;
    // The size test has to come first: with a tail longer than the text the unsigned subtraction
    // would wrap round.
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

} // namespace

// Style numbers start at 1, the table at 0: style 3 gives names[2], "エレガント". 10 is the last valid
// number and has a name of its own, while 0 and 11 give an empty string.
std::string DCStyleName(int32_t style) {
    static const char* const names[] = {"キュート", "ナチュラル", "エレガント", "カジュアル", "和",
                                        "シック",   "アジアン",   "クラシック", "モダン",     "不明"};
    return style >= 1 && style <= 10 ? names[style - 1] : "";
}

// ---- agent -------------------------------------------------------------------------------------

mdDCAccessAgent::mdDCAccessAgent(const std::string& productCode, int32_t v)
    : agentName("DCAccessAgent_" + std::to_string(v) + "_" + productCode),
      version(std::to_string(v)) {}

// The prefix from the login is joined to text3 without a separator, so it has to bring its own
// trailing slash if one is needed; the dot before the extension is added here. Prefix "T/", text3
// "a", text1 "b" and extension "jpg" give "T/a/b.jpg".
std::string mdDCAccessAgent::GetThumbnailURL(const PARTNAME& hit) const {
    return thumbnail + hit.text3 + "/" + hit.text1 + "." + thumbnailExt;
}

std::string mdDCAccessAgent::GetDataURL(const PARTNAME& hit) const {
    return data + hit.text4 + "/" + hit.text1 + "." + dataExt;
}

std::string mdDCAccessAgent::ServiceUrl(const std::string& path) const {
    // Every search and detail request carries the session ticket, so they go over HTTPS as the
    // login does; only a server that names "http://" itself is asked in the clear (port 80).
    std::string host = server;
    bool plain = false;
    for (const auto& [scheme, isPlain] : {std::pair{"http://", true}, {"https://", false}})
        if (StartsWith(EndsLower(host), scheme)) {
            host.erase(0, std::strlen(scheme));
            plain = isPlain;
            break;
        }
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    const std::string base =
        plain ? "http://" + HostWithPort(host, 80) : "https://" + HostWithPort(host, 443);
    return base + (StartsWith(path, "/") ? "" : "/") + path;
}

// Empty fields are skipped, not stored, so later values move up: "a,,b,c,d" fills text1 to text4
// with a, b, c and d. ParseAttrLine differs in this and keeps the position of empty fields.
void mdDCAccessAgent::ParseListLine(const std::string& line, PARTNAME& hit) const {
    std::vector<std::string> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        const std::size_t comma = line.find(',', i);
        const std::size_t end = comma == std::string::npos ? line.size() : comma;
        if (end > i)
            fields.push_back(line.substr(i, end - i));
        i = end + 1;
    }
    // Padding to four makes the fixed indexes below valid for a short or empty line. It never
    // shortens the list, so a fifth field, the style number, is still there to be tested for.
    fields.resize(std::max<std::size_t>(fields.size(), 4));
    hit.text1 = fields[0];
    hit.text2 = fields[1];
    hit.text3 = fields[2];
    hit.text4 = fields[3];
    hit.style = fields.size() > 4 ? int32_t(std::strtol(fields[4].c_str(), nullptr, 10)) : 0;
    hit.text8 = fields.size() > 4 ? DCStyleName(hit.style) : "";
}

// The first 14 fields go to record[2] to record[15] and the fifteenth to record[0]. Empty fields
// count, so "a,,b" puts b into record[4]; fields past the end of the line come out empty. Slots 1,
// 16 and 17 are not written here.
void mdDCAccessAgent::ParseAttrLine(const std::string& line, AttributeRecord& record) const {
    std::size_t pos = 0;
    auto next = [&] {
        if (pos >= line.size())
            return std::string();
        const std::size_t comma = line.find(',', pos);
        const std::size_t end = comma == std::string::npos ? line.size() : comma;
        std::string field = line.substr(pos, end - pos);
        pos = end + 1;
        return field;
    };
    for (int f = 0; f < 14; ++f)
        record[2 + f] = next();
    record[0] = next();
}

// Checks the answer in stages, each with its own error code: the version line, the "Num" line or a
// refusal in its place, then the settings up to "EOD". loggedIn is set only after the count has
// been checked, and the other requests test it before they send anything.
int mdDCAccessAgent::Login(const std::string& email, const std::string& password) {
    errorCode = kErrNone;
    if (email.empty() || password.empty()) {
        errorCode = kErrEmptyInput;
        return 0;
    }
    const std::string url =
        "https://" + HostWithPort(DataCenterLoginHost(), 443) + "/datacenter/ath10key.php";
    // The service decodes its form as a form: escaped, "&" in a password no longer cuts it.
    const std::string body =
        "version=" + version + "&email=" + FormValue(email) + "&password=" + FormValue(password);
    tlhttp::Response response;
    if (!PostForm(agentName, url, body, response)) {
        errorCode = kErrNoConnection;
        return 0;
    }
    const std::vector<std::string> lines = Lines(response.body);
    // A reply that is not the service's (a proxy's or portal's page, a reply cut short) logs
    // nobody in: it is a failed connection, not a success without a session.
    if (lines.empty() || lines[0] != "Version:" + version) {
        errorCode = kErrNoConnection;
        return 0;
    }
    // A refusal stands where the "Num" line would be. Two expiry codes are told apart because
    // ReportDCLoginFailure shows a renewal dialog for them; other refusals, and an answer that
    // ends after its version line, become kErrRefused.
    if (lines.size() < 2 || !StartsWith(lines[1], "Num")) {
        const std::string refusal = lines.size() > 1 ? lines[1] : "";
        errorCode = StartsWith(refusal, "Error[3]")   ? kErrExpired3
                    : StartsWith(refusal, "Error[4]") ? kErrExpired4
                                                      : kErrRefused;
        return 0;
    }
    // Offset 4 skips "Num" and the one character that follows it.
    const long long announced = NumberFrom(lines[1], 4);
    long long counted = 0;
    // The colon is part of each prefix, so "Thumbnail:" cannot match a "ThumbnailExt:" line, nor
    // "Data:" a "DataExt:" line, and the order of the entries does not matter.
    static const std::pair<const char*, std::string mdDCAccessAgent::*> fields[] = {
        {"Server:", &mdDCAccessAgent::server},
        {"List:", &mdDCAccessAgent::list},
        {"Attr:", &mdDCAccessAgent::attr},
        {"ThumbnailExt:", &mdDCAccessAgent::thumbnailExt},
        {"Thumbnail:", &mdDCAccessAgent::thumbnail},
        {"DataExt:", &mdDCAccessAgent::dataExt},
        {"Data:", &mdDCAccessAgent::data},
        {"Ticket:", &mdDCAccessAgent::ticket},
    };
    // Lines with an unknown prefix are counted but otherwise ignored, so additional settings in
    // the answer do not make it look incomplete.
    for (std::size_t i = 2; i < lines.size() && lines[i] != "EOD"; ++i) {
        ++counted;
        for (const auto& [prefix, member] : fields)
            if (StartsWith(lines[i], prefix)) {
                this->*member = lines[i].substr(std::strlen(prefix));
                break;
            }
    }
    // Only a shortfall fails: with "Num:8", seven lines before "EOD" are incomplete, while nine
    // are accepted.
    if (counted < announced) {
        errorCode = kErrIncomplete;
        return 0;
    }
    loggedIn = true;
    return 1;
}

// An empty keyword or a missing login is turned away before the list is cleared, so the previous
// hits survive those two errors. From there on the old hits are gone, even if the request then
// fails.
int mdDCAccessAgent::Search(const DCSearchRequest& request, HitList& hits) {
    errorCode = kErrNone;
    if (request.keyword.empty()) {
        errorCode = kErrEmptyInput;
        return 0;
    }
    if (!loggedIn) {
        errorCode = kErrNotLoggedIn;
        return 0;
    }
    ClearHitList(hits);
    const std::string body = "version=" + version + "&ticket=" + FormValue(ticket) +
                             "&target=" + std::to_string(request.target) +
                             "&partlayer=" + std::to_string(request.layer) +
                             "&keyword=" + FormValue(request.keyword);
    tlhttp::Response response;
    if (!PostForm(agentName, ServiceUrl(list), body, response)) {
        errorCode = kErrNoConnection;
        return 0;
    }
    // An answer without the expected version line counts as a search without hits: 1 is returned
    // and errorCode stays kErrNone. Login treats the same case as a failed connection.
    const std::vector<std::string> lines = Lines(response.body);
    if (lines.empty() || lines[0] != "Version:" + version)
        return 1;
    if (lines.size() < 2 || !StartsWith(lines[1], "Num")) {
        errorCode = kErrIncomplete;
        return 0;
    }
    const long long announced = NumberFrom(lines[1], 4);
    if (announced > 0)
        for (std::size_t i = 2; i < lines.size() && lines[i] != "EOD"; ++i) {
            PARTNAME hit;
            ParseListLine(lines[i], hit);
            hits.push_back(std::move(hit));
        }
    // Unlike the count in Login this one must match exactly. An announced 0 skips the loop and
    // passes with an empty list; on a mismatch the hits parsed so far stay in the list.
    if (static_cast<long long>(hits.size()) != announced) {
        errorCode = kErrIncomplete;
        return 0;
    }
    return 1;
}

// Needs a hit from Search, whose text1 is the id sent. On every return before the parsing, record
// keeps its former content, including the return of 1 for an answer without the expected version
// line.
int mdDCAccessAgent::GetDetail(const PARTNAME& hit, AttributeRecord& record) {
    errorCode = kErrNone;
    if (!loggedIn) {
        errorCode = kErrNotLoggedIn;
        return 0;
    }
    const std::string body = "version=" + version + "&id=" + FormValue(hit.text1) +
                             "&ticket=" + FormValue(ticket);
    tlhttp::Response response;
    if (!PostForm(agentName, ServiceUrl(attr), body, response)) {
        errorCode = kErrNoConnection;
        return 0;
    }
    const std::vector<std::string> lines = Lines(response.body);
    if (lines.empty() || lines[0] != "Version:" + version)
        return 1;
    if (lines.size() < 2 || !StartsWith(lines[1], "Num") || lines.size() < 3 || lines[2] == "EOD") {
        errorCode = kErrIncomplete;
        return 0;
    }
    // Parsing into a new record clears the slots ParseAttrLine leaves alone, so nothing of a
    // previously shown hit remains. Slot 17 does not come from the answer but is built from the
    // hit and the login's data prefix.
    AttributeRecord fresh;
    ParseAttrLine(lines[2], fresh);
    record = fresh;
    record[17] = GetDataURL(hit);
    return 1;
}

// Downloads to a temporary file, decodes it and hands a bitmap to the hit. A return of 0 does not
// always come with an error code: a picture that cannot be decoded leaves kErrNone. A return of 1
// does not prove a new picture either, since an HTTP status outside 200 to 399 also gives 1.
int mdDCAccessAgent::GetThumbnail(PARTNAME& hit) {
    errorCode = kErrNone;
    if (!loggedIn) {
        errorCode = kErrNotLoggedIn;
        return 0;
    }
    const std::string url = GetThumbnailURL(hit);
    std::string file = JoinPath(TempDir(), "dcXXXXXX");
    // mkstemp replaces the X's in the string itself and creates the file, so "file" holds the real
    // name afterwards. The descriptor is closed at once because the download is given the path.
    // From here on each way out has to remove the file.
    const int fd = ::mkstemp(file.data());
    if (fd < 0)
        return 0;
    ::close(fd);
    tlhttp::Session session(OnlineSessionOptions(agentName));
    tlhttp::Request request;
    request.url = url;
    request.saveTo = file;
    // Opening an address follows its redirects; a few are plenty for a picture.
    request.followRedirects = true;
    request.maxRedirects = 5;
    // A thumbnail is a small picture: a few megabytes at most, within a request's time.
    request.maxBodyBytes = 8ll << 20;
    request.timeoutMs = 60 * 1000;
    tlhttp::Response response;
    if (!session.Perform(request, response).ok()) {
        std::remove(file.c_str());
        errorCode = kErrNoConnection;
        return 0;
    }
    if (response.status < 200 || response.status > 399 || !response.saved) {
        std::remove(file.c_str());
        return 1;
    }
    std::unique_ptr<CImage> image;
    // The decoder is chosen by the ending of the address, in either case, not by the content. With
    // any other ending "image" stays null and the result is 0.
    const std::string lower = EndsLower(url);
    if (EndsWith(lower, ".jpg") || EndsWith(lower, ".jpeg"))
        image = std::make_unique<CJpeg>();
    else if (EndsWith(lower, ".bmp"))
        image = std::make_unique<CDib>();
    else if (EndsWith(lower, ".gif"))
        image = std::make_unique<CGif>();
    int result = 0;
    if (image) {
        image->mode = 2; // a broken picture fails quietly: the hit simply has none
        if (image->Load(file, 0, nullptr) && image->GetImage(0)) {
            auto bitmap = std::make_unique<CDib>();
            bitmap->SetImage(image->GetImage(0), 0);
            bitmap->SetImage(image->GetImage(0), 1);
            // release() gives up the bitmap, so from here on it belongs to the receiving side and
            // must not be deleted here.
            ReplaceThumbnail(hit, bitmap.release());
            result = 1;
        }
    }
    std::remove(file.c_str());
    return result;
}

// ---- facade ------------------------------------------------------------------------------------

mdDCAccess::mdDCAccess(const std::string& productCode, int32_t version)
    : agent_(std::make_unique<mdDCAccessAgent>(productCode, version)) {}

// A repeated call drops the old instance first, so that the next GetInstance builds an agent with
// the new product code and version; a login made before is lost with it.
int mdDCAccess::Initialize(const std::string& productCode, int32_t version) {
    State& s = Shared();
    if (s.initialised)
        Release();
    s.productCode = productCode;
    s.version = version;
    s.initialised = true;
    return 1;
}

// Null until Initialize has run, and again after Release, so callers have to test the pointer. It
// is owned by the shared state: one kept across Release or a second Initialize is dangling.
mdDCAccess* mdDCAccess::GetInstance() {
    State& s = Shared();
    if (!s.initialised)
        return nullptr;
    if (!s.instance)
        s.instance = std::make_unique<mdDCAccess>(s.productCode, s.version);
    return s.instance.get();
}

void mdDCAccess::Release() {
    State& s = Shared();
    s.instance.reset();
    s.initialised = false;
}

// The four calls pass straight to the agent. Each of them resets the error code when it starts, so
// GetErrorCode must be read before the next call.
int mdDCAccess::Login(const std::string& e, const std::string& p) { return agent_->Login(e, p); }
int mdDCAccess::Search(const DCSearchRequest& r, HitList& h) { return agent_->Search(r, h); }
int mdDCAccess::GetDetail(const PARTNAME& h, AttributeRecord& r) { return agent_->GetDetail(h, r); }
int mdDCAccess::GetThumbnail(PARTNAME& h) { return agent_->GetThumbnail(h); }

// ---- dialogs -----------------------------------------------------------------------------------

namespace {

constexpr int kEmail = 1002;
// The id of the password field. The classlib::kPassword given to the same control in the template
// is a different constant; the qualifier must stay.
constexpr int kPassword = 1001;
constexpr int kRemember = 1003;
// mdLoginDialog looks for these two ids, so the template of a dialog derived from it needs labels
// with the same numbers to get working links.
constexpr int kLinkSignUp = 1009;
constexpr int kLinkForgot = 1010;
constexpr int kRegisterButton = 1030;

// The two link labels have no text here; OnInitDialog fills them in as rich text, without which
// there would be nothing to click.
classlib::DialogTemplate DCLoginTemplate() {
    using classlib::ControlKind;
    classlib::DialogTemplate t;
    t.id = mdDCLoginDialog::IDD;
    t.caption = QStringLiteral("３ＤCasarelデザイナー データセンターへログイン");
    t.size = QSize(240, 120);
    t.controls = {
        {classlib::IDC_STATIC, ControlKind::Static, QStringLiteral("メールアドレス："),
         QRect(8, 10, 60, 10)},
        {kEmail, ControlKind::Edit, QString(), QRect(72, 8, 160, 12)},
        {classlib::IDC_STATIC, ControlKind::Static, QStringLiteral("パスワード："),
         QRect(8, 28, 60, 10)},
        {kPassword, ControlKind::Edit, QString(), QRect(72, 26, 160, 12), classlib::kPassword},
        {kRemember, ControlKind::CheckBox, QStringLiteral("パスワードを覚えておく"),
         QRect(72, 44, 140, 10)},
        {kLinkSignUp, ControlKind::Static, QString(), QRect(72, 60, 140, 10)},
        {kLinkForgot, ControlKind::Static, QString(), QRect(72, 74, 140, 10)},
        {classlib::IDOK, ControlKind::DefPushButton, QStringLiteral("ログイン"),
         QRect(60, 96, 56, 16)},
        {classlib::IDCANCEL, ControlKind::PushButton, QStringLiteral("キャンセル"),
         QRect(124, 96, 56, 16)},
    };
    return t;
}

// The register button in this template only supplies place, text and id; OnInitDialog hides it
// behind a link button.
classlib::DialogTemplate DCLoginErrorTemplate() {
    using classlib::ControlKind;
    classlib::DialogTemplate t;
    t.id = mdDCLoginErrorDialog::IDD;
    t.caption = QStringLiteral("エラー");
    t.size = QSize(220, 92);
    t.controls = {
        {classlib::IDC_STATIC, ControlKind::Static,
         QStringLiteral("データセンターのご利用期間が終了しています。\n引き続きご利用いただくには、"
                        "登録ページから継続のお手続きをお願いします。"),
         QRect(8, 8, 204, 36)},
        {kRegisterButton, ControlKind::PushButton, QStringLiteral("データセンターに登録する"),
         QRect(8, 52, 110, 16)},
        {classlib::IDCANCEL, ControlKind::PushButton, QStringLiteral("閉じる"),
         QRect(150, 70, 62, 16)},
    };
    return t;
}

std::string SignUpPage() {
    return OnlineSetting("DataCenterSignUpPage",
                         "https://datacenter.vardello.co.jp/datacenter/regist.html");
}

} // namespace

mdLoginDialog::mdLoginDialog(const classlib::DialogTemplate& t, QWidget* parent)
    : TemplateDialog(t, parent) {}

// Prepares the labels but sets no text. linkActivated fires only for an anchor inside the text, so
// a derived dialog has to call this and then put one in, as mdDCLoginDialog does with SetLinkText.
// A template without one of the labels is accepted.
bool mdLoginDialog::OnInitDialog() {
    for (const int id : {kLinkSignUp, kLinkForgot})
        if (auto* label = ItemAs<QLabel>(id)) {
            QFont f = label->font();
            f.setUnderline(true);
            label->setFont(f);
            label->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
            label->setCursor(Qt::PointingHandCursor);
            label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
            QObject::connect(label, &QLabel::linkActivated, this, [this, id] { OnLink(id); });
        }
    return true;
}

// The "#" is only a placeholder target: the click arrives through linkActivated, and OnLink picks
// the page. The text is escaped because the label reads it as HTML; "A&B" would otherwise be taken
// for markup.
static void SetLinkText(QLabel* label, const QString& text) {
    if (label)
        label->setText(QStringLiteral("<a href=\"#\" style=\"color: rgb(0,0,255);\">%1</a>")
                           .arg(text.toHtmlEscaped()));
}

mdDCLoginDialog::mdDCLoginDialog(QWidget* parent) : mdLoginDialog(DCLoginTemplate(), parent) {
    setObjectName(QStringLiteral("mdDCLoginDialog"));
}

// productKey has to be set before the dialog opens, as the stored values are read here. They must
// be loaded before the fields are filled; values the caller put into the members show up if the
// product key cannot be opened.
bool mdDCLoginDialog::OnInitDialog() {
    mdLoginDialog::OnInitDialog();
    SetLinkText(ItemAs<QLabel>(kLinkSignUp), QStringLiteral("データセンターに登録する"));
    SetLinkText(ItemAs<QLabel>(kLinkForgot), QStringLiteral("パスワードを忘れた"));
    LoadStoredLogin();
    SetItemText(kEmail, QString::fromStdString(email));
    SetItemText(kPassword, QString::fromStdString(password));
    CheckDlgButton(kRemember, remember ? 1 : 0);
    return true;
}

// "DCInfo" may be missing while the product key exists; its state is passed along with each read.
// The password member is touched only when "Save" is set, otherwise it keeps its value.
void mdDCLoginDialog::LoadStoredLogin() {
    RegKey base = RegKey::Open(HKEY_CURRENT_USER, productKey);
    if (!base.ok())
        return;
    RegKey info = RegKey::Open(base.get(), "DCInfo");
    const mdRegEx reg;
    std::string v;
    email = reg.GetRegStr(info.get(), "User", v, "", 256, info.ok());
    remember = reg.GetRegInt(info.get(), "Save", 0, info.ok()) != 0;
    if (remember && info.ok())
        password = ReadStoredPassword(HKEY_CURRENT_USER, productKey + "\\DCInfo", "Password", 256);
}

// "Save" only decides whether the dialog fills in the password next time. The password itself is
// written in both cases, and LoadRecentLogin reads it without looking at "Save". The 256 given
// here has to agree with the 256 used when reading back.
void mdDCLoginDialog::SaveLogin() {
    const std::string t = std::to_string(static_cast<long long>(std::time(nullptr)));
    RegWriteString(HKEY_CURRENT_USER, productKey, "DCInfo", "User", email);
    RegWriteInt(HKEY_CURRENT_USER, productKey, "DCInfo", "Save", remember ? 1 : 0);
    WriteStoredPassword(HKEY_CURRENT_USER, productKey + "\\DCInfo", "Password", password, 256);
    RegWriteString(HKEY_CURRENT_USER, productKey, "DCInfo", "LoginTime", Scramble(t, 256));
}

// Whole days, cut toward zero: 86399 seconds give 0 and 86400 give 1. A stored time less than a
// day in the future also gives 0, one further ahead a negative number. Text that is not a number
// reads as time 0, so the days are counted from 1970.
long long DaysSinceStoredLogin(const std::string& scrambledTime) {
    const std::string plain = Unscramble(scrambledTime, 256);
    if (plain.empty())
        return -1;
    const long long then = std::strtoll(plain.c_str(), nullptr, 10);
    return (static_cast<long long>(std::time(nullptr)) - then) / 86400;
}

// Accepts a day count of 0 only, which also rules out the -1 of an unreadable time. It fills the
// members and contacts nobody: the caller still has to log in with them. On 0, email and password
// are unchanged.
int mdDCLoginDialog::LoadRecentLogin() {
    std::string stored;
    if (!RegReadString(HKEY_CURRENT_USER, productKey, "DCInfo", "LoginTime", "", stored))
        return 0;
    const long long days = DaysSinceStoredLogin(stored);
    if (days < 0 || days >= 1)
        return 0;
    RegReadString(HKEY_CURRENT_USER, productKey, "DCInfo", "User", "", email);
    password = ReadStoredPassword(HKEY_CURRENT_USER, productKey + "\\DCInfo", "Password", 256);
    return 1;
}

// The login is stored only after the service has accepted it. After a failure EndDialog is not
// called, so the dialog stays open with the entries for another try. Without an initialised
// instance the user gets the connection message.
void mdDCLoginDialog::OnOK() {
    email = GetItemText(kEmail).toStdString();
    password = GetItemText(kPassword).toStdString();
    remember = IsDlgButtonChecked(kRemember) != 0;
    mdDCAccess* access = mdDCAccess::GetInstance();
    if (access && access->Login(email, password)) {
        SaveLogin();
        EndDialog(classlib::IDOK);
        return;
    }
    ReportDCLoginFailure(access ? access->GetErrorCode() : kErrNoConnection, 0, this);
}

// Any id other than the sign-up label leads to the page for a forgotten password.
void mdDCLoginDialog::OnLink(int id) {
    OpenWebPage(id == kLinkSignUp
                    ? SignUpPage()
                    : OnlineSetting("DataCenterForgotPage",
                                    "https://datacenter.vardello.co.jp/datacenter/key_id.html"),
                0);
}

mdDCLoginErrorDialog::mdDCLoginErrorDialog(QWidget* parent, int32_t code)
    : TemplateDialog(DCLoginErrorTemplate(), parent), errorCode(code) {
    setObjectName(QStringLiteral("mdDCLoginErrorDialog"));
    // The replacement button made in OnInitDialog sends this same command id, so this is the one
    // place that decides what a click does.
    OnCommandId(kRegisterButton, [] { OpenWebPage(SignUpPage(), 0); });
}

bool mdDCLoginErrorDialog::OnInitDialog() {
    // The registration button is a link, drawn as the library's link buttons are: it takes the
    // place of the template's button, with its place, text, id and turn in the tab order.
    delete link_;
    auto* plain = ItemAs<QPushButton>(kRegisterButton);
    if (!plain)
        return true;
    auto* link = new CButtonEx(this);
    link_ = link;
    link->setText(plain->text());
    link->setGeometry(plain->geometry());
    // The name moves over instead of being copied: two children with the same name would make a
    // lookup by object name ambiguous.
    link->setObjectName(plain->objectName());
    plain->setObjectName(QString());
    plain->hide();
    setTabOrder(link, Item(classlib::IDCANCEL));
    QObject::connect(link, &QAbstractButton::clicked, this, [this] { OnCommand(kRegisterButton); });
    return true;
}

// The expired codes get their own dialog with the way to renew, and it is the only user of
// ownerWidget; the message box takes "owner". Codes other than kErrNoConnection, such as empty
// input or an incomplete answer, share the general login message.
void ReportDCLoginFailure(int32_t code, uint32_t owner, QWidget* ownerWidget) {
    if (code == kErrExpired3 || code == kErrExpired4) {
        mdDCLoginErrorDialog dialog(ownerWidget, code);
        dialog.DoModal();
        return;
    }
    ShowMessageBox(code == kErrNoConnection ? dctext::kNoConnection : dctext::kLoginFailed, MB_OK,
                   "エラー", owner);
}

} // namespace corelink
