// An ini file in memory, as CP932 bytes line by line, with the lookups and edits of the profile
// calls. Lines that no edit touches keep their exact bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::profile {

struct Line {
    enum Kind { Other, Section, Entry } kind = Other;
    std::string raw;  // the line as in the file, without its line end
    std::string name; // section or key name, trimmed
    bool hasValue = false;
    bool comment = false; // an entry whose text begins with ";": found, but never listed
    std::string value; // trimmed, quotes kept
};

class Doc {
public:
    std::vector<std::string> SectionNames() const;
    std::vector<std::string> KeyNames(std::string_view section) const; // keys with "="
    std::vector<std::string> SectionLines(std::string_view section) const;
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;

    void SetValue(std::string_view section, std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view section, std::string_view key);
    bool DeleteSection(std::string_view section);
    void ReplaceSection(std::string_view section, const std::vector<std::string>& body);

    std::string Serialize() const;
    std::vector<Line> lines;

private:
    // The first section of a name (blanks around it do not count): its header line (npos for
    // the nameless section before the first header) and its body [body, end).
    struct Span {
        std::size_t header, body, end;
    };
    std::optional<Span> Find(std::string_view section) const;
    std::size_t FindHeader(std::string_view section, std::size_t from) const;
    std::size_t End(std::size_t body) const;
    std::size_t FindKey(const Span& s, std::string_view key) const;
    std::size_t AfterLastContent(const Span& s) const;
};

Doc Parse(std::string_view bytes);
Line ParseLine(std::string raw);
std::string StripQuotes(std::string_view value);
// Decimal, or hexadecimal after "0x", behind an optional sign; stops at the first other character.
int32_t ParseInt(std::string_view text);

} // namespace platform::profile
