#include "profile_doc.h"

#include "tlos/acp.h"

namespace platform::profile {
namespace {

constexpr std::size_t npos = std::string::npos;

// Blanks and tabs only; neither can be a trail byte of a CP932 character.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool Same(std::string_view a, std::string_view b) {
    return a.size() == b.size() && acp::ToLowerAscii(a) == acp::ToLowerAscii(b);
}

} // namespace

Line ParseLine(std::string raw) {
    Line l;
    std::string_view t = Trim(raw);
    if (!t.empty() && t[0] == '[') {
        // "]" and "=" are searched past trail bytes: both are valid second bytes in CP932.
        std::size_t close = acp::FindChar(t, ']', 1);
        if (close != npos) {
            l.kind = Line::Section;
            l.name = Trim(t.substr(1, close - 1));
        }
    } else if (!t.empty() && t[0] != ';') {
        l.kind = Line::Entry;
        std::size_t eq = acp::FindChar(t, '=');
        if (eq == npos) {
            l.name = t;
        } else {
            l.name = Trim(t.substr(0, eq));
            l.value = Trim(t.substr(eq + 1));
            l.hasValue = true;
        }
    }
    l.raw = std::move(raw);
    return l;
}

Doc Parse(std::string_view bytes) {
    Doc d;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find('\n', pos);
        if (end == npos)
            end = bytes.size();
        std::string_view raw = bytes.substr(pos, end - pos);
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        d.lines.push_back(ParseLine(std::string(raw)));
        pos = end + 1;
    }
    return d;
}

std::string StripQuotes(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return std::string(v.substr(1, v.size() - 2));
    return std::string(v);
}

int32_t ParseInt(std::string_view text) {
    std::string_view t = Trim(text);
    bool negative = false;
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
        negative = t[0] == '-';
        t.remove_prefix(1);
    }
    uint32_t v = 0;
    for (char c : t) {
        if (c < '0' || c > '9')
            break;
        v = v * 10 + static_cast<uint32_t>(c - '0');
    }
    return static_cast<int32_t>(negative ? 0u - v : v);
}

std::size_t Doc::End(std::size_t header) const {
    std::size_t i = header + 1;
    while (i < lines.size() && lines[i].kind != Line::Section)
        ++i;
    return i;
}

std::pair<std::size_t, std::size_t> Doc::Find(std::string_view section) const {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].kind == Line::Section && Same(lines[i].name, section))
            return {i, End(i)};
    return {npos, npos};
}

std::size_t Doc::FindKey(std::size_t begin, std::size_t end, std::string_view key) const {
    for (std::size_t i = begin + 1; i < end; ++i)
        if (lines[i].kind == Line::Entry && Same(lines[i].name, key))
            return i;
    return npos;
}

std::size_t Doc::AfterLastContent(std::size_t begin, std::size_t end) const {
    for (std::size_t i = end; i > begin + 1; --i)
        if (!Trim(lines[i - 1].raw).empty())
            return i;
    return begin + 1;
}

std::vector<std::string> Doc::SectionNames() const {
    std::vector<std::string> out;
    for (const Line& l : lines)
        if (l.kind == Line::Section && !l.name.empty())
            out.push_back(l.name);
    return out;
}

std::vector<std::string> Doc::KeyNames(std::string_view section) const {
    std::vector<std::string> out;
    auto [b, e] = Find(section);
    if (b == npos)
        return out;
    for (std::size_t i = b + 1; i < e; ++i)
        if (lines[i].kind == Line::Entry && lines[i].hasValue)
            out.push_back(lines[i].name);
    return out;
}

std::vector<std::string> Doc::SectionLines(std::string_view section) const {
    std::vector<std::string> out;
    auto [b, e] = Find(section);
    if (b == npos)
        return out;
    for (std::size_t i = b + 1; i < e; ++i) {
        const Line& l = lines[i];
        if (l.kind == Line::Entry)
            out.push_back(l.hasValue ? l.name + "=" + l.value : l.name);
    }
    return out;
}

std::optional<std::string> Doc::Value(std::string_view section, std::string_view key) const {
    auto [b, e] = Find(section);
    if (b == npos)
        return std::nullopt;
    std::size_t k = FindKey(b, e, key);
    if (k == npos || !lines[k].hasValue)
        return std::nullopt;
    return lines[k].value;
}

void Doc::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    auto [b, e] = Find(section);
    if (b == npos) {
        lines.push_back(ParseLine("[" + std::string(section) + "]"));
        lines.push_back(ParseLine(std::string(key) + "=" + std::string(value)));
        return;
    }
    std::size_t k = FindKey(b, e, key);
    if (k != npos) {
        lines[k] = ParseLine(lines[k].name + "=" + std::string(value));
        return;
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(AfterLastContent(b, e)),
                 ParseLine(std::string(key) + "=" + std::string(value)));
}

bool Doc::DeleteKey(std::string_view section, std::string_view key) {
    auto [b, e] = Find(section);
    if (b == npos)
        return false;
    std::size_t k = FindKey(b, e, key);
    if (k == npos)
        return false;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(k));
    return true;
}

bool Doc::DeleteSection(std::string_view section) {
    bool any = false;
    while (true) {
        auto [b, e] = Find(section);
        if (b == npos)
            return any;
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(b),
                    lines.begin() + static_cast<std::ptrdiff_t>(e));
        any = true;
    }
}

void Doc::ReplaceSection(std::string_view section, const std::vector<std::string>& body) {
    auto [b, e] = Find(section);
    std::size_t at;
    if (b == npos) {
        lines.push_back(ParseLine("[" + std::string(section) + "]"));
        at = lines.size();
    } else {
        // Blank lines that part this section from the next stay.
        std::size_t last = AfterLastContent(b, e);
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(b + 1),
                    lines.begin() + static_cast<std::ptrdiff_t>(last));
        at = b + 1;
    }
    for (const std::string& l : body)
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at++), ParseLine(l));
}

std::string Doc::Serialize() const {
    std::string out;
    for (const Line& l : lines) {
        out += l.raw;
        out += "\r\n";
    }
    return out;
}

} // namespace platform::profile
