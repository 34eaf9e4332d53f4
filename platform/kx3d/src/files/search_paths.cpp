// The search-path stacks and the lookup of files a model or script refers to.
#include "files.h"

#include "binio.h"

#include "../engine.h"
#include "kx3d/kx3d_files.h"
#include "tlos/atomic_file.h"
#include "tlos/paths.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <thread>
#include <vector>

namespace kx::files {
namespace {
// Keeps two ordered lists of search folders and uses them to turn a file reference into the path
// of an existing file; it also loads whole files into memory. The exported calls edit or read the
// lists by kind and index, and the lookup walks them in list order, so an edit affects the next
// lookup. Both lists belong to the whole process. The two loaders share one template that differs
// only in the buffer type it fills.
std::vector<std::string> g_paths[2];

// Every exported list call goes through this check, so a kind other than 0 or 1 comes back as null
// instead of indexing past the array.
std::vector<std::string>* Stack(int32_t kind) {
    return kind == 0 || kind == 1 ? &g_paths[kind] : nullptr;
}
// The error_code overload keeps a failed lookup from throwing; it counts as no file. Folders are
// rejected too.
bool IsFile(const std::string& p) {
    std::error_code ec;
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}
} // namespace

// Returns a reference to the live list, so later edits show through it and can invalidate its
// iterators. An unknown kind yields a shared empty list, static so that the reference stays valid.
const std::vector<std::string>& SearchPaths(int32_t kind) {
    static const std::vector<std::string> none;
    auto* s = Stack(kind);
    return s ? *s : none;
}

// The first hit wins: an absolute path as it stands, then the base folder, then list 0, then list
// 1. With a folder /m, the reference tex/a.png is tried as /m/tex/a.png and then as /m/a.png,
// before the next folder gets a turn. An empty result means nothing was found.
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
        // An absolute reference that does not exist is looked for by its bare name alone, since
        // its folders mean nothing under another root.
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
        // The folders come back from the settings in lower case.
        std::string c = platform::ResolveCase(p);
        if (IsFile(c))
            return c;
    }
    return "";
}

std::string RelativeTo(const std::string& path, const std::string& dir) {
    if (dir.empty())
        return path;
    // The closing slash makes the prefix end at a folder boundary: /a/bc/x is not taken to lie
    // under /a/b.
    std::string d = dir.back() == '/' ? dir : dir + "/";
    return path.compare(0, d.size(), d) == 0 ? path.substr(d.size()) : path;
}

// One string for the whole process, handed out by reference so that callers can both set and read
// it.
std::string& MissingFile() {
    static std::string s;
    return s;
}

namespace {
// Into a buffer of the file's size at once (a string or a byte buffer): one grown as the bytes
// come costs copies and fresh pages several times the file.
template <class Buffer> bool ReadInto(const std::string& path, Buffer& out, size_t limit) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || (uint64_t)st.st_size > limit) {
        ::close(fd);
        return false;
    }
    size_t cap = (size_t)st.st_size, at = 0;
    Buffer data;
    data.resize(cap);
    bool ok = true;
    // A large file in pieces read side by side: copying out of the page cache and taking fresh
    // pages is most of what loading a big model costs.
    constexpr size_t kPiece = size_t(8) << 20;
    // Below 16 MiB this gives fewer than two pieces and the plain loop does all the work. A 40 MiB
    // file would give 5, is held to 4, and is read as four pieces of 10 MiB.
    if (size_t pieces = std::min<size_t>(cap / kPiece, 4); pieces >= 2) {
        size_t step = cap / pieces;
        std::vector<size_t> got(pieces, 0);
        auto readPiece = [&](size_t i) {
            // The last piece also takes the remainder of the division, so the pieces cover the
            // file without a gap.
            size_t from = i * step, len = i + 1 == pieces ? cap - from : step;
            while (got[i] < len) {
                // pread takes its own offset and leaves the descriptor's position alone, so the
                // threads can share one descriptor and write to separate ranges of the buffer.
                ssize_t n = ::pread(fd, data.data() + from + got[i], len - got[i],
                                    (off_t)(from + got[i]));
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    break;
                got[i] += (size_t)n;
            }
        };
        std::vector<std::thread> helpers;
        for (size_t i = 1; i < pieces; ++i)
            helpers.emplace_back(readPiece, i);
        readPiece(0);
        for (auto& t : helpers)
            t.join();
        // Whole pieces only: a file cut short since its size was taken is read again below.
        bool whole = true;
        for (size_t i = 0; i < pieces; ++i)
            whole = whole && got[i] == (i + 1 == pieces ? cap - i * step : step);
        // The position is still 0 after the preads, so it must be moved to the end before the loop
        // below probes for more. If a piece fell short, at stays 0 and the loop reads everything
        // from the start.
        if (whole && ::lseek(fd, (off_t)cap, SEEK_SET) == (off_t)cap)
            at = cap;
    }
    for (;;) {
        // A full buffer does not prove the end of the file, so one byte is probed; an empty file
        // ends here at once.
        if (at == cap) { // grown since its size was taken: room for more, within the limit
            char probe;
            ssize_t n = ::read(fd, &probe, 1);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                ok = n == 0;
                break;
            }
            if (at + 1 > limit) {
                ok = false;
                break;
            }
            // At least one byte more than before, as at + 1 is within the limit here, so the
            // probed byte fits. A full 100-byte buffer grows to 65536 if the limit allows.
            cap = std::min(limit, std::max<size_t>(2 * cap, 65536));
            data.resize(cap);
            data[at++] = probe;
            continue;
        }
        ssize_t n = ::read(fd, data.data() + at, cap - at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        at += (size_t)n;
    }
    ::close(fd);
    // The caller's buffer is replaced only on success; trimming to at drops the unused tail.
    if (ok) {
        data.resize(at);
        out = std::move(data);
    }
    return ok;
}

} // namespace

bool ReadAll(const std::string& path, io::ByteBuffer& out, size_t limit) {
    return ReadInto(path, out, limit);
}

bool ReadAll(const std::string& path, std::string& out, size_t limit) {
    return ReadInto(path, out, limit);
}

} // namespace kx::files

using namespace kx;

KXAPI int32_t Kxi_SetSearchPath(int32_t kind, int32_t index, const char* path) {
    auto* s = files::Stack(kind);
    if (!s || !path)
        return KX_ERR_ARG;
    // An index outside the list appends instead of failing, so -1 adds at the end; a valid index
    // inserts before the entry there and moves the later ones up.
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
        // The caller's text is emptied on failure too, so it does not keep an old path.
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

KXAPI int32_t Mci_GetLongPathName(const char* path, char* buffer, int32_t size) {
    const std::string p = InText(path);
    struct stat st {};
    if (p.empty() || ::stat(p.c_str(), &st) != 0)
        return KX_ERR_NO_FILE;
    // The size must leave room for the terminator: a path of 10 bytes needs a buffer of 11. The
    // length returned leaves the terminator out.
    if (!buffer || size <= (int32_t)p.size())
        return KX_ERR_ARG;
    std::memcpy(buffer, p.data(), p.size());
    buffer[p.size()] = '\0';
    return (int32_t)p.size();
}
