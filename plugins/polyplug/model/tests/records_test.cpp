// Records of the masters, parts, lights, colour lists, symbols and door masters written by hand,
// byte by byte, and each class's refusal of a schema newer than its own.
#include "records.h"

#include "polyplug/model.h"

#include <classlib/archive.h>

#include <gtest/gtest.h>

namespace polyplug::test {
namespace {

using classlib::CArchive;
using classlib::CArchiveException;

// A later object of the class that took index `classIndex` in the archive.
std::string OldClass(int classIndex) {
    // The high bit marks a class reference rather than an object reference: class index 3 gives
    // 0x8003, where the bare word 3 would point back to an object. The index counts classes and
    // objects together, in the order they appear in the archive.
    return Raw<std::uint16_t>(static_cast<std::uint16_t>(0x8000 | classIndex));
}

// Expects the read to consume the whole record, so a class that stops short of its last field
// fails here even when the fields it did read are right. If the read throws, the exception leaves
// before the AtEnd check, which lets callers wrap this in EXPECT_THROW.
template <class T> std::unique_ptr<T> LoadWhole(const std::string& bytes) {
    CArchive ar(bytes);
    std::unique_ptr<T> obj(ar.ReadObjectAs<T>());
    EXPECT_TRUE(ar.AtEnd());
    return obj;
}

// Every cut of a record short of its end raises the archive's error.
void ExpectEveryCutFails(const std::string& record) {
    // Starts at an empty archive and stops one byte before the full length, because the full
    // record is valid and must not throw.
    for (std::size_t cut = 0; cut < record.size(); ++cut) {
        CArchive ar(std::string_view(record).substr(0, cut));
        // The unique_ptr takes the result so that a cut which wrongly reads successfully fails the
        // test without leaking the object.
        EXPECT_THROW(std::unique_ptr<classlib::CObject>(ar.ReadObject()), CArchiveException) << cut;
    }
}

// The double parameter type turns integer literals into eight-byte values, so Doubles({5, 6}) is
// 16 bytes. Raw(5) would write a four-byte int instead.
std::string Doubles(std::initializer_list<double> values) {
    std::string s;
    for (double v : values)
        s += Raw(v);
    return s;
}

// What follows the class tag of the polyline used in the part master test. The braces matter:
// std::string{2, 0} is the two bytes 2 and 0, a little-endian 16-bit count of the two points after
// it, while parentheses would select the repeat-count constructor.
std::string PolylineBody() {
    return PrimitiveRecord(0, 0, 0, 0, 1, 1) + std::string{0, 1} + Raw<std::uint32_t>(0xFF) +
           std::string{2, 0} + Doubles({0, 0, 1, 1});
}

// Nearly every field gets a value of its own, so two fields written in the wrong order change the
// bytes and show up in the comparison with the hand-made record.
TEST(HandRecordTest, PartMasterOfBothSchemas) {
    mdPartMaster m;
    m.m_number = 7;
    m.m_category = 12;
    m.m_maker = "a";
    m.m_text2 = "b";
    m.m_text3 = "c";
    m.m_productName[0] = "d";
    m.m_productName[1] = "e";
    m.m_productNumber[0] = "f";
    m.m_productNumber[1] = "g";
    m.m_text8 = "h";
    m.m_annotation = "i";
    m.m_value1 = 1;
    m.m_value2 = 2;
    m.m_height = 700;
    m.m_price = 25800;
    m.m_int1 = 3;
    m.m_drawing.push_back(new mdPolyline(0, 1, 0xFF, {{0, 0}, {1, 1}}, 0, 0));
    // Sets the bounds explicitly to the 0, 0, 1, 1 that PolylineBody writes in its base record.
    m.m_drawing.back()->SetBoundRect(mdRect(0, 0, 1, 1));
    m.m_points = {{5, 6}};
    m.m_frame = mdRect(-10, -20, 30, 40);
    m.m_value3 = 99; // not stored
    m.m_int2 = 4;
    m.m_value4 = 5;
    // The explicit length is needed because the data starts with a zero byte; built from a plain C
    // string it would be empty.
    m.m_data = std::string("\x00\x01\xFF", 3);
    // Nine one-letter texts in stored order, from m_maker to m_annotation. Each takes two bytes, a
    // length of 1 and the letter, so the block is 18 bytes.
    std::string texts;
    for (char c : std::string("abcdefghi"))
        texts += Str(std::string(1, c));
    // The drawing is a 16-bit count followed by tagged objects. The polyline carries its full
    // class name because it is the first of its class in this archive.
    const std::string drawing = Raw<std::uint16_t>(1) + ClassTag("mdPolyline", 1) + PolylineBody();
    const std::string points = Raw<std::uint16_t>(1) + Doubles({5, 6});
    const std::string frame = Doubles({-10, -20, 30, 40});
    const std::string record =
        ClassTag("mdPartMaster", 2) + Raw<std::int32_t>(7) + Raw<std::int32_t>(12) + texts +
        Doubles({1, 2, 700, 25800}) + Raw<std::int32_t>(3) + drawing + points + frame +
        Raw<std::int32_t>(4) + Raw(5.0) + Raw<std::int32_t>(3) + std::string("\x00\x01\xFF", 3);
    EXPECT_EQ(Store(&m), record);
    auto back = LoadWhole<mdPartMaster>(record);
    ASSERT_TRUE(back);
    // IsSame holds although m_value3 is 99 in one object and 0 in the other, so that field is not
    // part of the comparison. The two checks below pin what a loaded master has in the fields its
    // record lacks.
    EXPECT_TRUE(back->IsSame(m));
    EXPECT_EQ(back->m_index, -1);
    EXPECT_EQ(back->m_value3, 0.0);
    EXPECT_EQ(back->m_points, m.m_points);
    EXPECT_EQ(Store(back.get()), record);
    ExpectEveryCutFails(record);

    // Schema 1: extra values and texts around the fields, no data block.
    const std::string old = ClassTag("mdPartMaster", 1) + Raw<std::int32_t>(-5) +
                            Raw<std::int32_t>(7) + Raw<std::int32_t>(-6) + Raw<std::int32_t>(-7) +
                            Raw<std::int32_t>(12) + texts + Doubles({1, 2, 700, 25800}) +
                            Raw<std::int32_t>(3) + Raw<std::int32_t>(-8) + drawing + points +
                            frame + Raw<std::int32_t>(-9) + Str("w") + Str("x") + Str("y") +
                            Str("z") + Raw<std::int32_t>(4) + Raw(5.0);
    // The negative numbers and the texts w to z stand where schema 1 has values that the reader
    // must pass over. A reader that skipped one too few would put -5 in m_number, or shift the
    // fields after it, and the checks below would fail.
    auto read = LoadWhole<mdPartMaster>(old);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->m_number, 7);
    EXPECT_EQ(read->m_category, 12);
    EXPECT_EQ(read->m_annotation, "i");
    EXPECT_EQ(read->m_int1, 3);
    EXPECT_EQ(read->m_int2, 4);
    EXPECT_EQ(read->m_value4, 5.0);
    EXPECT_EQ(read->m_frame, m.m_frame);
    EXPECT_EQ(read->m_drawing.size(), 1u);
    EXPECT_TRUE(read->m_data.empty());
    EXPECT_FALSE(read->IsSame(m)); // the data block is part of the identity

    // A data block longer than what is left, or negative.
    for (std::int32_t length : {4, -1}) {
        // The record ends with a four-byte length and three data bytes, so the length starts seven
        // bytes from the end. A length of 4 asks for one byte more than is left.
        std::string bad = record;
        bad.replace(bad.size() - 7, 4, Raw(length));
        EXPECT_THROW(LoadWhole<mdPartMaster>(bad), CArchiveException) << length;
    }
}

TEST(HandRecordTest, MasterArrayNumbersItsSecondMasterAsAnOldClass) {
    mdPartMasterArray masters;
    masters.Add(new mdPartMaster);
    masters.Add(new mdPartMaster);
    masters.GetAt(1)->m_category = 2;
    // The stored body of a default master apart from its category. The nine zero bytes are nine
    // empty texts, the two 16-bit zeros are empty drawing and point lists, the 1 is the default of
    // m_int2, and the last zero is the length of an empty data block.
    auto body = [](int category) {
        return Raw<std::int32_t>(0) + Raw<std::int32_t>(category) + std::string(9, '\0') +
               Doubles({0, 0, 0, 0}) + Raw<std::int32_t>(0) + Raw<std::uint16_t>(0) +
               Raw<std::uint16_t>(0) + Doubles({0, 0, 0, 0}) + Raw<std::int32_t>(1) + Raw(0.0) +
               Raw<std::int32_t>(0);
    };
    // Indexes: 1 the array's class, 2 the array, 3 the master's class, 4 the first master.
    const std::string record = ClassTag("mdPartMasterArray", 1) + Raw<std::int32_t>(2) +
                               ClassTag("mdPartMaster", 2) + body(0) + OldClass(3) + body(2);
    EXPECT_EQ(Store(&masters), record);
    auto back = LoadWhole<mdPartMasterArray>(record);
    ASSERT_EQ(back->GetSize(), 2);
    EXPECT_EQ(back->GetAt(1)->m_category, 2);
    // The masters differ only in category, so finding index 1 rather than 0 shows that the
    // category takes part in the comparison.
    EXPECT_EQ(back->FindSame(*masters.GetAt(1)), 1);
    // Another class where a master belongs.
    std::string foreign = ClassTag("mdPartMasterArray", 1) + Raw<std::int32_t>(1) +
                          ClassTag("mdColor", 1) + std::string(80, '\0');
    EXPECT_THROW(LoadWhole<mdPartMasterArray>(foreign), CArchiveException);
    // A count past the archive.
    std::string many = record;
    // The count comes directly after the array's tag, so the tag's length is its offset: 2 + 2 + 2
    // + 17 = 23 bytes. Two masters follow where a million are announced.
    many.replace(ClassTag("mdPartMasterArray", 1).size(), 4, Raw<std::int32_t>(1000000));
    EXPECT_THROW(LoadWhole<mdPartMasterArray>(many), CArchiveException);
}

TEST(HandRecordTest, PartOfSchemaSix) {
    mdPart p;
    p.SetLayer(3);
    p.SetBoundRect(mdRect(1, 2, 3, 4));
    p.m_masterIndex = 2;
    p.m_position = {10, 20};
    p.m_angle = -90;
    p.m_placementHeight = 700;
    p.m_mirrored = 1;
    // Letters A to L, one for each slot, so a text stored in the wrong place is visible; the last
    // slot reads back as "L" below.
    for (int i = 0; i < 12; ++i)
        p.m_texts[i] = std::string(1, char('A' + i));
    p.m_power = 120;
    p.m_price = 25800;
    p.m_scaleX = 2;
    p.m_scaleY = 0.5;
    p.m_heightScale = 1.5;
    p.m_planColor = 0x00FF00;
    p.m_attrDisp.m_fontName = "G";
    p.m_autoPlacementHeight = 0;
    std::string texts;
    for (int i = 0; i < 12; ++i)
        texts += Str(std::string(1, char('A' + i)));
    // The label is stored as a complete object with its own class tag inside the part's record,
    // between the plan colour and m_autoPlacementHeight. Apart from the font name "G" it holds the
    // defaults.
    const std::string attrDisp = ClassTag("mdAttrDisp", 1) + Raw<std::int32_t>(1) + Str("") +
                                 Raw<std::int32_t>(0) + Raw<std::int32_t>(0) + Str("G") +
                                 Raw(3.15) + std::string(1, '\0') + Raw<std::uint32_t>(0) +
                                 Raw<std::int32_t>(0) + Raw<std::int32_t>(0) + Raw<std::int32_t>(0);
    // Positions and sizes are grouped as stored: position, angle and placement height in one run
    // of doubles, then the mirror flag and the texts, then power, price and the three scales.
    const std::string record = ClassTag("mdPart", 6) + PrimitiveRecord(3, 0, 1, 2, 3, 4) +
                               Raw<std::int32_t>(2) + Doubles({10, 20, -90, 700}) +
                               Raw<std::int32_t>(1) + texts + Doubles({120, 25800, 2, 0.5, 1.5}) +
                               Raw<std::int32_t>(0x00FF00) + attrDisp + Raw<std::int32_t>(0);
    EXPECT_EQ(Store(&p), record);
    auto back = LoadWhole<mdPart>(record);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_texts[11], "L");
    EXPECT_EQ(back->m_planColor, 0x00FF00);
    EXPECT_EQ(back->m_autoPlacementHeight, 0);
    EXPECT_EQ(back->m_attrDisp.m_fontName, "G");
    // A quarter turn clockwise, scaled: the master's (1, 1) lands at (10 + 0.5, 20 - 2).
    mdPoint q(1, 1);
    q.Transform(back->GetPlacement());
    // The order is scale, turn, move: (1, 1) scales to (2, 0.5), turns by -90 degrees to (0.5, -2)
    // and moves by (10, 20) to (10.5, 18). The part's m_mirrored is 1, yet no flip appears in the
    // result.
    EXPECT_EQ(q, mdPoint(10.5, 18));
    EXPECT_EQ(Store(back.get()), record);
    ExpectEveryCutFails(record);
    // The label must be an attribute display.
    std::string wrong = record;
    const std::size_t at = wrong.find("mdAttrDisp");
    // Both names have ten characters, so the length word in the tag stays right and the record
    // differs in the class alone.
    wrong.replace(at, 10, "mdPolyline");
    EXPECT_THROW(LoadWhole<mdPart>(wrong), CArchiveException);
}

// Builds the expected body from the light's own values, with the name in code page bytes because
// the object holds it in another encoding. Any name other than the first is written as the second,
// so this suits just the two default lights. The literals 5, 30, 1, 0, 0 and the two closing
// integers are expected values that are not taken from the light.
std::string LightBody(const md3DLight& l) {
    std::string s =
        Str(l.m_name == "主光源" ? "\x8e\xe5\x8c\xf5\x8c\xb9" : "\x95\x9b\x8c\xf5\x8c\xb9");
    for (int i = 0; i < 3; ++i)
        s += Raw(l.m_color1[i]);
    for (int i = 0; i < 3; ++i)
        s += Raw(l.m_color2[i]);
    for (int i = 0; i < 3; ++i)
        s += Raw(l.m_fromLight[i]);
    for (int i = 0; i < 3; ++i)
        s += Raw(l.m_toLight[i]);
    s += Doubles({l.m_factor, l.m_elevation, l.m_azimuth, 5, 30, 1, 0, 0});
    return s + Raw<std::int32_t>(0) + Raw<std::int32_t>(1);
}

TEST(HandRecordTest, LightArraysAndViewpointArrays) {
    md3DLightArray lights;
    lights.ResetToDefault();
    const md3DLight& main = lights.GetAt(0);
    EXPECT_EQ(main.m_azimuth, 26.0);
    EXPECT_EQ(main.m_color1[0], 110.0 / 255.0);
    // The array, its class and the light's class take indexes as in the master array, so the
    // second light refers to class 3.
    const std::string record = ClassTag("md3DLightArray", 1) + Raw<std::int32_t>(2) +
                               ClassTag("md3DLight", 1) + LightBody(main) + OldClass(3) +
                               LightBody(lights.GetAt(1));
    EXPECT_EQ(Store(&lights), record);
    auto back = LoadWhole<md3DLightArray>(record);
    ASSERT_EQ(back->GetSize(), 2);
    EXPECT_EQ(back->GetAt(1).m_name, "副光源");
    EXPECT_EQ(back->GetAt(1).m_toLight[0], lights.GetAt(1).m_toLight[0]);
    ExpectEveryCutFails(record);

    md3DLightArray none;
    // An empty array ends after its zero count and never names its element class.
    EXPECT_EQ(Store(&none), ClassTag("md3DLightArray", 1) + Raw<std::int32_t>(0));
    md3DViewPointArray views;
    EXPECT_EQ(Store(&views), ClassTag("md3DViewPointArray", 1) + Raw<std::int32_t>(0));
    EXPECT_EQ(LoadWhole<md3DViewPointArray>(Store(&views))->GetSize(), 0);
    // A viewpoint where a light belongs.
    std::string foreign = ClassTag("md3DLightArray", 1) + Raw<std::int32_t>(1) +
                          ClassTag("md3DViewPoint", 1) + Str("v") + std::string(72, '\0');
    EXPECT_THROW(LoadWhole<md3DLightArray>(foreign), CArchiveException);

    // Lights and viewpoints have no version condition: a later schema reads the same fields.
    md3DViewPoint view;
    view.m_name = "v";
    // The viewpoint's body is cut from the class's own output instead of being written by hand, so
    // the loop below tests schema handling and round trips, not the field layout.
    const std::string viewBody = Store(&view).substr(ClassTag("md3DViewPoint", 1).size());
    for (std::uint16_t schema : {2, 0x7FFF}) {
        auto light = LoadWhole<md3DLight>(ClassTag("md3DLight", schema) + LightBody(main));
        ASSERT_TRUE(light) << schema;
        EXPECT_EQ(light->m_azimuth, 26.0) << schema;
        // m_int2 is the last value in the body, so finding 1 there shows that the fields before it
        // were read at their usual places.
        EXPECT_EQ(light->m_int2, 1) << schema;
        auto point = LoadWhole<md3DViewPoint>(ClassTag("md3DViewPoint", schema) + viewBody);
        ASSERT_TRUE(point) << schema;
        EXPECT_EQ(point->m_distance, 15000.0) << schema;
        // Storing writes schema 1 again, whatever schema the object was read from.
        EXPECT_EQ(Store(point.get()), ClassTag("md3DViewPoint", 1) + viewBody) << schema;
    }
}

// An owning array takes new objects only: an element that refers back to an object read before
// (owned already) is damage, where it once made the array own that object a second time.
TEST(HandRecordTest, ArraysRefuseAnElementReadBefore) {
    md3DLightArray lights;
    lights.ResetToDefault();
    md3DViewPoint view;
    view.m_name = "v";
    const std::string viewBody = Store(&view).substr(ClassTag("md3DViewPoint", 1).size());
    // Indices: 1 the array's class, 2 the array, 3 the element's class, 4 the first element.
    const std::string firstElementAgain = Raw<std::uint16_t>(4);
    struct Case {
        const char* what;
        std::string record;
    };
    // Each count is 2, so the array goes on to read the back reference after one valid element.
    const Case cases[] = {
        {"lights", ClassTag("md3DLightArray", 1) + Raw<std::int32_t>(2) + ClassTag("md3DLight", 1) +
                       LightBody(lights.GetAt(0)) + firstElementAgain},
        {"viewpoints", ClassTag("md3DViewPointArray", 1) + Raw<std::int32_t>(2) +
                           ClassTag("md3DViewPoint", 1) + viewBody + firstElementAgain},
    };
    for (const Case& c : cases) {
        CArchive ar(c.record);
        EXPECT_THROW(std::unique_ptr<classlib::CObject>(ar.ReadObject()), CArchiveException)
            << c.what;
    }
}

TEST(HandRecordTest, ColourArrayCarriesItsMarkerAndEntries) {
    mdColorArray colours;
    colours.ResetToDefault();
    colours.AddBitmap("ot010\\a.bmp", "a");
    // One colour entry as stored: kind, name, a fixed -1, the material's floats and flag, then the
    // file. The default colour has kind 0 and an empty file, the bitmap kind 1 and its path.
    auto entry = [](std::int32_t kind, const std::string& cp932Name, const ColorMaterial& m,
                    const std::string& file) {
        std::string s = Raw(kind) + Str(cp932Name) + Raw<std::int32_t>(-1);
        for (float f : m.values)
            s += Raw(f);
        return s + Raw(m.flag) + Str(file);
    };
    const mdColor& first = colours.GetAt(0);
    // "デフォルト色" in the system code page.
    const std::string defaultName = "\x83\x66\x83\x74\x83\x48\x83\x8b\x83\x67\x90\x46";
    // The leading 32-bit 1 is the marker that comes back as m_resetMarker. The count after it has
    // 16 bits, unlike the 32-bit counts of the master and light arrays.
    const std::string record = ClassTag("mdColorArray", 1) + Raw<std::int32_t>(1) +
                               Raw<std::uint16_t>(2) + ClassTag("mdColor", 1) +
                               entry(0, defaultName, first.m_material, "") + OldClass(3) +
                               entry(1, "a", colours.GetAt(1).m_material, "ot010\\a.bmp");
    EXPECT_EQ(Store(&colours), record);
    auto back = LoadWhole<mdColorArray>(record);
    ASSERT_EQ(back->GetSize(), 2);
    EXPECT_EQ(back->m_resetMarker, 1);
    EXPECT_EQ(back->GetAt(0).m_name, "デフォルト色");
    EXPECT_EQ(back->GetAt(0).GetRGB(), 0xCCCCCCu);
    EXPECT_EQ(back->FindTexture("ot010\\a.bmp"), 1);
    ExpectEveryCutFails(record);
}

TEST(HandRecordTest, SymbolsWithTheirElementImagesAndDoorMasters) {
    mdSymbol s;
    s.name = "S";
    // Resets the four reference points to plain zeros, so that the expected record does not depend
    // on what a new symbol puts there.
    for (int i = 0; i < 4; ++i)
        s.references[i] = mdSymbolPoint{};
    s.references[3].xFactor = 0.5;
    mdSymbolLine line;
    line.lineStyle = 1;
    line.lineWidth = 2;
    line.color = 0x0A0B0C;
    line.start.yOffset = -20;
    line.end.xFactor = 1;
    s.lines.push_back(line);
    // Stored order of a point: the x factor and offset, then the y factor and offset.
    auto point = [](double xf, double xo, double yf, double yo) {
        return Doubles({xf, xo, yf, yo});
    };
    // Indexes: 1 the symbol's class, 2 the symbol, 3 the point's class, 4 the first point.
    std::string record = ClassTag("mdSymbol", 1) + Str("S") + ClassTag("mdSymbolPoint", 1) +
                         point(0, 0, 0, 0) + OldClass(3) + point(0, 0, 0, 0) + OldClass(3) +
                         point(0, 0, 0, 0) + OldClass(3) + point(0.5, 0, 0, 0);
    // Inside a symbol a line is a fixed 96-byte block, not a tagged object. Style and width are
    // bytes 4 and 5, and the colour starts at 8. The points start at 16 and 56, each with 8 bytes
    // before its four doubles, so start.yOffset is at 16 + 32 = 48 and end.xFactor at 56 + 8 = 64.
    std::string image(96, '\0');
    image[4] = 1;
    image[5] = 2;
    image.replace(8, 4, Raw<std::uint32_t>(0x0A0B0C));
    image.replace(16 + 32, 8, Raw(-20.0));
    image.replace(56 + 8, 8, Raw(1.0));
    // Three element lists, each with its own 16-bit count; the lines are the second, and the other
    // two are empty here.
    record += Raw<std::uint16_t>(0) + Raw<std::uint16_t>(1) + image + Raw<std::uint16_t>(0);
    EXPECT_EQ(Store(&s), record);
    auto back = LoadWhole<mdSymbol>(record);
    ASSERT_EQ(back->lines.size(), 1u);
    EXPECT_EQ(back->lines[0].color, 0x0A0B0Cu);
    EXPECT_EQ(back->lines[0].start.yOffset, -20);
    EXPECT_EQ(back->references[3].xFactor, 0.5);
    // The class words and reserved bytes of an image carry nothing.
    std::string noisy = record;
    // The image is followed by the two-byte count of the last list, so it starts 2 + 96 bytes
    // before the end. After reading the altered bytes, storing must give zeros there again.
    noisy.replace(noisy.size() - 2 - 96, 4, "\x11\x22\x33\x44");
    noisy[noisy.size() - 2 - 96 + 6] = 0x55;
    EXPECT_EQ(Store(LoadWhole<mdSymbol>(noisy).get()), record);
    ExpectEveryCutFails(record);

    // A line on its own: points as object records, then its attributes.
    const std::string lineRecord = ClassTag("mdSymbolLine", 1) + ClassTag("mdSymbolPoint", 1) +
                                   point(0, 0, 0, -20) + OldClass(3) + point(1, 0, 0, 0) +
                                   std::string{1, 2} + Raw<std::uint32_t>(0x0A0B0C);
    EXPECT_EQ(Store(&line), lineRecord);
    EXPECT_EQ(Store(LoadWhole<mdSymbolLine>(lineRecord).get()), lineRecord);

    mdDoorMaster m;
    // text1 here and cache1 below get values that doorBody leaves out. If either were stored, the
    // comparison would fail; after loading they are "" and -1.
    m.text1 = "not stored";
    m.name = "D";
    m.int1 = 1;
    m.values[3] = 4;
    m.rect = mdRect(5, 6, 7, 8);
    m.int2 = 2;
    m.pair1[1] = "q";
    m.pair2[0] = "r";
    m.int3 = 3;
    m.value5 = 9;
    m.cache1 = 5;
    const std::string doorBody =
        Str("D") + Raw<std::int32_t>(1) + Doubles({0, 0, 0, 4, 5, 6, 7, 8}) + Raw<std::int32_t>(2) +
        Str("") + Str("q") + Str("r") + Str("") + Raw<std::int32_t>(3) + Raw(9.0);
    mdDoorMasterArray doors;
    // The array gets a clone because m lives on the stack of this test.
    doors.items.emplace_back(m.Clone());
    const std::string doorsRecord = ClassTag("mdDoorMasterArray", 1) + Raw<std::int32_t>(1) +
                                    ClassTag("mdDoorMaster", 1) + doorBody;
    EXPECT_EQ(Store(&doors), doorsRecord);
    auto doorsBack = LoadWhole<mdDoorMasterArray>(doorsRecord);
    ASSERT_EQ(doorsBack->items.size(), 1u);
    EXPECT_EQ(doorsBack->items[0]->cache1, -1);
    EXPECT_EQ(doorsBack->items[0]->text1, "");
    EXPECT_EQ(doorsBack->items[0]->rect, m.rect);
    ExpectEveryCutFails(doorsRecord);
    // A door master's record has no version condition.
    for (std::uint16_t schema : {2, 0x7FFF}) {
        auto later = LoadWhole<mdDoorMaster>(ClassTag("mdDoorMaster", schema) + doorBody);
        ASSERT_TRUE(later) << schema;
        EXPECT_EQ(later->value5, 9) << schema;
        EXPECT_EQ(Store(later.get()), ClassTag("mdDoorMaster", 1) + doorBody) << schema;
    }
}

TEST(HandRecordTest, DimensionOfRecordVersionsTwoThreeAndFour) {
    mdDimension d;
    d.m_kind = 2;
    d.m_lineStyle = 1;
    d.m_lineWidth = 2;
    d.m_textStyle = 4;
    d.m_textWidth = 300;
    d.m_textHeight = 250;
    d.m_textAngle = 45;
    d.m_lineColor = 0x0000FF;
    d.m_textColor = 0x00FF00;
    d.m_text = "1,000";
    d.m_fontName = "F";
    for (int i = 0; i < mdDimension::kPointCount; ++i)
        d.m_points[i] = {double(i), double(-i)};
    d.m_fixedText = 1;
    d.m_extensionOvershoot = 1;
    d.m_extensionGap = 2;
    d.m_textOffset = 3;
    d.SetLayer(1);
    d.SetBoundRect(mdRect(0, -11, 11, 0));
    // The tag keeps class schema 3 throughout; the version under test is a separate integer after
    // the base record. Version 2 adds m_fixedText, and version 3 the overshoot, gap and text
    // offset. Version 4 therefore differs from 3 in nothing but the number.
    auto record = [&](std::int32_t version) {
        std::string r = ClassTag("mdDimension", 3) + PrimitiveRecord(1, 0, 0, -11, 11, 0) +
                        Raw(version) + std::string{2, 1, 2, 4} + Doubles({300, 250, 45}) +
                        Raw<std::uint32_t>(0x0000FF) + Raw<std::uint32_t>(0x00FF00) + Str("1,000") +
                        Str("F") + Raw<std::int32_t>(12);
        for (int i = 0; i < 12; ++i)
            r += Doubles({double(i), double(-i)});
        if (version >= 2)
            r += Raw<std::int32_t>(1);
        if (version >= 3)
            r += Doubles({1, 2, 3});
        return r;
    };
    EXPECT_EQ(Store(&d), record(3));
    // Read as stored: nothing is laid out again.
    auto three = LoadWhole<mdDimension>(record(3));
    EXPECT_EQ(Store(three.get()), record(3));
    EXPECT_EQ(three->m_textWidth, 300);
    // A version 2 record ends after m_fixedText, so the gap and text offset come back as the
    // defaults 2.5 and 0.5, not as the 2 and 3 set on d.
    auto two = LoadWhole<mdDimension>(record(2));
    EXPECT_EQ(two->m_fixedText, 1);
    EXPECT_EQ(two->m_extensionGap, 2.5);
    EXPECT_EQ(two->m_textOffset, 0.5);
    // A later record version is read as version 3.
    auto four = LoadWhole<mdDimension>(record(4));
    EXPECT_EQ(four->m_extensionOvershoot, 1);
    // A dimension read from version 4 is stored as version 3 again.
    EXPECT_EQ(Store(four.get()), record(3));
    ExpectEveryCutFails(record(3));
}

// A record written by a newer program is refused rather than misread (walls, floors, ceilings,
// pillars, texts, door masters, lights and viewpoints excepted: their records have no version
// condition beyond the floor's second name).
TEST(HandRecordTest, EveryClassRefusesASchemaNewerThanItsOwn) {
    for (const char* name :
         {"mdDoor",        "mdDimension",        "mdPart",         "mdPartMaster",
          "mdPartMasterArray", "mdAttrDisp",      "mdColor",        "mdColorArray",
          "md3DViewPointArray", "md3DLightArray", "mdRaster",       "mdSymbolPoint",
          "mdSymbolLine",  "mdSymbolRect",       "mdSymbolArc",    "mdSymbol",
          "mdSymbolArray", "mdDoorMasterArray"}) {
        const classlib::CRuntimeClass* cls = classlib::CRuntimeClass::FromName(name);
        // Stops the test at an unknown name, since the next line dereferences the class.
        ASSERT_NE(cls, nullptr) << name;
        std::unique_ptr<classlib::CObject> obj(cls->CreateObject());
        ASSERT_TRUE(obj) << name;
        std::string record = Store(obj.get());
        // Confirms that the record opens with the new-class marker, which puts the schema in bytes
        // 2 and 3, where it is overwritten below.
        ASSERT_EQ(record.substr(0, 2), "\xFF\xFF") << name;
        // The unchanged record must load first; otherwise the exception expected below could come
        // from something other than the schema.
        EXPECT_NO_THROW(std::unique_ptr<classlib::CObject>(Load<classlib::CObject>(record)))
            << name;
        // One above the class's own schema is the smallest that must be refused: mdPart, stored
        // with schema 6, gets 7. The rest of the record stays as it was.
        record.replace(2, 2, Raw<std::uint16_t>(cls->StoredSchema() + 1));
        EXPECT_THROW(Load<classlib::CObject>(record), CArchiveException) << name;
    }
}

} // namespace
} // namespace polyplug::test
