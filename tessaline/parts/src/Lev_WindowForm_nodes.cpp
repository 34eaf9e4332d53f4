// The tree's node commands: the property dialogs by node kind, select, the display, floor tab,
// lock and light switches, the level moves, rename and the new child level.
#include "parts/Lev_WindowForm.h"

#include "LevTree.h"

#include "parts/Atr_SetForm.h"
#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/MainWindow_levels.h"
#include "parts/MainWindow_parts.h"
#include "parts/PRT_ALOC.h"
#include "parts/PartAnimations.h"
#include "parts/Prt_NameForm.h"
#include "parts/Viw_EasyForm.h"
#include "parts/PartLights.h"
#include "parts/PartMaterials.h"
#include "shell/MainWindowForm.h"
#include "shell/globals.h"
#include "shell/qw_main/guidance.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_layers.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/QW_UICTL_openforms.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"
#include "shell/ShellState.h"
#include "parts/PartsState.h"

#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>

#include <QTreeWidget>

namespace tessaline {

namespace {
using namespace LEV_PRT;
using LEV_PRT::detail::KeyNumber;

// Calls unsetCursor on the main window only when InstanceIfLoaded returns one, so a command can
// end with this call even if no main window is loaded. unsetCursor drops the widget's own cursor,
// and Qt then shows the inherited one.
void DefaultPointer() {
    if (auto* main = MainWindowForm::InstanceIfLoaded())
        main->unsetCursor();
}

// "SH" + s + "_" + the model key "M" + m + "_" + counter, read from `from` on.
void ShapeOfKey(const QString& key, int from, int32_t& m, int32_t& s) {
    // With the key "SH4_M12_1" and from = 2, s is read at position 2 and gives 4. The first
    // underscore is at 3, so the model number is read at 5, past "_M", and gives 12. The
    // underscore is searched from the start of the key, so text before the shape number must not
    // contain one. Without an underscore m is -1.
    s = KeyNumber(key, from);
    const int underscore = key.indexOf(u'_');
    m = underscore < 0 ? -1 : KeyNumber(key, underscore + 2);
}

// Passes 0, the value CopyMenu_Click also passes after copying a part; a copied shape passes 1
// there.
void MenuShapeFlag0() {
    int32_t shape = 0;
    UpdateTreeMenuState(shape);
}

// Select, handles, marks, redraw and the parts property sheet for part n.
void OpenPartSheet(int32_t n) {
    // A reference rather than a copy, so LevelPart is read as it stands after SelectPart has run.
    const auto& sel = CurrentSelection();
    SelectPart(n);
    Kxi_SelectParts(n);
    QW_MAIN::SetPartHandles(n);
    MarkCurrentLevelNodes(sel.LevelPart, n);
    QW_MAIN::RedrawAllViews();
    MainWindow::Mai_AllocateObject(n, -1, -1, -1);
}

// A maximized tree comes back to its normal state first, so its z-order can change.
void NormalState(QWidget* w) {
    // Clears the maximized bit alone and leaves the other window state flags as they were. A
    // window that is not maximized is not touched.
    if (w->windowState() & Qt::WindowMaximized)
        w->setWindowState(w->windowState() & ~Qt::WindowMaximized);
}

// The shape number after the key's "SH" and the model after its "_M", whatever comes first.
void ShapeAfterSH(const QString& key, int32_t& m, int32_t& s) {
    // Finding "SH" first lets the same reader serve keys with a prefix. In "ST3SH4_M12_1" the "SH"
    // is at 3, reading starts at 5, and the result is shape 4 of model 12. Without "SH" both
    // results are -1.
    const qsizetype sh = key.indexOf(QStringLiteral("SH"));
    if (sh < 0) {
        m = s = -1;
        return;
    }
    ShapeOfKey(key, static_cast<int>(sh) + 2, m, s);
}

// Selecting a shape must also bring its own handle switches into force, otherwise those of the
// previous selection would stay. The three values start at 7, which LockMenu_Click writes for an
// unlocked object, while 0 means locked.
void SelectShapeInEngine(int32_t m, int32_t s) {
    Kxi_SelectShape(m, s);
    int32_t a = 7, b = 7, c = 7;
    Kxi_GetShapeHandleControlSW(m, s, &a, &b, &c);
    Kxi_SetHandleControlSW(a, b, c);
}
} // namespace

// Chooses the dialog by the first two characters of the node key. The tests for other open dialogs
// sit inside the branches, because the kinds do not share one condition: "DP" also needs its menu
// item enabled, "ST" looks at the shape dialog, and "TM" goes straight to its form.
void Lev_WindowForm::PartsAttri_Click() {
    const QString key = NodeKey(SelectedNode());
    const QString k = key.left(2);
    const int32_t N = GetSelectedNodeIndex(), V = GetSelectedNodeLevel();
    const bool free = NoEditDialogOpen() == -1;
    const auto& sel = CurrentSelection();
    if (k == QStringLiteral("DP")) {
        if (!free || !Item(QStringLiteral("PartsAttri")).Enabled() || sel.OpenDialog != 0)
            return;
        // The old selection has to go before OpenPartSheet makes the new one; the other way round,
        // the part just selected would be cleared again.
        PRT_ALOC::ClearSelection();
        OpenPartSheet(N);
        DefaultPointer();
    } else if (k == QStringLiteral("TM")) {
        Atr_SetForm::Mdl_AttrSetLoad(V);
    } else if (k == QStringLiteral("LT")) {
        // A key of just "LT" carries no light number, so there is nothing to edit. The "LP" and
        // "WP" branches turn away their bare keys for the same reason.
        if (!free || key == QStringLiteral("LT"))
            return;
        QW_MAIN::ShowGuidance(QStringLiteral("Light"));
        // The dialogs are reached through function pointers in tables. Each is tested before the
        // call, so an unset entry means that no dialog opens while the rest of the branch still
        // runs.
        if (parts::PartLightsTable().OpenPartsLightDialog)
            parts::PartLightsTable().OpenPartsLightDialog(sel.LevelPart, KeyNumber(key, 2));
        DefaultPointer();
    } else if (k == QStringLiteral("LP")) {
        if (!free || key == QStringLiteral("LP"))
            return;
        QW_MAIN::ShowGuidance(QStringLiteral("ViewEasySet"));
        QW_UICTL::SetOpenViewDialogKind(2);
        Kxi_SetCameraMode(1);
        Viw_EasyForm::editView(KeyNumber(key, 2));
        QW_UICTL::SetCommandMode(CommandMode::ViewpointDialog);
        QW_MAIN::RedrawAllViews();
        DefaultPointer();
    } else if (k == QStringLiteral("FP")) {
        if (free)
            OpenSensors(N);
    } else if (k == QStringLiteral("RP")) {
        RuteMenu_Click();
    } else if (k == QStringLiteral("CM")) {
        if (!free)
            return;
        // The action dialog works for the part that holds the node, so the node's level V is
        // selected here and not its index N. Any shape selection is dropped so that the part alone
        // is current.
        SelectPart(V);
        ClearShapeSelection();
        QW_MAIN::ShowGuidance(QStringLiteral("ModelAction"));
        if (parts::AnimationDialogsTable().ActionSet)
            parts::AnimationDialogsTable().ActionSet();
    } else if (k == QStringLiteral("AM") || k == QStringLiteral("SA")) {
        VrmlAnchorMenu_Click();
    } else if (k == QStringLiteral("IM") || k == QStringLiteral("SI")) {
        VRMLInlineMenu_Click();
    } else if (k == QStringLiteral("OM")) {
        SetObjectMenu_Click();
    } else if (k == QStringLiteral("ST")) {
        if (sel.OpenShapeDialog != -1 || sel.OpenDialog != 0)
            return;
        int32_t m = -1, s = -1;
        // This key starts with "ST", so the shape number is not at position 2 and has to be looked
        // up behind "SH".
        ShapeAfterSH(key, m, s);
        SelectShape(m, s);
        Parts().CurrentColorNumber = Kxi_GetShapeColor(m, s);
        QW_MAIN::ShowGuidance(QStringLiteral("SetTexture"));
        NormalState(this);
        QW_UICTL::SetCommandMode(CommandMode::MaterialDialog);
        if (auto show = parts::PartMaterialsTable().ShowTexMainProForm)
            show();
        // Runs only after show has returned, so the shape selected above is still current while
        // the form is being opened.
        PRT_ALOC::ClearSelection();
        DefaultPointer();
    } else if (k == QStringLiteral("SC")) {
        if (!free)
            return;
        int32_t m = -1, s = -1;
        ShapeAfterSH(key, m, s);
        const int32_t c = Kxi_GetShapeColor(m, s);
        QW_UICTL::SetCommandMode(CommandMode::MaterialDialog);
        NormalState(this);
        if (auto colour = parts::PartMaterialsTable().OpenUsingPaletteFromMenu)
            colour(c);
        Parts().TreeNodeDragActive = 0;
        DefaultPointer();
    } else if (k == QStringLiteral("WP")) {
        if (!free || key == QStringLiteral("WP"))
            return;
        QW_UICTL::SetCommandMode(CommandMode::NumericViewpoint);
        Parts().PathOverlayMode = static_cast<int16_t>(Parts().PathOverlayMode + 3);
        SetWindowPos(-2);
        // Walk paths are the view lists from 2 on.
        if (parts::AnimationDialogsTable().editPathBy)
            parts::AnimationDialogsTable().editPathBy(KeyNumber(key, 2) - 2);
    }
}

// Shared by the "FP" branch of PartsAttri_Click and by SenserMenu_Click. It does not look for
// other open dialogs itself; both callers check NoEditDialogOpen first, and a new caller must do
// the same.
void Lev_WindowForm::OpenSensors(int32_t part) {
    QW_MAIN::ShowGuidance(QStringLiteral("SensorDef"));
    MainWindow::Mai_DispSelectLevel(part, -1);
    QW_UICTL::SetCommandMode(CommandMode::SensorDefinition);
    SetLevelPart(part);
    SetWindowPos(-2);
    if (parts::AnimationDialogsTable().ShowSensorDefineForm)
        parts::AnimationDialogsTable().ShowSensorDefineForm();
}

// Opens the property sheet of a part or a shape, but only for a node whose level is the current
// one. Kind 2 is a part; every other kind is read as a shape key beginning with "SH".
void Lev_WindowForm::ShapeEdit_Click() {
    const auto& sel = CurrentSelection();
    if (sel.OpenShapeDialog != -1 || sel.OpenDialog != 0 || GetSelectedNodeLevel() != sel.LevelPart)
        return;
    PRT_ALOC::ClearSelection();
    if (SelectedNodeKind() == 2) {
        OpenPartSheet(GetSelectedNodeIndex());
    } else {
        int32_t m = -1, s = -1;
        ShapeOfKey(NodeKey(SelectedNode()), 2, m, s);
        SelectShape(m, s);
        // Has to come before Mai_AllocateObject, which is given sel.CreatingShapeKind and would
        // otherwise receive the kind of an earlier shape.
        SetCreatingShapeKind(Kxi_GetShapeType(m, s));
        SelectShapeInEngine(m, s);
        QW_MAIN::RedrawAllViews();
        MainWindow::Mai_AllocateObject(-1, m, s, sel.CreatingShapeKind);
    }
    DefaultPointer();
    MenuShapeFlag0();
    MainWindow::UpdateReCalcWireFlag();
}

// Unlike ShapeEdit_Click, this opens a sheet for parts only. On a node of another kind it just
// clears the selection and resets the pointer.
void Lev_WindowForm::SetPositionMenu_Click() {
    const auto& sel = CurrentSelection();
    if (NoEditDialogOpen() != -1 || sel.OpenDialog != 0 || GetSelectedNodeLevel() != sel.LevelPart)
        return;
    PRT_ALOC::ClearSelection();
    if (SelectedNodeKind() == 2)
        OpenPartSheet(GetSelectedNodeIndex());
    DefaultPointer();
}

void Lev_WindowForm::SetAttributeMenu_Click() {
    if (windowState() & Qt::WindowMaximized)
        setWindowState(windowState() & ~Qt::WindowMaximized);
    Atr_SetForm::Mdl_AttrSetLoad(GetSelectedNodeLevel());
}

void Lev_WindowForm::SetColorMenu_Click() {
    if (NoEditDialogOpen() != -1 || CurrentSelection().OpenShapeDialog != -1)
        return;
    int32_t m = -1, s = -1;
    ShapeAfterSH(NodeKey(SelectedNode()), m, s);
    const int32_t c = Kxi_GetShapeColor(m, s);
    QW_UICTL::SetCommandMode(CommandMode::MaterialDialog);
    NormalState(this);
    // The pointer is kept in a local so that the one tested is the one called. The views are
    // redrawn only when the palette returns -1; with any other result, or no palette function,
    // they stay as they are.
    const auto colour = parts::PartMaterialsTable().OpenUsingPaletteFromMenu;
    if (colour && colour(c) == -1)
        QW_MAIN::RedrawAllViews();
    Parts().TreeNodeDragActive = 0;
    DefaultPointer();
}

void Lev_WindowForm::SetTextureMenu_Click() {
    if (NoEditDialogOpen() != -1)
        return;
    int32_t m = -1, s = -1;
    ShapeAfterSH(NodeKey(SelectedNode()), m, s);
    SelectShape(m, s);
    QW_MAIN::ShowGuidance(QStringLiteral("SetTexture"));
    NormalState(this);
    QW_UICTL::SetCommandMode(CommandMode::MaterialDialog);
    if (auto show = parts::PartMaterialsTable().ShowTexMainProForm)
        show();
    PRT_ALOC::ClearSelection();
    QW_MAIN::RedrawAllViews();
    DefaultPointer();
    MenuShapeFlag0();
}

// The form works on the selected part, while the node stands for a model. The part that owns the
// model is therefore selected for the duration of the call, and the user's own selection is put
// back afterwards.
void Lev_WindowForm::SetObjectMenu_Click() {
    const auto& sel = CurrentSelection();
    // Copied by value, because sel refers to the live selection and would show the temporary part
    // after the next line.
    const int32_t kept = sel.SelectedPart;
    SelectPart(Kxi_GetModelParentPartsIndex(GetSelectedNodeIndex(), 0));
    QW_MAIN::ShowGuidance(QStringLiteral("SetObject"));
    NormalState(this);
    if (parts::AnimationDialogsTable().ShowObjectRelSetForm)
        parts::AnimationDialogsTable().ShowObjectRelSetForm();
    SelectPart(kept);
}

void Lev_WindowForm::ModelActionMenu_Click() {
    if (NoEditDialogOpen() != -1)
        return;
    SelectPart(GetSelectedNodeLevel());
    QW_MAIN::ShowGuidance(QStringLiteral("ModelAction"));
    if (parts::AnimationDialogsTable().ActionSet)
        parts::AnimationDialogsTable().ActionSet();
}

void Lev_WindowForm::RuteMenu_Click() {
    SelectPart(GetSelectedNodeIndex());
    QW_MAIN::ShowGuidance(QStringLiteral("ModelRoute"));
    NormalState(this);
    if (parts::AnimationDialogsTable().ShowRouteForm)
        parts::AnimationDialogsTable().ShowRouteForm();
}

void Lev_WindowForm::SenserMenu_Click() {
    if (NoEditDialogOpen() == -1)
        OpenSensors(GetSelectedNodeIndex());
}

void Lev_WindowForm::VrmlAnchorMenu_Click() {}
void Lev_WindowForm::VRMLInlineMenu_Click() {}

// For a shape node (kind 4) N is the model index and s the shape in it. For a part node (kind 2)
// the part selected may be an ancestor of the one clicked, since selection works on direct
// children of the current level.
void Lev_WindowForm::PartsSelect_Click() {
    const auto& sel = CurrentSelection();
    const int16_t kind = SelectedNodeKind();
    const int32_t N = GetSelectedNodeIndex(), s = GetSelectedShapeNumber();
    if (kind == 4 && s != -1) {
        ClearNodeHighlight();
        SelectShape(N, s);
        SelectShapeInEngine(N, s);
        SetCreatingShapeKind(Kxi_GetShapeType(N, s));
        QW_UICTL::SetCommandMode(CommandMode::ShapeSelected);
        QW_MAIN::RedrawAllViews();
        RefreshShapeNodes();
        DefaultPointer();
    } else if (kind == 2) {
        // Part 0 is the root and cannot be selected this way. The return also skips the menu
        // updates at the end, as nothing has changed.
        if (N == 0)
            return;
        PRT_ALOC::ClearSelection();
        // The part of the current level that holds N; the climb ends at the root.
        int32_t p = N;
        // With level 0 and the chain 0 > 3 > 8 > 12, clicking 12 climbs to 8, then to 3, and stops
        // there because the parent of 3 is the level. The guard ends the loop after 1048576 steps
        // should the parent links ever form a ring.
        for (int guard = 0; p > 0 && guard < 1 << 20; ++guard) {
            const int32_t up = Kxi_GetParentPartsIndex(p);
            if (up == sel.LevelPart || up < 0)
                break;
            p = up;
        }
        // The climb reached the root without meeting the current level, so N lies outside it or is
        // the level itself. With level 5 and the chain above, p ends at 0 and part 12 is selected
        // directly.
        if (p <= 0)
            p = N;
        SelectPart(p);
        Kxi_SelectParts(p);
        QW_MAIN::SetPartHandles(p);
        QW_UICTL::SetCommandMode(CommandMode::PartSelected);
        QW_MAIN::RedrawAllViews();
        MarkCurrentLevelNodes(sel.LevelPart, p);
        DefaultPointer();
    }
    MenuShapeFlag0();
    MainWindow::UpdateReCalcWireFlag();
}

void Lev_WindowForm::SetDispMenu_Click() {
    const auto& sel = CurrentSelection();
    const int32_t N = GetSelectedNodeIndex();
    QTreeWidgetItem* node = SelectedNode();
    // Starts as shown, so if the engine writes no value the command hides the part.
    int32_t shown = 1;
    Kxi_GetPartsDisp(N, &shown);
    if (shown != 0) {
        Kxi_SetPartsDisp(N, 0);
        SetNodeImage(node, 19);
    } else {
        Kxi_SetPartsDisp(N, 1);
        const bool wide = node && node->childCount() > 0;
        int16_t image = wide ? 3 : 2;
        if (N == sel.LevelPart)
            image = wide ? 7 : 5;
        // Tested last, so it overrides the choices above: a plain leaf goes from 2 to 6, any other
        // image becomes 8.
        if (N == sel.SelectedPart)
            image = image == 2 ? 6 : 8;
        SetNodeImage(node, image);
    }
    // Kept in the model file, as the lock is.
    MarkModified();
    QW_MAIN::RedrawAllViews();
    MainWindow::UpdateReCalcWireFlag();
}

void Lev_WindowForm::AddPartsToListMenu_Click() {
    const auto& sel = CurrentSelection();
    const int32_t N = GetSelectedNodeIndex();
    MenuItem& item = Item(QStringLiteral("AddPartsToListMenu"));
    // Toggled first, because the engine call below takes the new check state. The layer list is
    // then refreshed before the current floor or layer is selected in it again.
    item.SetChecked(!item.Checked());
    Kxi_SetPartsLayerDispSW(N, item.Checked() ? 1 : 0);
    MarkModified();
    QW_UICTL::RefreshLayerCombo();
    if (Ui().PartsLayerMode == 1)
        QW_UICTL::SelectAllocateFloor(sel.LayerPart);
    else
        QW_UICTL::SelectAllocateLayer(sel.LevelPart);
}

void Lev_WindowForm::LockMenu_Click() {
    const auto& sel = CurrentSelection();
    MenuItem& item = Item(QStringLiteral("LockMenu"));
    // Read before the toggle at the end: a checked item means locked now, so 7 releases the
    // handles, and an unchecked one gives 0 and locks them.
    const int32_t f = item.Checked() ? 7 : 0;
    const int16_t kind = SelectedNodeKind();
    if (kind == 2) {
        const int32_t N = GetSelectedNodeIndex();
        Kxi_SetPartsHandleControlSW(N, f, f, f);
        // The handles on screen belong to objects of the current level. For a part elsewhere in
        // the tree the switches are stored, but the displayed handles are left alone; the shape
        // branch makes the same test through the model's owner.
        if (Kxi_GetParentPartsIndex(N) == sel.LevelPart)
            QW_MAIN::SetPartHandles(N);
    } else if (kind == 4) {
        int32_t m = -1, s = -1;
        ShapeOfKey(NodeKey(SelectedNode()), 2, m, s);
        Kxi_SetShapeHandleControlSW(m, s, f, f, f);
        if (Kxi_GetModelParentPartsIndex(m, 0) == sel.LevelPart) {
            int32_t a = 7, b = 7, c = 7;
            Kxi_GetShapeHandleControlSW(m, s, &a, &b, &c);
            Kxi_SetHandleControlSW(a, b, c);
        }
    }
    item.SetChecked(!item.Checked());
    MarkModified();
    QW_MAIN::RedrawAllViews();
}

void Lev_WindowForm::LightOnOffMenu_Click() {
    QTreeWidgetItem* node = SelectedNode();
    const QString key = NodeKey(node);
    // The size test rejects the bare "LT" key, which has no light number after it.
    if (!key.startsWith(QStringLiteral("LT")) || key.size() < 3)
        return;
    QW_MAIN::RedrawView(3, false);
    const int32_t n = KeyNumber(key, 2);
    KxLightRecord record{};
    char name[KX_TEXT_CAPACITY] = {};
    Kxi_GetLight(n, &record, name);
    name[sizeof name - 1] = '\0';
    const QString text = QString::fromUtf8(name);
    const bool on =
        parts::PartLightsTable().GetLightSwitch && parts::PartLightsTable().GetLightSwitch(n) == 1;
    if (parts::PartLightsTable().SwitchLight)
        parts::PartLightsTable().SwitchLight(n, on ? 0 : 1, true);
    // Built from the name held by the engine and not from the node's present text, so the old
    // "(ON)" or "(OFF)" is replaced instead of piling up. The variable on holds the state before
    // the switch, hence the reversed labels.
    node->setText(0, text + (on ? QStringLiteral("(OFF)") : QStringLiteral("(ON)")));
    // The model file keeps whether each light is on: the quit is to ask before it is lost.
    MarkModified();
    QW_MAIN::RedrawAllViews();
}

void Lev_WindowForm::TopWindow_Click() {
    MainWindow::MoveUpMenu_Click(1);
    const auto& sel = CurrentSelection();
    QW_UICTL::SelectAllocateLayer(sel.LevelPart);
    // Making a node the level is pointless when it already is, so the item is offered only for
    // another part. The level must be read after the move, since the move changes it.
    Item(QStringLiteral("PartsWindow")).SetEnabled(GetSelectedNodeIndex() != sel.LevelPart);
    Item(QStringLiteral("MoveUpMenu")).SetEnabled(false);
    Item(QStringLiteral("CreateChildPartsMenu"))
        .SetEnabled(NodeKey(SelectedNode()).startsWith(u'P'));
}

void Lev_WindowForm::MoveUpMenu_Click() {
    MainWindow::MoveUpMenu_Click(2);
    const auto& sel = CurrentSelection();
    QW_UICTL::SelectAllocateLayer(sel.LevelPart);
    Item(QStringLiteral("PartsWindow")).SetEnabled(GetSelectedNodeIndex() != sel.LevelPart);
    // Level 0 is the top part, above which there is no level to move to.
    Item(QStringLiteral("MoveUpMenu")).SetEnabled(sel.LevelPart != 0);
    Item(QStringLiteral("CreateChildPartsMenu"))
        .SetEnabled(NodeKey(SelectedNode()).startsWith(u'P'));
}

void Lev_WindowForm::PartsWindow_Click() {
    const int32_t N = GetSelectedNodeIndex();
    MainWindow::Mai_DispSelectLevel(N, -1);
    QW_UICTL::SelectAllocateLayer(N);
    MenuShapeFlag0();
}

// Renames a part, model, walk path or shape, told apart by the start of the key. The node text
// doubles as the dialog's initial value, so it is changed before the dialog opens and restored if
// the user cancels.
void Lev_WindowForm::NameEdit_Click() {
    QTreeWidgetItem* node = SelectedNode();
    const QString key = NodeKey(node);
    const bool part = key.startsWith(u'P'), model = key.startsWith(u'M'),
               walk = key.startsWith(u'W'), shape = key.startsWith(QStringLiteral("SH"));
    if (!node || !(part || model || walk || shape))
        return;
    const QString old = node->text(0);
    const int32_t N = GetSelectedNodeIndex();
    const int32_t s = shape ? KeyNumber(key, 2) : -1;
    char buf[KX_TEXT_CAPACITY] = {};
    // A model node reads like "Door[12]". The bare name is fetched so that the index is not
    // offered for editing and does not end up in the stored name; it is appended again after the
    // rename.
    if (model) {
        Kxi_GetModelName(N, buf);
        node->setText(0, QString::fromUtf8(buf));
    } else if (shape) {
        Kxi_GetShapeName(N, s, buf);
        node->setText(0, QString::fromUtf8(buf));
    }
    if (windowState() & Qt::WindowMaximized)
        setWindowState(windowState() & ~Qt::WindowMaximized);
    SetWindowPos(-2);
    QString name;
    const bool ok = Lev_NameEditForm::Ask(node->text(0), name, this);
    // Paired with the call before the dialog and placed ahead of the test of ok, so it runs for a
    // cancelled rename too.
    SetWindowPos(-1);
    if (!ok) {
        node->setText(0, old);
    } else {
        // Held in a local because constData points into this array, which must live until the
        // engine calls below have returned.
        const QByteArray t = name.toUtf8();
        if (part) {
            Kxi_SetPartsName(N, t.constData());
            node->setText(0, name);
            QW_UICTL::RenameLayerComboItem(N);
        } else if (walk) {
            const int32_t n = KeyNumber(key, 2);
            KxVec3 p{}, d{};
            float fov = 0, bank = 0, dist = 0;
            char viewName[KX_TEXT_CAPACITY] = {};
            // The view is written back as a whole, so its position, direction, angle, bank and
            // distance are read first and passed on unchanged with the new name.
            Kxi_GetView(n, 0, &p, &d, &fov, &bank, &dist, viewName);
            QW_UTIL::Vector3D eye = QW_UTIL::FromKx(p), dir = QW_UTIL::FromKx(d);
            QW_UTIL::SetViewByDirection(n, 0, eye, dir, fov, bank, dist, t.toStdString());
            node->setText(0, name);
        } else if (model) {
            Kxi_SetModelName(N, t.constData());
            node->setText(0, name + QStringLiteral("[%1]").arg(N));
        } else {
            Kxi_SetShapeName(N, s, t.constData());
            RefreshShapeNodes();
        }
    }
    MarkModified();
}

void Lev_WindowForm::CreateChildPartsMenu_Click() {
    // Taken before the selection is cleared and the window state changes, so the new level goes
    // into the part whose node was chosen.
    int32_t N = GetSelectedNodeIndex();
    PRT_ALOC::ClearSelection();
    if (windowState() & Qt::WindowMaximized)
        setWindowState(windowState() & ~Qt::WindowMaximized);
    Prt_NameForm::createLevelIn(N);
    QW_UICTL::SelectAllocateLayer(-1);
    MarkModified();
    // Applies the mode already in force again; the command does not switch to another one.
    QW_UICTL::SetCommandMode(Shell().CommandMode);
}

} // namespace tessaline
