#include "output/QW_PRINT_cad.h"

#include "channel/CommandForm.h"
#include "channel/CommandForm_nwid.h"
#include "channel/CommandForm_pending.h"
#include "shell/HostkitImports.h"
#include "shell/QW_UTIL_reg.h"
#include "view/MainWindow_view.h"
#include "view/qw_main/units.h"

#include <hostkit/HostkitWire.h>
#include <kx3d/kx3d.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_format.h>

#include <QFile>


namespace tessaline::QW_PRINT {

namespace {

constexpr int32_t kDimensionTarget = 0x1000;
// The content bit of the parts that are no part of a floor-plan house: furniture and
// everything a model made here holds.
constexpr int32_t kPlainPartsTarget = 0x20;

} // namespace

int32_t InitCAD2DSettings(CAD2DSettings& settings) {
    settings = CAD2DSettings{};
    const bool dimensions = DimensionDataExist();
    settings.Targets = dimensions ? 15 | kDimensionTarget : 15;
    // The house's own contents draw nothing of a model without a floor-plan house: its parts
    // are what it has to draw.
    if (CommandForm::FindWizardIndex(2, -1) == -1)
        settings.Targets |= kPlainPartsTarget;
    settings.DimLineOn = dimensions ? 1 : 0;
    return 0;
}

int32_t LoadCAD2DSettings(CAD2DSettings& settings) {
    EnvironmentKey env;
    if (!env.key)
        return 0;
    // Each value that is stored is taken as it stands: the dialog shows no unit for one outside
    // its list, and the writer draws such a unit at factor 1.
    auto read = [&](const char* name, int32_t& field) {
        QW_UTIL::GetRegLongIfPresent(env.key, QString::fromLatin1(name), field);
    };
    read("CAD2DTargets", settings.Targets);
    read("CAD2DDimLineOn", settings.DimLineOn);
    read("CAD2DDXF", settings.DXF);
    if (settings.DXF != 0) {
        read("CAD2DScale", settings.ScaleUnit);
        read("CAD2DLayerName", settings.LayerName);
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
                              rt::Format(settings.ScaleValue).toUtf8().constData());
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

WireDxfOptions CAD2DDxfOptions(const CAD2DSettings& settings) {
    const bool dxf = settings.DXF != 0;
    WireDxfOptions options;
    options.format = dxf ? 0 : 1;
    options.layerBits = dxf && settings.LayerName == 1 ? 1 : 0;
    options.mask = 1;
    // The factor is the unit's length in millimetres, the drawing's own unit, and the writer
    // multiplies every coordinate by its scale: a drawing in metres is the millimetres divided
    // by the factor, not multiplied.
    options.scale = 1.0f / CAD2DScaleFactor(settings.ScaleUnit, dxf);
    return options;
}

QString CAD2DFailureText(int32_t code, const QString& path) {
    QString text = QStringLiteral("CADデータを出力できませんでした。\n");
    if (code == WIRE_ERR_EMPTY)
        text += QStringLiteral("出力する図形がありません。");
    else if (code == WIRE_ERR_WRITE)
        text += QStringLiteral("ファイルに書き込めませんでした。\n") + path;
    else
        text += QStringLiteral("図面を作成できませんでした。（コード %1）").arg(code);
    return text;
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
    WireDxfOptions options = CAD2DDxfOptions(settings);
    // The drawing's lines come in the display unit and the factor counts millimetres: in
    // centimetres or metres the lines are taken to millimetres first, so a 4.5 m room is
    // 4500 mm in the file whatever unit the window shows.
    float one = 1.0f;
    const float millimetresPerUnit = QW_MAIN::FromDisplayUnit(one);
    if (millimetresPerUnit > 0)
        options.scale *= millimetresPerUnit;
    int32_t code = 0, dimensionView = 0;
    MapElevation(viewKind, MainWindow::GetDirection(), code, dimensionView);
    int32_t handle = 0;
    int32_t result = create(part, layer, code, HideFlags(settings.Targets), 12, &handle);
    if (result != 0)
        return result;
    if (settings.Targets & kDimensionTarget) {
        DimensionTable table;
        BuildDimensionTable(table);
        static auto attach = HOSTKIT_FN(AttachAllDimensionData);
        if (attach && attach(handle, table.entries.data(), 5, 0) == 0)
            options.mask += 2;
    }
    result = write(handle, QFile::encodeName(file).constData(), &options);
    destroy(handle);
    return result;
}

} // namespace tessaline::QW_PRINT
