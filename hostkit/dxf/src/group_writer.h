// DXF group output: a code right-aligned in three columns and its value, each line ending in
// CR LF. Text values are written in the system code page.
#pragma once

#include "dxf/output_file.h"
#include "dxf/vector.h"

#include <string>
#include <string_view>

namespace dxf::detail {

// Raw value line, already in file bytes.
void WriteGroupRaw(OutputFile& f, int code, std::string_view value);
// A UTF-8 text value, converted to the code page; line ends inside it would break the file, so
// CR, LF and Ctrl-Z are written as blanks.
void WriteGroupText(OutputFile& f, int code, std::string_view utf8);
void WriteGroupReal(OutputFile& f, int code, double v); // "%.6lf"
void WriteGroupInt6(OutputFile& f, int code, int v);    // "%6d"
void WriteGroupInt(OutputFile& f, int code, int v);     // "%d"
// Codes base, base + 10, base + 20 with x, y, z ("%.6lf").
void WriteGroupPoint(OutputFile& f, int baseCode, const CVector& p);

std::string FormatInt6(int v);

} // namespace dxf::detail
