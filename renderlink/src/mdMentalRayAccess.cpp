#include "mdMentalRayAccess.h"

#include "mdAccessData.h"
#include "settings.h"

#include <sceneconv/sceneconv.h>
#include <tlhttp/http.h>
#include <tlhttp/url.h>
#include <tlos/acp.h>
#include <tlos/dynlib.h>
#include <tlos/msgbox.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace renderlink {

using namespace platform;

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// One element read by the rule: the value between the tags on the line of the opening tag, or
// on the next line up to the closing tag (the whole line without it).
struct Element {
    std::string name;
    std::string* target = nullptr;
    bool taken = false;
    bool present = false;
};

struct Pending {
    Element* element = nullptr;
};

bool TakeOnLine(std::string_view line, Element& e, std::vector<Element*>& pending) {
    if (e.taken)
        return false;
    const std::string open = "<" + e.name + ">";
    const std::size_t at = line.find(open);
    if (at == std::string_view::npos)
        return false;
    e.taken = true;
    e.present = true;
    const std::string_view rest = line.substr(at + open.size());
    const std::size_t close = rest.find("</" + e.name + ">");
    if (close != std::string_view::npos)
        *e.target = std::string(rest.substr(0, close));
    else
        pending.push_back(&e);
    return true;
}

void TakeFromNextLine(std::string_view line, std::vector<Element*>& pending) {
    for (Element* e : pending) {
        const std::size_t close = line.find("</" + e->name + ">");
        *e->target = std::string(close == std::string_view::npos ? line : line.substr(0, close));
    }
    pending.clear();
}

int32_t ToInt(const std::string& text, int32_t absent) {
    const std::string_view t = Trim(text);
    int32_t v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    return ec == std::errc() && p == t.data() + t.size() ? v : absent;
}

double ToDouble(const std::string& text) {
    const std::string_view t = Trim(text);
    double v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    return ec == std::errc() ? v : 0.0;
}

const std::map<int32_t, const char*>& Messages() {
    static const std::map<int32_t, const char*> table = {
        {1, "システムエラー："},
        {2, "既に最大同時実行数に達しています"},
        {3, "120,000ピクセルを超えるテスト実行は出来ません。"},
        {4, "ポイントが不足しています。"},
        {5, "JOBIDの生成に失敗しました。"},
        {6, "ポイントの取得に失敗しました。ポイントが不足している可能性があります。"},
        {7, "JOBIDの登録に失敗しました。"},
        {8, "JOBIDが不正です"},
        {9, "レンダーサーバのステータスが完了ではありません"},
        {10, "レンダーサーバのステータスがキャンセルではありません"},
        {11, "正常に追加されました。"},
        {12, "既に登録済みです。"},
        {14, "ユーザ登録に失敗しました。"},
        {15, "ユーザ情報の更新に失敗しました。"},
        {17, "サービス情報の登録に失敗しました。"},
        {18, "初回ポイント登録に失敗しました。"},
        {19, "メールサーバが指定されていません。"},
        {20, "登録されたメールアドレスにパスワードを送信しました。"},
        {21, "登録されていないメールアドレスです。"},
        {24, "ログインID、またはパスワードが不正です"},
        {28, "サービス登録情報の取得に失敗しました。"},
        {29, "レコードの挿入に失敗しました。"},
        {30, "JOB数の取得に失敗しました。"},
        {31, "実行JOB一覧の取得に失敗しました。"},
        {32, "サーバーエラー(32)です。"},
        {33, "実行中のJOBはありません。"},
        {34, "レコードの更新に失敗しました。"},
        {35, "ポイントの更新に失敗しました。"},
        {36, "ポイントの追加に失敗しました。："},
        {37, "このポイントはすでに利用済みです。"},
        {38, "ポイントが間違えています。もう一度ご確認ください。"},
        {40, "該当のユーザーデータが見つかりませんでした。"},
        {41, "ユーザIDに全角文字を含めることは出来ません。"},
        {42, "パスワードは半角英数で６文字以上、５０文字以下で設定してください。"},
        {43, "指定されたメールアドレスは既に使用されています。\nこのメールアドレスには変更出来ません。"},
        {44, "サーバーメンテナンス中です。"},
        {45, "ユーザIDにはメールアドレスを指定してください。"},
        {46, "サーバーエラー(46)です。"},
    };
    return table;
}

constexpr const char* kUnfinishedJob =
    "%s にリクエストされたレンダリングが終了していません。前回のレンダリングをキャンセルします。"
    "\r\nもう一度レンダリングを開始してください。\r\n\r\nJOBID[%s]\r\nSTATUS[%d]";

// System proxy settings with credentials of our own: the variables the session would use.
std::string SystemProxy(bool secure) {
    static const char* const kSecureNames[] = {"https_proxy", "HTTPS_PROXY", "http_proxy",
                                               "HTTP_PROXY", nullptr};
    for (const char* const* name = secure ? kSecureNames : kSecureNames + 2; *name; ++name) {
        const char* v = std::getenv(*name);
        if (!v || !*v)
            continue;
        std::string text = v;
        if (const auto at = text.find("://"); at != std::string::npos)
            text.erase(0, at + 3);
        if (const auto at = text.rfind('@'); at != std::string::npos)
            text.erase(0, at + 1);
        if (const auto at = text.find('/'); at != std::string::npos)
            text.erase(at);
        return text;
    }
    return {};
}

std::unique_ptr<mdMentalRayAccess>& Facade() {
    static std::unique_ptr<mdMentalRayAccess> facade;
    return facade;
}
int& ArmedAgent() {
    static int agent = 0;
    return agent;
}

} // namespace

ScannedReply ScanReply(std::string_view body) {
    ScannedReply r;
    std::string status, messageId, use, zan, thisP, lastP;
    Element singles[] = {{"status", &status},     {"messageID", &messageId}, {"usePoint", &use},
                         {"zanPoint", &zan},      {"thisPoint", &thisP},     {"lastPoint", &lastP},
                         {"jobid", &r.jobId}};
    std::vector<Element*> pending;
    bool inList = false, listDone = false;
    MRJOB job;
    std::string renderStatus;
    Element jobFields[] = {{"jobid", &job.jobId}, {"starttime", &job.startTime},
                           {"renderstatus", &renderStatus}};
    auto resetJob = [&] {
        job = MRJOB{};
        renderStatus.clear();
        for (Element& e : jobFields)
            e.taken = e.present = false;
    };
    std::size_t from = 0;
    while (from <= body.size()) {
        std::size_t end = body.find('\n', from);
        if (end == std::string_view::npos)
            end = body.size();
        const std::string_view line = Trim(body.substr(from, end - from));
        from = end + 1;
        if (!pending.empty()) {
            TakeFromNextLine(line, pending);
            continue;
        }
        if (!inList && !listDone && line.find("<joblist>") != std::string_view::npos)
            inList = true;
        if (inList) {
            if (line.find("<job>") != std::string_view::npos)
                resetJob();
            for (Element& e : jobFields)
                TakeOnLine(line, e, pending);
            if (line.find("</job>") != std::string_view::npos) {
                if (r.jobs.size() < kJobListLimit) {
                    job.renderStatus = ToInt(renderStatus, 0);
                    r.jobs.push_back(job);
                }
                resetJob();
            }
            if (line.find("</joblist>") != std::string_view::npos) {
                inList = false;
                listDone = true;
            }
            continue;
        }
        for (Element& e : singles)
            TakeOnLine(line, e, pending);
    }
    if (singles[0].present)
        r.status = ToInt(status, -1);
    if (singles[1].present)
        r.messageId = ToInt(messageId, -1);
    r.usePoint = ToDouble(use);
    r.zanPoint = ToDouble(zan);
    r.thisPoint = ToDouble(thisP);
    r.lastPoint = ToDouble(lastP);
    return r;
}

std::string MessageText(int32_t messageId) {
    const auto& table = Messages();
    const auto it = table.find(messageId);
    return it != table.end() ? it->second : "サーバーエラー(99)です。";
}

std::string FormatPoints(double value) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%lf", value);
    return buffer;
}

mdMentalRayAccessAgent::mdMentalRayAccessAgent(int agentNumber)
    : agentName_("MentalRayAccessAgent_" + std::to_string(agentNumber)) {}

bool mdMentalRayAccessAgent::Post(const char* method, const Fields& fields, bool secure) {
    reply_ = ScannedReply{};
    const ServiceSettings settings = LoadSettings();
    const mdAccessData access(kServiceKey);
    tlhttp::SessionOptions options;
    options.userAgent = agentName_;
    options.connectTimeoutMs = 10000;
    // A reply is a few lines; one that never ends or grows without bound is cut off.
    options.timeoutMs = 60000;
    options.idleTimeoutMs = 15000;
    options.maxBodyBytes = 1 << 20;
    std::string user, password;
    const bool credentials = access.ProxyCredentials(secure, user, password);
    tlhttp::Proxy proxy;
    proxy.host = access.ProxyText(secure);
    if (proxy.host.empty() && credentials)
        proxy.host = SystemProxy(secure);
    if (credentials) {
        proxy.user = user;
        proxy.password = password;
    }
    if (proxy.enabled()) {
        options.proxy = proxy;
        options.secureProxy = proxy;
    }
    tlhttp::Session session(options);
    tlhttp::Request request;
    request.method = tlhttp::Method::kPost;
    request.url = settings.WebBase(secure) + "RenderService/Service.asmx/" + method;
    Fields encoded;
    for (const auto& [name, value] : fields)
        encoded.emplace_back(name, acp::Encode(value));
    request.SetForm(tlhttp::FormEncode(encoded));
    request.headers.Set("Content-type", "application/x-www-form-urlencoded");
    tlhttp::Response response;
    if (session.Perform(request, response)) {
        lastError_ = kErrorNoConnection;
        return false;
    }
    reply_ = ScanReply(response.body);
    for (MRJOB& job : reply_.jobs)
        job.startTime = acp::Decode(job.startTime);
    return true;
}

int32_t mdMentalRayAccessAgent::renderLogin2(const std::string& user, const std::string& password,
                                             std::string& message) {
    lastError_ = 0;
    if (user.empty() || password.empty()) {
        lastError_ = kErrorEmptyLogin;
        return 0;
    }
    if (!Post("renderLogin2", {{"pUserID", user}, {"pPassword", password}}, true))
        return 0;
    if (reply_.status == 0) {
        user_ = user;
        password_ = password;
        return 1;
    }
    message = reply_.status == 1 ? MessageText(24) : MessageText(reply_.messageId);
    return 0;
}

void mdMentalRayAccessAgent::KillOnRenderServer(const std::string& jobId) {
    HMODULE lib = LoadLibrary("Sceneconv.dll");
    if (!lib)
        return;
    auto kill = GetProc<decltype(&KillJob)>(lib, "KillJob");
    auto init = GetProc<decltype(&InitVardelloDLL)>(lib, "InitVardelloDLL");
    auto timeout = GetProc<decltype(&SetSocketTimeout)>(lib, "SetSocketTimeout");
    auto connect = GetProc<decltype(&ConnectToServer)>(lib, "ConnectToServer");
    if (kill && init && timeout && connect) {
        timeout(5000);
        init();
        connect(LoadSettings().RenderServerUrl().c_str());
        kill(jobId.c_str());
    }
    FreeLibrary(lib);
}

int32_t mdMentalRayAccessAgent::requestJobID(uint32_t pixels, bool test, std::string& jobId,
                                             bool& pointsShort, std::string& needed,
                                             std::string& remaining) {
    lastError_ = 0;
    pointsShort = false;
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (!Post("requestJobID",
                  {{"pUserID", user_},
                   {"pPassword", password_},
                   {"pPixcels", std::to_string(pixels)},
                   {"pTestFlag", test ? "True" : "False"}},
                  true))
            return 0;
        const int32_t status = reply_.status;
        if (status == -1) {
            ShowMessageBox("通信が不安定だった可能性があります。\nしばらくしてからもう一度お試しください。",
                           MB_OK, kModuleName);
            return 0;
        }
        if (status == 4) {
            pointsShort = true;
            needed = FormatPoints(reply_.usePoint);
            remaining = FormatPoints(reply_.zanPoint);
            return 0;
        }
        if (status != 5) {
            if (status != 0)
                return 0;
            jobId = reply_.jobId;
            return 1;
        }
        if (reply_.jobs.empty()) {
            ShowMessageBox("最大同時実行数を超えています。", MB_OK, kModuleName);
            return 0;
        }
        const MRJOB job = reply_.jobs.front();
        switch (job.renderStatus) {
        case 0:
        case 6:
            canceledRender(job.jobId);
            break;
        case 1:
        case 2:
        case 3:
        case 4:
        case 8: {
            char text[2048];
            std::snprintf(text, sizeof text, kUnfinishedJob, job.startTime.c_str(),
                          job.jobId.c_str(), job.renderStatus);
            ShowMessageBox(text, MB_OK, kModuleName);
            KillOnRenderServer(job.jobId);
            if (job.renderStatus == 3 || job.renderStatus == 4)
                abortRender(job.jobId);
            else
                canceledRender(job.jobId);
            break;
        }
        default:
            abortRender(job.jobId);
            break;
        }
    }
    return 0;
}

int32_t mdMentalRayAccessAgent::completedRender(const std::string& jobId) {
    lastError_ = 0;
    return Post("completedRender", {{"pJobID", jobId}}, false) && reply_.status == 0 ? 1 : 0;
}

int32_t mdMentalRayAccessAgent::abortRender(const std::string& jobId) {
    lastError_ = 0;
    return Post("abortRender", {{"pJobID", jobId}}, false) && reply_.status == 0 ? 1 : 0;
}

int32_t mdMentalRayAccessAgent::canceledRender(const std::string& jobId) {
    lastError_ = 0;
    if (!Post("canceledRender", {{"pJobID", jobId}}, false))
        return 0;
    if (reply_.status == 0)
        return 1;
    return abortRender(jobId);
}

int32_t mdMentalRayAccessAgent::registUser(const std::string& userId, const std::string& password,
                                           const std::string& userName, const std::string& email,
                                           bool& accepted, std::string& message,
                                           int32_t& messageId) {
    lastError_ = 0;
    if (!Post("registUser",
              {{"pUserID", userId}, {"pPassword", password}, {"pUserName", userName},
               {"pEmail", email}},
              true))
        return 0;
    messageId = reply_.messageId;
    if (reply_.status != 0) {
        accepted = false;
        if (reply_.messageId == 12)
            message = "このメールアドレスは既に登録されています。\n"
                      "以前に登録したパスワードを入力してください。";
        else if (reply_.messageId == 16)
            message = "既に登録されています。\n"
                      "以前に登録したメールアドレスとパスワードを入力してください。";
        else
            message = MessageText(reply_.messageId);
    }
    return 1;
}

int32_t mdMentalRayAccessAgent::updateUser(const std::string& oldUserId, const std::string& userId,
                                           const std::string& password,
                                           const std::string& userName, const std::string& email,
                                           bool& accepted, std::string& message) {
    lastError_ = 0;
    if (!Post("updateUser",
              {{"pOldUserID", oldUserId}, {"pUserID", userId}, {"pPassword", password},
               {"pUserName", userName}, {"pEmail", email}},
              true))
        return 0;
    if (reply_.status != 0) {
        accepted = false;
        message = MessageText(reply_.messageId);
    }
    return 1;
}

int32_t mdMentalRayAccessAgent::addPoint(const std::string& userId, const std::string& key,
                                         std::string& remaining, bool& accepted,
                                         std::string& message) {
    lastError_ = 0;
    if (!Post("addPoint", {{"pUserID", userId}, {"pAddPointKey", key}}, true))
        return 0;
    if (reply_.status != 0) {
        accepted = false;
        message = MessageText(reply_.messageId);
    } else {
        remaining = FormatPoints(reply_.zanPoint);
    }
    return 1;
}

int32_t mdMentalRayAccessAgent::forgetPassword(const std::string& userId, bool& accepted,
                                               std::string& message) {
    lastError_ = 0;
    if (!Post("forgetPassword", {{"pUserID", userId}}, true))
        return 0;
    if (reply_.status != 0) {
        accepted = false;
        message = reply_.messageId == 39 || reply_.messageId == 40
                      ? "ユーザー情報が見つかりませんでした。\n登録したメールアドレスを入力してください。"
                      : MessageText(reply_.messageId);
    }
    return 1;
}

int32_t mdMentalRayAccessAgent::getZanPoint(const std::string& userId, std::string& remaining) {
    lastError_ = 0;
    if (!Post("getZanPoint", {{"pUserID", userId}}, true) || reply_.status != 0)
        return 0;
    remaining = FormatPoints(reply_.zanPoint);
    return 1;
}

int32_t mdMentalRayAccessAgent::getUsedPoint(const std::string& userId, std::string& thisMonth,
                                             std::string& lastMonth) {
    lastError_ = 0;
    if (!Post("getUsedPoint", {{"pUserID", userId}}, true) || reply_.status != 0)
        return 0;
    thisMonth = FormatPoints(reply_.thisPoint);
    lastMonth = FormatPoints(reply_.lastPoint);
    return 1;
}

mdMentalRayAccess* Access() {
    if (!ArmedAgent())
        return nullptr;
    if (!Facade())
        Facade() = std::make_unique<mdMentalRayAccess>(ArmedAgent());
    return Facade().get();
}

void ArmWebClient(int agentNumber) {
    Facade().reset();
    ArmedAgent() = agentNumber;
}

void DisarmWebClient() {
    Facade().reset();
    ArmedAgent() = 0;
}

} // namespace renderlink
