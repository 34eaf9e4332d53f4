/*
 * Connects the controller to the account service through a library loaded at run time, and finds
 * the proxy for the connection. LoginToService has to come first: it loads the library, binds its
 * functions and logs in, and RequestJobId, ReportJobEnd and GetRemainPoint return -1 until the
 * binding has worked. The state they share, such as the library, login key, phase and kind, lives
 * in the controller. Proxy settings come from the profile or the environment.
 */
#include "account.h"

#include "CExRenderCtl.h"
#include "CRenderProfile.h"
#include "log.h"

#include "renderlink/Renderlink.h"
#include "tlos/dynlib.h"

#include <cstdlib>
#include <cstring>

namespace rendrix {

// Pointers into the loaded module, valid only while it stays loaded. MRLoginEx doubles as the mark
// of a complete binding, which Bound tests.
struct AccountLibrary {
    platform::HMODULE module = nullptr;
    decltype(&::PRSMR_InitEx) InitEx = nullptr;
    decltype(&::PRSMR_MRLoginEx) MRLoginEx = nullptr;
    decltype(&::PRSMR_MRGenerateJobID) MRGenerateJobID = nullptr;
    decltype(&::PRSMR_MRCompleted) MRCompleted = nullptr;
    decltype(&::PRSMR_MRCanceled) MRCanceled = nullptr;
    decltype(&::PRSMR_MRAborted) MRAborted = nullptr;
    decltype(&::PRSMR_MRGetZanPoint) MRGetZanPoint = nullptr;
    decltype(&::PRSMR_GetRendrixProxyLoginInfo) GetRendrixProxyLoginInfo = nullptr; // optional
    decltype(&::PRSMR_Terminate) Terminate = nullptr;

    bool Bind() {
        auto get = [this](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(
                platform::GetProcAddress(module, name));
            return fn != nullptr;
        };
        // Each lookup stands left of && so that it runs even after an earlier one failed, and
        // every pointer is set afresh.
        bool ok = get(InitEx, "PRSMR_InitEx");
        ok = get(MRLoginEx, "PRSMR_MRLoginEx") && ok;
        ok = get(MRGenerateJobID, "PRSMR_MRGenerateJobID") && ok;
        ok = get(MRCompleted, "PRSMR_MRCompleted") && ok;
        ok = get(MRCanceled, "PRSMR_MRCanceled") && ok;
        ok = get(MRAborted, "PRSMR_MRAborted") && ok;
        ok = get(MRGetZanPoint, "PRSMR_MRGetZanPoint") && ok;
        get(GetRendrixProxyLoginInfo, "PRSMR_GetRendrixProxyLoginInfo");
        ok = get(Terminate, "PRSMR_Terminate") && ok;
        return ok;
    }
};

namespace {
bool Bound(const CExRenderCtl& c) {
    return c.account && c.account->MRLoginEx;
}
} // namespace

bool LoginToService(CExRenderCtl& controller) {
    if (!controller.account) {
        platform::HMODULE module = platform::LoadLibrary("Renderlink.dll");
        if (!module)
            return false;
        controller.account = std::make_shared<AccountLibrary>();
        controller.account->module = module;
    }
    AccountLibrary& lib = *controller.account;
    if (!lib.Bind()) {
        lib.MRLoginEx = nullptr; // not bound: the library stays loaded
        return false;
    }
    // The library gets a writable buffer because the key is read back from it below; a longer key
    // is cut to 259 characters.
    char key[260] = {};
    std::strncpy(key, controller.loginKey.c_str(), sizeof key - 1);
    const int32_t result = lib.MRLoginEx(key);
    key[sizeof key - 1] = 0;
    controller.loginKey = key;
    controller.phase = 1;
    // Any result other than 0 is a success. Phase 1 is set either way, and kind tells the outcome:
    // 2 for success, 4 for failure.
    if (result != 0) {
        controller.kind = 2;
        WriteLog("レンダリングサーバにログイン成功 VD_MRLoginEx ret=%d\n", result);
        return true;
    }
    controller.kind = 4;
    WriteLog("レンダリングサーバにログイン失敗 VD_MRLoginEx ret=%d\n", 0);
    // A failed login drops the picture data and the job list and ends the library session, but the
    // module stays loaded for another try.
    controller.previewBuffer.clear();
    controller.previewBuffer.shrink_to_fit();
    controller.ReplaceJobList({});
    lib.Terminate();
    return false;
}

int RequestJobId(CExRenderCtl& controller, int pixels, int test, std::string& jobId) {
    if (!Bound(controller))
        return -1;
    // The id goes in and comes back through this buffer, so jobId is overwritten even when the
    // request fails; only the unbound case leaves it alone.
    char id[256] = {};
    std::strncpy(id, jobId.c_str(), sizeof id - 1);
    const int32_t result = controller.account->MRGenerateJobID(uint32_t(pixels), test, id);
    id[sizeof id - 1] = 0;
    jobId = id;
    controller.testRender = test;
    WriteLog("JOBIDの取得 VD_GenageteJobID ret=%d jobid=%s pixel=%d test mode=%d\n", result, id,
             pixels, test);
    return result;
}

int ReportJobEnd(CExRenderCtl& controller, const std::string& jobId, bool completed) {
    if (!Bound(controller))
        return -1;
    AccountLibrary& lib = *controller.account;
    int32_t result = 0;
    if (completed) {
        result = lib.MRCompleted(jobId.c_str());
        WriteLog("JOB完了処理 ret=%d jobid=%s\n", result, jobId.c_str());
    } else if (controller.phase < 8) {
        // Before phase 8, the rendering, a stopped job counts as cancelled, later as aborted:
        // phase 7 ends here, phase 8 in MRAborted.
        result = lib.MRCanceled(jobId.c_str());
        WriteLog("JOBキャンセル処理(Cancel) ret=%d jobid=%s\n", result, jobId.c_str());
    } else if (controller.phase == 9 && controller.kind == 1) {
        return -99;
    } else {
        result = lib.MRAborted(jobId.c_str());
        WriteLog("JOBキャンセル処理(Abort) ret=%d jobid=%s\n", result, jobId.c_str());
    }
    return result;
}

int ReportCurrentJobEnd(CExRenderCtl& controller, bool completed) {
    const std::string id = controller.CurrentJobId();
    // A job's end is reported once: a failure reaches here from the worker and again from the
    // frame's failure message.
    if (id.empty() || id == controller.reportedJobId)
        return 0;
    const int result = ReportJobEnd(controller, id, completed);
    // -99 leaves the job open, so a later call can still report its end; any other result closes
    // it.
    if (result != -99)
        controller.reportedJobId = id;
    return result;
}

int GetRemainPoint(CExRenderCtl& controller, int pixels, std::string& message) {
    if (!Bound(controller))
        return -1;
    char remaining[128] = {};
    char thisRender[128] = {};
    char text[1024] = {};
    const int32_t result =
        controller.account->MRGetZanPoint(uint32_t(pixels), remaining, thisRender, text);
    text[sizeof text - 1] = 0;
    message = text;
    WriteLog("残ポイントメッセージ Ex::GetRemainPoint ret=%d msg=%s\n", result, text);
    return result;
}

void CloseAccount(CExRenderCtl& controller) {
    if (!controller.account)
        return;
    // Terminate is null if its lookup failed. It has to run before FreeLibrary, which unloads the
    // code behind the pointers.
    if (controller.account->Terminate)
        controller.account->Terminate();
    platform::FreeLibrary(controller.account->module);
    controller.account.reset();
}

// From "http=proxy:8080 https=other:8443" the part after "http=" up to the space is kept, giving
// host "proxy" and port "8080". Without an "http=" entry the whole text is read as one address,
// and without a colon the port is "0".
void SplitProxyList(const std::string& list, std::string& host, std::string& port) {
    std::string rest = list;
    const std::size_t http = rest.find("http=");
    if (http != std::string::npos) {
        rest = rest.substr(http + 5);
        rest = rest.substr(0, rest.find(' '));
    }
    // The search begins at the second character, so a split never yields an empty host.
    const std::size_t colon = rest.size() > 1 ? rest.find(':', 1) : std::string::npos;
    if (colon != std::string::npos) {
        host = rest.substr(0, colon);
        port = rest.substr(colon + 1);
    } else {
        host = rest;
        port = "0";
    }
}

bool GetDefaultProxy(CExRenderCtl& controller) {
    WriteLog(">> GetDefaultProxy start session.\n");
    ProxySettings& p = controller.proxy;
    // The system's setting is a proxy address; a scheme in front and a path behind are not part of
    // the list.
    const char* env = std::getenv("http_proxy");
    if (!env || !*env) {
        p.host.clear();
        p.port = "0";
        WriteLog(">> GetDefaultProxy QueryOption failed.\n");
    } else {
        std::string list = env;
        // The scheme has to go first: the cut at the first slash further down would otherwise stop
        // inside "://" and leave only "http:".
        if (const std::size_t scheme = list.find("://"); scheme != std::string::npos)
            list = list.substr(scheme + 3);
        if (const std::size_t at = list.rfind('@'); at != std::string::npos)
            list = list.substr(at + 1); // credentials in the variable are never used or logged
        if (const std::size_t slash = list.find('/'); slash != std::string::npos)
            list = list.substr(0, slash);
        SplitProxyList(list, p.host, p.port);
        WriteLog(">> GetDefaultProxy QueryOption succeeded. addr=%s port=%s\n", p.host.c_str(),
                 p.port.c_str());
    }
    p.use = !p.host.empty();
    return p.use;
}

// Profile value 0 takes the system's proxy and 1 the stored one; any other value clears the
// settings, so no proxy is used.
bool LoadProxySettings(CExRenderCtl& controller) {
    const int used = Profile().GetUsedProxy();
    if (used == 0)
        return GetDefaultProxy(controller);
    ProxySettings& p = controller.proxy;
    p = ProxySettings{};
    if (used == 1) {
        p.host = Profile().GetProxyServer();
        p.port = Profile().GetProxyPort();
        char user[128] = {};
        char password[128] = {};
        // User and password come from the library alone, so they stay empty when this runs before
        // it is loaded.
        if (controller.account && controller.account->GetRendrixProxyLoginInfo &&
            controller.account->GetRendrixProxyLoginInfo(0, user, 128, password, 128) != 0) {
            user[127] = password[127] = 0;
            p.user = user;
            p.password = password;
        }
    }
    p.use = !p.host.empty();
    return p.use;
}

// Host and port are written only for a proxy in use, so switching it off keeps the stored ones.
// User and password are not written here.
void StoreProxySettings(const CExRenderCtl& controller) {
    if (controller.proxy.use) {
        Profile().SetProxyServer(controller.proxy.host);
        Profile().SetProxyPort(controller.proxy.port);
    }
    Profile().SetUsedProxy(controller.proxy.use ? 1 : 0);
}

} // namespace rendrix
