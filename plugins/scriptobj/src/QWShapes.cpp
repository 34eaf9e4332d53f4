/*
 * Writes the shapes of a part: a record common to primitive shapes, then the data of a mesh or an
 * extrusion. The common record carries tag, name, placement, color and either one texture setting
 * or a list of partial ones, followed by optional lock masks and data blocks. Mesh and extrusion
 * wrap their output in their own name, so a failure inside adds that name to the error chain.
 * Checks run during writing, so output may already have gone to the stream when one of them
 * throws.
 */
#include "scriptobj/QWShapes.h"

#include "scriptobj/QWStream.h"

namespace scriptobj {

// Repeats the tag for each block and writes no total. The signed id goes out as its unsigned
// pattern, so -5 becomes 4294967291.
void WriteBlocks(QWStream& s, const char* tag, const Blocks& blocks) {
    for (const auto& [id, bytes] : blocks) {
        s.WriteTag(tag);
        s.WriteUInt32(static_cast<uint32_t>(id));
        s.WriteBlob(reinterpret_cast<const uint8_t*>(bytes.data()),
                    static_cast<uint32_t>(bytes.size()));
    }
}

// Kind 'D' has a short form of three letters in all. Other kinds write the full setting, where
// withValues45 decides whether the last two floats follow.
void QWTextureParam::WriteMapping(QWStream& s, bool withValues45) {
    s.WriteChar(mappingKind);
    if (mappingKind == 'D') {
        s.WriteChar(letter4);
        s.WriteChar(letter5);
        return;
    }
    s.WriteChar(letter2);
    s.WriteChar(letter3);
    s.WriteFloat(value1);
    s.WriteFloat(value2);
    s.WriteChar(letter4);
    s.WriteChar(letter5);
    s.WriteChar(letter6);
    s.WriteFloat(value3);
    if (withValues45) {
        s.WriteFloat(value4);
        s.WriteFloat(value5);
    }
}

void QWTextureParam::Write(QWStream& s) {
    WriteMapping(s, true);
    WriteBlocks(s, "TXDV", blocks);
}

void QWPartialWrap::SetTexture(int16_t aNumber, const char* fileName) {
    number = aNumber;
    textureFile.SetText(fileName);
}

// The file name is required: an empty one raises an error before anything of this setting is
// written.
void QWPartialWrap::Write(QWStream& s) {
    if (textureFile.GetLength() == 0) RaiseScriptError("テクスチャファイル名が未設定");
    s.WriteString(textureFile.bytes());
    s.WriteInt16(number);
    // A partial setting stops after value 3 and carries no blocks.
    WriteMapping(s, false);
}

void QWPrimitiveShape::WriteShapeRecord(QWStream& s) {
    const std::string& tag = tagText.bytes();
    // A tag takes exactly four characters in the script, so shorter ones are padded with spaces
    // ("PUL" becomes "PUL ") and empty or longer ones are refused.
    if (tag.empty() || tag.size() > 4) RaiseScriptError("タグが不正");
    std::string padded = tag + std::string(4 - tag.size(), ' ');
    s.WriteTag(padded.c_str());
    s.WriteString(name_.bytes());
    for (const QWCoord* c : {&position, &rotation, &size}) {
        s.WriteFloat(c->x);
        s.WriteFloat(c->y);
        s.WriteFloat(c->z);
    }
    s.WriteInt16(colorIndex);
    if (!partialWraps.empty()) {
        // The -2 stands where the texture index would be and announces a counted list of partial
        // settings. The shape's own textureIndex and mapping are then not written.
        s.WriteInt16(-2);
        s.WriteUInt16(static_cast<uint16_t>(partialWraps.size()));
        for (auto& w : partialWraps) w.Write(s);
    } else {
        s.WriteInt16(textureIndex);
        // A negative index means no texture, and no mapping follows it.
        if (textureIndex >= 0) QWTextureParam::Write(s);
    }
    if (lockMask1 || lockMask2 || lockMask3) {
        s.WriteTag("LCKS");
        // The low three bits go out inverted: a mask of 5 (101) is written as 2 (010), and 0 as 7.
        // One nonzero mask is enough for all three to be written.
        for (uint32_t m : {lockMask1, lockMask2, lockMask3}) s.WriteUInt16(uint16_t(~m & 7));
    }
    WriteBlocks(s, "SHDV", shapeBlocks);
}

// The normal indexes carry no count of their own, so there must be none at all or exactly as many
// as vertex indexes.
void QWFace::Write(QWStream& s) {
    s.WriteUInt16(static_cast<uint16_t>(vertexIndexes.size()));
    if (!normalIndexes.empty() && normalIndexes.size() != vertexIndexes.size())
        RaiseScriptError("ポリゴンの頂点座標の数と法線ベクトルの数が一致しない");
    for (uint16_t i : vertexIndexes) s.WriteUInt16(i);
    for (uint16_t i : normalIndexes) s.WriteUInt16(i);
    s.WriteUInt8(flag);
}

// With mapping kind 'D' a textured mesh stores one coordinate pair per vertex, which Write puts
// beside the position.
QWMesh::QWMesh() {
    tagText.SetBytes("POLY");
    name_.SetBytes(Cp("多角形パッチ"));
    mappingKind = 'D';
}

QWMesh::QWMesh(const QWMesh& other) = default;

std::unique_ptr<QWPrimitiveShape> QWMesh::Clone() const { return std::make_unique<QWMesh>(*this); }

int QWMesh::AddVertex(float x, float y, float z) {
    vertices.emplace_back(x, y, z);
    return int(vertices.size()) - 1;
}

// Stores the direction at unit length: (0, 0, 2) becomes (0, 0, 1). Returns the index that a face
// uses to refer to it.
int QWMesh::AddNormal(float x, float y, float z) {
    QWCoord n(x, y, z);
    n.Normalize();
    normals.push_back(n);
    return int(normals.size()) - 1;
}

// Coordinates pair with vertices by position: entry i belongs to vertex i. The third component is
// only filler and is not written.
int QWMesh::AddTexCoord(float u, float v) {
    texCoords.emplace_back(u, v, 0.0f);
    return int(texCoords.size()) - 1;
}

// Both arrays must hold at least count entries. A null normalIdx gives a face without normals.
void QWMesh::AddPolygon(uint16_t count, const uint16_t* vertexIdx, const uint16_t* normalIdx) {
    QWFace face;
    for (uint16_t i = 0; i < count; ++i) {
        face.vertexIndexes.push_back(vertexIdx[i]);
        if (normalIdx) face.normalIndexes.push_back(normalIdx[i]);
    }
    AddFace(face);
}

// Empties the geometry only; name, tag, color and texture settings stay.
void QWMesh::Clear() {
    vertices.clear();
    normals.clear();
    texCoords.clear();
    faces.clear();
}

// The texture index has to be settled before WriteShapeRecord, because that call already writes
// it. With four vertices, three coordinate pairs and index 2, the record says -1 and the vertices
// go out as bare positions.
void QWMesh::Write(QWStream& s) {
    WriteWrapped(name_.bytes(), true, [&] {
        // The one repair made while writing: coordinates that do not match the vertices are
        // dropped with the texture, and the mesh keeps that.
        if (textureIndex >= 0 && mappingKind == 'D' && texCoords.size() != vertices.size())
            textureIndex = -1;
        WriteShapeRecord(s);
        if (vertices.size() > kMaxMeshVertices) RaiseScriptError("頂点数が範囲外");
        s.WriteUInt16(static_cast<uint16_t>(vertices.size()));
        bool withUv = textureIndex >= 0 && mappingKind == 'D';
        if (withUv && texCoords.size() != vertices.size())
            RaiseScriptError("頂点座標の数とテクスチャ座標値の数が一致しない");
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            s.WriteFloat(vertices[i].x);
            s.WriteFloat(vertices[i].y);
            s.WriteFloat(vertices[i].z);
            if (withUv) {
                s.WriteFloat(texCoords[i].x);
                s.WriteFloat(texCoords[i].y);
            }
        }
        s.WriteUInt16(static_cast<uint16_t>(normals.size()));
        for (const auto& n : normals) {
            s.WriteFloat(n.x);
            s.WriteFloat(n.y);
            s.WriteFloat(n.z);
        }
        s.WriteUInt16(static_cast<uint16_t>(faces.size()));
        for (auto& f : faces) f.Write(s);
        s.WriteChar(optionC);
        s.WriteChar(optionS);
    });
}

void QWSectionParam::AddVertex(float x, float y, int attribute) {
    QWSectionVertex v;
    v.point = {x, y, 0.0f};
    v.SetAttribute(attribute);
    sectionVertices.push_back(v);
}

// An extrusion needs a section, so an empty vertex list raises an error instead of writing a count
// of 0.
void QWSectionParam::Write(QWStream& s) {
    if (sectionVertices.empty()) RaiseScriptError("断面パラメータが未設定");
    s.WriteUInt16(static_cast<uint16_t>(sectionVertices.size()));
    for (const auto& v : sectionVertices) {
        s.WriteFloat(v.point.x);
        s.WriteFloat(v.point.y);
        s.WriteChar(v.attribute);
    }
}

QWPull::QWPull() {
    tagText.SetBytes("PULL");
    name_.SetBytes(Cp("押し出し"));
}

QWPull::QWPull(const QWPull& other) = default;

std::unique_ptr<QWPrimitiveShape> QWPull::Clone() const { return std::make_unique<QWPull>(*this); }

void QWPull::Write(QWStream& s) {
    WriteWrapped(name_.bytes(), true, [&] {
        WriteShapeRecord(s);
        s.WriteChar(modeLetter);
        QWSectionParam::Write(s);
    });
}

} // namespace scriptobj
