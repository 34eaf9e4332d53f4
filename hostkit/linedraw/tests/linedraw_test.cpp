// Line drawings as the main program makes them: Hostkit loaded by its Windows name and bound by
// name, the engine in this process holding a test room (a wall with a window on its face and a
// table behind it), kxwire2 loaded by each computation. Outputs are read back by their readers:
// emf2svg-conv, ezdxf and the DXF library.
#include "../../tests/hostkit_fixture.h"
#include "../../../platform/kxwire2/tests/drawing_compare.h"

#include <hostkit/HostkitWire.h>

#include <dxf/dxf_file.h>
#include <dxf/line.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <regex>

using namespace drawing_compare;

namespace {

class LineDrawing : public HostkitEngine {
protected:
    // A box standing on pos (x and y centred), in a part of its own under the root.
    static int32_t Box(KxVec3 pos, KxVec3 size) {
        const int32_t part = Kxi_CreateChildParts(0), model = Kxi_CreateModel();
        Kxi_AddModel(part, model);
        const int32_t s = Kxi_CreateShape(model, KX_SHAPE_BOX);
        KxVec3 rot{0, 0, 0};
        Kxi_SetShapeOffset(model, s, &pos, &rot, &size);
        Kxi_FixShape(model, s);
        return part;
    }
    static void Room() {
        Box({2000, 0, 0}, {4000, 100, 2400});     // wall: x 0..4000, y -50..50
        Box({2000, -60, 900}, {1000, 20, 1000});  // window on its face: y -70..-50, z 900..1900
        Box({2000, 1500, 0}, {1000, 600, 700});   // table behind it
    }
    static std::vector<L2> Segments(int32_t h) {
        WireSelection sel{{0, 0}, 0x01};
        int32_t count = 0;
        EXPECT_EQ(HK(OutputWireData)(h, nullptr, &count, &sel), 0);
        std::vector<WireSegment> buf(count / 2);
        EXPECT_EQ(HK(OutputWireData)(h, buf.data(), &count, &sel), 0);
        std::vector<L2> out;
        for (const WireSegment& s : buf)
            out.push_back({s.x1, s.y1, s.x2, s.y2});
        return out;
    }
    static std::string Run(const std::string& command, int* status = nullptr) {
        std::string out;
        FILE* p = popen(command.c_str(), "r");
        if (!p)
            return out;
        char buf[4096];
        while (size_t n = std::fread(buf, 1, sizeof buf, p))
            out.append(buf, n);
        const int rc = pclose(p);
        if (status)
            *status = WEXITSTATUS(rc);
        return out;
    }
};

std::vector<L2> Join(std::vector<std::vector<L2>> parts) {
    std::vector<L2> all;
    for (auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The room from the fixed views, worked out by hand (plan: x right, y up; front: x and z; side
// from -x: -y and z).
TEST_F(LineDrawing, FixedViewsOfTheTestRoom) {
    Room();
    struct Case {
        int32_t view;
        std::vector<L2> expected;
    };
    const Case cases[] = {
        {6, Join({Rect(0, -50, 4000, 50),
                  {{1500, -70, 2500, -70}, {1500, -70, 1500, -50}, {2500, -70, 2500, -50}},
                  Rect(1500, 1200, 2500, 1800)})},
        {3, Join({Rect(0, 0, 4000, 2400), Rect(1500, 900, 2500, 1900)})},
        {1, Join({Rect(-50, 0, 50, 2400),
                  {{50, 900, 70, 900}, {70, 900, 70, 1900}, {70, 1900, 50, 1900}},
                  Rect(-1800, 0, -1200, 700)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        int32_t h = -1;
        ASSERT_EQ(HK(CreateWireData)(0, 0, c.view, 0, 0, &h), 0);
        EXPECT_GE(h, 1);
        ExpectDrawing(Segments(h), c.expected);
        EXPECT_EQ(HK(DeleteWireData)(h), 0);
    }
    // Every fixed view draws something; 0 and 7 are no views.
    for (int32_t v = 1; v <= 6; ++v) {
        int32_t h = 0;
        EXPECT_EQ(HK(CreateWireData)(0, 0, v, 0, 0, &h), 0) << v;
        HK(DeleteWireData)(h);
    }
    for (int32_t v : {0, 7, 0x0000FFFF}) {
        int32_t h = 5;
        EXPECT_EQ(HK(CreateWireData)(0, 0, v, 0, 0, &h), WIRE_ERR_ARG) << v;
        EXPECT_EQ(h, 0);
    }
    EXPECT_EQ(HK(CreateWireData)(0, 0, 3, 0, 0, nullptr), WIRE_ERR_ARG);
}

TEST_F(LineDrawing, EngineViewsBoxesAndFailures) {
    Room();
    // The current camera (kind 0, view 0) in front of the wall, parallel, 8000 wide.
    const KxVec3 eye{2000, -5000, 1200}, dir{0, 1, 0};
    ASSERT_EQ(Kxi_SetView(0, 0, &eye, &dir, 60, 0, 5000, nullptr), 0);
    ASSERT_EQ(Kxi_SetProjectionMode(0, 0, 1), 0);
    ASSERT_EQ(Kxi_SetViewExtent(0, 0, 8000, 6000), 0);
    int32_t h = 0;
    ASSERT_EQ(HK(CreateWireData)(0, 0, 0x10000, 0, 0, &h), 0);
    ExpectDrawing(Segments(h), Join({Rect(-2000, -1200, 2000, 1200), Rect(-500, -300, 500, 700)}));
    const WireSegment* norm = nullptr;
    int32_t count = 0;
    ASSERT_EQ(HK(GetWireDataPtr)(h, &norm, &count), 0);
    double maxAbs = 0;
    for (int32_t i = 0; i < count / 2; ++i)
        maxAbs = std::max({maxAbs, std::fabs(norm[i].x1), std::fabs(norm[i].x2)});
    EXPECT_NEAR(maxAbs, 0.5, 1e-9) << "scaled by the half width 4000";
    HK(DeleteWireData)(h);

    // A registered view (kind 1) in perspective from a corner of the room.
    const KxVec3 eye2{-3000, -4000, 1600}, dir2{0.6f, 0.8f, -0.1f};
    const int32_t v = Kxi_CreateView(1);
    ASSERT_GE(v, 0);
    ASSERT_EQ(Kxi_SetView(1, v, &eye2, &dir2, 50, 0, 5000, nullptr), 0);
    Kxi_SetProjectionMode(1, v, 0);
    ASSERT_EQ(HK(CreateWireData)(0, 0, 0x20000 + v, 0, 0, &h), 0);
    const auto persp = Segments(h);
    EXPECT_GT(persp.size(), 8u);
    for (const L2& l : persp)
        for (double c : {l.x1, l.y1, l.x2, l.y2})
            EXPECT_LE(std::fabs(c), 10000 + 1e-6) << "inside the frustum's half extents";
    HK(DeleteWireData)(h);
    EXPECT_EQ(HK(CreateWireData)(0, 0, 0x20000 + 99, 0, 0, &h), WIRE_ERR_ARG) << "no such view";

    // The plan inside a box that leaves the table out (bounds given in either order).
    const double origin[3] = {0, 0, 3000}, down[3] = {0, 0, -1}, up[3] = {0, 1, 0};
    for (const auto& bounds : {std::array<double, 6>{-100, -100, 4100, 1000, 0, 5000},
                               std::array<double, 6>{4100, 1000, -100, -100, 0, 5000}}) {
        ASSERT_EQ(HK(CreateWireDataInsideBounds)(0, 0, origin, down, up, bounds.data(), 0, 0, &h), 0);
        ExpectDrawing(Segments(h), Join({Rect(0, -50, 4000, 50),
                                         {{1500, -70, 2500, -70},
                                          {1500, -70, 1500, -50},
                                          {2500, -70, 2500, -50}}}));
        HK(DeleteWireData)(h);
    }
    const double b[6] = {0, 0, 1, 1, 0, 1};
    h = 3;
    EXPECT_EQ(HK(CreateWireDataInsideBounds)(0, 0, nullptr, down, up, b, 0, 0, &h), WIRE_ERR_ARG);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(HK(CreateWireDataInsideBounds)(0, 0, origin, down, up, b, 0, 0, nullptr), WIRE_ERR_ARG);
    // A box with nothing in it, a part that does not exist, excluded ordinary parts (8).
    const double empty[6] = {9000, 9000, 9100, 9100, 0, 5000};
    EXPECT_EQ(HK(CreateWireDataInsideBounds)(0, 0, origin, down, up, empty, 0, 0, &h), WIRE_ERR_EMPTY);
    EXPECT_EQ(HK(CreateWireData)(9999, 0, 3, 0, 0, &h), WIRE_ERR_PART);
    EXPECT_EQ(HK(CreateWireData)(0, 0, 3, 8, 0, &h), WIRE_ERR_EMPTY);
    // The display switched off: excluded by 16.
    Kxi_SetPartsDisp(Kxi_GetChildPartsIndex(0, 2), 0);
    ASSERT_EQ(HK(CreateWireData)(0, 0, 6, 16, 0, &h), 0);
    EXPECT_NEAR(Total(Segments(h)), 2 * 4100 + 1040, 1e-4) << "the table is left out";
    HK(DeleteWireData)(h);
}

// Main-program order: create the plan, attach everything, set metrics, write every output,
// delete; then the same outputs of an empty drawing.
TEST_F(LineDrawing, AttachmentsAndEveryOutput) {
    Room();
    int32_t h = 0;
    ASSERT_EQ(HK(CreateWireData)(0, 0, 6, 0, 0, &h), 0);
    const std::string png = TempPath("plan.png");
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(QString::fromStdString(png)));
    const WireImagePlacement place{0, 0x1, 0, 0, 20, 10, 2000, 1000};
    EXPECT_EQ(HK(AttachExtImage)(h, png.c_str(), &place), 0);
    EXPECT_EQ(HK(AttachCaptionText)(h, "平面図", 0.5, 0.0, nullptr, 0x0000FF, 0x2 | 0x20), 0);
    EXPECT_EQ(HK(AttachCaptionText)(h, "note", 100, 100, nullptr, 0, 0), 0);
    const double pts[4] = {0, 3000, 4000, 3000};
    const WireLinePlacement lp{{0, 0, 0}, 0, 0, 1, 1, 0};
    EXPECT_EQ(HK(AttachExtLines)(h, 1, pts, 2, &lp), 0);
    // Plan dimensions: bottom chain 0-1500-2500-4000 and a left chain, view kind 6.
    std::vector<int32_t> counts{4, 0, 2, 0};
    std::vector<double> values{0, 1500, 2500, 4000, -50, 1800};
    std::string block(reinterpret_cast<const char*>(counts.data()), 16);
    block.append(reinterpret_cast<const char*>(values.data()), values.size() * 8);
    EXPECT_EQ(HK(AttachDimensionData)(h, 6, block.data(), (int32_t)block.size()), 0);
    EXPECT_EQ(HK(SetWireDataMetricsI)(h, 23, 0x2000000, 0), 0);
    EXPECT_EQ(HK(SetWireDataMetricsF)(h, 1, 0x1000002, 0.25), 0);

    // The metafile behind its header, converted to SVG by emf2svg-conv.
    const std::string emf = TempPath("plan.emf");
    WireOutputOptions opt;
    opt.header = 1;
    WireOutputResult res;
    ASSERT_EQ(HK(OutputWireDataToFile)(h, emf.c_str(), &opt, &res), 0);
    const std::string bytes = Slurp(emf);
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("dvo\0", 4));
    int32_t version = 0;
    double width = 0;
    std::memcpy(&version, bytes.data() + 4, 4);
    std::memcpy(&width, bytes.data() + 8, 8);
    EXPECT_EQ(version, 1000);
    EXPECT_FLOAT_EQ(static_cast<float>(width), res.width);
    EXPECT_FLOAT_EQ(res.scale, 0.01f);
    EXPECT_GT(res.frameWidth, 0);
    const std::string bare = TempPath("bare.emf");
    Spit(bare, bytes.substr(24));
    WireOutputOptions plain;
    ASSERT_EQ(HK(OutputWireDataToFile)(h, bare.c_str(), &plain, nullptr), 0);
    EXPECT_EQ(Slurp(bare), bytes.substr(24)) << "the header only comes in front";
    int status = -1;
    const std::string svgPath = TempPath("plan.svg");
    Run("emf2svg-conv -i '" + bare + "' -o '" + svgPath + "' 2>&1", &status);
    ASSERT_EQ(status, 0);
    const std::string svg = Slurp(svgPath);
    ASSERT_FALSE(svg.empty());
    EXPECT_EQ(svg.find("<rect"), std::string::npos) << "no frame round the drawing";
    // The wall's 4000 drawing units are 40 mm at 1:100: 151.2 device pixels at 96 dpi.
    const double a = 96 / 25.4;
    const double wallPx = 400000 * static_cast<double>(static_cast<int32_t>(a * 100)) / 1000000;
    std::regex number(R"((-?\d+(?:\.\d+)?)[ ,](-?\d+(?:\.\d+)?))");
    std::vector<std::pair<double, double>> points;
    for (std::sregex_iterator it(svg.begin(), svg.end(), number), end; it != end; ++it)
        points.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
    ASSERT_FALSE(points.empty()) << svg.substr(0, 400);
    double minX = 1e300, maxX = -1e300;
    for (auto [x, y] : points) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
    }
    bool wallSpan = false;
    for (auto [x0, y0] : points)
        for (auto [x1, y1] : points)
            if (std::fabs(y0 - y1) < 1e-3 && std::fabs(std::fabs(x1 - x0) - wallPx) < 0.6)
                wallSpan = true;
    EXPECT_TRUE(wallSpan) << "a horizontal line of " << wallPx << " px";

    // The clipboard, named in any case.
    ASSERT_EQ(HK(OutputWireDataToFile)(h, "<CLIPBOARD>", nullptr, nullptr), 0);
    const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(clip, nullptr);
    const QByteArray onClipboard = clip->data("image/x-emf");
    EXPECT_EQ(std::string(onClipboard.constData(), onClipboard.size()), bytes.substr(24));

    // DXF on the three layers, audited by ezdxf.
    const std::string dxfPath = TempPath("plan.dxf");
    WireDxfOptions dopt;
    ASSERT_EQ(HK(OutputWireDataToDXF)(h, dxfPath.c_str(), &dopt), 0);
    const std::string entities = Run("/usr/bin/python3 '" DXF_ENTITIES_SCRIPT "' '" + dxfPath + "'", &status);
    EXPECT_EQ(status, 0) << entities;
    EXPECT_NE(entities.find("\"layer\": \"躯体\""), std::string::npos);
    EXPECT_NE(entities.find("\"layer\": \"寸法線\""), std::string::npos);
    EXPECT_NE(entities.find("\"layer\": \"その他\""), std::string::npos);
    EXPECT_NE(entities.find("\"text\": \"1,500\""), std::string::npos) << "the chain's labels";
    EXPECT_NE(entities.find("\"rotation\": 90"), std::string::npos) << "the left chain's texts";

    // JW_CAD, read back by the DXF library: centred on the origin.
    const std::string jwc = TempPath("plan.jwc");
    dopt.format = 1;
    dopt.mask = 0x1;
    ASSERT_EQ(HK(OutputWireDataToDXF)(h, jwc.c_str(), &dopt), 0);
    dxf::CDxfFile back;
    ASSERT_EQ(back.ReadJwc(jwc), dxf::kReadOk);
    double lo = 1e300, hi = -1e300;
    size_t lines = 0;
    for (int i = 0; i < back.GetEntities().GetSize(); ++i)
        if (auto* l = dynamic_cast<const dxf::CDxfLine*>(back.GetEntities().GetAt(i))) {
            ++lines;
            lo = std::min({lo, l->GetStart().GetX(), l->GetEnd().GetX()});
            hi = std::max({hi, l->GetStart().GetX(), l->GetEnd().GetX()});
        }
    EXPECT_EQ(lines, Segments(h).size());
    EXPECT_NEAR(lo + hi, 0, 1e-3) << "the extent's centre at the JW origin";

    EXPECT_EQ(HK(DeleteWireData)(h), 0);
    EXPECT_EQ(HK(OutputWireDataToFile)(h, emf.c_str(), nullptr, nullptr), WIRE_ERR_ARG);
    EXPECT_EQ(HK(OutputWireDataToDXF)(h, dxfPath.c_str(), &dopt), WIRE_ERR_ARG);

    // rootPart -1: an empty drawing every output takes.
    ASSERT_EQ(HK(CreateWireData)(-1, 0, 0, 0, 0, &h), 0);
    EXPECT_EQ(HK(AttachCaptionText)(h, "empty", 0, 0, nullptr, 0, 0), 0);
    EXPECT_EQ(HK(OutputWireDataToFile)(h, TempPath("e.emf").c_str(), nullptr, nullptr), 0);
    dopt.format = 0;
    EXPECT_EQ(HK(OutputWireDataToDXF)(h, TempPath("e.dxf").c_str(), &dopt), 0);
    Run("/usr/bin/python3 '" DXF_ENTITIES_SCRIPT "' '" + TempPath("e.dxf") + "'", &status);
    EXPECT_EQ(status, 0);
    dopt.format = 1;
    EXPECT_EQ(HK(OutputWireDataToDXF)(h, TempPath("e.jwc").c_str(), &dopt), 0);
    EXPECT_TRUE(Segments(h).empty());
    EXPECT_EQ(HK(RemoveOverlappedLines)(h, 0), WIRE_ERR_EMPTY);
    EXPECT_EQ(HK(DeleteWireData)(h), 0);
}

// The DXF writer's cases on a drawing whose one segment runs from (0, 0) to (1000, 0).
TEST_F(LineDrawing, DxfCases) {
    Box({500, 0, 0}, {1000, 10, 1000});
    int32_t h = 0;
    ASSERT_EQ(HK(CreateWireData)(0, 0, 3, 0, 0, &h), 0);
    std::vector<int32_t> counts{0, 0, 0, 1, 0, 1};
    std::vector<double> values{4, 500, 500, 4, 600, 600};
    std::string block(reinterpret_cast<const char*>(counts.data()), 24);
    block.append(reinterpret_cast<const char*>(values.data()), values.size() * 8);
    ASSERT_EQ(HK(AttachDimensionData)(h, 3, block.data(), (int32_t)block.size()), 0);
    const std::string path = TempPath("case.dxf");
    struct Case {
        uint8_t bits;
        int32_t mask;
        const char* expect;
        const char* either = nullptr; // the same line the other way round
    };
    const Case cases[] = {
        {0, 0x1,
         R"("type": "LINE", "layer": "躯体", "color": 7, "linetype": "CONTINUOUS", "start": [0.0, 0.0, 0.0], "end": [500.0, 0.0, 0.0])",
         R"("type": "LINE", "layer": "躯体", "color": 7, "linetype": "CONTINUOUS", "start": [500.0, 0.0, 0.0], "end": [0.0, 0.0, 0.0])"},
        {0x1, 0x1, R"("layer": "300")"},
        {0, 0x2, R"("halign": 2, "valign": 2)"}, // 66: the pitch of type 5
        {0, 0x2, R"("halign": 0, "valign": 2)"}, // 65: type 6
        {0, 0x2, R"("halign": 1, "valign": 1)"}, // 36: the text 10
    };
    for (const Case& c : cases) {
        WireDxfOptions o;
        o.layerBits = c.bits;
        o.mask = c.mask;
        o.scale = 0.5f;
        ASSERT_EQ(HK(OutputWireDataToDXF)(h, path.c_str(), &o), 0);
        int status = -1;
        const std::string out = Run("/usr/bin/python3 '" DXF_ENTITIES_SCRIPT "' '" + path + "'", &status);
        EXPECT_EQ(status, 0) << out;
        EXPECT_TRUE(out.find(c.expect) != std::string::npos ||
                    (c.either && out.find(c.either) != std::string::npos))
            << c.expect << "\n" << out;
    }
    for (float scale : {0.0f, 2000000.0f}) {
        WireDxfOptions o;
        o.scale = scale;
        EXPECT_EQ(HK(OutputWireDataToDXF)(h, TempPath("none.dxf").c_str(), &o), WIRE_ERR_ARG);
    }
    WireDxfOptions unknown;
    unknown.format = 2;
    EXPECT_EQ(HK(OutputWireDataToDXF)(h, TempPath("none.dxf").c_str(), &unknown), WIRE_ERR_ARG);
    EXPECT_TRUE(Slurp(TempPath("none.dxf")).empty()) << "no file";
    EXPECT_EQ(HK(OutputWireDataToDXF)(h, path.c_str(), nullptr), WIRE_ERR_ARG);
    EXPECT_EQ(HK(OutputWireDataToDXF)(h, "", &unknown), WIRE_ERR_ARG);
    HK(DeleteWireData)(h);
}

// The progress dialog: Cancel pressed as the dialog appears, while the computation runs on its
// worker, gives -10 and no handle.
class CancelOnShow : public QObject {
public:
    bool pressed = false;
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(o);
        if (e->type() == QEvent::Show && w && w->objectName() == "CProgressThreadDlg")
            if (auto* cancel = w->findChild<QPushButton*>("2")) {
                EXPECT_EQ(w->windowTitle(), QStringLiteral("隠線消去中です…"));
                cancel->click();
                pressed = true;
            }
        return false;
    }
};

TEST_F(LineDrawing, CancelInTheProgressDialog) {
    Room();
    CancelOnShow cancelOnShow;
    qApp->installEventFilter(&cancelOnShow);
    bool& pressed = cancelOnShow.pressed;
    int32_t h = 7;
    EXPECT_EQ(HK(CreateWireData)(0, 0, 6, 0, WIRE_OPT_PROGRESS, &h), WIRE_ERR_CANCELLED);
    EXPECT_TRUE(pressed);
    qApp->removeEventFilter(&cancelOnShow);
    EXPECT_EQ(h, 0);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->objectName() == "CProgressThreadDlg" && w->isVisible()) << "closed";
    // Uncancelled, the same call draws.
    ASSERT_EQ(HK(CreateWireData)(0, 0, 6, 0, WIRE_OPT_PROGRESS, &h), 0);
    EXPECT_GE(h, 1);
    HK(DeleteWireData)(h);
}

} // namespace
