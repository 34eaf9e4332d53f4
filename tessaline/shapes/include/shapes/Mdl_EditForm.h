// "断面編集": the modal section editor. It edits the shared section record in place: points
// picked, inserted on segments, dragged (with grid snap), selected by clicks or a rubber band,
// rotated, flipped, arranged on a line, mirrored, deleted, made smooth; a view with a grid of
// 40 cells that zooms and scrolls; the point fields; OK, Preview, Restore and Cancel; and the
// editor's settings under "Environment".
#pragma once

#include "shapes/SectionRecord.h"

#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

#include <QPointF>
#include <QString>

#include <compare>
#include <map>
#include <tuple>
#include <vector>

class PictureBox;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QMouseEvent;
class QPainter;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QToolBar;

namespace tessaline {

class Mdl_EditForm : public Form, public DefaultInstance<Mdl_EditForm> {
public:
    Mdl_EditForm();

    // ---- controls ----
    QMenuBar* MenuBar = nullptr;
    QToolBar* Toolbar1 = nullptr;
    PictureBox* EditPicture = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QLabel* StatusMessage = nullptr; // the status bar's panel "Message"
    QWidget* Picture1 = nullptr;
    QPushButton* OKCmd = nullptr;
    QPushButton* PreviewCmd = nullptr;
    QPushButton* RestoreCmd = nullptr;
    QPushButton* CancelCmd = nullptr;
    ControlArray<QLineEdit> PointText{QStringLiteral("PointText")};
    QCheckBox* SepChk = nullptr;
    QLineEdit* SepCnt = nullptr;
    ControlArray<QRadioButton> Option1{QStringLiteral("Option1")};
    QLineEdit* R_Text = nullptr;
    // A menu item by its name ("undoMenu", "MirrorCopyMenu", ...), a toolbar button by its key.
    QAction* Item(const QString& name) const;
    QAction* Button(const QString& key) const;

    // ---- public operations ----
    void Shp_SetGridSize(double interval);
    void Shp_Rotate(float degrees);
    void Shp_SetXYdata(float x, float y);
    // The outline and the view as they stand, kept for Restore and Cancel.
    void Shp_KeepOpeningCopy();
    void Shp_LoadParameter();
    static float Shp_DistPLin(float px, float py, float sx, float sy, float ex, float ey);
    // The foot of the perpendicular from P on the line through S and E, and P's distance to
    // that line; ends on one x (or one point) give the vertical line through S.
    static void Shp_FootOnLine(float px, float py, float sx, float sy, float ex, float ey, float& fx,
                               float& fy, float& d);
    static int16_t Shp_ChkPLin(float cx, float cy, float sx, float sy, float ex, float ey);

    // ---- the view ----
    struct ViewRect {
        float top = 1, left = -1, width = 2, height = -2;
    };
    ViewRect View;
    float ViewHalfSize = 1; // S
    float ExtentX = 0, ExtentY = 0;
    void Shp_ViewAll();
    void Shp_SetScrollBars();
    // A full redraw: clear, the view rectangle applied, grid, outline.
    void Redraw();
    // Sets the drawing area's coordinate system from the view rectangle.
    void Shp_ApplyScale();
    void Shp_DrawGrid();
    // The outline, its point marks and whatever gesture is pending, over the grid.
    void Shp_DrawOutline();
    // Single figures: segment i to i + 1, and point i's mark in black or in red.
    void Shp_DrawSegment(int32_t i);
    void Shp_DrawPointMark(int32_t i);
    void Shp_DrawCurrentMark(int32_t i);
    // A change shown without clearing: the figures that no longer hold are drawn again (which
    // erases them with the not-XOR pen) and the new ones drawn.
    void UpdateDrawing();
    // Section coordinates of a picture pixel, and back.
    QPointF ToSection(double px, double py) const;
    QPointF ToPicture(double x, double y) const;

    // ---- editor state ----
    int16_t CurrentPoint = 0;
    std::vector<int16_t> SelectionFlags;
    int16_t SelectionState = 0; // 0 none, 1 a multiple selection, 2 a group drag
    bool AddMode = true;
    int16_t ZoomTool = 0; // 1 in, -1 out
    int16_t DraggingPoint = 0;
    int16_t RubberBand = 0; // 1 started, 2 a box drawn
    QPointF BandStart, BandEnd;
    // A pointer back on the band's start corner erases the box and draws none; the release
    // still goes by the box last drawn.
    bool BandShown = false;
    QPointF BeforeDrag;

    // ---- the mouse and keys of the drawing area, in section units ----
    // button 1 left, 2 right, 4 middle; shift bits 1 Shift, 2 Ctrl.
    void AreaPress(int16_t button, int16_t shift, float x, float y);
    void AreaMove(float x, float y);
    void AreaRelease(float x, float y);
    // Key codes as the forms runtime gives them (37 left ... 40 down, 32 space, 46 delete).
    void AreaKey(int16_t keyCode, int16_t shift);

    int16_t Shp_HitPoint(float x, float y) const;
    int16_t Shp_HitSegment(float x, float y) const;
    // False (with a message) when the outline is full.
    bool Shp_InsertPoint(int32_t index, float x, float y);
    void Shp_MovePoint(int32_t i, float x, float y);
    void Shp_ToggleSmooth();
    void Shp_SaveUndo();
    void Shp_RestoreUndo();
    bool Shp_HasDistinctPoints() const;
    void Shp_ShowPointFields(int32_t i);
    void Shp_WriteSection();

    // ---- arcs and free rotation ----
    bool ArcPickPending = false;
    bool FreeRotatePending = false;
    // False (with its message when the ends coincide) when the run has no chord.
    bool Shp_PrepareChord(bool rotation);
    void Shp_BeginArcCentre();
    void Shp_DrawArcPreview(float x, float y);
    void Shp_PlaceOnArc();
    void Shp_BeginFreeRotate();
    void Shp_EndFreeRotate();
    // The free rotation's handle follows the pointer.
    void FreeRotateTo(float x, float y, bool moved);
    QPointF ArcCentre() const { return arcCentre_; }
    // The radius about c and the directions of the run's first and last points seen from c,
    // both in [0, 2 pi).
    void Shp_ArcAngles(QPointF c, double& r, double& a1, double& an) const;
    // The angle swept from the first point to the last about c in the chosen direction.
    double ArcSweep(QPointF c) const;
    bool CounterClockwise() const;
    // Confirms a pending arc arrangement or free rotation (double-click, Enter).
    void ConfirmPending();

    // ---- operations on the selected run ----
    void Shp_FlipSelection();
    void Shp_ArrangeLine();
    void Shp_DeleteCurrent();
    void Shp_DeleteSelected();
    void MirrorCopy();
    void SetSmooth(int32_t flag);
    void SelectAll(bool on);
    void SetAddMode(bool on);
    void SetSnap(bool on);
    bool SnapOn() const;
    // Grid steps of the current view.
    float StepX() const { return View.width / 40; }
    float StepY() const { return -View.height / 40; }

    // ---- the window's commands ----
    void OKCmd_Click();
    void PreviewCmd_Click();
    void RestoreCmd_Click();
    void CancelCmd_Click();
    void PointText_Commit(int16_t index);
    void Undo_Click();

    QString Message() const;
    void ShowMessage(const QString& text);

protected:
    void CreateControls() override;
    void CreateMenus();
    void ConnectMenuCommands();
    void CreateToolbar();
    void CreateEditArea();
    void CreateSidePanel();
    void Form_Load() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;
    void Form_Resize() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // A figure on the drawing area, in picture pixels: a segment or box x1 y1 x2 y2, a cross
    // or plus x y half-size, a circle x y radius, a polyline its points.
    struct Figure {
        enum Kind : int8_t { Segment, Box, Polyline, Cross, Plus, Circle };
        Kind kind = Segment;
        int32_t colour = 0;
        int16_t width = 1;
        std::vector<double> at;
        auto operator<=>(const Figure&) const = default;
    };
    std::vector<Figure> Figures() const;
    Figure SegmentFigure(int32_t i) const;
    Figure MarkFigure(int32_t i, bool red) const;
    // Each place with a mark (x, y, smooth) and whether its mark is red.
    std::map<std::tuple<float, float, bool>, bool> MarkPlaces() const;
    std::tuple<float, float, bool> PlaceOf(int32_t i) const;
    void PendingFigures(std::vector<Figure>& out) const;
    void AddFigure(std::vector<Figure>& out, Figure f) const;
    void AddCross(std::vector<Figure>& out, QPointF c, double half, int32_t colour, int16_t width,
                  bool diagonal) const;
    void DrawFigure(const Figure& f);
    QAction* AddItem(QMenu* menu, const char* name, const char* caption, void (Mdl_EditForm::*f)());
    QAction* AddButton(const char* key, const char* tip, bool check);
    void ToolbarClick(const QString& key);
    void ZoomAt(float x, float y);
    void ZoomOut(float x, float y);
    void UpdateOpenCommands();
    void UpdateSelectionCommands();
    void SetArrangeEnabled(bool on);
    void ApplySettings();
    void SaveSettings();
    void Close(bool keep);
    // After the editor is gone: the main window, then the calling dialog, and the views.
    void ReturnToCaller();
    void ScrollChanged(QScrollBar* bar, bool horizontal);
    std::vector<int32_t> SelectedRun() const;
    void DivideRun();
    void GrowSelection();
    void Deselect();
    void Step(int16_t keyCode, bool fine);

    std::map<QString, QAction*> items_, buttons_;
    MDL_MAIN::SectionCopy opening_, undo_;
    ViewRect openingView_;
    float openingHalfSize_ = 1;
    bool scrollGuard_ = false, resizeGuard_ = false;
    // The division count the field showed when the user began typing, put back for a non-number.
    float countBefore_ = 5;
    // The chord of a pending arc arrangement or free rotation.
    QPointF chordStart_, chordEnd_, chordMid_, arcCentre_;
    double chordAngle_ = 0, halfChord_ = 0, handleAngle_ = 0;
    std::vector<QPointF> radiusCentres_;
    // The arc preview is on the drawing area; the direction in effect when it was last drawn.
    bool arcPreviewShown_ = false;
    // Set by Cancel and the close box: the field the focus leaves as the editor goes is not read.
    bool closing_ = false;
    bool previewCounterClockwise_ = false;
    // What is on the drawing area besides the grid, sorted.
    std::vector<Figure> drawn_;
    // The view rectangle the drawing area's coordinate system was last set from.
    ViewRect applied_;
};

// "グリッド間隔" / "角度入力": the editor's value dialog for the grid interval or an angle.
class Mdl_GridForm : public Form, public DefaultInstance<Mdl_GridForm> {
public:
    Mdl_GridForm();
    QLineEdit* ScaleValue = nullptr;
    QPushButton* OkCmd = nullptr;
    QPushButton* CancelCmd = nullptr;
    bool AngleMode() const;
    void OkCmd_Click();

protected:
    void CreateControls() override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    float previous_ = 0.1f;
};

} // namespace tessaline
