// Measuring and drawing the library's texts in its fixed Japanese Gothic face.
//
// Extents are computed from the face's fixed cell: every character is half a cell wide per
// code-page byte (a double-byte character takes a full cell) and one cell high. Extents feed the
// drawing files (DXF extents, JW_CAD baselines), so they must not depend on which fonts happen to
// be installed on the machine that writes them.
#pragma once

#include <QFont>

#include <string>

namespace dxf::detail {

extern const char* const kTextFaceName; // "ＭＳ ゴシック"

struct TextExtent {
    double cx;
    double cy;
};

// fontHeight is the requested font height: 0 asks for the default height, a negative height is
// read as a character height.
TextExtent MeasureText(const std::string& utf8, int fontHeight);
QFont TextFont(int pixelHeight);

} // namespace dxf::detail
