/*
 * Holds an INI file as a list of lines, each kept both as its raw text and as parsed section, key
 * and value. Parse builds the list, lookups find a section's span of indices and search inside it,
 * and Serialize writes the raw texts back, so untouched lines keep their layout and comments.
 * Edits replace, insert or erase whole lines and make new ones through ParseLine, which keeps raw
 * and parsed parts in step. A Span holds plain indices and is stale once lines are inserted or
 * erased.
 */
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

// The size test comes first and spares lowering names that can't match.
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
        // A "[" line without "]" becomes neither section nor entry: lookups pass over it, but its
        // raw text is still written back. Text after the "]" is ignored in the same way.
        if (close != npos) {
            l.kind = Line::Section;
            l.name = Trim(t.substr(1, close - 1));
        }
    } else if (!t.empty()) {
        // A ";" line is an entry like any other to the lookups; only the lists leave it out.
        l.kind = Line::Entry;
        l.comment = t[0] == ';';
        // The first "=" divides the line, so "a = b=c" has the name a and the value b=c. Without
        // one the whole line is the name and hasValue isn't set.
        std::size_t eq = acp::FindChar(t, '=');
        if (eq == npos) {
            l.name = t;
        } else {
            l.name = Trim(t.substr(0, eq));
            l.value = Trim(t.substr(eq + 1));
            l.hasValue = true;
        }
    }
    // Must come last: t is a view into raw, and moving raw earlier could leave it dangling.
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
        // Accepts both LF and CRLF. A line break at the very end of the file adds no empty line,
        // since the loop stops there.
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        d.lines.push_back(ParseLine(std::string(raw)));
        pos = end + 1;
    }
    return d;
}

std::string StripQuotes(std::string_view v) {
    // Takes off one matching pair. The size test keeps a lone quote, which would otherwise match
    // itself, and "a' stays as it is.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return std::string(v.substr(1, v.size() - 2));
    return std::string(v);
}

// Reads up to the first character that is no digit of the base: "12ab" gives 12, "-0x10" gives
// -16, and "0X10" gives 0 because only a small x marks hexadecimal. Text without digits gives 0.
int32_t ParseInt(std::string_view text) {
    std::string_view t = Trim(text);
    bool negative = false;
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
        negative = t[0] == '-';
        t.remove_prefix(1);
    }
    uint32_t base = 10;
    if (t.size() >= 2 && t[0] == '0' && t[1] == 'x') {
        base = 16;
        t.remove_prefix(2);
    }
    uint32_t v = 0;
    for (char c : t) {
        uint32_t d;
        if (c >= '0' && c <= '9')
            d = static_cast<uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            d = static_cast<uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            d = static_cast<uint32_t>(c - 'A' + 10);
        else
            break;
        if (d >= base)
            break;
        // Unsigned, so too large a number wraps instead of overflowing: 4294967295 comes back as
        // -1.
        v = v * base + d;
    }
    return static_cast<int32_t>(negative ? 0u - v : v);
}

// Gives the index just past the section, which equals body when the next header follows at once.
std::size_t Doc::End(std::size_t body) const {
    std::size_t i = body;
    while (i < lines.size() && lines[i].kind != Line::Section)
        ++i;
    return i;
}

std::size_t Doc::FindHeader(std::string_view section, std::size_t from) const {
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i].kind == Line::Section && Same(lines[i].name, section))
            return i;
    return npos;
}

// Of several sections with one name, the first is found. The nameless section always exists,
// perhaps empty, and has npos as its header index, which must not be used to index lines.
std::optional<Doc::Span> Doc::Find(std::string_view section) const {
    section = Trim(section);
    // The lines before the first header form the section named "", which comes first.
    if (section.empty())
        return Span{npos, 0, End(0)};
    std::size_t h = FindHeader(section, 0);
    if (h == npos)
        return std::nullopt;
    return Span{h, h + 1, End(h + 1)};
}

// The first of several equal keys wins, for reading, setting and deleting alike.
std::size_t Doc::FindKey(const Span& s, std::string_view key) const {
    key = Trim(key);
    for (std::size_t i = s.body; i < s.end; ++i)
        if (lines[i].kind == Line::Entry && Same(lines[i].name, key))
            return i;
    return npos;
}

// Blank lines at a section's end belong to its span but serve as a gap before the next header.
// With an entry at 1, a blank at 2 and end 3 this gives 2, so a new key goes above the gap.
std::size_t Doc::AfterLastContent(const Span& s) const {
    for (std::size_t i = s.end; i > s.body; --i)
        if (!Trim(lines[i - 1].raw).empty())
            return i;
    return s.body;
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
    std::optional<Span> s = Find(section);
    if (!s)
        return out;
    // Entries without "=" are left out here, though SectionLines does list them.
    for (std::size_t i = s->body; i < s->end; ++i)
        if (lines[i].kind == Line::Entry && lines[i].hasValue && !lines[i].comment)
            out.push_back(lines[i].name);
    return out;
}

std::vector<std::string> Doc::SectionLines(std::string_view section) const {
    std::vector<std::string> out;
    std::optional<Span> s = Find(section);
    if (!s)
        return out;
    for (std::size_t i = s->body; i < s->end; ++i) {
        const Line& l = lines[i];
        if (l.kind == Line::Entry && !l.comment)
            out.push_back(l.hasValue ? l.name + "=" + l.value : l.name);
    }
    return out;
}

std::optional<std::string> Doc::Value(std::string_view section, std::string_view key) const {
    std::optional<Span> s = Find(section);
    if (!s)
        return std::nullopt;
    std::size_t k = FindKey(*s, key);
    // A key that stands without "=" counts as missing, so the caller's default applies.
    if (k == npos || !lines[k].hasValue)
        return std::nullopt;
    return lines[k].value;
}

void Doc::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    section = Trim(section);
    key = Trim(key);
    std::optional<Span> s = Find(section);
    if (!s) {
        lines.push_back(ParseLine("[" + std::string(section) + "]"));
        lines.push_back(ParseLine(std::string(key) + "=" + std::string(value)));
        return;
    }
    std::size_t k = FindKey(*s, key);
    if (k != npos) {
        // Keeps the spelling the key has in the file, not the caller's; blanks around the "=" are
        // lost.
        lines[k] = ParseLine(lines[k].name + "=" + std::string(value));
        return;
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(AfterLastContent(*s)),
                 ParseLine(std::string(key) + "=" + std::string(value)));
}

bool Doc::DeleteKey(std::string_view section, std::string_view key) {
    std::optional<Span> s = Find(section);
    if (!s)
        return false;
    std::size_t k = FindKey(*s, key);
    if (k == npos)
        return false;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(k));
    return true;
}

bool Doc::DeleteSection(std::string_view section) {
    section = Trim(section);
    bool any = false;
    if (section.empty()) {
        const std::size_t e = End(0);
        lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(e));
        any = e > 0;
    }
    // Every section of the name goes, "[]" headers included for the name "".
    for (std::size_t h; (h = FindHeader(section, 0)) != npos; any = true)
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(h),
                    lines.begin() + static_cast<std::ptrdiff_t>(End(h + 1)));
    return any;
}

void Doc::ReplaceSection(std::string_view section, const std::vector<std::string>& body) {
    section = Trim(section);
    std::optional<Span> s = Find(section);
    std::size_t at;
    if (!s) {
        lines.push_back(ParseLine("[" + std::string(section) + "]"));
        at = lines.size();
    } else {
        // Blank lines that part this section from the next stay.
        std::size_t last = AfterLastContent(*s);
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(s->body),
                    lines.begin() + static_cast<std::ptrdiff_t>(last));
        // The header stays in place and the new lines start right below it.
        at = s->body;
    }
    for (const std::string& l : body)
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at++), ParseLine(l));
}

// Writes CRLF after each line, so a file read with bare LF endings is converted, and a last line
// without a line break gains one.
std::string Doc::Serialize() const {
    std::string out;
    for (const Line& l : lines) {
        out += l.raw;
        out += "\r\n";
    }
    return out;
}

} // namespace platform::profile
