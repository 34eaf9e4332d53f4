// Cuts lines out of a file held in memory. CR, LF and CR LF end a line; a Ctrl-Z ends one too
// and makes it empty. Reading past the end gives an empty line and leaves the position at -1.
#pragma once

#include <string>
#include <string_view>

namespace dxf::detail {

class LineCursor {
public:
    explicit LineCursor(std::string_view text) : m_text(text) {}

    // A line with every blank removed (the JW_CAD header). width > 0: a line that runs to the
    // end of the text without a line end is cut after width characters.
    std::string ReadLine(long long width = -1);
    // A DXF group-code line, trimmed of blanks and tabs.
    std::string ReadCode();
    // A DXF value line as written: blanks inside and around a text are part of it.
    std::string ReadValue();
    bool Within() const { return m_pos >= 0 && m_pos < static_cast<long long>(m_text.size()); }
    long long pos() const { return m_pos; }
    void SetPos(long long p) { m_pos = p; }
    std::size_t size() const { return m_text.size(); }

private:
    std::string_view Scan(long long width);

    std::string_view m_text;
    long long m_pos = 0;
};

} // namespace dxf::detail
