// MDL_MAIN: the state shape creation and the shape dialogs share: creation settings, the
// placement base kept in the registry, the creation state of a drag in the panes, the operations
// that turn a finished drag into a shape, and the number texts of the dialogs.
#pragma once

#include "parts/CurrentSelection.h"
#include "view/QW_UTIL_vectors.h"

#include <QString>

class QWidget;

#include <array>
#include <cstdint>
#include <vector>

namespace tessaline::MDL_MAIN {

// The text as a number (blanks around it allowed, '.' as the decimal mark whatever the locale);
// on a text that is no number the fallback, with two lines in the application log.
float StringToFloat(const QString& text, float fallback = 0);

// Metres per display unit of a unit code (0 mm, 1 cm, 2 m, 3 inch, 4 shaku); 1 for others.
float UnitFactor(int32_t unit);
// "mm", "cm", "m", "inch", "尺".
QString UnitName(int32_t unit);
// The engine's current display unit code.
int32_t CurrentUnit();
// The shortest decimal text that reads back as the same single ("2.7", "1").
QString ShortestText(float value);

void LoadCreateSettings();
void SaveCreateSettings();
// The placement base of the current selection from and to "Environment".
void LoadAllocateBase();
// Loads both, clears the parts' size-and-tilt drag flag and sets the global handle switches.
void InitShapeCreation();

// The one place of the shape dialogs, kept in twips for the run (Left 1000, Top 2000 at start).
void ResetFormPosition();
void RestoreFormPosition(QWidget& form);
void SaveFormPosition(QWidget& form);

struct WindowPoint {
    int32_t x = 0, y = 0;
    bool operator==(const WindowPoint&) const = default;
};

// The creation-kind row of a menu item (0 to 10): kind, drag style, divisions, ratio step.
struct CreationKind {
    int16_t kind, dragType, division, ratioStep;
};
CreationKind CreationKindOf(int16_t menuIndex);

struct SizeScale {
    float fx = 1, fy = 1, fz = 1, angle = 0;
};
// The size factors of a drag over the pane's two axes (p0 <= p1 and q0 <= q1 afterwards for
// every kind but the wall) against the new shape's extents; the wall's angle in degrees.
SizeScale GetDragSizeScale(float& p0, float& q0, float& p1, float& q1, float ex, float ey,
                           float ez);
// Makes the dragged rectangle in the pane's plane a square, lengthening the shorter side.
void SquareDragRect(int16_t pane, QW_UTIL::Vector3D& start, QW_UTIL::Vector3D& end);
// Builds the shape of the finished drag in a plan or elevation pane; false when none was made.
bool CreateShapeInPane(int16_t pane);

// The drag feedback of a plan or elevation pane: dragged points, band and status text.
void ShowDragStatusInPane(int16_t pane, float x0, float y0, float x, float y, int16_t shift);
void DrawDragBandInPane(int16_t pane);
// The band of a plan or elevation pane between the window points of the drag's start and end
// (DragWindowX/Y) by the creation's outline kind: its line type, points and ellipse values.
void BuildDragBand(int16_t pane);
// Removes a pane's rubber band of the shape being created.
void ClearDragDiagram(int16_t pane);
// The status text of a dragged extent between two points of a pane.
QString DragStatusText(int16_t pane, const QW_UTIL::Vector3D& start,
                       const QW_UTIL::Vector3D& end);

// Draws a polygon band (with a base polygon joined point by point) on the pane picture in the
// pen that removes it when drawn again; the band drawn last is removed by the next draw.
void DrawPolygonBand(int16_t pane, const std::vector<WindowPoint>& points,
                     const std::vector<WindowPoint>* base);
// Removes the band last drawn on a pane picture.
void EraseDrawnBand();

// The perspective pane's work plane: its normal axis (0 x, 1 y, 2 z) and the pane that shares
// its axes (2 plan, 0 front, 1 side).
int WorkNormalAxis();
int16_t WorkPlanePane();
// False when the pane point's ray meets the work plane behind the eye (or not at all).
bool PerspectiveStartOnPlane(float x, float y);
// The drag feedback of the perspective pane: base, height and top-ratio steps.
void ShowDragStatusInPerspective(float x0, float y0, float x, float y, int16_t shift);
void DrawDragBandInPerspective();
// Builds the shape of the finished perspective drag; false when none was made.
bool CreateShapeInPerspective();

// The pane mouse of the creation mode: press, drag with a button, release, and a move without
// a button.
void CreationMouseDown(int16_t pane, float x, float y);
void CreationMouseDrag(int16_t pane, int16_t shift, float pressX, float pressY, float x, float y);
void CreationMouseUp(int16_t pane, bool moved);
void CreationHover(int16_t pane, int16_t shift, float pressX, float pressY, float x, float y);

// Kept in the shapes folder's state (shapes/ShapesState.h).
struct ShapeCreationValues {
    // ---- creation settings (lengths in the display unit) ----
    int16_t ModelCreateMethod = 1;    // 0 at the centre of the views, 1 by a drag
    int16_t ModelDefaultHeightSW = 4; // 0 fixed, 1 wall height, 2 longer, 3 shorter, 4 mean
    float ModelDefaultHeight = 1000;
    float WallDefaultHeight = 2700;
    float WallDefaultThickness = 100;
    float FloorDefaultHeight = 100;
    std::array<int16_t, 2> UseDefaultOnPerse{{1, 1}}; // 0 walls, 1 floors and ceilings
    // ---- creation state of a drag ----
    int16_t CreateModelType = -1; // 99 floor or ceiling, else the engine kind
    int16_t CreateDragType = 1;   // 0 thick line, 1 rectangle, 2 ellipse, 3 polygon
    int16_t CreateDivision = 0;
    int16_t CreateRatioStep = 0;
    int16_t CreatePane = -1;
    int16_t CreateStep = 0;
    std::array<QW_UTIL::Vector3D, 4> DragVertex{};
    std::array<float, 2> DragValue{{0, 1}};
    std::array<float, 2> DragDirection{{1, 1}};
    std::array<int32_t, 2> DragWindowX{}, DragWindowY{};
    // -1 no band, 0 line, 1 rectangle, 2 ellipse (centre point 0), 3 polygon.
    int16_t DragLineType = 0;
    int16_t DragPointCount = 0;
    std::vector<WindowPoint> DragPoints, DragBasePoints;
    // The menu item index of the running creation, -1 none; kept with the selection, which a
    // change of level clears, and set with SetModelCreateIndex (ui/CurrentSelection.h).
    const int16_t& ModelCreateIndex = CurrentSelection().ModelCreateIndex;
};
// The creation's default sizes (model, wall and floor heights, wall thickness) scaled with a
// change of the display unit.
void ScaleCreationDefaults(float ratio);
// The house's wall thickness, wall height and floor height as the model gives them; a negative
// value leaves that default as it is.
void SetHouseDefaults(float thickness, float height, float floor);

} // namespace tessaline::MDL_MAIN

namespace tessaline::MainWindow {
// Ends the creation by mouse; clearSelection also deselects.
void Mai_CancelModelCreate(bool clearSelection);
} // namespace tessaline::MainWindow
