// CDxfText: the TEXT entity, a single line of text in the library's fixed Japanese Gothic face.
#pragma once

#include "dxf/primitive.h"

namespace dxf {

class CDxfText : public CDxfPrimitive {
public:
    CDxfText() { m_typeName = "TEXT"; }
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    const CVector& GetInsertionPoint() const { return m_insertionPoint; }
    const CVector& GetAlignPoint() const { return m_alignPoint; }
    double GetHeight() const { return m_height; }
    double GetRotation() const { return m_rotation; }
    int GetHAlign() const { return m_hAlign; }
    int GetVAlign() const { return m_vAlign; }
    const std::string& GetText() const { return m_text; }
    // Length in bytes of the system code page, as the drawing files count it.
    int GetTextLength() const;

    void SetInsertionPoint(const CVector& v) { m_insertionPoint = v; }
    void SetAlignPoint(const CVector& v) { m_alignPoint = v; }
    void SetHeight(double h) { m_height = h; }
    void SetRotation(double degrees) { m_rotation = degrees; }
    // 0 left, 1 centre, 2 right, 3 aligned, 4 middle, 5 fit
    void SetHAlign(int a) { m_hAlign = a; }
    // 0 baseline, 1 bottom, 2 middle, 3 top
    void SetVAlign(int a) { m_vAlign = a; }
    void SetText(std::string_view utf8) { m_text = utf8; }

    void UpdateExtents() override;
    // Every placement measures and writes each byte of the text: sixteen bytes weigh as much
    // as a point, which a binary record holds as two doubles.
    long long MeasureCost() const override {
        return 1 + static_cast<long long>(m_text.size() / 16);
    }
    void WriteBinary(OutputFile& file, const LayerList& layers, const ColorList& colors) override;
    void WriteDxf(OutputFile& file) override;
    void Draw(QPainter& dc) override;
    std::unique_ptr<CDxfPrimitive> Clone() const override;

    // How the transform shows the text: the angle of its x axis in degrees and the device
    // height, clamped to 1 … 16384.
    struct DeviceFrame {
        double axisAngle;
        double height;
    };
    DeviceFrame GetDeviceFrame() const;

protected:
    void SerializeMembers(classlib::CArchive& ar) override;

private:
    CVector m_insertionPoint;
    CVector m_alignPoint;
    double m_height = 0.0;
    double m_rotation = 0.0;
    int m_hAlign = 0;
    int m_vAlign = 0;
    std::string m_text;
};

} // namespace dxf
