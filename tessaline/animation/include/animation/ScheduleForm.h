// "軌跡・動作設定": the key-frame timeline of one walk path (its view keys and the path actions
// that start part motions) and of one part's motion. Everything edited lives in the engine;
// the form keeps working copies and the state as loaded, so Cancel can put the engine back.
// The form is made on first use and destroyed by OK and Cancel, so every opening loads anew.
// Undo is off while it is open.
#pragma once

#include "shell/CommandMode.h"

#include <kx3d/kx3d_types.h>
#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

#include <QString>

#include <cstdint>
#include <map>
#include <vector>

class FormTimer;
class MenuItem;
class PictureBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QScrollBar;
class QShowEvent;

namespace tessaline {

class ScheduleForm : public Form, public DefaultInstance<ScheduleForm> {
public:
    ScheduleForm();

    // The openers.
    static void ActionSet();
    static void createNewPath();
    static void editPath();
    static void editLinePath(int32_t viewIndex);
    static void editPathBy(int32_t pathNumber);
    static void editTargetPath(int32_t position);
    static void forcePreview();
    // The current part was moved in the main window: it becomes the key at the motion cursor.
    static void Prt_SetData();
    static void drawRoute(int16_t pane);
    // On the path page, stores the current view's camera into the key under the cursor.
    static void SetViewParamater();
    // After the numeric viewpoint dialog edited a path key: OK, Cancel and "軌跡削除" are
    // enabled again (or disabled while it is open).
    static void EnableViewKeyCommands(bool on);
    // Cancel, when the form is loaded and visible.
    static void CloseWindow();

    struct ViewKeyRecord {
        KxVec3 Eye{}, Direction{};
        float Fov = 0, Bank = 0, Distance = 0;
        double Duration = 0;
    };
    struct OffsetRecord {
        KxVec3 Position{}, Rotation{}, Size{1, 1, 1};
    };
    struct MotionRecord {
        int32_t KeyCount = 0;
        std::vector<float> Times;
        std::vector<KxVec3> Locate, Rotate, Size;
        int32_t Type = 1, Loops = 1, Sound = 0;
    };
    // The editor's own clipboard: three sections that never disturb each other. A count of -1
    // is an empty section, 0 one item taken at the cursor, n >= 1 n items with times.
    struct KeyClipboard {
        int16_t ClipKeyCount = -1, ClipViewCount = -1, ClipActCount = -1;
        std::vector<KxVec3> ClipKeyLocate, ClipKeyRotate, ClipKeySize; // 1-based
        std::vector<double> ClipKeyTimes, ClipViewTimes, ClipActTimes;  // 1-based
        std::vector<ViewKeyRecord> ClipViews;                           // 1-based
        std::vector<int32_t> ClipActParts;                              // 1-based
        void Clear();
    };
    struct ActionLists {
        std::vector<float> TimePos;  // 1-based, element 0 unused
        std::vector<int32_t> RowY, Part, Id;
        int32_t Count = 0;
        void Dim(int32_t n);
    };

    // Controls.
    QMenuBar* MenuBar = nullptr;
    // The two pages lie on top of each other at their own designed places; one is shown.
    QWidget* Pages = nullptr;
    void ShowPage(int16_t index);
    ControlArray<PictureBox> PagePicture, RoutePicture;
    PictureBox* LabelPicture = nullptr;
    FormTimer* PlayTimer = nullptr;
    PictureBox* ActionPicture = nullptr;
    QScrollBar* RouteHScroll = nullptr;
    QScrollBar* RouteVScroll = nullptr;
    QScrollBar* ActionHScroll = nullptr;
    QComboBox* WalkNameCombo = nullptr;
    QComboBox* ActionTypeCombo = nullptr;
    QComboBox* LoopCombo = nullptr;
    QLineEdit* LoopNumText = nullptr;
    QLabel* LoopLabel = nullptr;
    QLineEdit* PartsNameText = nullptr;
    QPushButton* PartsRefCmd = nullptr;
    ControlArray<QLineEdit> LocateText, RotateText, SizeText;
    QPushButton* OKCmd = nullptr;
    QPushButton* CancelCmd = nullptr;
    QPushButton* PreviewCmd = nullptr;
    // The menu items by their given names.
    MenuItem& Item(const QString& name) const;

    // Handlers.
    void SetTrace_Click();
    void SetMove_Click();
    void WalkNameCombo_Click();
    void OKCmd_Click();
    void CancelCmd_Click();
    void ClosePanel_Click();
    void DeleteAll_Click();
    void PreviewCmd_Click();
    void PlayTimer_Timer();
    void UpdatePers_Click();
    void SyncMenu_Click();
    void AddMenu_Click();
    void DeleteMenu_Click();
    void CutMenu_Click();
    void CopyMenu_Click();
    void PasteMenu_Click();
    void ShiftMenu_Click();
    void ViewEditMenu_Click();
    void SoundMenu_Click();
    void SoundSetMenu_Click();
    void FPSMenu_Click(int16_t Index);
    void RouteDisplayMenu_Click();
    void RoutePicture_Paint(int16_t Index);
    void RoutePicture_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void RoutePicture_MouseMove(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void RoutePicture_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void RoutePicture_KeyDown(int16_t Index, int16_t KeyCode, int16_t Shift);
    void RoutePicture_DblClick(int16_t Index);
    void ActionPicture_Paint();
    void ActionPicture_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void ActionPicture_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
    void ActionPicture_MouseUp(int16_t Button, int16_t Shift, float X, float Y);
    void ActionPicture_KeyDown(int16_t KeyCode, int16_t Shift);
    void ActionPicture_DblClick();
    void LabelPicture_Paint();
    void LabelPicture_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void LabelPicture_DblClick();
    void PagePicture_KeyDown(int16_t Index, int16_t KeyCode, int16_t Shift);
    void ActionHScroll_KeyDown(int16_t KeyCode, int16_t Shift);
    void RouteHScroll_Change();
    void RouteVScroll_Change();
    void ActionHScroll_Change();
    void KeyField_LostFocus();
    void LoopNumText_LostFocus();
    void ActionTypeCombo_Click();
    void LoopCombo_Click();
    void PartsRefCmd_Click();
    void Form_Resize() override;

    // The grid's drawing.
    void DrawTimeRuler();
    void DrawMotionSpans(int32_t part);
    // An XOR cell mark at picture (x, y) in colour &HBBGGRR.
    void CellMark(PictureBox& box, int32_t x, int32_t y, int32_t colour) const;
    void PathCursorMarks(int16_t index);
    void MotionCursorMarks();
    void LabelHighlight();
    void SetMenus(std::initializer_list<const char*> names, bool on);

    // The editor's shell.
    void StopPreview();
    void ShowPageMenus();
    void SetEditPath(int32_t path);
    void EndEditing();

    // The timeline data.
    void LoadMotion();
    void RestoreSavedMotion();
    void WriteMotion();
    // Every motion this editing loaded goes back as it was first loaded (one it made is
    // deleted): Cancel discards the motion edits of either page.
    void RestoreFirstMotions();
    void SetCurrentKey(int32_t index);
    void ShowKeyFields(bool enabled);
    void ApplyKeyFields();
    void KeyToPartOffset(KxVec3& position, KxVec3& rotation, KxVec3& size) const;
    // Puts the part being edited at an offset of its own, with no played motion's offset on
    // top of it; the result of the engine's offset call.
    int32_t PlaceEditPart(const KxVec3& position, const KxVec3& rotation, const KxVec3& size);
    void ShowPartOffsetFields();
    void ResolveOverlappingKeys(bool& result);
    void LoadPathKeyTimes();
    void LoadPathActions();
    void RestoreSavedActions();
    void RecreateSavedActions();
    void BindEditPartAction();
    void DeletePartActions(int32_t part);
    void RemoveRowPart(int32_t part);
    void SortPartActions(int32_t part);
    void FindNextPartAction(int32_t index, int32_t step, int32_t& result) const;
    void FindPartActionAt(int32_t part, float timePos, int32_t& result) const;
    void FindKeyAtTime(double time, int32_t& result) const;
    void FindViewKeyAtTime(double time, int32_t& result) const;
    void HitTestKey(int32_t x, bool& hit, int32_t& index) const;
    void CollectSelectedKeys(int32_t& count);
    void IsChildOfLevelPart(int32_t part, bool& result) const;
    static int32_t PathListPosition(int32_t pathNumber);
    void UpdatePasteMenu();
    static void CopyVector(const KxVec3& source, KxVec3& destination);
    // The grid column of a motion key's and of a view key's time.
    int32_t MotionColumn(double t) const;
    int32_t PathColumn(double t) const;

    // The editor's fields.
    int16_t CurrentPage = -1;
    int32_t LastResult = 0;
    bool ShowRoute = true;
    CommandMode CloseMode = CommandMode::Idle;
    bool PathChanged = false, IsNewPath = false, SuppressEvents = false;
    int32_t PrevPathIndex = 0;
    int32_t CellWidth = 8, RowHeight = 12, FramesPerSecond = 4;
    int32_t PathScrollCol = 0, PathScrollRow = 1, MotionScrollCol = 0;
    int32_t PathCursorX = -10, PathSelStartX = -10, PathSelEndX = -10, PathSelRow = -1;
    int32_t PathSelRowY = -10, LabelMarkY = -10;
    int32_t MotionCursorX = -10, MotionSelStartX = -10, MotionSelEndX = -10;
    std::vector<int32_t> SelectedKeys; // 1-based
    int32_t SelectedKeyCount = -1, PickedItem = -1;
    int32_t PlayCursorX = 0;
    bool PreviewRunning = false;
    // The preview runs a stop-after-motion motion back from its end.
    bool PreviewBackward = false;
    double PreviewTime = 0;
    int32_t EditPath = -1;
    ViewKeyRecord ViewKey;
    std::vector<double> PathKeyTimes;
    int32_t PathKeyCount = 0;
    ActionLists Acts;      // the working path actions (ActTimePos, ActRowY, ActPart, ActId)
    ActionLists SavedActions;
    int32_t EditActIndex = -1;
    // The part of each row, from index 1; index 0 stands for no row, so a new path (whose actions
    // are never read) counts its rows from 1 as a read one does.
    std::vector<int32_t> RowParts{-1};
    int32_t RowPartCount = 0, ActRowsHeight = 0;
    int32_t EditPart = -1, MotionModel = -1, MotionNewState = 0;
    // The part whose model or motion this editing made (MotionNewState 2 or 1), -1 none.
    int32_t MotionMadeFor = -1;
    OffsetRecord BaseOffset;
    MotionRecord Motion; // the working keys: KeyCount, KeyTimes, KeyLocate, KeyRotate, KeySize
    MotionRecord SavedMotion;
    // Each part's motion as this editing first loaded it, by part: its model, MotionNewState
    // then and its keys. A later load (a page switch, a row chosen) does not replace it.
    struct FirstMotion {
        int32_t Model = -1, NewState = 0;
        MotionRecord Keys;
    };
    std::map<int32_t, FirstMotion> FirstMotions;
    int32_t CurrentKey = 0;
    float KeyTimeMin = 0, KeyTimeMax = 1e10f;
    KeyClipboard Clip;
    bool DragActive = false, FollowersCarried = false, ShiftArmed = false;

protected:
    void CreateControls() override;
    void CreateMenus();
    void CreatePages(int menuHeight);
    void CreatePathPage();
    void CreateMotionPage();
    void CreateCommandButtons(int menuHeight);
    void Form_Load() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;
    void Form_Unload(int16_t& Cancel) override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
    // Once shown, the whole window with the frame the desktop gave it is held on the screen.
    void showEvent(QShowEvent* e) override;

private:
    void ConnectHandlers();
    void SelectPathEntry(int32_t index, bool suppress);
    // The path and motion grids' parts of the handlers.
    void CarryOutPathShift(int16_t index, int32_t bx);
    void CarryOutMotionShift(float X);
    void DragPathTo(int16_t index, int16_t shift, float X);
    struct PathDrag;
    void DragPathKey(PathDrag& d);
    void DragPathKeyRange(PathDrag& d);
    void DragPathAction(PathDrag& d);
    void DragPathActionRange(PathDrag& d);
    void MarkPathKey(const PathDrag& d, int32_t i);
    // The cell of the key or action under the cursor, in the drag's pen.
    void MarkDragCursor(const PathDrag& d);
    int32_t ActionColumn(const PathDrag& d, int32_t j) const;
    void MarkAction(const PathDrag& d, int32_t j);
    std::vector<int32_t> PartActionsAfter(int32_t j) const;
    // The part of the row whose label is marked; false when no label is marked or the mark
    // stands below the last row.
    bool MarkedRowPart(int32_t& part) const;
    void DragMotionTo(int16_t shift, float X);
    void ShowViewAtPathCursor();
    void ShowPartAtMotionCursor();
    void SettleMotionCursor(double t);
    void StopPathPlay();
    void AppendPathAction(int32_t rowY, int32_t part, double time);
    size_t CreatePathActionEntry(int32_t rowY, int32_t part);
    void TimePathAction(size_t entry, double time);
    int32_t NewPartRow(int32_t part);
    int32_t ReservePartRow();
    void AddPartRow(int32_t part);
    void RemoveAction(int32_t index);
    void RemoveMotionKeys(int32_t first, int32_t count);
    // Deletes the n selected path keys; their time, `sum`, goes to the key before them.
    void RemoveSelectedPathKeys(int32_t n, double sum);
    // Deletes the picked path key, read into ViewKey: its duration goes to the key before it, so
    // that the later keys keep their times (the first key's takes them earlier), and the path
    // row is drawn again.
    void RemovePickedPathKey();
    void InsertMotionKey(int32_t at);
    int32_t ChoosePart();
    void ShowKeyUnderCursor(bool hit);
    void CutOrCopy(bool cut);
    void CutOrCopyMotionKeys(bool cut);
    void CutOrCopyRowActions(bool cut);
    void CutOrCopyPathItem(bool cut);
    void CutOrCopyPathKeys(bool cut);
    void KeysRemovedFromClip();
    void PasteOnPath();
    void PasteActionsAtLabel();
    void FinishAndUnload();
    void DeleteMotion();
    void WriteMotionTo(int32_t model, const MotionRecord& motion);
    bool WalkPaletteShown() const;
    void SetTabOrderOfMotionPage(bool on);
    // Hides the form around a question and shows it again unless told not to.
    int32_t Ask(const QString& text, int32_t style, const QString& title, bool showAgain);
    std::map<QString, MenuItem*> items_;
    QString editedName_;
    bool openedBy_ = false;
    // The path list's box is finishing a typed name (Enter or leaving the box).
    bool nameFinishing_ = false;
};

} // namespace tessaline
