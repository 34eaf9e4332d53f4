// CProfile and CRenderProfile: the program's paths and where its profile values live. All profile
// values of Rendrix are under the current user's "Software\Vardello\Rendering Service\<program
// base name>\<section>".
#pragma once

#include <string>

namespace rendrix {

class CProfile {
public:
    virtual ~CProfile() = default;
    void Load();

    bool UsesRegistry() const { return m_bUseRegistry; }
    const std::string& RegistryKey() const { return m_strRegistryKey; }
    const std::string& ProfileName() const { return m_strProfileName; }
    const std::string& ProgramPath() const { return m_strProgramPath; }
    const std::string& ProgramFolder() const { return m_strProgramFolder; }
    const std::string& ProgramBaseName() const { return m_strBaseName; }
    const std::string& TempFolder() const { return m_strTempFolder; }
    const std::string& DataFolder() const { return m_strDataFolder; }
    void SetProfileName(const std::string& name) { m_strProfileName = name; }
    void SetTempFolder(const std::string& folder) { m_strTempFolder = folder; }

    // The framework's profile values: "Software\<registry key>\<profile name>\<section>".
    int GetProfileInt(const std::string& section, const std::string& value, int def) const;
    bool WriteProfileInt(const std::string& section, const std::string& value, int data) const;
    std::string GetProfileString(const std::string& section, const std::string& value,
                                 const std::string& def = {}) const;
    bool WriteProfileString(const std::string& section, const std::string& value,
                            const std::string& data) const;
    std::string SectionKey(const std::string& section) const;

    // The program file; tests give another to see its base name carried through.
    void SetProgramPathForTests(const std::string& path) { m_strProgramPathOverride = path; }

protected:
    virtual void ReadProgramPaths();
    virtual void ReadDataFolder();
    virtual void MakeNames();
    virtual void ReadTempFolder();

    bool m_bUseRegistry = false;
    std::string m_strRegistryKey;
    std::string m_strProfileName;
    std::string m_strProgramPath;
    std::string m_strProgramFolder;
    std::string m_strBaseName;
    std::string m_strTempFolder;
    std::string m_strDataFolder;
    std::string m_strProgramPathOverride;
};

class CRenderProfile : public CProfile {
public:
    CRenderProfile() { m_bUseRegistry = true; }

    std::string GetProxyServer() const;
    void SetProxyServer(const std::string& host) const;
    std::string GetProxyPort() const; // decimal text
    void SetProxyPort(const std::string& port) const;
    int GetUsedProxy() const;
    void SetUsedProxy(int used) const;
    std::string GetRenderServer() const;
    // The service's render server ("<scheme>://<host>/VardelloRenderSystem/"), from our settings
    // "Settings" "RenderServerHost" and "RenderServerScheme", which the account library reads too.
    std::string GetBuiltInRenderServer() const;
    int GetUseOptionDialog() const;
    int GetPreviewPages() const;

    // A string of the local machine's "...\Rendrix\VersionInfo" key, at most 255 bytes.
    static bool ReadVersionValue(const std::string& name, std::string& value);

protected:
    void ReadDataFolder() override;
    void MakeNames() override;
    void ReadTempFolder() override;

    std::string m_strMakerFolder = "Vardello";
};

// The program's one profile.
CRenderProfile& Profile();

inline constexpr const char* kRendrixKey = "Software\\Vardello\\Rendering Service\\Rendrix";

} // namespace rendrix
