#include "script_test_util.h"

using namespace scriptobj;
using scripttest::Lines;
using scripttest::U;

namespace {

// Returns "chain | outermost name", or an empty string if the shape was written. The wrapper has
// already moved the message into the chain and thrown on with the shape's name, so the two parts
// differ.
std::string FailureOf(QWPrimitiveShape& shape) {
    try {
        scripttest::Text(shape);
    } catch (const ScriptError& e) {
        return U(ScriptErrorText()) + " | " + U(e.text);
    }
    return "";
}

// After the nine placement floats come color and texture (-1 for none), the mode letter, the
// vertex count 1, and the point with its attribute letter.
TEST(ScriptShapes, NewExtrusionRecordStart) {
    QWPull pull;
    pull.AddVertex(0, 0, 0);
    auto lines = Lines(scripttest::Text(pull));
    std::vector<std::string> expected = {"PULL", "8 押し出し"};
    for (const char* v : {"0.000000", "0.000000", "0.000000", "0.000000", "0.000000", "0.000000",
                          "1.000000", "1.000000", "1.000000", "-1", "-1", "N", "1", "0.000000",
                          "0.000000", "N"})
        expected.push_back(v);
    EXPECT_EQ(lines, expected);
}

TEST(ScriptShapes, TextureSettingFollowsTheIndex) {
    QWPull pull;
    pull.AddVertex(1, 1, 0);
    pull.SetTextureIndex(0);
    auto lines = Lines(scripttest::Text(pull));
    std::vector<std::string> after(lines.begin() + 13, lines.begin() + 23);
    EXPECT_EQ(after, (std::vector<std::string>{"P", "X", "T", "1.000000", "1.000000", "M", "N", "N",
                                               "0.000000", "0.000000"}));

    QWPartialWrap wrap;
    wrap.SetTexture(3, "tile.bmp");
    QWMesh mesh;
    mesh.AddPartialWrap(wrap);
    // A mesh ignores partial settings, while the extrusion below accepts the same one.
    EXPECT_TRUE(mesh.partialWraps.empty());
    pull.AddPartialWrap(wrap);
    lines = Lines(scripttest::Text(pull));
    // The marker replaces index 0, so the count and the file name move up to the next two lines.
    EXPECT_EQ(lines[12], "-2");
    EXPECT_EQ(lines[13], "1");
    EXPECT_EQ(lines[14], "8 tile.bmp");
}

TEST(ScriptShapes, MeshTextureCoordinatesMustMatchTheVertices) {
    QWMesh mesh;
    for (int i = 0; i < 4; ++i) mesh.AddVertex(float(i), 0, 0);
    for (int i = 0; i < 3; ++i) mesh.AddTexCoord(0, 0);
    mesh.SetTextureIndex(2);
    auto lines = Lines(scripttest::Text(mesh));
    EXPECT_EQ(mesh.textureIndex, -1);
    EXPECT_EQ(lines[12], "-1");
    EXPECT_EQ(lines[13], "4");
    EXPECT_EQ(lines[14 + 12], "0"); // right after 4 × 3 floats: no normals
}

TEST(ScriptShapes, MeshLimitsAndInvalidMeshes) {
    QWMesh big;
    // A mesh exactly at the limit still writes; the one vertex added afterwards makes it fail.
    for (std::size_t i = 0; i < kMaxMeshVertices; ++i) big.AddVertex(0, 0, 0);
    EXPECT_EQ(FailureOf(big), "");
    big.AddVertex(0, 0, 0);
    EXPECT_EQ(FailureOf(big), "頂点数が範囲外 | 多角形パッチ");

    QWFrame part;
    QWMesh tiny;
    tiny.AddVertex(0, 0, 0);
    tiny.AddVertex(1, 0, 0);
    QWPull pull;
    pull.AddVertex(0, 0, 0);
    part.AddShape(tiny);
    part.AddShape(pull);
    part.AddShape(tiny);
    auto lines = Lines(scripttest::Text(part));
    // Writing the part also removes the two-vertex meshes from the part itself, both the first and
    // the last in its list.
    EXPECT_EQ(part.shapes.size(), 1u);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "POLY"), 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "PULL"), 1);
}

TEST(ScriptShapes, FaceRecordsAndTheirChecks) {
    QWFace face;
    for (uint16_t i : {0, 1, 2}) face.AddVertexIndex(i);
    face.SetFlag(1);
    QWMemoryStream s(false);
    face.Write(s);
    EXPECT_EQ(s.bytes(), "3\r\n0\r\n1\r\n2\r\n1\r\n");
    // Two normals against three vertices is a mismatch. A face has no wrapper of its own, so the
    // exception still carries the message itself.
    face.AddNormalIndex(0);
    face.AddNormalIndex(1);
    try {
        face.Write(s);
        FAIL();
    } catch (const ScriptError& e) {
        EXPECT_EQ(U(e.text), "ポリゴンの頂点座標の数と法線ベクトルの数が一致しない");
    }
    QWMesh mesh;
    const uint16_t idx[] = {0, 1, 2};
    mesh.AddPolygon(3, idx, idx);
    EXPECT_EQ(mesh.faces[0].normalIndexes.size(), 3u);
    EXPECT_EQ(mesh.AddNormal(0, 0, 2), 0);
    EXPECT_FLOAT_EQ(mesh.normals[0].z, 1.0f);
}

TEST(ScriptShapes, TagAndSectionChecks) {
    struct Case {
        const char* tag;
        bool withVertex;
        const char* failure;
    } cases[] = {
        {"", true, "タグが不正 | 押し出し"},
        {"PULLX", true, "タグが不正 | 押し出し"},
        {"PUL", true, ""},
        {"PULL", false, "断面パラメータが未設定 | 押し出し"},
    };
    for (const auto& c : cases) {
        // A fresh shape for each case: its destruction empties the error chain, so no case sees
        // the failure of the one before.
        QWPull pull;
        pull.tagText.SetText(c.tag);
        if (c.withVertex) pull.AddVertex(1, 2, 0);
        EXPECT_EQ(FailureOf(pull), c.failure) << c.tag;
    }
    QWPull padded;
    padded.tagText.SetText("PUL");
    padded.AddVertex(0, 0, 0);
    EXPECT_EQ(Lines(scripttest::Text(padded))[0], "PUL ");
}

TEST(ScriptShapes, PartialSettingNeedsAFileName) {
    QWPull pull;
    pull.AddVertex(0, 0, 0);
    QWPartialWrap unnamed;
    pull.AddPartialWrap(unnamed);
    EXPECT_EQ(FailureOf(pull), "テクスチャファイル名が未設定 | 押し出し");
}

} // namespace
