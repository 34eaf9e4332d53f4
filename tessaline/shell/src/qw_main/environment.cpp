#include "shell/qw_main/environment.h"

#include "shell/QW_UTIL_reg.h"
#include "shell/ShellState.h"

#include <QOperatingSystemVersion>

#include <algorithm>

namespace tessaline::QW_MAIN {

namespace {
int32_t StoredOrZero(int32_t key, const char* name) {
    int32_t v = 0;
    QW_UTIL::GetRegLongIfPresent(key, QString::fromLatin1(name), v);
    return v;
}
} // namespace

void LoadEnvironmentSettings(int32_t key) {
    ShellState& s = Shell();
    s.AutoSaveInterval = StoredOrZero(key, "AutoSaveInterval");
    s.AutoSaveElapsed = 0;
    s.LastFolder = StoredOrZero(key, "LastFolder");
    s.SystemAbend = StoredOrZero(key, "SystemAbend");
    s.AutoSaveDue = s.AutoSaveSuspended = 0;
    // Nothing holds the model when the window starts: the autosave may run from now on.
    s.BusyFlag = 0;
}

void LoadSystemVersion() {
    const auto os = QOperatingSystemVersion::current();
    Shell().OsPlatform = QStringLiteral("NT");
    // A system whose version cannot be told answers as the failed version query does.
    Shell().OsVersion = os.majorVersion() < 0
                            ? QStringLiteral("5.0")
                            : QString::number(os.majorVersion()) + u'.' +
                                  QString::number(std::max(os.minorVersion(), 0));
}

void LoadVrmlTextureFormat(int32_t key) {
    int32_t v = 0;
    QW_UTIL::GetRegLong(key, QStringLiteral("VRMLTextureFormat"), v, 0);
    Shell().VRMLTextureFormat = v;
}

} // namespace tessaline::QW_MAIN
