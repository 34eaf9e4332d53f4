// Style packs and presets dropped on the panes: the exterior or interior of the floor-plan house
// in bulk, and the light-and-background presets.
#include "dragdrop/DropState.h"
#include "dragdrop/MainWindow_dropfiles.h"
#include "dragdrop/MainWindow_dropmaterial.h"

#include "channel/AppState.h"
#include "channel/ChannelState.h"
#include "channel/CommandForm_nwid.h"
#include "channel/CommandForm_pending.h"
#include "channel/CommandForm_requests.h"
#include "dragdrop/DragdropState.h"
#include "lighting/ScenePreset.h"
#include "materials/COL_MAIN.h"
#include "materials/MaterialsState.h"
#include "materials/PaletteDrag.h"
#include "shell/HostkitImports.h"
#include "shell/MainWindow_controls.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "ui/QW_UICTL_modes.h"
#include "view/MainWindow_view.h"
#include "view/qw_main/overlays.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/units.h"

#include <QApplication>
#include <QRadioButton>

#include <cmath>
#include <memory>
#include <string>

namespace tessaline::MainWindow {

namespace {
QString StyleFile(const DragFile& info, int32_t& result) {
    result = -1;
    std::string style;
    if (auto fn = HOSTKIT_FN(GetStyleFileName)) {
        const QByteArray folder = info.folder.toUtf8(), name = info.name.toUtf8();
        result = fn(folder.constData(), name.constData(), &style);
    }
    return result >= 0 ? QString::fromStdString(style) : QString();
}

ScenePreset& Preset() {
    return Made(Dragdrop().DroppedPackPreset);
}

void Finish() {
    MarkModified();
    COL_MAIN::ReloadUsedColorList();
    Undo().EndRecording();
    QW_UICTL::SetCommandMode(Shell().CommandMode);
    QW_MAIN::RedrawAllViews();
}
} // namespace

void DropStylePack(int16_t pane, float x, float y, const DragFile& info) {
    int32_t found = -1;
    if (Shell().PaletteType == PaletteKind::ExteriorPack) {
        Undo().BeginRecording(19, QStringLiteral("外装一括変更"),
                              QStringLiteral("MainWindow.DrawAreaPicture_DragDrop2"));
        if (QW_MAIN::FindPlanWallsPart(0) < 0) {
            Undo().CancelRecording();
            return;
        }
        const QString style = StyleFile(info, found);
        AppState::SetExteriorStyle(style);
        if (UsesPlanForExteriorStyle(style)) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            CommandForm::ShowCommandFrmUnseen(133);
            QApplication::restoreOverrideCursor();
        }
        Finish();
        return;
    }
    if (Shell().PaletteType == PaletteKind::InteriorPack) {
        Undo().BeginRecording(19, QStringLiteral("内装一括変更"),
                              QStringLiteral("MainWindow.DrawAreaPicture_DragDrop2"));
        if (QW_MAIN::FindPlanWallsPart(0) < 0) {
            Undo().CancelRecording();
            return;
        }
        const QRadioButton* roomOnly = Controls().InterChgTargetOptionRoom;
        if (roomOnly && roomOnly->isChecked()) {
            int32_t room = -1;
            QW_MAIN::PickWorkPartAt(pane, std::nearbyint(x), std::nearbyint(y), room);
            if (room < 0) {
                Undo().CancelRecording();
                return;
            }
            CommandForm::SetInteriorMaterial(info.folder, info.name, room);
        } else {
            CommandForm::SetInteriorMaterial(info.folder, info.name, -1);
        }
        AppState::SetInteriorStyle(StyleFile(info, found));
        Finish();
        return;
    }
    const QString style = StyleFile(info, found);
    if (found >= 0 && Preset().Load(style)) {
        Undo().BeginRecording(32, QStringLiteral("昼夕夜設定"), QStringLiteral("Img.DragDrop"));
        Preset().SetNorth(GetDirection());
        Preset().apply(false, 0);
        Undo().EndRecording();
        MarkModified();
    }
    QW_MAIN::RedrawAllViews();
}

} // namespace tessaline::MainWindow
