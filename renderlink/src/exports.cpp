// The fifteen exports and their ordinals.
#include "library.h"
#include "mdAccessData.h"
#include "mdMentalRayAccess.h"
#include "mdRasControl.h"
#include "renderlink/Renderlink.h"
#include "settings.h"

#include <tlos/dynlib.h>
#include <tlos/msgbox.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

using namespace renderlink;
using platform::ShowMessageBox;

namespace {

constexpr int kAgentNumber = 10;
constexpr std::size_t kJobIdBuffer = 256;
constexpr std::size_t kPointsBuffer = 128;
// The smallest message buffer a caller gives (Hostkit's and, through Corelink, its callers'): a
// text the service's numbers make longer is cut there rather than written past it.
constexpr std::size_t kMessageBuffer = 256;

void CopyOut(char* buffer, std::size_t size, const std::string& text) {
    if (!buffer || size == 0)
        return;
    const std::size_t n = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

int32_t Login(char* key) {
    if (!State().object)
        PRSMR_Init("233", 0, 0);
    return LoginFlow(*State().object, key);
}

} // namespace

PRSMR_EXPORT void PRSMR_Init(const char* product, int32_t option, uint32_t parent) {
    PRSMR_InitEx(product, option, parent, nullptr);
}

PRSMR_EXPORT void PRSMR_InitEx(const char*, int32_t, uint32_t parent, const char* path) {
    if (State().object)
        return;
    LibraryObject object;
    object.parent = parent;
    if (path && *path)
        object.keyPath = path;
    State().object = object;
    ArmWebClient(kAgentNumber);
}

PRSMR_EXPORT void* PRSMR_SetParent(uint32_t parent) {
    if (!State().object)
        return nullptr;
    State().object->parent = parent;
    return &*State().object;
}

PRSMR_EXPORT void PRSMR_Terminate() {
    if (!State().object)
        return;
    DisarmWebClient();
    State().object.reset();
}

PRSMR_EXPORT int32_t PRSMR_MRLogin() { return Login(nullptr); }
PRSMR_EXPORT int32_t PRSMR_LoginMentalRay() { return Login(nullptr); }
PRSMR_EXPORT int32_t PRSMR_MRLoginEx(char* loginKey) { return Login(loginKey); }

PRSMR_EXPORT int32_t PRSMR_MRGenerateJobID(uint32_t pixels, int32_t test, char* jobId) {
    mdMentalRayAccess* access = State().object ? Access() : nullptr;
    if (!access || !jobId)
        return 0;
    const uint32_t parent = State().object->parent;
    if (test && pixels > 120000) {
        ShowMessageBox("テストレンダリングの最大サイズは、120,000ピクセルまでです", platform::MB_OK,
                       "エラー", parent);
        return 0;
    }
    std::string id, needed, held;
    bool pointsShort = false;
    if (access->agent().requestJobID(pixels, test != 0, id, pointsShort, needed, held)) {
        CopyOut(jobId, kJobIdBuffer, id);
        return 1;
    }
    if (LoadSettings().corporate || !pointsShort)
        return 0;
    if (ShowShortageDialog(needed, held) != 1)
        return 0;
    if (access->agent().requestJobID(pixels, test != 0, id, pointsShort, needed, held)) {
        CopyOut(jobId, kJobIdBuffer, id);
        return 1;
    }
    if (pointsShort)
        ShowMessageBox("ポイントを追加してから、もう一度レンダリングを行ってください。",
                       platform::MB_OK | platform::MB_ICONSTOP, "エラー", parent);
    return 0;
}

PRSMR_EXPORT int32_t PRSMR_GenageteJobID(char* jobId) { return PRSMR_MRGenerateJobID(0, 0, jobId); }

PRSMR_EXPORT int32_t PRSMR_MRCompleted(const char* jobId) {
    mdMentalRayAccess* access = State().object ? Access() : nullptr;
    return access && jobId ? access->agent().completedRender(jobId) : 0;
}

PRSMR_EXPORT int32_t PRSMR_MRCanceled(const char* jobId) {
    mdMentalRayAccess* access = State().object ? Access() : nullptr;
    return access && jobId ? access->agent().canceledRender(jobId) : 0;
}

PRSMR_EXPORT int32_t PRSMR_MRAborted(const char* jobId) {
    mdMentalRayAccess* access = State().object ? Access() : nullptr;
    return access && jobId ? access->agent().abortRender(jobId) : 0;
}

PRSMR_EXPORT int32_t PRSMR_MRGetZanPoint(uint32_t pixels, char* remaining, char* thisRender,
                                         char* message) {
    if (!message)
        return 0;
    CopyOut(message, kMessageBuffer, "ポイントが取得できませんでした。");
    mdMentalRayAccess* access = State().object ? Access() : nullptr;
    if (!access || access->User().empty())
        return 0;
    const bool corporate = LoadSettings().corporate;
    std::string first, second;
    const int32_t ok = corporate ? access->agent().getUsedPoint(access->User(), first, second)
                                 : access->agent().getZanPoint(access->User(), first);
    if (!ok)
        return 0;
    const double a = std::strtod(first.c_str(), nullptr);
    const double b = corporate ? std::strtod(second.c_str(), nullptr) : 0.0;
    const double p = double(pixels) / 1056704.0;
    // The sheets are the balance's integer part, as far as an integer holds it.
    const int sheets = std::isnan(a)          ? 0
                       : a >= 2147483647.0  ? 2147483647
                       : a <= -2147483648.0 ? -2147483647 - 1
                                            : int(a);
    char text[2048];
    std::snprintf(text, sizeof text, "%lf", a);
    CopyOut(remaining, kPointsBuffer, text);
    std::snprintf(text, sizeof text, "%.2lf", p);
    CopyOut(thisRender, kPointsBuffer, text);
    if (corporate)
        std::snprintf(text, sizeof text,
                      "今月の累計: %5.2lf　　先月の累計: %5.2lf \r\n今回:   %3.2lfポイント", a, b, p);
    else
        std::snprintf(text, sizeof text, "残り: %5.2lfポイント(A4標準で%d枚相当)\r\n今回: %3.2lfポイント",
                      a, sheets, p);
    CopyOut(message, kMessageBuffer, text);
    return 1;
}

PRSMR_EXPORT int32_t PRSMR_MRProxySet() {
    mdRasControl dialog;
    return dialog.DoModal();
}

PRSMR_EXPORT int32_t PRSMR_GetRendrixProxyLoginInfo(int32_t secure, char* user, int32_t userSize,
                                                    char* password, int32_t passwordSize) {
    std::string u, p;
    if (!mdAccessData(kServiceKey).ProxyCredentials(secure != 0, u, p))
        return 0;
    CopyOut(user, userSize > 0 ? std::size_t(userSize) : 0, u);
    CopyOut(password, passwordSize > 0 ? std::size_t(passwordSize) : 0, p);
    return 1;
}

TL_ORDINAL_TABLE(TL_ORDINAL(1, PRSMR_GenageteJobID), TL_ORDINAL(2, PRSMR_GetRendrixProxyLoginInfo),
                 TL_ORDINAL(3, PRSMR_Init), TL_ORDINAL(4, PRSMR_InitEx),
                 TL_ORDINAL(5, PRSMR_LoginMentalRay), TL_ORDINAL(6, PRSMR_MRAborted),
                 TL_ORDINAL(7, PRSMR_MRCanceled), TL_ORDINAL(8, PRSMR_MRCompleted),
                 TL_ORDINAL(9, PRSMR_MRGenerateJobID), TL_ORDINAL(10, PRSMR_MRGetZanPoint),
                 TL_ORDINAL(11, PRSMR_MRLogin), TL_ORDINAL(12, PRSMR_MRLoginEx),
                 TL_ORDINAL(13, PRSMR_MRProxySet), TL_ORDINAL(14, PRSMR_SetParent),
                 TL_ORDINAL(15, PRSMR_Terminate));
