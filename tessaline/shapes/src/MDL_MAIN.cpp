#include "shapes/MDL_MAIN.h"

#include "shell/qw_main/app_log.h"

#include <cerrno>

namespace tessaline::MDL_MAIN {
float StringToFloat(const QString& text, float fallback) {
    bool ok = false;
    const float v = text.trimmed().toFloat(&ok);
    if (ok)
        return v;
    QW_MAIN::AppLog(QStringLiteral("Error StringToFloat() : 型が一致しません。, ") + text +
                    QStringLiteral(", ") + QString::number(fallback));
    QW_MAIN::AppLog(QStringLiteral("Error LastDllError : ") + QString::number(errno));
    return fallback;
}
} // namespace tessaline::MDL_MAIN
