// The shapes a part carries: texture settings, polygon meshes ("POLY") and extrusions ("PULL").
//
// Record layouts (each value through QWStream):
//   shape record   tag (tag text padded to 4), String name, 9 Float (position, rotation, size),
//                  Int16 colour index, then either Int16 -2 + UInt16 count + partial settings,
//                  or Int16 texture index (+ texture-setting record when it is 0 or more);
//                  "LCKS" + 3 UInt16 (~mask & 7) when a lock mask is set; "SHDV" UInt32 id Blob
//                  per extension block.
//   texture setting  Char kind; "D": Char l4, Char l5; else Char l2, l3, Float v1, v2, Char l4,
//                  l5, l6, Float v3, v4, v5; then "TXDV" UInt32 id Blob per block.
//   mesh           shape record, UInt16 vertex count, per vertex Float x y z (+ Float u v when
//                  per-vertex texture coordinates are written), UInt16 normal count + Float x y z
//                  each, UInt16 face count + faces, Char option C, Char option S.
//   face           UInt16 index count, the vertex indexes, the normal indexes when the face has
//                  them (there is no marker: a reader knows from the mesh having normals),
//                  UInt8 flag.
//   extrusion      shape record, Char mode letter, UInt16 section count, per point Float x y
//                  and Char attribute.
#pragma once

#include "scriptobj/QWCore.h"

#include <map>
#include <memory>
#include <vector>

namespace scriptobj {

using Blocks = std::map<int32_t, std::string>; // extension blocks by id, in signed order

void WriteBlocks(QWStream& s, const char* tag, const Blocks& blocks);

class QWTextureParam : public virtual QWScriptObject {
public:
    char mappingKind = 'P';
    char letter2 = 'X', letter3 = 'T';
    float value1 = 1.0f, value2 = 1.0f;
    char letter4 = 'M', letter5 = 'N', letter6 = 'N';
    float value3 = 0, value4 = 0, value5 = 0;
    Blocks blocks;

    void Write(QWStream& stream) override; // the texture-setting record

protected:
    void WriteMapping(QWStream& stream, bool withValues45);
};

class QWPartialWrap : public QWTextureParam {
public:
    QWString textureFile;
    int16_t number = 0;
    virtual void SetTexture(int16_t aNumber, const char* fileName);
    void Write(QWStream& stream) override;
};

class QWPrimitiveShape : public QWTextureParam {
public:
    QWString tagText;
    QWCoord position, rotation, size{1, 1, 1};
    int16_t colorIndex = -1;
    int16_t textureIndex = -1;
    char modeLetter = 'N';
    std::vector<QWPartialWrap> partialWraps;
    uint32_t lockMask1 = 0, lockMask2 = 0, lockMask3 = 0;
    Blocks shapeBlocks;

    virtual void SetPosition(float x, float y, float z) { position = {x, y, z}; }
    virtual void SetRotation(float x, float y, float z) { rotation = {x, y, z}; }
    virtual void SetSize(float x, float y, float z) { size = {x, y, z}; }
    virtual void SetColorIndex(int16_t value) { colorIndex = value; }
    virtual void SetTextureIndex(int16_t value) { textureIndex = value; }
    virtual void AddPartialWrap(const QWPartialWrap& setting) { partialWraps.push_back(setting); }
    virtual void ClearPartialWraps() { partialWraps.clear(); }
    virtual std::unique_ptr<QWPrimitiveShape> Clone() const = 0;

protected:
    // The common beginning of every shape record.
    void WriteShapeRecord(QWStream& stream);
};

class QWFace : public QWScriptObject {
public:
    std::vector<uint16_t> vertexIndexes;
    std::vector<uint16_t> normalIndexes;
    uint8_t flag = 0;

    virtual void AddVertexIndex(uint16_t index) { vertexIndexes.push_back(index); }
    virtual void AddNormalIndex(uint16_t index) { normalIndexes.push_back(index); }
    virtual void AddIndex(uint16_t index) {
        vertexIndexes.push_back(index);
        normalIndexes.push_back(index);
    }
    virtual void SetFlag(uint8_t value) { flag = value; }
    void Write(QWStream& stream) override;
};

// The most vertices a mesh record may hold.
constexpr std::size_t kMaxMeshVertices = 32000;

class QWMesh : public QWPrimitiveShape {
public:
    QWMesh();
    QWMesh(const QWMesh& other);
    QWMesh& operator=(const QWMesh&) = delete;

    std::vector<QWCoord> vertices, normals, texCoords;
    std::vector<QWFace> faces;
    char optionC = 'N', optionS = 'N';

    void AddPartialWrap(const QWPartialWrap&) override {} // meshes take no partial settings
    std::unique_ptr<QWPrimitiveShape> Clone() const override;
    virtual int AddVertex(float x, float y, float z);
    virtual int AddNormal(float x, float y, float z);
    virtual int AddTexCoord(float u, float v);
    virtual void AddPolygon(uint16_t count, const uint16_t* vertexIdx, const uint16_t* normalIdx);
    virtual void AddFace(const QWFace& face) { faces.push_back(face); }
    virtual void Clear();
    virtual void SetOptionC(int flag) { optionC = flag ? 'C' : 'N'; }
    virtual void SetOptionS(int flag) { optionS = flag ? 'S' : 'N'; }
    bool IsValid() const override { return vertices.size() >= 3; }
    void Write(QWStream& stream) override;
};

struct QWSectionVertex {
    char attribute = 'N';
    QWCoord point;
    void SetAttribute(int flag) { attribute = flag ? 'S' : 'N'; }
};

class QWSectionParam : public virtual QWScriptObject {
public:
    std::vector<QWSectionVertex> sectionVertices;
    virtual void AddVertex(float x, float y, int attribute);
    virtual void Clear() { sectionVertices.clear(); }
    void Write(QWStream& stream) override; // the section record
};

class QWPull : public QWPrimitiveShape, public QWSectionParam {
public:
    QWPull();
    QWPull(const QWPull& other);
    QWPull& operator=(const QWPull&) = delete;

    virtual void SetModeFlag(int flag) { modeLetter = flag ? 'S' : 'N'; }
    std::unique_ptr<QWPrimitiveShape> Clone() const override;
    void Write(QWStream& stream) override;
    bool IsValid() const override { return true; }
};

} // namespace scriptobj
