// Hostile DXF, JW_CAD and archive input: valid files, mutated deterministically (flipped and
// replaced bytes, huge numbers, cut and repeated ranges), must give a reader result and never a
// crash, and whatever was read must write and read back cleanly.
#include <dxf/arc.h>
#include <dxf/circle.h>
#include <dxf/dimension.h>
#include <dxf/ellipse.h>
#include <dxf/dxf_file.h>
#include <dxf/insert.h>
#include <dxf/line.h>
#include <dxf/polyline.h>
#include <dxf/solid.h>
#include <dxf/text.h>

#include <classlib/archive.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace dxf;

namespace {

// Small, fixed generator so every run mutates the same way.
class Mutator {
public:
    // The seed must not be zero, because the xor shifts in Next would then return zero for ever.
    explicit Mutator(std::uint64_t seed) : m_state(seed) {}

    // Runs the state through three xor shifts and returns it. Each shift step can be undone, so a
    // nonzero state never becomes zero.
    std::uint64_t Next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return m_state;
    }
    // Gives a value from 0 to n - 1, and 0 for an empty range, where the modulo would divide by
    // zero.
    std::size_t Below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(Next() % n); }

    // Makes one to six edits on its own copy, later edits working on the result of earlier ones.
    // It stops as soon as the string is empty, since no valid index is left then.
    std::string Mutate(std::string s) {
        // Whole values that random bytes would seldom form: 999999999999 does not fit 32 bits,
        // 1e400 does not fit a double, and the entry with code 70 brings its own line ends, so it
        // can pass as a complete group.
        static const char* const kInserts[] = {"999999999999",
                                               "-2147483648",
                                               "1e308",
                                               "1e400",
                                               "nan",
                                               "\r\n",
                                               "  0\r\n",
                                               "\x1a",
                                               "-1",
                                               "0",
                                               "  70\r\n2000000000\r\n",
                                               "\x81",
                                               "\xff\xfe"};
        const int edits = 1 + static_cast<int>(Below(6));
        for (int i = 0; i < edits && !s.empty(); ++i) {
            const std::size_t at = Below(s.size());
            switch (Below(6)) {
            case 0:
                // Flips one bit; bit 5, for example, turns A (0x41) into a (0x61).
                s[at] = static_cast<char>(s[at] ^ (1 << Below(8)));
                break;
            case 1:
                s[at] = static_cast<char>(Next());
                break;
            case 2:
                s.insert(at, kInserts[Below(std::size(kInserts))]);
                break;
            case 3:
                // Cuts 1 to 64 bytes; erase stops at the end of the string when fewer remain.
                s.erase(at, 1 + Below(64));
                break;
            case 4:
                // Repeats 1 to 128 bytes from any place. substr makes a separate string first, so
                // the insertion cannot disturb its own source.
                s.insert(at, s.substr(Below(s.size()), 1 + Below(128)));
                break;
            case 5:
                // Cuts off the tail; when at is 0 nothing is left and the loop ends.
                s.resize(at);
                break;
            }
        }
        return s;
    }

private:
    std::uint64_t m_state;
};

// The list owns the new object, and the returned pointer serves to set it up. The cast relies on
// Add handing back the object it was just given.
template <typename T> T* AddTo(CDxfPrimitiveArray& list) {
    auto* p = static_cast<T*>(list.Add(std::make_unique<T>()));
    p->SetOutputGroup(1001);
    return p;
}

// Source drawing for all three tests. Its block, texts, grid insert and polyline variants give the
// mutations different record shapes to hit.
CDxfFile Seed() {
    CDxfFile doc;
    doc.GetBlocks().push_back(std::make_unique<CDxfBlock>());
    doc.GetBlocks()[0]->SetName("B");
    AddTo<CDxfCircle>(doc.GetBlocks()[0]->GetEntities())->SetRadius(2);
    // Block B inserts itself, so code that follows block references meets a cycle even before any
    // mutation.
    AddTo<CDxfInsert>(doc.GetBlocks()[0]->GetEntities())->SetBlockName("B");
    auto& e = doc.GetEntities();
    auto* l = AddTo<CDxfLine>(e);
    l->SetLayer("躯体");
    l->SetEnd(CVector(100, 50, 0));
    auto* a = AddTo<CDxfArc>(e);
    a->SetRadius(4);
    a->SetEndAngle(270);
    auto* t = AddTo<CDxfText>(e);
    t->SetText("寸法 12");
    t->SetHeight(250);
    t->SetHAlign(2);
    auto* pl = AddTo<CDxfLWPolyline>(e);
    pl->SetFlags(1);
    for (int i = 0; i < 4; ++i)
        pl->AddVertex(CVector(i, i % 2, 0), "P");
    auto* s = AddTo<CDxfSolid>(e);
    s->SetCorner2(CVector(3, 0, 0));
    auto* ins = AddTo<CDxfInsert>(e);
    ins->SetBlockName("B");
    ins->SetColumnCount(3);
    ins->SetRowCount(2);
    auto* d = AddTo<CDxfDimension>(e);
    d->SetExtLine2Point(CVector(10, 0, 0));
    d->SetAngle(30);
    // Bulges, an elevation and a tilted plane; a polyface mesh; an ellipse.
    auto* bulged = AddTo<CDxfPolyline>(e);
    bulged->SetFlags(1);
    bulged->SetElevation(2);
    bulged->SetExtrusion(CVector(1, 2, 3));
    bulged->AddVertex(CVector(0, 0, 2), "")->SetBulge(1);
    bulged->AddVertex(CVector(2, 0, 2), "")->SetBulge(-0.5);
    auto* mesh = AddTo<CDxfPolyline>(e);
    mesh->SetFlags(64);
    for (int i = 0; i < 4; ++i)
        mesh->AddVertex(CVector(i % 2, i / 2, i), "")->SetVertexFlags(192);
    CDxfVertex* face = mesh->AddVertex(CVector(), "");
    face->SetVertexFlags(128);
    // Face indexes count vertices from 1 and a minus sign hides the edge: the loop stores 1, 2,
    // -3, 4.
    for (int i = 0; i < 4; ++i)
        face->SetFaceIndex(i, i == 2 ? -(i + 1) : i + 1);
    auto* oval = AddTo<CDxfEllipse>(e);
    oval->SetMajorAxis(CVector(3, 1, 0));
    oval->SetRatio(0.4);
    oval->SetEndParam(2);
    // Comes last, when the block and the inserts that name it all exist.
    doc.ResolveBlockReferences();
    return doc;
}

std::string WriteDxf(CDxfFile& doc) {
    StringOutputFile f;
    doc.WriteDxf(f);
    return f.data();
}

// Everything a caller does with a drawing it read.
void UseDrawing(CDxfFile& doc) {
    // Changes the scale of doc on the way, so a caller that compares written text has to take it
    // before this call.
    StringOutputFile bin;
    doc.WriteBinary(bin, "fuzz", 1, 2.0);
    doc.SetJwScale(57.335907335907336);
    StringOutputFile jw;
    doc.WriteJwc(jw);
    // The copy is destroyed here while doc lives on, so an entity owned by both would be freed
    // twice.
    CDxfFile copy(doc);
    EXPECT_EQ(copy.GetEntities().GetSize(), doc.GetEntities().GetSize());
}

// The generator's state carries over from one iteration to the next: to rebuild the input of a
// failing iteration, run Mutate from the first one up to it.
TEST(DxfHostileInput, MutatedDxfNeverCrashesAndWhatIsReadWritesBack) {
    CDxfFile seedDoc = Seed();
    const std::string seed = WriteDxf(seedDoc);
    Mutator m(0x5eedf00dULL);
    int ok = 0;
    for (int i = 0; i < 1000; ++i) {
        const std::string input = m.Mutate(seed);
        CDxfFile doc;
        const int r = doc.ReadDxfData(input);
        ASSERT_TRUE(r == kReadOk || r == kReadBadFormat) << "iteration " << i;
        if (r != kReadOk)
            continue;
        ++ok;
        // The mutated input may be laid out differently from the writer's output, so it is not
        // compared itself. Its first rewrite is: reading that text and writing it again must give
        // the same bytes.
        const std::string written = WriteDxf(doc);
        CDxfFile again;
        ASSERT_EQ(again.ReadDxfData(written), kReadOk) << "iteration " << i;
        ASSERT_EQ(WriteDxf(again), written) << "iteration " << i;
        // At most 200 of the 1000 drawings get here, and only after their round trip has matched.
        if (i % 5 == 0)
            UseDrawing(doc);
    }
    EXPECT_GT(ok, 100); // the loop did reach the entity code, not only the failure paths
}

TEST(DxfHostileInput, MutatedJwcNeverCrashes) {
    CDxfFile seedDoc = Seed();
    seedDoc.SetJwScale(1);
    StringOutputFile f;
    seedDoc.WriteJwc(f);
    const std::string seed = f.data();
    Mutator m(0x0c0ffeeULL);
    int ok = 0;
    for (int i = 0; i < 2500; ++i) {
        std::string input = m.Mutate(seed);
        // Every third input gets eight nines at offset 200 to 209, where the header's
        // comma-separated counts begin. Beside a digit they make a count in the hundreds of
        // millions. The size test keeps the offset inside the string.
        if (i % 3 == 0 && input.size() > 210)
            input.insert(200 + m.Below(10), "99999999"); // counts
        CDxfFile doc;
        const int r = doc.ReadJwcData(input);
        ASSERT_TRUE(r == kReadOk || r == kReadBadFormat) << "iteration " << i;
        if (r != kReadOk)
            continue;
        ++ok;
        // Every accepted drawing is used and written as DXF, but nothing is compared with the
        // input.
        UseDrawing(doc);
        StringOutputFile dxfText;
        doc.WriteDxf(dxfText);
    }
    EXPECT_GT(ok, 100);
}

TEST(DxfHostileInput, MutatedArchivesRaiseArchiveErrorsOnly) {
    CDxfFile seedDoc = Seed();
    classlib::CArchive out;
    out.WriteObject(&seedDoc);
    const std::string seed = out.TakeData();
    Mutator m(0xa5c1f1eULL);
    int loaded = 0;
    for (int i = 0; i < 800; ++i) {
        const std::string input = m.Mutate(seed);
        classlib::CArchive in(input);
        try {
            // The pointer takes ownership of the object read. A null result is neither a failure
            // nor counted as loaded.
            std::unique_ptr<CDxfFile> doc(in.ReadObjectAs<CDxfFile>());
            if (!doc)
                continue;
            // Only CArchiveException is caught below; an exception of another type leaves the loop
            // and fails the test.
            ++loaded;
            if (i % 4 == 0)
                UseDrawing(*doc);
        } catch (const classlib::CArchiveException&) {
        }
    }
    EXPECT_GT(loaded, 10);
}

} // namespace
