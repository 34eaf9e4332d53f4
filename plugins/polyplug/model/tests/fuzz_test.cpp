// The readers of outside input, fed damaged copies of good input: every model record, clipboard
// payloads, colour files and bitmap files. Loops are bounded by count and seeded, so a failure
// repeats; the model is built with the address and undefined-behaviour sanitizers here, so an
// overrun fails the test instead of passing unseen.
#include "fixture.h"
#include "records.h"

#include <classlib/archive.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include <fstream>
#include <random>

// Qt and the font libraries keep caches for the process's life; only the model's own errors
// count.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace polyplug::test {
namespace {

using classlib::CArchive;
using classlib::CArchiveException;

// A copy of `good` with a few bytes overwritten and, every third round, cut short.
std::string Damage(const std::string& good, std::mt19937& rng, int round) {
    std::string bad = good;
    const int flips = 1 + int(rng() % 4);
    for (int i = 0; i < flips; ++i)
        bad[rng() % bad.size()] = static_cast<char>(rng());
    if (round % 3 == 0)
        bad.resize(rng() % bad.size());
    return bad;
}

// A document with one part master, which the part records refer to.
class RecordFuzzTest : public ModelTest {
protected:
    RecordFuzzTest() {
        auto* m = new mdPartMaster;
        m->m_frame = mdRect(0, 0, 100, 50);
        m->m_drawing.push_back(
            new mdPolygon(0, 1, 0, 1, 0, 0x00FF00, {{0, 0}, {100, 0}, {100, 50}, {0, 50}}, 0, 0));
        doc.m_partMasters.Add(m);
    }
};

// Every reader of the model meets damaged records: random bytes flipped, counts grown, records
// cut. Each must answer with the archive's error or read something; never crash or hang.
TEST_F(RecordFuzzTest, ReadersSurviveDamagedRecords) {
    mdPart part;
    part.SetMaster(doc.m_partMasters.GetAt(0));
    mdDimension dim(0, 0, 1, 0, 250, 0, 0, "", 1, 0);
    mdString text(100, 0, 0, 0, 0, {0, 0}, "文字", "", 1, 0);
    mdWall wall;
    wall.AddVertex(0, 0);
    wall.AddVertex(1, 1);
    mdRaster raster;
    {
        BitmapInfoHeader h;
        h.biWidth = 5;
        h.biHeight = 3;
        h.biBitCount = 8;
        std::vector<std::uint8_t> data(256 * 4 + 24, 7);
        raster.LoadFromDib(&h, data.data());
    }
    mdColorArray colors;
    colors.ResetToDefault();
    md3DLightArray lights;
    lights.ResetToDefault();
    mdSymbol symbol;
    symbol.lines.resize(2);
    mdSymbolArray symbols;
    symbols.items.emplace_back(new mdSymbol(symbol));
    symbols.items[0]->rects.resize(1);
    symbols.items[0]->arcs.resize(1);
    symbols.items.emplace_back(new mdSymbol);
    mdDoorMasterArray doorMasters;
    doorMasters.items.emplace_back(new mdDoorMaster);
    doorMasters.items.emplace_back(new mdDoorMaster);
    md3DViewPointArray views;
    views.Add(std::make_unique<md3DViewPoint>());
    views.Add(std::make_unique<md3DViewPoint>());
    mdFloor floor;
    mdCeiling ceiling;
    mdPillar pillar;
    for (mdPolygon* p : std::initializer_list<mdPolygon*>{&floor, &ceiling, &pillar})
        for (const mdPoint& v : {mdPoint(0, 0), mdPoint(10, 0), mdPoint(10, 10)})
            p->AddVertex(v);
    floor.m_name1 = floor.m_name2 = "居間";
    mdDoor door;
    const classlib::CObject* objects[] = {
        &part,           &dim,     &text,        &wall,
        &raster,         &colors,  &lights,      doc.m_partMasters.GetAt(0),
        &symbol,         &symbols, &doorMasters, &views,
        &floor,          &ceiling, &pillar,      &door,
        &part.m_attrDisp};
    std::mt19937 rng(56);
    QImage image(64, 64, QImage::Format_RGB32);
    const mdViewport vp(0, 0, 1);
    for (const classlib::CObject* obj : objects) {
        const std::string good = Store(obj);
        for (int round = 0; round < 300; ++round) {
            const std::string bad = Damage(good, rng, round);
            CArchive ar(bad);
            std::unique_ptr<classlib::CObject> read;
            try {
                read.reset(ar.ReadObject());
            } catch (const CArchiveException&) {
            } catch (const CInvalidArgException&) {
            }
            // What reads is drawn, measured and hit like any primitive of a document.
            if (auto* p = dynamic_cast<mdPrimitive*>(read.get())) {
                if (auto* part = dynamic_cast<mdPart*>(p))
                    part->SetMaster(doc.m_partMasters.GetAt(0));
                p->SetLayer(1);
                QPainter painter(&image);
                p->Draw(vp, &painter, false, false, nullptr, -1);
                painter.end();
                mdRect box;
                p->GetBoundRect(box);
                p->HitTest({0, 0}, 5);
                p->IntersectsRect(mdRect(-10, -10, 10, 10));
            }
        }
    }
}

class PayloadFuzzTest : public ModelTest {
protected:
    PayloadFuzzTest() {
        app.GetColorArray().ResetToDefault();
        auto* master = new mdPartMaster;
        master->m_frame = mdRect(0, 0, 100, 50);
        master->m_data = "abc";
        master->m_drawing.push_back(new mdPolyline(0, 1, 0, {{0, 0}, {100, 50}}, 0, 0));
        doc.m_partMasters.Add(master);
    }
    std::string State() {
        return Store(&list()) + Store(&doc.m_partMasters) + Store(&app.GetColorArray()) +
               Store(&doc.m_pasteBuffer) + std::to_string(list().GetCurrentGeneration()) + "/" +
               std::to_string(mdGroup::GetNextGroupId());
    }
};

// Whatever a payload holds, a paste either finishes or raises the archive's (or the master
// table's) error with the drawing, the tables and the group numbers as they were.
TEST_F(PayloadFuzzTest, DamagedPayloadsPasteWholeOrNotAtAll) {
    ColorMaterial green;
    SetMaterialFromRGB(0x00FF00, green);
    const int colour = app.GetColorArray().AddMaterial(green, "緑");
    auto* floor = new mdFloor;
    for (const mdPoint& p : {mdPoint(0, 0), mdPoint(100, 0), mdPoint(100, 100)})
        floor->AddVertex(p);
    floor->m_color1 = floor->m_color2 = colour;
    floor->SetLayer(1);
    Finish(floor);
    auto* part = new mdPart;
    part->SetMaster(doc.m_partMasters.GetAt(0));
    part->SetLayer(1);
    Finish(part);
    auto* wall = new mdWall;
    wall->AddVertex(0, 0);
    wall->AddVertex(500, 0);
    wall->m_innerColor = wall->m_outerColor = colour;
    wall->SetLayer(1);
    Finish(wall);
    mdGroup::SetNextGroupId(3);
    AddSquare(200, 0, 10)->SetGroup(3);
    AddLine({{0, 0}, {5, 5}})->SetGroup(3);
    Finish(new mdGroup(&list(), 1, "g"));
    Finish(new mdString(100, 30, 0, 0x11, 0, {5, 5}, "文字", "ＭＳ ゴシック", 1, 0));
    list().SelectAll();
    std::string payloads[2];
    for (int kind : {1, 3}) {
        CArchive ar;
        const mdPoint anchor(1, 2);
        list().ExchangeClipboard(ar, kind, &anchor, nullptr, nullptr);
        payloads[kind / 3] = ar.TakeData();
    }

    std::mt19937 rng(5601);
    int refused = 0;
    for (int round = 0; round < 800; ++round) {
        const std::string bad = Damage(payloads[round % 2], rng, round);
        list().DeselectAll(nullptr);
        const std::string before = State();
        CArchive ar(bad);
        mdPoint anchor;
        const mdPoint at(50, 50);
        try {
            list().ExchangeClipboard(ar, round % 4 == 1 ? 7 : 4, round % 5 ? &at : nullptr,
                                     round % 2 ? &doc.m_pasteBuffer : nullptr, &anchor);
        } catch (const CArchiveException&) {
            ++refused;
            EXPECT_EQ(State(), before) << round;
        } catch (const CInvalidArgException&) {
            ++refused;
            EXPECT_EQ(State(), before) << round;
        }
        doc.m_pasteBuffer.DeleteAll();
    }
    EXPECT_GT(refused, 200); // the damage did reach the readers
}

// A colour file, damaged: the reader answers or leaves its outputs, never more.
TEST(FileFuzzTest, ColourFilesAndBitmaps) {
    const std::string dir = QDir::tempPath().toStdString();
    std::string bmp = "BM";
    auto u32 = [&](std::uint32_t v) { bmp.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { bmp.append(reinterpret_cast<const char*>(&v), 2); };
    // 3 × 2, 8 bits with a palette of 4.
    u32(14 + 40 + 16 + 8), u32(0), u32(14 + 40 + 16);
    u32(40), u32(3), u32(2), u16(1), u16(8), u32(0), u32(8), u32(0), u32(0), u32(4), u32(0);
    for (std::uint32_t c : {0x000000u, 0xFF0000u, 0x00FF00u, 0x0000FFu})
        u32(c);
    bmp += std::string("\x00\x01\x02\x00\x03\x02\x01\x00", 8);
    const std::uint32_t length = 4;
    const std::string qwc = bmp + "QWC1" + std::string(64, '\x01') + std::string(68, '\x02') +
                            std::string(reinterpret_cast<const char*>(&length), 4) + "name";

    std::mt19937 rng(5602);
    for (int round = 0; round < 400; ++round) {
        const bool colourFile = round % 2 == 0;
        const std::string bad = Damage(colourFile ? qwc : bmp, rng, round);
        const std::string path = dir + (colourFile ? "/fuzz.qwc" : "/fuzz.bmp");
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bad;
        if (colourFile) {
            std::string name = "old";
            ColorMaterial m;
            ReadColorFile(path, name, m);
            EXPECT_TRUE(name == "old" || name.size() <= bad.size()) << name;
            continue;
        }
        const auto dib = ReadDibFile(path);
        if (!dib)
            continue;
        EXPECT_LE(dib->size(), bad.size());
        EXPECT_LE(CreateDibPalette(*dib).size(), 256u);
        const QImage img = DibToBitmap(*dib, 16, 16);
        if (!img.isNull()) {
            EXPECT_EQ(img.size(), QSize(16, 16));
        }
    }
}

} // namespace
} // namespace polyplug::test
