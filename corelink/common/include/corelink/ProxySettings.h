// ProxySettings: the proxy every online request of the suite's catalogue and service clients
// goes through, read afresh from the registry for each request (HKEY_CURRENT_USER,
// "Software\Vardello\3D Tessalux\Proxy"). Users and passwords are kept only scrambled there.
#pragma once

#include <string>

namespace corelink {

inline constexpr const char* kProxyKeyPath = "Software\\Vardello\\3D Tessalux\\Proxy";
inline constexpr std::size_t kProxyTextCapacity = 520;

class ProxySettings {
public:
    void Load();
    // The same values under another product's key (HKEY_CURRENT_USER\keyPath).
    void Load(const std::string& keyPath);

    // The HTTP or the secure triple.
    void GetHttp(std::string& proxy, std::string& user, std::string& password) const;
    void GetSecure(std::string& proxy, std::string& user, std::string& password) const;

    bool InUse() const { return inUse_; }
    bool HttpAuth() const { return httpAuth_; }
    bool SecureAuth() const { return secureAuth_; }
    const std::string& HttpProxy() const { return httpProxy_; }
    const std::string& HttpUser() const { return httpUser_; }
    const std::string& HttpPassword() const { return httpPassword_; }
    const std::string& SecureProxy() const { return secureProxy_; }
    const std::string& SecureUser() const { return secureUser_; }
    const std::string& SecurePassword() const { return securePassword_; }

private:
    bool inUse_ = false;
    bool httpAuth_ = false;
    bool secureAuth_ = false;
    std::string httpProxy_, httpUser_, httpPassword_;
    std::string secureProxy_, secureUser_, securePassword_;
};

} // namespace corelink
