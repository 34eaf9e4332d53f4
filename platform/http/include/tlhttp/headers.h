// HTTP header fields in the order they came or were added, looked up without regard to case.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tlhttp {

class Headers {
public:
    using Field = std::pair<std::string, std::string>;

    // Appends a field; an existing field of the same name stays.
    void Add(std::string name, std::string value);
    // Replaces every field of that name by one field (appended when there was none).
    void Set(std::string_view name, std::string value);
    void Remove(std::string_view name);
    // Appends text to the value of the last field (a folded continuation line); nothing when
    // there is none.
    void AppendToLast(std::string_view text);

    bool Has(std::string_view name) const;
    // The first field of that name, or an empty text.
    std::string Get(std::string_view name) const;
    // Every field of that name, in order.
    std::vector<std::string> GetAll(std::string_view name) const;

    const std::vector<Field>& fields() const { return fields_; }
    bool empty() const { return fields_.empty(); }
    void Clear() { fields_.clear(); }

private:
    std::vector<Field> fields_;
};

// ASCII-only case-insensitive comparison, the rule for header names.
bool EqualsNoCase(std::string_view a, std::string_view b);

} // namespace tlhttp
