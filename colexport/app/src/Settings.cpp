#include "colexport/Settings.h"

#include "colexport/VO3d2UZIZur.h"

#include <corelink/mdRegEx.h>
#include <corelink/stored_password.h>

namespace colexport {

using platform::HKEY;

namespace {

const corelink::mdRegEx reg;

struct OpenKey {
    OpenKey(HKEY root, const std::string& path, bool create) {
        ok = create ? reg.CreateSubKey(root, path, key, true) : reg.OpenSubKey(root, path, key, true);
    }
    ~OpenKey() {
        if (ok)
            platform::RegCloseKey(key);
    }
    HKEY key = 0;
    bool ok = false;
};

std::string ReadStr(HKEY root, const std::string& path, const char* name, size_t size,
                    bool* opened = nullptr) {
    OpenKey k(root, path, false);
    if (opened)
        *opened = k.ok;
    std::string out;
    reg.GetRegStr(k.key, name, out, "", size, k.ok);
    return out;
}

int ReadInt(HKEY root, const std::string& path, const char* name, int def) {
    OpenKey k(root, path, false);
    return reg.GetRegInt(k.key, name, def, k.ok);
}

void WriteStr(const std::string& path, const char* name, const std::string& value) {
    OpenKey k(platform::HKEY_CURRENT_USER, path, true);
    reg.SetRegStr(k.key, name, value, k.ok);
}

void WriteInt(const std::string& path, const char* name, int value) {
    OpenKey k(platform::HKEY_CURRENT_USER, path, true);
    reg.SetRegInt(k.key, name, value, k.ok);
}

std::string HostKey() {
    const VO3d2UZIZur* app = App();
    return app ? app->hostRegistryKey : std::string();
}

} // namespace

int LoadShowExplanation() {
    return ReadInt(platform::HKEY_CURRENT_USER, HostKey() + "\\VEZ", "SHOW_EXPLANATION", 1);
}

void SaveShowExplanation(int value) {
    WriteInt(HostKey() + "\\VEZ", "SHOW_EXPLANATION", value);
}

void LoadNickname(const std::string& hostKey, std::string& out) {
    bool opened = false;
    out = ReadStr(platform::HKEY_CURRENT_USER, kConverterKey, "NICKNAME", 260, &opened);
    if (!opened)
        out = ReadStr(platform::HKEY_CURRENT_USER, hostKey + "\\VEZ", "NICKNAME", 260);
}

void SaveNickname(const std::string& text) {
    WriteStr(kConverterKey, "NICKNAME", text);
}

void LoadAccessCode(std::string& out) {
    out = ReadStr(platform::HKEY_CURRENT_USER, kConverterKey, "ACCESS_CODE", 260);
}

void SaveAccessCode(const std::string& text) {
    WriteStr(kConverterKey, "ACCESS_CODE", text);
}

int LoadUseArea() {
    return ReadInt(platform::HKEY_CURRENT_USER, kConverterKey, "UseArea", 0);
}

void SaveUseArea(int value) {
    WriteInt(kConverterKey, "UseArea", value);
}

void LoadLoginSettings(int& remember, std::string& mail, std::string& password) {
    OpenKey k(platform::HKEY_CURRENT_USER, kConverterKey, false);
    reg.GetRegStr(k.key, "MailAddress", mail, "", 256, k.ok);
    remember = reg.GetRegInt(k.key, "RememberPassword", 0, k.ok);
    if (remember == 0 || !k.ok)
        return;
    // A value that does not decode (damaged, or its keyring gone) keeps the caller's text.
    std::string stored =
        corelink::ReadStoredPassword(platform::HKEY_CURRENT_USER, kConverterKey, "Password", 256);
    if (!stored.empty())
        password = std::move(stored);
}

void SaveLoginSettings(int remember, const std::string& mail, const std::string& password) {
    OpenKey k(platform::HKEY_CURRENT_USER, kConverterKey, true);
    reg.SetRegStr(k.key, "MailAddress", mail, k.ok);
    reg.SetRegInt(k.key, "RememberPassword", remember, k.ok);
    if (k.ok)
        corelink::WriteStoredPassword(platform::HKEY_CURRENT_USER, kConverterKey, "Password",
                                      remember != 0 ? password : std::string(), 256);
}

void GetUpdaterInstallPath(std::string& out) {
    out = ReadStr(platform::HKEY_LOCAL_MACHINE, HostKey() + "\\Updater", "InstallPath", 260);
}

} // namespace colexport
