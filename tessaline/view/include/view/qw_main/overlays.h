// QW_MAIN: the overlays that the pane draw lays over the engine's image (axis indicator, camera
// marks, captions), and the walk path and wall group lookups it needs. Each pane draw calls
// these in a fixed order. With DrawLinesMode 1 the marks are engine diagrams of the pane
// (0 camera marks, 1 axis indicator); otherwise they are drawn on the pane's picture box, the
// camera marks with the XOR pen so that drawing them again erases them.
#pragma once

#include "view/ViewCodes.h"

#include <QString>

class PictureBox;

#include <array>
#include <cstdint>

class PictureBox;

namespace tessaline::QW_MAIN {

// Diagram colours: red, green, blue and alpha in 0..1.
using DiagramColour = std::array<float, 4>;

// The pane's axis indicator as engine diagram 1 (rebuilt, or removed when it is not shown).
void DrawAxisDiagram(int16_t pane);
// One axis of the perspective triad and its letter (axis 1 X, 2 Y, 3 Z) on diagram 1.
void AddAxisLetterToDiagram(int16_t pane, int16_t axis, float ox, float oy, float dx, float dy,
                            float w, float h, const DiagramColour& colour);
// One axis and its letter drawn on the perspective pane's picture box (colour &HBBGGRR).
void DrawAxisOnPane(int16_t axis, float ox, float oy, float dx, float dy, float h,
                    int32_t colour);
// Width and height of "X" in the panes' 9-point font.
void AxisLetterSize(float& w, float& h);
// Prints a text at (x, y) of a pane's picture in its 9-point font and its fore colour, as a
// Print there does: the text position is set first, and after a text it stands at the start of
// the next line.
void PrintPaneText(PictureBox& box, float x, float y, const QString& text);
// The axes of the perspective triad in drawing order for the move plane (0 X-Y, 1 X-Z, 2 Y-Z):
// first the normal one (black), then the two of the plane (red); empty for another plane.
std::array<int16_t, 3> TriadOrder(int32_t plane, bool& valid);

// The camera marks of one orthographic pane, in pane pixels. A left or right start x of 0 means
// no lens and no view range were computed.
struct CameraMark {
    float CameraX = 0, CameraY = 0;
    float SightStartX = 0, SightStartY = 0, SightEndX = 0, SightEndY = 0;
    float LeftStartX = 0, LeftStartY = 0, RightStartX = 0, RightStartY = 0;
    float FarLeftX = 0, FarLeftY = 0, FarRightX = 0, FarRightY = 0;
    std::array<float, 4> BodyX{}, BodyY{}, LensX{}, LensY{};
};
// Kept in the view folder's state (view/ViewState.h).
struct OverlaysValues {
    // The environment's axis display: only 1 shows the indicators; outputs switch it off meanwhile.
    int16_t AxisDisplay = 1;
    // 1 while a view image is written or copied; the camera marks are then left out.
    int16_t OutputInProgress = 0;
    // 1 while printing: the camera mark store follows the camera, nothing is drawn.
    int16_t PrintInProgress = 0;
    std::array<CameraMark, 4> CameraMarkStore{};
};

// Corners of the camera icon at (x, y) tilted by angle degrees; it faces left unless mirrored.
void BuildCameraIcon(float x, float y, float angle, bool mirrored, std::array<float, 4>& bodyX,
                     std::array<float, 4>& bodyY, std::array<float, 4>& lensX,
                     std::array<float, 4>& lensY);
// Computes, draws and stores the camera marks of one orthographic pane.
void DrawCameraDiagram(int16_t pane);
// DrawCameraDiagram unless a walk path is being drawn by clicks.
void RefreshCameraDiagram(int16_t pane);
// Draws the stored marks of panes 0 to 2 once more with the XOR pen (erasing them).
void DrawCameraLines();
// DrawCameraLines unless the marks are engine diagrams.
void DrawCameraLinesIfNeeded();

// The pane's caption image and axis letters (and, on the picture boxes, the camera marks and
// the orthographic arrows).
void DrawViewCaption(int16_t pane);
// The caption and the upper and right axis letters of a pane for the naming mode and the
// other-side flags (pane 3: "パース図", no letters).
struct PaneCaption {
    QString caption, upper, right;
};
PaneCaption ViewCaptionOf(int16_t pane, PaneNaming naming, bool otherSide);

// Makes the path the engine's current walk path (above 1), or none (-1).
void SetCurrentWalkPath(int32_t& path);
// The wall group built from a floor plan below the part; -1 when there is none.
int32_t FindPlanWallsPart(int32_t part);

} // namespace tessaline::QW_MAIN
