// Pane captions and axis letters, and the compass naming of the elevations.
#include "view/qw_main/overlays.h"

#include "parts/CurrentSelection.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/pictures.h"
#include "ui/QW_UICTL_floorlists.h"
#include "view/MainWindow_view.h"
#include "view/ViewEngine.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/units.h"

#include <kx3d/kx3d.h>
#include <qtforms/PictureBox.h>
#include <tlos/paths.h>

#include <QComboBox>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPixmap>


namespace tessaline {

namespace MainWindow {

// Types 0 to 3 are the east, west, north and south elevations. Any other type leaves the caption
// alone, and ViewCaptionOf relies on this to keep its plain side name.
void GetDirectionCaption(int16_t type, QString& caption) {
    static const char16_t* kCaptions[] = {u"東立面図", u"西立面図", u"北立面図", u"南立面図"};
    if (type >= 0 && type <= 3)
        caption = QString::fromUtf16(kCaptions[type]);
}

namespace {
// The directions that front, back, right and left show, by range of the north direction.
const int16_t kSides[4][4] = {{3, 2, 0, 1}, {0, 1, 2, 3}, {2, 3, 1, 0}, {1, 0, 3, 2}};

// Splits the circle into quarters centred on 0, 90, 180 and -90 degrees. The limits 45 and -45
// belong to range 0, 135 to range 1 and -135 to range 2. An angle outside -180 to 180 gives -1, on
// which both callers return without touching their outputs.
int NorthRange(double a) {
    if (a >= -45 && a <= 45)
        return 0;
    if (a > 45 && a <= 135)
        return 1;
    if ((a > 135 && a <= 180) || (a >= -180 && a <= -135))
        return 2;
    if (a > -135 && a < -45)
        return 3;
    return -1;
}
} // namespace

void GetDirectionTypeFromDispView(int16_t view, bool otherSide, int16_t& type) {
    const int range = NorthRange(View().NorthAngle);
    if ((view != 0 && view != 1) || range < 0)
        return;
    // The column is the pane times two, plus one for the other side. With north at 0 the front
    // pane reads column 0, type 3 (south), and its back column 1, type 2 (north).
    type = kSides[range][view * 2 + (otherSide ? 1 : 0)];
}

void GetDispViewFromDirectType(int16_t type, int16_t& view, int16_t& side) {
    const int range = NorthRange(View().NorthAngle);
    if (type < 0 || type > 3 || range < 0)
        return;
    // The reverse of the lookup above; each row holds every type once, so the first match is the
    // only one. At north 0, type 1 sits in column 3, which gives view 1 and side -1.
    for (int i = 0; i < 4; ++i)
        if (kSides[range][i] == type) {
            view = static_cast<int16_t>(i / 2);
            side = static_cast<int16_t>(i % 2 ? -1 : 0);
            return;
        }
}

// Compass naming is chosen in two cases: for part 0 when the layer list has more than one entry,
// and for a marked level part whose layer display switch is 1. Top-and-front naming is set first
// so that each other outcome falls back to it.
void SetDirectionMode(int32_t& levelPart) {
    View().DirectionMode = PaneNaming::TopAndFront;
    const QComboBox* layers = form().AllocateCombo;
    if (levelPart == 0 && layers && layers->count() > 1) {
        View().DirectionMode = PaneNaming::Compass;
        return;
    }
    // A level part that is no work part answers an id with every bit set, so the mark is read
    // through the one test that knows it.
    int32_t layerSwitch = 0;
    if (Kxi_GetPartsLayerDispSW(levelPart, &layerSwitch) >= 0 && layerSwitch == 1 &&
        QW_UICTL::IsMarkedWorkParts(levelPart))
        View().DirectionMode = PaneNaming::Compass;
}

void SetDirection(double angle) {
    View().NorthAngle = angle;
    // Captions depend on the north angle, so a new angle needs a redraw of the views.
    QW_MAIN::RedrawAllViews();
}

void SetDrawAreaCapImage(int16_t pane, const QString& caption) {
    auto& w = form();
    // The order has to match the pane numbers: front 0, side 1, top 2, perspective 3.
    QLabel* const labels[4] = {w.CapFrontImage, w.CapSideImage, w.CapTopImage, w.CapPersImage};
    if (pane < 0 || pane > 3 || !labels[pane])
        return;
    const QString path = KxRegist().ProgramDir() + QStringLiteral("bitmap/toolbar/") + caption +
                         QStringLiteral(".bmp");
    // Every draw of the pane names its caption again; a new pixmap repaints the pane under the
    // label, whose paint draws the pane again, so only a changed caption is loaded and set.
    static const char* const kShown = "tlCaptionPath";
    if (labels[pane]->property(kShown).toString() == path)
        return;
    // The path is noted before the pixmap is set, so a draw that comes back here meanwhile finds
    // it equal and returns. It is noted whether or not a picture loads, so the same caption is not
    // tried again until another one has been shown.
    labels[pane]->setProperty(kShown, path);
    labels[pane]->setPixmap(QW_MAIN::LoadPictureIfExists(
        QString::fromStdString(platform::ResolveCase(path.toStdString()))));
}

} // namespace MainWindow

namespace QW_MAIN {

namespace {
constexpr int32_t kCameraDiagram = 0;
constexpr int16_t kPerspective = 3;
constexpr int32_t kBlack = 0, kRed = 255;
} // namespace

// The caption is also the file name of the picture that SetDrawAreaCapImage loads, so changing a
// text here needs a picture of the same name.
PaneCaption ViewCaptionOf(int16_t pane, PaneNaming naming, bool otherSide) {
    PaneCaption c;
    switch (pane) {
    case 0:
        c = {otherSide ? QStringLiteral("背面図") : QStringLiteral("正面図"), QStringLiteral("Z"),
             otherSide ? QStringLiteral(" -X") : QStringLiteral("X")};
        break;
    case 1:
        c = {otherSide ? QStringLiteral("左側面図") : QStringLiteral("右側面図"),
             QStringLiteral("Z"), otherSide ? QStringLiteral(" -Y") : QStringLiteral("Y")};
        break;
    case 2:
        return {naming == PaneNaming::Compass ? QStringLiteral("平面図") : QStringLiteral("上面図"),
                QStringLiteral("Y"), QStringLiteral("X")};
    default:
        return {QStringLiteral("パース図"), QString(), QString()};
    }
    if (naming == PaneNaming::Compass) {
        // The type stays -1 when the north angle falls in no range, and the caption set in the
        // switch then remains.
        int16_t type = -1;
        MainWindow::GetDirectionTypeFromDispView(pane, otherSide, type);
        MainWindow::GetDirectionCaption(type, c.caption);
    }
    return c;
}

void DrawViewCaption(int16_t pane) {
    auto& engine = view::Engine();
    // While images are being output in lines mode 1, the camera diagram is removed and nothing
    // else is drawn.
    if (View().DrawLinesMode == 1 && View().OutputInProgress == 1) {
        engine.DeleteDiagram(pane, kCameraDiagram);
        return;
    }
    if (pane >= 0 && pane <= 2 && !View().PanePainted[pane]) {
        engine.DeleteDiagram(pane, kCameraDiagram);
        return;
    }
    if (View().DrawLinesMode != 1)
        RefreshCameraDiagram(pane);
    PictureBox* box = view::Pane(pane);
    if (!box)
        return;
    box->SetForeColor(kBlack);
    // RenderViewsToFiles sets AxisDisplay to -1 for its run, so this test also keeps captions and
    // axis letters out of the output images.
    if (engine.GetDragMode() != 0 || IsWalking(Shell().CommandMode) || View().AxisDisplay != 1)
        return;
    const float H = static_cast<float>(view::PaneHeight(pane));
    float w = 0, h = 0;
    AxisLetterSize(w, h);
    box->SetCurrentX(0);
    box->SetCurrentY(2);
    if (pane == kPerspective) {
        MainWindow::SetDrawAreaCapImage(
            pane, ViewCaptionOf(pane, PaneNaming::TopAndFront, false).caption);
        std::array<float, 6> axes{};
        engine.GetAxisOnPersView(axes);
        bool valid = false;
        const auto order = TriadOrder(CurrentSelection().PerspectivePlane, valid);
        if (valid)
            for (int i = 0; i < 3; ++i) {
                // Axes are numbered from 1 and hold two values each, so axis 2 reads axes[2] and
                // axes[3]. The first axis in the order is drawn black, the other two red.
                const int16_t axis = order[i];
                DrawAxisOnPane(axis, 2 * h, H - 2 * h, axes[(axis - 1) * 2],
                               axes[(axis - 1) * 2 + 1], h, i == 0 ? kBlack : kRed);
            }
        box->SetForeColor(kBlack);
        return;
    }
    if (pane < 0 || pane > 2)
        return;
    // Copy mode makes letters and arrows cover what is beneath them, so drawing them twice does
    // not erase them as XOR would.
    box->SetDrawMode(PictureBox::vbCopyPen);
    int32_t level = CurrentSelection().LevelPart;
    MainWindow::SetDirectionMode(level);
    const bool otherSide = pane == 0   ? View().FrontOrBack != 0
                           : pane == 1 ? View().RightOrLeft != 0
                                       : false;
    const PaneCaption c = ViewCaptionOf(pane, View().DirectionMode, otherSide);
    MainWindow::SetDrawAreaCapImage(pane, c.caption);
    PrintPaneText(*box, 0, H - 3 * h, c.upper);
    PrintPaneText(*box, 3 * w, H - h, c.right);
    if (View().DrawLinesMode != 1) {
        // With w = 8, h = 16 and H = 300 both arrows start at (4, 292); one goes up to y = 268 and
        // the other right to x = 24. The letters sit beyond the tips, printed at (0, 252) and (24,
        // 284).
        const float x = w / 2, yb = H - h / 2, yt = H - 2 * h;
        box->Line(x, yb, x, yt, kBlack);
        box->Line(x, yt, x - 2, yt + 5, kBlack);
        box->Line(x, yt, x + 2, yt + 5, kBlack);
        box->Line(x, yb, 3 * w, yb, kBlack);
        box->Line(3 * w, yb, 3 * w - 5, yb - 2, kBlack);
        box->Line(3 * w, yb, 3 * w - 5, yb + 2, kBlack);
    }
    // The box is handed back in XOR mode, on which temporary drawing such as the sweep curve
    // depends for being taken off by a second draw.
    box->SetDrawMode(PictureBox::vbXorPen);
}

} // namespace QW_MAIN
} // namespace tessaline
