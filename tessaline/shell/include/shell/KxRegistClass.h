// The main program's single settings object: the program's folders, version and user
// information and the custom walk parameters, read from the registry below the product key.
//
// Root 0 is the machine-wide root (written by the installer, only read here), root 1 the
// current user's (read and written, and the default that every member selects again before it
// returns). Folder getters cache their answer until another product or key path is selected,
// and end it with "/" (one that is not set stays empty).
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace tessaline {

class KxRegistClass {
public:
    static constexpr int32_t kProductCode = 10422;
    // Value types GetReg reports.
    static constexpr int32_t kTypeString = 1;
    static constexpr int32_t kTypeLong = 4;

    KxRegistClass();

    QString RegPath() const { return regPath_; }
    void SetRegPath(const QString& path);
    QString InstallDir();
    QString DataDir();
    QString FavoriteDir();
    QString AppDataDir();
    // Selects the product in the engine, then runs the first-start check and seeds the palette
    // folder lists.
    void SetProductCode(int32_t code);
    QString ProgramDir();
    QString CurrentVersion();
    QString UserVersion();
    void SetUserVersion(const QString& version);
    // 0 when the "WalkParam" key exists and the four values were read; otherwise nonzero and
    // the arguments stay as they were.
    int32_t GetWlakParamCustom(int32_t& height, int32_t& direct, int32_t& sight,
                               int32_t& threshold);
    int32_t SetWlakParamCustom(int32_t height, int32_t direct, int32_t sight, int32_t threshold);

    // Direct registry access with key paths below the roots (root 0 machine, 1 user).
    uint32_t OpenReg(int32_t root, const QString& keyPath);
    bool GetReg(uint32_t key, const QString& name, int32_t& type, QString& text, int32_t& value);
    int32_t CloseReg(uint32_t key);
    int32_t EnumKeys(int32_t root, const QString& keyPath, QStringList& names);

    void InitUserDirInfo();
    void InitPalettePath();
    void InitPalettePathEach(const QString& baseName);

    // Makes AppDataDir answer the installation profile's folder (AppInfo) below the user's
    // local application-data folder, made when missing.
    void SetUseAppInfo(bool use);

    int32_t LastStatus() const { return lastStatus_; }

private:
    void ForgetCachedValues();
    QString ReadCachedValue(int32_t root, const QString& subkey, const QString& name,
                            QString& cache);
    QString FolderWithFallback(const QString& name, QString& cache);
    QString MachineFolder(const QString& name, QString& cache);

    QString regPath_ = QStringLiteral("Software\\Vardello\\3D Tessalux");
    QString installDir_, programDir_, dataDir_, favoriteDir_, appDataDir_;
    QString currentVersion_, userVersion_;
    bool useAppInfo_ = false;
    int32_t lastStatus_ = 0;
};

// The one settings object of the run.
KxRegistClass& KxRegist();

// The engine's registry helpers with the reading order of the main program: a value is read
// from the named root, then from the other one when it is missing there; root 1 is selected
// again afterwards, also when nothing was found.
namespace EngineRegistry {
bool ReadLong(int32_t firstRoot, const QString& subkey, const QString& name, int32_t& value,
              bool tryOtherRoot = false);
bool ReadString(int32_t firstRoot, const QString& subkey, const QString& name, QString& value,
                bool tryOtherRoot = false);
void WriteLong(const QString& subkey, const QString& name, int32_t value);
void WriteString(const QString& subkey, const QString& name, const QString& value);
// A self-seeding read of the user root: a missing value is written with the default first.
int32_t ReadLongSeeded(const QString& subkey, const QString& name, int32_t def);
QString ReadStringSeeded(const QString& subkey, const QString& name, const QString& def);
// The text the engine put into a string buffer, without blanks at either end.
QString TrimBlanks(const QString& text);
// A text value of an open key as every reader takes it: through a buffer of the engine's usual
// capacity, without blanks at either end (empty when the read fails). The engine's status.
int32_t GetValueText(int32_t key, const char* name, QString& text);
// The same read with the blanks at its ends kept, for a value whose blanks may be its own (a
// folder name).
int32_t GetValueTextAsStored(int32_t key, const char* name, QString& text);
} // namespace EngineRegistry

} // namespace tessaline
