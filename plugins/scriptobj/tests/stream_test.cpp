/*
 * Checks the scripts as they arrive on disk and in memory: exact bytes, which optional sections
 * appear, their order, and what a failed save leaves behind. Scene tests go through SaveToFile
 * with relative paths, so they read and write files in the working directory. Value and part tests
 * use memory streams. Tests that look for a section search the text lines for its tag and check
 * the lines after it.
 */
#include "script_test_util.h"

using namespace scriptobj;
using scripttest::Lines;
using scripttest::ReadAll;
using scripttest::U;

namespace {

std::vector<std::string> SceneLines(QWScene& scene) {
    EXPECT_EQ(scene.SaveToFile("s.qws", 0), 1);
    return Lines(ReadAll("s.qws"));
}

// The first ENVM block belongs to the part and the second to the scene. Lists that are empty, such
// as colors and lights, leave no trace.
TEST(ScriptStream, EmptyRootPartInTextModeIsExactlyTheKnownFile) {
    QWScene scene;
    QWFrame root;
    scene.SetRootFrame(root);
    std::vector<std::string> expected = {"9", "SHAP", "UNIT", "2", "PART", "10 新規パーツ"};
    for (int i = 0; i < 6; ++i) expected.push_back("0.000000");
    for (int i = 0; i < 3; ++i) expected.push_back("1.000000");
    for (const char* l : {"PMID", "0", "0", "TCDN", "0", "PTPL", "0", "ENVM", "0", "-1", "0", "0",
                          "0", "0", "ENVM", "0", "-1", "0", "0", "EXIT"})
        expected.push_back(l);
    EXPECT_EQ(SceneLines(scene), expected);
}

TEST(ScriptStream, BinaryModeIsRawLittleEndian) {
    QWScene scene;
    QWFrame root;
    scene.SetRootFrame(root);
    ASSERT_EQ(scene.SaveToFile("b.qws", 1), 1);
    std::string bytes = ReadAll("b.qws");
    // Four bytes of version, two tags of four and a 16-bit unit make 14. The explicit length is
    // needed because the expected bytes contain zeros.
    EXPECT_EQ(bytes.substr(0, 14), std::string("\x09\x00\x00\x00SHAPUNIT\x02\x00", 14));
    // "PART" then the name with a 16-bit length and no terminator.
    EXPECT_EQ(bytes.substr(14, 6), std::string("PART\x0A\x00", 6));
    EXPECT_EQ(bytes.substr(bytes.size() - 4), "EXIT");
}

TEST(ScriptStream, ValueEncodings) {
    // Each case goes to both kinds of stream. Binary values come lowest byte first: 4000000000 is
    // 0xEE6B2800 and appears as 00 28 6B EE. Where the expected bytes contain zeros, their length
    // is given explicitly.
    struct Case {
        std::function<void(QWStream&)> write;
        std::string text, binary;
    } cases[] = {
        {[](QWStream& s) { s.WriteFloat(-1.0f); }, "-1.000000\r\n", std::string("\0\0\x80\xBF", 4)},
        {[](QWStream& s) { s.WriteInt16(-2); }, "-2\r\n", "\xFE\xFF"},
        {[](QWStream& s) { s.WriteUInt32(4000000000u); }, "4000000000\r\n", std::string("\x00\x28\x6B\xEE", 4)},
        {[](QWStream& s) { s.WriteChar('N'); }, "N\r\n", "N"},
        {[](QWStream& s) { s.WriteString("a\nb", kMeasureLength); }, "3 a\r\nb\r\n",
         std::string("\x03\x00" "a\nb", 5)},
        {[](QWStream& s) { s.WriteString(nullptr, 5); }, "0 \r\n", std::string("\0\0", 2)},
        {[](QWStream& s) {
             const uint8_t b[] = {0x01, 0xAB, 0xFF};
             s.WriteBlob(b, 3);
         },
         "3\r\n01ABFF\r\n", std::string("\x03\0\0\0\x01\xAB\xFF", 7)},
        {[](QWStream& s) { s.WriteBlob(nullptr, 0); }, "0\r\n\r\n", std::string(4, '\0')},
        {[](QWStream& s) { s.WriteDouble(0.5); }, "0.500000\r\n",
         std::string("\0\0\0\0\0\0\xE0\x3F", 8)},
    };
    for (const auto& c : cases) {
        QWMemoryStream text(false), bin(true);
        c.write(text);
        c.write(bin);
        EXPECT_EQ(text.bytes(), c.text);
        EXPECT_EQ(bin.bytes(), c.binary) << c.text;
    }
}

TEST(ScriptStream, PartRecordOptionalSections) {
    QWFrame part;
    part.SetName("P");
    // The masks are written inverted within three bits: 5 becomes 2, and the two left at 0 become
    // 7.
    part.lockMasks[0] = 5;
    part.SetBlock(300, "\x01\xAB\xFF");
    part.SetBlock(uint32_t(-5), "Z"); // ids sort as signed: -5 comes first
    part.shown = 0;
    QWActionUnit textsOnly;
    textsOnly.SetText(10, "t");
    part.SetAction(&textsOnly);
    auto lines = Lines(scripttest::Text(part));
    // Gives the line index of the first match, or lines.size() if the tag is missing, which the
    // last two checks rely on.
    auto at = [&](const std::string& tag) {
        return std::find(lines.begin(), lines.end(), tag) - lines.begin();
    };
    ASSERT_LT(at("LCKP"), long(lines.size()));
    EXPECT_EQ(std::vector<std::string>(lines.begin() + at("LCKP") + 1, lines.begin() + at("LCKP") + 4),
              (std::vector<std::string>{"2", "7", "7"}));
    EXPECT_EQ(lines[at("SHWP") + 1], "N");
    auto dvbl = at("DVBL");
    EXPECT_EQ(lines[dvbl + 1], std::to_string(uint32_t(-5)));
    // The search starts after the first DVBL, so it finds the block with the higher id.
    auto second = std::find(lines.begin() + dvbl + 1, lines.end(), "DVBL") - lines.begin();
    EXPECT_EQ(std::vector<std::string>(lines.begin() + second, lines.begin() + second + 4),
              (std::vector<std::string>{"DVBL", "300", "3", "01ABFF"}));
    EXPECT_EQ(at("ACTN"), long(lines.size())); // an action without key values writes nothing
    EXPECT_EQ(at("LYRL"), long(lines.size()));
}

TEST(ScriptStream, GridIntervalAndThicknessOnlyWhenMeaningful) {
    // The second case shows that the two sections are independent: a negative interval is left out
    // while {5, 0, 2} is written. In the third, a first thickness of 0 suppresses the other two
    // values.
    struct Case {
        float interval;
        float t[3];
        bool gint, thck;
    } cases[] = {
        {0, {5, 0, 0}, false, false},
        {-1, {5, 0, 2}, false, true},
        {250, {0, 3, 3}, true, false},
    };
    for (const auto& c : cases) {
        QWScene scene;
        QWFrame root;
        scene.SetRootFrame(root);
        scene.gridInterval = c.interval;
        std::copy(c.t, c.t + 3, scene.thickness);
        auto lines = SceneLines(scene);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "GINT"), c.gint ? 1 : 0);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "THCK"), c.thck ? 1 : 0);
    }
}

// One scene to build and the log text its save should leave.
struct ChainCase {
    const char* what;
    std::function<void(QWScene&)> build;
    const char* log; // empty: the save succeeds
};

// The expected chain reads from the cause outwards, so the failing extrusion comes first, then its
// parts from inner to outer, the section and the scene. Lights show both sides of the limit: 16
// are saved and 17 fail.
TEST(ScriptStream, FailuresEndTheSaveAndLogTheChain) {
    ChainCase cases[] = {
        {"no root", [](QWScene&) {}, "ルートのパーツ階層がない-> パーツセクション-> シーン"},
        {"17 lights",
         [](QWScene& s) {
             QWFrame root;
             s.SetRootFrame(root);
             for (int i = 0; i < 17; ++i) {
                 QWLight l;
                 s.AddLight(l);
             }
         },
         "光源の数が多すぎる-> シーン"},
        {"16 lights",
         [](QWScene& s) {
             QWFrame root;
             s.SetRootFrame(root);
             for (int i = 0; i < 16; ++i) {
                 QWLight l;
                 s.AddLight(l);
             }
         },
         ""},
        {"empty extrusion deep down",
         [](QWScene& s) {
             QWFrame root, p1;
             root.SetName("R");
             p1.SetName("P1");
             QWPull pull;
             p1.AddShape(pull);
             root.AddChild(p1);
             s.SetRootFrame(root);
         },
         "断面パラメータが未設定-> 押し出し-> P1-> R-> パーツセクション-> シーン"},
    };
    for (const auto& c : cases) {
        {
            // The scene lives in an inner block so that its end clears the error chain before the
            // next case builds its own.
            QWScene scene;
            scene.SetErrorLog(1);
            c.build(scene);
            // A log left by an earlier case could otherwise be mistaken for this one's.
            std::remove("ScriptErr.log");
            int ok = scene.SaveToFile("c.qws", 0);
            if (*c.log == 0) {
                EXPECT_EQ(ok, 1) << c.what;
                auto lines = Lines(ReadAll("c.qws"));
                // The line after the tag is the count.
                EXPECT_EQ(lines[std::find(lines.begin(), lines.end(), "LIGT") - lines.begin() + 1],
                          "16");
            } else {
                EXPECT_EQ(ok, 0) << c.what;
                EXPECT_EQ(U(ReadAll("ScriptErr.log")), std::string(c.log) + "\r\n") << c.what;
                // A failed save leaves no script for the main program to mistake for a whole one.
                EXPECT_FALSE(platform::FileExists("c.qws")) << c.what;
            }
        }
        // Removes the script of a successful case, or the next failing case would find a file that
        // it did not write.
        std::remove("c.qws");
    }
}

TEST(ScriptStream, FailedSaveKeepsAnEarlierScriptAndNoLogWithoutTheFlag) {
    ASSERT_TRUE(platform::WriteFileAtomic("keep.qws", "old"));
    QWScene scene; // no root part
    // The file opens, but the missing root part raises an error before the commit, so the old
    // content survives. The log flag was not set, so no log is written either.
    EXPECT_EQ(scene.SaveToFile("keep.qws", 1), 0);
    EXPECT_EQ(ReadAll("keep.qws"), "old");
    EXPECT_FALSE(platform::FileExists("ScriptErr.log"));
    // Here the open itself fails, because the directory does not exist.
    EXPECT_EQ(scene.SaveToFile("no/such/dir/x.qws", 0), 0);
}

TEST(ScriptStream, AccessFileClearsAnOldLogBeforeSaving) {
    ASSERT_TRUE(platform::WriteFileAtomic("ScriptErr.log", "old"));
    // An empty file is enough: SaveToFile looks only at whether it exists and can be written to.
    ASSERT_TRUE(platform::WriteFileAtomic("ACCESS.C", ""));
    QWScene scene;
    QWFrame root;
    scene.SetRootFrame(root);
    EXPECT_EQ(scene.SaveToFile("x.qws", 0), 1);
    EXPECT_FALSE(platform::FileExists("ScriptErr.log"));
}

// Fills most optional sections and compares the sequence of tags alone. Lights are left out, so
// there is no LIGT between the part and VIEW.
TEST(ScriptStream, FullSceneSectionsInOrder) {
    QWScene scene;
    QWFrame root;
    QWActionUnit action;
    QWActionParam key;
    action.AddParam(key);
    // The action has key values this time, so ACTN appears among the part's tags.
    action.AddParam(key);
    root.SetAction(&action);
    scene.SetRootFrame(root);
    QWMaterial m;
    scene.AddColor(m);
    QWTexture t;
    t.imageFile.SetText("wood.bmp");
    scene.AddTexture(t);
    QWViewpoint v;
    scene.AddViewpoint(v);
    QWBackground b;
    scene.AddBackground(b);
    QWWalkPath w;
    w.keys.resize(2);
    scene.AddWalkPath(w);
    QWSensorUnit s;
    scene.AddSensor(s);
    scene.gridValues[1] = {1.5f};
    auto lines = SceneLines(scene);
    std::vector<std::string> tags;
    // Picks out four-character lines that begin with a capital. Names cannot slip in, since a
    // string line starts with its length, and numbers start with a digit or a minus sign.
    for (const auto& l : lines)
        if (l.size() == 4 && std::isupper(static_cast<unsigned char>(l[0]))) tags.push_back(l);
    EXPECT_EQ(tags, (std::vector<std::string>{"SHAP", "UNIT", "COLR", "TXTR", "PART", "PMID", "TCDN",
                                              "PTPL", "ENVM", "ACTN", "VIEW", "BACK", "LEAD",
                                              "SENS", "GRDW", "ENVM", "EXIT"}));
}

} // namespace
