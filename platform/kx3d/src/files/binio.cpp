// The CRC-32 behind every chunk of the engine's files, zlib's own polynomial and value. zlib's
// crc32 does about 2 GB/s on one core, libdeflate's (carry-less multiplication) more than twice
// that, which for a room of fifty megabytes is still a good part of a load or a save: large
// inputs are also split into pieces computed side by side and joined with crc32_combine, giving
// the very same value.
#include "binio.h"

#include "../threads.h"

#include <fcntl.h>
#include <libdeflate.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

namespace kx::io {
namespace {

uLong Serial(uLong c, const Bytef* b, size_t n) {
    return libdeflate_crc32((uint32_t)c, b, n);
}

// Whether the numbers of size `size` starting in bytes [from, to) of `p` are all finite; the
// last may end past `to`.
bool FiniteFrom(const char* p, size_t from, size_t to, size_t size) {
    const size_t first = (from + size - 1) / size, end = (to + size - 1) / size;
    if (end <= first)
        return true;
    return size == 4 ? AllFinite(reinterpret_cast<const float*>(p) + first, end - first)
                     : AllFinite(reinterpret_cast<const double*>(p) + first, end - first);
}

// The CRC of `n` bytes of the runs from byte `skip` of run `i` on. The numbers of runs that ask
// it are tested in the same pass, a stretch at a time while the stretch is in the cache; each
// number by the caller whose bytes hold its start. `finite` is cleared by any that is not.
uLong SerialOf(const Span* spans, size_t count, size_t i, size_t skip, size_t n, bool& finite) {
    constexpr size_t kStretch = 32 << 10;
    uLong c = crc32(0L, Z_NULL, 0);
    for (; n > 0 && i < count; ++i, skip = 0) {
        const Span& s = spans[i];
        const size_t take = std::min(s.n - skip, n);
        if (!s.floats) {
            c = Serial(c, reinterpret_cast<const Bytef*>(s.p + skip), take);
        } else {
            for (size_t at = skip, end = skip + take; at < end;) {
                const size_t to = std::min(at + kStretch, end);
                finite &= FiniteFrom(s.p, at, to, s.floats);
                c = Serial(c, reinterpret_cast<const Bytef*>(s.p + at), to - at);
                at = to;
            }
        }
        n -= take;
    }
    return c;
}

} // namespace

uint32_t Crc32(const Span* spans, size_t count, bool* nonFinite) {
    size_t n = 0;
    for (size_t i = 0; i < count; ++i)
        n += spans[i].n;
    constexpr size_t kPiece = size_t(4) << 20; // below this a thread costs more than it saves
    size_t pieces = std::min<size_t>(n / kPiece, HardwareThreads());
    pieces = std::min<size_t>(pieces, 8);
    if (pieces < 2) {
        bool finite = true;
        const uLong c = SerialOf(spans, count, 0, 0, n, finite);
        if (nonFinite)
            *nonFinite |= !finite;
        return (uint32_t)c;
    }
    // Where each piece starts: its run and the bytes of that run before it.
    const size_t step = n / pieces;
    std::vector<std::pair<size_t, size_t>> from(pieces);
    for (size_t k = 0, i = 0, before = 0; k < pieces; ++k) {
        const size_t at = k * step;
        while (before + spans[i].n <= at) // runs are never all passed: at < n
            before += spans[i++].n;
        from[k] = {i, at - before};
    }
    auto length = [&](size_t k) { return k + 1 == pieces ? n - k * step : step; };
    std::vector<uint32_t> crc(pieces);
    std::vector<char> finite(pieces, 1);
    auto piece = [&](size_t k) {
        bool ok = true;
        crc[k] = (uint32_t)SerialOf(spans, count, from[k].first, from[k].second, length(k), ok);
        finite[k] = ok;
    };
    std::vector<std::thread> helpers;
    for (size_t k = 1; k < pieces; ++k)
        helpers.emplace_back(piece, k);
    piece(0);
    for (auto& t : helpers)
        t.join();
    if (nonFinite)
        *nonFinite |= std::find(finite.begin(), finite.end(), 0) != finite.end();
    uLong c = crc[0];
    for (size_t k = 1; k < pieces; ++k)
        c = crc32_combine(c, crc[k], (z_off_t)length(k));
    return (uint32_t)c;
}

ByteBuffer& ByteBuffer::operator=(ByteBuffer&& o) noexcept {
    if (this != &o) {
        Free();
        p_ = std::exchange(o.p_, nullptr);
        size_ = std::exchange(o.size_, 0);
        cap_ = std::exchange(o.cap_, 0);
        mapped_ = std::exchange(o.mapped_, 0);
    }
    return *this;
}

void ByteBuffer::Move(size_t cap) {
    constexpr size_t kHuge = size_t(2) << 20;
    char* p = nullptr;
    size_t mapped = 0;
    if (cap >= 4 * kHuge) {
        size_t len = (cap + kHuge - 1) / kHuge * kHuge;
        void* m = ::mmap(nullptr, len, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (m != MAP_FAILED) {
            ::madvise(m, len, MADV_HUGEPAGE);
            p = static_cast<char*>(m);
            mapped = cap = len;
        }
    }
    if (!p)
        p = new char[cap];
    if (size_)
        std::memcpy(p, p_, size_);
    size_t size = size_;
    Free();
    p_ = p;
    size_ = size;
    cap_ = cap;
    mapped_ = mapped;
}

void ByteBuffer::Free() {
    if (mapped_)
        ::munmap(p_, mapped_);
    else
        delete[] p_;
    p_ = nullptr;
    size_ = cap_ = mapped_ = 0;
}

FileSource::~FileSource() {
    if (base_)
        ::munmap(base_, mapped_);
    if (fd_ >= 0)
        ::close(fd_);
}

bool FileSource::Open(const std::string& path, size_t limit) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || (uint64_t)st.st_size > limit)
        return false;
    size_ = (size_t)st.st_size;
    // Reserved, not taken: only the pages the small reads touch are ever given.
    mapped_ = std::max<size_t>(size_, 1);
    void* m = ::mmap(nullptr, mapped_, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (m == MAP_FAILED) {
        mapped_ = 0;
        return false;
    }
    base_ = static_cast<uint8_t*>(m);
    return true;
}

bool FileSource::ReadInto(void* dst, size_t at, size_t n) const {
    auto* p = static_cast<char*>(dst);
    while (n > 0) {
        const ssize_t got = ::pread(fd_, p, n, (off_t)at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        p += got;
        at += (size_t)got;
        n -= (size_t)got;
    }
    return true;
}

bool FileSource::Fill(size_t end) {
    if (end <= reached_)
        return true;
    if (end > size_)
        return false;
    // A little ahead, more while only small reads follow one another: records of many small
    // fields cost few calls, and an array after a few fields is seldom read twice.
    constexpr size_t kFirst = 4096, kMost = size_t(1) << 20;
    ahead_ = std::clamp(ahead_ * 2, kFirst, kMost);
    // A long run of small records (a file of many small parts) goes on through the mapping
    // page after page: the rest of it in huge pages costs a fault per 2 MB instead of one per
    // 4 KB. Files of a few large arrays never get here, and leave most of the mapping untouched.
    if (ahead_ == kMost && !huge_) {
        huge_ = true;
        constexpr size_t kHuge = size_t(2) << 20;
        const size_t from = (reached_ + kHuge - 1) / kHuge * kHuge;
        if (from < mapped_)
            ::madvise(base_ + from, mapped_ - from, MADV_HUGEPAGE);
    }
    const size_t to = std::min(size_, std::max(end, reached_ + ahead_));
    if (!ReadInto(base_ + reached_, reached_, to - reached_))
        return false;
    reached_ = to;
    return true;
}

bool FileSource::Direct(size_t at, void* dst, size_t n, bool kept) {
    if (!Fill(at) || at + n > size_)
        return false;
    // What a read ahead already brought is copied; the rest comes straight from the file.
    const size_t have = std::min(reached_ - at, n);
    std::memcpy(dst, base_ + at, have);
    if (have < n) {
        char* rest = static_cast<char*>(dst) + have;
        if (!ReadInto(rest, reached_, n - have))
            return false;
        taken_.push_back({reached_, n - have, kept ? rest : nullptr,
                          kept ? 0u : libdeflate_crc32(0, rest, n - have)});
        reached_ = at + n;
    }
    ahead_ = 0;
    return true;
}

bool FileSource::InCache() {
    if (inCache_ < 0) {
        inCache_ = 0;
        void* map = size_ ? ::mmap(nullptr, size_, PROT_READ, MAP_SHARED, fd_, 0) : MAP_FAILED;
        if (map != MAP_FAILED) {
            const size_t page = (size_t)::sysconf(_SC_PAGESIZE);
            std::vector<unsigned char> in((size_ + page - 1) / page);
            inCache_ = ::mincore(map, size_, in.data()) == 0 &&
                       std::all_of(in.begin(), in.end(), [](unsigned char c) { return c & 1; });
            ::munmap(map, size_);
        }
    }
    return inCache_ == 1;
}

bool FileSource::Later(size_t at, size_t n, std::function<void()> reserve,
                       std::function<char*()> place, std::function<bool(const char*)> check) {
    if (!Fill(at) || at + n > size_)
        return false;
    // As Direct: what a read ahead already brought comes from the mapping.
    const size_t have = std::min(reached_ - at, n);
    size_t taken = SIZE_MAX;
    if (have < n) {
        taken = taken_.size();
        taken_.push_back({reached_, n - have, nullptr, 0});
        reached_ = at + n;
    }
    ahead_ = 0;
    later_.push_back({at, n, have, taken, std::move(reserve), std::move(place), std::move(check)});
    return true;
}

bool FileSource::RunPut(Put& put) {
    char* dst = put.place();
    std::memcpy(dst, base_ + put.at, put.have);
    if (put.have < put.n && !ReadInto(dst + put.have, put.at + put.have, put.n - put.have))
        return false;
    if (put.taken != SIZE_MAX)
        taken_[put.taken].kept = dst + put.have;
    return put.check(dst);
}

bool FileSource::RunLater() {
    std::vector<Put> puts = std::move(later_);
    later_.clear();
    size_t bytes = 0;
    for (const Put& p : puts)
        bytes += p.n;
    // Taking the arrays' fresh pages and copying into them is most of a large model's read;
    // each array is its own, so they are shared out whole among a few threads. Their memory is
    // taken first, here: mapping it while others fault pages in would make them all wait.
    for (Put& p : puts)
        p.reserve();
    constexpr size_t kPiece = size_t(4) << 20;
    const size_t threads = std::min<size_t>({bytes / kPiece, HardwareThreads(), 8, puts.size()});
    std::atomic<bool> ok{true};
    ForEachOnThreads(puts.size(), threads, [&](size_t i) {
        if (ok && !RunPut(puts[i]))
            ok = false;
    });
    return ok;
}

namespace {

// A stretch of a CRC: bytes still to be checked, or a check already made of `n` bytes.
struct CrcPart {
    const char* p; // null when `crc` is the stretch's check
    size_t n;
    uint32_t crc;
};

uLong CrcOfParts(const CrcPart* parts, size_t count) {
    uLong c = crc32(0L, Z_NULL, 0);
    for (size_t i = 0; i < count; ++i)
        c = crc32_combine(c,
                          parts[i].p
                              ? Serial(0, reinterpret_cast<const Bytef*>(parts[i].p), parts[i].n)
                              : parts[i].crc,
                          (z_off_t)parts[i].n);
    return c;
}

// The CRC of the stretches one after another, many megabytes of them shared out among a few
// threads at stretch boundaries.
uint32_t CrcOfParts(const std::vector<CrcPart>& parts) {
    size_t bytes = 0;
    for (const CrcPart& c : parts)
        bytes += c.p ? c.n : 0;
    constexpr size_t kPiece = size_t(4) << 20;
    const size_t groups = std::min<size_t>({bytes / kPiece, HardwareThreads(), 8, parts.size()});
    if (groups < 2)
        return (uint32_t)CrcOfParts(parts.data(), parts.size());
    // Group k starts at the first stretch past k / groups of the bytes to check.
    std::vector<size_t> from(groups + 1, parts.size());
    from[0] = 0;
    for (size_t i = 0, k = 1, seen = 0; i < parts.size() && k < groups; ++i) {
        seen += parts[i].p ? parts[i].n : 0;
        while (k < groups && seen >= k * bytes / groups)
            from[k++] = i + 1;
    }
    std::vector<uLong> crc(groups);
    std::vector<size_t> length(groups, 0);
    for (size_t k = 0; k < groups; ++k)
        for (size_t i = from[k]; i < from[k + 1]; ++i)
            length[k] += parts[i].n;
    std::vector<std::thread> helpers;
    for (size_t k = 1; k < groups; ++k)
        helpers.emplace_back(
            [&, k] { crc[k] = CrcOfParts(parts.data() + from[k], from[k + 1] - from[k]); });
    crc[0] = CrcOfParts(parts.data(), from[1]);
    for (auto& t : helpers)
        t.join();
    uLong c = crc[0];
    for (size_t k = 1; k < groups; ++k)
        c = crc32_combine(c, crc[k], (z_off_t)length[k]);
    return (uint32_t)c;
}

} // namespace

bool FileSource::Crc(size_t at, size_t n, uint32_t& crc) const {
    if (at + n > reached_)
        return false;
    auto it = std::lower_bound(taken_.begin(), taken_.end(), at,
                               [](const Taken& t, size_t a) { return t.at + t.n <= a; });
    std::vector<CrcPart> parts;
    const char* base = reinterpret_cast<const char*>(base_);
    size_t from = at;
    const size_t end = at + n;
    for (; it != taken_.end() && it->at < end; ++it) {
        if (it->at < from || it->at + it->n > end)
            return false;
        if (it->at > from)
            parts.push_back({base + from, it->at - from, 0});
        parts.push_back({it->kept, it->n, it->crc});
        from = it->at + it->n;
    }
    if (end > from)
        parts.push_back({base + from, end - from, 0});
    crc = CrcOfParts(parts);
    return true;
}

} // namespace kx::io
