/*
 * Checks how a drawing's selection travels through the clipboard archive, and how raster images
 * are packed, stored and tinted. The clipboard tests build objects with the fixture's helpers,
 * write the selection to a byte string and read it back, into the same drawing or into a second
 * document. Colours hang on the application object and not on a document, so a test that wants to
 * see them arrive elsewhere resets that list as well as switching documents. The raster tests need
 * no fixture: they feed hand-built bitmap headers and byte rows to the loader and compare the
 * stored bytes.
 */
#include "fixture.h"
#include "records.h"

#include <classlib/archive.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace polyplug::test {
namespace {

using classlib::CArchive;
using classlib::CArchiveException;

class ClipboardTest : public ModelTest {
protected:
    ClipboardTest() {
        app.GetColorArray().ResetToDefault();
        // The low byte of the value is red, so 0x0000FF is pure red. The index is kept because the
        // floors refer to a colour by its position in the application's list.
        red = app.GetColorArray().AddMaterial(Material(0x0000FF), "赤");
        auto* master = new mdPartMaster;
        master->m_maker = "M";
        master->m_productName[0] = "Desk";
        master->m_frame = mdRect(0, 0, 100, 50);
        master->m_data = "abc";
        doc.m_partMasters.Add(master);
    }
    static ColorMaterial Material(std::uint32_t c) {
        ColorMaterial m;
        SetMaterialFromRGB(c, m);
        return m;
    }
    mdFloor* AddFloor(int color) {
        auto* f = new mdFloor;
        // Three corners make a right triangle with legs of 100. Both colour fields get the same
        // index, so a paste has to translate each of them.
        for (const mdPoint& p : {mdPoint(0, 0), mdPoint(100, 0), mdPoint(100, 100)})
            f->AddVertex(p);
        f->SetLayer(1);
        f->m_color1 = f->m_color2 = color;
        Finish(f);
        return f;
    }
    mdPart* AddPart(int master) {
        auto* p = new mdPart;
        // Index and pointer are set as a pair: the index names the row in the master table, and
        // the pointer is the object in that row.
        p->m_masterIndex = master;
        p->SetMaster(doc.m_partMasters.GetAt(master));
        p->SetLayer(1);
        Finish(p);
        return p;
    }
    // Writes the current selection to a fresh archive and hands over its bytes. The caller has to
    // select something first, since no object is passed in.
    std::string Copy(int kind = 1) {
        CArchive ar;
        list().ExchangeClipboard(ar, kind, nullptr, nullptr, nullptr);
        return ar.TakeData();
    }
    // The payload stays a plain string, so one copy can be pasted repeatedly, each time through a
    // new archive that starts reading at the front. The point matters for the centred mode 7 used
    // below; mode 4 is called without one.
    void Paste(const std::string& payload, int mode = 4, const mdPoint* at = nullptr) {
        CArchive ar(payload);
        list().ExchangeClipboard(ar, mode, at, nullptr, nullptr);
    }
    // A fingerprint of the drawing, the master table and the colour list.
    std::string State() {
        // The generation counter is appended so that a change which left the same objects but
        // advanced the counter still alters the string.
        return Store(&list()) + Store(&doc.m_partMasters) + Store(&app.GetColorArray()) +
               std::to_string(list().GetCurrentGeneration());
    }

    int red = 0;
};

TEST_F(ClipboardTest, SelectionWithoutSolidsWritesEmptyTables) {
    AddSquare(0, 0, 10)->Select();
    const std::string payload = Copy();
    CArchive ar(payload);
    std::int32_t v, handle, reserved, kind, count, masters, colors;
    double b[4];
    // The read order is the version 2 layout: four integers, the object count, four doubles for
    // the bounds, then the sizes of the two tables. b[2] is the right edge, 10 for a square of
    // side 10 at the origin.
    ar >> v >> handle >> reserved >> kind >> count >> b[0] >> b[1] >> b[2] >> b[3] >> masters >>
        colors;
    EXPECT_EQ(v, 2);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(b[2], 10);
    EXPECT_EQ(masters, 0);
    EXPECT_EQ(colors, 0);
}

TEST_F(ClipboardTest, PasteRemapsMastersColoursAndGroups) {
    AddFloor(red)->Select();
    AddPart(0)->Select();
    // The two squares are given number 5 before the group exists, so the counter is set to 5 first
    // to make the new group take that same number.
    mdGroup::SetNextGroupId(5);
    AddSquare(200, 0, 10)->SetGroup(5);
    AddSquare(300, 0, 10)->SetGroup(5);
    auto* g = new mdGroup(&list(), 1, "g");
    Finish(g);
    g->Select();
    const std::string payload = Copy();

    // Into a second document: the master and the colour arrive once, however often pasted.
    CPolyplugDoc other;
    app.SetDocument(&other);
    app.GetColorArray().ResetToDefault();
    // Starting at 9 keeps the pasted numbers apart from the copied 5, so a group number carried
    // over unchanged would show.
    mdGroup::SetNextGroupId(9);
    // Each round adds five objects, in the order floor, part, two squares, group. The second
    // payload finds its master and colour already there, which leaves one master and two colours:
    // the default entry and red. Deselecting first leaves the newest paste as the selection.
    for (int round = 0; round < 2; ++round) {
        CArchive ar(payload);
        other.m_drawing.DeselectAll(nullptr);
        other.m_drawing.ExchangeClipboard(ar, 4, nullptr, nullptr, nullptr);
    }
    EXPECT_EQ(other.m_partMasters.GetSize(), 1);
    EXPECT_EQ(app.GetColorArray().GetSize(), 2);
    std::vector<mdPrimitive*> all;
    other.m_drawing.ForEach([&](mdPrimitive& p) { all.push_back(&p); });
    ASSERT_EQ(all.size(), 10u);
    // Entries 0 to 4 come from the first paste and 5 to 9 from the second, so 5 is the second
    // floor and 6 the second part. The floor ends up marked, while the part is selected without
    // being marked.
    auto* floor = static_cast<mdFloor*>(all[5]);
    EXPECT_EQ(floor->m_color1, 1);
    EXPECT_TRUE(floor->IsMarked());
    EXPECT_FALSE(all[6]->IsMarked());
    EXPECT_TRUE(all[6]->IsSelected());
    auto* part = static_cast<mdPart*>(all[1]);
    EXPECT_EQ(part->GetMaster(), other.m_partMasters.GetAt(0));
    // Members first, then their group, each paste under a new number.
    EXPECT_EQ(all[2]->GetGroup(), 9);
    EXPECT_EQ(all[3]->GetGroup(), 9);
    EXPECT_EQ(all[4]->GetGroup(), 9);
    EXPECT_EQ(all[9]->GetGroup(), 10);
    EXPECT_EQ(mdGroup::GetNextGroupId(), 11);
    EXPECT_EQ(static_cast<mdGroup*>(all[4])->GetList(), &other.m_drawing);
    EXPECT_EQ(other.m_drawing.GetCurrentGeneration(), 2u);
    // The second document is a local variable, so the application has to be pointed back at the
    // fixture's document before this scope ends.
    app.SetDocument(&doc);
}

// Pasting into the document the part came from must match the payload's master with the one in the
// table, so the table stays at one entry.
TEST_F(ClipboardTest, EqualMasterIsFoundNotAdded) {
    AddPart(0)->Select();
    const std::string payload = Copy();
    Paste(payload);
    EXPECT_EQ(doc.m_partMasters.GetSize(), 1);
}

TEST_F(ClipboardTest, VersionOnePayloadPastesAtZeroBounds) {
    // Version 1 carries no bounds: a centred paste places relative to the origin.
    std::string payload = Raw<std::int32_t>(1) + Raw<std::int32_t>(0) + Raw<std::int32_t>(0) +
                          Raw<std::int32_t>(1) + Raw<std::int32_t>(0) + Raw<std::int32_t>(0) +
                          Raw<std::int32_t>(1);
    mdPolygon square(0, 1, 0, 0, 0, 0, {{10, 10}, {20, 10}, {20, 20}}, 1, 0);
    CArchive ar;
    ar.WriteObject(&square);
    payload += ar.TakeData();
    const mdPoint at(1000, 0);
    // With zero bounds the centre is the origin, so the shift is the target point itself: vertex
    // (10, 10) moves by (1000, 0) to (1010, 10).
    Paste(payload, 7, &at);
    std::vector<mdPrimitive*> all = Alive();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(static_cast<mdPolygon*>(all[0])->GetVertex(0), mdPoint(1010, 10));
}

TEST_F(ClipboardTest, DamagedPayloadLeavesEverythingAsItWas) {
    AddFloor(red)->Select();
    AddPart(0)->Select();
    AddSquare(0, 0, 10)->Select();
    const std::string payload = Copy();
    CPolyplugDoc other;
    app.SetDocument(&other);
    const std::string before = State();
    // Cuts the payload to 0, 7, 14 and so on bytes, always short of its full length, so each
    // attempt must throw, the empty archive included. The cut length is printed with a failure.
    for (std::size_t cut = 0; cut < payload.size(); cut += 7) {
        const std::string part = payload.substr(0, cut);
        CArchive ar(part);
        EXPECT_ANY_THROW(other.m_drawing.ExchangeClipboard(ar, 4, nullptr, nullptr, nullptr))
            << cut;
        EXPECT_EQ(State(), before) << cut;
    }
    // A payload object that is no primitive, and a master index past the table.
    std::string foreign = Raw<std::int32_t>(2) + std::string(8, '\0') + Raw<std::int32_t>(1) +
                          Raw<std::int32_t>(1) + std::string(32, '\0') + Raw<std::int32_t>(0) +
                          Raw<std::int32_t>(0) + Raw<std::int32_t>(1);
    // The object is well formed in the archive but of the wrong class, which has to raise an
    // archive error and not be added to the drawing.
    mdColor notPrimitive;
    CArchive ar;
    ar.WriteObject(&notPrimitive);
    const std::string first = foreign + ar.TakeData();
    CArchive in(first);
    EXPECT_THROW(other.m_drawing.ExchangeClipboard(in, 4, nullptr, nullptr, nullptr),
                 CArchiveException);
    mdPart stray;
    // The header announces no masters at all, so index 3 has nothing to refer to. This raises an
    // invalid argument error, unlike the wrong class above.
    stray.m_masterIndex = 3;
    CArchive ar2;
    ar2.WriteObject(&stray);
    const std::string second = foreign + ar2.TakeData();
    CArchive in2(second);
    EXPECT_THROW(other.m_drawing.ExchangeClipboard(in2, 4, nullptr, nullptr, nullptr),
                 CInvalidArgException);
    EXPECT_EQ(State(), before);
    app.SetDocument(&doc);
}

TEST_F(ClipboardTest, OffscreenClipboardCarriesThePayload) {
    AddSquare(0, 0, 10)->Select();
    WriteNativeClipboard(list(), 1);
    ASSERT_TRUE(HasNativeClipboard());
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat("YB_Native"));
    // Takes the original out of the selection. After the paste the new square alone is selected,
    // which is why the later copy puts one object in the buffer although the drawing holds two.
    list().DeselectAll(nullptr);
    EXPECT_TRUE(ReadNativeClipboard(list(), 4, nullptr, nullptr, nullptr) == true);
    EXPECT_EQ(Alive().size(), 2u);
    // Kind 3 goes to the paste buffer with its anchor.
    CArchive ar;
    const mdPoint anchor(5, 6);
    list().ExchangeClipboard(ar, 3, &anchor, nullptr, nullptr);
    const std::string bytes = ar.TakeData();
    CArchive in(bytes);
    mdPoint got;
    // Given a buffer, the read puts the objects there, and the last argument receives the anchor
    // stored by the kind 3 copy.
    EXPECT_TRUE(list().ExchangeClipboard(in, 4, nullptr, &doc.m_pasteBuffer, &got));
    EXPECT_EQ(got, anchor);
    EXPECT_EQ(doc.m_pasteBuffer.GetCount(), 1u);
}

TEST(RasterTest, PackBitsExamples) {
    const std::uint8_t a[] = {1, 2, 2, 3};
    // A header byte n up to 127 is followed by n + 1 literal bytes, and a negative n by one byte
    // to repeat 1 - n times. 0x00 therefore brings one literal, and 0xFF, which is -1, repeats 2
    // twice. The explicit length is needed because the string holds zero bytes.
    EXPECT_EQ(PackBitsEncode(a, 4), std::string("\x00\x01\xFF\x02\x00\x03", 6));
    std::vector<std::uint8_t> zeros(200, 0);
    // One packet covers at most 128 bytes: 0x81 is -127 and gives 128 zeros, 0xB9 is -71 and gives
    // the other 72.
    EXPECT_EQ(PackBitsEncode(zeros.data(), 200), std::string("\x81\x00\xB9\x00", 4));
    EXPECT_EQ(PackBitsLength(zeros.data(), 200), 4u);
    std::vector<std::uint8_t> mixed;
    // Alternates seven equal bytes with fourteen changing ones, so that both packet kinds and the
    // switches between them are exercised.
    for (int i = 0; i < 1000; ++i)
        mixed.push_back(static_cast<std::uint8_t>((i / 7) % 3 == 0 ? 9 : i * 31));
    const std::string packed = PackBitsEncode(mixed.data(), mixed.size());
    EXPECT_EQ(packed.size(), PackBitsLength(mixed.data(), mixed.size()));
    std::vector<std::uint8_t> back(mixed.size());
    EXPECT_EQ(PackBitsDecode(reinterpret_cast<const std::uint8_t*>(packed.data()), packed.size(),
                             back.data(), back.size()),
              mixed.size());
    EXPECT_EQ(back, mixed);
    // Decoding stops at the working size.
    std::vector<std::uint8_t> small(100, 7);
    // The two packets describe 256 bytes, but the target holds 100, so the count returned is 100.
    EXPECT_EQ(PackBitsDecode(reinterpret_cast<const std::uint8_t*>("\x81\x00\x81\x00"), 4,
                             small.data(), small.size()),
              100u);
}

mdRaster SmallImage() {
    // 3 × 2 pixels, 24 bits: rows of 9 bytes padded to 12.
    BitmapInfoHeader h;
    h.biWidth = 3;
    h.biHeight = 2;
    h.biBitCount = 24;
    std::vector<std::uint8_t> rows(24, 0);
    for (int i = 0; i < 9; ++i)
        rows[static_cast<std::size_t>(i)] = 0xFF; // the first given row (bottom) is white
    mdRaster r;
    // A fatal assertion would not compile here, because it returns without a value and this
    // function returns a raster.
    EXPECT_TRUE(r.LoadFromDib(&h, rows.data()));
    return r;
}

TEST(RasterTest, LoadsAndRoundTrips) {
    mdRaster r = SmallImage();
    EXPECT_EQ(r.bits.size(), 24u);
    EXPECT_EQ(r.unitCode, 2);
    // The white row was given first, as a bottom-up bitmap has it, and lands at byte 12, the start
    // of the second stored row.
    EXPECT_EQ(r.bits[12], 0xFF); // stored top row first
    EXPECT_EQ(r.bits[0], 0x00);
    const mdRect w = r.GetWorldBounds();
    // The expected width works out at 25.4, computed in floating point, hence the tolerance.
    EXPECT_NEAR(w.right - w.left, 3 / (3 * 1000 / 25.4) * 1000, 1e-9);
    const std::string bytes = Store(&r);
    auto back = Load<mdRaster>(bytes);
    EXPECT_EQ(back->bits, r.bits);
    EXPECT_EQ(Store(back.get()), bytes);
    EXPECT_TRUE(back->sourceBits.empty());
    for (std::size_t cut = 0; cut < bytes.size(); cut += 5)
        EXPECT_THROW(Load<mdRaster>(bytes.substr(0, cut)), CArchiveException);
    // Row encoding 2 is refused.
    std::string bad = bytes;
    // Overwrites the byte that lies four bytes past the class tag, where the row encoding begins.
    bad[ClassTag("mdRaster", 1).size() + 4] = 2;
    EXPECT_THROW(Load<mdRaster>(bad), CArchiveException);
}

TEST(RasterTest, TintOfAWhitePaletteChangesNothing) {
    BitmapInfoHeader h;
    h.biWidth = 2;
    h.biHeight = 1;
    h.biBitCount = 1;
    // Two white palette entries of four bytes each, then one row of two 1-bit pixels padded to
    // four bytes.
    std::uint8_t table[8 + 4] = {255, 255, 255, 0, 255, 255, 255, 0, 0x80, 0, 0, 0};
    mdRaster r;
    ASSERT_TRUE(r.LoadFromDib(&h, table));
    const auto before = r.palette;
    r.Tint(0xC66666, false);
    EXPECT_EQ(r.palette, before);
}

} // namespace
} // namespace polyplug::test
