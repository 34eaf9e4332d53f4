// The light palette (LightViewControl) on the bottom palette: page 0 a group tree (groups,
// floors, rooms) and a check list of the chosen node's lights, page 1 a light tree beside the
// parameter panel of the current light and the add, delete, rename, load and save commands.
// Every edit goes to the engine at once inside the palette's undo records (types 36 and 37).
#pragma once

#include "lighting/LIT_MAIN.h"
#include "lighting/SunnyPaletteControl.h"
#include "shell/CommandMode.h"
#include "view/QW_UTIL_vectors.h"

#include <qtforms/ControlArray.h>

#include <QImage>
#include <QString>
#include <QWidget>

#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class PictureBox;

namespace controls {
class CMB3DCR3;
}

namespace tessaline {

class CheckListControl;
class PictureButton;
class CheckTextControl;
class SliderControl;

class LightViewControl : public QWidget {
public:
    explicit LightViewControl(QWidget* parent = nullptr);

    // Controls.
    PictureBox* LightSelectTab = nullptr;
    PictureBox* ListBase = nullptr;
    PictureBox* DetailBase = nullptr;
    ControlArray<PictureBox> ListSubBase{QStringLiteral("ListSubBase")};
    ControlArray<PictureBox> DetailSubBase{QStringLiteral("DetailSubBase")};
    // Greyed labels over the panel's background while their controls are disabled.
    ControlArray<QLabel> LabelImage{QStringLiteral("LabelImage")};
    ControlArray<QTreeWidget> LightTreeView{QStringLiteral("LightTreeView")};
    CheckListControl* LightNameList = nullptr;
    ControlArray<QLineEdit> ParamText{QStringLiteral("ParamText")};
    ControlArray<SliderControl> HSVSlider{QStringLiteral("HSVSlider")};
    PictureBox* colorRect = nullptr;
    controls::CMB3DCR3* LightType = nullptr;
    controls::CMB3DCR3* Attenuation = nullptr;
    controls::CMB3DCR3* SoftShadowCombo = nullptr;
    QCheckBox* ShadowCheck = nullptr;
    QCheckBox* LightViewCheck = nullptr;
    PictureBox* ElevationPicture = nullptr;
    PictureBox* DirectionPicture = nullptr;
    PictureButton* AddCmd = nullptr;
    PictureButton* DeleteCmd = nullptr;
    PictureButton* RenameCmd = nullptr;
    PictureButton* LoadCmd = nullptr;
    PictureButton* SaveCmd = nullptr;
    PictureButton* RefCmd = nullptr;

    // Operations the main window calls.
    void InitControls();
    void UpDateData(bool restoreSelection);
    void UpdateCurrentLight();
    void Undo(int32_t undoType);
    void Deactive(int16_t reset);
    void SetLightEditMode(bool on);
    void SelectParts(int32_t part);
    void MoveLight(int16_t pane, int32_t x, int32_t y, int32_t mouseX, int32_t mouseY,
                   bool dragEnd);
    CommandMode PrevMode = CommandMode::Idle;
    bool Initialised() const { return initialised_; }

    // Command handlers.
    void AddCmd_Click();
    void DeleteCmd_Click();
    void RenameCmd_Click();
    void LoadCmd_Click();
    void SaveCmd_Click();
    void RefCmd_Click();

    // The trees and the list.
    void SwitchPalettePage(int page);
    int Page() const { return page_; }
    // The tab picture shown while the page is visible; empty when its file is missing.
    QString TabBitmap(int page) const { return tabBitmap_[page == 1]; }
    void SetTabBitmap(int page, const QString& path);
    // Page widths follow the palette's width; the tile fills what the page pictures leave.
    void ResizePages();
    void PaintBackground();
    QTreeWidgetItem* Node(int16_t tree, const QString& key) const;
    void ToggleNodeCheck(int16_t tree, QTreeWidgetItem* node);
    // A click on a node's check mark: the whole toggle in one undo record, the views drawn once.
    void ToggleNodeByClick(int16_t tree, QTreeWidgetItem* node);
    // The node a click chose or toggled becomes the remembered choice.
    void RememberClickedNode(const QTreeWidgetItem* node);
    // Space toggles the tree's current node; every key is used up here.
    void LightTreeView_KeyPress(int16_t index, int32_t& KeyAscii);
    void LightTreeView_LostFocus(int16_t index);
    void ChooseNode(int page, QTreeWidgetItem* node);
    void SelectLightByIndex(int32_t light);
    void RestoreLightSelection();
    void LightNameList_ItemSelectChanged(int32_t index, CheckTextControl* item);
    void LightNameList_ItemValueChanged(int32_t index, CheckTextControl* item);

    // The parameter panel.
    void ParamText_LostFocus(int16_t index);
    // Enter in a field: the key is used up and the field handled as on leaving it.
    void ParamText_KeyPress(int16_t index, int32_t& KeyAscii);
    void HSVSlider_Change(int16_t index);
    void LightType_Change();
    void Attenuation_Change();
    void SoftShadowCombo_Change();
    void ShadowCheck_Click();
    void LightViewCheck_Click();
    void LabelImage_Click(int16_t index);
    // The dials (1 elevation, 2 heading): x and y in the picture's scale units.
    void ElevationPicture_MouseDown(int16_t, int16_t, float x, float y) { DialPress(1, x, y); }
    void ElevationPicture_MouseMove(int16_t, int16_t, float x, float y) { DialMove(1, x, y); }
    void ElevationPicture_MouseUp(int16_t, int16_t, float, float) { DialRelease(); }
    void DirectionPicture_MouseDown(int16_t, int16_t, float x, float y) { DialPress(2, x, y); }
    void DirectionPicture_MouseMove(int16_t, int16_t, float x, float y) { DialMove(2, x, y); }
    void DirectionPicture_MouseUp(int16_t, int16_t, float, float) { DialRelease(); }
    void CommitCurrentLight();

    // State that tests read.
    const LightEntry& CurrentEntry() const { return entry_; }
    const QString& ChosenLightKey() const { return chosenLightKey_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildPanel(QWidget* panel);
    // The creation steps: page 0, the list's shape, the sliders' and buttons' pictures, the tile.
    void UserControl_Initialize();
    // Range and pictures (names in the palette folder; an empty name is not given), then the
    // slider's own initialisation.
    void SetUpSlider(SliderControl& slider, int32_t minimum, int32_t maximum, const QString& track,
                     const QString& thumb, const QString& disabledTrack,
                     const QString& disabledThumb);
    void SetUpButton(PictureButton& button, const QString& normal, const QString& pressed,
                     const QString& disabled);
    // The fixed places of the page areas and of the panel's controls.
    void LayOutControls();
    void LoadPagePictures();
    void ShowTab();
    void SetLabelPicture(int16_t label, const QString& key, bool enabled);
    void UpdateLabelPictures();
    // A label's picture from the enabled state of the control it follows.
    void UpdateLabelPicture(int16_t label);
    void ConnectEvents();
    void ClearAll();
    void AddTopType(const QString& id, const QString& caption);
    void AddRoom(const QString& topKey, const QString& subKey, const QString& caption);
    void AddLight(const QString& topKey, const QString& subKey, const QString& caption, bool on);
    void RemoveNode(const QString& key);
    void UpdateParentCheck(QTreeWidgetItem* node);
    void ApplyNodeCheck(int page, QTreeWidgetItem* node);
    void ApplyCheckToContents(int page, QTreeWidgetItem* node, bool on);
    void PropagateCheckDown(int page, QTreeWidgetItem* node);
    void SwitchPaletteLight(const QString& tag, int32_t value);
    void FillLightList(const QString& key);
    void ClearLightList();
    void SelectPaletteLight(const QString& key, const QString& tag);
    void RefreshLightTreeChecks();
    void CopyChecksToGroupTree();
    void ResetPaletteState();
    void RedrawViewsUnlessSuspended();
    void ShowLightEntry();
    void ShowLocationAndAngles();
    void UpdatePanelState();
    void UpdateKindControls();
    void EnableDirection(bool enabled);
    void EnableSpotAngle(bool enabled);
    void EnableLocation(bool enabled);
    void updateAttenuationPalam();
    void UpdateSoftShadowControl();
    void DrawDial(int16_t dial, float angle);
    void ReadColourFields(int16_t index);
    void ApplyShadow();
    void ApplySoftShadow();
    // A press, a move and a release on dial 1 (elevation) or 2 (heading).
    void DialPress(int16_t dial, float x, float y);
    void DialMove(int16_t dial, float x, float y);
    void DialRelease();
    void ApplyLightView(bool save);
    void SaveCamera();
    void PutBackCamera();
    void BeginPaletteRecord(int32_t type, const QString& caption);
    void EndPaletteRecord();
    void LoadLightSet(const QString& path);
    void DaylightFollowUp();
    void Highlight(QTreeWidgetItem* node);
    bool CurrentIsFixed() const;

    bool initialised_ = false;
    int page_ = 0;
    QString tabBitmap_[2];
    QImage listBaseImage_[3], detailBaseImage_[2], tile_;
    QString chosenLightKey_, chosenLightTag_, chosenNodeKey_, chosenNodeTag_;
    LightEntry entry_;
    bool suspendRedraw_ = false;
    bool changed_ = false, batch_ = false, recordOpen_ = false, fileDialogBusy_ = false;
    // The node whose check picture the pending click toggled (its click is that toggle).
    QTreeWidgetItem* toggledByClick_ = nullptr;
    float colour_[3] = {0, 0, 0};
    float lastElevation_ = 0, lastHeading_ = 0;
    float dialCx_ = 23.5f, dialCy_ = 23.5f;
    bool dragging_ = false;
    // The label 11 or 18 the left button went down on; a release clicks only there.
    QLabel* labelPressed_ = nullptr;
    int32_t blurFactor_ = 0;
    struct Camera {
        KxVec3 eye{}, direction{};
        float v3 = 0, v4 = 0, v5 = 0;
        QString name;
    } camera_;
    bool settingControls_ = false; // the "OFF" tag of the choice controls
};

} // namespace tessaline
