/*
 * Formats DXF groups as a code line and a value line. The text, real and integer writers turn
 * their value into file bytes and pass it to WriteGroupRaw, while WriteGroupPoint joins its three
 * groups itself and sends them in one write.
 */
#include "group_writer.h"

#include "text_codec.h"

#include <cstdio>

namespace dxf::detail {

namespace {
std::string CodeLine(int code) {
    char buf[16];
    // Three is the least width: 2 is padded with two blanks, and 1001 keeps its four digits.
    std::snprintf(buf, sizeof buf, "%3d\r\n", code);
    return buf;
}
} // namespace

std::string FormatInt6(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%6d", v);
    return buf;
}

void WriteGroupRaw(OutputFile& f, int code, std::string_view value) {
    std::string s = CodeLine(code);
    s.append(value);
    s.append("\r\n");
    f.Write(s);
}

void WriteGroupText(OutputFile& f, int code, std::string_view utf8) {
    std::string v = ToCodePageEscaped(utf8);
    // Runs on the converted bytes, so what is tested is what goes to the file.
    for (char& c : v)
        if (c == '\r' || c == '\n' || c == '\x1a')
            c = ' ';
    WriteGroupRaw(f, code, v);
}

void WriteGroupReal(OutputFile& f, int code, double v) {
    WriteGroupRaw(f, code, FormatFixed6(v));
}

void WriteGroupInt6(OutputFile& f, int code, int v) {
    WriteGroupRaw(f, code, FormatInt6(v));
}

void WriteGroupInt(OutputFile& f, int code, int v) {
    WriteGroupRaw(f, code, std::to_string(v));
}

void WriteGroupPoint(OutputFile& f, int baseCode, const CVector& p) {
    std::string s = CodeLine(baseCode) + FormatFixed6(p.GetX()) + "\r\n";
    s += CodeLine(baseCode + 10) + FormatFixed6(p.GetY()) + "\r\n";
    s += CodeLine(baseCode + 20) + FormatFixed6(p.GetZ()) + "\r\n";
    f.Write(s);
}

} // namespace dxf::detail
