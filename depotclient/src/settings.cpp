// The client settings file, the client API's registry values and files, our date-time value and
// the exported registry utility.
#include "depotclient/Depotclient.h"

#include <corelink/mdRegEx.h>
#include <corelink/scrambler_steps.h>
#include <corelink/stored_password.h>

#include <tlos/paths.h>

#include <libxml/tree.h>
#include <tlos/registry.h>

#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {

// The same capacity every library of the suite gives the scrambler.
constexpr std::size_t kScrambledCapacity = 256;

// The methods below that fill a caller's buffer go through here. A null buffer or size 0 writes
// nothing; otherwise the text is cut to fit and terminated. With size 16, fifteen bytes are copied
// and the sixteenth is the terminator. The cut counts bytes, not characters.
void CopyOut(char* buffer, uint32_t size, const std::string& text) {
    if (!buffer || size == 0)
        return;
    // Size 0 has been ruled out above, so the subtraction cannot wrap round to a huge length.
    const std::size_t n = std::min<std::size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

// The root's children in document order, by name and text.
template <class F> void EachChild(const CXMLReader& xml, F&& f) {
    // Only direct children of the root are visited, and comments and blank text are passed over by
    // node type. A repeated name calls f again, so callers that assign the text keep the last one.
    // Without a document the loop does not run.
    for (XmlNodePtr c = xml.GetRootElement() ? xml.GetRootElement()->children : nullptr; c;
         c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            f(xml.GetNodeName(c), xml.GetNodeText(c));
}

// The user's value wins over the machine's because it is present, not because of what it holds: a
// user's 0 hides a machine-wide 1. The default counts only when neither place has the value.
int32_t EnvironmentValue(const std::string& regId, const char* name, int32_t def) {
    int32_t v = def;
    if (corelink::RegReadInt(HKEY_CURRENT_USER, regId, "Environment", name, def, v))
        return v;
    corelink::RegReadInt(HKEY_LOCAL_MACHINE, regId, "Environment", name, def, v);
    return v;
}

// Counts days from 1970-01-01 in the Gregorian calendar, with years starting in March so that the
// leap day comes last. For 2024-05-06, era is 5, yoe 24, doy 66 and doe 8832, so the result is
// 730485 + 8832 - 719468 = 19849.
long DaysFromCivil(int y, unsigned m, unsigned d) {
    // January and February belong to the year that began in the March before.
    y -= m <= 2;
    // Rounds down for negative years too, where plain division would round toward zero and leave
    // yoe out of its range 0 to 399.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // March becomes month 0 and February month 11. The -3 is added in unsigned arithmetic and
    // wraps to the right value. The fraction gives the days before the month: 0, 31, 61, 92 and so
    // on.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the number of days in 400 years; 719468 is the distance from 0000-03-01 to
    // 1970-01-01.
    return era * 146097 + long(doe) - 719468;
}

} // namespace

// ---- COleDateTime ---------------------------------------------------------------------------------

namespace {
// Days from 1899-12-30 to 1970-01-01.
constexpr double kOleEpoch = 25569.0;
// Whole days form the integer part and the time of day the fraction: 2024-05-06 07:08:09 is 25569
// + 19849 days plus 25689 / 86400, about 45418.297326.
double OleDate(int y, int mo, int d, int h, int mi, int s) {
    return kOleEpoch + double(DaysFromCivil(y, unsigned(mo), unsigned(d))) +
           (h * 3600 + mi * 60 + s) / 86400.0;
}
} // namespace

// Takes the local time and not UTC, so the same moment gives different values in different time
// zones.
COleDateTime COleDateTime::FromTime(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    COleDateTime out;
    // The C structure counts years from 1900 and months from 0.
    out.m_dt = OleDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                       tm.tm_sec);
    return out;
}

// Accepts a date with "/" or "-", the same sign in both places, alone or followed by a blank or
// "T" and a time with or without seconds. A date alone means midnight. On failure only the status
// changes and m_dt keeps its old value.
bool COleDateTime::ParseDateTime(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char sep1 = 0, sep2 = 0, between = 0;
    int used = 0;
    // The final %n stores how many characters were read and does not count toward the result, so 5
    // means a complete date.
    const int n = std::sscanf(text.c_str(), " %d%c%d%c%d%n", &y, &sep1, &mo, &sep2, &d, &used);
    bool ok = n == 5 && sep1 == sep2 && (sep1 == '/' || sep1 == '-') && y >= 100 && y <= 9999 &&
              mo >= 1 && mo <= 12 && d >= 1 && d <= 31;
    if (ok) {
        std::string rest = text.substr(std::size_t(used));
        // Trailing blanks are dropped first, so a date followed only by blanks still counts as a
        // date alone.
        while (!rest.empty() && rest.back() == ' ')
            rest.pop_back();
        if (!rest.empty()) {
            int used2 = 0;
            // The first %n records the length after the minutes and the second replaces it after
            // the seconds. For " 07:08" the result is 3 and used2 is 6, the full length. For "
            // 07:08:" it is also 6, but the text has 7 characters, so it is refused.
            const int m = std::sscanf(rest.c_str(), "%c%d:%d%n:%d%n", &between, &h, &mi, &used2, &s,
                                      &used2);
            ok = (m == 3 || m == 4) && (between == ' ' || between == 'T') && h >= 0 && h <= 23 &&
                 mi >= 0 && mi <= 59 && s >= 0 && s <= 59 && std::size_t(used2) == rest.size();
        }
    }
    if (!ok) {
        m_status = invalid;
        return false;
    }
    m_dt = OleDate(y, mo, d, h, mi, s);
    m_status = valid;
    return true;
}

// ---- settings file ---------------------------------------------------------------------------------

CVAVADoveveSettingParam CVAVADoveveSetting::GetSettingParam(const std::string& pathOrUrl) const {
    CVAVADoveveSettingParam p;
    CXMLReader xml;
    // An unreadable file gives the default parameters and no error; callers have to look at the
    // fields.
    if (!xml.ReadXML(pathOrUrl))
        return p;
    // Names are compared with case, unknown ones are ignored, and the text is taken as it stands,
    // with its blanks.
    EachChild(xml, [&](const std::string& name, const std::string& text) {
        if (name == "reg_id")
            p.regId = text;
        else if (name == "login_url")
            p.loginUrl = text;
        else if (name == "parts_info_url")
            p.partsInfoUrl = text;
        else if (name == "adparts_info_url")
            p.adPartsUrl = text;
        else if (name == "datacenter_regist_url")
            p.registUrl = text;
        else if (name == "client_name")
            p.clientName = text;
    });
    return p;
}

// ---- client API ------------------------------------------------------------------------------------

CVAVADoveveAPI::CVAVADoveveAPI(const std::string& regId) : m_regId(regId) {}

int CVAVADoveveAPI::IsDisableInterNet() const {
    return EnvironmentValue(m_regId, "DisableInterNet", 0);
}

// Counts as on unless a stored value says otherwise, whereas DisableInterNet defaults to 0.
int CVAVADoveveAPI::IsDataCenterConnect() const {
    return EnvironmentValue(m_regId, "DataCenterDownload", 1);
}

// Stores an empty text instead of deleting the value. The result tells only whether the base key
// could be opened or created.
bool CVAVADoveveAPI::ClearDBUpdateDateTime() const {
    RegKey key = RegKey::Create(HKEY_CURRENT_USER, m_regId);
    if (!key.ok())
        return false;
    RegKey env = RegKey::Create(key.get(), "Environment");
    if (env.ok())
        RegSetString(env.get(), "", "DBUpdateDateTime", "");
    return true;
}

// False means that a registry key could not be opened. The default for the value itself is an
// empty text, so true does not promise a usable path.
bool CVAVADoveveAPI::GetCommonFolderPath(char* buffer, uint32_t size) const {
    RegKey key = RegKey::Open(HKEY_LOCAL_MACHINE, m_regId);
    if (!key.ok())
        return false;
    RegKey dirs = RegKey::Open(key.get(), "Directories");
    if (!dirs.ok())
        return false;
    std::string v;
    corelink::mdRegEx().GetRegStr(dirs.get(), "CommonDataDir", v, "", size, true);
    CopyOut(buffer, size, v);
    return true;
}

// False means that there is no common folder. A missing or unreadable UpdateInfo.xml still gives
// true and leaves both dates as they were, and a date that does not parse is marked invalid, so
// callers should look at the status of each date.
bool CVAVADoveveAPI::GetUpdateInfo(COleDateTime& freeParts, COleDateTime& chargedParts) const {
    char folder[260] = {};
    if (!GetCommonFolderPath(folder, sizeof folder))
        return false;
    CXMLReader xml;
    if (!xml.ReadXML(JoinPath(NormalizeForeignPath(folder), "UpdateInfo.xml")))
        return true;
    EachChild(xml, [&](const std::string& name, const std::string& text) {
        if (name == "parts_update_date_free")
            freeParts.ParseDateTime(text);
        else if (name == "parts_update_date_charge")
            chargedParts.ParseDateTime(text);
    });
    return true;
}

// As in GetUpdateInfo, true does not mean that something was found: without Config.xml or the
// element in it, the buffer is left untouched.
bool CVAVADoveveAPI::GetUpdateDateUrl(char* buffer, uint32_t size) const {
    char folder[260] = {};
    if (!GetCommonFolderPath(folder, sizeof folder))
        return false;
    CXMLReader xml;
    xml.SetTimeoutSec(5);
    if (!xml.ReadXML(JoinPath(NormalizeForeignPath(folder), "Config.xml")))
        return true;
    EachChild(xml, [&](const std::string& name, const std::string& text) {
        if (name == "update_date_url")
            CopyOut(buffer, size, text);
    });
    return true;
}

bool CVAVADoveveAPI::RemoveFile(const std::string& path) {
    struct stat st {};
    // A file that is already gone counts as removed; any other lstat error is a failure.
    if (::lstat(path.c_str(), &st) != 0)
        return errno == ENOENT;
    ::chmod(path.c_str(), st.st_mode | S_IWUSR);
    return ::unlink(path.c_str()) == 0;
}

// The password is written whatever the save flag says, so a caller that wants it forgotten passes
// an empty one. The result covers the base key only.
bool CVAVADoveveAPI::SaveLoginInfo(const std::string& user, const std::string& password,
                                   int save) const {
    RegKey key = RegKey::Create(HKEY_CURRENT_USER, m_regId);
    if (!key.ok())
        return false;
    RegKey info = RegKey::Create(key.get(), "DCInfo");
    const corelink::mdRegEx reg;
    // The state of the subkey goes along as the last argument, so these calls need no check of
    // their own.
    reg.SetRegStr(info.get(), "User", user, info.ok());
    reg.SetRegInt(info.get(), "Save", save, info.ok());
    if (info.ok())
        corelink::WriteStoredPassword(HKEY_CURRENT_USER, m_regId + "\\DCInfo", "Password", password,
                                      kScrambledCapacity);
    return true;
}

// A missing DCInfo key is no failure: the call still returns true. Only a missing base key gives
// false.
bool CVAVADoveveAPI::LoadLoginInfo(char* user, uint32_t userSize, char* password,
                                   uint32_t passwordSize, int& save) const {
    RegKey key = RegKey::Open(HKEY_CURRENT_USER, m_regId);
    if (!key.ok())
        return false;
    RegKey info = RegKey::Open(key.get(), "DCInfo");
    const corelink::mdRegEx reg;
    std::string v;
    CopyOut(user, userSize, reg.GetRegStr(info.get(), "User", v, "", userSize, info.ok()));
    save = reg.GetRegInt(info.get(), "Save", 0, info.ok());
    // Without the save flag the password buffer is not touched and keeps what the caller had in
    // it, so clear it before the call if that matters.
    if (save && info.ok())
        CopyOut(password, passwordSize,
                corelink::ReadStoredPassword(HKEY_CURRENT_USER, m_regId + "\\DCInfo", "Password",
                                             passwordSize));
    return true;
}

// ---- exported registry utility --------------------------------------------------------------------

void mdRegEx::SetRegStr(uint32_t key, const char* name, const char* text, int ok) const {
    // The exported class takes C strings. Null is turned into an empty text here, as in the
    // methods below, because a std::string must not be built from a null pointer.
    corelink::mdRegEx().SetRegStr(key, name ? name : "", text ? text : "", ok != 0);
}

void mdRegEx::SetRegInt(uint32_t key, const char* name, int32_t value, int ok) const {
    corelink::mdRegEx().SetRegInt(key, name ? name : "", value, ok != 0);
}

// Success returns the caller's ok value and failure 0, so the result can be passed on as ok to the
// next call of a chain. The handle is stored only on success.
int mdRegEx::CreateSubKey(uint32_t key, const char* name, uint32_t* out, int ok) const {
    HKEY k = 0;
    const bool r = corelink::mdRegEx().CreateSubKey(key, name ? name : "", k, ok != 0);
    if (r && out)
        *out = k;
    return r ? ok : 0;
}

int mdRegEx::OpenSubKey(uint32_t key, const char* name, uint32_t* out, int ok) const {
    HKEY k = 0;
    const bool r = corelink::mdRegEx().OpenSubKey(key, name ? name : "", k, ok != 0);
    if (r && out)
        *out = k;
    return r ? ok : 0;
}

// Returns the caller's own buffer, so the call can stand inside an expression; a null buffer comes
// back as null.
const char* mdRegEx::GetRegStr(uint32_t key, const char* name, char* buffer, const char* def,
                               uint32_t size, int ok) const {
    std::string v;
    corelink::mdRegEx().GetRegStr(key, name ? name : "", v, def ? def : "", size, ok != 0);
    CopyOut(buffer, size, v);
    return buffer;
}

int32_t mdRegEx::GetRegInt(uint32_t key, const char* name, int32_t def, int ok) const {
    return corelink::mdRegEx().GetRegInt(key, name ? name : "", def, ok != 0);
}

// With ok 0 the result is the default itself. Otherwise it is a status, 0 or ERROR_FILE_NOT_FOUND,
// and the value goes to out, which stays untouched unless the value was found.
int32_t mdRegEx::GetRegIntEx(uint32_t key, const char* name, int32_t def, int ok,
                             int32_t* out) const {
    if (!ok)
        return def;
    bool found = false;
    const int32_t v = corelink::mdRegEx().GetRegIntEx(key, name ? name : "", def, true, found);
    if (!found)
        return ERROR_FILE_NOT_FOUND;
    if (out)
        *out = v;
    return 0;
}

int32_t mdRegEx::GetRegKey(uint32_t root, const char* subKey, char* buffer) const {
    std::string v;
    const int32_t rc = corelink::mdRegEx().GetRegKey(root, subKey ? subKey : "", v);
    // There is no size parameter, so the caller's buffer must hold at least 260 bytes.
    if (rc == 0)
        CopyOut(buffer, 260, v);
    return rc;
}

// Works in a local string and copies only on success, so a failed call leaves both the buffer and
// the length as they were. DecodeString keeps the same rule.
int32_t mdRegEx::EncodeString(char* out, uint32_t size, const char* text, int32_t a, int32_t b,
                              int32_t* length) const {
    if (!out)
        return corelink::kScrambleNoOutput;
    std::string result;
    int32_t n = 0;
    const int32_t rc = corelink::mdRegEx().EncodeString(result, size, text, a, b, n);
    if (rc == 0) {
        CopyOut(out, size, result);
        if (length)
            *length = n;
    }
    return rc;
}

int32_t mdRegEx::DecodeString(char* out, uint32_t size, const char* text, int32_t a, int32_t b,
                              int32_t* length) const {
    if (!out)
        return corelink::kScrambleNoOutput;
    std::string result;
    int32_t n = 0;
    const int32_t rc = corelink::mdRegEx().DecodeString(result, size, text, a, b, n);
    if (rc == 0) {
        CopyOut(out, size, result);
        if (length)
            *length = n;
    }
    return rc;
}

namespace steps = corelink::scramble;
// These forwarders let a class derived from mdRegEx build the scrambling out of single steps. Some
// steps return a new value, while Crypt6, Crypt1, Crypt3 and their counterparts change the bytes
// in place.
mdRegEx::Bytes mdRegEx::Crypt7(const std::string& t, unsigned seed) { return steps::Crypt7(t, seed); }
std::string mdRegEx::Uncrypt7(const Bytes& b) { return steps::Uncrypt7(b); }
void mdRegEx::Crypt6(Bytes& b, unsigned seed) { steps::Crypt6(b, seed); }
void mdRegEx::Uncrypt6(Bytes& b, unsigned seed) { steps::Uncrypt6(b, seed); }
mdRegEx::Bytes mdRegEx::Crypt5(const Bytes& a, unsigned seed) { return steps::Crypt5(a, seed); }
mdRegEx::Bytes mdRegEx::Uncrypt5(const Bytes& b) { return steps::Uncrypt5(b); }
void mdRegEx::Crypt1(Bytes& b) { steps::Crypt1(b); }
void mdRegEx::Uncrypt1(Bytes& b) { steps::Uncrypt1(b); }
void mdRegEx::Crypt3(Bytes& b) { steps::Crypt3(b); }
void mdRegEx::Uncrypt3(Bytes& b) { steps::Uncrypt3(b); }
std::string mdRegEx::Crypt2(const Bytes& b) { return steps::Crypt2(b); }
mdRegEx::Bytes mdRegEx::Uncrypt2(const std::string& t) { return steps::Uncrypt2(t); }
unsigned mdRegEx::GetSeed() { return steps::GetSeed(); }
int mdRegEx::GetBit(const Bytes& b, std::size_t k) { return steps::GetBit(b, k); }
void mdRegEx::SetBit(Bytes& b, std::size_t k, int v) { steps::SetBit(b, k, v); }
int mdRegEx::ChartoB(char c) { return steps::ChartoB(c); }
char mdRegEx::BtoChar(int i) { return steps::BtoChar(i); }
uint8_t mdRegEx::rotl(uint8_t x) { return steps::rotl(x); }
uint8_t mdRegEx::rotr(uint8_t x) { return steps::rotr(x); }
