/*
 * Builds session options from the stored proxy settings, posts forms through them, and offers
 * small text helpers for requests and replies. PostForm takes its options from
 * OnlineSessionOptions, so both share the same proxy rules.
 */
#include "online_http.h"

#include <corelink/ProxySettings.h>

#include <tlhttp/url.h>
#include <tlos/acp.h>

#include <cstring>

namespace corelink {

tlhttp::SessionOptions OnlineSessionOptions(const std::string& agent) {
    tlhttp::SessionOptions o;
    o.userAgent = agent;
    o.connectTimeoutMs = 30000;
    ProxySettings proxy;
    // Loaded anew for each session, so changed settings apply to the next request without a
    // restart.
    proxy.Load();
    // When no proxy is in use, both proxy entries keep their default values.
    if (proxy.InUse()) {
        o.proxy.host = proxy.HttpProxy();
        if (proxy.HttpAuth()) {
            o.proxy.user = proxy.HttpUser();
            o.proxy.password = proxy.HttpPassword();
        }
        o.secureProxy.host = proxy.SecureProxy();
        if (proxy.SecureAuth()) {
            o.secureProxy.user = proxy.SecureUser();
            o.secureProxy.password = proxy.SecurePassword();
        }
    }
    return o;
}

bool PostForm(const std::string& agent, const std::string& url, const std::string& body,
              tlhttp::Response& response) {
    tlhttp::Session session(OnlineSessionOptions(agent));
    tlhttp::Request request;
    request.method = tlhttp::Method::kPost;
    request.url = url;
    request.SetForm(body);
    return session.Perform(request, response).ok();
}

std::vector<std::string> ReplyLines(const std::string& body) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < body.size()) {
        std::size_t end = body.find('\n', start);
        if (end == std::string::npos)
            end = body.size();
        std::string line = body.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        // Steps over the line feed. "a\r\n\r\nb" gives "a", "" and "b"; a final line feed adds no
        // empty line, and an empty body gives no lines.
        start = end + 1;
    }
    return lines;
}

bool StartsWith(const std::string& s, const char* prefix) {
    // compare shortens the range to the text's length, so a text shorter than the prefix gives
    // false.
    return s.compare(0, std::strlen(prefix), prefix) == 0;
}

std::string FormValue(const std::string& utf8) {
    return tlhttp::PercentEncode(acp::Encode(utf8), tlhttp::Escape::kForm);
}

} // namespace corelink
