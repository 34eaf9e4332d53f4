#include "shapes/MDL_MAIN.h"

#include "shell/KxRegistClass.h"
#include "parts/CurrentSelection.h"
#include "shapes/ShapesState.h"
#include "shell/qw_main/app_log.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_format.h>

#include <QLocale>

#include <cerrno>
#include <cmath>
#include <limits>

namespace tessaline::MDL_MAIN {

float StringToFloat(const QString& text, float fallback) {
    bool ok = false;
    // The suite writes its numbers with '.' whatever the user's locale, so they read the same.
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    const double largest = std::numeric_limits<float>::max();
    if (ok && std::isfinite(v) && std::abs(v) <= largest)
        return static_cast<float>(v);
    // A number beyond a single's range is an overflow; anything else is not a number at all.
    const bool overflow = ok ? std::isfinite(v) : std::isinf(v);
    QW_MAIN::AppLog(QStringLiteral("Error StringToFloat() : ") +
                    (overflow ? QStringLiteral("オーバーフローしました。") : QStringLiteral("型が一致しません。")) +
                    QStringLiteral(", ") + text + QStringLiteral(", ") + QString::number(fallback));
    QW_MAIN::AppLog(QStringLiteral("Error LastDllError : ") + QString::number(errno));
    errno = 0;
    return fallback;
}

float UnitFactor(int32_t unit) {
    switch (unit) {
    case 0: return 0.001f;
    case 1: return 0.01f;
    case 2: return 1.0f;
    case 3: return 0.0254f;
    case 4: return 10.0f / 33.0f; // one shaku
    default: return 1.0f;
    }
}

QString UnitName(int32_t unit) {
    switch (unit) {
    case 0: return QStringLiteral("mm");
    case 1: return QStringLiteral("cm");
    case 2: return QStringLiteral("m");
    case 3: return QStringLiteral("inch");
    case 4: return QStringLiteral("尺");
    default: return QString();
    }
}

int32_t CurrentUnit() {
    int32_t unit = 0;
    Kxi_GetUnit(&unit);
    return unit;
}

QString ShortestText(float value) {
    // Seven significant digits at most, trailing zeros dropped: 2700 mm in metres is "2.7".
    return rt::Format(value);
}

namespace {

// One registry subkey open for the steps of a load; every failing step is logged with what it
// last read and the load goes on with the next.
class EnvironmentKey {
public:
    explicit EnvironmentKey(QString errorHead) : head_(std::move(errorHead)) {
        Kxi_RegSetDefaultRoot(1);
        key_ = Kxi_RegOpenKey("Environment");
    }
    ~EnvironmentKey() {
        if (key_)
            Kxi_RegCloseKey(key_);
    }
    EnvironmentKey(const EnvironmentKey&) = delete;
    EnvironmentKey& operator=(const EnvironmentKey&) = delete;

    bool Missing(const char* name) const { return key_ == 0 || Kxi_RegCheckValue(key_, name) != 0; }

    // A 16-bit number, written first when missing; the target keeps its value on a failure.
    void Short(const char* name, int32_t missingValue, int16_t* target) {
        if (Missing(name))
            Kxi_RegSetValueLong(key_, name, missingValue);
        int32_t v = missingValue;
        if (key_ == 0 || Kxi_RegGetValueLong(key_, name, &v) != 0) {
            Fail(QStringLiteral("レジストリを読めません。"));
            return;
        }
        lastNumber_ = v;
        if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max()) {
            Fail(QStringLiteral("オーバーフローしました。"));
            return;
        }
        if (target)
            *target = static_cast<int16_t>(v);
    }

    // A text, written first (and taken) when missing, or also when empty if emptyIsMissing; an
    // empty text that stays is left to the number conversion, which gives the fallback.
    QString Text(const char* name, const char* missingText, bool emptyIsMissing = true) {
        QString text;
        if (!Missing(name)) {
            EngineRegistry::GetValueText(key_, name, text);
        }
        if (emptyIsMissing ? text.isEmpty() : Missing(name)) {
            if (key_)
                Kxi_RegSetValueString(key_, name, missingText);
            text = QString::fromLatin1(missingText);
        }
        lastText_ = text;
        return text;
    }

    // The log line names the text and the number this load read last.
    void Fail(const QString& description) {
        QW_MAIN::AppLog(head_ + description + QStringLiteral(", ") + lastText_ +
                        QStringLiteral(", ") + QString::number(lastNumber_));
    }

    int32_t Handle() const { return key_; }

private:
    QString head_;
    int32_t key_ = 0;
    QString lastText_;
    int32_t lastNumber_ = 0;
};

} // namespace

void LoadCreateSettings() {
    EnvironmentKey env(QStringLiteral("！形状作成方法の初期化エラー ："));
    // The stored method is read but a new session always starts with creation by mouse; the
    // defaults dialog changes it for the running session.
    env.Short("ModelCreateMethod", 1, nullptr);
    Shapes().ModelCreateMethod = 1;
    env.Short("ModelDefaultHeightSW", 4, &Shapes().ModelDefaultHeightSW);
    Shapes().ModelDefaultHeight = StringToFloat(env.Text("ModelDefaultHeight", "1.0"), 1.0f);
    Shapes().WallDefaultHeight = StringToFloat(env.Text("WallDefaultHeight", "2.7"), 2.7f);
    Shapes().WallDefaultThickness = StringToFloat(env.Text("WallDefaultThickness", "0.1"), 0.1f);
    env.Short("UseDefaultOnPerse0", 1, &Shapes().UseDefaultOnPerse[0]);
    env.Short("UseDefaultOnPerse1", 1, &Shapes().UseDefaultOnPerse[1]);
    Shapes().FloorDefaultHeight = StringToFloat(env.Text("FloorDefaultHeight", "0.1"), 0.1f);
    const float f = UnitFactor(CurrentUnit());
    Shapes().ModelDefaultHeight /= f;
    Shapes().WallDefaultHeight /= f;
    Shapes().WallDefaultThickness /= f;
    Shapes().FloorDefaultHeight /= f;
}

void SaveCreateSettings() {
    const float f = UnitFactor(CurrentUnit());
    const float model = Shapes().ModelDefaultHeight * f, wall = Shapes().WallDefaultHeight * f,
                thick = Shapes().WallDefaultThickness * f, floor = Shapes().FloorDefaultHeight * f;
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    auto text = [&](const char* name, float v) {
        Kxi_RegSetValueString(key, name, ShortestText(v).toLatin1().constData());
    };
    Kxi_RegSetValueLong(key, "ModelCreateMethod", Shapes().ModelCreateMethod);
    Kxi_RegSetValueLong(key, "ModelDefaultHeightSW", Shapes().ModelDefaultHeightSW);
    text("ModelDefaultHeight", model);
    text("WallDefaultHeight", wall);
    text("WallDefaultThickness", thick);
    Kxi_RegSetValueLong(key, "UseDefaultOnPerse0", Shapes().UseDefaultOnPerse[0]);
    Kxi_RegSetValueLong(key, "UseDefaultOnPerse1", Shapes().UseDefaultOnPerse[1]);
    text("FloorDefaultHeight", floor);
    Kxi_RegCloseKey(key);
}

void LoadAllocateBase() {
    EnvironmentKey env(QStringLiteral("！配置基準位置の初期化エラー ："));
    int16_t option = CurrentSelection().BaseOption;
    env.Short("AllocateType", 1, &option);
    SetBaseOption(option);
    QW_UTIL::Vector3D position = CurrentSelection().BasePosition;
    position.z = StringToFloat(env.Text("BasePlaneZ", "0.0", false), 0);
    position.y = StringToFloat(env.Text("BasePlaneY", "0.0", false), 0);
    position.x = StringToFloat(env.Text("BasePlaneX", "0.0", false), 0);
    SetBasePosition(position);
    std::array<int16_t, 3> sides = CurrentSelection().BaseSides;
    static const char* const kNames[3] = {"BaseDir0", "BaseDir1", "BaseDir2"};
    static const char* const kMissing[3] = {"1", "-1", "1"};
    static const float kFallback[3] = {-1, 1, 1};
    for (size_t i = 0; i < 3; ++i) {
        const QString text = env.Text(kNames[i], kMissing[i], false);
        const float v = StringToFloat(text, kFallback[i]);
        if (!(std::fabs(v) < 32767.5f)) {
            env.Fail(QStringLiteral("オーバーフローしました。"));
            continue;
        }
        sides[i] = static_cast<int16_t>(std::nearbyint(v));
    }
    SetBaseSides(sides);
}

void InitShapeCreation() {
    LoadAllocateBase();
    LoadCreateSettings();
    SetSizeTiltByMouse(0);
    Kxi_SetHandleControlSW(7, 7, 0);
}

} // namespace tessaline::MDL_MAIN
