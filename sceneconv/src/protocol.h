// The render-job protocol: the requests of the exports byte for byte, and the rules by which a
// reply becomes a job status. One VLK::CSession per request, on a fresh connection.
#pragma once

#include <cstdint>
#include <string>

class QWidget;
struct CameraRecord;
struct ConnectionSettings;

namespace sceneconv {

// The parts of a requested URL; the scheme is not kept, requests always name "http".
struct HttpClient {
    std::string host;
    int port = 80;
    std::string path; // without the leading slash
    // False when the URL cannot be read.
    bool ParseUrl(const std::string& url);
};

// The URL with "?jobGUID=id" (or "&jobGUID=id" when it already holds a "?").
std::string WithJobId(const std::string& url, const std::string& jobId);

// Request pieces. Each returns false (-8 for the caller) when the proxy credentials do not fit.
bool BuildGetRequest(const HttpClient& url, const ConnectionSettings& settings, std::string& out);
bool BuildPostHeader(const HttpClient& url, const ConnectionSettings& settings,
                     const std::string& boundary, long long bodyLength, std::string& out);
std::string TextPart(const std::string& boundary, const std::string& name, const std::string& value,
                     bool moreParts);
std::string FilePartHeader(const std::string& boundary, const std::string& fileName);
std::string ClosingLine(const std::string& boundary);
std::string MakeBoundary();
std::string CameraLine(long long compressedSize, const CameraRecord* cameras, int count);

// What one reply says.
struct JobReply {
    int32_t uploadPercent = 0;
    int32_t renderPercent = 0;
    int32_t queuePosition = 0;
    std::string imageUrl;
    std::string uploadKey;

    int Interpret(const std::string& reply, int exchangeResult);

private:
    int StatusRules(const std::string& reply);
};

} // namespace sceneconv

namespace VLK {

class CSession {
public:
    explicit CSession(const ConnectionSettings& settings) : settings_(settings) {}

    // One GET: 0 with the reply body, or -1, -8, -9, -10, -11.
    int Get(const std::string& url, std::string& reply);
    int JobStatus(const std::string& jobId, sceneconv::JobReply& reply);
    int Kill(const std::string& jobId);
    int PreviewImage(const std::string& jobId, uint8_t* buffer, int32_t* size);
    int FinalImage(const std::string& jobId, const std::string& outputPath, QWidget** bar,
                   QWidget** sentText, QWidget** totalText);
    int SendCameras(const std::string& scenePath, const CameraRecord* cameras, int count,
                    std::string& uploadKey);
    int Upload(const std::string& scenePath, const std::string& uploadKey, QWidget** bar,
               QWidget** sentText, QWidget** totalText);

private:
    const ConnectionSettings& settings_;
};

} // namespace VLK
