// The automatic light setting of a rendering-client run: the time-of-day preset and the colour
// and brightness of the lights as one undo record, and what the client's answer does with it.
#include "documents/MainWindow_outside.h"

#include "channel/CommandForm_nwid.h"
#include "lighting/LIT_MAIN.h"
#include "lighting/ScenePreset.h"
#include "output/ILUtil.h"
#include "shell/AppInfo.h"
#include "shell/KxRegistClass.h"
#include "shell/UndoInfo.h"
#include "view/MainWindow_view.h"

#include <kx3d/kx3d.h>
#include <tlos/profile.h>

#include <QFile>

#include <algorithm>
#include <vector>

namespace tessaline {

namespace {
constexpr int32_t kUndoType = 41;

bool WriteIni(const QString& path, const char* section, const char* key, const QString& value) {
    return platform::WritePrivateProfileString(section, key, value.toUtf8().constData(),
                                               QFile::encodeName(path).constData());
}
} // namespace

clsExRender::clsExRender() {
    info_.RenderType = -1;
    info_.AutoLight = 0;
    info_.LightColor = -1;
    info_.Brightness = 0;
    info_.DayTime = -1;
    info_.BackMode = 0;
    info_.InteriorLight = 1;
    OptType = info_.ExecMode == 0 && App().IsTessaform() ? 1 : 0;
}

void clsExRender::SetRenderInfo(const RenderInfo& info) {
    info_ = info;
    if (info_.RenderType != 1)
        return;
    // A client that runs while the user edits on is not asked about the lights afterwards.
    if (info_.ExecMode == 1 || info_.AutoLight != 1)
        OptType = 0;
    if (info_.AutoLight != 1)
        return;
    Undo().BeginRecording(kUndoType, QStringLiteral("おまかせ光源設定"),
                          QStringLiteral("clsExRender.SetRenderInfo"));
    UndoPending = true;
    ApplyDayTimePreset();
    AdjustLights();
    Undo().EndRecording();
}

void clsExRender::ApplyDayTimePreset() {
    static const char* const files[3] = {"01昼.ini", "02夕.ini", "03夜.ini"};
    if (info_.DayTime < 0 || info_.DayTime > 2)
        return;
    const int32_t partLights = info_.InteriorLight == 1 ? 0 : 1;
    const QString path = KxRegist().DataDir() + QStringLiteral("LightAndBack/標準/") +
                         QString::fromUtf8(files[info_.DayTime]);
    ScenePreset preset;
    if (!preset.Load(path))
        return;
    preset.SetNorth(MainWindow::GetDirection());
    preset.SetPLSwitch(partLights);
    // Mask 5 leaves out the background, so the perspective keeps its own.
    preset.apply(false, info_.BackMode == 0 ? 0 : 5);
}

bool clsExRender::LightColorHueSaturation(int32_t lightColor, float& hue, float& saturation) {
    switch (lightColor) {
    case 0:
        hue = 0, saturation = 0;
        return true;
    case 1:
        hue = 30, saturation = 20;
        return true;
    case 2:
        hue = 30, saturation = 40;
        return true;
    default:
        return false;
    }
}

void clsExRender::AdjustLights() {
    float hue = 0, saturation = 0;
    if (!LightColorHueSaturation(info_.LightColor, hue, saturation))
        return;
    const float d = float(info_.Brightness) - AppliedBrightness;
    AppliedBrightness = d;
    // The default light (index 0) and the sub lights keep their colour.
    std::vector<int32_t> lights;
    char name[KX_TEXT_CAPACITY] = {};
    for (int32_t l = Kxi_GetTopLightIndex(name); l != -1; l = Kxi_GetNextLightIndex(name))
        if (Kxi_GetLightParts(l) != -1 ||
            (!QString::fromUtf8(name).startsWith(QStringLiteral("補助光源")) && l != 0))
            lights.push_back(l);
    for (int32_t l : lights) {
        KxLightRecord r{};
        char lightName[KX_TEXT_CAPACITY] = {};
        if (Kxi_GetLight(l, &r, lightName) != KX_OK)
            continue;
        float h = 0, s = 0, v = 0;
        if (!LIT_MAIN::RgbToHsv(r.diffuse[0], r.diffuse[1], r.diffuse[2], h, s, v))
            continue;
        // A brightness beyond the scale is held at its end rather than dropping the colour.
        const float value = std::clamp(v + d, 0.0f, 100.0f);
        float red = 0, green = 0, blue = 0;
        if (!LIT_MAIN::HsvToRgb(hue, saturation, value, red, green, blue))
            continue;
        r.diffuse[0] = red, r.diffuse[1] = green, r.diffuse[2] = blue;
        Kxi_SetLight(l, &r, lightName);
        const int32_t part = Kxi_GetLightParts(l);
        if (part == -1)
            continue;
        KxExtendLightInfo e{};
        e.version = 2;
        if (Kxi_GetExtendLightInfoEx(part, &e) != KX_OK)
            continue;
        e.version = 2;
        e.light.diffuse[0] = red, e.light.diffuse[1] = green, e.light.diffuse[2] = blue;
        Kxi_SetExtendLightInfoEx(part, &e);
    }
    Kxi_SetCurrentLight(-1);
}

bool clsExRender::SaveOption(const QString& path) {
    WriteIni(path, "OptionalDialog", "type", QString::number(OptType));
    WriteIni(path, "OptionalDialog", "option", QString::number(OptOption));
    WriteIni(path, "OptionalDialog", "check", QString::number(OptCheck));
    if (Kxi_GetPartsDrawTypeEnabled() != 0)
        WriteIni(path, "DispOption", "ShowCeil", QStringLiteral("0"));
    return true;
}

bool clsExRender::LoadOption(const QString& path) {
    const QString section = QStringLiteral("OptionalDialog");
    if (!ILUtil::OpenIniFile(path))
        return false;
    // The client's answer is there when it wrote the section, even with no keys in it: what it
    // left out then counts as 0.
    const auto sections = platform::IniSectionNames(QFile::encodeName(path).toStdString());
    if (std::none_of(sections.begin(), sections.end(), [&](const std::string& name) {
            return QString::fromStdString(name).compare(section, Qt::CaseInsensitive) == 0;
        }))
        return false;
    OptType = ILUtil::GetIniInt(section, QStringLiteral("type"), 0);
    OptOption = ILUtil::GetIniInt(section, QStringLiteral("option"), 0);
    OptCheck = ILUtil::GetIniInt(section, QStringLiteral("check"), 0);
    return true;
}

void clsExRender::UndoLightChange() {
    // Only the newest record, and only while it is still ours: one the user undid already or
    // buried under newer edits stays.
    if (Undo().UndoType(1) == kUndoType && UndoPending)
        Undo().Undo(1);
    UndoPending = false;
}

bool clsExRender::PostProcessing() {
    if (info_.RenderType != 1 || info_.AutoLight != 1)
        return false;
    if (info_.ExecMode == 1 || OptType == 0) {
        UndoLightChange();
        return false;
    }
    if (OptOption != 0) {
        UndoLightChange();
        return true;
    }
    if (OptCheck == 1)
        return false;
    UndoLightChange();
    return false;
}

} // namespace tessaline
