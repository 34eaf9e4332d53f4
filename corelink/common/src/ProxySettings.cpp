#include "corelink/ProxySettings.h"

#include "corelink/mdRegEx.h"
#include "corelink/stored_password.h"

namespace corelink {

namespace {

std::string HostAndPort(const std::string& host, int32_t port) {
    return port != 0 ? host + ":" + std::to_string(port) : host;
}

} // namespace

void ProxySettings::Load() {
    Load(kProxyKeyPath);
}

void ProxySettings::Load(const std::string& keyPath) {
    *this = ProxySettings();
    platform::RegKey key = platform::RegKey::Open(platform::HKEY_CURRENT_USER, keyPath);
    if (!key.ok())
        return;
    const mdRegEx reg;
    const HKEY k = key.get();
    if (reg.GetRegInt(k, "UsedProxy", 0, true) != 1)
        return;
    std::string text;
    reg.GetRegStr(k, "ProxyServer", text, "", kProxyTextCapacity, true);
    if (!text.empty()) {
        httpProxy_ = HostAndPort(text, reg.GetRegInt(k, "Port", 0, true));
        inUse_ = true;
        if (!reg.GetRegStr(k, "PxKey", text, "", kProxyTextCapacity, true).empty()) {
            httpUser_ = Unscramble(text, kProxyTextCapacity);
            httpAuth_ = true;
        }
        httpPassword_ =
            ReadStoredPassword(platform::HKEY_CURRENT_USER, keyPath, "PxPwd", kProxyTextCapacity);
    }
    if (reg.GetRegInt(k, "SecProxyMode", 1, true) == 1) {
        secureProxy_ = httpProxy_;
        secureUser_ = httpUser_;
        securePassword_ = httpPassword_;
        secureAuth_ = httpAuth_;
    } else if (!reg.GetRegStr(k, "SecProxyServer", text, "", kProxyTextCapacity, true).empty()) {
        secureProxy_ = HostAndPort(text, reg.GetRegInt(k, "SecPort", 0, true));
        inUse_ = true;
        if (!reg.GetRegStr(k, "SecPxKey", text, "", kProxyTextCapacity, true).empty()) {
            secureUser_ = Unscramble(text, kProxyTextCapacity);
            secureAuth_ = true;
        }
        securePassword_ = ReadStoredPassword(platform::HKEY_CURRENT_USER, keyPath, "SecPxPwd",
                                             kProxyTextCapacity);
    }
}

void ProxySettings::GetHttp(std::string& proxy, std::string& user, std::string& password) const {
    proxy = httpProxy_;
    user = httpUser_;
    password = httpPassword_;
}

void ProxySettings::GetSecure(std::string& proxy, std::string& user,
                              std::string& password) const {
    proxy = secureProxy_;
    user = secureUser_;
    password = securePassword_;
}

} // namespace corelink
