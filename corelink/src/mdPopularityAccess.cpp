/*
 * Keeps one process-wide service object behind a shared state record and moves ranking data over
 * HTTP in both directions. Initialize has to come first: it stores the product code and agent name
 * that the transfers read, and GetInstance hands out nothing without it. Download puts the ranking
 * file at a given path; Upload builds a numbered, signed form and looks for a success mark in the
 * reply. Both answer 1 or 0, and errorCode_ tells more about some of the failures. The dialog at
 * the end returns the user's answer through its button ids.
 */
#include "mdPopularityAccess.h"

#include "online_http.h"

#include <corelink/catalogue_values.h>
#include <corelink/mdStringArray.h>
#include <corelink/online_settings.h>

#include <tlos/acp.h>
#include <tlos/atomic_file.h>

#include <cstdio>
#include <memory>

namespace corelink {

namespace {

// Release resets the instance and the flag; the three settings keep their last values until the
// next Initialize overwrites them.
struct State {
    bool initialised = false;
    std::string productCode;
    int32_t protocol = 0;
    std::string agent;
    std::unique_ptr<mdPopularityAccess> instance;
};

// A function-local static is built on the first call, so it does not depend on the order in which
// other static objects are set up.
State& Shared() {
    static State s;
    return s;
}

// The escaped name of an upload entry: half-width katakana keep their own code.
std::string EscapeName(const std::string& name) {
    // The escape works on bytes, so the name is turned into system code page bytes first; escaping
    // the UTF-8 text would send different byte values.
    return EscapeSystemBytes(acp::Encode(name), true);
}

} // namespace

int mdPopularityAccess::Initialize(const std::string& productCode, int32_t protocol) {
    State& s = Shared();
    // A second Initialize destroys the present instance, so a pointer taken earlier from
    // GetInstance must not be used after it.
    if (s.initialised)
        Release();
    s.productCode = productCode;
    s.protocol = protocol;
    // With protocol 3 and product code "ABC" this gives "PopularityAccessAgent_3_ABC".
    s.agent = "PopularityAccessAgent_" + std::to_string(protocol) + "_" + productCode;
    s.initialised = true;
    return 1;
}

mdPopularityAccess* mdPopularityAccess::GetInstance() {
    State& s = Shared();
    // Null before Initialize and after Release, so callers have to test the pointer.
    if (!s.initialised)
        return nullptr;
    // Created on the first request after Initialize; a new object starts with error code 0.
    if (!s.instance)
        s.instance = std::make_unique<mdPopularityAccess>();
    return s.instance.get();
}

void mdPopularityAccess::Release() {
    State& s = Shared();
    s.instance.reset();
    s.initialised = false;
}

int mdPopularityAccess::Download(const std::string& path) {
    // The local file first: a destination that cannot be written is no transfer failure and
    // leaves the last error as it was. Whatever the answer, an old ranking file is gone.
    std::FILE* local = std::fopen(path.c_str(), "wb");
    if (!local)
        return 0;
    // The open served to test and empty the file; the content is written by path later, so the
    // handle is not kept.
    std::fclose(local);
    errorCode_ = kErrNone;
    downloadUrl_ = "http://" + HostWithPort(DataCenterHost(), 80) + "/p_info/data/pop.csv.gz";
    tlhttp::Session session(OnlineSessionOptions(Shared().agent));
    tlhttp::Request request;
    request.url = downloadUrl_;
    // An address opened by the system's HTTP layer follows its redirects.
    request.followRedirects = true;
    // The compressed counts of every part: a few megabytes at most.
    request.maxBodyBytes = 16ll << 20;
    request.timeoutMs = 5 * 60 * 1000;
    tlhttp::Response response;
    // No answer at all gives kErrNoConnection. An answer with an unsuitable status, tested next,
    // gives 0 with the code still at kErrNone.
    if (!session.Perform(request, response).ok()) {
        errorCode_ = kErrNoConnection;
        return 0;
    }
    if (response.status < 200 || response.status >= 400)
        return 0;
    // The whole answer is put in place at once: a cut transfer never leaves half a ranking.
    return platform::WriteFileAtomic(path, response.body) ? 1 : 0;
}

// Entries are numbered from 0 in the map's sorted order. With plain letters left as they are by
// the escape, {A: 2, B: 5} becomes "&num=2&n0=A&c0=2&n1=B&c1=5" after the version and key.
std::string mdPopularityAccess::UploadBody(const std::map<std::string, std::string>& counts) {
    std::string body = "version=20&key=" + Shared().productCode +
                       "&num=" + std::to_string(counts.size());
    int n = 0;
    for (const auto& [name, count] : counts) {
        body += "&n" + std::to_string(n) + "=" + EscapeName(name);
        body += "&c" + std::to_string(n) + "=" + count;
        ++n;
    }
    body += "&eod=1";
    // The digest covers the whole body up to here, "&eod=1" included, followed by a suffix that is
    // not itself sent. A new field must therefore be added above this line, or the signature will
    // not cover it.
    body += "&sign=" + TextDigest(body + PopularitySigningSuffix());
    return body;
}

int mdPopularityAccess::Upload(const std::map<std::string, std::string>& counts) {
    // Nothing to send counts as success; no request is made and the error code of the last call
    // stays.
    if (counts.empty())
        return 1;
    const std::string body = UploadBody(counts);
    errorCode_ = kErrNone;
    tlhttp::Response response;
    if (!PostForm(Shared().agent, "http://" + HostWithPort(DataCenterHost(), 80) + "/p_info/",
                  body, response)) {
        errorCode_ = kErrNoConnection;
        return 0;
    }
    // PostForm does not judge the status, so an error page also arrives here and fails for want of
    // the success mark.
    const std::vector<std::string> lines = ReplyLines(response.body);
    if (lines.empty()) {
        errorCode_ = kErrIncomplete;
        return 0;
    }
    static const std::string open = "<span id=\"Label1\">";
    bool success = false;
    // The first line is skipped and "EOD" ends the search. One matching line is enough; later
    // lines cannot undo it.
    for (std::size_t i = 1; i < lines.size() && lines[i] != "EOD"; ++i) {
        const std::size_t a = lines[i].find(open);
        const std::size_t b = lines[i].find("</span>");
        // The last test keeps the unsigned length below from wrapping when a "</span>" stands
        // before the opening tag.
        if (a == std::string::npos || b == std::string::npos || b < a + open.size())
            continue;
        // The opening tag has 18 characters, so in a line holding just the tag, SUCCESS and
        // "</span>", a is 0, b is 25 and 7 characters are searched.
        if (lines[i].substr(a + open.size(), b - a - open.size()).find("SUCCESS") !=
            std::string::npos)
            success = true;
    }
    if (!success) {
        errorCode_ = kErrIncomplete;
        return 0;
    }
    return 1;
}

namespace {

classlib::DialogTemplate ConfirmTemplate() {
    using classlib::ControlKind;
    classlib::DialogTemplate t;
    t.id = mdConfirmUploadDialog::IDD;
    t.caption = QStringLiteral("パーツの人気ランキング");
    t.size = QSize(260, 132);
    t.controls = {
        {classlib::IDC_STATIC, ControlKind::Static, QStringLiteral("☆パーツの人気ランキング☆"),
         QRect(8, 8, 244, 10), classlib::kCenter},
        {classlib::IDC_STATIC, ControlKind::Static,
         QStringLiteral("パーツの人気ランキングへ参加いただくと、パーツやテクスチャの使用回数が"
                        "Vardelloで集計され、お客様のパソコンで、パーツやテクスチャが人気ランキン"
                        "グ順に表示されるようになります。"),
         QRect(8, 24, 244, 30)},
        {classlib::IDC_STATIC, ControlKind::Static,
         QStringLiteral("また、お客様が使用されたパーツやテクスチャの情報がVardelloのサーバに自動"
                        "的に送られ、\nランキングにカウントされます。"),
         QRect(8, 56, 244, 30)},
        {classlib::IDC_STATIC, ControlKind::Static,
         QStringLiteral("パーツの人気ランキングに参加しますか？"), QRect(8, 90, 244, 10)},
        {classlib::IDYES, ControlKind::DefPushButton, QStringLiteral("はい(&Y)"),
         QRect(74, 108, 54, 16)},
        {classlib::IDNO, ControlKind::PushButton, QStringLiteral("いいえ(&N)"),
         QRect(134, 108, 54, 16)},
    };
    return t;
}

} // namespace

mdConfirmUploadDialog::mdConfirmUploadDialog(QWidget* parent)
    : TemplateDialog(ConfirmTemplate(), parent) {
    setObjectName(QStringLiteral("mdConfirmUploadDialog"));
    // The id given to EndDialog is what DoModal returns to CountUp, which stores any answer other
    // than IDYES as a no.
    OnCommandId(classlib::IDYES, [this] { EndDialog(classlib::IDYES); });
    OnCommandId(classlib::IDNO, [this] { EndDialog(classlib::IDNO); });
}

} // namespace corelink
