// Output folders, the style table and opening documents with their registered program.
#include <hostkit/Hostkit.h>

#include <tlos/acp.h>
#include <tlos/paths.h>
#include <tlos/process.h>
#include <tlos/registry.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The classes root reads its commands into buffers of this size, terminator included.
constexpr std::size_t kCommandBuffer = 520;
// Style table lines are read in pieces of at most this many bytes.
constexpr int kStyleLine = 260;
constexpr int SW_SHOWNORMAL = 1;

std::optional<std::string> ClassesDefault(const std::string& key) {
    platform::HKEY k = 0;
    if (platform::RegOpenKeyEx(platform::HKEY_CLASSES_ROOT, key.c_str(), 0, platform::KEY_READ, &k) !=
        platform::ERROR_SUCCESS)
        return std::nullopt;
    char buf[kCommandBuffer];
    platform::DWORD type = 0, size = sizeof buf;
    const platform::LSTATUS r = platform::RegQueryValueEx(
        k, "", nullptr, &type, reinterpret_cast<platform::BYTE*>(buf), &size);
    platform::RegCloseKey(k);
    if (r != platform::ERROR_SUCCESS || type != platform::REG_SZ)
        return std::nullopt;
    return std::string(buf, strnlen(buf, size));
}

bool IsStyleSeparator(char c) {
    return c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '/';
}

} // namespace

HKIT_API int32_t InitDataFolder(const char* base, const char* name) {
    if (!base || !name)
        return -1;
    std::error_code ec;
    if (!fs::exists(fs::path(base), ec))
        return -1;
    const fs::path folder = fs::path(platform::JoinPath(base, name));
    const fs::file_status st = fs::symlink_status(folder, ec);
    if (!fs::exists(st))
        return fs::create_directory(folder, ec) ? 0 : -1;
    // Only a folder of its own is emptied: a link in its place would have the files of whatever
    // folder it names removed.
    if (!fs::is_directory(st))
        return -1;
    int32_t result = 0;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e;
        if (it->is_directory(e))
            continue;
        if (!fs::remove(it->path(), e))
            result = -2;
    }
    return result;
}

HKIT_API int32_t GetStyleFileName(const char* folder, const char* key, std::string* name) {
    if (!folder || !key || !name)
        return -1;
    const std::string dir(folder);
    FILE* f = std::fopen(platform::ResolveCase(dir + "stylewith.zrm").c_str(), "r");
    if (!f)
        return -1;
    // The table is product data in the system code page.
    const std::string wanted = acp::Encode(key);
    char line[kStyleLine];
    int32_t result = -1;
    while (std::fgets(line, sizeof line, f)) {
        if (line[0] == '/' || line[0] == '#')
            continue;
        const char* p = line;
        auto token = [&p]() {
            while (*p && IsStyleSeparator(*p))
                ++p;
            const char* b = p;
            while (*p && !IsStyleSeparator(*p))
                ++p;
            return std::string(b, p);
        };
        const std::string first = token();
        if (first.empty() || first != wanted)
            continue;
        const std::string second = token();
        if (!second.empty()) {
            *name = dir + acp::Decode(second);
            result = 0;
        }
        break;
    }
    std::fclose(f);
    return result;
}

HKIT_API int32_t ShellOpenCommand(const char* argument, const char* typeKey) {
    if (!argument || !typeKey)
        return 0;
    std::optional<std::string> cls = ClassesDefault(typeKey);
    if (!cls)
        return 0;
    if (std::optional<std::string> cur = ClassesDefault(*cls + "\\CurVer"))
        cls = cur;
    std::optional<std::string> command = ClassesDefault(*cls + "\\shell\\open\\command");
    if (!command)
        command = ClassesDefault(*cls + "\\shell\\read\\command");
    if (!command)
        return 0;
    std::string line = *command;
    if (const std::size_t cut = line.find("-nohome"); cut != std::string::npos)
        line.erase(cut);
    const std::string arg(argument);
    const std::size_t mark = line.find("%1");
    if (mark != std::string::npos && mark > 0 && line[mark - 1] == '"' && mark + 2 < line.size() &&
        line[mark + 2] == '"') {
        // A quote inside the argument would end its quoted word and add words of its own.
        if (arg.find('"') != std::string::npos)
            return 0;
        line.erase(mark - 1);
        line += '"' + arg + '"';
    } else if (mark != std::string::npos) {
        line.erase(mark);
        line += arg;
    } else {
        line += arg;
    }
    if (line.size() >= kCommandBuffer)
        return 0;
    return int32_t(platform::WinExec(line, SW_SHOWNORMAL));
}

HKIT_API int32_t HKIT_RegistJumpList() {
    return 0;
}

HKIT_API int32_t HKIT_AddJumpList(const char*) {
    return 0;
}
