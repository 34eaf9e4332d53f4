#include "shell/qw_main/settings.h"

#include "shell/KxRegistClass.h"
#include "shell/QW_UTIL_reg.h"
#include "shell/ShellState.h"

#include <qtforms/rt_convert.h>
#include <tlos/run_folders.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace tessaline::QW_MAIN {

namespace {
int32_t Long(int32_t key, const char* name, int32_t def) {
    int32_t v = def;
    QW_UTIL::GetRegLong(key, QString::fromLatin1(name), v, def);
    return v;
}

// A stored text's leading number; the default is written as text when none is stored.
float Number(int32_t key, const char* name, const char* def) {
    const QString text =
        QW_UTIL::GetRegString(key, QString::fromLatin1(name), QString::fromLatin1(def), true);
    return static_cast<float>(rt::Val(text));
}
} // namespace

void LoadSplitMode(int32_t key) {
    const int32_t split = Long(key, "SplitMode", 5);
    Shell().SplitMode = SplitLayoutOfNumber(split);
}

void LoadTextureWizardPresence() {
    Shell().HasTextureWizard =
        QFile::exists(KxRegist().InstallDir() + QStringLiteral("WIZARD/SURFACER/SURFACER.EXE"));
}

void LoadFixedPerspectiveSize(int32_t key) {
    ShellState& s = Shell();
    s.FixPersSize = Long(key, "FixPersSize", 0);
    if (s.FixPersSize == 1) {
        QW_UTIL::GetRegLongIfPresent(key, QStringLiteral("FixPersWidth"), s.FixPersWidth);
        QW_UTIL::GetRegLongIfPresent(key, QStringLiteral("FixPersHeight"), s.FixPersHeight);
    }
}

void LoadDrawingSettings(int32_t key) {
    ShellState& s = Shell();
    s.ShadingMode = rt::CInt(Long(key, "Shading", 4));
    s.DisplayViewArea = Long(key, "DisplayViewArea", 1) != 0;
    s.WalkThroughMode2 = Long(key, "WalkThroughMode2", 0) != 0;
    s.EyeHeight = Number(key, "Tall", "1500");
    s.WalkThreshold = Number(key, "Threshold", "450");
    s.WalkClickMode = Long(key, "WalkClickMode", 1);
    s.WalkOperateMode = rt::CInt(Long(key, "WalkOperateMode", 1));
    // The registry holds the switches that turn the shadows off.
    s.ShadowInDragging = Long(key, "DisableShadowInDragging", 1) == 0 ? 1 : 0;
    s.ShadowInWalking = Long(key, "DisableShadowInWalking", 0) == 0 ? 1 : 0;
}

void LoadBitmapFolder() {
    Shell().BitmapDir = KxRegist().ProgramDir() + QStringLiteral("bitmap/");
}

void LoadInstallFolder() {
    Shell().InstallDir = KxRegist().InstallDir();
}

const QString& EnsureWorkFolder() {
    ShellState& s = Shell();
    // One folder of this run, made at its first need and kept until the quit removes it.
    if (s.TempWorkDir.isEmpty() ||
        !platform::IsOwnFolder(QFile::encodeName(s.TempWorkDir).toStdString()))
        s.TempWorkDir = QFile::decodeName(platform::MakeRunFolder("~qwtempTessalux").c_str());
    return s.TempWorkDir;
}

void LoadWorkFolders() {
    // The system temporary folder, as the engine names it.
    const QString temp = QDir::tempPath() + u'/';
    ShellState& s = Shell();
    EnsureWorkFolder();
    s.MenuTempDir = temp + QStringLiteral("~3DMENUTESSALUX");
    s.PersonalDir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void ResetCameraModes() {
    ShellState& s = Shell();
    s.BothViewMode = ZoomCameraMode::Off;
    s.OrthogonalViewMode = OrthogonalCameraMode::Scroll;
    s.PerspectiveViewMode = 8;
}

void ResetAttenuation() {
    Shell().Attenuation = {
        {{1.0f, 0, 0}, {0.1f, 0.0005f, 0.0000001f}, {0, 0.002f, 0}, {0, 0, 0.00005f}}};
}

void ResetAxisMatrix() {
    Shell().AxisMatrix = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
}

void SetUnitFormat(const QString& format, float step) {
    Shell().UnitFormat = format;
    Shell().UnitStep = step;
}

void SetDrawWindow(int16_t pane, const DrawWindowInfo& info) {
    Shell().DrawWindows[pane] = info;
}

void SetPerspectiveLibraryType(int32_t type) {
    Shell().PerspectiveLibraryType = type;
}

} // namespace tessaline::QW_MAIN
