#include "protocol.h"

#include "accordion.h"
#include "base64.h"
#include "library_state.h"
#include "reply_scanner.h"
#include "sceneconv/sceneconv.h"
#include "socket_channel.h"
#include "tlos/atomic_file.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace sceneconv {

namespace {

constexpr std::size_t kUrlPartLimit = 1023;
// User, colon and password together: the most that the 512-byte encoding area takes.
constexpr std::size_t kCredentialLimit = 383;

bool ProxyAuthorization(const ConnectionSettings& s, std::string& line) {
    line.clear();
    if (!s.proxyLogon)
        return true;
    const std::string credentials = s.proxyUser + ":" + s.proxyPassword;
    // Refused rather than cut: a cut password would only fail at the proxy.
    if (credentials.size() > kCredentialLimit)
        return false;
    std::string encoded;
    if (!CBase64::Encode(credentials.c_str(), encoded, 512))
        return false;
    line = "\r\nProxy-Authorization: Basic " + encoded;
    return true;
}

// The third colon-separated field of the line the pattern finds, when the line is there.
bool Field(const std::string& reply, const char* pattern, int index, std::string& value,
           bool& linePresent) {
    ReplyScanner scanner;
    linePresent = scanner.Match(pattern, reply.c_str()) > 0;
    if (!linePresent)
        return false;
    const std::string line = scanner.Item(0);
    scanner.Reset();
    scanner.Split(line.c_str(), ':');
    const char* item = scanner.Item(static_cast<std::size_t>(index));
    if (!item)
        return false;
    value = item;
    return true;
}

bool Contains(const std::string& reply, const char* literal) {
    ReplyScanner scanner;
    return scanner.Match((std::string("['") + literal + "']").c_str(), reply.c_str()) > 0;
}

long long FileSize(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

// The file name after the last separator (either kind).
std::string FileNameOf(const std::string& path) {
    const std::size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

} // namespace

bool HttpClient::ParseUrl(const std::string& url) {
    const std::size_t slash = url.find('/');
    if (slash == std::string::npos)
        return false;
    std::size_t i = slash + 2;
    if (i > url.size())
        i = url.size();
    const std::size_t hostEnd = url.find_first_of(":/", i);
    host = url.substr(i, hostEnd == std::string::npos ? std::string::npos : hostEnd - i);
    port = 80;
    path.clear();
    std::size_t next = hostEnd;
    if (next != std::string::npos && url[next] == ':' && next + 1 < url.size() &&
        std::isdigit(static_cast<unsigned char>(url[next + 1]))) {
        const std::size_t portEnd = url.find('/', next + 1);
        port = ReadInt(url.substr(next + 1, portEnd == std::string::npos ? std::string::npos
                                                                         : portEnd - next - 1)
                           .c_str());
        next = portEnd;
    } else if (next != std::string::npos && url[next] == ':') {
        next = url.find('/', next);
    }
    if (next != std::string::npos)
        path = url.substr(next + 1);
    return host.size() <= kUrlPartLimit && path.size() <= kUrlPartLimit;
}

std::string WithJobId(const std::string& url, const std::string& jobId) {
    return url + (url.find('?') == std::string::npos ? "?" : "&") + "jobGUID=" + jobId;
}

bool BuildGetRequest(const HttpClient& url, const ConnectionSettings& settings, std::string& out) {
    std::string auth;
    if (!ProxyAuthorization(settings, auth))
        return false;
    out = "GET http://" + url.host + "/" + url.path + " HTTP/1.1\r\n" + "Host:" + url.host + auth +
          "\r\nConnecton:close\r\n\r\n";
    return true;
}

bool BuildPostHeader(const HttpClient& url, const ConnectionSettings& settings,
                     const std::string& boundary, long long bodyLength, std::string& out) {
    std::string auth;
    if (!ProxyAuthorization(settings, auth))
        return false;
    out = "POST http://" + url.host + "/" + url.path + " HTTP/1.1\r\n" + "Host:" + url.host + ":" +
          std::to_string(url.port) + "\r\nkeep-alive:300" + "\r\nconnection:keep-alive" + auth +
          "\r\nContent-Type: multipart/form-data; boundary=" + boundary +
          "\r\ncontent-length: " + std::to_string(bodyLength) + "\r\n\r\n";
    return true;
}

std::string TextPart(const std::string& boundary, const std::string& name, const std::string& value,
                     bool moreParts) {
    return "--" + boundary + "\r\n" + "Content-Disposition: form-data; " + "name=\"" + name + "\"" +
           "\r\n" + "Content-Type: text/plain" + "\r\n\r\n" + value +
           (moreParts ? "\r\n" : ClosingLine(boundary));
}

std::string FilePartHeader(const std::string& boundary, const std::string& fileName) {
    return "--" + boundary + "\r\n" + "Content-Disposition: form-data; " + "name=\"file\"" +
           "; filename=\"" + fileName + "\"" + "\r\n" + "Content-Type: application/x-gzip" +
           "\r\n\r\n";
}

std::string ClosingLine(const std::string& boundary) {
    return "\r\n--" + boundary + "--\r\n";
}

std::string MakeBoundary() {
    return std::string(24, '-') + std::to_string(1000000 + std::rand() % 4000001);
}

std::string CameraLine(long long compressedSize, const CameraRecord* cameras, int count) {
    int selected = 0;
    for (int i = 0; i < count; ++i)
        selected += cameras[i].selected ? 1 : 0;
    std::string line = std::to_string(compressedSize) + ";" + std::to_string(selected) + ";";
    int sequence = 0;
    for (int i = 0; i < count; ++i) {
        const CameraRecord& c = cameras[i];
        if (!c.selected)
            continue;
        line += std::string(c.jobId, strnlen(c.jobId, sizeof c.jobId)) + "," +
                std::to_string(++sequence) + "," + std::to_string(c.width) + "," +
                std::to_string(c.height) + "," +
                std::string(c.imageType, strnlen(c.imageType, sizeof c.imageType)) + "," +
                (c.on ? "on" : "off") + ";";
    }
    return line;
}

int JobReply::Interpret(const std::string& reply, int exchangeResult) {
    if (exchangeResult < 0)
        return exchangeResult;
    if (reply.empty())
        return SCV_REQUEST_FAILED;
    if (Contains(reply, "upload:finished:") || Contains(reply, "file:finished:") ||
        Contains(reply, "file:success:"))
        return 0;
    std::string value;
    bool present = false;
    if (Contains(reply, "cameras:finished:")) {
        if (Field(reply, "['cameras:finished:*\r']", 2, value, present))
            uploadKey = value;
        return 0;
    }
    if (Contains(reply, "GetJobStatusServlet:failure:no_job_for_this_id"))
        return SCV_NO_ID_FOR_JOB;
    if (Contains(reply, "cameras:failure:incorrect_id"))
        return SCV_INVALID_JOB_ID;
    if (Contains(reply, "file:failure:"))
        return SCV_ERR_UPLOAD_FILE;
    if (Contains(reply, "upload:failure:"))
        return SCV_ERR_UPLOAD_CAMERAS;
    if (Contains(reply, "KillJob_servlet:")) {
        Field(reply, "['KillJob_servlet:*\r']", 1, value, present);
        return value == "success" ? 0 : SCV_REQUEST_DENIED;
    }
    if (Contains(reply, "GetJobStatusServlet:status"))
        return StatusRules(reply);
    if (Contains(reply, "Write Error"))
        return SCV_PROXY_DENIED_UPLOAD;
    return SCV_REQUEST_FAILED;
}

int JobReply::StatusRules(const std::string& reply) {
    std::string value;
    bool present = false;
    if (!Field(reply, "['GetJobStatusServlet:status*\r']", 2, value, present))
        return SCV_REQUEST_FAILED;
    ReplyScanner pieces;
    pieces.Split(value.c_str(), '(');
    const int status = pieces.Item(0) ? ReadInt(pieces.Item(0)) : -1;
    switch (status) {
    case 0:
        return 0;
    case 1:
    case 3: {
        const bool found =
            Field(reply, "['GetJobStatusServlet:percent_complete*\r']", 2, value, present);
        if (!present)
            return SCV_REQUEST_FAILED;
        (status == 1 ? uploadPercent : renderPercent) = found ? ReadInt(value.c_str()) : 0;
        return status;
    }
    case 2:
        if (Field(reply, "['GetJobStatusServlet:queue_position*\r']", 2, value, present))
            queuePosition = ReadInt(value.c_str());
        return 2;
    case 4: {
        ReplyScanner scanner;
        if (!scanner.Match("['GetJobStatusServlet:image_url*\r']", reply.c_str()))
            return SCV_REQUEST_FAILED;
        std::string line = scanner.Item(0);
        line.erase(0, std::strlen("GetJobStatusServlet:image_url"));
        if (!line.empty() && line[0] == ':')
            line.erase(0, 1);
        imageUrl = line;
        return 4;
    }
    case 5:
    case 6:
    case 7:
    case 8:
        return status;
    default:
        return SCV_UNKNOWN;
    }
}

} // namespace sceneconv

namespace VLK {

using namespace sceneconv;

int CSession::Get(const std::string& url, std::string& reply) {
    HttpClient client;
    if (!client.ParseUrl(url))
        return SCV_ERR_FATAL;
    std::string request;
    if (!BuildGetRequest(client, settings_, request))
        return SCV_ERR_INVALID_PARAMETER;
    SocketChannel channel(settings_);
    if (channel.Connect(client.host, client.port) < 0)
        return SCV_ERR_OPEN_SOCKET;
    if (channel.Send(request) < 0)
        return SCV_ERR_SEND;
    if (channel.ReadResponse(reply) < 0)
        return SCV_ERR_RECEIVE;
    return 0;
}

int CSession::JobStatus(const std::string& jobId, JobReply& reply) {
    std::string body;
    const int rc = Get(WithJobId(settings_.statusUrl, jobId), body);
    return reply.Interpret(body, rc);
}

int CSession::Kill(const std::string& jobId) {
    std::string body;
    JobReply reply;
    const int rc = Get(WithJobId(settings_.killUrl, jobId), body);
    return reply.Interpret(body, rc);
}

int CSession::PreviewImage(const std::string& jobId, uint8_t* buffer, int32_t* size) {
    std::string body;
    const int rc = Get(WithJobId(settings_.currentImageUrl, jobId), body);
    if (rc < 0)
        return rc;
    if (!size)
        return SCV_ERR_INVALID_PARAMETER;
    if (*size < 0 || static_cast<std::size_t>(*size) < body.size()) {
        *size = 0;
        return rc;
    }
    std::memcpy(buffer, body.data(), body.size());
    *size = static_cast<int32_t>(body.size());
    return rc;
}

int CSession::FinalImage(const std::string& jobId, const std::string& outputPath, QWidget** bar,
                         QWidget** sentText, QWidget** totalText) {
    if (outputPath.empty())
        return SCV_ERR_INVALID_PARAMETER;
    JobReply reply;
    const int status = JobStatus(jobId, reply);
    if (status != SCV_COMPLETE)
        return status;
    // Only the file name's extension is replaced, and only by an extension of the image URL:
    // one that holds a separator would put the picture in another folder.
    const std::size_t nameStart = outputPath.find_last_of("\\/") + 1;
    const std::size_t dot = outputPath.rfind('.');
    const std::string stem =
        dot != std::string::npos && dot >= nameStart ? outputPath.substr(0, dot) : outputPath;
    const std::size_t urlDot = reply.imageUrl.rfind('.');
    const std::string extension =
        urlDot == std::string::npos ? std::string() : reply.imageUrl.substr(urlDot, 4);
    if (extension.find_first_of("\\/") != std::string::npos)
        return SCV_ERR_RECEIVE;
    const std::string saved = stem + extension;

    HttpClient client;
    if (!client.ParseUrl(reply.imageUrl))
        return SCV_ERR_FATAL;
    std::string request;
    if (!BuildGetRequest(client, settings_, request))
        return SCV_ERR_INVALID_PARAMETER;
    SocketChannel channel(settings_);
    channel.SetDeadline(settings_.imageDeadlineMs);
    channel.EarnByReceiving();
    if (channel.Connect(client.host, client.port) < 0)
        return SCV_ERR_OPEN_SOCKET;
    if (channel.Send(request) < 0)
        return SCV_ERR_SEND;
    // A failed transfer leaves no partial picture: the file only appears once complete.
    platform::AtomicFile file(saved);
    if (!file.ok())
        return SCV_ERR_RECEIVE;
    if (channel.ReceiveBodyIntoFile(file, settings_.maxImageBytes, bar, sentText, totalText) < 0 ||
        !file.Commit()) {
        file.Discard();
        return SCV_ERR_RECEIVE;
    }
    return SCV_COMPLETE;
}

int CSession::SendCameras(const std::string& scenePath, const CameraRecord* cameras, int count,
                          std::string& uploadKey) {
    uploadKey.clear();
    Accordion::CAccordion accordion(1024);
    const int compressed = accordion.Compress(scenePath);
    if (compressed < 0)
        return compressed;
    if (!cameras)
        return SCV_ERR_INVALID_PARAMETER;
    const long long size = FileSize(accordion.outputName());
    const std::string boundary = MakeBoundary();
    const std::string body =
        TextPart(boundary, "cameras", CameraLine(size < 0 ? 0 : size, cameras, count), false);
    HttpClient client;
    if (!client.ParseUrl(settings_.uploadUrl))
        return SCV_ERR_FATAL;
    std::string header;
    if (!BuildPostHeader(client, settings_, boundary, static_cast<long long>(body.size()), header))
        return SCV_ERR_INVALID_PARAMETER;
    SocketChannel channel(settings_);
    if (channel.Connect(client.host, client.port) < 0)
        return SCV_ERR_OPEN_SOCKET;
    if (channel.Send(header) < 0 || channel.Send(body) < 0)
        return SCV_ERR_SEND;
    std::string replyBody;
    if (channel.ReadResponse(replyBody) < 0)
        return SCV_ERR_RECEIVE;
    JobReply reply;
    const int result = reply.Interpret(replyBody, 0);
    uploadKey = reply.uploadKey;
    return result;
}

int CSession::Upload(const std::string& scenePath, const std::string& uploadKey, QWidget** bar,
                     QWidget** sentText, QWidget** totalText) {
    const std::string gzPath = scenePath + ".gz";
    // The compressed file goes whatever the outcome.
    struct Remove {
        const std::string& path;
        ~Remove() { std::remove(path.c_str()); }
    } remove{gzPath};

    const std::string boundary = MakeBoundary();
    const std::string guid = TextPart(boundary, "guid", uploadKey, true);
    const std::string fileHeader = FilePartHeader(boundary, FileNameOf(gzPath));
    const std::string closing = ClosingLine(boundary);
    const long long size = FileSize(gzPath);
    const long long bodyLength =
        static_cast<long long>(guid.size() + fileHeader.size() + closing.size()) +
        (size < 0 ? 0 : size);
    HttpClient client;
    if (!client.ParseUrl(settings_.uploadUrl))
        return SCV_ERR_FATAL;
    std::string header;
    if (!BuildPostHeader(client, settings_, boundary, bodyLength, header))
        return SCV_ERR_INVALID_PARAMETER;
    SocketChannel channel(settings_);
    channel.SetDeadline(settings_.uploadDeadlineMs);
    if (channel.Connect(client.host, client.port) < 0)
        return SCV_ERR_OPEN_SOCKET;
    if (channel.Send(header) < 0 || channel.Send(guid) < 0 || channel.Send(fileHeader) < 0)
        return SCV_ERR_SEND;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(gzPath.c_str(), "rb"),
                                                         &std::fclose);
    if (!file)
        return SCV_ERR_OPEN_FILE;
    if (channel.SendFileBody(file.get(), size, bar, sentText, totalText) < 0)
        return SCV_ERR_SEND;
    if (channel.Send(closing) < 0)
        return SCV_ERR_SEND;
    std::string replyBody;
    if (channel.ReadResponse(replyBody) < 0)
        return SCV_ERR_RECEIVE;
    JobReply reply;
    return reply.Interpret(replyBody, 0);
}

} // namespace VLK
