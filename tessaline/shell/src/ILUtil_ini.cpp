// The settings-file readers over the private-profile reader: what a Windows caller with a
// 512-character ANSI buffer sees.
#include "shell/ILUtil_ini.h"

#include "shell/ShellState.h"

#include <tlos/profile.h>

#include <QFileInfo>

#include <memory>
#include <string>

namespace tessaline::ILUtil {

// The settings file the readers use.
struct IniFileValues {
    QString path;
    // The file read once while a HeldIniFile lives, and the path it was read from.
    std::unique_ptr<platform::IniFileView> held;
    QString heldPath;
};

namespace {
constexpr uint32_t kBuffer = 512;
IniFileValues& Ini() {
    return Made(Shell().IniFile);
}
std::string Utf8(const QString& s) {
    return s.toStdString();
}
const platform::IniFileView* Held() {
    const IniFileValues& ini = Ini();
    return ini.held && ini.heldPath == ini.path ? ini.held.get() : nullptr;
}
} // namespace

HeldIniFile::HeldIniFile() {
    IniFileValues& ini = Ini();
    ini.held = std::make_unique<platform::IniFileView>(Utf8(ini.path));
    ini.heldPath = ini.path;
}

HeldIniFile::~HeldIniFile() {
    Ini().held.reset();
    Ini().heldPath.clear();
}

bool OpenIniFile(const QString& path) {
    Ini().path = path;
    return !path.isEmpty() && QFileInfo::exists(path);
}

void ResetIniForTests() {
    Ini().path.clear();
}

bool ReadIniList(const QString& section, const QString& key) {
    if (Ini().path.isEmpty())
        return false;
    char buf[kBuffer] = {};
    const std::string file = Utf8(Ini().path), s = Utf8(section), k = Utf8(key);
    uint32_t n = 0;
    if (section.isEmpty())
        n = platform::GetPrivateProfileString(nullptr, nullptr, "", buf, kBuffer, file.c_str());
    else if (key.isEmpty())
        n = platform::GetPrivateProfileString(s.c_str(), nullptr, "", buf, kBuffer, file.c_str());
    else
        n = platform::GetPrivateProfileString(s.c_str(), k.c_str(), "", buf, kBuffer,
                                              file.c_str());
    return n > 0;
}

int32_t GetIniInt(const QString& section, const QString& key, int32_t def) {
    if (const platform::IniFileView* held = Held())
        return held->GetInt(Utf8(section), Utf8(key), def);
    return platform::GetPrivateProfileInt(Utf8(section).c_str(), Utf8(key).c_str(), def,
                                          Utf8(Ini().path).c_str());
}

QString GetIniString(const QString& section, const QString& key, const QString& def) {
    // The value as a 512-byte ANSI buffer holds it (511 CP932 bytes), cut at its first NUL.
    const platform::IniFileView* held = Held();
    const std::string v = held ? held->GetString(Utf8(section), Utf8(key), Utf8(def), kBuffer)
                               : platform::IniGetString(Utf8(Ini().path), Utf8(section),
                                                        Utf8(key), Utf8(def), kBuffer);
    return TrimAtNull(QString::fromStdString(v));
}

QString TrimAtNull(const QString& text) {
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

} // namespace tessaline::ILUtil

template <>
void tessaline::StateDeleter<tessaline::ILUtil::IniFileValues>::operator()(
    tessaline::ILUtil::IniFileValues* p) const {
    delete p;
}
