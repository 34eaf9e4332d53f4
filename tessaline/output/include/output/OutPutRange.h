// The output-range editor: named elevation pictures of the model, each a section drawn on the
// plan (a near and a far line), the camera through it with fixed clips, and a trim rectangle on
// the perspective pane. A step machine over the editor mode: 1 range list, 3 section lines,
// 4 view, 5 trim, 6 register page, 7 printing a range, 8 a new range from the print dialog.
#pragma once

#include "view/QW_UTIL_vectors.h"
#include "view/clsSection.h"

#include <kx3d/kx3d_types.h>

#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class PictureBox;

namespace tessaline {

class OutPutRange {
public:
    // The commands the range list dialog closes with.
    enum RangeListCommand : int32_t {
        kListNone = 0, kListOutput = 1, kListNew = 2, kListEdit = 3, kListDelete = 4,
        kListRegister = 5, kListBack = 6, kListClose = 7, kListRegisterCancelled = 8
    };
    struct TrimRect {
        int32_t left = 100, top = 100, right = 200, bottom = 200;
        KxVec3 corner1{}, corner2{};
    };
    struct RangeViewRecord {
        KxVec3 eye{}, direction{};
        float fov = 0, bank = 0, distance = 0;
        std::string name;
        float nearClip = 0, farClip = 0;
    };

    OutPutRange();
    ~OutPutRange();

    int32_t mode() const { return mode_; }
    int32_t status() const { return status_; }
    void Setstatus(int32_t s) { status_ = s; }
    bool IsActive() const { return mode_ != 0; }
    bool CanGoNext(int32_t stepMode) const;
    bool CanGoBack(int32_t) const { return mode_ != 0; }
    bool CanRedo(int32_t) const { return mode_ == 3 || mode_ == 4; }
    int32_t TargetRange() const { return targetRange_; }
    int32_t EntryKind() const { return entryKind_; }

    void Init();
    void Reset(bool loadRanges);
    bool BeginSetting(int32_t mode, int32_t subMode, int32_t parameter);
    bool EndSetting(int32_t unused = 0);
    bool CancelSetting(int32_t keepView);
    void FinishAll();
    bool OnMouseDown(int16_t pane, int16_t button, int16_t shift, float x, float y);
    bool OnMouseMove(int16_t pane, int16_t button, int16_t shift, float x, float y);
    bool OnMouseUp(int16_t pane, int16_t button, int16_t shift, float x, float y);
    bool ChangedCursor(int16_t pane);
    void Redraw(bool quick);
    void BackupWallDispMode();
    // Puts the wall and roof display modes in force before editing back.
    void RestoreWallDispMode();
    void ChangeWallDispMode();
    void ApplyDispMode(bool redraw);
    bool EditRange(int32_t index);
    bool EditRangeTemp();
    // The guide's close command: 1 Next at the trim step, 3 Cancel, 4 Back at the first steps.
    void OnGuideClose(int32_t command);

    // The section lines (plan pixels of pane 2).
    int32_t SectionStatus() const { return section_ ? section_->GetStatus() : 0; }
    int32_t SectionCursor() const { return mode_ == 3 || mode_ == 4 ? sectionCursor_ : 0; }
    bool IsSectionActive() const { return section_ != nullptr; }
    bool IsSectionPointSettingMode() const;
    bool FixSectionLines();
    void UpdateSectionLines();
    void DrawSection(PictureBox* picture);
    void RedrawSection(PictureBox* picture, bool quick);
    bool EditSection(float x, float y);
    void AddSectionPoint(float& x, float& y, int16_t shift);
    bool CalcSectionView();
    bool ChangeSectionCursor(float x, float y);
    void DrawSectionRubber(float& x, float& y, PictureBox* picture, int16_t shift);
    const std::array<clsSection::PanePoint, 2>& NearLine() const { return nearPlan_; }
    const std::array<clsSection::PanePoint, 2>& FarLine() const { return farPlan_; }
    const std::array<KxVec3, 2>& NearWorld() const { return nearWorld_; }
    const std::array<KxVec3, 2>& FarWorld() const { return farWorld_; }
    const RangeViewRecord& RangeView() const { return rangeView_; }

    // The trim rectangle (perspective pane pixels).
    void SetDrawArea(PictureBox* picture);
    int32_t TrimMode() const { return trimMode_; }
    bool DragMode() const { return dragging_; }
    void UpdateSection(float zoomRate, bool sectionChanged);
    bool DragTrimRange_Begin(int32_t x, int32_t y);
    bool DragTrimRange(int32_t x, int32_t y);
    bool DragTrimRange_End(int32_t x, int32_t y);
    void RedrawTrimRange();
    bool PickTrimRange(int32_t x, int32_t y);
    int32_t CheckTrimRange(int32_t x, int32_t y) const;
    bool ChangeTrimCursor(int32_t x, int32_t y);
    void EndDrawRubber();
    const TrimRect& Trim() const { return trim_; }
    void SetTrim(const TrimRect& r) { trim_ = r; }
    bool TrimDrawn() const { return trimDrawn_; }
    int32_t TrimCursorKind() const { return trimCursorKind_; }
    // The pointer files of the trim and section cursor kinds.
    static QString TrimCursorFile(int32_t kind);
    QString SectionCursorFile(int32_t kind) const;

    // The named ranges.
    // least form: no ranges are stored with the model yet; the list is empty. Owner: output/,
    // the named output ranges.
    bool LoadRangeInfo();
    // least form: nothing is written into the model. Owner: output/, the named output ranges.
    bool SaveRangeInfo();
    // least form: the list is emptied. Owner: output/, the named output ranges.
    void InitRangeInfo();
    int32_t GetRangeNum() const { return 0; }
    // least form: there are no ranges to open. Owner: output/, the named output ranges.
    bool LoadRange(int32_t index);
    // least form: no preview or print images are kept. Owner: output/, the named output ranges.
    void ClearRangePreviewTemp();
    void SaveRangePreviewTemp();
    void ClearPrintFiles(int32_t index);

private:
    void RunListCommand(int32_t command);
    void ShowGuide(int32_t step, int32_t option);
    void SaveCurrentView();
    void SaveCurrentClip();
    void RestoreSavedView();
    void RestoreSavedClip();
    void SetPaneLayout(int32_t layout);
    void ReleaseSection();
    bool BeginTrimStep();
    void EndTrimStep(bool confirmed);
    bool BeginSectionStep(int32_t subMode);
    void EndSectionStep(bool confirmed);
    void OnSectionComplete();
    void RestartSection();
    void NewSection();
    void PlanPointsToWorld(const std::array<clsSection::PanePoint, 2>& plan,
                           std::array<KxVec3, 2>& world) const;
    void WorldPointsToPlan(const std::array<KxVec3, 2>& world,
                           std::array<clsSection::PanePoint, 2>& plan) const;
    void SetSectionCursorKind(int32_t kind);
    bool BeginViewStep();
    void EndViewStep(bool confirmed);
    void StoreRangeView();
    void DrawSectionLine(const clsSection::PanePoint& from, const clsSection::PanePoint& to,
                         PictureBox* picture, const clsSection::LineStyle& style);
    bool IsPlanNavigating() const;
    bool IsPlanSectionRangeMode() const;
    void SetDefaultTrimRange();
    TrimRect CalcDraggedTrimRange(int32_t x, int32_t y) const;
    void MoveTrimRange(const TrimRect& r);
    void TrimRangeToWorld(TrimRect& r) const;
    TrimRect WorldToTrimRange(const KxVec3& c1, const KxVec3& c2) const;
    void ShowTrimRange(bool redraw);
    void HideTrimRange();
    void DrawTrimRange(bool redraw);
    void SetTrimCursorKind(int32_t kind);
    PictureBox* PlanPicture() const;

    int32_t mode_ = 0, status_ = 0, entryKind_ = 0;
    struct SavedCamera {
        QW_UTIL::Vector3D eye, direction;
        float fov = 0, bank = 0, distance = 0;
        std::string name;
        int32_t projection = 0;
        float extentW = 0, extentH = 0;
        bool saved = false;
    } savedCamera_;
    struct SavedClip {
        int32_t mode = 0;
        float nearClip = 0, farClip = 0, lowerNear = 0;
    } savedClip_;
    int32_t wallMode_ = 2, roofMode_ = 2;
    int32_t savedWallMode_ = -1, savedRoofMode_ = -1;
    RangeViewRecord rangeView_;
    std::array<clsSection::PanePoint, 2> nearPlan_{}, farPlan_{};
    std::array<KxVec3, 2> nearWorld_{}, farWorld_{};
    clsSection::LineStyle nearStyle_{1, 0, 0, 1}, farStyle_{0, 0, 1, 1};
    std::unique_ptr<clsSection> section_;
    int32_t sectionCursor_ = 0;
    std::array<QString, 5> sectionCursorFiles_;
    float pressX_ = 0, pressY_ = 0;
    TrimRect trim_;
    bool trimDrawn_ = false, newRangeFlag_ = true;
    TrimRect dragStart_;
    bool dragging_ = false;
    int32_t dragX_ = 0, dragY_ = 0, trimMode_ = 0, trimCursorKind_ = 0;
    // A pane may be destroyed while the editor lives on; the pointer then reads as null.
    QPointer<PictureBox> drawArea_;
    int32_t targetRange_ = -1;
};

} // namespace tessaline

namespace tessaline::MainWindow {
// The main window's one output-range editor, made on first use.
OutPutRange& m_clsOutputRange();
// The print menu's range entries: 0 the range list, 1 the print dialog for ranges.
// least form: the print dialog for ranges is not built yet; it closes as cancelled. Owner:
// documents/, the print commands.
void Kxb_ExecOutputRange(int32_t entry);
// "立面図の出力範囲(&S)..." (item 2) of the print menu.
void PrintOrthoMenu_Click(int16_t index);
// Hands the panes' mouse events to the editor while it is active; true when it took one.
bool OutputRangeTakesEvent(int16_t phase, int16_t pane, int16_t button, int16_t shift, float x,
                           float y);
void RedrawOutputRange(bool quick);
// After a camera move of the perspective pane in the trim step.
void UpdateSection(float zoomRate);
// Binds the output-range item of the print menu.
void ConnectOutputRangeCommands();
} // namespace tessaline::MainWindow

namespace tessaline::QW_PRINT {
// The plan and elevation print settings back to their defaults.
// least form: the print settings keep no state yet. Owner: output/, printing.
void ResetOrthoPrintSettings();

constexpr int32_t kWireDataCancelled = -10, kWireDataUnavailable = -1;
// The hidden-line wire data of the current view: 0 with the handle, -10 when the user
// cancelled, another code on failure (no handle).
// least form: the line drawing of the host services library is not bound yet, so no wire data
// can be computed (-1). Owner: output/, printing.
int32_t CreateViewWireData(int32_t levelPart, int32_t layer, int32_t& handle, int32_t drawFlags);
// 0 with the line points (x1, y1, x2, y2 per segment) and their count; nonzero on failure.
// least form: there is no wire data to read (-1). Owner: output/, printing.
int32_t GetWireLines(int32_t handle, const double*& points, int32_t& count);
// least form: there is nothing to free. Owner: output/, printing.
void FreeWireData(int32_t handle);
} // namespace tessaline::QW_PRINT
