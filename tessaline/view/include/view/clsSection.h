// clsSection: one section being drawn or edited on the plan pane: a near line (start and end
// point) and a far line parallel to it through a third point, the rubber lines while they are
// placed, and the perspective camera set through the section with fixed near and far clips.
// States: 0 none, 1 near start placed, 2 near line placed, 3 complete, 4 moving the near line,
// 5 moving the far line.
#pragma once

#include <kx3d/kx3d_types.h>

#include <array>
#include <cstdint>
#include <string>

class PictureBox;

namespace tessaline {

class clsSection {
public:
    struct PanePoint {
        float x = 0, y = 0;
    };
    struct LineStyle {
        float r = 0, g = 0, b = 1, a = 1;
    };
    static constexpr double VerticalSlope = 1.79769313486231E+308;

    clsSection() = default;
    ~clsSection();
    clsSection(const clsSection&) = delete;
    clsSection& operator=(const clsSection&) = delete;

    void SetLineStyles(const LineStyle& nearStyle, const LineStyle& farStyle);
    void AddPoint(float& x, float& y, int16_t shift);
    void DrawRubber(float& x, float& y, PictureBox* drawArea, int16_t shift);
    void EndDrawRubber();
    void Redraw(PictureBox* drawArea);
    bool CalcSectionView();
    int32_t GetStatus() const { return m_Status; }
    bool EditSection(float x, float y);
    int32_t CheckSectionLine(float x, float y) const;
    void GetEndPoints(std::array<PanePoint, 2>& nearPoints, std::array<PanePoint, 2>& farPoints) const;
    void SetSectionPoints(const std::array<PanePoint, 2>& nearPoints,
                          const std::array<PanePoint, 2>& farPoints, bool calcView);
    void SetViewIndex(int32_t index) { m_ViewIndex = index; }
    void RestoreViewClip();
    // Move the near or the far line parallel through its first point shifted by fScroll both
    // ways, and show it as a rubber line there.
    void ShiftNearPoint(float fScroll, PictureBox* drawArea);
    void ShiftFarPoint(float fScroll, PictureBox* drawArea);
    // The clips from before the first section view; false (and the argument kept) before it.
    bool GetBackupLowerClip(float& LowerClip) const;
    bool GetBackupNearClip(float& NearClip) const;
    bool GetBackupFarClip(float& FarClip) const;
    bool GetBackupClipMode(int32_t& ClipMode) const;

    // Line helpers of the pane geometry.
    static double LineSlope(PanePoint p, PanePoint q);
    static double PerpendicularSlope(double m);
    static double LineIntercept(PanePoint p, double m);
    static PanePoint IntersectLines(double m1, double b1, double m2, double b2);
    static double PointDistance(PanePoint p, PanePoint q);
    static double SegmentDistance(PanePoint p, PanePoint a, PanePoint b);

private:
    void SetNearStart(float x, float y);
    void SetNearEnd(float x, float y);
    void SetFarLine(float x, float y);
    void MoveNearLine(float x, float y);
    void SnapDirection(float& x, float& y) const;
    KxVec3 ModelPoint(PanePoint p) const;
    void DrawRubberLine(PanePoint p, PanePoint q, PictureBox* drawArea);
    void DrawSectionLine(PanePoint p, PanePoint q, PictureBox* drawArea, const LineStyle& style);
    void DrawDiagramLine(int32_t diagram, PanePoint p, PanePoint q, const LineStyle& style);
    void FarCandidate(float x, float y, std::array<PanePoint, 2>& out);
    void NearCandidate(float x, float y, std::array<PanePoint, 2>& out);
    // The camera and the clips as they stand before the section view, and back again.
    void BackupView();
    void BackupClip();
    void RestoreClip();
    void RestoreView();

    int32_t m_Status = 0;
    int32_t m_ViewIndex = 2;
    std::array<PanePoint, 2> m_NearPoints{}, m_FarPoints{};
    std::array<KxVec3, 2> m_NearModel{}, m_FarModel{};
    double m_NearSlope = 0, m_NearIntercept = 0, m_PerpSlope = 0, m_PerpIntercept = 0,
           m_FarIntercept = 0;
    LineStyle m_NearStyle, m_FarStyle;
    KxVec3 m_SavedEye{}, m_SavedDir{};
    float m_SavedFovy = 0, m_SavedBank = 0, m_SavedDist = 0;
    std::string m_SavedName;
    int32_t m_SavedProjection = 0;
    float m_SavedExtent[2] = {0, 0};
    int32_t m_SavedClipMode = 0;
    float m_SavedNearClip = 0, m_SavedFarClip = 0, m_SavedLowerClip = 0;
    bool m_HasBackup = false;
};

} // namespace tessaline
