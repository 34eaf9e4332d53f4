// Parts of a script (QWFrame) with their motions (QWActionUnit, QWActionParam), and sensors.
//
// "PART" record: "PART", String name, 9 Float (position, rotation, scale); "SHWP" Char 'N' when
// hidden; "LCKP" 3 UInt16 (~mask & 7) when locked; "LYRL" Char 'Y' for a layer part; "GRDP" and
// the three grid lists (UInt16 count + Floats each) when any is set; "PMID" 2 Int32; "TCDN"
// Int32; "PTPL" Int32; "DVBL" UInt32 id Blob per block (signed id order); "ENVM" 4 Int32;
// UInt16 shape count and the shapes; "SPRM" when either list has values; the motion; UInt16
// child count and the children.
#pragma once

#include "scriptobj/QWShapes.h"

namespace scriptobj {

class QWActionParam : public QWScriptObject {
public:
    float parameter = 1.0f;
    QWCoord position, rotation, scale{1, 1, 1};
    virtual void SetParameter(float value) { parameter = value; }
    virtual void SetPosition(float x, float y, float z) { position = {x, y, z}; }
    virtual void SetRotation(float x, float y, float z) { rotation = {x, y, z}; }
    virtual void SetScale(float x, float y, float z) { scale = {x, y, z}; }
    void Write(QWStream& stream) override; // ten Floats
};

class QWActionUnit : public QWScriptObject {
public:
    int16_t type = 3;
    uint16_t option = 1;
    std::vector<QWActionParam> params;
    QWString texts[4];

    virtual void AddParam(const QWActionParam& param) { params.push_back(param); }
    virtual void ClearParams() { params.clear(); }
    virtual void SetType(int16_t value) { type = value; }
    virtual void SetOption(uint16_t value) { option = value; }
    // Kinds 10 to 13 set texts 1 to 4; other kinds are ignored.
    virtual void SetText(int kind, const char* text);
    void Write(QWStream& stream) override; // nothing at all without key values
};

class QWSensorUnit : public QWScriptObject {
public:
    QWCoord position, size{1, 1, 1};
    int16_t sensorCode = 0;
    virtual void SetPosition(float x, float y, float z) { position = {x, y, z}; }
    virtual void SetSize(float x, float y, float z) { size = {x, y, z}; }
    void Write(QWStream& stream) override;
};

class QWFrame : public QWScriptObject {
public:
    QWFrame() = default;
    QWFrame(const QWFrame& other);
    QWFrame& operator=(const QWFrame& other);

    QWCoord position, rotation, scale{1, 1, 1};
    std::unique_ptr<QWActionUnit> action;
    std::vector<std::unique_ptr<QWPrimitiveShape>> shapes;
    std::vector<std::unique_ptr<QWFrame>> children;
    std::vector<uint16_t> sprmValues1, sprmValues2;
    std::vector<float> gridValues[3];
    uint32_t lockMasks[3] = {0, 0, 0};
    int32_t shown = 1;
    int32_t layerFlag = 0;
    int32_t pmid1 = 0, pmid2 = 0;
    int32_t tcdn = 0;
    int32_t ptpl = 0;
    Blocks blocks;
    // Header-level blocks of the part (written as HDBL after the part's own).
    Blocks headerBlocks;
    int32_t envMapIndex = -1;

    virtual void SetPosition(float x, float y, float z) { position = {x, y, z}; }
    virtual void SetRotation(float x, float y, float z) { rotation = {x, y, z}; }
    virtual void SetScale(float x, float y, float z) { scale = {x, y, z}; }
    // Appends a clone of shape; nonzero when one was appended.
    virtual int AddShape(const QWPrimitiveShape& shape);
    // Appends a clone of frame (named "新規パーツ" first when unnamed); not this frame itself.
    virtual void AddChild(QWFrame& frame);
    virtual void SetAction(const QWActionUnit* unit);
    virtual void ClearAction() { action.reset(); }
    virtual void AddSprmValue1(uint16_t value) { sprmValues1.push_back(value); }
    virtual void AddSprmValue2(uint16_t value) { sprmValues2.push_back(value); }
    virtual void ClearSprmValues() {
        sprmValues1.clear();
        sprmValues2.clear();
    }
    virtual std::unique_ptr<QWFrame> Clone() const;
    void ClearShapes() { shapes.clear(); }
    void ClearChildren() { children.clear(); }
    void RemoveInvalidShapes();
    void SetBlock(uint32_t id, std::string bytes) { blocks[int32_t(id)] = std::move(bytes); }

    void Write(QWStream& stream) override;
};

// Gives an unnamed object the default name (CP932); used by the Add operations.
void NameIfUnnamed(QWScriptObject& object, const std::string& defaultName);

// Writes three float lists as UInt16 count + Floats each, when their 16-bit counts sum to
// anything; returns whether it wrote (the tag is the caller's).
bool HasGridValues(const std::vector<float> (&lists)[3]);
void WriteGridValues(QWStream& s, const std::vector<float> (&lists)[3]);
void WriteEnvironmentMap(QWStream& s, int32_t index);

} // namespace scriptobj
