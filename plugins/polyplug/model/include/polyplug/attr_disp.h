// How a part symbol labels itself: which two of its attribute texts show, in which font, size,
// style and colour, at the part's centre or its upper-left corner, and how the second text
// follows the first. Embedded in every part and stored inside its record.
#pragma once

#include "polyplug/geometry.h"

#include <classlib/object.h>

#include <cstdint>
#include <string>

class QFont;
class QPainter;

namespace dxf {
class CDxfFile;
}

namespace polyplug {

class mdViewport;

class mdAttrDisp : public classlib::CObject {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    mdAttrDisp() = default;
    mdAttrDisp(const mdAttrDisp&) = default;
    mdAttrDisp& operator=(const mdAttrDisp&) = default;

    // Version 1, text, display 1 and 2, font name, size, style, colour, position, reserved,
    // joining mode.
    void Serialize(classlib::CArchive& ar) override;
    virtual mdAttrDisp* Clone() const { return new mdAttrDisp(*this); }
    // As a new one, but with size 315.
    virtual void ResetToDefault();
    virtual void ExportDxf(dxf::CDxfFile* file, const mdTransform2D* xform, double angle,
                           const mdPoint frame[9], const std::string& text1,
                           const std::string& text2, int layer) const;

    bool HasDisplay() const { return m_display1 != 0 || m_display2 != 0; }
    std::uint32_t SelectTextColor(QPainter* dc, bool faded) const;
    bool MakeFont(QFont& font, double height, double angle) const;
    void Draw(const mdViewport& vp, QPainter* dc, bool faded, double angle, const mdPoint frame[9],
              const std::string& text1, const std::string& text2) const;
    void CalcTextBox(mdRect& out, const mdPoint& anchor, double angle, int alignment,
                     const std::string& text) const;
    void CalcBounds(mdRect& rect, double angle, const mdPoint frame[9], const std::string& text1,
                    const std::string& text2) const;

    std::string m_text;
    std::int32_t m_display1 = 0;
    std::int32_t m_display2 = 0;
    std::string m_fontName = "ＭＳ Ｐゴシック";
    double m_size = 3.15;
    std::uint8_t m_style = 0;
    std::uint32_t m_color = 0;
    std::int32_t m_position = 0;
    std::int32_t m_reserved = 0;
    std::int32_t m_joinMode = 0;

private:
    struct Line {
        mdPoint anchor;
        int alignment; // 33 bottom centre, 1 top centre, 0 left top
        std::string text;
    };
    // The label's lines: one or two, placed as the position and joining mode say.
    int Lines(Line out[2], double angle, const mdPoint frame[9], const std::string& text1,
              const std::string& text2) const;
};

} // namespace polyplug
