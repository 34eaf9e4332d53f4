#include "shell/QW_UTIL_reg.h"

#include <kx3d/kx3d.h>

namespace tessaline::QW_UTIL {

int32_t GetRegLong(int32_t key, const QString& name, int32_t& value, int32_t def) {
    const QByteArray n = name.toUtf8();
    if (Kxi_RegCheckValue(key, n.constData()) != 0)
        Kxi_RegSetValueLong(key, n.constData(), def);
    return Kxi_RegGetValueLong(key, n.constData(), &value);
}

int32_t GetRegString(int32_t key, const QString& name, QString& value, const QString& def) {
    const QByteArray n = name.toUtf8();
    if (Kxi_RegCheckValue(key, n.constData()) != 0)
        Kxi_RegSetValueString(key, n.constData(), def.toUtf8().constData());
    char buf[1024] = {};
    int32_t r = Kxi_RegGetValueString(key, n.constData(), buf);
    value = QString::fromUtf8(buf);
    return r;
}

bool GetRegLongIfPresent(int32_t key, const QString& name, int32_t& value) {
    const QByteArray n = name.toUtf8();
    if (Kxi_RegCheckValue(key, n.constData()) != 0)
        return false;
    Kxi_RegGetValueLong(key, n.constData(), &value);
    return true;
}

void SetRegLong(int32_t key, const QString& name, int32_t value) {
    Kxi_RegSetValueLong(key, name.toUtf8().constData(), value);
}

} // namespace tessaline::QW_UTIL
