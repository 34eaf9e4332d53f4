// hostkit_dxf: DXF and JW_CAD drawing files as documents of entities and blocks, with the
// vector and matrix mathematics they are placed with. A CDxfFile reads DXF text and JW_CAD
// files and writes DXF text, JW_CAD files and the tagged binary drawing file; its entities
// measure and draw themselves through a QPainter, wide styled lines through CStyledLineDrawer.
// Shared by Hostkit's line-drawing output and the polygon plug-in; documents and entities
// archive themselves with the class library's serializer.
//
// Text is UTF-8 in memory; files hold the system code page (CP932), or UTF-8 for DXF text of
// version 1021 and later. Characters CP932 cannot hold travel in DXF text as "\U+XXXX" escapes;
// the DXF writer declares the code page in the header ($DWGCODEPAGE ANSI_932).
#pragma once

#include "dxf/arc.h"
#include "dxf/block.h"
#include "dxf/circle.h"
#include "dxf/colors.h"
#include "dxf/dimension.h"
#include "dxf/double_rect.h"
#include "dxf/dxf_file.h"
#include "dxf/ellipse.h"
#include "dxf/insert.h"
#include "dxf/line.h"
#include "dxf/matrix.h"
#include "dxf/output_file.h"
#include "dxf/point.h"
#include "dxf/polyline.h"
#include "dxf/primitive.h"
#include "dxf/primitive_array.h"
#include "dxf/solid.h"
#include "dxf/styled_line_drawer.h"
#include "dxf/text.h"
#include "dxf/vector.h"
