/*
 * Draws the model from four sides and from above into five BMP files and works out the scale, size
 * and origin of each picture. ComputePrintViewSizes does the arithmetic from the bounding box;
 * MakePrintViewImages saves the engine's view state, draws through pane 3 and puts the state back.
 * Index i means the same view in every array of the shared PrintViewImages set.
 */
#include "output/PrintViewImages.h"

#include "output/ArrangePaletteControl.h"
#include "output/OutputState.h"
#include "parts/CurrentSelection.h"
#include "view/QW_UTIL_vectors.h"
#include "view/ViewState.h"
#include "view/qw_main/overlays.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/view_targets.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_convert.h>

#include <QDir>

#include <cmath>

namespace tessaline::QW_UICTL {

namespace {
constexpr int16_t kPane = 3;
struct ViewRow {
    float tilt, heading;
};
// Rows 0 and 1 look along X, 2 and 3 along Y, and 4 down from above. The tables of widths,
// heights, origins and distances follow this order, so a change here must be made in all of them.
constexpr ViewRow kRows[5] = {{0, 0}, {0, 180}, {0, 90}, {0, -90}, {90, -90}};
} // namespace

PrintViewImages& PrintViewImageSet() {
    return Made(Output().PrintViewImageSet);
}

// The longest side of the box becomes 2000 pixels and all views share that scale. A box of 8000 by
// 4000 by 3000 gets scale 0.25, so view 0 is 1000 by 750 pixels and the top view 2000 by 1000.
void ComputePrintViewSizes(const float L[3], const float U[3], PrintViewImages& set) {
    const float X = std::fabs(U[0] - L[0]), Y = std::fabs(U[1] - L[1]), Z = std::fabs(U[2] - L[2]);
    const float widths[5] = {Y, Y, X, X, X}, heights[5] = {Z, Z, Z, Z, Y};
    for (size_t i = 0; i < 5; ++i) {
        set.modelWidth[i] = rt::CLng(double(widths[i]));
        set.modelHeight[i] = rt::CLng(double(heights[i]));
    }
    // Ties still give the largest side: with X equal to Y, the second comparison picks Y or Z.
    const float q = X > Y && X > Z ? X : Y > Z ? Y : Z;
    // A model without extent keeps scale 0: nothing of it can be placed on paper.
    set.scale = q > 0 ? 2000.0f / q : 0.0f;
    for (size_t i = 0; i < 5; ++i) {
        set.pixelWidth[i] = rt::CLng(double(set.scale * float(set.modelWidth[i])));
        set.pixelHeight[i] = rt::CLng(double(set.scale * float(set.modelHeight[i])));
    }
    const float s = set.scale;
    // The model's zero point in pixels from the left and top edges. Opposite views are mirrored,
    // so one measures from the lower bound and the other from the upper: with Y from -1000 to 3000
    // at scale 0.25, view 0 has 250 and view 1 has 750.
    const float ox[5] = {-L[1] * s, U[1] * s, U[0] * s, -L[0] * s, -L[0] * s};
    const float oy[5] = {U[2] * s, U[2] * s, U[2] * s, U[2] * s, U[1] * s};
    for (size_t i = 0; i < 5; ++i) {
        set.originX[i] = ox[i];
        set.originY[i] = oy[i];
    }
}

// A negative levelPart, layer or dispMode leaves the current one in use. With sizesOnly the
// measures are filled in and the file names cleared, but nothing is drawn. The return value is -1
// on every path.
int16_t MakePrintViewImages(const QString& folder, int32_t levelPart, int32_t layer,
                            int32_t dispMode, PrintViewImages& set, bool sizesOnly) {
    if (!QW_MAIN::PartHasShapes(0))
        return -1;
    Kxi_SelectParts(-1);
    const int16_t axis = View().AxisDisplay, output = View().OutputInProgress;
    SetOutputDecorations(0, 1);
    const CurrentSelectionState& sel = CurrentSelection();
    // Copied out now because sel is a reference to the current selection and the calls below set
    // another part and layer.
    const int32_t oldPart = sel.LevelPart, oldLayer = sel.LayerPart;
    const int32_t oldMode = Kxi_GetPartsDispMode();
    if (levelPart >= 0)
        Kxi_SetCurrentParts(levelPart);
    if (layer >= 0)
        Kxi_SetAllocateLayer(layer);
    if (dispMode >= 0)
        Kxi_SetPartsDispMode(dispMode);
    const int32_t clipping = Kxi_GetClippingMode();
    float nearClip = 0, farClip = 0;
    if (clipping == 1) {
        Kxi_GetNearClip(1, &nearClip);
        Kxi_GetFarClip(1, &farClip);
    }
    KxVec3 L{}, U{};
    Kxi_GetPartsBoundary(0, 0, &L);
    Kxi_GetPartsBoundary(0, 1, &U);
    const float lower[3] = {L.x, L.y, L.z}, upper[3] = {U.x, U.y, U.z};
    KxVec3 C{L.x + std::fabs(U.x - L.x) / 2, L.y + std::fabs(U.y - L.y) / 2,
             L.z + std::fabs(U.z - L.z) / 2};
    if (levelPart < 1 && layer > 0)
        Kxi_TransferPoints(&C, 1, 0, layer, 0);
    KxVec3 eye{}, dir{};
    float fov = 0, bank = 0, distance = 0;
    char name[KX_TEXT_CAPACITY + 4] = {};
    Kxi_GetView(0, 0, &eye, &dir, &fov, &bank, &distance, name);
    const int32_t projection = Kxi_GetProjectionMode(0, 0);
    float extentW = 0, extentH = 0;
    Kxi_GetViewExtent(0, 0, &extentW, &extentH);
    const int32_t grid = Kxi_GetGridMode();
    Kxi_SetGridMode(0);
    ComputePrintViewSizes(lower, upper, set);
    // Names only of images written by this call: an image left from another model or camera
    // would be printed in place of the lines.
    for (QString& f : set.fileName)
        f.clear();
    const float X = std::fabs(U.x - L.x), Y = std::fabs(U.y - L.y), Z = std::fabs(U.z - L.z);
    // Half the depth plus 200 puts the eye 200 outside the box. The near clip of 100 set below
    // therefore ends before the model's nearest face.
    const float distances[5] = {X / 2 + 200, X / 2 + 200, Y / 2 + 200, Y / 2 + 200, Z / 2 + 200};
    // If any of these conditions fails, the file names stay empty.
    if (!sizesOnly && set.scale > 0 && QW_MAIN::BeginViewDrawTarget(kPane, 0, 0, true, false)) {
        if (View().DrawLinesMode != 0)
            Kxi_DeleteDiagram(kPane, 1);
        Kxi_SetProjectionMode(0, 0, 1);
        Kxi_SetClippingMode(0);
        Kxi_SetFixedNearClip(100);
        for (size_t i = 0; i < 5; ++i) {
            Kxi_SetViewExtent(0, 0, float(set.modelWidth[i]), float(set.modelHeight[i]));
            float tilt = kRows[i].tilt;
            QW_UTIL::Vector3D target{C.x, C.y, C.z};
            QW_UTIL::SetViewByAngles(0, 0, tilt, kRows[i].heading, target, fov, 0, distances[i],
                                     "現在の視点");
            // A flat model has a side of 0 pixels, so the screen size is held to at least 1.
            Kxi_SetScreenSize(kPane, std::max(1, set.pixelWidth[i]), std::max(1, set.pixelHeight[i]));
            Kxi_Draw(kPane);
            set.fileName[i] = QDir(folder).filePath(QStringLiteral("Print_%1.BMP").arg(i));
            QW_MAIN::SaveViewImageToFile(kPane, set.fileName[i], set.pixelWidth[i],
                                         set.pixelHeight[i], 0);
        }
        QW_MAIN::EndViewDrawTarget(kPane);
    }
    // From here on the saved state is restored, whether or not anything was drawn. The extent is
    // put back only for projection mode 1, and the clip distances only if clipping mode 1 was on,
    // the case in which they were read.
    SetOutputDecorations(axis, output);
    Kxi_SetGridMode(grid);
    Kxi_SetProjectionMode(0, 0, projection);
    if (projection == 1)
        Kxi_SetViewExtent(0, 0, extentW, extentH);
    Kxi_SetView(0, 0, &eye, &dir, fov, bank, distance, name);
    if (clipping == 1) {
        Kxi_SetFixedNearClip(nearClip);
        Kxi_SetFixedFarClip(farClip);
    }
    Kxi_SetClippingMode(clipping);
    // Restored under the same conditions as they were set, so values the caller left alone are not
    // written.
    if (dispMode >= 0)
        Kxi_SetPartsDispMode(oldMode);
    if (layer >= 0)
        Kxi_SetAllocateLayer(oldLayer);
    if (levelPart >= 0)
        Kxi_SetCurrentParts(oldPart);
    // Drawing has changed the screen size of pane 3, so remembered clip sizes no longer hold.
    QW_MAIN::InvalidateViewClipSizes();
    return -1;
}

} // namespace tessaline::QW_UICTL

template <>
void tessaline::StateDeleter<tessaline::QW_UICTL::PrintViewImages>::operator()(
    tessaline::QW_UICTL::PrintViewImages* p) const {
    delete p;
}
