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
    // [begin, end) of the first section of that name; begin is its header. npos when missing.
    std::pair<std::size_t, std::size_t> Find(std::string_view section) const;
    std::size_t End(std::size_t header) const;
    std::size_t FindKey(std::size_t begin, std::size_t end, std::string_view key) const;
    std::size_t AfterLastContent(std::size_t begin, std::size_t end) const;
};

Doc Parse(std::string_view bytes);
Line ParseLine(std::string raw);
std::string StripQuotes(std::string_view value);
int32_t ParseInt(std::string_view text);

} // namespace platform::profile
