// Symbols and door masters. A symbol is a small plan drawing of rectangles, lines and arcs whose
// points are parametric (a multiple of the placement width plus an offset), so one symbol can
// be placed at any point, width, angle and side. A door master is the catalogue record of a
// fitting that doors refer to. Archives can name these classes; no document of the plug-in
// holds them.
#pragma once

#include "polyplug/geometry.h"

#include <classlib/object.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dxf {
class CDxfFile;
}

namespace polyplug {

class mdSymbolPoint : public classlib::CObject {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    mdSymbolPoint() = default;
    mdSymbolPoint(const mdSymbolPoint&) = default;
    mdSymbolPoint& operator=(const mdSymbolPoint&) = default;
    void Serialize(classlib::CArchive& ar) override;
    // The plan point for base B, width w, turn t (radians) and mirror flag m.
    mdPoint Place(const mdPoint& base, double width, double turn, int mirror) const;

    double xFactor = 0, xOffset = 0, yFactor = 0, yOffset = 0;
};

class mdSymbolLine : public classlib::CObject {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    mdSymbolLine() = default;
    mdSymbolLine(const mdSymbolLine&) = default;
    mdSymbolLine& operator=(const mdSymbolLine&) = default;
    void Serialize(classlib::CArchive& ar) override;
    void GetPoints(mdPoint& start, mdPoint& end, const mdPoint& base, double width, double turn,
                   int mirror) const;
    virtual void ExportDxf(dxf::CDxfFile* file, const mdTransform2D* xform, const mdPoint& base,
                           double width, double turn, int mirror, int layer) const;

    std::uint8_t lineStyle = 0, lineWidth = 0;
    std::uint32_t color = 0;
    mdSymbolPoint start, end;
};

class mdSymbolRect : public classlib::CObject {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    mdSymbolRect() = default;
    mdSymbolRect(const mdSymbolRect&) = default;
    mdSymbolRect& operator=(const mdSymbolRect&) = default;
    void Serialize(classlib::CArchive& ar) override;
    void GetCorners(mdPoint out[4], const mdPoint& base, double width, double turn,
                    int mirror) const;
    virtual void ExportDxf(dxf::CDxfFile* file, const mdTransform2D* xform, const mdPoint& base,
                           double width, double turn, int mirror, int layer) const;

    std::uint8_t lineStyle = 0, lineWidth = 0;
    std::uint32_t lineColor = 0;
    std::uint8_t fillKind = 0, fill2 = 0;
    std::uint32_t fillColor = 0;
    mdSymbolPoint corners[4];
};

class mdSymbolArc : public classlib::CObject {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    mdSymbolArc() = default;
    mdSymbolArc(const mdSymbolArc&) = default;
    mdSymbolArc& operator=(const mdSymbolArc&) = default;
    void Serialize(classlib::CArchive& ar) override;
    void GetGeometry(mdPoint& centre, mdPoint& box1, mdPoint& box2, mdPoint& first, mdPoint& second,
                     const mdPoint& base, double width, double turn, int mirror) const;
    // Needs a transform: every exported point is mapped through it.
    virtual void ExportDxf(dxf::CDxfFile* file, const mdTransform2D* xform, const mdPoint& base,
                           double width, double turn, int mirror, int layer) const;

    std::uint8_t lineStyle = 0, lineWidth = 0;
    std::uint32_t color = 0;
    mdSymbolPoint centre;
    double radiusFactor = 0, startAngle = 0, endAngle = 0;
};

class mdSymbol : public classlib::CObject {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    mdSymbol() = default;
    mdSymbol(const mdSymbol&) = default;
    // The name, the four reference points as object records, then the rectangle, line and arc
    // arrays as counts and fixed-size element images.
    void Serialize(classlib::CArchive& ar) override;
    virtual mdSymbol* Clone() const { return new mdSymbol(*this); }
    virtual void ExportDxf(dxf::CDxfFile* file, const mdTransform2D* xform, const mdPoint& base,
                           double width, double turn, int mirror, int layer) const;

    std::string name;
    mdSymbolPoint references[4];
    std::vector<mdSymbolRect> rects;
    std::vector<mdSymbolLine> lines;
    std::vector<mdSymbolArc> arcs;
};

class mdDoorMaster : public classlib::CObject {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    mdDoorMaster() = default;
    // Every field but text 1 and text 2.
    mdDoorMaster(const mdDoorMaster& o);
    mdDoorMaster& operator=(const mdDoorMaster&) = delete;
    void Serialize(classlib::CArchive& ar) override;
    virtual mdDoorMaster* Clone() const { return new mdDoorMaster(*this); }

    std::string text1, text2;
    std::string name;
    std::int32_t int1 = 0;
    double values[4] = {};
    mdRect rect;
    std::int32_t int2 = 0;
    std::string pair1[2], pair2[2];
    std::int32_t int3 = 0;
    double value5 = 0;
    std::int32_t cache1 = -1, cache2 = -1;
    float floats[12] = {};
};

// The owning arrays: a 32-bit count, then every element as an object record.
class mdSymbolArray : public classlib::CObject {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    void Serialize(classlib::CArchive& ar) override;
    std::vector<std::unique_ptr<mdSymbol>> items;
};

class mdDoorMasterArray : public classlib::CObject {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    void Serialize(classlib::CArchive& ar) override;
    std::vector<std::unique_ptr<mdDoorMaster>> items;
};

} // namespace polyplug
