/*
 * Fills the shared ShellState with its settings: values read from the registry key the caller
 * passes, folders derived from the installation and the system, and fixed starting values. The
 * functions return almost nothing and leave their results in that state, where other code such as
 * the cursor handling picks them up. LoadDrawingSettings also hands each value it reads to a
 * callback.
 */
#include "shell/qw_main/settings.h"

#include "shell/KxRegistClass.h"
#include "shell/QW_UTIL.h"
#include "shell/QW_UTIL_reg.h"
#include "shell/ShellState.h"

#include <qtforms/rt_convert.h>
#include <tlos/paths.h>
#include <tlos/run_folders.h>

#include <QDir>
#include <QFile>

namespace tessaline::QW_MAIN {

namespace {
// The default is both the starting value and the fallback passed to the read.
int32_t Long(int32_t key, const char* name, int32_t def) {
    int32_t v = def;
    QW_UTIL::GetRegLong(key, QString::fromLatin1(name), v, def);
    return v;
}

// A stored text's leading number; the default is written as text when none is stored.
double Number(int32_t key, const char* name, const char* def) {
    const QString text =
        QW_UTIL::GetRegString(key, QString::fromLatin1(name), QString::fromLatin1(def), true);
    // Text that does not start with a number gives 0, not the default.
    return rt::Val(text);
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
    // The stored width and height matter only when the fixed size is switched on; a value that is
    // absent leaves the field as it was.
    if (s.FixPersSize == 1) {
        QW_UTIL::GetRegLongIfPresent(key, QStringLiteral("FixPersWidth"), s.FixPersWidth);
        QW_UTIL::GetRegLongIfPresent(key, QStringLiteral("FixPersHeight"), s.FixPersHeight);
    }
}

// Reads the table in one pass. Each value is stored in ShellState if the switch has a case for it,
// then passed to apply; values that fall to the default case reach apply alone.
void LoadDrawingSettings(int32_t key, const std::function<void(DrawingValue, double)>& apply) {
    using V = DrawingValue;
    // One row per value: its name and its default, a text default for the values stored as text.
    struct Row {
        V value;
        const char* name;
        int32_t def;
        // A non-null text selects Number and makes def unused; null selects Long with def.
        const char* text;
    };
    // The order matters: BaseSizeMode and GridInterval must stand above BaseSize, which is worked
    // out from both.
    static const Row kRows[] = {
        {V::Shading, "Shading", 4, nullptr},
        {V::GridMode, "GridMode", 11, nullptr},
        {V::GridDivideNum, "GridDivideNum", 4, nullptr},
        {V::GravityMode, "GravityMode", 0, nullptr},
        {V::BaseSizeMode, "BaseSizeMode", 1, nullptr},
        {V::GridInterval, "GridInterval", 0, "1000"},
        {V::DisplayViewArea, "DisplayViewArea", 1, nullptr},
        {V::BaseSize, "BaseSize", 0, "1000"},
        {V::UnitDegree, "UnitDegree", 0, "15"},
        {V::Polling, "Polling", 1, nullptr},
        {V::WalkThroughMode, "WalkThroughMode", 1, nullptr},
        {V::WalkThroughMode2, "WalkThroughMode2", 0, nullptr},
        {V::Tall, "Tall", 0, "1500"},
        {V::Threshold, "Threshold", 0, "450"},
        {V::WalkClickMode, "WalkClickMode", 1, nullptr},
        {V::WalkOperateMode, "WalkOperateMode", 1, nullptr},
        {V::LinkWithNavi1, "LinkWithNavi1", 1, nullptr},
        {V::LinkWithNavi2, "LinkWithNavi2", 1, nullptr},
        {V::NaviViewChangeMode, "NaviViewChangeMode", 0, nullptr},
        {V::CastShadow, "CastShadow", 1, nullptr},
        {V::CastInvisiblePartsShadow, "CastInvisiblePartsShadow", 3, nullptr},
        {V::ShadowFactor, "ShadowFactor", 120, nullptr},
        {V::DisableShadowInDragging, "DisableShadowInDragging", 1, nullptr},
        {V::DisableShadowInWalking, "DisableShadowInWalking", 0, nullptr},
        {V::ShadowBlurFactor, "ShadowBlurFactor", 160, nullptr},
    };
    ShellState& s = Shell();
    double grid = 0, baseSizeMode = 0;
    for (const Row& row : kRows) {
        double v = 0;
        // In mode 1 the base size follows the grid: a GridInterval of 500 gives a BaseSize of 500,
        // and the stored BaseSize is not read. In other modes it is read, with 1000 as its
        // default.
        if (row.value == V::BaseSize && baseSizeMode == 1)
            v = grid;
        else
            v = row.text ? Number(key, row.name, row.text) : Long(key, row.name, row.def);
        // Drops any fraction for the whole-number fields; apply still gets the full value, so 12.5
        // is 12 here and 12.5 there.
        const int32_t n = static_cast<int32_t>(v);
        switch (row.value) {
        case V::Shading: s.ShadingMode = rt::CInt(n); break;
        case V::BaseSizeMode: baseSizeMode = v; break;
        case V::GridInterval: grid = v; break;
        case V::DisplayViewArea: s.DisplayViewArea = n != 0; break;
        case V::WalkThroughMode2: s.WalkThroughMode2 = n != 0; break;
        case V::Tall: s.EyeHeight = static_cast<float>(v); break;
        case V::Threshold: s.WalkThreshold = static_cast<float>(v); break;
        case V::WalkClickMode: s.WalkClickMode = n; break;
        case V::WalkOperateMode: s.WalkOperateMode = rt::CInt(n); break;
        // The registry holds the switches that turn the shadows off.
        case V::DisableShadowInDragging: s.ShadowInDragging = n == 0 ? 1 : 0; break;
        // The default of 0 therefore leaves shadows on while walking, while the default of 1 for
        // dragging turns them off there.
        case V::DisableShadowInWalking: s.ShadowInWalking = n == 0 ? 1 : 0; break;
        default: break;
        }
        // The callback sees the value as read, so the two shadow switches are not inverted for it.
        // An empty function is allowed.
        if (apply)
            apply(row.value, v);
    }
}

void LoadBitmapFolder() {
    // The closing slash is needed, because file names are appended directly to this folder.
    Shell().BitmapDir = KxRegist().ProgramDir() + QStringLiteral("bitmap/");
}

void LoadInstallFolder() {
    Shell().InstallDir = KxRegist().InstallDir();
}

// The reference points into ShellState, so a later call that has to make a new folder changes the
// text behind it.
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
    // Called for its effect on TempWorkDir; the returned name is not needed here.
    EnsureWorkFolder();
    // Only the name is set; this function does not create the folder.
    s.MenuTempDir = temp + QStringLiteral("~3DMENUTESSALUX");
    s.PersonalDir = QW_UTIL::GetSpecialFolderPath(0, platform::CSIDL_PERSONAL);
}

void ResetCameraModes() {
    ShellState& s = Shell();
    s.BothViewMode = ZoomCameraMode::Off;
    s.OrthogonalViewMode = OrthogonalCameraMode::Scroll;
    // In UpdateViewCursorFiles, 8 is the last entry of the perspective list, Rotate3.cur. The
    // cursor files change only when that function runs.
    s.PerspectiveViewMode = 8;
}

void ResetAttenuation() {
    Shell().Attenuation = {
        {{1.0f, 0, 0}, {0.1f, 0.0005f, 0.0000001f}, {0, 0.002f, 0}, {0, 0, 0.00005f}}};
}

void ResetAxisMatrix() {
    // The identity matrix, which leaves every axis as it is.
    Shell().AxisMatrix = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
}

void SetUnitFormat(const QString& format, float step) {
    Shell().UnitFormat = format;
    Shell().UnitStep = step;
}

void SetDrawWindow(int16_t pane, const DrawWindowInfo& info) {
    // The pane is used directly as the index, so it must name an existing entry.
    Shell().DrawWindows[pane] = info;
}

void SetPerspectiveLibraryType(int32_t type) {
    Shell().PerspectiveLibraryType = type;
}

} // namespace tessaline::QW_MAIN
