// The edition this program runs as, and the alternative installation profile an ini file can
// carry (registry key, temporary, application-data and favourites folders, logging default).
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline {

class AppInfo {
public:
    struct SettingRecord {
        QString RegPath = QStringLiteral("Software\\Vardello\\3D Tessalux");
        QString TempPath, AppDataPath, FavPath, RegCommonPath;
        int32_t Logging = -1;
        bool Loaded = false;
    };

    static constexpr int32_t kProductMode = 3;
    int32_t ProductMode() const { return kProductMode; }
    bool IsTessaform() const { return ProductMode() >= 1 && ProductMode() <= 3; }
    bool IsTessalux() const { return ProductMode() == 3; }
    bool IsTessaformSolo() const { return ProductMode() == 1 || ProductMode() == 2; }
    bool IsProVersion() const { return true; }

    // Loads the profile from a section; false, with nothing changed, when the file or the
    // section's "RegPath" is missing.
    bool LoadSettingFile(const QString& strIniFile, const QString& strSection);
    void GetSettingRecord(SettingRecord& out) const { out = record_; }

private:
    SettingRecord record_;
};

// The one instance of the run.
AppInfo& App();

} // namespace tessaline
