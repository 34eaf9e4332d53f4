/*
 * Shared helpers that turn script output into UTF-8 strings and lines which tests can compare with
 * literals. They are inline so that several test files can include them.
 */
#pragma once

#include "scriptobj/scriptobj.h"
#include "tlos/acp.h"
#include "tlos/atomic_file.h"
#include "tlos/paths.h"

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>
#include <sstream>

namespace scripttest {

inline std::string U(const std::string& cp932) { return acp::Decode(cp932); }

// The lines of a text-mode script, each of which must end in CR LF.
inline std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find("\r\n", pos);
        EXPECT_NE(end, std::string::npos) << "line without CR LF at " << pos;
        // Without the break, a missing line end would leave pos without a usable next position.
        if (end == std::string::npos) break;
        out.push_back(acp::Decode(bytes.substr(pos, end - pos)));
        pos = end + 2;
    }
    return out;
}

// Writes one object on its own in text mode, with no scene around it; a ScriptError from the
// object passes through to the caller.
inline std::string Text(scriptobj::QWScriptObject& object) {
    scriptobj::QWMemoryStream s(false);
    object.Write(s);
    return s.bytes();
}

inline std::string ReadAll(const std::string& path) {
    std::string out;
    platform::ReadFile(path, out);
    return out;
}

} // namespace scripttest
