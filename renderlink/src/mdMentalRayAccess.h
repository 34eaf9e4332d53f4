// The web-service client: one form post per method under "RenderService/Service.asmx/", each
// reply scanned line by line for a fixed set of elements. mdMentalRayAccess is the facade the
// process holds one of; mdMentalRayAccessAgent does the work.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace renderlink {

inline constexpr int32_t kErrorEmptyLogin = 1;
inline constexpr int32_t kErrorNoConnection = 2000;

struct MRJOB {
    std::string jobId;
    std::string startTime;
    int32_t renderStatus = 0;
};

// What one reply held. Status and message id are -1 when absent (or not a number).
struct ScannedReply {
    int32_t status = -1;
    int32_t messageId = -1;
    std::string jobId;
    std::vector<MRJOB> jobs;
    double usePoint = 0, zanPoint = 0, thisPoint = 0, lastPoint = 0;
};
// Only the first job of a list is ever used; a longer list is cut here.
inline constexpr std::size_t kJobListLimit = 1024;
ScannedReply ScanReply(std::string_view body);

// The text of a service message id.
std::string MessageText(int32_t messageId);
std::string FormatPoints(double value); // "%lf"

// The message boxes of the job-id request carry the library's module name.
inline constexpr const char* kModuleName = "Renderlink";

class mdMentalRayAccessAgent {
public:
    explicit mdMentalRayAccessAgent(int agentNumber);
    virtual ~mdMentalRayAccessAgent() = default;

    virtual int32_t renderLogin2(const std::string& user, const std::string& password,
                                 std::string& message);
    virtual int32_t requestJobID(uint32_t pixels, bool test, std::string& jobId, bool& pointsShort,
                                 std::string& needed, std::string& remaining);
    virtual int32_t completedRender(const std::string& jobId);
    virtual int32_t canceledRender(const std::string& jobId);
    virtual int32_t abortRender(const std::string& jobId);
    virtual int32_t registUser(const std::string& userId, const std::string& password,
                               const std::string& userName, const std::string& email,
                               bool& accepted, std::string& message, int32_t& messageId);
    virtual int32_t updateUser(const std::string& oldUserId, const std::string& userId,
                               const std::string& password, const std::string& userName,
                               const std::string& email, bool& accepted, std::string& message);
    virtual int32_t addPoint(const std::string& userId, const std::string& key,
                             std::string& remaining, bool& accepted, std::string& message);
    virtual int32_t forgetPassword(const std::string& userId, bool& accepted,
                                   std::string& message);
    virtual int32_t getZanPoint(const std::string& userId, std::string& remaining);
    virtual int32_t getUsedPoint(const std::string& userId, std::string& thisMonth,
                                 std::string& lastMonth);

    const std::string& agentName() const { return agentName_; }
    int32_t lastError() const { return lastError_; }
    const std::string& user() const { return user_; }
    const std::vector<MRJOB>& jobs() const { return reply_.jobs; }

private:
    using Fields = std::vector<std::pair<std::string, std::string>>;
    // One post; false (last error 2000) when it could not be made.
    bool Post(const char* method, const Fields& fields, bool secure);
    void KillOnRenderServer(const std::string& jobId);

    std::string agentName_;
    int32_t lastError_ = 0;
    std::string user_;
    std::string password_;
    ScannedReply reply_;
};

class mdMentalRayAccess {
public:
    explicit mdMentalRayAccess(int agentNumber) : agent_(agentNumber) {}
    mdMentalRayAccessAgent& agent() { return agent_; }
    int32_t LastError() const { return agent_.lastError(); }
    const std::string& User() const { return agent_.user(); }

private:
    mdMentalRayAccessAgent agent_;
};

// The process's facade: null while the client is not armed.
mdMentalRayAccess* Access();
void ArmWebClient(int agentNumber);
void DisarmWebClient();

} // namespace renderlink
