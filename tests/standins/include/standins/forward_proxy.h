// A forward HTTP proxy on 127.0.0.1 for tests, with Basic authentication.
//
// Without the right Proxy-Authorization it answers 407 with a Basic challenge. A CONNECT opens a
// tunnel (for HTTPS); a request with an absolute http address is passed on to its host. Only
// 127.0.0.1 and localhost are ever reached; any other target gets 403, so a test through this
// proxy can never leave the machine. It stops when destroyed.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace standins {

class ForwardProxy {
public:
    // An empty user means no authentication is asked for.
    ForwardProxy(std::string user, std::string password);
    ~ForwardProxy();
    ForwardProxy(const ForwardProxy&) = delete;
    ForwardProxy& operator=(const ForwardProxy&) = delete;

    bool ok() const { return port_ > 0; }
    int port() const { return port_; }
    // "127.0.0.1:PORT", the form of a proxy host setting.
    std::string HostPort() const;

    struct Seen {
        std::string method;             // CONNECT, GET, POST, ...
        std::string target;             // the request target as sent (host:port for CONNECT)
        std::string proxyAuthorization; // the header as sent, empty when absent
        bool authorized = false;
        int answer = 0; // 407, 403, 502, or 200 for a tunnel / passed request
    };
    std::vector<Seen> Requests() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
};

} // namespace standins
