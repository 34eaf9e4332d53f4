#include "line_cursor.h"

#include <algorithm>

namespace dxf::detail {

namespace {
std::string WithoutBlanks(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        if (c != ' ')
            out.push_back(c);
    return out;
}
} // namespace

std::string LineCursor::ReadLine(long long width) {
    const long long size = static_cast<long long>(m_text.size());
    if (m_pos < 0 || m_pos >= size) {
        m_pos = -1;
        return {};
    }
    const long long start = m_pos;
    for (long long i = start; i < size; ++i) {
        const char c = m_text[static_cast<std::size_t>(i)];
        if (c == '\r') {
            m_pos = i + 1;
            if (m_pos < size && m_text[static_cast<std::size_t>(m_pos)] == '\n')
                ++m_pos;
            return WithoutBlanks(m_text.substr(static_cast<std::size_t>(start), i - start));
        }
        if (c == '\n') {
            m_pos = i + 1;
            return WithoutBlanks(m_text.substr(static_cast<std::size_t>(start), i - start));
        }
        if (c == '\x1a') {
            m_pos = i + 1;
            return {};
        }
    }
    long long end = size;
    if (width > 0)
        end = std::min(size, start + width);
    m_pos = end;
    return WithoutBlanks(m_text.substr(static_cast<std::size_t>(start), end - start));
}

} // namespace dxf::detail
