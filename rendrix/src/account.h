// The controller's links to the rendering-service account (Renderlink, "Renderlink.dll", bound
// by name once and kept until the controller closes): login, job ids, job-end reports, remaining
// points, and the proxy settings the connection uses.
#pragma once

#include <string>

namespace rendrix {

class CExRenderCtl;

struct ProxySettings {
    bool use = false;
    std::string host;
    std::string port = "0";
    std::string user;
    std::string password;
};

// The account library's functions, bound by name.
struct AccountLibrary;

bool LoginToService(CExRenderCtl& controller);
// 1 when a job id was issued; -1 when the library is not bound.
int RequestJobId(CExRenderCtl& controller, int pixels, int test, std::string& jobId);
int ReportJobEnd(CExRenderCtl& controller, const std::string& jobId, bool completed);
// -99: nothing reported (the picture is being downloaded); 0 without a current job or when its
// end was reported already.
int ReportCurrentJobEnd(CExRenderCtl& controller, bool completed);
int GetRemainPoint(CExRenderCtl& controller, int pixels, std::string& message);
// Releases the library (PRSMR_Terminate first).
void CloseAccount(CExRenderCtl& controller);

bool LoadProxySettings(CExRenderCtl& controller);
// The system's proxy from `http_proxy` (as a proxy list: "host:port", or entries such as
// "http=host:port https=..."); true when a host came of it.
bool GetDefaultProxy(CExRenderCtl& controller);
// Splits a proxy list the way the system's list is read.
void SplitProxyList(const std::string& list, std::string& host, std::string& port);
void StoreProxySettings(const CExRenderCtl& controller);

} // namespace rendrix
