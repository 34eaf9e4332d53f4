// A view engine that records the calls the view code makes and answers from fields, so tests
// can check the order of drawing and the values handed to the engine without a GPU.
#pragma once

#include "view/ViewEngine.h"
#include "view/ViewPanes.h"

#include <qtforms/PictureBox.h>

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace tessaline::test {

// Setters write their call as text and return a fixed result, while getters copy out public fields
// that the test fills beforehand. The two are not connected: after SetShadingMode(0),
// GetShadingMode still answers with the shading field. Diagram lines are the exception, being kept
// and removed as the calls ask. A method not overridden here runs the base ViewEngine.
class FakeViewEngine : public view::ViewEngine {
public:
    // In the order the calls came. Tests compare these texts, so a change to a format string below
    // changes what they must expect.
    QStringList calls;
    int scratchReturns = 0; // apart from the calls: it comes from a timer, after a rest
    // What Redraw and Draw return; a test changes them to lead the view code into its other
    // branches.
    int32_t redrawResult = 1;
    int32_t drawResult = 0;
    int32_t unit = 0;
    float gridInterval = 100;
    KxVec3 virtualPoint{0, 0, 0};
    KxVec3 eye{0, 0, 0}, sight{0, 1, 0};
    int32_t projection = 0;
    int32_t tiltCorrection = 0;

    // Only the pane draws, for order checks.
    QStringList Draws() const { return calls.filter(QRegularExpression("^(Draw|Redraw)\\(")); }
    // Counts repeated calls with the same values too, so a needless second setting shows up.
    int ClipCalls() const { return calls.filter("SetClippingVolume").size(); }

    int32_t SetClippingVolume(const std::array<int32_t, 8>& s) override {
        QStringList v;
        for (int32_t x : s)
            v << QString::number(x);
        calls << "SetClippingVolume(" + v.join(',') + ")";
        return 0;
    }
    void ReturnDrawScratch() override { ++scratchReturns; }
    // With picturesRead, every pane has a picture to read after a draw (a blank one).
    bool ReadPaneImage(int32_t pane, QImage& image) override {
        if (!picturesRead)
            return ViewEngine::ReadPaneImage(pane, image);
        // The size is the same for every pane, whatever its box measures. A new QImage has
        // undefined pixels, hence the fill.
        image = QImage(8, 8, QImage::Format_RGB32);
        image.fill(Qt::white);
        return true;
    }
    bool picturesRead = false;
    int32_t Draw(int32_t pane) override {
        calls << QString("Draw(%1)").arg(pane);
        return drawResult;
    }
    int32_t Redraw(int32_t pane) override {
        calls << QString("Redraw(%1)").arg(pane);
        return redrawResult;
    }
    int32_t SetOtherSideViewFlag(int32_t pane, int32_t flag) override {
        calls << QString("SetOtherSideViewFlag(%1,%2)").arg(pane).arg(flag);
        return 0;
    }
    // Answered without a record, so this call does not appear when a test compares the whole list.
    int32_t SetPartsDispMode(int32_t) override { return 0; }
    int32_t GetWizardPartsNumEx(int32_t) override { return 0; }
    int32_t SetDrawOption(int32_t option, int32_t value) override {
        // Recorded only: GetDrawOption goes on answering from tiltCorrection and shadows.
        calls << QString("SetDrawOption(%1,%2)").arg(option).arg(value);
        return 0;
    }
    int32_t contains = 1; // every part holds every other
    // A query, yet recorded, so that tests can see which pairs were asked about and in what order.
    int32_t DoesContainParts(int32_t part, int32_t child) override {
        calls << QString("DoesContainParts(%1,%2)").arg(part).arg(child);
        return contains;
    }
    int32_t GetDrawOption(int32_t option) override {
        // Option 51 reads tiltCorrection and 65536 reads shadows; any other option is 0.
        return option == 51 ? tiltCorrection : option == 65536 ? shadows : 0;
    }
    int32_t InitDrawEx(int32_t window, int32_t pane, int32_t flags, int32_t,
                       int32_t mode) override {
        // The fourth argument is left out of the record and the flags are in hexadecimal: flags 65
        // for window 7, pane 3, mode 1 give "InitDrawEx(7,3,0x41,1)".
        calls << QString("InitDrawEx(%1,%2,0x%3,%4)")
                     .arg(window)
                     .arg(pane)
                     .arg(flags, 0, 16)
                     .arg(mode);
        return 0;
    }
    // Leaves both factors as the caller set them.
    int32_t SetZoomFactor(float&, float&) override { return 0; }
    int32_t shading = 2, texture = 1, shadows = 1, grid = 3;
    int32_t GetGridMode() override { return grid; }
    int32_t SetGridMode(int32_t m) override {
        calls << QString("SetGridMode(%1)").arg(m);
        return 0;
    }
    int32_t SetScreenSize(int32_t pane, int32_t w, int32_t h) override {
        calls << QString("SetScreenSize(%1,%2,%3)").arg(pane).arg(w).arg(h);
        return 0;
    }
    int32_t OutputRenderingImageToFile(int32_t pane, const std::string& path) override {
        // No file is written; the path is only recorded.
        calls << QString("Output(%1,%2)").arg(pane).arg(QString::fromStdString(path));
        return 0;
    }
    int32_t GetShadingMode() override { return shading; }
    int32_t GetTextureMode() override { return texture; }
    int32_t SetShadingMode(int32_t m) override {
        calls << QString("SetShadingMode(%1)").arg(m);
        return 0;
    }
    int32_t SetTextureMode(int32_t m) override {
        calls << QString("SetTextureMode(%1)").arg(m);
        return 0;
    }
    int32_t SetDragMode(int32_t m) override {
        calls << QString("SetDragMode(%1)").arg(m);
        return 0;
    }
    int32_t GetUnit(int32_t& u) override {
        u = unit;
        return 0;
    }
    int32_t GetGridInterval(float& interval) override {
        interval = gridInterval;
        return 0;
    }
    // Rounds each coordinate to the nearest step, as the engine does.
    int32_t AdjustToGrid(const KxVec3& p, float step, KxVec3& r) override {
        // Halves go away from zero: with step 100, 149 becomes 100, 150 becomes 200 and -150
        // becomes -200. The step must not be 0, which would give NaN.
        auto snap = [step](float v) { return static_cast<float>(std::round(v / step) * step); };
        r = {snap(p.x), snap(p.y), snap(p.z)};
        return 0;
    }
    int32_t GetVirtualCoordinates(int32_t, float, float, KxVec3& world) override {
        world = virtualPoint;
        return 0;
    }
    // Fills in only the eye and the direction. The other outputs, the name among them, keep what
    // the caller put there.
    int32_t GetView(int32_t, int32_t, KxVec3& e, KxVec3& d, float&, float&, float&,
                    std::string&) override {
        e = eye;
        d = sight;
        return 0;
    }
    int32_t GetProjectionMode(int32_t, int32_t) override { return projection; }
    int32_t SetView(int32_t, int32_t, const KxVec3&, const KxVec3& d, float, float, float,
                    const std::string&) override {
        // Only the direction is recorded, with up to six significant digits, for example
        // "SetView(0,1,-0.2)".
        calls << QString("SetView(%1,%2,%3)").arg(d.x).arg(d.y).arg(d.z);
        return 0;
    }
    // Camera angles, the orthographic window and the axis triad the overlays read.
    float tilt = 0, heading = 0, fov = 60;
    KxVec3 centre{0, 0, 0};
    float windowWidth = 4000, windowHeight = 3000;
    std::array<float, 6> axes{1, 0, 0, 1, 0, 1};
    int32_t dragMode = 0;
    // Answers from tilt, heading and fov, which are not derived from eye and sight. A test whose
    // code reads the camera both ways has to set the two groups to agree.
    int32_t GetView2(int32_t, int32_t, float& t, float& h, KxVec3&, float& f, float&,
                     float&) override {
        t = tilt;
        h = heading;
        f = fov;
        return 0;
    }
    int32_t GetTheCenter(KxVec3& c) override {
        c = centre;
        return 0;
    }
    int32_t GetVirtualWindowSize(int32_t, float& w, float& h) override {
        w = windowWidth;
        h = windowHeight;
        return 0;
    }
    int32_t GetAxisOnPersView(std::array<float, 6>& a) override {
        a = axes;
        return 0;
    }
    int32_t GetDragMode() override { return dragMode; }

    // Diagram lines as the engine was given them.
    struct DiagramLine {
        int32_t pane, number;
        float x1, y1, x2, y2;
        std::array<float, 4> rgba;
    };
    std::vector<DiagramLine> lines;
    // Returns copies in the order the lines were added, and an empty vector for a diagram without
    // lines.
    std::vector<DiagramLine> LinesOf(int32_t pane, int32_t number) const {
        std::vector<DiagramLine> out;
        for (const auto& l : lines)
            if (l.pane == pane && l.number == number)
                out.push_back(l);
        return out;
    }
    int32_t CreateDiagram(int32_t pane, int32_t number, int32_t visible) override {
        calls << QString("CreateDiagram(%1,%2,%3)").arg(pane).arg(number).arg(visible);
        // Creating a diagram again empties it, so lines of an earlier drawing do not mix with the
        // new ones. Other diagrams keep theirs.
        std::erase_if(lines, [&](const DiagramLine& l) {
            return l.pane == pane && l.number == number;
        });
        return 0;
    }
    int32_t AddLineToDiagram(int32_t pane, int32_t number, float x1, float y1, float x2, float y2,
                             const std::array<float, 4>& rgba) override {
        // Goes to lines and not to calls, and is kept even if the diagram was never created.
        lines.push_back({pane, number, x1, y1, x2, y2, rgba});
        return 0;
    }
    int32_t SetDiagramVisible(int32_t pane, int32_t number, int32_t visible) override {
        // Visibility does not touch the lines: LinesOf still returns those of a hidden diagram.
        calls << QString("SetDiagramVisible(%1,%2,%3)").arg(pane).arg(number).arg(visible);
        return 0;
    }
    int32_t DeleteDiagram(int32_t pane, int32_t number) override {
        calls << QString("DeleteDiagram(%1,%2)").arg(pane).arg(number);
        std::erase_if(lines, [&](const DiagramLine& l) {
            return l.pane == pane && l.number == number;
        });
        return 0;
    }
    KxVec3 lastTarget{0, 0, 0};
    // The parameters tilt and heading hide the members of the same name, so the record shows the
    // arguments and GetView2 keeps answering from the fields.
    int32_t SetView2(int32_t, int32_t, float tilt, float heading, const KxVec3& t, float, float,
                     float, const std::string&) override {
        // Keeps the exact target, since the recorded text rounds it to six significant digits.
        lastTarget = t;
        calls << QString("SetView2(%1,%2,%3,%4,%5)")
                     .arg(tilt)
                     .arg(heading)
                     .arg(t.x)
                     .arg(t.y)
                     .arg(t.z);
        return 0;
    }
};

// Four pane picture boxes in a parent widget, installed as the view panes for the fixture's
// lifetime, with the pane visibility of a layout.
class PaneSet {
public:
    PaneSet() {
        std::array<PictureBox*, 4> boxes{};
        for (int i = 0; i < 4; ++i) {
            boxes[i] = new PictureBox(&parent, QString("DrawAreaPicture(%1)").arg(i));
            // Each box has its own size, pane 0 being 100 x 80 and pane 3 103 x 83, so a size
            // taken from the wrong pane can be noticed.
            boxes[i]->setGeometry(0, 0, 100 + i, 80 + i);
        }
        view::SetViewPanes(boxes);
    }
    // Runs before the parent member is destroyed, so the view code has let go of the boxes by the
    // time they are deleted with it.
    ~PaneSet() { view::SetViewPanes({}); }
    // Hides all four panes first, so the result does not depend on earlier calls: Show({0, 2})
    // leaves 1 and 3 hidden, and an empty list hides them all.
    void Show(std::initializer_list<int> visible) {
        for (int i = 0; i < 4; ++i)
            view::SetPaneVisible(static_cast<int16_t>(i), false);
        for (int i : visible)
            view::SetPaneVisible(static_cast<int16_t>(i), true);
    }
    QWidget parent;
};

} // namespace tessaline::test
