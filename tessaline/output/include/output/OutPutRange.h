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
#include <span>
#include <vector>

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
    // Takes two lines of plan pixels as the section lines, in world points too; false, with
    // the lines kept as they were, when either has fewer than two points.
    bool TakeSectionPoints(std::span<const clsSection::PanePoint> nearPoints,
                           std::span<const clsSection::PanePoint> farPoints);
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

    // The named ranges, stored with the model (block 309) with a preview picture each.
    struct Range {
        QString name;
        RangeViewRecord view;
        TrimRect trim;
        QString previewFile, printFile;
        std::array<clsSection::PanePoint, 2> nearPlan{}, farPlan{};
        std::array<KxVec3, 2> nearWorld{}, farWorld{};
        int32_t wallMode = 1, roofMode = 2;
        // The number in the range's file names, kept when ranges before it are deleted.
        int32_t fileIndex = 0;
    };
    // The longest name the stored record keeps whole (its ANSI bytes and a NUL in 258 bytes).
    static constexpr int32_t kMaxRangeNameLength = 129;
    // The print view of a range for the printing code.
    struct RangePrintView {
        int32_t mask = 0;
        KxVec3 eye{}, direction{};
        float fov = 0, bank = 0, distance = 0;
        std::string name;
        int32_t nameSwitch = 0, clipSwitch = 0;
        float nearClip = 0, farClip = 0;
        int32_t wallMode = 0, roofMode = 0;
    };

    bool LoadRangeInfo();
    bool SaveRangeInfo();
    void InitRangeInfo();
    int32_t GetRangeNum() const { return int32_t(ranges_.size()); }
    QString GetRangeName(int32_t index) const;
    int32_t GetRangeIndex(const QString& name) const;
    bool SetTargetRange(int32_t index);
    bool SetTargetRangeByName(const QString& name);
    void AddRange(const QString& name);
    void UpdateRange(int32_t index);
    bool LoadRange(int32_t index);
    void DelRange(int32_t index);
    QString GetPreviewFileName(int32_t index) const;
    QString GetPrintFileName(int32_t index) const;
    void ClearPrintFiles(int32_t index);
    void SaveRangePreview();
    QString GetRangePreiewTempFileName() const;
    void SaveRangePreviewTemp();
    void ClearRangePreviewTemp();
    bool CopyRangePreview();
    bool GetRangePrintView(int32_t index, RangePrintView& view, KxVec3& corner1,
                           KxVec3& corner2) const;
    const Range* RangeAt(int32_t index) const;
    bool Modified() const { return modified_; }
    const QString& CurrentRangeName() const { return rangeName_; }
    // The 388-byte stored record of a range and back (the name up to its first NUL).
    static std::array<uint8_t, 388> PackRange(const Range& r);
    static Range UnpackRange(const std::array<uint8_t, 388>& record);
    // The fitted picture size; false when the rectangle has no area.
    static bool FitImageSize(int32_t width, int32_t height, int32_t maxWidth, int32_t maxHeight,
                             int32_t& fittedWidth, int32_t& fittedHeight);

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
    static QString GetRangeFileFolder();
    static QString GetRangePreviewPath(int32_t fileIndex);
    static QString GetRangePrintPath(int32_t fileIndex);
    int32_t FreeFileIndex() const;
    int64_t CaptureRangeImage(const QString& path, int32_t left, int32_t top, int32_t width,
                              int32_t height, int32_t maxWidth, int32_t maxHeight);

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
    std::vector<Range> ranges_;
    QString rangeName_;
    bool modified_ = false;
};

} // namespace tessaline

namespace tessaline::MainWindow {
// The main window's one output-range editor, made on first use.
OutPutRange& m_clsOutputRange();
// The print entries of the plan: 0 plan and elevations, 1 a range's elevation, 2 the range list
// first (printing only when it closes with a print choice); then the editor's next step.
void Kxb_ExecOutputRange(int32_t index);
// The print submenu's plan entries: 0 plan and elevations, 1 a range's elevation, 2 the
// output-range settings.
void PrintOrthoMenu_Click(int16_t index);
// Hands the panes' mouse events to the editor while it is active; true when it took one.
bool OutputRangeTakesEvent(int16_t phase, int16_t pane, int16_t button, int16_t shift, float x,
                           float y);
// While the editor is active: its own pointer over a section point or trim handle of the pane;
// true when it set one (then the panes keep it instead of choosing theirs).
bool OutputRange_ChangedCursor(int16_t pane);
void RedrawOutputRange(bool quick);
// Whether the editor waits for the points of a section line (its first three section steps).
bool OutputRange_IsSectionPointSettingMode();
// After a camera move of the perspective pane in the trim step.
void UpdateSection(float zoomRate);
// Asks whether to cancel an output-range registration in progress; false keeps it (and the
// caller stays where it is). Without a registration in progress, true without asking; asked
// tells whether the question was put.
bool ConfirmCancelOutputRange(const QString& commandName, int16_t& asked);
// The same question under the names its callers know it by; asked is true when it was put.
bool ConfirmCancelRegistration(const QString& destination);
bool ConfirmLeaveOutputRange(const QString& commandName, bool& asked);
// The vision simulation (the display menu's 6) offered: only with the shaded high-quality
// library of the perspective pane.
void EnableVisionSimItem(bool on);
// What the folders below ask of the output folder (the channel's board pictures, the view's
// output-range editor), filled once by the start-up's list before any window exists.
// It also gives the palette mode the arrangement palette's leaving and the print settings' reset;
// called once by the start-up, before any window exists.
void ConnectOutputServices();
} // namespace tessaline::MainWindow
