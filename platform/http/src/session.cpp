#include "tlhttp/http.h"

#include "answer_header.h"

#include "tlhttp/url.h"
#include "tlos/atomic_file.h"
#include "upload_source.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <mutex>

namespace tlhttp {

namespace {

constexpr std::size_t kUnsavedBodyLimit = 1u << 20;

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// State of one Perform, reached from the libcurl callbacks.
struct Transfer {
    Transfer(const Request& q, Response& r, CURL* c)
        : request(&q), response(&r), curl(c), header(r) {}
    const Request* request = nullptr;
    Response* response = nullptr;
    CURL* curl = nullptr;
    std::unique_ptr<platform::AtomicFile> file;
    bool discardToMemory = false; // saveTo set but this answer is not saved
    bool fileFailed = false;
    std::string fileError;
    detail::UploadSource upload;
    bool uploadFailed = false;
    std::string extraCa;
    std::string caError;
    std::int64_t bodyLimit = 0; // 0: none
    bool tooLarge = false;
    detail::AnswerHeader header;
    bool insecureRedirect = false;
};

bool Accepted(const Transfer& t) {
    return t.request->saveAnyStatus || (t.response->status >= 200 && t.response->status < 300);
}

bool IsHttps(const std::string& url) {
    return url.size() >= 6 && EqualsNoCase(std::string_view(url).substr(0, 6), "https:");
}

// Each line of the header block goes to the answer's reader; at its end a redirect that would
// leave the secure channel stops the transfer before it is followed.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t len = size * count;
    switch (t->header.Read(std::string_view(data, len))) {
    case detail::AnswerHeader::Line::kRefused:
        return 0;
    case detail::AnswerHeader::Line::kEnded: {
        char* hop = nullptr;
        if (curl_easy_getinfo(t->curl, CURLINFO_EFFECTIVE_URL, &hop) != CURLE_OK)
            hop = nullptr;
        if (detail::LeavesTheSecureChannel(*t->response, t->request->followRedirects,
                                           hop ? hop : "")) {
            t->insecureRedirect = true;
            return 0;
        }
        return len;
    }
    case detail::AnswerHeader::Line::kTaken:
        break;
    }
    return len;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t len = size * count;
    Response& r = *t->response;
    r.bodyBytes += static_cast<std::int64_t>(len);
    if (t->bodyLimit > 0 && r.bodyBytes > t->bodyLimit) {
        t->tooLarge = true;
        return 0;
    }
    if (t->request->saveTo.empty() || t->discardToMemory) {
        if (t->discardToMemory) {
            const size_t room = kUnsavedBodyLimit - std::min(kUnsavedBodyLimit, r.body.size());
            r.body.append(data, std::min(room, len));
        } else {
            r.body.append(data, len);
        }
        return len;
    }
    if (!t->file) {
        if (!Accepted(*t)) {
            t->discardToMemory = true;
            r.body.append(data, std::min(kUnsavedBodyLimit, len));
            return len;
        }
        t->file = std::make_unique<platform::AtomicFile>(t->request->saveTo);
        if (!t->file->ok()) {
            t->fileFailed = true;
            t->fileError = t->file->error();
            return 0;
        }
    }
    if (!t->file->Write(data, len)) {
        t->fileFailed = true;
        t->fileError = t->file->error();
        return 0;
    }
    return len;
}

size_t OnRead(char* out, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const long long n = t->upload.Read(out, size * count);
    if (n < 0) {
        t->uploadFailed = true;
        return CURL_READFUNC_ABORT;
    }
    return static_cast<size_t>(n);
}

int OnSeek(void* user, curl_off_t offset, int origin) {
    auto* t = static_cast<Transfer*>(user);
    if (origin != SEEK_SET || !t->upload.Seek(offset))
        return CURL_SEEKFUNC_FAIL;
    return CURL_SEEKFUNC_OK;
}

int OnProgress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal,
               curl_off_t ulnow) {
    auto* t = static_cast<Transfer*>(user);
    Progress p;
    curl_off_t length = -1;
    // dltotal is 0 both for "unknown" and for an empty body; the header tells them apart.
    if (curl_easy_getinfo(t->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK)
        p.total = length;
    else
        p.total = dltotal > 0 ? dltotal : -1;
    p.now = dlnow;
    long code = 0;
    if (curl_easy_getinfo(t->curl, CURLINFO_RESPONSE_CODE, &code) == CURLE_OK)
        p.status = int(code);
    p.uploadTotal = ultotal;
    p.uploadNow = ulnow;
    return t->request->progress(p) ? 0 : 1;
}

// Adds the extra CA file's certificates to those libcurl loaded from the system store.
CURLcode OnSslContext(CURL*, void* sslContext, void* user) {
    auto* t = static_cast<Transfer*>(user);
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
    if (!store || X509_STORE_load_file(store, t->extraCa.c_str()) != 1) {
        t->caError = "cannot read the CA file " + t->extraCa;
        return CURLE_SSL_CACERT_BADFILE;
    }
    return CURLE_OK;
}

ErrorCode MapCode(CURLcode rc) {
    switch (rc) {
    case CURLE_OK:
        return ErrorCode::kNone;
    case CURLE_UNSUPPORTED_PROTOCOL:
        return ErrorCode::kUnsupportedScheme;
    case CURLE_URL_MALFORMAT:
        return ErrorCode::kBadUrl;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return ErrorCode::kResolve;
    case CURLE_COULDNT_CONNECT:
        return ErrorCode::kConnect;
    case CURLE_OPERATION_TIMEDOUT:
        return ErrorCode::kTimeout;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ENGINE_INITFAILED:
        return ErrorCode::kTls;
    case CURLE_SEND_ERROR:
        return ErrorCode::kSend;
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_BAD_CONTENT_ENCODING:
        return ErrorCode::kReceive;
    case CURLE_WRITE_ERROR:
    case CURLE_READ_ERROR:
        return ErrorCode::kFile;
    case CURLE_ABORTED_BY_CALLBACK:
        return ErrorCode::kCancelled;
    case CURLE_TOO_MANY_REDIRECTS:
        return ErrorCode::kTooManyRedirects;
    default:
        return ErrorCode::kInternal;
    }
}

// Checks the address before anything goes on the wire: libcurl would otherwise guess a scheme
// for "host/path" and send it.
Error CheckUrl(const std::string& url) {
    CURLU* u = curl_url();
    if (!u)
        return {ErrorCode::kInternal, "out of memory"};
    Error error;
    char* scheme = nullptr;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK) {
        error = {ErrorCode::kBadUrl, "not a valid address: " + url};
    } else {
        const std::string s = scheme;
        if (!EqualsNoCase(s, "http") && !EqualsNoCase(s, "https"))
            error = {ErrorCode::kUnsupportedScheme, "only http and https addresses: " + url};
    }
    curl_free(scheme);
    curl_url_cleanup(u);
    return error;
}

// A line break in a field would let the text after it stand as further fields or as the body.
Error CheckHeaders(const Headers& headers) {
    for (const auto& [name, value] : headers.fields()) {
        const bool badName = name.empty() || name.find_first_of(":\r\n\t ") != std::string::npos ||
                             name.find('\0') != std::string::npos;
        const bool badValue = value.find_first_of("\r\n") != std::string::npos ||
                              value.find('\0') != std::string::npos;
        if (badName || badValue)
            return {ErrorCode::kBadHeader, "a request header holds a line break or is unnamed"};
    }
    return {};
}

// An explicit proxy takes every host, loopback included; without one the system's settings
// apply.
Error ApplyProxy(CURL* c, const SessionOptions& opt, const std::string& url) {
    const Proxy& proxy = IsHttps(url) && opt.secureProxy.enabled() ? opt.secureProxy : opt.proxy;
    if (!proxy.enabled())
        return {};
    std::string host;
    int port = 0;
    if (!SplitHostPort(proxy.host, 80, host, port))
        return {ErrorCode::kBadUrl, "not a valid proxy setting: " + proxy.host};
    const bool v6 = host.find(':') != std::string::npos;
    const std::string proxyUrl = "http://" + (v6 ? "[" + host + "]" : host);
    curl_easy_setopt(c, CURLOPT_PROXY, proxyUrl.c_str());
    curl_easy_setopt(c, CURLOPT_PROXYPORT, static_cast<long>(port));
    curl_easy_setopt(c, CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
    curl_easy_setopt(c, CURLOPT_NOPROXY, "");
    if (!proxy.user.empty()) {
        curl_easy_setopt(c, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_BASIC));
        curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, proxy.user.c_str());
        curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, proxy.password.c_str());
    }
    return {};
}

// The machine's trust store is the one the TLS library's own variables name, as every program
// linked to it reads them: a machine that trusts a company authority sets them once. libcurl
// otherwise keeps to the bundle it was built with and never looks at them.
void ApplyMachineTrustStore(CURL* c) {
    if (const char* file = std::getenv(X509_get_default_cert_file_env()); file && *file)
        curl_easy_setopt(c, CURLOPT_CAINFO, file);
    if (const char* dir = std::getenv(X509_get_default_cert_dir_env()); dir && *dir)
        curl_easy_setopt(c, CURLOPT_CAPATH, dir);
}

// The system store stays; an extra file adds to it. libcurl's shared CA cache is bypassed then,
// so that the extra certificates never reach another session's store.
void ApplyTls(CURL* c, const SessionOptions& opt, Transfer& t) {
    ApplyMachineTrustStore(c);
    t.extraCa = opt.extraCaFile;
    if (t.extraCa.empty()) {
        if (const char* env = std::getenv("TL_HTTP_EXTRA_CA"))
            t.extraCa = env;
    }
    if (!t.extraCa.empty()) {
        curl_easy_setopt(c, CURLOPT_CA_CACHE_TIMEOUT, 0L);
        curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, OnSslContext);
        curl_easy_setopt(c, CURLOPT_SSL_CTX_DATA, &t);
    }
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
}

curl_slist* BuildHeaders(const Request& request) {
    // No "Expect: 100-continue" wait before a large body: not every service answers it.
    curl_slist* list = curl_slist_append(nullptr, "Expect:");
    const std::string contentType =
        request.multipart ? request.multipart->ContentType() : request.contentType;
    if (!contentType.empty() && !request.headers.Has("Content-Type"))
        list = curl_slist_append(list, ("Content-Type: " + contentType).c_str());
    for (const auto& [name, value] : request.headers.fields()) {
        // "Name;" is libcurl's way of sending a field with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        list = curl_slist_append(list, line.c_str());
    }
    return list;
}

Error ApplyMethod(CURL* c, const Request& request, Transfer& t) {
    switch (request.method) {
    case Method::kGet:
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
        break;
    case Method::kHead:
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
        break;
    case Method::kPost:
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        if (request.multipart) {
            std::string error;
            if (!t.upload.Open(request.multipart->Pieces(), error))
                return {ErrorCode::kFile, error};
            curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(t.upload.size()));
            curl_easy_setopt(c, CURLOPT_READFUNCTION, OnRead);
            curl_easy_setopt(c, CURLOPT_READDATA, &t);
            curl_easy_setopt(c, CURLOPT_SEEKFUNCTION, OnSeek);
            curl_easy_setopt(c, CURLOPT_SEEKDATA, &t);
        } else {
            curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
        }
        // A followed 301/302/303 repeats the POST as a POST, so a moved service still gets its
        // form.
        curl_easy_setopt(c, CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_ALL));
        break;
    }
    return {};
}

} // namespace

struct Session::Impl {
    SessionOptions options;
    CURL* curl = nullptr;
    char errorText[CURL_ERROR_SIZE] = {}; // libcurl keeps a pointer to it with the handle

    ~Impl() {
        if (curl)
            curl_easy_cleanup(curl);
    }
};

Session::Session(SessionOptions options) : impl_(std::make_unique<Impl>()) {
    GlobalInit();
    impl_->options = std::move(options);
}

Session::~Session() = default;
Session::Session(Session&&) noexcept = default;
Session& Session::operator=(Session&&) noexcept = default;

const SessionOptions& Session::options() const {
    return impl_->options;
}

void Session::SetOptions(SessionOptions options) {
    impl_->options = std::move(options);
}

Error Session::Perform(const Request& request, Response& response) {
    response = Response{};
    if (Error e = CheckUrl(request.url))
        return e;
    if (Error e = CheckHeaders(request.headers))
        return e;
    const SessionOptions& opt = impl_->options;

    // One handle per session keeps connections alive between requests; reset drops the options
    // of the previous request but keeps the connection and name caches.
    if (!impl_->curl) {
        impl_->curl = curl_easy_init();
        if (!impl_->curl)
            return {ErrorCode::kInternal, "cannot start a transfer"};
    } else {
        curl_easy_reset(impl_->curl);
    }
    CURL* c = impl_->curl;

    Transfer t(request, response, c);

    char* errorText = impl_->errorText;
    errorText[0] = '\0';
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_USERAGENT, opt.userAgent.c_str());
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(c, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);

    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(opt.connectTimeoutMs));
    if (opt.idleTimeoutMs > 0) {
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT,
                         static_cast<long>(std::max(1, opt.lowSpeedBytesPerSec)));
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME,
                         static_cast<long>((opt.idleTimeoutMs + 999) / 1000));
    }
    t.bodyLimit = request.maxBodyBytes > 0 ? request.maxBodyBytes
                  : request.saveTo.empty() ? opt.maxBodyBytes
                                           : opt.maxDownloadBytes;
    if (t.bodyLimit > 0 && request.method != Method::kHead) // at once when the length is given
        curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.bodyLimit));

    if (request.followRedirects) {
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(c, CURLOPT_MAXREDIRS, static_cast<long>(request.maxRedirects));
    }

    if (Error e = ApplyProxy(c, opt, request.url))
        return e;
    ApplyTls(c, opt, t);
    if (Error e = ApplyMethod(c, request, t))
        return e;
    // A deadline for the whole exchange besides the idle limit: a peer that drips just fast
    // enough to pass the low-speed check still cannot hold the request for long.
    long long total = request.timeoutMs > 0     ? request.timeoutMs
                      : !request.saveTo.empty() ? opt.downloadTimeoutMs
                                                : opt.timeoutMs;
    if (request.timeoutMs <= 0 && request.saveTo.empty() && total > 0 &&
        opt.uploadBytesPerSec > 0 && request.method == Method::kPost) {
        const long long sent =
            request.multipart ? t.upload.size() : static_cast<long long>(request.body.size());
        total += sent / opt.uploadBytesPerSec * 1000;
    }
    if (total > 0)
        curl_easy_setopt(c, CURLOPT_TIMEOUT_MS,
                         static_cast<long>(std::min<long long>(total, LONG_MAX)));
    curl_slist* headerList = BuildHeaders(request);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headerList);

    if (request.progress) {
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
    }

    const CURLcode rc = curl_easy_perform(c);
    curl_slist_free_all(headerList);

    long redirects = 0;
    curl_easy_getinfo(c, CURLINFO_REDIRECT_COUNT, &redirects);
    response.redirects = static_cast<int>(redirects);
    char* effective = nullptr;
    if (curl_easy_getinfo(c, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective)
        response.effectiveUrl = effective;
    char* target = nullptr;
    if (curl_easy_getinfo(c, CURLINFO_REDIRECT_URL, &target) == CURLE_OK && target)
        response.location = target;

    if (rc != CURLE_OK) {
        long connectCode = 0;
        curl_easy_getinfo(c, CURLINFO_HTTP_CONNECTCODE, &connectCode);
        if (connectCode >= 300 && response.status == 0) {
            // The proxy refused the tunnel: its answer is the answer, as for a plain request.
            response.status = static_cast<int>(connectCode);
            response.body.clear();
            return {};
        }
        Error error{MapCode(rc), errorText[0] ? errorText : curl_easy_strerror(rc)};
        // The address's own scheme was checked above, so an unsupported protocol is either a
        // redirect elsewhere (an answer with a status came) or a peer that does not speak HTTP.
        if (rc == CURLE_UNSUPPORTED_PROTOCOL && response.status == 0)
            error.code = ErrorCode::kReceive;
        if (t.insecureRedirect)
            error = {ErrorCode::kInsecureRedirect,
                     "a redirect from a secure address to a plain http: one was refused"};
        else if (t.tooLarge || rc == CURLE_FILESIZE_EXCEEDED)
            error = {ErrorCode::kTooLarge, "the answer is larger than the limit of " +
                                               std::to_string(t.bodyLimit) + " bytes"};
        else if (t.header.conflictingLength())
            error = {ErrorCode::kReceive, "the answer has two different Content-Length fields"};
        else if (t.fileFailed)
            error = {ErrorCode::kFile, "cannot write " + request.saveTo + ": " + t.fileError};
        else if (t.uploadFailed)
            error = {ErrorCode::kFile, t.upload.error()};
        else if (!t.caError.empty())
            error = {ErrorCode::kTls, t.caError};
        if (!request.saveTo.empty() && !t.discardToMemory)
            response.body.clear();
        return error; // the temporary file, if any, is discarded with t.file
    }

    // A peer that closes inside the header block has not answered: what came is no reply.
    if (response.status != 0 && !t.header.ended()) {
        response.body.clear();
        return {ErrorCode::kReceive, "the answer ended inside its header"};
    }
    if (!request.saveTo.empty() && request.method != Method::kHead && Accepted(t)) {
        if (!t.file)
            t.file = std::make_unique<platform::AtomicFile>(request.saveTo); // an empty body
        if (!t.file->ok() || !t.file->Commit())
            return {ErrorCode::kFile, "cannot write " + request.saveTo + ": " + t.file->error()};
        response.saved = true;
    }
    return {};
}

} // namespace tlhttp
