/*
 * Reads and writes single values under an already open registry key, with defaults for missing
 * ones. The caller opens and closes the key; a zero from the engine's check means that the value
 * exists.
 */
#include "shell/QW_UTIL_reg.h"

#include "shell/KxRegistClass.h"

#include <kx3d/kx3d.h>

namespace tessaline::QW_UTIL {

// Reading can write: a missing value is first created with the default, and the read that follows
// then delivers it. The result is the engine's code for that read, not the value.
int32_t GetRegLong(int32_t key, const QString& name, int32_t& value, int32_t def) {
    const QByteArray n = name.toUtf8();
    if (Kxi_RegCheckValue(key, n.constData()) != 0)
        Kxi_RegSetValueLong(key, n.constData(), def);
    return Kxi_RegGetValueLong(key, n.constData(), &value);
}

QString GetRegString(int32_t key, const QString& name, const QString& def, bool writeDefault) {
    const QByteArray n = name.toUtf8();
    if (Kxi_RegCheckValue(key, n.constData()) == 0) {
        QString text;
        if (EngineRegistry::GetValueText(key, n.constData(), text) == 0)
            return text;
    }
    // A value that exists but cannot be read is replaced too when the caller asks for writing.
    if (writeDefault)
        Kxi_RegSetValueString(key, n.constData(), def.toUtf8().constData());
    return def;
}

// Unlike GetRegLong this creates nothing, and a missing value leaves the caller's variable as it
// was.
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
