/*
 * Walks a position through the text with Scan, which returns a view of the next line and steps
 * past its ending; the three readers differ mainly in which blanks they drop from that view before
 * copying it.
 */
#include "line_cursor.h"

#include <algorithm>

namespace dxf::detail {

std::string_view LineCursor::Scan(long long width) {
    const long long size = static_cast<long long>(m_text.size());
    // A position equal to the size is already past the end, so the read after the last line is the
    // one that sets -1.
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
            return m_text.substr(static_cast<std::size_t>(start), i - start);
        }
        if (c == '\n') {
            m_pos = i + 1;
            return m_text.substr(static_cast<std::size_t>(start), i - start);
        }
        if (c == '\x1a') {
            m_pos = i + 1;
            return {};
        }
    }
    // No line end was found: with width 3, a remaining ABCDE yields ABC and the next scan resumes
    // at D.
    long long end = size;
    if (width > 0)
        end = std::min(size, start + width);
    m_pos = end;
    return m_text.substr(static_cast<std::size_t>(start), end - start);
}

std::string LineCursor::ReadLine(long long width) {
    const std::string_view s = Scan(width);
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        if (c != ' ')
            out.push_back(c);
    return out;
}

std::string LineCursor::ReadCode() {
    std::string_view s = Scan(-1);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return std::string(s);
}

std::string LineCursor::ReadValue() {
    return std::string(Scan(-1));
}

} // namespace dxf::detail
