#include "output/QW_PRINT_cad.h"

#include "channel/CommandForm.h"
#include "shell/HostkitImports.h"
#include "shell/QW_UTIL_reg.h"
#include "view/MainWindow_view.h"

#include <hostkit/HostkitWire.h>
#include <kx3d/kx3d.h>
#include <qtforms/rt_convert.h>

#include <QFile>

namespace tessaline::QW_PRINT {

namespace {

constexpr int32_t kDimensionTarget = 0x1000;

bool DimensionDataExist() {
    for (int32_t view = 0; view <= 4; ++view)
        if (CommandForm::GetDimensionDataSize(view) > 0)
            return true;
    return false;
}

struct EnvironmentKey {
    int32_t key = 0;
    EnvironmentKey() {
        Kxi_RegSetDefaultRoot(1);
        key = Kxi_RegOpenKey("Environment");
    }
    ~EnvironmentKey() {
        if (key)
            Kxi_RegCloseKey(key);
    }
};

// The hide flags of the drawing from the content flags: each content left out hides its lines.
int32_t HideFlags(int32_t content) {
    int32_t hide = 0;
    if (!(content & 1))
        hide += 2;
    if (!(content & 2))
        hide += 1;
    if (!(content & 16))
        hide += 4;
    if (!(content & 32))
        hide += 8;
    if (!(content & 4))
        hide += 0x20;
    if (!(content & 8))
        hide += 0x50;
    return hide;
}

} // namespace

int32_t InitCAD2DSettings(CAD2DSettings& settings) {
    settings = CAD2DSettings{};
    const bool dimensions = DimensionDataExist();
    settings.Targets = dimensions ? 15 | kDimensionTarget : 15;
    settings.DimLineOn = dimensions ? 1 : 0;
    return 0;
}

int32_t LoadCAD2DSettings(CAD2DSettings& settings) {
    EnvironmentKey env;
    if (!env.key)
        return 0;
    QW_UTIL::GetRegLongIfPresent(env.key, QStringLiteral("CAD2DTargets"), settings.Targets);
    QW_UTIL::GetRegLongIfPresent(env.key, QStringLiteral("CAD2DDimLineOn"), settings.DimLineOn);
    QW_UTIL::GetRegLongIfPresent(env.key, QStringLiteral("CAD2DDXF"), settings.DXF);
    if (settings.DXF != 0) {
        QW_UTIL::GetRegLongIfPresent(env.key, QStringLiteral("CAD2DScale"), settings.ScaleUnit);
        QW_UTIL::GetRegLongIfPresent(env.key, QStringLiteral("CAD2DLayerName"),
                                     settings.LayerName);
        const QString value =
            QW_UTIL::GetRegString(env.key, QStringLiteral("CAD2DScaleValue"), QString(), false);
        if (!value.isEmpty())
            settings.ScaleValue = static_cast<float>(rt::Val(value));
    }
    return 0;
}

int32_t SaveCAD2DSettings(const CAD2DSettings& settings) {
    EnvironmentKey env;
    if (!env.key)
        return 0;
    Kxi_RegSetValueLong(env.key, "CAD2DTargets", settings.Targets);
    Kxi_RegSetValueLong(env.key, "CAD2DDimLineOn", settings.DimLineOn);
    Kxi_RegSetValueLong(env.key, "CAD2DDXF", settings.DXF);
    if (settings.DXF != 0) {
        Kxi_RegSetValueLong(env.key, "CAD2DScale", settings.ScaleUnit);
        Kxi_RegSetValueString(env.key, "CAD2DScaleValue",
                              QString::number(double(settings.ScaleValue)).toUtf8().constData());
        Kxi_RegSetValueLong(env.key, "CAD2DLayerName", settings.LayerName);
    }
    return 0;
}

float CAD2DScaleFactor(int32_t scaleUnit, bool dxf) {
    if (!dxf)
        return 1.0f;
    switch (scaleUnit) {
    case 0: return 1000.0f;
    case 2: return 25.4f;
    case 3: return 304.8f;
    default: return 1.0f;
    }
}

void MapElevation(int32_t viewKind, double north, int32_t& engineCode, int32_t& dimensionView) {
    static constexpr int32_t kRow[5] = {-1, 1, 3, 2, 0};
    if (viewKind < 1 || viewKind > 4) {
        engineCode = 6;
        dimensionView = viewKind;
        return;
    }
    const int32_t q = north >= -45 && north <= 45    ? 0
                      : north > 45 && north <= 135   ? 1
                      : north > -135 && north < -45 ? 3
                                                     : 2;
    const int32_t k = (kRow[viewKind] + q) % 4;
    static constexpr int32_t kCodes[4] = {4, 2, 3, 1}, kViews[4] = {4, 1, 3, 2};
    engineCode = kCodes[k];
    dimensionView = kViews[k];
}

int32_t ExportCAD2D(const QString& path, int32_t part, int32_t layer, int32_t viewKind,
                    const CAD2DSettings& settings) {
    const QString file =
        path.isEmpty() ? QString::fromStdString(dodizod::FieldText(settings.FileName[0])) : path;
    static auto create = HOSTKIT_FN(CreateWireData);
    static auto write = HOSTKIT_FN(OutputWireDataToDXF);
    static auto destroy = HOSTKIT_FN(DeleteWireData);
    if (!create || !write || !destroy || file.isEmpty())
        return -1;
    const bool dxf = settings.DXF != 0;
    WireDxfOptions options;
    options.format = dxf ? 0 : 1;
    options.layerBits = dxf && settings.LayerName == 1 ? 1 : 0;
    options.mask = 1;
    options.scale = CAD2DScaleFactor(settings.ScaleUnit, dxf);
    int32_t code = 0, dimensionView = 0;
    MapElevation(viewKind, MainWindow::GetDirection(), code, dimensionView);
    int32_t handle = 0;
    int32_t result = create(part, layer, code, HideFlags(settings.Targets), 12, &handle);
    if (result != 0)
        return result;
    result = write(handle, QFile::encodeName(file).constData(), &options);
    destroy(handle);
    return result;
}

} // namespace tessaline::QW_PRINT
