#include "tlhttp/headers.h"

#include <algorithm>

namespace tlhttp {

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

void Headers::Add(std::string name, std::string value) {
    fields_.emplace_back(std::move(name), std::move(value));
}

void Headers::AppendToLast(std::string_view text) {
    if (!fields_.empty())
        fields_.back().second.append(text);
}

void Headers::Set(std::string_view name, std::string value) {
    Remove(name);
    fields_.emplace_back(std::string(name), std::move(value));
}

void Headers::Remove(std::string_view name) {
    std::erase_if(fields_, [&](const Field& f) { return EqualsNoCase(f.first, name); });
}

bool Headers::Has(std::string_view name) const {
    return std::any_of(fields_.begin(), fields_.end(),
                       [&](const Field& f) { return EqualsNoCase(f.first, name); });
}

std::string Headers::Get(std::string_view name) const {
    for (const Field& f : fields_)
        if (EqualsNoCase(f.first, name))
            return f.second;
    return {};
}

std::vector<std::string> Headers::GetAll(std::string_view name) const {
    std::vector<std::string> out;
    for (const Field& f : fields_)
        if (EqualsNoCase(f.first, name))
            out.push_back(f.second);
    return out;
}

} // namespace tlhttp
