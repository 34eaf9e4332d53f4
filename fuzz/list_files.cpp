// The palettes' list files (the history, the search and internet search results): every line
// read, each entry decoded from the system code page, and the list written back and read again,
// which must give the entries kept, one for one.
#include "support.h"

#include <tlos/acp.h>
#include <tlos/list_file.h>

#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tlfuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The history is read 30 lines at most.
    const std::vector<std::string> history = platform::ReadListLines(text, 30);
    const std::vector<std::string> lines = platform::ReadListLines(text);
    if (history.size() > 30 || history.size() > lines.size())
        __builtin_trap();
    std::vector<std::string> kept;
    for (const std::string& line : lines) {
        if (line.find('\n') != std::string::npos)
            __builtin_trap();
        bool lossy = false;
        (void)acp::Encode(acp::Decode(line), &lossy);
        if (platform::IsListEntry(line))
            kept.push_back(line);
    }
    if (platform::ReadListLines(platform::WriteListLines(lines)) != kept)
        __builtin_trap();
    return 0;
}
