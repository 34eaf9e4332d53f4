/*
 * Finds plug-ins and wizards by id through the engine and sets the two menu switches from the
 * registry. The menu flags come from counting each list and passing the outcome to Switch, which
 * stores and returns the setting. The engine's default root is shared state, so the helpers set it
 * before opening a key.
 */
#include "shell/QW_WIZ.h"

#include "shell/KxRegistClass.h"
#include "shell/QW_UTIL_reg.h"
#include "shell/ShellState.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_convert.h>

#include <cmath>
#include <limits>

namespace tessaline::QW_WIZ {

namespace {
// The id leads to a name and the name to the program path. Only the name decides success; on false
// both output strings keep their old contents.
template <typename NameOf, typename PathOf>
bool Lookup(int32_t id, QString& name, QString& program, NameOf nameOf, PathOf pathOf) {
    char n[1024] = {}, p[1024] = {};
    if (nameOf(id, n) < 0 || n[0] == '\0')
        return false;
    // Forces an end on the text, so a name filling all 1024 bytes can't be read past the buffer.
    n[sizeof n - 1] = '\0';
    pathOf(n, p);
    p[sizeof p - 1] = '\0';
    name = QString::fromUtf8(n);
    program = QString::fromUtf8(p);
    return true;
}

int32_t ListRoot() {
    return KxRegist().CurrentVersion().isEmpty() ? 1 : 0;
}

// The count of a list (0 when missing; nothing is created).
int32_t ListCount(const char* key, const char* value) {
    Kxi_RegSetDefaultRoot(ListRoot());
    int32_t n = 0;
    if (Kxi_RegCheckKey(key) == 0) {
        const int32_t k = Kxi_RegOpenKey(key);
        if (k) {
            QW_UTIL::GetRegLongIfPresent(k, QString::fromLatin1(value), n);
            Kxi_RegCloseKey(k);
        }
    }
    // Puts the root back to 1, as ListRoot may have chosen 0 and later key openings would
    // otherwise inherit it.
    Kxi_RegSetDefaultRoot(1);
    return n;
}

// off: written 0; otherwise created as 1 when missing. The switch as it then stands.
int32_t Switch(const char* name, bool off) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    if (!key)
        return 0;
    const QString n = QString::fromLatin1(name);
    int32_t v = 0;
    if (off)
        QW_UTIL::SetRegLong(key, n, 0);
    // The default 1 applies only to a missing value, so a 0 just written is read back as 0.
    QW_UTIL::GetRegLong(key, n, v, 1);
    Kxi_RegCloseKey(key);
    return v;
}

} // namespace

bool GetPlugInInfoById(int32_t id, QString& name, QString& program) {
    // The engine reads its table afresh at the first-entry call.
    int32_t count = 0;
    Kxi_GetPlugInFirstNum(&count);
    return Lookup(id, name, program, Kxi_GetPlugInName, Kxi_GetPlugInExePathforName);
}
bool GetWizardInfoById(int32_t id, QString& name, QString& program) {
    int32_t count = 0;
    // The count goes unused; the call must still precede the lookup, as for plug-ins.
    Kxi_GetWizardFirstNum(&count);
    return Lookup(id, name, program, Kxi_GetWizardName, Kxi_GetWizardExePathforName);
}

void InitWizardMenuFlags() {
    // A missing list counts as 0, which turns the plug-in switch off but leaves the wizard switch
    // as stored, or created as 1.
    Shell().WizardMenuSwitch = Switch("WizardMenuShow", ListCount("WIZARD", "WizardNum") < 0);
    Shell().PluginMenuShow = Switch("PluginMenuShow", ListCount("PLUGIN", "PluginNum") < 1);
}

int32_t WizardIdOfText(const QString& text) {
    const double number = rt::Val(text);
    // The bounds lie half a unit outside the integer range because CLng rounds: 2147483647.4 still
    // fits, while 2147483647.5 would overflow and gives 0.
    constexpr double lowest = std::numeric_limits<int32_t>::min() - 0.5;
    constexpr double highest = std::numeric_limits<int32_t>::max() + 0.5;
    if (!std::isfinite(number) || number <= lowest || number >= highest)
        return 0;
    return rt::CLng(number);
}

} // namespace tessaline::QW_WIZ
