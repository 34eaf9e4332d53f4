// Which items of the tree window's menus are shown, enabled and checked for the selected node.
// An update sets only what its row names; every other state keeps the previous update's value.
#include "LevTree.h"

#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/Lev_WindowForm.h"
#include "parts/PartsState.h"

#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>

#include <QLabel>
#include <QTreeWidget>

#include <initializer_list>

namespace tessaline::LEV_PRT {

using namespace detail;

namespace {
// Each name is looked up through the window's Item, which throws for a name that was never
// registered. A misspelt name in a row below therefore ends the update midway, with the earlier
// rows already applied.
struct Menus {
    Lev_WindowForm& w;
    void Enable(std::initializer_list<const char*> names, bool on) {
        for (const char* n : names)
            w.Item(QString::fromLatin1(n)).SetEnabled(on);
    }
    void Show(std::initializer_list<const char*> names, bool on) {
        for (const char* n : names)
            w.Item(QString::fromLatin1(n)).SetVisible(on);
    }
    void Check(const char* name, bool on) { w.Item(QString::fromLatin1(name)).SetChecked(on); }
};

bool AllZero(int32_t a, int32_t b, int32_t c) {
    return a == 0 && b == 0 && c == 0;
}

void SetLabel(ControlArray<QLabel>& labels, int16_t index, const QString& text) {
    if (labels.Exists(index))
        labels(index).setText(text);
}
} // namespace

// shapeFlag goes in and out. A key that begins with "S" raises it to 1, but nothing here lowers
// it, so a caller that passes 1 gets the shape rows whatever node is selected; TV_Expand relies on
// that.
void UpdateTreeMenuState(int32_t& shapeFlag) {
    // The window that holds the tree, also while its load is filling it.
    Lev_WindowForm* w = Tree() ? dynamic_cast<Lev_WindowForm*>(Tree()->window()) : nullptr;
    if (!w)
        return;
    Menus m{*w};
    const QTreeWidgetItem* node = SelectedNode();
    const QString key = NodeKey(node);
    if (key.startsWith(u'S'))
        shapeFlag = 1;
    const auto& sel = CurrentSelection();
    const int32_t L = sel.LevelPart;
    const int32_t N = GetSelectedNodeIndex();
    const int32_t V = GetSelectedNodeLevel();
    // The two idle values differ: 0 for OpenDialog, -1 for OpenShapeDialog. Both must hold before
    // the editing items that test this are enabled.
    const bool free = sel.OpenDialog == 0 && sel.OpenShapeDialog == -1;
    // The engine's buffer and the recorded kind must agree. BufferKind cannot be 1 and 2 at once,
    // so at most one of the two paste flags is true.
    const bool partPaste = Kxi_CheckPartsBuffer() == 1 && sel.BufferKind == 2;
    const bool shapePaste = Kxi_CheckShapeBuffer() == 1 && sel.BufferKind == 1;

    // Set for every node first; the branches that refuse renaming switch it off again, so this has
    // to stay ahead of them.
    m.Enable({"NameEdit"}, true);
    m.Enable({"MoveUpMenu"}, L != 0);

    if (shapeFlag == 1) {
        const QString k = key.left(2);
        m.Enable({"LInkCopy", "PartsWindow", "CreateChildPartsMenu"}, false);
        m.Enable({"Paste"}, shapePaste);
        const bool item = k == QStringLiteral("ST") || k == QStringLiteral("SC") ||
                          k == QStringLiteral("SA") || k == QStringLiteral("SI");
        // With the flag passed in as 1 the key need not begin with "S": for "P3", k is "P3", none
        // of the four prefixes, so the node gets the rows of this first case.
        if (!item) {
            m.Enable({"Copy", "PartsCut", "DeleteMenu"}, true);
            m.Show({"ShapeEdit"}, true);
            m.Enable({"ShapeEdit"}, V == L && free);
            m.Enable({"PartsSelect"}, V == L);
        } else {
            m.Enable({"Copy", "PartsCut", "PartsSelect", "NameEdit", "DeleteMenu"}, false);
            m.Show({"ShapeEdit"}, false);
        }
        if (k == QStringLiteral("SH")) {
            // PartsAttri and PartsAttri2 carry the same caption, one as a plain command and the
            // other as a submenu. Each branch shows one and hides the other, otherwise the edit
            // menu would list the caption twice or not at all.
            m.Show({"PartsAttri2"}, true);
            m.Enable({"PartsAttri2"}, true);
            m.Show({"PartsAttri"}, false);
            m.Show({"SetColorMenu", "SetTextureMenu"}, true);
            m.Enable({"SetColorMenu", "SetTextureMenu"}, free);
            m.Show({"SetAttributeMenu", "SetObjectMenu", "ModelActionMenu", "SetDispMenu",
                    "SetPositionMenu", "RuteMenu", "SenserMenu", "AddPartsToListMenu"},
                   false);
            const int32_t s = GetSelectedShapeNumber();
            // A shape number at or beyond the part's count asks the engine nothing and leaves the
            // mark as it was; the item is shown in either case.
            if (s < Kxi_GetShapeNum(N)) {
                // The switches start non-zero, so a call that writes nothing reads as unlocked.
                // Only 0, 0, 0 sets the mark; 0, 0, 7 does not.
                int32_t a = 7, b = 7, c = 7;
                Kxi_GetShapeHandleControlSW(N, s, &a, &b, &c);
                m.Check("LockMenu", AllZero(a, b, c));
            }
            m.Show({"LockMenu"}, true);
        } else {
            m.Show({"PartsAttri2"}, false);
            m.Show({"PartsAttri"}, true);
            m.Enable({"PartsAttri"}, free);
        }
    } else if (key.startsWith(u'P')) {
        m.Enable({"CreateChildPartsMenu"}, true);
        // A part takes either kind of buffer, while the shape rows above accept shapes only.
        m.Enable({"Paste"}, partPaste || shapePaste);
        if (key != QStringLiteral("P0")) {
            m.Enable({"Copy", "LInkCopy", "PartsAttri", "PartsCut", "DeleteMenu", "PartsAttri2"},
                     true);
            m.Enable({"PartsSelect"}, GetChildRelation(L, N) == -1);
        } else {
            m.Enable({"Copy", "LInkCopy", "PartsAttri", "PartsCut", "PartsSelect", "DeleteMenu",
                      "PartsAttri2"},
                     false);
            m.Show({"ShapeEdit"}, false);
        }
        // The level already open cannot be moved into again.
        m.Enable({"PartsWindow"}, N != L);
        m.Show({"PartsAttri2"}, true);
        m.Show({"PartsAttri", "ShapeEdit"}, false);
        m.Show({"SetPositionMenu"}, true);
        m.Enable({"SetPositionMenu"}, V == L && free);
        m.Show({"RuteMenu"}, true);
        m.Show({"SenserMenu"}, N == L);
        m.Show({"SetColorMenu", "SetTextureMenu", "VrmlAnchorMenu", "VRMLInlineMenu",
                "SetAttributeMenu", "SetObjectMenu", "ModelActionMenu"},
               false);
        m.Show({"AddPartsToListMenu", "SetDispMenu"}, true);
        int32_t shown = 0, layer = 0;
        Kxi_GetPartsDisp(N, &shown);
        m.Check("SetDispMenu", shown == 1);
        Kxi_GetPartsLayerDispSW(N, &layer);
        m.Check("AddPartsToListMenu", layer == 1);
        int32_t a = 7, b = 7, c = 7;
        Kxi_GetPartsHandleControlSW(N, &a, &b, &c);
        m.Check("LockMenu", AllZero(a, b, c));
        m.Show({"LockMenu"}, true);
        // A part writes its name to label 0 and empties label 1. A model writes label 1 only, so
        // label 0 still names the part last selected.
        SetLabel(w->Label2, 0, node ? node->text(0) : QString());
        SetLabel(w->Label2, 1, QString());
    } else if (key.startsWith(u'M')) {
        m.Show({"LockMenu"}, false);
        m.Enable({"PartsWindow", "CreateChildPartsMenu", "PartsAttri", "Copy", "LInkCopy",
                  "DeleteMenu", "Paste", "PartsCut", "PartsSelect"},
                 false);
        // Selecting a model does more than switch menus: the shape nodes are refreshed here, in
        // the middle of the update.
        RefreshShapeNodes();
        m.Show({"SetAttributeMenu", "SetObjectMenu", "ModelActionMenu"}, true);
        m.Show({"SetColorMenu", "SetTextureMenu", "ShapeEdit", "SetDispMenu", "SetPositionMenu",
                "RuteMenu", "SenserMenu"},
               false);
        m.Show({"PartsAttri2"}, true);
        m.Show({"PartsAttri"}, false);
        SetLabel(w->Label2, 1, node ? node->text(0) : QString());
    } else {
        m.Enable({"NameEdit", "DeleteMenu"}, false);
        const QString levelKey = QStringLiteral("P%1").arg(L);
        bool attri = false;
        // These whole keys are tested before the "W" prefix below, which would otherwise catch
        // "WP" and allow it to be edited and renamed.
        if (key == QStringLiteral("LP") || key == QStringLiteral("LT") ||
            key == QStringLiteral("WP")) {
            attri = false;
        } else if (key.startsWith(u'W')) {
            attri = true;
            m.Enable({"NameEdit"}, true);
        } else if (key.startsWith(QStringLiteral("DP"))) {
            // Editing is allowed only for nodes of the current level. With L = 3 the level key is
            // "P3": a "DP" node must have it two steps up, an "FP" node directly above. Both tests
            // come before the letter list, which contains D and F and would accept any such node.
            attri = node && node->parent() && NodeKey(node->parent()->parent()) == levelKey;
        } else if (key.startsWith(QStringLiteral("FP"))) {
            attri = node && NodeKey(node->parent()) == levelKey;
        } else {
            // The empty test comes first because key[0] needs a character to read.
            attri = !key.isEmpty() && QStringLiteral("DFRTCAIOL").contains(key[0]);
        }
        m.Enable({"PartsAttri"}, attri);
        m.Enable({"PartsWindow", "CreateChildPartsMenu", "Copy", "LInkCopy", "Paste", "PartsCut",
                  "PartsSelect"},
                 false);
        m.Show({"PartsAttri2"}, false);
        m.Show({"PartsAttri"}, true);
        SetLabel(w->Label2, 1, QString());
    }
}

// UpdateTreeMenuState never touches TopWindow, but it does set MoveUpMenu from the level part, so
// its next run replaces the value given here for that item.
void EnableTreeLevelUp(bool on) {
    Lev_WindowForm* w = Lev_WindowForm::InstanceIfLoaded();
    if (!w || Parts().TreeWindowOpen != -1)
        return;
    for (const char* name : {"TopWindow", "MoveUpMenu"})
        if (w->HasItem(QString::fromLatin1(name)))
            w->Item(QString::fromLatin1(name)).SetEnabled(on);
}

} // namespace tessaline::LEV_PRT
