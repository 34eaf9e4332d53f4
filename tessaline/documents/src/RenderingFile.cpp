// "レンダリング用ファイル出力(&R)...": the current level as a scene file for the local renderer,
// run on it at once when the save dialog asks; and the labels every shape carries for the
// renderer (its render class, hidden bit and lighting switches), also used by the renderer runs.
#include "documents/MainWindow_outside.h"

#include "documents/qw_main_plan.h"
#include "parts/CurrentSelection.h"
#include "shell/Etc_File.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/QW_PROC.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_modes.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_msgbox.h>
#include <tlos/atomic_file.h>
#include <tlos/msgbox.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>

namespace tessaline::MainWindow {

namespace {

// Sits above the 16 bits that hold the render class, so class and hidden mark fit in one
// attribute: a hidden shape of class 300 gets 0x2000012C.
constexpr int32_t kHiddenBit = 1 << 29;
// This is the sign bit, so an attribute carrying it is a negative int32_t.
constexpr int32_t kNoWorkIdBit = int32_t(0x80000000u);

// The class a floor-plan kind of group 1 gives, or -1 to keep the inherited one.
int32_t ClassOfKind(int32_t kind) {
    switch (kind) {
    case 1:
        return 300;
    case 3:
        return 103;
    case 4:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 26:
        return 102;
    case 5:
    case 9:
        return 105;
    case 6:
        return 104;
    case 7:
        return 101;
    default:
        return -1;
    }
}

// A part without a model is skipped. The shape count is read once, so f must not add or remove
// shapes of this model.
template <class F> void ForEachShape(int32_t part, F&& f) {
    const int32_t model = Kxi_GetPartsModelIndex(part);
    if (model < 0)
        return;
    const int32_t n = Kxi_GetShapeNum(model);
    for (int32_t s = 0; s < n; ++s)
        f(model, s);
}

// Visits direct children only; the callers recurse through f to reach deeper levels.
template <class F> void ForEachChild(int32_t part, F&& f) {
    const int32_t n = Kxi_GetChildPartsNum(part);
    for (int32_t i = 0; i < n; ++i)
        f(Kxi_GetChildPartsIndex(part, i));
}

} // namespace

// Settles this part's class and visibility, writes both to its shapes, then hands the settled
// values down as what its children inherit.
void SetRenderClasses(int32_t part, int32_t inheritedClass, bool inheritedShown) {
    int32_t state = 0;
    // A part counts as shown only if its state can be read, equals 1, and the part above was shown
    // too. A hidden parent therefore hides its whole subtree, whatever the children's own state.
    const bool shown = Kxi_GetPartsDisp(part, &state) == 0 && state == 1 && inheritedShown;
    int32_t id = 0, info = 0;
    // The engine answers -1 for a part without one.
    const bool hasId = Kxi_GetWorkPartsID(part, &id, &info) >= 0 && id != -1;
    int32_t cls = inheritedClass;
    if (!hasId) {
        // Class 501 passes through a part without an ID; any other class falls back to 0 here, and
        // the children then inherit that 0.
        cls = inheritedClass == 501 ? 501 : 0;
    } else if (info & 8) {
        // Bit 3 of info is tested before the group, so it wins over the kind and the name.
        cls = 501;
    } else {
        // The mask also drops copies of the sign bit that the shift brings in for a negative ID.
        // An ID of 0x10000007 gives group 1 and kind 7, hence class 101.
        const int32_t group = (id >> 28) & 3;
        char name[KX_TEXT_CAPACITY] = {};
        if (group == 1) {
            const int32_t byKind = ClassOfKind(id & 0xFFFF);
            if (byKind != -1)
                cls = byKind;
        } else if (group == 2 && Kxi_GetPartsName(part, name) == KX_OK &&
                   QString::fromUtf8(name).contains(QStringLiteral("天井"))) {
            cls = 303;
        } else if (group == 0 && (uint32_t(info) >> 16) != 0) {
            cls = 300;
        }
    }
    // A hidden part without an ID, under class 0, gets 0xA0000000. Under class 501 the no-ID bit
    // stays off, which leaves 0x200001F5.
    const int32_t attribute = (shown ? 0 : kHiddenBit) |
                              (!hasId && cls != 501 ? kNoWorkIdBit : 0) | (cls & 0xFFFF);
    ForEachShape(part, [&](int32_t model, int32_t s) { Kxi_SetShapeAttribute(model, s, attribute); });
    ForEachChild(part, [&](int32_t child) { SetRenderClasses(child, cls, shown); });
}

// The nearest part with its own record, going upwards from the shape's part, decides both switches
// together; where the read fails, the inherited pair stays. The values are passed by copy, so one
// branch cannot affect its siblings.
void ApplyExtendRenderInfo(int32_t part, int32_t noLightShield, int32_t noDiffuse) {
    KxExtendRenderInfo info{};
    if (Kxi_GetExtendRenderInfoEx(part, &info) == 0) {
        noLightShield = info.noLightShield;
        noDiffuse = info.noDiffuse;
    }
    ForEachChild(part, [&](int32_t child) { ApplyExtendRenderInfo(child, noLightShield, noDiffuse); });
    ForEachShape(part, [&](int32_t model, int32_t s) {
        Kxi_SetShapeNoLightShield(model, s, noLightShield);
        Kxi_SetShapeNoDiffuse(model, s, noDiffuse);
    });
}

// The given part starts as shown, even if a part above it is hidden, and kind serves as the class
// it inherits.
void SetRenderShapeAttributes(int32_t part, int32_t kind, bool recurse) {
    (void)recurse;
    SetRenderClasses(part, kind, true);
}

// Here flags is the starting light-shield value and depth the starting diffuse value, used until a
// part's own record replaces them.
void ApplyRenderShapeFlags(int32_t part, int32_t flags, int32_t depth) {
    ApplyExtendRenderInfo(part, flags, depth);
}

void WriteRenderingFile() {
    const int16_t width = int16_t(view::PaneWidth(3)), height = int16_t(view::PaneHeight(3));
    const CommandMode savedMode = Shell().CommandMode;
    QW_UICTL::SetCommandMode(CommandMode::Rendering);
    const QString method = QStringLiteral("レンダリング");
    // The dialog comes back after a refused name proposing that name again.
    QString path;
    // Only a refused name repeats the loop; a cancelled dialog or one export attempt, successful
    // or not, leaves it.
    for (;;) {
        int32_t runRenderer = 0;
        if (Etc_File::GetQwbSaveFileName(0, path, runRenderer) == 0)
            break;
        const QFileInfo target(path);
        if (target.exists()) {
            if (platform::IsReadOnlyFile(QFile::encodeName(target.filePath()).toStdString())) {
                rt::MsgBox(QStringLiteral("「") + path + QStringLiteral("」は、\n") +
                               QStringLiteral("読み取り専用ファイルのため保存ができません。"),
                           54, QStringLiteral("TESSALUX"));
                continue;
            }
            if (rt::MsgBox(QStringLiteral("同名ファイルが存在します。上書きしますか？"),
                           platform::MB_YESNO | platform::MB_ICONEXCLAMATION |
                               platform::MB_DEFBUTTON2,
                           QStringLiteral("確認")) != platform::IDYES)
                continue;
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QW_MAIN::RepaintWindowAsItStands();
        QW_UICTL::SetStatusMessage(method +
                                   QStringLiteral("ファイル作成準備中．．．しばらくお待ち下さい"));
        const int32_t level = CurrentSelection().LevelPart;
        // The labels must be on the shapes before the scene is written. Classes start at the
        // exported level, but the lighting switches start at part 0, so the level also receives
        // those set on parts above it.
        SetRenderClasses(level, 0, true);
        ApplyExtendRenderInfo(0, 0, 0);
        Kxi_SetCurrentDispMode(StoredNumber(View().PartsDispMode));
        // Hidden roofs are switched to shown for the export only. View() keeps the user's setting,
        // from which the mode is put back afterwards.
        if (View().PartsDispMode == RoofDisplay::Hidden)
            Kxi_SetPartsDispMode(StoredNumber(RoofDisplay::Shown));
        QW_MAIN::DividePlanParts(0);
        // The scene takes the pane as it is now; the renderer is told the size it had at the start.
        if (Kxi_RaytraceFileOut(level, QFile::encodeName(path).constData(), view::PaneWidth(3),
                                view::PaneHeight(3)) == 0) {
            if (runRenderer != 0) {
                QW_UICTL::SetStatusMessage(method + QStringLiteral("結果を表示します"));
                auto* w = MainWindowForm::InstanceIfLoaded();
                // Minimized is added to the old state rather than replacing it, and the saved
                // value later brings a maximized window back as maximized.
                const Qt::WindowStates state = w ? w->windowState() : Qt::WindowNoState;
                if (w)
                    w->setWindowState(state | Qt::WindowMinimized);
                const QString sound = KxRegist().ProgramDir() + QStringLiteral("sound/se_bridge_5.wav");
                if (Shell().SoundServerActive && QFile::exists(sound))
                    Kxi_PlaySound(QFile::encodeName(sound).constData(), 0);
                const QString program = KxRegist().ProgramDir() + QStringLiteral("zezavazu.exe");
                // The file name is the user's: a quote in it must not end the argument early.
                QW_PROC::RunAndWait(program, QLatin1Char('"') + program + QStringLiteral("\" ") +
                                                 QW_PROC::QuotedArgument(path) +
                                                 QStringLiteral(" -w ") + QString::number(width) +
                                                 QStringLiteral(" -h ") + QString::number(height));
                if (w)
                    w->setWindowState(state);
                QW_UICTL::SetStatusMessage(method + QStringLiteral("を終了しました"));
            } else {
                QW_UICTL::SetStatusMessage(method + QStringLiteral("ファイル出力を終了しました"));
            }
        }
        // Runs after a failed export too, so the plan division, roof display and wait cursor do
        // not outlast the attempt.
        QW_MAIN::DividePlanParts(-1);
        Kxi_SetPartsDispMode(StoredNumber(View().PartsDispMode));
        Kxi_SetCurrentLight(-1);
        QApplication::restoreOverrideCursor();
        QW_MAIN::RepaintWindowAsItStands();
        break;
    }
    // A cancelled dialog also arrives here, so the earlier command mode returns on either way out.
    QW_UICTL::SetCommandMode(savedMode);
    QW_MAIN::RedrawAllViews();
}

} // namespace tessaline::MainWindow
