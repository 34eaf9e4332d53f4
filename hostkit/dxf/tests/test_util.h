/*
 * Gives tests the DXF text that an entity or a whole drawing writes, and builds the text to
 * expect. The body passed to EntitiesSection must end its last line itself, as the output of Crlf
 * does.
 */
#pragma once

#include <dxf/dxf_file.h>
#include <dxf/output_file.h>
#include <dxf/primitive.h>

#include <initializer_list>
#include <string>

namespace dxftest {

// Lines joined with CR LF, each line ended.
inline std::string Crlf(std::initializer_list<const char*> lines) {
    std::string s;
    for (const char* l : lines) {
        s += l;
        s += "\r\n";
    }
    return s;
}

inline std::string DxfOf(dxf::CDxfPrimitive& e) {
    dxf::StringOutputFile f;
    e.WriteDxf(f);
    return f.data();
}

inline std::string DxfOf(dxf::CDxfFile& doc) {
    dxf::StringOutputFile f;
    doc.WriteDxf(f);
    return f.data();
}

inline std::string EntitiesSection(const std::string& body) {
    return Crlf({"  0", "SECTION", "  2", "ENTITIES"}) + body +
           Crlf({"  0", "ENDSEC", "  0", "EOF"});
}

} // namespace dxftest
