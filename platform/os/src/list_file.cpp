#include "tlos/list_file.h"

namespace platform {

std::vector<std::string> ReadListLines(std::string_view text, size_t limit) {
    std::vector<std::string> lines;
    while (!text.empty() && (limit == 0 || lines.size() < limit)) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        while (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
    }
    return lines;
}

bool IsListEntry(std::string_view entry) {
    return entry.find_first_of("\r\n") == std::string_view::npos;
}

std::string WriteListLines(const std::vector<std::string>& entries) {
    std::string text;
    for (const std::string& e : entries) {
        if (!IsListEntry(e))
            continue;
        text += e;
        text += "\r\n";
    }
    return text;
}

} // namespace platform
