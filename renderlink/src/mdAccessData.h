// mdAccessData: what the web client asks of the saved connection settings (RenderInfo): the
// proxy for a secure or a plain request, and its user and password, unscrambled.
#pragma once

#include <string>

namespace renderlink {

class mdAccessData {
public:
    explicit mdAccessData(std::string keyPath);

    // "host:port" (port 80 for 0 or absent) in proxy mode with a host; empty otherwise.
    std::string ProxyText(bool secure) const;
    // True when the user or the password is not empty; false when the key does not open.
    bool ProxyCredentials(bool secure, std::string& user, std::string& password) const;

private:
    std::string keyPath_; // up to 520 characters
};

} // namespace renderlink
