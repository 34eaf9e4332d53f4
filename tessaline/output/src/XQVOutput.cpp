/*
 * Writes a model's pictures into the folder "パース図" under a data path: one perspective bitmap and
 * five fixed views, the latter as bitmaps, as drawing files or both. XQVOutput drives the work,
 * and its flag bits choose the kinds. The name, camera and drawing kind tables share one index
 * order, which ties each file name to its view. The bitmaps borrow pane 3 and the engine's global
 * settings, so XQVOutput saves those first, changes them for drawing and puts them back at the
 * end.
 */
#include "output/XQVOutput.h"

#include "channel/ChannelState.h"
#include "channel/CommandForm.h"
#include "channel/CommandForm_nwid.h"
#include "channel/CommandForm_pending.h"
#include "channel/CommandForm_requests.h"
#include "output/ArrangePaletteControl.h"
#include "output/QW_PRINT_board.h"
#include "parts/CurrentSelection.h"
#include "shell/HostkitImports.h"
#include "shell/MainWindowForm.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"
#include "view/MainWindow_view.h"
#include "view/MainWindow_viewcmds.h"
#include "view/QW_UTIL_vectors.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/overlays.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/view_targets.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_msgbox.h>
#include <tlos/msgbox.h>

#include <QDir>
#include <qtforms/PictureBox.h>
#include <QFile>

#include <algorithm>

namespace tessaline::MainWindow {

namespace {

constexpr int16_t kPane = 3;
// These proportions, 4 to 3, are also behind the factor 0.75 in XQVOutput's view extent; change
// them together or the views come out distorted.
constexpr int32_t kWidth = 1000, kHeight = 750;
const char* const kPlainNames[5] = {"正面図", "背面図", "右側面図", "左側面図", "上面図"};
const char* const kHouseNames[5] = {"東立面図", "西立面図", "南立面図", "北立面図", "平面図"};
// The line drawing kind of each view: the elevations east, west, south, north, then the plan.
constexpr int32_t kDrawingKinds[5] = {1, 2, 3, 4, 0};

} // namespace

// Index 0 is a hit too; only -1 means no house. Names and cameras both ask here, so compass names
// go with cameras turned by the house's direction.
bool XQVHasHouse() {
    return CommandForm::FindWizardIndex(2, -1) != -1;
}

// The extension comes without its dot: "bmp" gives 東立面図.bmp with a house and 正面図.bmp without one.
void GetXQVViewNames(std::array<QString, 5>& names, const QString& extension) {
    const bool house = XQVHasHouse();
    for (int i = 0; i < 5; ++i)
        names[size_t(i)] = QString::fromUtf8(house ? kHouseNames[i] : kPlainNames[i]) +
                           QLatin1Char('.') + extension;
}

// Fills the entries in the order of the view names, four sides and then the view from above. The
// height dz has no influence on the result.
void GetXQVCameras(std::array<float, 5>& angle, std::array<float, 5>& distance,
                   std::array<float, 5>& tilt, float dx, float dy, float dz) {
    (void)dz;
    std::array<float, 4> a{-90, 90, 0, 180};
    if (XQVHasHouse()) {
        // The direction picks one of four quarter turns. The tests run in order, so 45 still
        // belongs to the first and 135 to the second; -100 falls through to the last.
        const double n = GetDirection();
        if (n >= -45 && n <= 45)
            a = {0, 180, -90, 90};
        else if (n > 45 && n <= 135)
            a = {-90, 90, 180, 0};
        else if ((n >= 135 && n <= 180) || (n >= -180 && n <= -135))
            a = {180, 0, 90, -90};
        else
            a = {90, -90, 0, 180};
    }
    const float hx = dx / 2, hy = dy / 2;
    for (int i = 0; i < 4; ++i) {
        angle[size_t(i)] = a[size_t(i)];
        tilt[size_t(i)] = 0;
        // The camera stands 200 beyond the half extent along its line of sight. With dx 1000 and
        // dy 600, angle 0 gives 700 and angle 90 gives 500. The exact comparison works because the
        // angles are whole literals copied unchanged.
        distance[size_t(i)] = (a[size_t(i)] == 0 || a[size_t(i)] == 180) ? 200 + hx : 200 + hy;
    }
    angle[4] = -90;
    tilt[4] = 90;
    distance[4] = 200 + hy;
}

void XQVOutputDvoFile(const QString& sdir, int32_t nParts, int32_t nLayer) {
    QString folder = sdir;
    // Either kind of slash is accepted as an ending. An empty folder gets none, which leaves the
    // file names relative instead of pointing at the root.
    if (!folder.isEmpty() && !folder.endsWith(u'/') && !folder.endsWith(u'\\'))
        folder += u'/';
    QW_PRINT::BoardDrawingSettings settings;
    settings.Size = 32;
    settings.BoardHeader = 1;
    settings.Resolution = 96;
    settings.Scale = 0.01f;
    // Stays 0, so the drawings carry no dimensions, when the key cannot be opened or holds no such
    // value.
    int32_t dimension = 0;
    Kxi_RegSetDefaultRoot(1);
    if (const int32_t key = Kxi_RegOpenKey("Others")) {
        if (Kxi_RegCheckValue(key, "ShowDimension") == 0)
            Kxi_RegGetValueLong(key, "ShowDimension", &dimension);
        Kxi_RegCloseKey(key);
    }
    std::array<QString, 5> names;
    GetXQVViewNames(names, QStringLiteral("dvo"));
    for (int i = 0; i < 5; ++i)
        QW_PRINT::WriteBoardDrawing(folder + names[size_t(i)], nParts, nLayer, kDrawingKinds[i], 44,
                                    true, dimension != 0, true, settings);
}

bool XQVOutput(const QString& dataPath, int32_t TargetParts, int32_t TargetLayer,
               int32_t PartsDrawMode, int32_t DeleteFlg, int32_t nOutputFlags) {
    (void)DeleteFlg;
    if (!QW_MAIN::PartHasShapes(0))
        return false;
    if (nOutputFlags == 0)
        return true;
    // The imported function is looked up on the first call and kept. It has to succeed before
    // anything is written, since drawings and bitmaps both go into the folder it is given.
    static auto init = HOSTKIT_FN(InitDataFolder);
    if (!init || init(QFile::encodeName(dataPath).constData(), "パース図") != 0)
        return false;
    const QString folder = QDir(dataPath).filePath(QStringLiteral("パース図"));
    Kxi_SelectParts(-1);
    if (nOutputFlags & 2)
        XQVOutputDvoFile(folder, 0, 0);
    if (!(nOutputFlags & 1))
        return false;
    // From here on shared state changes. A new early return below this point would skip the
    // restoring at the end and leave the user's display altered.
    const int16_t axis = View().AxisDisplay, output = View().OutputInProgress;
    SetOutputDecorations(0, 1);
    QW_MAIN::RedrawView(kPane, false);
    const auto& sel = CurrentSelection();
    const int32_t keptPart = sel.LevelPart, keptLayer = sel.LayerPart;
    const int32_t keptDisp = StoredNumber(View().PartsDispMode);
    // A negative argument means "keep the current setting". The same tests guard the restoring
    // below, so only what was changed is put back.
    if (TargetParts >= 0)
        Kxi_SetCurrentParts(TargetParts);
    if (TargetLayer >= 0)
        Kxi_SetAllocateLayer(TargetLayer);
    if (PartsDrawMode >= 0)
        Kxi_SetPartsDispMode(PartsDrawMode);
    const int32_t clipping = Kxi_GetClippingMode();
    // The fixed near clip is also the lower limit of the automatic clipping: the pictures'
    // near clip of 100 must not stay behind in either mode.
    float nearClip = 0, farClip = 0;
    Kxi_GetNearClip(1, &nearClip);
    Kxi_GetFarClip(1, &farClip);
    KxVec3 eye{}, dir{};
    float fov = 0, bank = 0, dist = 0;
    char name[KX_TEXT_CAPACITY] = {};
    // Keeps the whole view for the end; its fov is also used for the five fixed views.
    Kxi_GetView(0, 0, &eye, &dir, &fov, &bank, &dist, name);
    const int32_t projection = Kxi_GetProjectionMode(0, 0);
    const int32_t outline = Kxi_GetOutlineFlag();
    const int32_t grid = Kxi_GetGridMode();
    Kxi_SetGridMode(0);
    KxVec3 lo{}, hi{};
    const bool bounded = Kxi_GetPartsBoundary(0, 0, &lo) == 0 && Kxi_GetPartsBoundary(0, 1, &hi) == 0;
    const float dx = hi.x - lo.x, dy = hi.y - lo.y, dz = hi.z - lo.z;
    std::array<QString, 5> names;
    GetXQVViewNames(names, QStringLiteral("bmp"));
    // The smallest 4 to 3 frame that holds the model from each side. Extents of 400, 200 and 240
    // give h = max(300, 200, 240) = 300 and w = 400; the margin of 1.2 below makes that 480 by
    // 360.
    const float h = std::max({0.75f * dx, dy, dz}), w = h / 0.75f;
    std::array<float, 5> angle{}, distance{}, tilt{};
    GetXQVCameras(angle, distance, tilt, dx, dy, dz);
    const bool redirected =
        QW_MAIN::BeginViewDrawTarget(kPane, 0, view::PaneWindowHandle(kPane), true, false);
    if (redirected) {
        Kxi_SetClippingMode(0);
        Kxi_SetFixedNearClip(100.0f);
        Kxi_SetScreenSize(kPane, kWidth, kHeight);
        // For other command types the perspective picture is drawn from the view as it stands.
        if (CommandForm::GetCommandType() == 112) {
            Mai_FixedViewChange(9);
            Kxi_ViewWholePerspective(0, 0, 1.0f);
        }
        const PictureBox* pane = view::Pane(kPane);
        if ((!pane || !pane->isVisible()) && View().DrawLinesMode == 1)
            Kxi_DeleteDiagram(kPane, 1);
        Kxi_Draw(kPane);
        QW_MAIN::SaveViewImageToFile(kPane, QDir(folder).filePath(QStringLiteral("パース図.bmp")),
                                     kWidth, kHeight, 0);
        // The perspective picture must be saved before this point, because the projection, extent
        // and outlines now change for the fixed views.
        Kxi_SetProjectionMode(0, 0, 1);
        Kxi_SetViewExtent(0, 0, 1.2f * w, 1.2f * h);
        Kxi_SetOutlineFlag(1);
        Kxi_SetClippingMode(0);
        Kxi_SetFixedNearClip(100.0f);
        // All five cameras aim at the middle of the bounding box: x from -100 to 300 gives 100.
        QW_UTIL::Vector3D target{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
        for (int i = 0; i < 5; ++i) {
            float t = tilt[size_t(i)];
            QW_UTIL::SetViewByAngles(0, 0, t, angle[size_t(i)], target, fov, 0,
                                     distance[size_t(i)], "現在の視点");
            Kxi_Draw(kPane);
            QW_MAIN::SaveViewImageToFile(kPane, QDir(folder).filePath(names[size_t(i)]), kWidth,
                                         kHeight, 0);
        }
        // The pane gets its real size back while it is still the draw target.
        Kxi_SetScreenSize(kPane, view::PaneWidth(kPane), view::PaneHeight(kPane));
        QW_MAIN::EndViewDrawTarget(kPane);
    }
    // Runs even when redirecting failed, because the decorations, grid, part, layer and display
    // mode were changed before that attempt.
    SetOutputDecorations(axis, output);
    Kxi_SetGridMode(grid);
    Kxi_SetOutlineFlag(outline);
    Kxi_SetProjectionMode(0, 0, projection);
    Kxi_SetView(0, 0, &eye, &dir, fov, bank, dist, name);
    Kxi_SetFixedNearClip(nearClip);
    Kxi_SetFixedFarClip(farClip);
    Kxi_SetClippingMode(clipping);
    // Undone in the reverse order of setting: display mode, layer, then part.
    if (PartsDrawMode >= 0)
        Kxi_SetPartsDispMode(keptDisp);
    if (TargetLayer >= 0)
        Kxi_SetAllocateLayer(keptLayer);
    if (TargetParts >= 0)
        Kxi_SetCurrentParts(keptPart);
    QW_MAIN::InvalidateViewClipSizes();
    if (CommandForm::GetActive())
        QW_MAIN::RedrawAllViews();
    return redirected || bounded;
}

// Makes the same test for shapes as XQVOutput, so the user gets a message instead of a command
// with nothing to write.
void ExecuteXQVMenu_Click() {
    if (QW_MAIN::PartHasShapes(0))
        CommandForm::XQV3D();
    else
        rt::MsgBox(QStringLiteral("連携するデータがありません。"),
                   platform::MB_OK | platform::MB_ICONEXCLAMATION, Shell().AppProductName);
}

} // namespace tessaline::MainWindow
