#include "tlos/paths.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wctype.h>

namespace fs = std::filesystem;

namespace platform {

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string Home() {
    std::string h = Env("HOME");
    return h.empty() ? std::string("/tmp") : h;
}

std::string XdgDir(const char* var, const char* fallback) {
    std::string v = Env(var);
    if (!v.empty() && v[0] == '/') return v;
    return Home() + "/" + fallback;
}

// Reads a user folder ("DOCUMENTS") from $XDG_CONFIG_HOME/user-dirs.dirs, as xdg-user-dirs does.
std::string UserDir(const std::string& key, const char* fallback) {
    std::ifstream in(XdgDir("XDG_CONFIG_HOME", ".config") + "/user-dirs.dirs");
    std::string line, want = "XDG_" + key + "_DIR=";
    while (std::getline(in, line)) {
        if (line.rfind(want, 0) != 0) continue;
        std::string v = line.substr(want.size());
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        if (v.rfind("$HOME", 0) == 0) v = Home() + v.substr(5);
        if (!v.empty() && v[0] == '/') return v;
    }
    return Home() + "/" + fallback;
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }

// The code point of the UTF-8 sequence at `i` and its length, or false for a byte that starts
// none (a stray or cut sequence, an overlong form, a surrogate).
bool DecodeUtf8(std::string_view s, std::size_t i, char32_t& c, std::size_t& n) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
        c = b;
        n = 1;
        return true;
    }
    n = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
    if (n == 0 || i + n > s.size()) return false;
    c = n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
    for (std::size_t k = 1; k < n; ++k) {
        const auto t = static_cast<unsigned char>(s[i + k]);
        if ((t & 0xC0) != 0x80) return false;
        c = (c << 6) | (t & 0x3F);
    }
    const char32_t least = n == 2 ? 0x80 : n == 3 ? 0x800 : 0x10000;
    return c >= least && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

void EncodeUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The letter case of all of Unicode, whatever locale the process runs in (the C locale knows
// only ASCII letters); none where the C library has no UTF-8 locale.
locale_t UnicodeCase() {
    static const locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
    return loc;
}

} // namespace

std::string LowerCaseText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    const locale_t loc = UnicodeCase();
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = 0;
        std::size_t n = 0;
        if (!DecodeUtf8(utf8, i, c, n)) {
            out += utf8[i++];
            continue;
        }
        if (c < 0x80)
            out += LowerAscii(char(c));
        else
            EncodeUtf8(loc ? char32_t(towlower_l(wint_t(c), loc)) : c, out);
        i += n;
    }
    return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

std::string ExecutableDir() {
    const std::string exe = ExecutablePath();
    if (exe.empty()) return ".";
    return fs::path(exe).parent_path().string();
}

std::string ExecutablePath() {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

std::string LibraryDir() {
    std::string v = Env("TL_LIBRARY_DIR");
    if (!v.empty()) return v;
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&LibraryDir), &info) && info.dli_fname) {
        std::error_code ec;
        fs::path p = fs::canonical(info.dli_fname, ec);
        if (!ec) return p.parent_path().string();
    }
    return ExecutableDir();
}

std::string ProgramDir() {
    std::string v = Env("TL_PROGRAM_DIR");
    if (!v.empty()) return v;
    fs::path exe = ExecutableDir();
    for (const fs::path& c : {exe.parent_path() / "share" / "tessaline", exe.parent_path() / "data",
                              exe / "data"}) {
        std::error_code ec;
        if (fs::is_directory(c, ec)) return fs::weakly_canonical(c, ec).string();
    }
    return (exe.parent_path() / "data").string();
}

std::string TempDir() {
    std::string t = Env("TMPDIR");
    if (t.empty()) t = "/tmp";
    while (t.size() > 1 && t.back() == '/') t.pop_back();
    return t;
}

bool MakePrivateDir(const std::string& path) {
    if (path.empty() || (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)) return false;
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 0077) == 0;
}

std::string RuntimeDir() {
    std::string r = Env("XDG_RUNTIME_DIR");
    if (!r.empty()) return r;
    // The cache folder is the user's own, but may be shared by the machines of a network home.
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
    const std::string cache = XdgDir("XDG_CACHE_HOME", ".cache") + "/vardello";
    const std::string candidates[] = {
        TempDir() + "/vardello-runtime-" + std::to_string(::getuid()),
        cache + "/runtime-" + host,
    };
    // A folder already in use wins over making the first, so that programs started while a
    // stranger's folder stood in the way and after it went agree on one.
    for (const std::string& c : candidates) {
        struct stat st {};
        if (::lstat(c.c_str(), &st) == 0 && MakePrivateDir(c)) return c;
    }
    if (MakePrivateDir(candidates[0])) return candidates[0];
    if (MakeDirs(cache) && MakePrivateDir(candidates[1])) return candidates[1];
    return {};
}

std::string GetSpecialFolderPath(int csidl) {
    std::string p;
    switch (csidl) {
    case CSIDL_LOCAL_APPDATA:
    case CSIDL_APPDATA: p = XdgDir("XDG_DATA_HOME", ".local/share"); break;
    case CSIDL_COMMON_APPDATA: p = XdgDir("XDG_DATA_HOME", ".local/share"); break;
    case CSIDL_PERSONAL:
    case CSIDL_COMMON_DOCUMENTS: p = UserDir("DOCUMENTS", "Documents"); break;
    case CSIDL_MYPICTURES: p = UserDir("PICTURES", "Pictures"); break;
    case CSIDL_MYVIDEO: p = UserDir("VIDEOS", "Videos"); break;
    case CSIDL_DESKTOPDIRECTORY: p = UserDir("DESKTOP", "Desktop"); break;
    case CSIDL_PROFILE: p = Home(); break;
    case CSIDL_FONTS: p = "/usr/share/fonts"; break;
    case CSIDL_PROGRAM_FILES: p = fs::path(ExecutableDir()).parent_path().string(); break;
    case CSIDL_WINDOWS:
    case CSIDL_SYSTEM: p = LibraryDir(); break;
    default: return {};
    }
    if (csidl == CSIDL_LOCAL_APPDATA || csidl == CSIDL_APPDATA || csidl == CSIDL_COMMON_APPDATA)
        MakeDirs(p);
    return p;
}

std::vector<std::string> SplitPath(std::string_view path) {
    std::vector<std::string> parts;
    if (!path.empty() && path[0] == '/') parts.emplace_back("/");
    std::string cur;
    for (char c : path) {
        if (c == '/' || c == '\\') {
            if (!cur.empty()) parts.push_back(std::move(cur));
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    if (!cur.empty()) parts.push_back(std::move(cur));
    return parts;
}

std::string JoinPath(std::string_view a, std::string_view b) {
    if (a.empty()) return std::string(b);
    if (b.empty()) return std::string(a);
    std::string r(a);
    while (r.size() > 1 && (r.back() == '/' || r.back() == '\\')) r.pop_back();
    std::size_t i = 0;
    while (i < b.size() && (b[i] == '/' || b[i] == '\\')) ++i;
    if (r != "/") r.push_back('/');
    r.append(b.substr(i));
    return r;
}

std::string NormalizeForeignPath(std::string_view path) {
    std::string p(path);
    bool drive = p.size() >= 2 && p[1] == ':' &&
                 ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
    if (drive) p = p.substr(2);
    for (char& c : p)
        if (c == '\\') c = '/';
    if (drive && (p.empty() || p[0] != '/')) p.insert(p.begin(), '/');
    // Collapse doubled separators, which Windows tolerates.
    std::string out;
    for (char c : p) {
        if (c == '/' && !out.empty() && out.back() == '/') continue;
        out.push_back(c);
    }
    return out;
}

std::string FileNamePart(std::string_view path) {
    auto pos = path.find_last_of("/\\");
    return std::string(pos == std::string_view::npos ? path : path.substr(pos + 1));
}

std::string DirPart(std::string_view path) {
    auto pos = path.find_last_of("/\\");
    if (pos == std::string_view::npos) return {};
    if (pos == 0) return "/";
    return std::string(path.substr(0, pos));
}

std::string ExtensionPart(std::string_view path) {
    std::string name = FileNamePart(path);
    auto dot = name.find_last_of('.');
    if (dot == std::string::npos || dot == 0) return {};
    return name.substr(dot);
}

std::string ResolveCase(std::string_view path) {
    std::string norm = NormalizeForeignPath(path);
    if (norm.empty()) return norm;
    std::error_code ec;
    if (fs::exists(norm, ec)) return norm;
    std::vector<std::string> parts = SplitPath(norm);
    std::string cur;
    std::size_t i = 0;
    if (!parts.empty() && parts[0] == "/") {
        cur = "/";
        i = 1;
    } else {
        cur = ".";
    }
    for (; i < parts.size(); ++i) {
        const std::string& want = parts[i];
        std::string next = cur == "/" ? "/" + want : cur + "/" + want;
        if (want == "." || want == ".." || fs::exists(next, ec)) {
            cur = next;
            continue;
        }
        std::string match;
        if (DIR* d = opendir(cur.c_str())) {
            while (dirent* e = readdir(d)) {
                if (EqualsNoCase(e->d_name, want) ||
                    LowerCaseText(e->d_name) == LowerCaseText(want)) {
                    match = e->d_name;
                    break;
                }
            }
            closedir(d);
        }
        if (match.empty()) return norm;
        cur = cur == "/" ? "/" + match : cur + "/" + match;
    }
    if (norm[0] != '/' && cur.rfind("./", 0) == 0) cur = cur.substr(2);
    return cur;
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MakeDirs(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return DirExists(path);
}

bool RemoveAll(const std::string& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
    return !fs::exists(fs::symlink_status(path, ec));
}

bool IsForEveryUser(const std::string& path) {
    if (path.empty())
        return false;
    std::error_code ec;
    fs::path at = fs::absolute(fs::path(path), ec).lexically_normal();
    if (ec)
        return false;
    while (true) {
        if (fs::exists(at / kForEveryUserMark, ec))
            return true;
        if (!at.has_relative_path())
            return false;
        at = at.parent_path();
    }
}

} // namespace platform
