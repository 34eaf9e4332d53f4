#include "view/MainWindow_panekeys.h"

#include "animation/SensorDefineForm.h"
#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/MainWindow_parts.h"
#include "parts/PRT_ALOC.h"
#include "parts/PartsState.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/UiState.h"
#include "view/MainWindow_mouse.h"
#include "view/MainWindow_pick.h"
#include "view/QW_SELECT.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <qtforms/EventAdapters.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>

#include <QKeyEvent>

namespace tessaline::MainWindow {

namespace {
constexpr int16_t kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kSpace = 32;
// The smallest shape size of the display unit, as the shape dialogs take it.
float MinimumShapeSize() {
    return Shell().UnitStep > 0 ? Shell().UnitStep : 0.1f;
}

bool WallHoleOn() {
    return HasMenu(QStringLiteral("OpenWindowMode")) &&
           Menu(QStringLiteral("OpenWindowMode")).Checked();
}

int32_t ReferencePart() {
    const auto& s = CurrentSelection();
    return Ui().PartsLayerMode != 0 ? s.LayerPart : s.LevelPart;
}

// The plane the arrow keys move in: the last pressed pane's (0 front, 1 side, 2 plan), and for
// the perspective the plane that parts move in there.
int16_t ArrowPlane() {
    if (View().LastPressedPane != 3)
        return View().LastPressedPane;
    return int16_t((CurrentSelection().PerspectivePlane + 2) % 3);
}

// The offset before a keyboard step is the start a wall-opening fit and the next drag work
// from, as after a mouse press.
void KeepAsDragStart(const KxVec3& p, const KxVec3& r, const KxVec3& z) {
    SetDragStartPosition(QW_UTIL::FromKx(p));
    SetDragStartRotation(QW_UTIL::FromKx(r));
    SetDragStartSize(QW_UTIL::FromKx(z));
}

struct Change {
    QW_UTIL::Vector3D d;
    float scale = 1, turn = 0;
};

void ArrowMove(int16_t key, int16_t shift) {
    const int h = key == kLeft ? -1 : key == kRight ? 1 : 0;
    const int v = key == kUp ? 1 : key == kDown ? -1 : 0;
    float grid = 0;
    Kxi_GetGridInterval(&grid);
    const float step = grid * ((shift & 1) ? 0.1f : 0.5f);
    const auto& s = CurrentSelection();
    const int16_t plane = ArrowPlane();
    QW_UTIL::Vector3D grid3;
    if (plane == 0)
        grid3 = {h * step, 0, v * step};
    else if (plane == 1)
        grid3 = {0, h * step, v * step};
    else
        grid3 = {h * step, v * step, 0};

    int32_t move = 0, rotate = 0, size = 0;
    if (s.HasShape())
        Kxi_GetShapeHandleControlSW(s.ShapeModel, s.ShapeNumber, &move, &rotate, &size);
    else if (s.SelectedPart != -1)
        Kxi_GetPartsHandleControlSW(s.SelectedPart, &move, &rotate, &size);
    Change c;
    if ((shift & 2) && rotate != 0) {
        float unit = 0;
        Kxi_GetUnitDegree(&unit);
        c.turn = h * unit * ((shift & 1) ? 0.1f : 0.5f);
    } else if ((shift & 4) && size != 0) {
        c.scale = key == kUp ? 2.0f : 0.5f;
    } else if (move != 0) {
        c.d = grid3;
    } else if (rotate == 0 && size == 0) {
        return;
    }
    // A switch that is on but that no modifier here uses (scaling without Alt, say) still makes
    // the step: the offset goes back unchanged in a record of its own.

    Undo().BeginRecording(3, QStringLiteral("移動"),
                          QStringLiteral("キーボードによる移動:DrawAreaPicture::KeyDown"));
    if (Shell().CommandMode == CommandMode::PartSelected ||
        Shell().CommandMode == CommandMode::PartSheet) {
        if (WallHoleOn())
            PRT_ALOC::FindWallAtPartsPosition();
        KxVec3 p{}, r{}, z{};
        Kxi_GetPartsOffset(s.SelectedPart, &p, &r, &z);
        KeepAsDragStart(p, r, z);
        p = {p.x + c.d.x, p.y + c.d.y, p.z + c.d.z};
        r.z += c.turn;
        z = {z.x * c.scale, z.y * c.scale, z.z * c.scale};
        Kxi_SetPartsOffset(s.SelectedPart, &p, &r, &z);
        if (WallHoleOn()) {
            QW_UTIL::Vector3D rot = QW_UTIL::FromKx(r);
            PRT_ALOC::FitWallOpeningToParts(QW_UTIL::FromKx(p), rot, QW_UTIL::FromKx(z));
        }
    } else if ((Shell().CommandMode == CommandMode::ShapeSelected ||
                Shell().CommandMode == CommandMode::ShapeDialog) &&
               s.HasShape()) {
        KxVec3 p{}, r{}, z{};
        Kxi_GetShapeOffset(s.ShapeModel, s.ShapeNumber, &p, &r, &z);
        KeepAsDragStart(p, r, z);
        const KxVec3 scaled{z.x * c.scale, z.y * c.scale, z.z * c.scale};
        bool fits = true;
        for (float e : {scaled.x, scaled.y, scaled.z})
            fits = fits && e < 1e10f && e >= MinimumShapeSize();
        if (fits) {
            p = {p.x + c.d.x, p.y + c.d.y, p.z + c.d.z};
            r.z += c.turn;
            Kxi_SetShapeOffset(s.ShapeModel, s.ShapeNumber, &p, &r, &scaled);
        }
    }
    PRT_ALOC::UpdatePasteStep(s.SelectedPart, s.ShapeModel, s.ShapeNumber);
    Undo().EndRecording();
    PRT_ALOC::RefreshPropertyDialog();
    QW_MAIN::RedrawViewsByKind(5);
    QW_UICTL::SetCommandMode(Shell().CommandMode);
}

// Steps through the hits of the last press until one names another shape of the reference
// part or another of its children.
void CyclePick() {
    const auto& s = CurrentSelection();
    if (!IsPlainSelection(Shell().CommandMode))
        return;
    const int32_t reference = ReferencePart();
    const int32_t n = QW_SELECT::GetPickCount();
    for (int32_t i = 0; i < n; ++i) {
        int32_t part = -1, model = -1, shape = -1, a = 0, b = 0, c = 0, d = 0;
        float dist = 0;
        if (QW_SELECT::GetNextPick(part, model, shape, a, b, c, d, dist) != 0)
            return;
        if (part == reference) {
            if (s.ShapeModel == model && s.ShapeNumber == shape)
                continue;
            PRT_ALOC::ClearSelection();
            SetPickedHandle(0);
            SelectShape(model, shape);
            Kxi_SelectShape(model, shape);
            int32_t m = 7, r = 7, z = 7;
            Kxi_GetShapeHandleControlSW(model, shape, &m, &r, &z);
            Kxi_SetHandleControlSW(m, r, z);
            SetSelectedShapeKind(Kxi_GetShapeType(model, shape));
            QW_UICTL::SetCommandMode(CommandMode::ShapeSelected);
            QW_MAIN::RedrawAllViews();
            if (Parts().TreeWindowOpen == -1)
                LEV_PRT::SelectFromTreeNode();
            return;
        }
        // The climb stops at the top: a hit outside the reference part's branch is passed over.
        int32_t child = part;
        while (child > 0 && Kxi_GetParentPartsIndex(child) != reference)
            child = Kxi_GetParentPartsIndex(child);
        if (child <= 0 || child == s.SelectedPart)
            continue;
        PRT_ALOC::ClearSelection();
        SelectPart(child);
        Kxi_SelectParts(child);
        QW_MAIN::SetPartHandles(child);
        QW_UICTL::SetCommandMode(CommandMode::PartSelected);
        QW_MAIN::RedrawAllViews();
        if (Parts().TreeWindowOpen == -1)
            LEV_PRT::MarkCurrentLevelNodes(s.LevelPart, s.SelectedPart);
        return;
    }
}

class PaneKeyFilter : public QObject {
public:
    PaneKeyFilter(QObject* parent, int16_t pane) : QObject(parent), pane_(pane) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* e = static_cast<QKeyEvent*>(event);
        DrawAreaPicture_KeyDown(pane_, rt::VirtualKeyOf(*e), rt::KeyShiftBits(*e));
        if (e->text() == QStringLiteral("\u3000"))
            DrawAreaPicture_KeyPress(pane_, 0x3000);
        return false;
    }

private:
    int16_t pane_;
};
} // namespace

void DrawAreaPicture_KeyDown(int16_t pane, int16_t KeyCode, int16_t Shift) {
    // The sensor dialog moves in the plane of the pane the arrows stand for, whichever pane has
    // the key.
    const bool arrow = KeyCode >= kLeft && KeyCode <= kDown;
    const int16_t keyPane = arrow ? ArrowPlane() : pane;
    // A held Space repeats: one step for each press, until the key is let go.
    if (KeyCode == kSpace) {
        if (!View().SpaceKeyReleased)
            return;
        View().SpaceKeyReleased = false;
        // Space steps through the hits of the last press only while something is selected.
        const auto& s = CurrentSelection();
        if (s.SelectedPart == -1 && !s.HasShape())
            return;
    }
    if (Shell().CommandMode == CommandMode::SensorDefinition &&
        SensorDefineForm::PaneKey(keyPane, KeyCode, Shift)) {
        // The sensor Space stepped to is the base of the next drag.
        if (KeyCode == kSpace)
            ReadSensorDragBase();
        return;
    }
    if (arrow) {
        if (Shell().CommandMode != CommandMode::WalkThrough)
            ArrowMove(KeyCode, Shift);
        return;
    }
    if (KeyCode == kSpace)
        CyclePick();
}

int32_t PickAndSelectAtPoint(int16_t pane, float x, float y, float pickOption, int16_t shift) {
    PRT_ALOC::ClearSelection();
    PickHit hit;
    const int32_t result = PickHandleOrObject(pane, x, y, hit, pickOption, shift, false);
    if (result != 0)
        return result;
    const auto& s = CurrentSelection();
    if (hit.part == s.LevelPart) {
        if (s.ShapeModel != hit.model || s.ShapeNumber != hit.shape) {
            SetPickedHandle(0);
            SelectShape(hit.model, hit.shape);
            SetSelectedShapeKind(Kxi_GetShapeType(hit.model, hit.shape));
        }
        return result;
    }
    // A hit outside the level part's branch climbs to the top and selects nothing.
    int32_t child = hit.part;
    while (child > 0 && Kxi_GetParentPartsIndex(child) != s.LevelPart)
        child = Kxi_GetParentPartsIndex(child);
    if (child > 0 && Kxi_GetParentPartsIndex(child) == s.LevelPart && child != s.SelectedPart) {
        QW_MAIN::SetPartHandles(s.SelectedPart);
        SelectPart(child);
    }
    return result;
}

void DrawAreaPicture_KeyPress(int16_t pane, int32_t KeyAscii) {
    // An input method delivers a full-width space as U+3000: it steps the pick as Space does.
    if (KeyAscii == kSpace || KeyAscii == 0x3000)
        DrawAreaPicture_KeyDown(pane, kSpace, 0);
}

void ConnectPaneKeys(MainWindowForm& window) {
    for (int16_t i = 0; i < view::kPaneCount; ++i)
        if (window.DrawAreaPicture.Exists(i)) {
            PictureBox* pane = &window.DrawAreaPicture(i);
            pane->setFocusPolicy(Qt::StrongFocus);
            pane->installEventFilter(new PaneKeyFilter(pane, i));
        }
}

} // namespace tessaline::MainWindow
