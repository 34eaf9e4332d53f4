/*
 * Pins the byte format of CArchive by comparing stored data with hand-written bytes and reading
 * those bytes back. Small serializable classes supply the objects: one refuses other schemas, one
 * derives from it, and one is versionable and can point at another object. Their runtime-class
 * records are registered during static initialization, which is what lets the archive create them
 * by name. Loaded objects belong to the reader, so the tests gather them in owning pointers, and a
 * shared count of live points shows whether a read leaked or freed too much. Damaged input has to
 * raise the archive's exception with a particular cause.
 */
#include "classlib/archive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using classlib::CArchive;
using classlib::CArchiveException;
using classlib::CObject;
using classlib::CRuntimeClass;

namespace {

// Takes ints so that values such as 0xFF can stand in a braced list without a narrowing error.
// Appending one char at a time keeps embedded zero bytes, which building from a C string would cut
// off.
std::string Bytes(std::initializer_list<int> b) {
    std::string s;
    for (int v : b)
        s += static_cast<char>(v);
    return s;
}

std::string Hex(const std::string& s) {
    static const char* d = "0123456789ABCDEF";
    std::string out;
    // The loop variable is unsigned because a plain char may be negative, and c >> 4 would then
    // index before the digit table. 0xFE gives digits 15 and 14, printed as FE.
    for (unsigned char c : s) {
        if (!out.empty())
            out += ' ';
        out += d[c >> 4];
        out += d[c & 15];
    }
    return out;
}

// Raised by the TPoint constructors and lowered by its destructor, so TDerived objects count too
// while nodes do not. Tests compare it with a value taken beforehand, since their own local points
// are in it as well.
int g_livePoints = 0;

// Not versionable: a stored schema other than 1 is refused.
class TPoint : public CObject {
public:
    static const CRuntimeClass runtimeClass;
    TPoint() { ++g_livePoints; }
    TPoint(std::int16_t x, std::int16_t y) : x(x), y(y) { ++g_livePoints; }
    ~TPoint() override { --g_livePoints; }
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar << x << y;
        else
            ar >> x >> y;
    }
    std::int16_t x = 0, y = 0;
};
const CRuntimeClass TPoint::runtimeClass =
    CRuntimeClass::Make<TPoint>("TPoint", 1, &CObject::runtimeClass);

class TDerived : public TPoint {
public:
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    void Serialize(CArchive& ar) override {
        // The base fields come first in both directions. An object with x 5, y 6 and flag 9 is
        // therefore stored as 05 00 06 00 09, and a changed order would break the expected bytes
        // below.
        TPoint::Serialize(ar);
        if (ar.IsStoring())
            ar << flag;
        else
            ar >> flag;
    }
    std::uint8_t flag = 0;
};
const CRuntimeClass TDerived::runtimeClass =
    CRuntimeClass::Make<TDerived>("TDerived", 1, &TPoint::runtimeClass);

// Versionable, schema 2: `extra` was added in schema 2.
class TNode : public CObject {
public:
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << name << extra << child;
        } else {
            // The stored schema has to be known before the fields are read, because it decides
            // whether extra is in the data at all. Reading extra from a schema-1 node would
            // consume the bytes of the child tag.
            loadedSchema = ar.GetObjectSchema();
            ar >> name;
            if (loadedSchema >= 2)
                ar >> extra;
            child = ar.ReadObject();
        }
    }
    std::string name;
    // Stays at -1 when the data comes from schema 1, which is how a test tells a field that was
    // not read from one that was.
    std::int32_t extra = -1;
    // Not owned: the node has no destructor that frees it. Whoever loads a node must release the
    // child separately, and this is also what makes self-references and shared children possible
    // here.
    CObject* child = nullptr;
    int loadedSchema = 0;
};
const CRuntimeClass TNode::runtimeClass =
    CRuntimeClass::Make<TNode>("TNode", classlib::VERSIONABLE_SCHEMA | 2, &CObject::runtimeClass);

// Reads every object of an archive, keeping ownership of the new ones.
struct Loaded {
    // Results in reading order, with nulls and repeated pointers kept, so an index here matches
    // the position in the archive.
    std::vector<CObject*> items;
    // Each distinct non-null result once, so a back reference does not cause a second delete.
    std::vector<std::unique_ptr<CObject>> owned;
};

// Reads count top-level objects and expects the archive to end right after them. An object reached
// just through a child pointer is not collected here, so data passed in should also list such
// children at the top level.
Loaded ReadAll(const std::string& data, std::size_t count) {
    CArchive ar(data);
    Loaded l;
    for (std::size_t i = 0; i < count; ++i) {
        CObject* o = ar.ReadObject();
        // Null starts out as already seen, which keeps it out of the owned list while it still
        // appears among the items.
        bool seen = !o;
        for (auto& p : l.owned)
            seen |= p.get() == o;
        if (!seen)
            l.owned.emplace_back(o);
        l.items.push_back(o);
    }
    EXPECT_TRUE(ar.AtEnd());
    return l;
}

} // namespace

TEST(Archive, NumbersAreLittleEndianWithoutPadding) {
    CArchive out;
    out << std::uint8_t(0x12) << std::int16_t(-2) << std::uint16_t(0xBEEF) << std::int32_t(-1)
        << std::uint32_t(0x01020304) << 1.5f << -2.0;
    // The sizes 1, 2, 2, 4, 4, 4 and 8 add up to 25 bytes, so a single padding byte would show.
    // 1.5f is 0x3FC00000, stored as 00 00 C0 3F, and -2.0 is seven zero bytes followed by C0.
    const std::string expected =
        Bytes({0x12, 0xFE, 0xFF, 0xEF, 0xBE, 0xFF, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01,
               0x00, 0x00, 0xC0, 0x3F, 0,    0,    0,    0,    0,    0,    0,    0xC0});
    EXPECT_EQ(Hex(out.Data()), Hex(expected));

    CArchive in(expected);
    std::uint8_t b;
    std::int16_t s;
    std::uint16_t w;
    std::int32_t l;
    std::uint32_t d;
    float f;
    double g;
    in >> b >> s >> w >> l >> d >> f >> g;
    EXPECT_EQ(b, 0x12);
    EXPECT_EQ(s, -2);
    EXPECT_EQ(w, 0xBEEF);
    EXPECT_EQ(l, -1);
    EXPECT_EQ(d, 0x01020304u);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(g, -2.0);
    EXPECT_TRUE(in.AtEnd());
}

TEST(Archive, RealsThatAreNoNumberAreDamageOnlyWhereTheReaderSaysSo) {
    const double reals[] = {std::nan(""), HUGE_VAL, -HUGE_VAL};
    for (const double r : reals) {
        SCOPED_TRACE(r);
        CArchive out;
        // The double takes bytes 0 to 7 and the float bytes 8 to 11, which is why the float can be
        // read alone from offset 8 further down.
        out << r << static_cast<float>(r);
        for (const bool finiteOnly : {false, true}) {
            CArchive in(out.Data());
            in.SetFiniteRealsOnly(finiteOnly);
            // 7 is a finite marker: if it is still there after a throw, the failed read did not
            // touch its target.
            double d = 7;
            float f = 7;
            if (finiteOnly) {
                EXPECT_THROW(in >> d, CArchiveException);
                EXPECT_EQ(d, 7) << "left as it was";
                // The first archive has already failed on its double, so the float gets an archive
                // of its own that begins at its first byte.
                CArchive floats(out.Data().substr(8));
                floats.SetFiniteRealsOnly(true);
                EXPECT_THROW(floats >> f, CArchiveException);
            } else {
                in >> d >> f;
                EXPECT_EQ(std::isnan(d), std::isnan(r));
                EXPECT_EQ(std::isnan(f), std::isnan(r));
                EXPECT_FALSE(std::isfinite(d));
                EXPECT_FALSE(std::isfinite(f));
            }
        }
    }
    // Finite values must still pass with the check on, even 1e308, which is close to the top of
    // the range of a double.
    CArchive out;
    out << 1e308 << -1.5f;
    CArchive in(out.Data());
    in.SetFiniteRealsOnly(true);
    double d = 0;
    float f = 0;
    in >> d >> f;
    EXPECT_EQ(d, 1e308);
    EXPECT_EQ(f, -1.5f);
}

TEST(Archive, StringLengthPrefixes) {
    struct Case {
        std::size_t length;
        std::string prefix;
    };
    // The lengths sit on both sides of each change of form. Up to 254 one byte is enough; from 255
    // a byte FF precedes a 16-bit length; from 0xFFFE on, FF FF FF precedes a 32-bit one. 0xFFFE
    // cannot use the 16-bit form because that value there marks a wide string, so 0xFFFD is the
    // last length that fits.
    const Case cases[] = {
        {0, Bytes({0x00})},
        {1, Bytes({0x01})},
        {254, Bytes({0xFE})},
        {255, Bytes({0xFF, 0xFF, 0x00})},
        {0xFFFD, Bytes({0xFF, 0xFD, 0xFF})},
        {0xFFFE, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
        {0x10000, Bytes({0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string text(c.length, 'a');
        CArchive out;
        out << text;
        ASSERT_EQ(out.Data().size(), c.prefix.size() + c.length);
        EXPECT_EQ(Hex(out.Data().substr(0, c.prefix.size())), Hex(c.prefix));
        CArchive in(out.Data());
        std::string back;
        in >> back;
        EXPECT_EQ(back, text);
        EXPECT_TRUE(in.AtEnd());
    }
}

TEST(Archive, StringsCrossInCodePage932) {
    // 表 and ソ end in 0x5C, which must survive as a trail byte.
    CArchive out;
    out << std::string("表ソ") << "";
    // The prefix 04 counts code page bytes, two for each character, and not the length of the
    // UTF-8 text. The empty string still takes one byte, its zero length.
    const std::string expected = Bytes({0x04, 0x95, 0x5C, 0x83, 0x5C, 0x00});
    EXPECT_EQ(Hex(out.Data()), Hex(expected));

    CArchive in(expected);
    std::string a, b;
    in >> a >> b;
    EXPECT_EQ(a, "表ソ");
    EXPECT_EQ(b, "");

    // ReadAnsiString hands out the stored code page bytes, whereas operator>> converts them to
    // UTF-8.
    CArchive raw(expected);
    EXPECT_EQ(raw.ReadAnsiString(), "\x95\x5C\x83\x5C");
}

TEST(Archive, WideStringsAreRead) {
    // Marker 0xFF 0xFFFE, then a length in UTF-16 units: "A", 表, and U+1F600 as a pair.
    const std::string wide =
        Bytes({0xFF, 0xFE, 0xFF, 0x04, 0x41, 0x00, 0x68, 0x88, 0x3D, 0xD8, 0x00, 0xDE});
    CArchive in(wide);
    std::string utf8;
    in >> utf8;
    EXPECT_EQ(utf8, "A表\xF0\x9F\x98\x80");

    CArchive raw(wide);
    // Wide text is converted to the code page here. U+1F600 has no code there, and the whole pair
    // becomes a single question mark.
    EXPECT_EQ(raw.ReadAnsiString(), "A\x95\x5C?");
    EXPECT_TRUE(raw.AtEnd());
}

TEST(Archive, CountForm) {
    struct Case {
        std::size_t count;
        std::string bytes;
    };
    // Counts have a simpler escape than string lengths: 16 bits up to 0xFFFE, and FF FF followed
    // by 32 bits from 0xFFFF on. 0xFFFF itself needs the long form, since in the short one it
    // would look like the escape.
    const Case cases[] = {
        {0, Bytes({0x00, 0x00})},
        {0xFFFE, Bytes({0xFE, 0xFF})},
        {0xFFFF, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00})},
        {0x12345, Bytes({0xFF, 0xFF, 0x45, 0x23, 0x01, 0x00})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        CArchive out;
        out.WriteCount(c.count);
        EXPECT_EQ(Hex(out.Data()), Hex(c.bytes));
        CArchive in(c.bytes);
        // No elements follow the count in these bytes, and the argument 0 lets it through
        // regardless. With 2, as in the damage cases below, a count beyond the remaining data is
        // refused.
        EXPECT_EQ(in.ReadCount(0), c.count);
    }
}

TEST(Archive, ObjectsWithClassTagsAndBackReferences) {
    TPoint p1(1, 2), p2(3, 4);
    TNode node;
    node.name = "ab";
    node.extra = 7;
    // p2 is also written on its own before the node, so the child goes out as a back reference and
    // not as a second copy.
    node.child = &p2;
    TDerived derived;
    derived.x = 5;
    derived.y = 6;
    derived.flag = 9;

    CArchive out;
    out << static_cast<const CObject*>(nullptr) << &p1 << &p2 << &p1 << &node << &derived;
    // Classes and objects draw their indices from one sequence starting at 1. FF FF introduces a
    // new class with its schema, name length and name; a tag with the top bit set, such as 0x8001,
    // means a new object of known class 1; a plain tag such as 0x0002 refers to object 2. The
    // node's schema is stored as 2, without the versionable flag.
    const std::string expected = Bytes({
        0x00, 0x00,                                                          // null
        0xFF, 0xFF, 0x01, 0x00, 0x06, 0x00, 'T',  'P',  'o',  'i', 'n', 't', // class 1
        0x01, 0x00, 0x02, 0x00,                                              // p1 = object 2
        0x01, 0x80, 0x03, 0x00, 0x04, 0x00,                             // class 1 again: p2 = 3
        0x02, 0x00,                                                     // p1 again
        0xFF, 0xFF, 0x02, 0x00, 0x05, 0x00, 'T',  'N',  'o',  'd', 'e', // class 4, node = 5
        0x02, 'a',  'b',  0x07, 0x00, 0x00, 0x00, 0x03, 0x00,           // child: p2 again
        0xFF, 0xFF, 0x01, 0x00, 0x08, 0x00, 'T',  'D',  'e',  'r', 'i', 'v', 'e', 'd', // class 6
        0x05, 0x00, 0x06, 0x00, 0x09, // derived = 7
    });
    EXPECT_EQ(Hex(out.Data()), Hex(expected));

    // p1, p2 and derived are alive already, so the checks work with the difference from here.
    const int before = g_livePoints;
    {
        Loaded l = ReadAll(expected, 6);
        ASSERT_EQ(l.items.size(), 6u);
        EXPECT_EQ(l.items[0], nullptr);
        auto* r1 = dynamic_cast<TPoint*>(l.items[1]);
        auto* r2 = dynamic_cast<TPoint*>(l.items[2]);
        ASSERT_TRUE(r1 && r2);
        EXPECT_EQ(r1->x, 1);
        EXPECT_EQ(r2->y, 4);
        // The repeated reference must give the same object and not an equal one.
        EXPECT_EQ(l.items[3], l.items[1]);
        auto* rn = dynamic_cast<TNode*>(l.items[4]);
        ASSERT_TRUE(rn);
        EXPECT_EQ(rn->name, "ab");
        EXPECT_EQ(rn->extra, 7);
        EXPECT_EQ(rn->loadedSchema, 2);
        EXPECT_EQ(rn->child, l.items[2]);
        auto* rd = dynamic_cast<TDerived*>(l.items[5]);
        ASSERT_TRUE(rd);
        EXPECT_EQ(rd->flag, 9);
        EXPECT_TRUE(rd->IsKindOf(&TPoint::runtimeClass));
        // The new points are p1, p2 and derived, which is a TPoint as well. A back reference read
        // as a copy would push the number higher.
        EXPECT_EQ(g_livePoints, before + 3);
    }
    EXPECT_EQ(g_livePoints, before);
}

TEST(Archive, ObjectMayReferToItself) {
    TNode node;
    node.name = "x";
    node.child = &node;
    CArchive out;
    out << &node;
    // The node is object 2 and its own child field is 02 00. That works because it receives its
    // index before its fields are written, and on reading before its fields are read. The four FF
    // bytes are extra at its default of -1.
    EXPECT_EQ(Hex(out.Data()), Hex(Bytes({0xFF, 0xFF, 0x02, 0x00, 0x05, 0x00, 'T', 'N', 'o', 'd',
                                          'e', 0x01, 'x', 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x00})));
    CArchive in(out.Data());
    // One owner is enough although the node points at itself, since destroying a node leaves its
    // child alone.
    std::unique_ptr<TNode> back(in.ReadObjectAs<TNode>());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->child, back.get());
}

// A reader taking ownership asks for a new object: a back reference, even to an object of
// the right class, is damage rather than a second owner.
TEST(Archive, NewObjectsRefuseBackReferences) {
    TPoint p(1, 2);
    TNode node;
    // The point is first stored inside the node, which makes both of the later top-level entries
    // back references.
    node.child = &p;
    CArchive out;
    out << &node << &p << &p;
    CArchive in(out.Data());
    std::unique_ptr<TNode> first(in.ReadNewObjectAs<TNode>());
    ASSERT_TRUE(first);
    // The node does not free its child, so the point needs an owner of its own.
    std::unique_ptr<CObject> firstChild(first->child);
    // The point was read inside the node: a top-level read of it now is a reference back.
    try {
        in.ReadNewObjectAs<TPoint>();
        FAIL() << "a back reference was taken as new";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
    }
    // Reads the same bytes from the start with a new archive, now taking the second entry with the
    // plain reader, which accepts a back reference.
    CArchive fresh(out.Data());
    std::unique_ptr<TNode> again(fresh.ReadNewObjectAs<TNode>());
    std::unique_ptr<CObject> againChild(again->child);
    // The result is the point that againChild already owns, so it must not be put into another
    // owning pointer.
    EXPECT_EQ(again->child, fresh.ReadObjectAs<TPoint>()); // a plain read still shares it
}

TEST(Archive, OlderSchemaOfVersionableClass) {
    // A schema-1 node has no `extra`; the reader asks the archive which schema it reads.
    const std::string v1 =
        Bytes({0xFF, 0xFF, 0x01, 0x00, 0x05, 0x00, 'T', 'N', 'o', 'd', 'e', 0x01, 'q', 0x00, 0x00});
    CArchive in(v1);
    TNode* raw = nullptr;
    in >> raw;
    std::unique_ptr<TNode> node(raw);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->loadedSchema, 1);
    EXPECT_EQ(node->name, "q");
    EXPECT_EQ(node->extra, -1);
    EXPECT_EQ(node->child, nullptr);
    // A schema is available just while an object's fields are being read; outside of that the
    // archive answers -1.
    EXPECT_EQ(in.GetObjectSchema(), -1);
}

TEST(Archive, LargeIndicesUseTheBigTag) {
    // 0x8000 points: class 1, objects 2 … 0x8001. Then a reference to the last one and a new
    // class at index 0x8002 whose second object needs the big class tag.
    std::vector<TPoint> points(0x8000);
    TDerived d1, d2;
    CArchive out;
    for (const TPoint& p : points)
        out << &p;
    const std::size_t mark = out.Data().size();
    out << &points.back() << &d1 << &d2;
    const std::string tail = out.Data().substr(mark);
    // 0x7FFF announces a 32-bit tag, here 0x00008001 for the last point. As a 16-bit tag the same
    // index would have the top bit set and read as class 1.
    EXPECT_EQ(Hex(tail.substr(0, 6)), Hex(Bytes({0xFF, 0x7F, 0x01, 0x80, 0x00, 0x00})));
    // The data ends with d2, whose five field bytes (x, y and flag) follow its 6-byte tag.
    // Counting from the end avoids working out the size of d1 and its class record.
    const std::string d2Tag = tail.substr(tail.size() - 5 - 6, 6);
    // In the 32-bit form the class mark moves to the top bit of the wider value: class 0x8002
    // becomes 0x80008002, stored as 02 80 00 80.
    EXPECT_EQ(Hex(d2Tag), Hex(Bytes({0xFF, 0x7F, 0x02, 0x80, 0x00, 0x80})));

    Loaded l = ReadAll(out.Data(), points.size() + 3);
    EXPECT_EQ(l.items[points.size()], l.items[points.size() - 1]);
    EXPECT_NE(dynamic_cast<TDerived*>(l.items.back()), nullptr);
    // Of the three extra entries one is a back reference, so just the two derived objects add
    // owners.
    EXPECT_EQ(l.owned.size(), points.size() + 2);
}

TEST(Archive, DamagedArchivesRaiseTheArchiveException) {
    // A complete archive of one point: the class takes index 1 and the object index 2. The cases
    // below cut it short or append a tag that contradicts those indices.
    const std::string point = Bytes(
        {0xFF, 0xFF, 0x01, 0x00, 0x06, 0x00, 'T', 'P', 'o', 'i', 'n', 't', 0x01, 0x00, 0x02, 0x00});
    using Reader = std::function<void(CArchive&)>;
    // The endless loop is left by an exception, and unwinding then frees the objects read so far.
    // Even intact data would end in endOfFile, so cases expecting another cause must fail earlier.
    const Reader objects = [](CArchive& ar) {
        std::vector<std::unique_ptr<CObject>> keep;
        for (;;)
            keep.emplace_back(ar.ReadObject());
    };
    struct Case {
        const char* what;
        std::string bytes;
        CArchiveException::Cause cause;
        Reader read;
    };
    // With the point loaded, 0x0005 names nothing, 0x0001 names a class where an object is wanted,
    // and 0x8002 names an object where a class is wanted. The name length 0x1000 is refused as
    // badClass although no name bytes follow, so the length is judged before the data is. The
    // count case claims 0x7FFFFFFF elements with two bytes left.
    const Case cases[] = {
        {"unknown class", Bytes({0xFF, 0xFF, 0x01, 0x00, 0x03, 0x00, 'T', 'N', 'o'}),
         CArchiveException::badClass, objects},
        {"wrong schema",
         Bytes({0xFF, 0xFF, 0x02, 0x00, 0x06, 0x00, 'T', 'P', 'o', 'i', 'n', 't', 0x01, 0x00, 0x02,
                0x00}),
         CArchiveException::badSchema, objects},
        {"fields cut short", point.substr(0, point.size() - 1), CArchiveException::endOfFile,
         objects},
        {"class name cut short", point.substr(0, 9), CArchiveException::endOfFile, objects},
        {"class name too long", Bytes({0xFF, 0xFF, 0x01, 0x00, 0x00, 0x10}),
         CArchiveException::badClass, objects},
        {"tag cut short", Bytes({0x01}), CArchiveException::endOfFile, objects},
        {"back reference to nothing", point + Bytes({0x05, 0x00}), CArchiveException::badIndex,
         objects},
        {"back reference to a class", point + Bytes({0x01, 0x00}), CArchiveException::badIndex,
         objects},
        {"class tag naming an object", point + Bytes({0x02, 0x80, 0, 0, 0, 0}),
         CArchiveException::badIndex, objects},
        {"class tag naming nothing", Bytes({0x09, 0x80}), CArchiveException::badIndex, objects},
        {"big tag naming nothing", Bytes({0xFF, 0x7F, 0x00, 0x90, 0x00, 0x00}),
         CArchiveException::badIndex, objects},
        {"object of an unexpected class", point, CArchiveException::badClass,
         [](CArchive& ar) { delete ar.ReadObjectAs<TNode>(); }},
        {"string longer than the data", Bytes({0xFF, 0x00, 0x01, 'a'}),
         CArchiveException::endOfFile,
         [](CArchive& ar) {
             std::string s;
             ar >> s;
         }},
        {"wide string longer than the data", Bytes({0xFF, 0xFE, 0xFF, 0x03, 'a', 0}),
         CArchiveException::endOfFile,
         [](CArchive& ar) {
             std::string s;
             ar >> s;
         }},
        {"count larger than the data", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x00}),
         CArchiveException::endOfFile, [](CArchive& ar) { ar.ReadCount(2); }},
        {"writing into a loading archive", Bytes({}), CArchiveException::readOnly,
         [](CArchive& ar) { ar << std::uint8_t(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = g_livePoints;
        // Building an archive from a string makes it a loading one even when the string is empty,
        // which the last case depends on.
        CArchive in(c.bytes);
        try {
            c.read(in);
            ADD_FAILURE() << "no exception";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause) << e.what();
        }
        // Covers points created before their fields failed to load, and the point that turned out
        // not to be a TNode: in both the archive has to free what the caller never received.
        EXPECT_EQ(g_livePoints, before) << "an object of a failed read was left behind";
    }
}

TEST(Archive, DeepNestingIsRefused) {
    // A chain of nodes, each holding the next: fine at a sane depth, an error far beyond it.
    for (const int depth : {50, 5000}) {
        SCOPED_TRACE(depth);
        // Allocated in full before linking, since growing the vector would move the nodes and
        // leave the child pointers dangling.
        std::vector<TNode> chain(depth);
        for (int i = 0; i + 1 < depth; ++i)
            chain[i].child = &chain[i + 1];
        CArchive out;
        // Storing has to succeed at both depths, as an exception here would escape the test. The
        // limit is checked on loading.
        out << &chain[0];
        CArchive in(out.Data());
        if (depth < 1000) {
            std::unique_ptr<TNode> root(in.ReadObjectAs<TNode>());
            int n = 0;
            // The cast is valid because the chain consists of nodes alone.
            for (CObject* o = root.get(); o; o = static_cast<TNode*>(o)->child)
                ++n;
            EXPECT_EQ(n, depth);
            // The loaded chain belongs to the caller: free it link by link.
            for (CObject* o = root.release(); o;) {
                // The link must be read before its node is deleted.
                CObject* next = static_cast<TNode*>(o)->child;
                delete o;
                o = next;
            }
        } else {
            try {
                delete in.ReadObject();
                ADD_FAILURE() << "no exception";
            } catch (const CArchiveException& e) {
                EXPECT_EQ(e.m_cause, CArchiveException::genericException);
            }
        }
    }
}
