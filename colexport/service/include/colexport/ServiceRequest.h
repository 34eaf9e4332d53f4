// ServiceRequest: one POST to a script of the publishing service, answered by one text reply,
// and the readers of the tag-structured replies. Texts are bytes as they go on the wire (CP932);
// callers convert at their side. Redirects are followed here, with the service's hop counts, so
// that a follow-up keeps the request's own secure flag and never moves a password to plain HTTP.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace colexport {

// Transport results of PostForm and PostMultipart.
inline constexpr int kSendOk = 0;
inline constexpr int kSendOpenFailed = 1;
inline constexpr int kSendNetworkError = 2;
inline constexpr int kSendStatusError = 3;
inline constexpr int kSendTooManyHops = 4;

// What broke a send with kSendNetworkError, so that the caller can say it.
enum class SendTrouble { kNone, kNetwork, kCertificate, kTimeout, kTooLarge };

// Largest reply taken; the service's replies are a few kilobytes.
inline constexpr std::int64_t kMaxReplyBytes = 8ll << 20;

class ServiceRequest {
public:
    ServiceRequest() { Reset(); }

    void Reset();
    void SetSecure(int on) { secure = on; }
    void SetServer(const std::string& hostName, const std::string& path);
    // Ports of the service host (the defaults 80 and 443 unless a setting says otherwise).
    void SetPorts(std::uint16_t plain, std::uint16_t secureP);
    void SetProxy(const std::string& plain, const std::string& secureP);
    void SetProxyAuth(const std::string& user, const std::string& password,
                      const std::string& secureUser, const std::string& securePassword);
    int AddParam(const std::string& name, const std::string& value);
    int AddFile(const std::string& field, const std::string& path);
    int PostForm();
    int PostMultipart();
    std::string GetReply() const { return reply; }

    // The bodies as they are sent, for the callers that log or test them.
    std::string FormBody() const;
    // False when a file cannot be read; `body` is then incomplete.
    bool MultipartBody(std::string& body) const;

    int secure = 0;
    std::string host, scriptPath, reply;
    std::vector<std::string> paramNames, paramValues, fileFields, filePaths;
    std::string plainProxy, secureProxy;
    int proxyAuth = 0;
    std::string proxyUser, proxyPassword, secureProxyUser, secureProxyPassword;
    std::uint16_t plainPort = 80;
    std::uint16_t securePort = 443;
    std::string agent;
    // The whole exchange of one send, answer included; 0 takes the transport's limit.
    int timeoutMs = 0;
    SendTrouble trouble = SendTrouble::kNone; // of the last send

private:
    int Send(const std::string& contentType, const std::string& body);
    int SendTo(const std::string& contentType, const std::string& body, const std::string& toHost,
               const std::string& path, int port, const std::string& proxy, int hops);
};

// The value of `name` (which includes the ": ") in raw header text, to the end of its line.
std::string GetHeaderValue(const std::string& rawHeaders, const std::string& name);

// Number after "<id>" (0 when none) and the text after "<msg>", read up to "</respons>".
int ParseResult(const std::string& reply, std::string& message);

// Item records of a list reply; the optional lists may be null. Returns the records appended.
int ParseItemList(const std::string& reply, std::vector<std::string>& ids,
                  std::vector<std::string>& names, std::vector<std::string>& regtimes,
                  std::vector<std::string>& users, std::vector<std::string>& thumbs,
                  std::vector<std::string>& sizes, std::vector<std::string>* accessCodes,
                  std::vector<std::string>* frees, std::vector<std::string>* vidivis);

std::string EscapeXml(const std::string& text);

} // namespace colexport
