// The CRC-32 behind every chunk of the engine's files. zlib does about 3 GB/s on one core, which
// for a room of fifty megabytes is a good part of a load: large inputs are split into pieces
// computed side by side and joined with crc32_combine, giving the very same value.
#include "binio.h"

#include <sys/mman.h>
#include <zlib.h>

#include <algorithm>
#include <thread>
#include <utility>
#include <vector>

namespace kx::io {
namespace {

uint32_t Serial(const Bytef* b, size_t n) {
    uLong c = crc32(0L, Z_NULL, 0);
    // zlib takes lengths as uInt: feed a huge buffer in pieces.
    while (n > 0) {
        uInt step = n > (size_t(1) << 30) ? uInt(1) << 30 : (uInt)n;
        c = crc32(c, b, step);
        b += step;
        n -= step;
    }
    return (uint32_t)c;
}

} // namespace

uint32_t Crc32(const void* p, size_t n) {
    const auto* b = static_cast<const Bytef*>(p);
    constexpr size_t kPiece = size_t(4) << 20; // below this a thread costs more than it saves
    size_t pieces = std::min<size_t>(n / kPiece, std::max(1u, std::thread::hardware_concurrency()));
    pieces = std::min<size_t>(pieces, 8);
    if (pieces < 2)
        return Serial(b, n);
    size_t step = n / pieces;
    std::vector<uint32_t> crc(pieces);
    std::vector<std::thread> helpers;
    for (size_t i = 1; i < pieces; ++i) {
        size_t from = i * step, len = i + 1 == pieces ? n - from : step;
        helpers.emplace_back([&crc, b, i, from, len] { crc[i] = Serial(b + from, len); });
    }
    crc[0] = Serial(b, step);
    for (auto& t : helpers)
        t.join();
    uLong c = crc[0];
    for (size_t i = 1; i < pieces; ++i)
        c = crc32_combine(c, crc[i], (z_off_t)(i + 1 == pieces ? n - i * step : step));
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

} // namespace kx::io
