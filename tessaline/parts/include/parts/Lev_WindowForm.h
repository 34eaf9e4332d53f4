// The parts tree window "パーツ階層図": a modeless tool window over the main window that shows
// the model's part hierarchy (LEV_PRT fills it) and carries the menus of the node commands. It
// stays topmost while open; the dialogs that open over it take it out of the topmost band and
// put it back (SetWindowPos).
#pragma once

#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

#include <QMainWindow>

#include <cstdint>
#include <map>

class MenuItem;
class QLabel;
class QListWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace tessaline {

class MainWindowForm;

class Lev_WindowForm : public FormT<QMainWindow>, public DefaultInstance<Lev_WindowForm> {
public:
    Lev_WindowForm();
    ~Lev_WindowForm() override;

    // Fills the tree anew from the listing of the root part.
    void Kxb_FormInit();
    // Lists the part and adds its branch below the selected node.
    void Kxb_AddDir(int32_t& part);
    // Lists the part and merges the lines the tree lacks.
    void Kxb_AddDir2(int32_t& part);
    // -1 topmost, -2 not; only while the window is in its normal state.
    void SetWindowPos(int32_t insertAfter);
    // The same for the tree while it is open as its own window; nothing otherwise.
    static void SetWindowPosWhileOpen(int32_t insertAfter);
    // Closes the window as its close command does.
    static void CloseWindow();

    // -1 when no property dialog that the node commands must not open over is open.
    int16_t NoEditDialogOpen() const;
    void RefreshModelNodeText(int32_t part);
    // Clears the selection for a tree command; 0.
    int32_t ClearTreeSelection(int32_t unused);

    // The window's menu item of that name; run-time error 340 when missing.
    MenuItem& Item(const QString& name);
    bool HasItem(const QString& name) const;

    // Controls.
    QTreeWidget* TV = nullptr;
    QListWidget* List2 = nullptr;
    QListWidget* List1 = nullptr;
    ControlArray<QLabel> Label1, Label2;
    QLabel* LAB1 = nullptr;
    QTimer* Timer1 = nullptr;

    // Auto-scroll and drag state the drag code sets.
    float TreeWidthMargin = 0;
    int16_t ScrollDirY = 0, ScrollDirX = 0;
    float LastDragX = 0, LastDragY = 0;
    int16_t ShiftDown = 0;
    int16_t DragLimitX = 4, DragLimitY = 4;

    // Events.
    void TV_NodeClick(QTreeWidgetItem* node);
    void TV_Expand(QTreeWidgetItem* node);
    void TV_DblClick();
    void TV_KeyDown(int16_t KeyCode, int16_t Shift);
    void TV_KeyUp(int16_t KeyCode, int16_t Shift);
    void Timer1_Timer();
    void PartsEnd_Click();
    void DispItem_Click();
    void NewData_Click();

    // The node commands: properties, rename and new level, select, switches and level moves,
    // clipboard and delete.
    void PartsSelect_Click();
    void PartsAttri_Click();
    void ShapeEdit_Click();
    void SetColorMenu_Click();
    void SetTextureMenu_Click();
    void VrmlAnchorMenu_Click();
    void VRMLInlineMenu_Click();
    void SetDispMenu_Click();
    void SetPositionMenu_Click();
    void SetAttributeMenu_Click();
    void SetObjectMenu_Click();
    void ModelActionMenu_Click();
    void RuteMenu_Click();
    void SenserMenu_Click();
    void AddPartsToListMenu_Click();
    void LockMenu_Click();
    void PartsCut_Click();
    void Copy_Click();
    void LInkCopy_Click();
    void Paste_Click();
    void DeleteMenu_Click();
    void NameEdit_Click();
    void CreateChildPartsMenu_Click();
    void TopWindow_Click();
    void MoveUpMenu_Click();
    void PartsWindow_Click();
    void LightOnOffMenu_Click();

    // The tree's clipboard on the engine's single buffer; the drop pastes through Kxb_Paste.
    void Kxb_copy(int16_t& link);
    void Kxb_Cut();
    void Kxb_Paste();
    QString Kxb_GetParentPartsKey();

    // Node drags: our own tracking of press, move past the drag distance and release, so
    // that the drop needs no platform drag loop. Positions are in twips.
    void TV_MouseDown(int16_t Button, int16_t Shift, float x, float y);
    void TV_MouseMove(int16_t Button, int16_t Shift, float x, float y);
    void TV_MouseUp(int16_t Button, int16_t Shift, float x, float y);
    // state 0 enter, 1 leave, 2 over; fromPalette for a drag that began outside the tree.
    void TV_DragOver(bool fromPalette, float x, float y, int16_t state);
    void TV_DragDrop(bool fromPalette, float x, float y);
    void TVDragOver(float& x, float& y, int16_t state);
    int16_t Kxb_DragCheck();
    void Kxb_DragModelCopy(int32_t& part, int32_t& model);
    void Kxb_DragPartsCopy(int16_t& link);
    // The node a drop aims at, or none.
    QTreeWidgetItem* DropHighlight() const { return dropHighlight_; }
    void SetDropHighlight(QTreeWidgetItem* node);

    QTreeWidgetItem* DragNode = nullptr;
    int16_t PressX = 0, PressY = 0;
    int16_t MousePressed = 0;

protected:
    void CreateControls() override;
    void Form_Load() override;
    void PlaceOverMainWindow(MainWindowForm& main);
    void Form_Resize() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;
    void Form_Unload(int16_t& Cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void DeleteSelectedParts();
    // After a cut or delete of part p held by level L: the level, the tree and the menus.
    void AfterPartsRemoved(int32_t p, int32_t L, bool ancestor, bool refreshLayers);
    // The drop's operations; each leaves the end steps to the drop.
    void DropParts(QTreeWidgetItem* target, QTreeWidgetItem* source, bool copy);
    void DropModel(QTreeWidgetItem* target, QTreeWidgetItem* source, bool copy);
    void DropShape(QTreeWidgetItem* target, QTreeWidgetItem* source, bool copy);
    // A palette texture dropped on the node pressed last: pasted on its part, shape or face
    // group, or put into the shape's present texture in the replace mode.
    void DropPaletteTexture();
    // The sensor dialog on part: it becomes the current level, the tree leaves the top band.
    void OpenSensors(int32_t part);
    // Whether the tree's window area lies under the pointer (positions in twips of the tree's
    // viewport); a node drag is heard as the tree's only while it does.
    bool OverTree(float x, float y) const;
    QTreeWidgetItem* dropHighlight_ = nullptr;
    bool dragging_ = false;
    // The pointer of the node drag under way was over the tree at its last move.
    bool dragOverTree_ = false;
    std::map<QString, MenuItem*> items_;
};

} // namespace tessaline
