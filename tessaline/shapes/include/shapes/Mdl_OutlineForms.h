// The property dialogs of the shapes made from an outline: "回転体プロパティ" (solid of
// revolution) and "押し出しプロパティ" (extrusion). They read the outline into the shared
// section record, show it in a small preview, open the section editor on it and write it back.
#pragma once

#include "shapes/AnglePicker.h"
#include "shapes/Mdl_ShapeForm.h"
#include "shapes/SectionRecord.h"

#include <QPointF>

#include <vector>

class PictureBox;
class QGroupBox;
class QRadioButton;

namespace tessaline {

// The outline as the preview picture shows it: the half-size s of the square region around
// the origin, 1.2 times the largest coordinate magnitude (0 when every point is at the origin).
float SectionPreviewHalfSize();
// The preview's two steps over a picture showing -s to s both ways: cleared with its axes, then
// the outline over them. An outline without extent leaves the picture blank.
void DrawSectionAxes(PictureBox& picture, float s);
void DrawSectionOutline(PictureBox& picture, float s);

// The frame of both: the section options, the preview and "断面編集".
class Mdl_OutlineForm : public Mdl_ShapeForm {
public:
    using Mdl_ShapeForm::Mdl_ShapeForm;

    QGroupBox* SectTypeFrame = nullptr;
    ControlArray<QRadioButton> SectTypeOption{QStringLiteral("SectTypeOption")};
    QLabel* Label2 = nullptr;
    PictureBox* FormPicture = nullptr;
    QPushButton* EditCmd = nullptr;

    // Clears the preview and draws its axes, on the scale the last Mdl_SetScale set.
    void Mdl_SetAxis();
    // Draws the outline over the axes.
    void Mdl_WriteForm();
    // The preview drawn again from the shared section record: scale, axes, outline.
    void DrawPreview();
    void EditCmd_Click();

protected:
    // Before the section editor opens.
    virtual void BeforeSectionEdit() {}
    // The section options' frame, the preview's caption and picture, and "断面編集", in twips.
    void CreateOutlineControls(QRect sectionFrame, QPoint caption, QPoint picture, QPoint edit);
    // The extrusion's design: the frame's buttons in a column at the right, the fields in three
    // columns, the section options, the preview and "断面編集" below.
    void PlacePullLayout();
    void FieldCommitted(QLineEdit* box, bool enter) override;
    void Form_Activate() override { DrawPreview(); }
    // The outline read from the engine into the shared record, and its copy kept.
    void KeepOutline();

private:
    // The preview's half-size from the outline as it stands.
    void Mdl_SetScale();
    float previewHalf_ = 0;
};

struct RevolveParameters {
    int32_t DivNum = 16;
    float Angle[2] = {0, 360};
    int32_t Smoothing = 0;
    int32_t Section = 1;
};

class Mdl_RevolveForm : public Mdl_OutlineForm, public DefaultInstance<Mdl_RevolveForm> {
public:
    Mdl_RevolveForm();

    QLabel* DivLabel = nullptr;
    QLineEdit* DivText = nullptr;
    ControlArray<QLabel> Label4{QStringLiteral("Label4")}, Label3{QStringLiteral("Label3")};
    ControlArray<QLineEdit> HRotText{QStringLiteral("HRotText")};
    AnglePicker HRot{AnglePicker::Scheme::FullCircle, AnglePicker::CutFaces::None};
    QGroupBox* RevolveSmoothingFrame = nullptr;
    ControlArray<QRadioButton> RevolveSmoothingOption{QStringLiteral("RevolveSmoothingOption")};
    QLabel* Label1 = nullptr;

    const RevolveParameters& Working() const { return working_; }
    void DrawHRotPicture() { HRot.Draw(); }
    void NormalizeHRange() { HRot.Normalize(); }

protected:
    void CreateKindControls() override;
    void LoadKindRecord() override { LoadRevolveParameter(); }
    void WriteKindRecord() override { WriteRevolveParameter(); }
    void RestoreKindRecord() override { RestoreRevolveBackup(); }
    void FillKindFields() override;
    void ReadKindFields() override;
    void FieldCommitted(QLineEdit* box, bool enter) override;
    void KindRestored() override { DrawHRotPicture(); }

private:
    // The engine's record into the working copy, then the backup kept.
    void LoadRevolveParameter();
    void KeepRevolveBackup();
    void RestoreRevolveBackup();
    // The working copy into the engine.
    void WriteRevolveParameter();
    RevolveParameters working_, backup_;
};

class Mdl_PullForm : public Mdl_OutlineForm, public DefaultInstance<Mdl_PullForm> {
public:
    Mdl_PullForm();

    int32_t Section() const { return section_; }

protected:
    void CreateKindControls() override;
    void LoadKindRecord() override { LoadPullParameter(); }
    void WriteKindRecord() override { WritePullParameter(); }
    void RestoreKindRecord() override { RestorePullBackup(); }
    void FillKindFields() override;
    void ReadKindFields() override;

private:
    // The engine's record into the working copy, then the backup kept.
    void LoadPullParameter();
    void KeepPullBackup();
    void RestorePullBackup();
    // The working copy into the engine.
    void WritePullParameter();
    int32_t section_ = 1, backupSection_ = 1;
};

// "掃引体プロパティ": the sweep, a section carried along a path; the path is the shared
// route record, read from the engine again before every write.
class Mdl_SweepForm : public Mdl_OutlineForm, public DefaultInstance<Mdl_SweepForm> {
public:
    Mdl_SweepForm();

    QPushButton* RouteCmd = nullptr;
    // The path point selected for editing, -1 none.
    int16_t SelectedRoutePoint = 0;

    int32_t Section() const { return section_; }
    void RestoreCmd_Click() override;
    void RouteCmd_Click();
    void RedrawAfterPreview() override;
    // The sweep's write keeps the shape's offset, so the opening offset goes in on both sides.
    bool OffsetBeforeKindOnCancel() const override { return true; }

    // The path over the scene in panes 0 to 2: marks at the points and the curve through them,
    // as the engine's diagrams 5 and 6 (diagram drawing) or on the pane picture with the
    // exclusive-or pen.
    static void drawRoute(int16_t pane, bool bSetDiagram);
    static void DrawRoutePointWithSDK(int16_t pane);
    // The mark of one path point: into the given diagram, or with 0 on the pane's picture with
    // the exclusive-or pen (a cross of width 2 at a corner, circles of radius 2 and 3 at a
    // smooth point).
    // `xorColour`, when given, is the exclusive-or pen in place of the mark's own.
    static void DrawRoutePointMark(int16_t pane, int32_t index, int32_t diagram,
                                   int32_t xorColour = -1);
    // The pieces of the path segment from point i to point i + 1, in pane pixels.
    static std::vector<QPointF> SegmentPieces(int16_t pane, int32_t i);
    // A path point on a pane's picture.
    static QPointF ProjectRoutePoint(int16_t pane, const MDL_MAIN::RoutePoint& p);
    // The world points ending the pieces of the segment from point i to point i + 1.
    static std::vector<MDL_MAIN::RoutePoint> SegmentWorldPieces(int32_t i);

    // The mouse of the orthographic panes while the path is edited (pane pixels).
    bool selectPoint(int16_t pane, float x, float y);
    void selectLine(int16_t pane, float x, float y);
    bool MovePoint(int16_t pane, float x, float y);
    // The move in the engine's diagrams: the marks of the selected point follow the pointer.
    bool MovePointWithSDK(int16_t pane, float x, float y);
    // The end of a move: the curve pieces that depend on the point drawn anew.
    void releasePoint(int16_t pane, float x, float y);
    // The index a point inserted at the pointer would get, -1 when no segment is near.
    int32_t HitRouteSegment(int16_t pane, float x, float y) const;
    // A press, drag or release of a pane (phase 0, 1, 2) while the path is edited; true when
    // the path editing took it.
    static bool OfferPaneMouse(int16_t phase, int16_t pane, int16_t button, float x, float y);
    // The panes no longer edit the path (nor follow a press on it); the other routes the panes
    // draw are left to their own dialogs.
    static void EndRouteEditing();

protected:
    void CreateKindControls() override;
    void LoadKindRecord() override;
    void WriteKindRecord() override;
    void RestoreKindRecord() override;
    void FillKindFields() override;
    void ReadKindFields() override;
    // Preview and OK send the path as the engine holds it.
    void ReadBackKindRecord() override { ReadBackRoute(); }
    void BeforeSectionEdit() override { ReadBackRoute(); }
    // The path point dialog stands in for this one while the path is edited.
    bool ShowsOnRestore() const override;

private:
    void ReadBackRoute();
    // A new selection with its marks turned between the selected and the plain colour.
    void SelectRoutePoint(int16_t index);
    // The plan panes' pictures shown with what the editing drew on them.
    static void RefreshPanes();
    int32_t section_ = 1, backupSection_ = 1;
    bool inserted_ = false;
    MDL_MAIN::RoutePoint selectedAt_;
    int32_t backupRouteCount_ = 0;
    std::vector<MDL_MAIN::RoutePoint> backupRoute_;
    std::vector<int32_t> backupRouteFlags_;
};

} // namespace tessaline
