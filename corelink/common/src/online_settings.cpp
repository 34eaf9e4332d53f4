#include "corelink/online_settings.h"

#include "corelink/mdRegEx.h"

#include <tlhttp/url.h>

namespace corelink {

namespace {
constexpr const char* kProductKey = "Software\\Vardello\\3D Tessalux";
}

std::string OnlineSetting(const char* name, const char* def) {
    std::string value;
    if (RegReadString(platform::HKEY_CURRENT_USER, kProductKey, "Online", name, "", value) &&
        !value.empty())
        return value;
    if (RegReadString(platform::HKEY_LOCAL_MACHINE, kProductKey, "Online", name, "", value) &&
        !value.empty())
        return value;
    return def;
}

std::string DataCenterLoginHost() {
    return OnlineSetting("DataCenterLoginHost", "login.datacenter.vardello.co.jp");
}

std::string DataCenterHost() {
    return OnlineSetting("DataCenterHost", "datacenter.vardello.co.jp");
}

std::string AlbumHost() {
    return OnlineSetting("AlbumHost", "album.vardello.co.jp");
}

std::string PopularitySigningSuffix() {
    // The default is the text the service was set up with; a deployment may change both sides.
    return OnlineSetting("PopularitySignKey", "pQ7mZr2vTx9LkW4cNb8sHd3Fy");
}

std::string HostWithPort(const std::string& host, int defaultPort) {
    std::string h;
    int port = 0;
    if (!tlhttp::SplitHostPort(host, defaultPort, h, port))
        return host;
    if (h.find(':') != std::string::npos)
        h = "[" + h + "]";
    return port == defaultPort ? h : h + ":" + std::to_string(port);
}

} // namespace corelink
