// tlhttp: the suite's HTTP and HTTPS client, one small session/request layer over libcurl.
//
// A Session sends Requests one after the other and fills a Response: status, reason, header
// fields (looked up without regard to case) and the body, in memory or saved to a file. Redirects
// are followed only when the request asks, as many as it allows, and never from an https: address
// to an http: one; otherwise the 3xx answer comes back with its Location.
// A proxy is given as "host" or "host:port" with optional Basic credentials; HTTPS tunnels
// through it with CONNECT. HTTPS trusts the system's certificate authorities, plus the
// certificates of an extra CA file when one is set; peer verification is never switched off.
//
// Thread rules: a Session belongs to one thread at a time (it may be created on one thread and
// used on a worker). Sessions on different threads are independent. The progress callback runs on
// the thread that called Perform. No function throws; failures come back as an Error.
#pragma once

#include "tlhttp/headers.h"
#include "tlhttp/multipart.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tlhttp {

enum class ErrorCode : int {
    kNone = 0,
    kBadUrl,            // the address cannot be read (no scheme, no host, bad characters)
    kUnsupportedScheme, // anything but http: and https:
    kResolve,           // the host or the proxy host was not found
    kConnect,           // the connection was refused or could not be made
    kTimeout,           // connect, low-speed or whole-transfer time limit passed
    kTls,               // the secure channel failed: certificate not trusted, handshake
    kSend,              // the connection broke while sending
    kReceive,           // the connection broke while receiving, or the answer was not HTTP (two
                        // different Content-Length fields included)
    kFile,              // a file to upload could not be read, or the download file written
    kCancelled,         // the progress callback asked to stop
    kTooManyRedirects,  // more hops than Request::maxRedirects
    kBadHeader,         // a request header name or value that would break the request's framing
    kTooLarge,          // the answer's body passed the size limit (in memory or on disk)
    kInternal,          // anything else the transfer layer reported
    kInsecureRedirect,  // a followed redirect would have left https: for http:
};

struct Error {
    ErrorCode code = ErrorCode::kNone;
    std::string text; // for people: what failed, never a credential

    bool ok() const { return code == ErrorCode::kNone; }
    explicit operator bool() const { return !ok(); } // true when there is an error
};

enum class Method { kGet, kPost, kHead };

// Progress of one transfer. A total of -1 means not known (no Content-Length).
struct Progress {
    std::int64_t total = -1;
    std::int64_t now = 0;
    int status = 0; // the answer's status once its headers have come, else 0
    std::int64_t uploadTotal = 0;
    std::int64_t uploadNow = 0;
};
// Return false to cancel: the transfer stops with ErrorCode::kCancelled. Called often, also when
// nothing has moved, so it should be cheap.
using ProgressFn = std::function<bool(const Progress&)>;

struct Request {
    Method method = Method::kGet;
    std::string url;
    Headers headers; // sent as given; they replace the layer's own fields of the same name

    // Body of a POST. `body` with `contentType` (when not empty, sent as Content-Type), or a
    // multipart body, which wins when set.
    std::string body;
    std::string contentType;
    std::shared_ptr<const Multipart> multipart;

    bool followRedirects = false;
    int maxRedirects = 20;

    // When not empty the body goes to this file instead of Response::body. The file is written
    // through a temporary file and renamed into place only when the transfer completed, so a
    // failed or cancelled download leaves any earlier file as it was. Only a 2xx answer is saved
    // unless `saveAnyStatus` is set; the body of an answer that is not saved stays in
    // Response::body (at most 1 MiB of it).
    std::string saveTo;
    bool saveAnyStatus = false;

    ProgressFn progress;

    // Whole-transfer limit in milliseconds for this request; 0 takes the session's (its download
    // limit when the body goes to a file).
    int timeoutMs = 0;
    // Largest body taken, in memory or saved to the file; 0 takes the session's limit for the
    // one or the other.
    std::int64_t maxBodyBytes = 0;

    void SetForm(std::string formBody) {
        body = std::move(formBody);
        contentType = "application/x-www-form-urlencoded";
    }
};

struct Response {
    int status = 0;     // 0 until an answer came
    std::string reason; // the reason phrase of the status line
    Headers headers;    // of the last answer
    std::string body;   // empty when saved to a file
    bool saved = false; // the body went to Request::saveTo
    std::int64_t bodyBytes = 0;
    std::string location;     // absolute target of a redirect that was not followed
    std::string effectiveUrl; // the address that gave the last answer
    int redirects = 0;        // redirects followed
};

struct Proxy {
    std::string host; // "host" or "host:port" (port 80 when missing); empty: no proxy
    std::string user; // Basic credentials, sent when the user is not empty
    std::string password;

    bool enabled() const { return !host.empty(); }
};

struct SessionOptions {
    std::string userAgent = "Tessaline";
    // Without a proxy the system's settings (the http_proxy family of variables) apply.
    Proxy proxy;
    // The proxy for https: addresses; when it has no host, `proxy` serves both.
    Proxy secureProxy;
    // Extra trusted CA certificates (PEM file). Empty takes the TL_HTTP_EXTRA_CA environment
    // variable, the one setting through which tests trust their own certificate authority.
    std::string extraCaFile;
    // Every request has limits, so that a peer that never ends, or drips, cannot hold a request
    // or fill memory. 0 switches a limit off.
    int connectTimeoutMs = 30000;
    // The whole exchange of a request, answer included. A request that sends a body gets one
    // second more for every uploadBytesPerSec bytes of it, so that a large upload on a slow line
    // still ends.
    int timeoutMs = 60000;
    int uploadBytesPerSec = 16 * 1024;
    // The whole of a download into a file (Request::saveTo); callers state their own per kind.
    int downloadTimeoutMs = 30 * 60 * 1000;
    // Fewer than lowSpeedBytesPerSec moved on average over this long ends the transfer (a silent
    // peer or one that trickles); rounded up to whole seconds.
    int idleTimeoutMs = 30000;
    int lowSpeedBytesPerSec = 4096;
    std::int64_t maxBodyBytes = 64ll << 20;    // an answer held in memory
    std::int64_t maxDownloadBytes = 4ll << 30; // an answer saved to a file
};

class Session {
public:
    explicit Session(SessionOptions options = {});
    ~Session();
    Session(Session&&) noexcept; // a moved-from session may only be assigned or destroyed
    Session& operator=(Session&&) noexcept;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const SessionOptions& options() const;
    void SetOptions(SessionOptions options);

    // Sends one request and waits for its answer. An HTTP error status is no Error: it comes back
    // in Response::status. `response` is reset first.
    Error Perform(const Request& request, Response& response);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace tlhttp
