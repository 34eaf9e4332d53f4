// A loopback HTTP or HTTPS server for tests: scripted replies by method and path, and a record of
// every request it was sent.
//
// It binds 127.0.0.1 with a port the system chooses and stops when it is destroyed; delays are
// cut short then, so a test never waits on it. Keep-alive is off: each answer closes its
// connection, which keeps the stop quick and every request on a connection of its own.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace standins {

class TestCa;

struct Reply {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string contentType = "text/plain";
    int delayMs = 0;      // before the answer starts
    bool chunked = false; // Transfer-Encoding: chunked instead of Content-Length
    // Sends the body in pieces of this size with a pause between them (both 0: in one go).
    std::size_t pieceSize = 0;
    int pieceDelayMs = 0;

    static Reply Text(std::string body, int status = 200);
    // A redirect with the given Location.
    static Reply Redirect(int status, std::string location);
};

struct MultipartPart {
    std::string name;
    std::string fileName;
    std::string contentType;
    std::string content;
};

struct RecordedRequest {
    std::string method;
    std::string path;  // without the query
    std::string query; // the raw text after '?', still percent-encoded
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;                 // empty for a multipart body: see parts
    std::vector<MultipartPart> parts; // in the order sent

    // The first header of that name (case-insensitive), or empty.
    std::string Header(const std::string& name) const;
};

class HttpServer {
public:
    HttpServer();                          // plain HTTP
    explicit HttpServer(const TestCa& ca); // HTTPS with the CA's server certificate
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    bool ok() const { return port_ > 0; }
    int port() const { return port_; }
    // "http://127.0.0.1:PORT" + path (https for the HTTPS server).
    std::string Url(const std::string& path = "/") const;

    // Scripts the answer to method + path (the query plays no part). Several replies for one
    // route are given in turn, the last one again and again. Unscripted routes get 404.
    void On(const std::string& method, const std::string& path, Reply reply);
    // Answers through a function of the recorded request.
    void On(const std::string& method, const std::string& path,
            std::function<Reply(const RecordedRequest&)> handler);

    std::vector<RecordedRequest> Requests() const;
    std::size_t RequestCount() const;
    // Waits until at least n requests were recorded; false after `timeout`.
    bool WaitForRequests(std::size_t n, std::chrono::milliseconds timeout) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
    bool https_ = false;
};

} // namespace standins
