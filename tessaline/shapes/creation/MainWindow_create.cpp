#include "shapes/MDL_MAIN.h"
#include "parts/PartServices.h"
#include "shapes/Mdl_Forms.h"
#include "shapes/Mdl_OutlineForms.h"
#include "shapes/Mdl_PluginForm.h"
#include "shapes/ModelCreateDefaultForm.h"
#include "shell/QW_PROC.h"

#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/MainWindow_parts.h"
#include "parts/PRT_ALOC.h"
#include "parts/PartsState.h"
#include "shapes/ShapesState.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/qw_main/cursors.h"
#include "shell/qw_main/guidance.h"
#include "ui/FeatureSteps.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/QW_UICTL_openforms.h"
#include "view/MainWindow_mouse.h"
#include "view/MainWindow_viewcmds.h"
#include "view/ViewPanes.h"
#include "view/ViewRequests.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>

#include <qtforms/PictureBox.h>

#include <QFile>

namespace tessaline::MainWindow {

namespace {
// The guidance words of the menu items.
const char* const kGuidance[11] = {"Floor", "Wall", "Roof",    "Sphere", "Cube", "Cylinder",
                                   "Pole",  "Ring", "Revolve", "Pull",   "Sweep"};
// The pointers of the mouse creation, in the bitmap folder.
const char* const kCursorFiles[11] = {"DrgFloor.cur", "DrgWall.cur",  "DrgRoof.cur",
                                      "DrgSpher.cur", "DrgCube.cur",  "DrgCylin.cur",
                                      "DrgPole.cur",  "DrgRing.cur",  "DrgRevol.cur",
                                      "DrgPull.cur",  "DrgSweep.cur"};

// The shape of the kind at the centre of the three views, in the model of the current level.
void CreateAtCentre(int16_t kind, const QString& guidance) {
    PRT_ALOC::ClearSelection();
    Undo().BeginRecording(25, QStringLiteral("形状作成"),
                          QStringLiteral("MainWindow.DrawAreaPicture_MouseDown"));
    bool dialog = false;
    const int32_t part = CurrentSelection().LevelPart;
    int32_t model = part == -1 ? -1 : Kxi_GetPartsModelIndex(part);
    if (part != -1 && model < 0) {
        model = Kxi_CreateModel();
        Kxi_AddModel(part, model);
        SetShapeModelExisted(0);
    } else {
        SetShapeModelExisted(1);
    }
    QW_MAIN::ShowGuidance(guidance);
    const int32_t shape = model < 0 ? -1 : Kxi_CreateShape(model, kind == 99 ? 2 : kind);
    if (shape >= 0) {
        SelectShape(model, shape);
        SetSelectedShapeKind(kind == 99 ? 2 : kind);
        Kxi_SelectShape(model, shape);
        int32_t mv = 7, rt = 7, sz = 7;
        Kxi_GetShapeHandleControlSW(model, shape, &mv, &rt, &sz);
        Kxi_SetHandleControlSW(mv, rt, sz);
        KxVec3 pos{}, rot{}, size{}, centre{};
        Kxi_GetShapeOffset(model, shape, &pos, &rot, &size);
        Kxi_GetTheCenter(&centre);
        if (kind == 99) {
            size.z = Shapes().FloorDefaultHeight;
            Kxi_SetShapeName(model, shape, "床／天井");
        } else if (kind == 9) {
            size.y = Shapes().WallDefaultThickness;
            size.z = Shapes().WallDefaultHeight;
        }
        Kxi_SetShapeOffset(model, shape, &centre, &rot, &size);
        SetNewShape(1);
        // A handle picked before belongs to another object.
        SetPickedHandle(-1);
        if (kind >= 6 && kind <= 9)
            dialog = Mdl_Forms::ShowNewShapeDialog(kind);
    }
    // Marked here too: a record the engine refuses (undo off) would mark nothing.
    MarkModified();
    Undo().EndRecording();
    QW_UICTL::SetCommandMode(dialog ? CommandMode::ShapeDialog : CommandMode::ShapeSelected);
    if (dialog)
        SetOpenShapeDialog(kind);
    QW_MAIN::RedrawAllViews();
}
} // namespace

void ModelCreate_Click(int16_t Index) {
    CancelPickModes();
    UpdateReCalcWireFlag();
    if (Index < 0)
        return;
    SetModelCreateIndex(Index);
    if (Index == 11) {
        // The shape-editing mode the command ends in must not hold the part selected before.
        PRT_ALOC::ClearSelection();
        Mai_PluginModelCreate();
        return;
    }
    const MDL_MAIN::CreationKind k = MDL_MAIN::CreationKindOf(Index);
    if (k.kind < 0)
        return;
    if (Shapes().ModelCreateMethod != 1) {
        CreateAtCentre(k.kind, QString::fromLatin1(kGuidance[Index]));
        return;
    }
    StartShapeDrag(Index);
}

void StartShapeDrag(int16_t Index) {
    const MDL_MAIN::CreationKind k = MDL_MAIN::CreationKindOf(Index);
    if (k.kind < 0)
        return;
    Shapes().CreateRatioStep = 0;
    QW_MAIN::ShowGuidance(QString::fromLatin1(kGuidance[Index]) + QStringLiteral("Drag"));
    Shapes().CreateModelType = k.kind;
    Shapes().CreateDragType = k.dragType;
    // Kinds drawn from a rectangle or a wall line keep the count the last round kind set.
    if (k.division != 0)
        Shapes().CreateDivision = k.division;
    Shapes().CreateRatioStep = k.ratioStep;
    Shapes().DragLineType = 0;
    Shapes().DragPointCount = 0;
    Shapes().DragValue = {0, 1};
    SetCreatingShapeKind(k.kind);
    QW_UICTL::SetCurrentShapeKind(k.kind);
    // The kind's own pointer; a cross when its file is missing or damaged.
    QCursor pointer(Qt::CrossCursor);
    QCursor drawn;
    if (QW_MAIN::LoadCursorFile(QString::fromLatin1(kCursorFiles[Index]), drawn))
        pointer = drawn;
    // The engine's bands are straight lines only: an ellipse is drawn as its polygon.
    if (View().DrawLinesMode == 1 && Shapes().CreateDragType == 2)
        Shapes().CreateDragType = 3;
    QW_UICTL::SetCommandMode(CommandMode::ShapeDrawing);
    for (int16_t p = 0; p < 4; ++p)
        if (PictureBox* pic = view::Pane(p))
            pic->setCursor(pointer);
    Shapes().CreateStep = 0;
}

void Mai_PluginModelCreate() {
    QString exe, script, name, commandLine;
    int32_t id = 0;
    if (Mdl_PluginForm::PluginSelect(exe, script, id, name, commandLine) == 1) {
        // A script a former run left must not pass for this run's.
        QW_PROC::RemoveStalePlugInFiles();
        QW_PROC::RunAndWait(exe, commandLine);
        const QString scriptPath = QW_PROC::PlugInScriptPath();
        if (QW_PROC::FileExists(scriptPath)) {
            const auto& sel = CurrentSelection();
            PRT_ALOC::ClearSelection();
            // A plug-in's shape is a record of its own kind beside the mouse's (25).
            Undo().BeginRecording(26, QStringLiteral("形状作成"),
                                  QStringLiteral("形状作成:MainWindow.Mai_PluginModelCreate"));
            const int32_t level = sel.LevelPart;
            int32_t model = Kxi_GetPartsModelIndex(level);
            if (model < 0) {
                model = Kxi_CreateModel();
                Kxi_AddModel(level, model);
                SetShapeModelExisted(0);
            } else {
                SetShapeModelExisted(1);
            }
            const int32_t shape = Kxi_CreateShape(model, 11);
            if (shape >= 0 &&
                Kxi_LoadPluginScript(level, model, shape, QFile::encodeName(scriptPath).constData(),
                                     0) != 0) {
                // A script that does not load leaves no empty shape, nor a model made for it.
                Kxi_DeleteShape(model, shape);
                if (Parts().ShapeModelExisted == 0) {
                    Kxi_DivorceModel(level);
                    Kxi_DeleteModel(model);
                }
                Undo().CancelRecording();
                QW_UICTL::SetCommandMode(CommandMode::ShapeSelected);
                QW_MAIN::RedrawAllViews();
                return;
            }
            if (shape >= 0) {
                Kxi_SetPlugin(model, shape, id, name.toUtf8().constData(),
                              QFile::encodeName(exe).constData(),
                              QFile::encodeName(QW_PROC::PlugInParameterPath()).constData());
                SelectShape(model, shape);
                SetSelectedShapeKind(11);
                SetNewShape(1);
                Kxi_SelectShape(model, shape);
                int32_t mv = 7, rt = 7, sz = 7;
                Kxi_GetShapeHandleControlSW(model, shape, &mv, &rt, &sz);
                Kxi_SetHandleControlSW(mv, rt, sz);
                // A handle picked before belongs to another object.
                SetPickedHandle(-1);
                MarkModified();
            }
            Undo().EndRecording();
        }
    }
    QW_UICTL::SetCommandMode(CommandMode::ShapeSelected);
    QW_MAIN::RedrawAllViews();
}


void ConnectShapesServices() {
    auto& dialogs = parts::ShapeDialogsTable();
    dialogs.ShowShapeDialog = &Mdl_Forms::ShowShapeDialog;
    dialogs.Mdl_SetData = &Mdl_Forms::Mdl_SetData;
    dialogs.PluginShowPanel = &Mdl_PluginForm::PluginShowPanel;
    auto& shapes = view::ShapeRequestsTable();
    shapes.Mai_CancelModelCreate = &Mai_CancelModelCreate;
    shapes.ModelCreate_Click = &ModelCreate_Click;
    shapes.CreationMouseDown = &MDL_MAIN::CreationMouseDown;
    shapes.CreationMouseDrag = &MDL_MAIN::CreationMouseDrag;
    shapes.CreationMouseUp = &MDL_MAIN::CreationMouseUp;
    shapes.CreationHover = &MDL_MAIN::CreationHover;
    shapes.DrawSweepRoute = [](int16_t pane, bool asDiagram) {
        if (Mdl_SweepForm::InstanceIfLoaded())
            Mdl_SweepForm::drawRoute(pane, asDiagram);
    };
    shapes.SweepPaneMouse = &Mdl_SweepForm::OfferPaneMouse;
}

} // namespace tessaline::MainWindow
