#include "CRenderProfile.h"

#include "CExRenderCtl.h"

#include "tlos/paths.h"
#include "tlos/registry.h"
#include "tlos/run_folders.h"

#include <cstdlib>

namespace rendrix {

CRenderProfile& Profile() {
    static CRenderProfile profile;
    return profile;
}

void CProfile::Load() {
    ReadProgramPaths();
    ReadDataFolder();
    MakeNames();
    ReadTempFolder();
}

void CProfile::ReadProgramPaths() {
    // A copy of the program under another name keeps its settings and data under that name.
    m_strProgramPath =
        !m_strProgramPathOverride.empty() ? m_strProgramPathOverride : platform::ExecutablePath();
    if (m_strProgramPath.empty())
        m_strProgramPath = platform::JoinPath(platform::ExecutableDir(), "rendrix");
    m_strProgramFolder = WithTrailingSlash(platform::DirPart(m_strProgramPath));
    std::string name = platform::FileNamePart(m_strProgramPath);
    const std::string ext = platform::ExtensionPart(name);
    m_strBaseName = name.substr(0, name.size() - ext.size());
}

void CProfile::ReadDataFolder() {
    m_strDataFolder = WithTrailingSlash(platform::GetSpecialFolderPath(platform::CSIDL_APPDATA));
}

void CProfile::MakeNames() {
    m_strRegistryKey.clear();
    m_strProfileName.clear();
}

void CProfile::ReadTempFolder() {
    m_strTempFolder = WithTrailingSlash(platform::RunFolder("~rendrix"));
}

std::string CProfile::SectionKey(const std::string& section) const {
    return "Software\\" + m_strRegistryKey + "\\" + m_strProfileName.substr(0, 259) + "\\" +
           section;
}

int CProfile::GetProfileInt(const std::string& section, const std::string& value, int def) const {
    return platform::RegGetDword(platform::HKEY_CURRENT_USER, SectionKey(section), value, def);
}
bool CProfile::WriteProfileInt(const std::string& section, const std::string& value,
                               int data) const {
    return platform::RegSetDword(platform::HKEY_CURRENT_USER, SectionKey(section), value, data) ==
           platform::ERROR_SUCCESS;
}
std::string CProfile::GetProfileString(const std::string& section, const std::string& value,
                                       const std::string& def) const {
    return platform::RegGetString(platform::HKEY_CURRENT_USER, SectionKey(section), value, def);
}
bool CProfile::WriteProfileString(const std::string& section, const std::string& value,
                                  const std::string& data) const {
    return platform::RegSetString(platform::HKEY_CURRENT_USER, SectionKey(section), value, data) ==
           platform::ERROR_SUCCESS;
}

void CRenderProfile::ReadDataFolder() {
    CProfile::ReadDataFolder();
    m_strDataFolder += m_strMakerFolder + "/" + m_strBaseName + "/";
    platform::MakeDirs(m_strDataFolder); // a folder that cannot be made is left to its users
}

void CRenderProfile::MakeNames() {
    m_strProfileName = m_strBaseName;
    m_strRegistryKey = m_strMakerFolder + "\\Rendering Service";
}

void CRenderProfile::ReadTempFolder() {
    CProfile::ReadTempFolder();
}

std::string CRenderProfile::GetProxyServer() const {
    return GetProfileString("RenderInfo", "ProxyServer");
}
void CRenderProfile::SetProxyServer(const std::string& host) const {
    WriteProfileString("RenderInfo", "ProxyServer", host);
}
std::string CRenderProfile::GetProxyPort() const {
    return std::to_string(GetProfileInt("RenderInfo", "Port", 0));
}
void CRenderProfile::SetProxyPort(const std::string& port) const {
    WriteProfileInt("RenderInfo", "Port", std::atoi(port.c_str()));
}
int CRenderProfile::GetUsedProxy() const {
    return GetProfileInt("RenderInfo", "UsedProxy", 0);
}
void CRenderProfile::SetUsedProxy(int used) const {
    WriteProfileInt("RenderInfo", "UsedProxy", used);
}
std::string CRenderProfile::GetRenderServer() const {
    return GetProfileString("RenderInfo", "RenderServer");
}

std::string CRenderProfile::GetBuiltInRenderServer() const {
    std::string host = GetProfileString("Settings", "RenderServerHost");
    std::string scheme = GetProfileString("Settings", "RenderServerScheme");
    if (host.empty())
        host = "render.prismora.example";
    if (scheme.empty())
        scheme = "http";
    return scheme + "://" + host + "/VardelloRenderSystem/";
}
int CRenderProfile::GetUseOptionDialog() const {
    return GetProfileInt("Settings", "UseOptionDialog", 0);
}
int CRenderProfile::GetPreviewPages() const {
    return GetProfileInt("Settings", "PreviewPages", 0);
}

bool CRenderProfile::ReadVersionValue(const std::string& name, std::string& value) {
    const std::string key = std::string(kRendrixKey) + "\\VersionInfo";
    if (!platform::RegValueExists(platform::HKEY_LOCAL_MACHINE, key, name))
        return false;
    value = platform::RegGetString(platform::HKEY_LOCAL_MACHINE, key, name).substr(0, 255);
    return true;
}

} // namespace rendrix
