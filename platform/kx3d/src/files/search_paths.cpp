// The search-path stacks and the lookup of files a model or script refers to.
#include "files.h"

#include "../engine.h"
#include "kx3d/kx3d_files.h"
#include "tlos/atomic_file.h"
#include "tlos/paths.h"

#include <filesystem>

namespace kx::files {
namespace {
std::vector<std::string> g_paths[2];

std::vector<std::string>* Stack(int32_t kind) {
    return kind == 0 || kind == 1 ? &g_paths[kind] : nullptr;
}
bool IsFile(const std::string& p) {
    std::error_code ec;
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}
} // namespace

const std::vector<std::string>& SearchPaths(int32_t kind) {
    static const std::vector<std::string> none;
    auto* s = Stack(kind);
    return s ? *s : none;
}

std::string FindReferenced(const std::string& ref, const std::string& baseDir) {
    if (ref.empty())
        return "";
    std::string norm = platform::NormalizeForeignPath(ref);
    bool absolute = !norm.empty() && norm[0] == '/';
    if (absolute && IsFile(norm))
        return norm;
    std::vector<std::string> dirs;
    if (!baseDir.empty())
        dirs.push_back(baseDir);
    for (int k = 0; k < 2; ++k)
        dirs.insert(dirs.end(), g_paths[k].begin(), g_paths[k].end());
    std::string name = platform::FileNamePart(norm);
    for (const auto& d : dirs) {
        if (!absolute) {
            std::string p = platform::JoinPath(d, norm);
            if (IsFile(p))
                return p;
            std::string c = platform::ResolveCase(p);
            if (IsFile(c))
                return c;
        }
        std::string p = platform::JoinPath(d, name);
        if (IsFile(p))
            return p;
    }
    return "";
}

std::string RelativeTo(const std::string& path, const std::string& dir) {
    if (dir.empty())
        return path;
    std::string d = dir.back() == '/' ? dir : dir + "/";
    return path.compare(0, d.size(), d) == 0 ? path.substr(d.size()) : path;
}

std::string& MissingFile() {
    static std::string s;
    return s;
}

bool ReadAll(const std::string& path, std::string& out, size_t limit) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec || size > limit)
        return false;
    return platform::ReadFile(path, out);
}

} // namespace kx::files

using namespace kx;

KXAPI int32_t Kxi_SetSearchPath(int32_t kind, int32_t index, const char* path) {
    auto* s = files::Stack(kind);
    if (!s || !path)
        return KX_ERR_ARG;
    if (index < 0 || index >= (int32_t)s->size())
        s->push_back(InText(path));
    else
        s->insert(s->begin() + index, InText(path));
    return KX_OK;
}

KXAPI int32_t Kxi_DeleteSearchPath(int32_t kind, int32_t index) {
    auto* s = files::Stack(kind);
    if (!s || index < 0 || index >= (int32_t)s->size())
        return KX_ERR;
    s->erase(s->begin() + index);
    return KX_OK;
}

KXAPI int32_t Kxi_ChangeSearchPath(int32_t kind, int32_t index, const char* path) {
    auto* s = files::Stack(kind);
    if (!s || !path || index < 0 || index >= (int32_t)s->size())
        return KX_ERR;
    (*s)[index] = InText(path);
    return KX_OK;
}

KXAPI int32_t Kxi_ClearSearchPath(int32_t kind) {
    auto* s = files::Stack(kind);
    if (!s)
        return KX_ERR_ARG;
    s->clear();
    return KX_OK;
}

KXAPI int32_t Kxi_SwapSearchPath(int32_t kind, int32_t a, int32_t b) {
    auto* s = files::Stack(kind);
    int32_t n = s ? (int32_t)s->size() : 0;
    if (!s || a < 0 || b < 0 || a >= n || b >= n)
        return KX_ERR;
    std::swap((*s)[a], (*s)[b]);
    return KX_OK;
}

KXAPI int32_t Kxi_GetSearchPath(int32_t kind, int32_t index, char* path) {
    auto* s = files::Stack(kind);
    if (!s || index < 0 || index >= (int32_t)s->size()) {
        PutText(path, "");
        return KX_ERR;
    }
    PutText(path, (*s)[index]);
    return KX_OK;
}

KXAPI int32_t Kxi_GetSearchPathNum(int32_t kind) {
    auto* s = files::Stack(kind);
    return s ? (int32_t)s->size() : KX_ERR_ARG;
}
