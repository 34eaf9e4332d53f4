// Little-endian numbers for the binary file writers.
#pragma once

#include "dxf/output_file.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace dxf::detail {

// Gathers records in memory and passes them on in one Write when flushed or destroyed. A writer
// that calls another writer has to close its own scope first, or the records change places.
class BinaryOut {
public:
    explicit BinaryOut(OutputFile& f) : m_f(f) {}
    void Byte(std::uint8_t v) { m_buf.push_back(static_cast<char>(v)); }
    void Word(std::uint16_t v) {
        Byte(v & 0xFF);
        Byte(v >> 8);
    }
    void Dword(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            Byte((v >> (8 * i)) & 0xFF);
    }
    void Int32(std::int32_t v) { Dword(static_cast<std::uint32_t>(v)); }
    void Float(float v) {
        std::uint32_t u;
        std::memcpy(&u, &v, 4);
        Dword(u);
    }
    void Double(double v) {
        std::uint64_t u;
        std::memcpy(&u, &v, 8);
        for (int i = 0; i < 8; ++i)
            Byte((u >> (8 * i)) & 0xFF);
    }
    void Bytes(const std::string& s) { m_buf += s; }
    void Repeat(std::uint8_t v, std::size_t n) { m_buf.append(n, static_cast<char>(v)); }
    // Four bytes: the tag's letters, NUL-padded.
    void Tag(const char* tag) {
        // "LAY" becomes its three letters and one zero byte, "CIRC" fills all four, and a longer
        // tag is cut.
        char t[4] = {0, 0, 0, 0};
        for (int i = 0; i < 4 && tag[i]; ++i)
            t[i] = tag[i];
        m_buf.append(t, 4);
    }
    void Flush() {
        if (!m_buf.empty())
            m_f.Write(m_buf);
        m_buf.clear();
    }
    // A failing write may throw from here. While another exception is unwinding, the unfinished
    // record is dropped instead, since a second throw would end the program.
    ~BinaryOut() noexcept(false) {
        if (std::uncaught_exceptions() == 0)
            Flush();
    }

private:
    OutputFile& m_f;
    std::string m_buf;
};

} // namespace dxf::detail
