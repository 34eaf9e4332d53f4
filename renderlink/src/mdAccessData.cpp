#include "mdAccessData.h"

#include <corelink/mdRegEx.h>
#include <corelink/stored_password.h>
#include <tlos/registry.h>

namespace renderlink {

using namespace platform;

namespace {
constexpr std::size_t kTextLimit = 1024;
}

mdAccessData::mdAccessData(std::string keyPath) : keyPath_(std::move(keyPath)) {
    if (keyPath_.size() > 520)
        keyPath_.resize(520);
}

std::string mdAccessData::ProxyText(bool secure) const {
    RegKey key = RegKey::Open(HKEY_CURRENT_USER, keyPath_ + "\\RenderInfo");
    if (!key.ok())
        return {};
    const corelink::mdRegEx reg;
    const HKEY k = key.get();
    if (reg.GetRegInt(k, "UsedProxy", 0, true) != 1)
        return {};
    const bool useSecure = secure && reg.GetRegInt(k, "ProxyType", 0, true) != 1;
    std::string host;
    reg.GetRegStr(k, useSecure ? "SecProxyServer" : "ProxyServer", host, "", kTextLimit, true);
    if (host.empty())
        return {};
    int32_t port = reg.GetRegInt(k, useSecure ? "SecPort" : "Port", 0, true);
    if (port == 0)
        port = 80;
    return host + ":" + std::to_string(port);
}

bool mdAccessData::ProxyCredentials(bool secure, std::string& user, std::string& password) const {
    RegKey key = RegKey::Open(HKEY_CURRENT_USER, keyPath_ + "\\RenderInfo");
    if (!key.ok())
        return false;
    const corelink::mdRegEx reg;
    const HKEY k = key.get();
    const char* userName = "PxKey";
    const char* passwordName = "PxPwd";
    if (reg.GetRegInt(k, "UsedProxy", 0, true) == 1) {
        const bool separate = secure && reg.GetRegInt(k, "ProxyType", 0, true) != 1;
        userName = separate ? "PxOrgSecKey" : "PxOrgKey";
        passwordName = separate ? "PxOrgSecPwd" : "PxOrgPwd";
    }
    std::string scrambled;
    reg.GetRegStr(k, userName, scrambled, "", kTextLimit, true);
    user = scrambled.empty() ? std::string() : corelink::Unscramble(scrambled, kTextLimit);
    password = corelink::ReadStoredPassword(HKEY_CURRENT_USER, keyPath_ + "\\RenderInfo",
                                            passwordName, kTextLimit);
    return !user.empty() || !password.empty();
}

} // namespace renderlink
