// The proxy settings, the service request and the downloader.
#include "internal.h"

#include <corelink/ProxySettings.h>

#include <tlhttp/url.h>
#include <tlos/acp.h>
#include <tlos/dynlib.h>
#include <tlos/msgbox.h>
#include <tlos/paths.h>

#include <cctype>
#include <cstring>

namespace depot {

bool Split(const std::string& url, SplitUrl& out) {
    const std::size_t colon = url.find("://");
    if (colon == std::string::npos)
        return false;
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https")
        return false;
    const std::size_t hostStart = colon + 3;
    // A query or fragment may follow the host with no slash between; stopping only at "/" would
    // take it into the host.
    const std::size_t slash = url.find_first_of("/?#", hostStart);
    out.secure = scheme == "https";
    out.host = url.substr(hostStart, slash == std::string::npos ? std::string::npos
                                                                : slash - hostStart);
    out.path = slash == std::string::npos ? "/" : url.substr(slash);
    if (!out.path.empty() && out.path[0] != '/')
        out.path = "/" + out.path;
    return !out.host.empty() && out.host.find_first_of(" \t\r\n@") == std::string::npos;
}

// Reads the proxy settings afresh on each call, so a change in the registry takes effect with the
// next request. PostDCRequest and Download differ here only in the agent name.
tlhttp::SessionOptions ProxiedSession(const std::string& agent, const std::string& regId) {
    tlhttp::SessionOptions o;
    o.userAgent = agent;
    o.connectTimeoutMs = 30000;
    const mdDCProxySettings proxy(regId);
    if (proxy.InUse()) {
        o.proxy.host = proxy.HttpServer();
        if (proxy.HttpUserGiven()) {
            o.proxy.user = proxy.HttpUser();
            o.proxy.password = proxy.HttpPassword();
        }
        o.secureProxy.host = proxy.SecureServer();
        if (proxy.SecureUserGiven()) {
            o.secureProxy.user = proxy.SecureUser();
            o.secureProxy.password = proxy.SecurePassword();
        }
        // Secure requests on settings of their own but without a host take the plain proxy:
        // an empty proxy name would send them around the proxy or make them fail.
        if (o.secureProxy.host.empty())
            o.secureProxy.host = o.proxy.host;
    }
    return o;
}

// Ends each line with CR LF, the last one too: "a\nb" becomes "a\r\nb\r\n". An empty body stays
// empty.
std::string JoinReplyLines(const std::string& body) {
    std::string out;
    std::size_t start = 0;
    while (start < body.size()) {
        std::size_t end = body.find('\n', start);
        if (end == std::string::npos)
            end = body.size();
        out.append(body, start, end - start);
        out += "\r\n";
        start = end + 1;
    }
    return out;
}

void ShowMessage(const std::string& text) {
    platform::ShowMessageBox(text, platform::MB_OK, "VAVADoveve");
}

// The text goes to the ANSI code page first and is escaped after that, so the escapes stand for
// code page bytes and not for UTF-8.
std::string FormEncoded(const std::string& utf8) {
    return tlhttp::PercentEncode(acp::Encode(utf8), tlhttp::Escape::kForm);
}

} // namespace depot

using namespace depot;

// Copies all values once, while constructing; an object that already exists does not notice later
// registry changes.
mdDCProxySettings::mdDCProxySettings(const std::string& regId) : m_keyPath(regId + "\\Proxy") {
    corelink::ProxySettings s;
    s.Load(m_keyPath);
    m_inUse = s.InUse();
    m_httpUserGiven = s.HttpAuth();
    m_secureUserGiven = s.SecureAuth();
    s.GetHttp(m_http, m_httpUser, m_httpPassword);
    s.GetSecure(m_secure, m_secureUser, m_securePassword);
}

// An empty result stands for a bad address, a failed transfer and any status but 200, and also for
// an empty reply, so a caller cannot tell these apart. Split only checks the address; the request
// itself takes it whole.
std::string PostDCRequest(const std::string& url, const std::string& regId,
                          const std::string* formData) {
    SplitUrl parts;
    if (!Split(url, parts))
        return {};
    tlhttp::Session session(ProxiedSession("VAVADoveve", regId));
    tlhttp::Request request;
    request.method = tlhttp::Method::kPost;
    request.url = url;
    if (formData)
        request.SetForm(*formData);
    tlhttp::Response response;
    if (!session.Perform(request, response).ok() || response.status != 200)
        return {};
    return JoinReplyLines(response.body);
}

int CDownloader::Download(const std::string& url, const std::string& path,
                          const std::string& regId) {
    SplitUrl parts;
    if (!Split(url, parts))
        return kBadUrl;
    tlhttp::Session session(ProxiedSession("VAVADoveve Downloader", regId));
    tlhttp::Request request;
    request.url = url;
    // Read to the end, then put in place: a cut transfer or an error page leaves the file that
    // was there.
    request.saveTo = path;
    // One part's archive: its model and textures, well under this.
    request.maxBodyBytes = 256ll << 20;
    tlhttp::Response response;
    const tlhttp::Error error = session.Perform(request, response);
    // Tested before the general error check, because a file error would also fail that one and the
    // user would get no message.
    if (error.code == tlhttp::ErrorCode::kFile) {
        ShowMessage("ダウンロード先のファイルが開けませんでした。\r\n[" + path + "]");
        return kFile;
    }
    if (!error.ok())
        return kTransfer;
    if (response.status != 200)
        return kStatus;
    // Status 200 alone is not enough: the file must also have been put in place.
    return response.saved ? kDownloaded : kTransfer;
}

bool CDownloader::ArchiveFile(const std::string& archive, const std::string& folder,
                              char* output, uint32_t size) {
    using Entry = int (*)(void*, const char*, char*, uint32_t);
    // Loaded at the first call and kept for the process; a failed load is remembered too and not
    // tried again.
    static platform::HMODULE lha = platform::LoadLibrary("UNLHA32.dll");
    auto entry = lha ? reinterpret_cast<Entry>(platform::GetProcAddressByOrdinal(lha, 1)) : nullptr;
    if (!entry)
        return false;
    // The quotes keep paths with blanks together: archive "/w/p.lzh" and folder "/w/my parts"
    // give: e -n -y "/w/p.lzh" "/w/my parts\" *.*
    const std::string command = "e -n -y \"" + archive + "\" \"" + folder + "\\\" *.*";
    char scratch[1] = {};
    // The entry gets a real buffer even when the caller passes none, then with size 0. Its result
    // 0 means success.
    return entry(reinterpret_cast<void*>(uintptr_t(m_hWnd)), command.c_str(),
                 output ? output : scratch, output ? size : 0) == 0;
}
