// DXF and JW_CAD drawings read into the open document's drawing: lines, arcs, circles, points
// and polylines become open outlines, solids and traces filled polygons, texts text primitives,
// and block references and dimensions their expanded contents, all on the import layer.
#pragma once

#include <polyplug/geometry.h>

#include <string>

namespace dxf {
class CDxfPrimitiveArray;
}

namespace polyplug {

// 1 when the library read the file, 0 otherwise (also without an open document).
int ReadDxfIntoDrawing(const std::string& path);
int ReadJwCadIntoDrawing(const std::string& path);
void ImportDxfEntities(const dxf::CDxfPrimitiveArray& entities, const mdTransform2D& transform);

// Windows colours by the entity's colour number masked with 15.
std::uint32_t DxfImportColor(int colorNumber);

} // namespace polyplug
