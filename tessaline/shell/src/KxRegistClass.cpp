#include "shell/KxRegistClass.h"

#include "kx3d/kx3d.h"
#include "shell/AppFolders.h"
#include "shell/AppInfo.h"
#include "shell/QW_UTIL.h"
#include "shell/ShellState.h"
#include "tlos/acp.h"
#include "tlos/registry.h"

#include <QDate>
#include <QDir>
#include <QTime>

namespace tessaline {

namespace EngineRegistry {

namespace {
// The engine fills text buffers of its usual capacity.
constexpr int kTextBuffer = 1024;

QByteArray U8(const QString& s) { return s.toUtf8(); }

bool ReadIn(int32_t root, const QString& subkey, const QString& name, int32_t* longOut,
            QString* textOut) {
    Kxi_RegSetDefaultRoot(root);
    bool found = false;
    if (Kxi_RegCheckKey(U8(subkey).constData()) == 0) {
        int32_t key = Kxi_RegOpenKey(U8(subkey).constData());
        if (key != 0 && Kxi_RegCheckValue(key, U8(name).constData()) == 0) {
            if (longOut) {
                found = Kxi_RegGetValueLong(key, U8(name).constData(), longOut) == 0;
            } else {
                GetValueText(key, U8(name).constData(), *textOut);
                found = true;
            }
        }
        if (key != 0) Kxi_RegCloseKey(key);
    }
    return found;
}

bool Read(int32_t firstRoot, const QString& subkey, const QString& name, int32_t* longOut,
          QString* textOut, bool tryOtherRoot) {
    bool found = ReadIn(firstRoot, subkey, name, longOut, textOut);
    if (!found && tryOtherRoot) found = ReadIn(firstRoot == 0 ? 1 : 0, subkey, name, longOut, textOut);
    Kxi_RegSetDefaultRoot(1);
    return found;
}
} // namespace

QString TrimBlanks(const QString& text) {
    int b = 0, e = int(text.size());
    while (b < e && text[b] == QLatin1Char(' ')) ++b;
    while (e > b && text[e - 1] == QLatin1Char(' ')) --e;
    return text.mid(b, e - b);
}

int32_t GetValueTextAsStored(int32_t key, const char* name, QString& text) {
    char buf[kTextBuffer] = {};
    const int32_t status = Kxi_RegGetValueString(key, name, buf);
    buf[sizeof buf - 1] = '\0';
    text = QString::fromUtf8(buf);
    return status;
}

int32_t GetValueText(int32_t key, const char* name, QString& text) {
    const int32_t status = GetValueTextAsStored(key, name, text);
    text = TrimBlanks(text);
    return status;
}

bool ReadLong(int32_t firstRoot, const QString& subkey, const QString& name, int32_t& value,
              bool tryOtherRoot) {
    int32_t v = value;
    bool found = Read(firstRoot, subkey, name, &v, nullptr, tryOtherRoot);
    if (found) value = v;
    return found;
}

bool ReadString(int32_t firstRoot, const QString& subkey, const QString& name, QString& value,
                bool tryOtherRoot) {
    QString v;
    bool found = Read(firstRoot, subkey, name, nullptr, &v, tryOtherRoot);
    if (found) value = v;
    return found;
}

void WriteLong(const QString& subkey, const QString& name, int32_t value) {
    Kxi_RegSetDefaultRoot(1);
    int32_t key = Kxi_RegOpenKey(U8(subkey).constData());
    if (key == 0) return;
    Kxi_RegSetValueLong(key, U8(name).constData(), value);
    Kxi_RegCloseKey(key);
}

void WriteString(const QString& subkey, const QString& name, const QString& value) {
    Kxi_RegSetDefaultRoot(1);
    int32_t key = Kxi_RegOpenKey(U8(subkey).constData());
    if (key == 0) return;
    Kxi_RegSetValueString(key, U8(name).constData(), U8(value).constData());
    Kxi_RegCloseKey(key);
}

int32_t ReadLongSeeded(const QString& subkey, const QString& name, int32_t def) {
    int32_t v = def;
    if (!ReadLong(1, subkey, name, v)) {
        WriteLong(subkey, name, def);
        v = def;
        ReadLong(1, subkey, name, v);
    }
    return v;
}

QString ReadStringSeeded(const QString& subkey, const QString& name, const QString& def) {
    QString v = def;
    if (!ReadString(1, subkey, name, v)) {
        WriteString(subkey, name, def);
        v = def;
        ReadString(1, subkey, name, v);
    }
    return v;
}

} // namespace EngineRegistry

namespace {
// A folder that is not set stays empty: with a "/" it would name the filesystem root.
QString WithSlash(QString s) {
    if (!s.isEmpty() && !s.endsWith(QLatin1Char('/')) && !s.endsWith(QLatin1Char('\\'))) s += QLatin1Char('/');
    return s;
}
QByteArray U8(const QString& s) { return s.toUtf8(); }
// The subkey name buffer of the key listing, in bytes of the system code page with its NUL.
constexpr std::size_t kEnumNameBytes = 255;
// A date or time in the forms "yyyy/mm/dd" and "hh:mm:ss"; a text that reads as neither stays.
QString DateText(const QString& text) {
    for (const char* f : {"yyyy/M/d", "yyyy-M-d", "yyyy.M.d"}) {
        const QDate d = QDate::fromString(text.trimmed(), QString::fromLatin1(f));
        if (d.isValid())
            return d.toString(QStringLiteral("yyyy/MM/dd"));
    }
    return text;
}
QString TimeText(const QString& text) {
    for (const char* f : {"H:m:s", "H:m"}) {
        const QTime t = QTime::fromString(text.trimmed(), QString::fromLatin1(f));
        if (t.isValid())
            return t.toString(QStringLiteral("HH:mm:ss"));
    }
    return text;
}
} // namespace


KxRegistClass::KxRegistClass() {
    // The engine learns the product key with the product; ours is fixed here.
    Kxi_RegSetPath(U8(regPath_).constData());
}

void KxRegistClass::SetRegPath(const QString& path) {
    regPath_ = path;
    Kxi_RegSetPath(U8(path).constData());
    ForgetCachedValues();
}

// The cached answers were read below the product key selected then.
void KxRegistClass::ForgetCachedValues() {
    for (QString* cache : {&installDir_, &programDir_, &dataDir_, &favoriteDir_, &appDataDir_,
                           &currentVersion_, &userVersion_})
        cache->clear();
}

QString KxRegistClass::ReadCachedValue(int32_t root, const QString& subkey, const QString& name,
                                       QString& cache) {
    if (!cache.isEmpty()) return cache;
    QString v;
    cache = EngineRegistry::ReadString(root, subkey, name, v) ? v : QString();
    return cache;
}

QString KxRegistClass::FolderWithFallback(const QString& name, QString& cache) {
    if (!cache.isEmpty()) return cache;
    QString v = ReadCachedValue(0, QStringLiteral("Directories"), name, cache);
    if (v.isEmpty()) {
        cache.clear();
        v = ReadCachedValue(1, QStringLiteral("Directories"), name, cache);
    }
    cache = WithSlash(v);
    return cache;
}

QString KxRegistClass::MachineFolder(const QString& name, QString& cache) {
    if (!cache.isEmpty()) return cache;
    QString v = ReadCachedValue(0, QStringLiteral("Directories"), name, cache);
    if (!v.isEmpty()) {
        const QString longForm = QW_UTIL::GetLongPathName(v);
        if (!longForm.isEmpty())
            v = longForm;
    }
    cache = WithSlash(v);
    return cache;
}

QString KxRegistClass::InstallDir() { return FolderWithFallback(QStringLiteral("InstallDir"), installDir_); }
QString KxRegistClass::ProgramDir() { return FolderWithFallback(QStringLiteral("ProgramDir"), programDir_); }
QString KxRegistClass::DataDir() { return MachineFolder(QStringLiteral("CommonDataDir"), dataDir_); }
QString KxRegistClass::FavoriteDir() { return MachineFolder(QStringLiteral("FavoriteDir"), favoriteDir_); }

QString KxRegistClass::AppDataDir() {
    if (!appDataDir_.isEmpty()) return appDataDir_;
    if (!useAppInfo_) {
        appDataDir_ = LocalAppDataFolder();
        return appDataDir_;
    }
    // The profile names its folder below the user's local application-data folder.
    AppInfo::SettingRecord profile;
    App().GetSettingRecord(profile);
    QString folder = profile.AppDataPath;
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    appDataDir_ = WithSlash(QDir::cleanPath(UserLocalAppDataFolder() + folder));
    QDir().mkpath(appDataDir_);
    return appDataDir_;
}

void KxRegistClass::SetUseAppInfo(bool use) {
    useAppInfo_ = use;
    appDataDir_.clear();
}

void KxRegistClass::SetProductCode(int32_t code) {
    lastStatus_ = Kxi_RegSetProductCode(QByteArray::number(code).constData());
    ForgetCachedValues();
    InitUserDirInfo();
    InitPalettePath();
}

QString KxRegistClass::CurrentVersion() {
    return ReadCachedValue(0, QStringLiteral("VersionInfo"), QStringLiteral("CurrentVersion"),
                           currentVersion_);
}

QString KxRegistClass::UserVersion() {
    return ReadCachedValue(1, QStringLiteral("VersionInfo"), QStringLiteral("Version"), userVersion_);
}

void KxRegistClass::SetUserVersion(const QString& version) {
    EngineRegistry::WriteString(QStringLiteral("VersionInfo"), QStringLiteral("Version"), version);
    userVersion_ = version;
}

int32_t KxRegistClass::GetWlakParamCustom(int32_t& height, int32_t& direct, int32_t& sight,
                                          int32_t& threshold) {
    Kxi_RegSetDefaultRoot(1);
    int32_t status = Kxi_RegCheckKey("WalkParam");
    if (status != 0) return status;
    int32_t key = Kxi_RegOpenKey("WalkParam");
    Kxi_RegGetValueLong(key, "Heiht", &height);
    Kxi_RegGetValueLong(key, "direct", &direct);
    Kxi_RegGetValueLong(key, "Sihgt", &sight);
    Kxi_RegGetValueLong(key, "threshold", &threshold);
    Kxi_RegCloseKey(key);
    return 0;
}

int32_t KxRegistClass::SetWlakParamCustom(int32_t height, int32_t direct, int32_t sight,
                                          int32_t threshold) {
    Kxi_RegSetDefaultRoot(1);
    int32_t key = Kxi_RegOpenKey("WalkParam");
    if (key == 0) return -1;
    lastStatus_ = Kxi_RegSetValueLong(key, "Heiht", height);
    Kxi_RegSetValueLong(key, "direct", direct);
    Kxi_RegSetValueLong(key, "Sihgt", sight);
    Kxi_RegSetValueLong(key, "threshold", threshold);
    Kxi_RegCloseKey(key);
    return 0;
}

uint32_t KxRegistClass::OpenReg(int32_t root, const QString& keyPath) {
    platform::HKEY h = 0;
    platform::HKEY base = root == 0 ? platform::HKEY_LOCAL_MACHINE : platform::HKEY_CURRENT_USER;
    platform::REGSAM sam = root == 0 ? platform::KEY_QUERY_VALUE : platform::KEY_ALL_ACCESS;
    if (platform::RegOpenKeyEx(base, U8(keyPath).constData(), 0, sam, &h) != platform::ERROR_SUCCESS)
        return 0;
    return h;
}

bool KxRegistClass::GetReg(uint32_t key, const QString& name, int32_t& type, QString& text,
                           int32_t& value) {
    platform::DWORD t = 0, size = 0;
    QByteArray n = U8(name);
    if (platform::RegQueryValueEx(key, n.constData(), nullptr, &t, nullptr, &size) !=
        platform::ERROR_SUCCESS)
        return false;
    type = int32_t(t);
    if (t == platform::REG_SZ) {
        char buf[1024];
        platform::DWORD cap = sizeof buf;
        if (platform::RegQueryValueEx(key, n.constData(), nullptr, &t,
                                      reinterpret_cast<platform::BYTE*>(buf), &cap) !=
            platform::ERROR_SUCCESS)
            return false;
        text = QString::fromUtf8(buf, int(qstrnlen(buf, cap)));
        return true;
    }
    if (t == platform::REG_DWORD) {
        int32_t v = 0;
        platform::DWORD cap = 4;
        if (platform::RegQueryValueEx(key, n.constData(), nullptr, &t,
                                      reinterpret_cast<platform::BYTE*>(&v), &cap) !=
            platform::ERROR_SUCCESS)
            return false;
        value = v;
        return true;
    }
    return false;
}

int32_t KxRegistClass::CloseReg(uint32_t key) { return platform::RegCloseKey(key); }

int32_t KxRegistClass::EnumKeys(int32_t, const QString& keyPath, QStringList& names) {
    platform::HKEY h = 0;
    if (platform::RegOpenKeyEx(platform::HKEY_LOCAL_MACHINE, U8(keyPath).constData(), 0,
                               platform::KEY_ENUMERATE_SUB_KEYS | platform::KEY_QUERY_VALUE,
                               &h) != platform::ERROR_SUCCESS)
        return 0;
    int32_t count = 0;
    for (platform::DWORD i = 0;; ++i) {
        // Room for any key name (255 characters of up to four bytes each here), so that a long
        // name is cut as the name buffer of the system code page cuts it, rather than ending
        // the list there.
        char buf[4 * 255 + 1];
        platform::DWORD size = sizeof buf;
        if (platform::RegEnumKeyEx(h, i, buf, &size, nullptr, nullptr, nullptr, nullptr) !=
            platform::ERROR_SUCCESS)
            break;
        std::string name(buf, size);
        if (acp::EncodedLength(name) > kEnumNameBytes - 1) {
            char cut[kEnumNameBytes];
            acp::CopyToBuffer(name, cut, sizeof cut);
            name = acp::DecodeToNul(cut, sizeof cut);
        }
        names << QString::fromStdString(name);
        ++count;
    }
    platform::RegCloseKey(h);
    return count;
}

void KxRegistClass::InitUserDirInfo() {
    const QString info = QStringLiteral("VersionInfo");
    QString machineDate, machineTime;
    const bool machineDated =
        EngineRegistry::ReadString(0, info, QStringLiteral("InstallDate"), machineDate);
    const bool machineTimed =
        EngineRegistry::ReadString(0, info, QStringLiteral("InstallTime"), machineTime);
    QString userDate = QStringLiteral("1000/01/01");
    QString userTime = QStringLiteral("00:00:00");
    const bool userDated =
        EngineRegistry::ReadString(1, info, QStringLiteral("InstallDate"), userDate);
    const bool userTimed =
        EngineRegistry::ReadString(1, info, QStringLiteral("InstallTime"), userTime);
    // Where the installer left no stamp, the moment of the user's first start stands for the
    // installation from then on: today's date and time at every start would count as a new
    // installation each time and drop the folders the user chose for the palettes.
    if (!machineDated)
        machineDate = userDated ? userDate
                                : QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    if (!machineTimed)
        machineTime = userTimed ? userTime
                                : QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    // The texts are compared as text: an installer's "2024/1/5" against the user's copy
    // "2024/01/05" would count as newer at every start and drop the user's folders each time.
    machineDate = DateText(machineDate);
    machineTime = TimeText(machineTime);
    userDate = DateText(userDate);
    userTime = TimeText(userTime);
    if (machineDate > userDate || machineTime > userTime) {
        Kxi_RegSetDefaultRoot(1);
        Kxi_RegDeleteKey("Directories");
    }
    EngineRegistry::WriteString(info, QStringLiteral("InstallDate"), machineDate);
    EngineRegistry::WriteString(info, QStringLiteral("InstallTime"), machineTime);
}

void KxRegistClass::InitPalettePath() {
    InitPalettePathEach(QStringLiteral("PartsLibDir"));
    InitPalettePathEach(QStringLiteral("TextureLibDir"));
    InitPalettePathEach(QStringLiteral("ColorLibDir"));
}

void KxRegistClass::InitPalettePathEach(const QString& baseName) {
    QString list[11];
    int counted = 0;
    Kxi_RegSetDefaultRoot(1);
    if (Kxi_RegCheckKey("Directories") == 0) {
        int32_t key = Kxi_RegOpenKey("Directories");
        for (int i = 0; i <= 10; ++i) {
            QByteArray name = U8(baseName + QString::number(i));
            if (Kxi_RegCheckValue(key, name.constData()) != 0) continue;
            EngineRegistry::GetValueText(key, name.constData(), list[i]);
            if (!list[i].isEmpty())
                ++counted;
            else
                Kxi_RegDeleteValue(key, name.constData());
        }
        Kxi_RegCloseKey(key);
        if (counted > 0) return;
    }
    counted = 0;
    Kxi_RegSetDefaultRoot(0);
    if (Kxi_RegCheckKey("Directories") == 0) {
        int32_t key = Kxi_RegOpenKey("Directories");
        for (int i = 0; i <= 9; ++i) {
            QByteArray name = U8(baseName + QString::number(i));
            if (Kxi_RegCheckValue(key, name.constData()) != 0) continue;
            EngineRegistry::GetValueText(key, name.constData(), list[i]);
            ++counted;
        }
        Kxi_RegCloseKey(key);
    }
    Kxi_RegSetDefaultRoot(1);
    int32_t key = Kxi_RegOpenKey("Directories");
    for (int i = 0; i < counted; ++i)
        Kxi_RegSetValueString(key, U8(baseName + QString::number(i)).constData(),
                              U8(list[i]).constData());
    if (key != 0) Kxi_RegCloseKey(key);
}

KxRegistClass& KxRegist() {
    return Made(Shell().Settings);
}

} // namespace tessaline

template <>
void tessaline::StateDeleter<tessaline::KxRegistClass>::operator()(
    tessaline::KxRegistClass* p) const {
    delete p;
}
