#include "colexport/ServiceRequest.h"

#include "colexport/PathHelpers.h"

#include <tlhttp/http.h>
#include <tlhttp/url.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace colexport {
namespace {

const char kBoundary[] = "-------------------------------XXXXX";
const char kTooManyHops[] = "2重ロケーションエラー";
constexpr std::size_t kMaxStatusMessage = 1023;
constexpr std::size_t kMaxErrorText = 255;

std::string Cut(std::string text, std::size_t max) {
    if (text.size() > max) text.resize(max);
    return text;
}

// Splits an absolute address into host, path and port; false when it has no host.
bool SplitLocation(const std::string& location, std::string& host, std::string& path, int& port) {
    const std::size_t scheme = location.find("://");
    if (scheme == std::string::npos) return false;
    const std::string kind = location.substr(0, scheme);
    int defaultPort;
    if (kind == "http") defaultPort = 80;
    else if (kind == "https") defaultPort = 443;
    else return false;
    const std::size_t start = scheme + 3;
    const std::size_t slash = location.find('/', start);
    const std::string authority =
        location.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (authority.find('@') != std::string::npos) return false;
    if (!tlhttp::SplitHostPort(authority, defaultPort, host, port)) return false;
    path = slash == std::string::npos ? "/" : location.substr(slash);
    for (char c : path)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
    return !host.empty();
}

tlhttp::Proxy ProxyOf(const std::string& address, const std::string& user,
                      const std::string& password) {
    tlhttp::Proxy p;
    p.host = address;
    p.user = user;
    p.password = password;
    return p;
}

} // namespace

void ServiceRequest::Reset() {
    secure = 0;
    trouble = SendTrouble::kNone;
    timeoutMs = 0;
    host.clear();
    scriptPath.clear();
    reply.clear();
    paramNames.clear();
    paramValues.clear();
    fileFields.clear();
    filePaths.clear();
    plainProxy.clear();
    secureProxy.clear();
    proxyAuth = 0;
    proxyUser.clear();
    proxyPassword.clear();
    secureProxyUser.clear();
    secureProxyPassword.clear();
    plainPort = 80;
    securePort = 443;
    agent = "HTTP";
}

void ServiceRequest::SetServer(const std::string& hostName, const std::string& path) {
    host = hostName;
    scriptPath = path;
}

void ServiceRequest::SetPorts(std::uint16_t plain, std::uint16_t secureP) {
    plainPort = plain;
    securePort = secureP;
}

void ServiceRequest::SetProxy(const std::string& plain, const std::string& secureP) {
    plainProxy = plain;
    secureProxy = secureP;
}

void ServiceRequest::SetProxyAuth(const std::string& user, const std::string& password,
                                  const std::string& secureUser,
                                  const std::string& securePassword) {
    proxyAuth = 1;
    proxyUser = user;
    proxyPassword = password;
    secureProxyUser = secureUser.empty() ? user : secureUser;
    secureProxyPassword = securePassword.empty() ? password : securePassword;
}

int ServiceRequest::AddParam(const std::string& name, const std::string& value) {
    paramNames.push_back(name);
    paramValues.push_back(value);
    return static_cast<int>(paramNames.size());
}

int ServiceRequest::AddFile(const std::string& field, const std::string& path) {
    fileFields.push_back(field);
    filePaths.push_back(path);
    return static_cast<int>(fileFields.size());
}

// Names and values are percent-encoded: a password holding "&", "=" or "+" must arrive whole.
std::string ServiceRequest::FormBody() const {
    std::string body;
    auto pair = [&body](const std::string& name, const std::string& value) {
        if (!body.empty()) body += '&';
        body += tlhttp::PercentEncode(name, tlhttp::Escape::kForm);
        body += '=';
        body += tlhttp::PercentEncode(value, tlhttp::Escape::kForm);
    };
    for (std::size_t i = 0; i < paramNames.size(); ++i) pair(paramNames[i], paramValues[i]);
    for (std::size_t i = 0; i < fileFields.size(); ++i)
        pair(fileFields[i], GetFileNameFromPath(filePaths[i], true));
    return body;
}

bool ServiceRequest::MultipartBody(std::string& body) const {
    const std::string b = kBoundary;
    body.clear();
    for (std::size_t i = 0; i < paramNames.size(); ++i) {
        body += "--" + b + "\r\n";
        body += "Content-Disposition: form-data; name=\"" + paramNames[i] + "\"\r\n\r\n";
        body += paramValues[i] + "\r\n";
    }
    bool ok = true;
    for (std::size_t i = 0; i < fileFields.size(); ++i) {
        body += "--" + b + "\r\n";
        body += "Content-Disposition: form-data; name=\"" + fileFields[i] + "\"; filename=\"" +
                GetFileNameFromPath(filePaths[i], true) + "\"\r\n";
        body += "Content-Type: application/octet-stream\r\n\r\n";
        std::ifstream in(filePaths[i], std::ios::binary);
        if (!in) ok = false;
        body.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) ok = false;
        body += "\r\n";
    }
    body += "--" + b + "\r\n";
    body += "Content-Disposition: form-data; name=\"test\"\r\n\r\ntest\r\n";
    body += "--" + b + "--\r\n";
    return ok;
}

int ServiceRequest::PostForm() {
    return Send("application/x-www-form-urlencoded", FormBody());
}

int ServiceRequest::PostMultipart() {
    std::string body;
    if (!MultipartBody(body)) {
        reply = "file not readable";
        trouble = SendTrouble::kNetwork;
        return kSendNetworkError;
    }
    return Send(std::string("multipart/form-data; boundary=") + kBoundary, body);
}

int ServiceRequest::Send(const std::string& contentType, const std::string& body) {
    return SendTo(contentType, body, host, scriptPath, secure ? securePort : plainPort,
                  secure ? secureProxy : plainProxy, 0);
}

int ServiceRequest::SendTo(const std::string& contentType, const std::string& body,
                           const std::string& toHost, const std::string& path, int port,
                           const std::string& proxy, int hops) {
    if (hops > 20) {
        reply = kTooManyHops;
        return kSendTooManyHops;
    }
    if (toHost.empty() || port <= 0 || port > 65535) return kSendOpenFailed;

    tlhttp::SessionOptions options;
    options.userAgent = agent;
    options.maxBodyBytes = kMaxReplyBytes;
    if (timeoutMs > 0)
        options.timeoutMs = timeoutMs;
    if (!proxy.empty()) {
        // Credentials go with the proxy of the send's own kind only.
        options.proxy = ProxyOf(proxy, proxyAuth && !secure ? proxyUser : std::string(),
                                proxyAuth && !secure ? proxyPassword : std::string());
        options.secureProxy = ProxyOf(proxy, proxyAuth && secure ? secureProxyUser : std::string(),
                                      proxyAuth && secure ? secureProxyPassword : std::string());
    }
    tlhttp::Session session(options);
    tlhttp::Request request;
    request.method = tlhttp::Method::kPost;
    const bool v6 = toHost.find(':') != std::string::npos;
    request.url = std::string(secure ? "https://" : "http://") + (v6 ? "[" + toHost + "]" : toHost) +
                  ":" + std::to_string(port) + (path.empty() || path[0] != '/' ? "/" : "") + path;
    request.body = body;
    request.contentType = contentType;
    request.headers.Set("Cache-Control", "no-cache");
    request.headers.Set("Pragma", "no-cache");
    tlhttp::Response response;
    const tlhttp::Error error = session.Perform(request, response);
    if (error) {
        if (error.code == tlhttp::ErrorCode::kBadUrl) return kSendOpenFailed;
        reply = Cut(error.text, kMaxErrorText);
        trouble = error.code == tlhttp::ErrorCode::kTls        ? SendTrouble::kCertificate
                  : error.code == tlhttp::ErrorCode::kTimeout  ? SendTrouble::kTimeout
                  : error.code == tlhttp::ErrorCode::kTooLarge ? SendTrouble::kTooLarge
                                                               : SendTrouble::kNetwork;
        return kSendNetworkError;
    }

    const int status = response.status;
    if (status == 200) {
        const std::size_t zero = response.body.find('\0');
        reply = zero == std::string::npos ? response.body : response.body.substr(0, zero);
        return kSendOk;
    }
    if (status == 301 || status == 302 || status == 303 || status == 307 || status == 305) {
        const std::string location = response.headers.Get("Location");
        if (location.empty()) {
            std::string raw;
            for (const auto& [name, value] : response.headers.fields())
                raw += name + ": " + value + "\r\n";
            reply = Cut("MsgAll[" + raw + "]", kMaxStatusMessage);
            return kSendStatusError;
        }
        reply = Cut("Msg[" + location + "]", kMaxStatusMessage);
        std::string nextHost, nextPath;
        int nextPort = 0;
        // A use-proxy answer would choose the proxy that a login's password goes through next:
        // it is not followed.
        if (status == 305 || !SplitLocation(location, nextHost, nextPath, nextPort))
            return kSendStatusError;
        return SendTo(contentType, body, nextHost, nextPath, nextPort, proxy, hops + 10);
    }
    reply = "RID:" + std::to_string(status);
    return kSendStatusError;
}

std::string GetHeaderValue(const std::string& rawHeaders, const std::string& name) {
    const std::size_t at = rawHeaders.find(name);
    if (at == std::string::npos) return {};
    const std::size_t start = at + name.size();
    const std::size_t end = rawHeaders.find_first_of("\r\n", start);
    return rawHeaders.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

namespace {

// The text after a tag up to the next "<"; a reply cut before it gives the rest of the text.
std::string TagValue(const std::string& text, std::size_t valueStart) {
    const std::size_t end = text.find('<', valueStart);
    return text.substr(valueStart, end == std::string::npos ? std::string::npos : end - valueStart);
}

bool StartsAt(const std::string& text, std::size_t pos, const char* tag, std::size_t len) {
    return text.compare(pos, len, tag) == 0;
}

} // namespace

int ParseResult(const std::string& reply, std::string& message) {
    std::string id, msg;
    for (std::size_t i = 0; i < reply.size(); ++i) {
        if (StartsAt(reply, i, "<id>", 4)) id = TagValue(reply, i + 4);
        if (StartsAt(reply, i, "<msg>", 5)) msg = TagValue(reply, i + 5);
        if (StartsAt(reply, i, "</respons>", 10)) break;
    }
    message = msg;
    int value = 0;
    for (char c : id) {
        if (c < '0' || c > '9') break;
        if (value > 100000000) break; // keeps a long digit run from overflowing
        value = value * 10 + (c - '0');
    }
    return value;
}

int ParseItemList(const std::string& replyIn, std::vector<std::string>& ids,
                  std::vector<std::string>& names, std::vector<std::string>& regtimes,
                  std::vector<std::string>& users, std::vector<std::string>& thumbs,
                  std::vector<std::string>& sizes, std::vector<std::string>* accessCodes,
                  std::vector<std::string>* frees, std::vector<std::string>* vidivis) {
    std::string text;
    text.reserve(replyIn.size());
    for (std::size_t i = 0; i < replyIn.size();) {
        if (replyIn.compare(i, 7, "http://") == 0) {
            i += 7;
        } else {
            text += replyIn[i++];
        }
    }
    static const char* const kTags[9] = {"<id>",         "<name>", "<regtime>",
                                         "<user>",       "<thumb>", "<size>",
                                         "<accesscode>", "<free>", "<vidivi>"};
    std::string values[9];
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            for (int t = 0; t < 9; ++t) {
                const std::size_t len = std::char_traits<char>::length(kTags[t]);
                if (StartsAt(text, i, kTags[t], len)) {
                    values[t] = TagValue(text, i + len);
                    if (t == 4) values[t] = "http://" + values[t];
                }
            }
        }
        bool complete = true;
        for (int t = 0; t < 6; ++t) complete = complete && !values[t].empty();
        if (!complete) continue;
        ids.push_back(values[0]);
        names.push_back(values[1]);
        regtimes.push_back(values[2]);
        users.push_back(values[3]);
        thumbs.push_back(values[4]);
        sizes.push_back(values[5]);
        if (accessCodes) accessCodes->push_back(values[6]);
        if (frees) frees->push_back(values[7]);
        if (vidivis) vidivis->push_back(values[8]);
        for (auto& v : values) v.clear();
        ++count;
    }
    return count;
}

std::string EscapeXml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace colexport
