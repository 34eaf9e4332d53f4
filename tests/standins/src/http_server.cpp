#include "standins/http_server.h"

#include "loopback.h"
#include "standins/test_ca.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

namespace standins {

namespace {

// The sizes are compared first because std::equal reads as many characters from b as a has. The
// casts matter since std::tolower is undefined for negative char values.
bool SameNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

Reply Reply::Text(std::string body, int status) {
    Reply r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

Reply Reply::Redirect(int status, std::string location) {
    Reply r;
    r.status = status;
    r.headers.emplace_back("Location", std::move(location));
    return r;
}

// The first match wins; an absent header and one with an empty value both give an empty string.
std::string RecordedRequest::Header(const std::string& name) const {
    for (const auto& [k, v] : headers)
        if (SameNoCase(k, name))
            return v;
    return {};
}

struct HttpServer::Impl {
    // Holds either a list of replies or a handler, and a set handler wins. `next` counts the
    // scripted answers given so far and may run past the end of the list.
    struct Route {
        std::vector<Reply> replies;
        std::size_t next = 0;
        std::function<Reply(const RecordedRequest&)> handler;
    };

    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    // Atomic because handlers read it while sleeping or sending, without holding the mutex.
    std::atomic<bool> stopping{false};
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::map<std::string, Route> routes; // key: METHOD + ' ' + path
    std::vector<RecordedRequest> requests;

    static RecordedRequest Record(const httplib::Request& req) {
        RecordedRequest rec;
        rec.method = req.method;
        rec.path = req.path;
        // A request through a proxy names its target in absolute form; the route is its path.
        for (const char* scheme : {"http://", "https://"}) {
            const std::size_t n = std::strlen(scheme);
            if (rec.path.compare(0, n, scheme) == 0) {
                const std::size_t slash = rec.path.find('/', n);
                rec.path = slash == std::string::npos ? "/" : rec.path.substr(slash);
                break;
            }
        }
        // Cut from the raw target, so the query keeps its percent-escapes.
        const std::size_t q = req.target.find('?');
        if (q != std::string::npos)
            rec.query = req.target.substr(q + 1);
        for (const auto& [k, v] : req.headers)
            rec.headers.emplace_back(k, v);
        return rec;
    }

    // Logs the request even when no route fits, so a test can see calls it did not script.
    Reply Choose(const RecordedRequest& rec) {
        std::function<Reply(const RecordedRequest&)> handler;
        {
            // The lock ends with this block, before the handler runs; a handler that calls On or
            // Requests on this server would otherwise deadlock.
            std::lock_guard lock(mutex);
            requests.push_back(rec);
            auto it = routes.find(rec.method + " " + rec.path);
            // A HEAD without a route of its own uses the GET route and takes a turn from the same
            // reply list.
            if (it == routes.end() && rec.method == "HEAD")
                it = routes.find("GET " + rec.path);
            if (it == routes.end()) {
                changed.notify_all();
                return Reply::Text("not scripted", 404);
            }
            Route& route = it->second;
            handler = route.handler;
            if (!handler) {
                // The last reply repeats: with two replies, requests one, two and three get
                // entries 0, 1 and 1. The list must hold an entry, which the Reply overload of On
                // puts there.
                Reply r = route.replies[std::min(route.next, route.replies.size() - 1)];
                ++route.next;
                changed.notify_all();
                return r;
            }
            changed.notify_all();
        }
        return handler(rec);
    }

    void Answer(const RecordedRequest& rec, httplib::Response& res) {
        const Reply reply = Choose(rec);
        // Nothing has been sent yet, so the client sees a server that is silent for this long.
        if (reply.delayMs > 0)
            detail::SleepUnlessStopped(reply.delayMs, stopping);
        res.status = reply.status;
        for (const auto& [k, v] : reply.headers)
            res.set_header(k, v);
        const std::string type = reply.contentType;
        if (!reply.chunked && reply.pieceSize == 0) {
            res.set_content(reply.body, type);
            return;
        }
        // A piece size of 0 gets this far only for a chunked reply, which then goes out as one
        // chunk.
        const std::size_t piece = reply.pieceSize ? reply.pieceSize : reply.body.size();
        // The providers run after this method has returned and `reply` is gone, so they share
        // ownership of a copy of the body.
        auto body = std::make_shared<std::string>(reply.body);
        const int pause = reply.pieceDelayMs;
        std::atomic<bool>* stop = &stopping;
        auto send = [body, piece, pause, stop](std::size_t offset, httplib::DataSink& sink) {
            // Returning false makes httplib abort the transfer, so a stop cuts a slow body short.
            if (offset >= body->size() || *stop) {
                return false;
            }
            if (offset > 0 && pause > 0)
                detail::SleepUnlessStopped(pause, *stop);
            // A body of 10 bytes in pieces of 4 goes out as 4, 4 and 2 bytes, with the pause
            // before the second and third.
            const std::size_t n = std::min(piece, body->size() - offset);
            return sink.write(body->data() + offset, n);
        };
        if (reply.chunked) {
            res.set_chunked_content_provider(
                type, [body, send](std::size_t offset, httplib::DataSink& sink) {
                    // The end is checked before calling send, which returns false there and would
                    // break the connection off; done() writes the closing chunk instead.
                    if (offset >= body->size()) {
                        sink.done();
                        return true;
                    }
                    return send(offset, sink);
                });
        } else {
            // The full length is announced up front. The length httplib offers is ignored because
            // send bounds each piece itself.
            res.set_content_provider(
                body->size(), type,
                [send](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    return send(offset, sink);
                });
        }
    }

    void Install() {
        auto plain = [this](const httplib::Request& req, httplib::Response& res) {
            Answer(Record(req), res);
        };
        // The body has to be drawn through the reader before Answer runs, so that the log and the
        // handler see it complete.
        auto withBody = [this](const httplib::Request& req, httplib::Response& res,
                               const httplib::ContentReader& reader) {
            RecordedRequest rec = Record(req);
            if (req.is_multipart_form_data()) {
                reader(
                    [&](const httplib::MultipartFormData& f) {
                        // A part's headers open a new entry; its content follows in one or more
                        // pieces, which are appended to the last entry.
                        rec.parts.push_back({f.name, f.filename, f.content_type, {}});
                        return true;
                    },
                    [&](const char* data, std::size_t n) {
                        if (!rec.parts.empty())
                            rec.parts.back().content.append(data, n);
                        return true;
                    });
            } else {
                reader([&](const char* data, std::size_t n) {
                    rec.body.append(data, n);
                    return true;
                });
            }
            Answer(rec, res);
        };
        // httplib passes HEAD requests to the Get handlers as well, which is how they reach
        // Choose.
        server->Get(".*", plain);
        server->Options(".*", plain);
        server->Post(".*", withBody);
        server->Put(".*", withBody);
        server->Patch(".*", withBody);
        server->Delete(".*", withBody);
        // One request per connection, so a client that holds its connection open does not keep a
        // worker thread waiting for the next.
        server->set_keep_alive_max_count(1);
        server->set_read_timeout(5, 0);
        server->set_write_timeout(5, 0);
    }

    // Binds on the caller's thread, so the port is known before the loop starts, then waits up to
    // 5 seconds for the loop to run. Returns 0 when no port could be bound.
    int Start() {
        Install();
        const int port = server->bind_to_any_port("127.0.0.1");
        if (port <= 0)
            return 0;
        thread = std::thread([this] { server->listen_after_bind(); });
        // A stop before the accept loop runs would be lost and leave the loop waiting for ever.
        for (int i = 0; i < 500 && !server->is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return port;
    }
};

HttpServer::HttpServer() : impl_(std::make_unique<Impl>()) {
    impl_->server = std::make_unique<httplib::Server>();
    port_ = impl_->Start();
}

HttpServer::HttpServer(const TestCa& ca) : impl_(std::make_unique<Impl>()), https_(true) {
    impl_->server =
        std::make_unique<httplib::SSLServer>(ca.certFile().c_str(), ca.keyFile().c_str());
    // If the certificate or key did not load, no thread is started and the destructor has nothing
    // to join.
    if (static_cast<httplib::SSLServer*>(impl_->server.get())->is_valid())
        port_ = impl_->Start();
}

// The flag goes first so that sleeping handlers wake within about 10 ms; the join comes before
// impl_ is freed because the handlers point into it.
HttpServer::~HttpServer() {
    impl_->stopping = true;
    impl_->server->stop();
    if (impl_->thread.joinable())
        impl_->thread.join();
}

std::string HttpServer::Url(const std::string& path) const {
    return std::string(https_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

// Repeated calls for one route queue their replies, and an earlier handler is dropped. The
// position is kept: after three answers from a one-reply route, a reply added now is what the next
// request gets.
void HttpServer::On(const std::string& method, const std::string& path, Reply reply) {
    std::lock_guard lock(impl_->mutex);
    auto& route = impl_->routes[method + " " + path];
    route.handler = nullptr;
    route.replies.push_back(std::move(reply));
}

// Replaces any queued replies. The handler runs on the server's threads, possibly on several at
// once, so it must guard state it shares.
void HttpServer::On(const std::string& method, const std::string& path,
                    std::function<Reply(const RecordedRequest&)> handler) {
    std::lock_guard lock(impl_->mutex);
    auto& route = impl_->routes[method + " " + path];
    route.replies.clear();
    route.handler = std::move(handler);
}

std::vector<RecordedRequest> HttpServer::Requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

std::size_t HttpServer::RequestCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests.size();
}

// Counts from the server's start, so requests already logged satisfy it at once; false means the
// time ran out. A request is logged before its reply is sent, so success does not mean the client
// has its answer.
bool HttpServer::WaitForRequests(std::size_t n, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(impl_->mutex);
    return impl_->changed.wait_for(lock, timeout, [&] { return impl_->requests.size() >= n; });
}

} // namespace standins
