#include "shell/QW_WIZ.h"

#include <kx3d/kx3d.h>

namespace tessaline::QW_WIZ {

namespace {
template <typename NameOf, typename PathOf>
bool Lookup(int32_t id, QString& name, QString& program, NameOf nameOf, PathOf pathOf) {
    char n[1024] = {}, p[1024] = {};
    if (nameOf(id, n) < 0 || n[0] == '\0')
        return false;
    n[sizeof n - 1] = '\0';
    pathOf(n, p);
    p[sizeof p - 1] = '\0';
    name = QString::fromUtf8(n);
    program = QString::fromUtf8(p);
    return true;
}
} // namespace

bool GetPlugInInfoById(int32_t id, QString& name, QString& program) {
    return Lookup(id, name, program, Kxi_GetPlugInName, Kxi_GetPlugInExePathforName);
}
bool GetWizardInfoById(int32_t id, QString& name, QString& program) {
    return Lookup(id, name, program, Kxi_GetWizardName, Kxi_GetWizardExePathforName);
}

} // namespace tessaline::QW_WIZ
