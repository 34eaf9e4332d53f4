// Little-endian binary writing and bounded reading for the engine's own file formats. The
// reader never reads past its end: a short or inconsistent input sets the failed flag and
// yields zeros, so a parser can read a whole record and check once. A number that is NaN or
// infinite fails too: no such value is written, and none may reach a model.
//
// Arrays of numbers go in and out as whole blocks: on a little-endian machine the bytes in memory
// are already the bytes of the file.
//
// Chunks are a 4-byte tag, a u32 payload length and the payload. With `crc` set on both sides,
// each chunk is followed by the CRC-32 of its tag, length and payload, so that a flipped bit
// anywhere in a chunk is noticed rather than read as another value.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace kx::io {

constexpr bool kLittleEndian = std::endian::native == std::endian::little;

template <class T> T ByteSwapped(T v) {
    uint8_t b[sizeof(T)];
    std::memcpy(b, &v, sizeof b);
    for (size_t i = 0; i < sizeof b / 2; ++i)
        std::swap(b[i], b[sizeof b - 1 - i]);
    std::memcpy(&v, b, sizeof b);
    return v;
}

// A run of bytes somewhere in memory; with `floats` set (4 or 8) an array of floats or doubles
// whose values the CRC's pass also tests for being finite.
struct Span {
    const char* p;
    size_t n;
    uint8_t floats = 0;
};

// CRC-32 (as zlib computes it) of n bytes, or of runs taken one after another; large inputs are
// shared out among a few threads. `nonFinite`, when given, is set when a run that asks it holds
// an infinite or NaN number: the bytes are tested while the CRC has them at hand, rather than
// in a pass of their own.
uint32_t Crc32(const Span* spans, size_t count, bool* nonFinite = nullptr);
inline uint32_t Crc32(const void* p, size_t n) {
    const Span one{static_cast<const char*>(p), n};
    return Crc32(&one, 1);
}

// A growing byte buffer whose new bytes are left as they come, for whole files. Large ones live
// in huge pages where the system gives them: a file of many megabytes otherwise costs as much in
// taking and giving back 4 KB pages as in its bytes.
class ByteBuffer {
public:
    ByteBuffer() = default;
    ByteBuffer(ByteBuffer&& o) noexcept { *this = std::move(o); }
    ByteBuffer& operator=(ByteBuffer&& o) noexcept;
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;
    ~ByteBuffer() { Free(); }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    char* data() { return p_; }
    const char* data() const { return p_; }
    char& operator[](size_t i) { return p_[i]; }
    std::string_view view() const { return {p_, size_}; }
    void reserve(size_t n) {
        if (n > cap_)
            Move(n);
    }
    // New bytes are not cleared: the caller writes them.
    void resize(size_t n) {
        if (n > cap_)
            Move(std::max(n, 2 * cap_));
        size_ = n;
    }
    void append(const void* p, size_t n) {
        size_t at = size_;
        resize(size_ + n);
        if (n)
            std::memcpy(p_ + at, p, n);
    }
    void append(std::string_view s) { append(s.data(), s.size()); }
    void push_back(char c) {
        resize(size_ + 1);
        p_[size_ - 1] = c;
    }

private:
    void Move(size_t cap); // to a block of cap bytes, keeping the contents
    void Free();
    char* p_ = nullptr;
    size_t size_ = 0, cap_ = 0;
    size_t mapped_ = 0; // length of the mapping, 0 for a block from the heap
};

template <class T> bool AllFinite(const T* p, size_t n);

// Writes into `out`, except that, with `lend` set, large arrays passed to Lend are not copied
// but pointed at where they lie: a file of mostly meshes is then not copied once more into a
// buffer of its own size before it is written. The output is what Spans gives; the caller keeps
// lent arrays unchanged until it is written.
class Writer {
public:
    ByteBuffer out;
    bool crc = false; // chunks end with their CRC-32
    bool lend = false;
    static constexpr size_t kLendAtLeast = 4096; // below this a copy costs less than a piece

    // Whether an infinite or NaN number was written, which the reader refuses: the output is
    // then not to be kept. Lent arrays of a chunk with a CRC are tested in the CRC's pass over
    // them; any not yet tested are tested here.
    bool NonFinite() {
        for (Piece& piece : pieces_)
            if (piece.floats) {
                nonFinite_ |=
                    piece.floats == 4
                        ? !AllFinite(reinterpret_cast<const float*>(piece.p), piece.n / 4)
                        : !AllFinite(reinterpret_cast<const double*>(piece.p), piece.n / 8);
                piece.floats = 0;
            }
        return nonFinite_;
    }

    // Bytes written since `at`, an offset into `out` taken when nothing was being lent.
    size_t Since(size_t at) const { return out.size() - at + LentSince(at); }
    // n numbers of 4 or 8 bytes that stay unchanged until the output is written.
    template <class T> void Lend(const T* p, size_t n) {
        static_assert(sizeof(T) == 4 || sizeof(T) == 8);
        if (kLittleEndian && lend && n * sizeof(T) >= kLendAtLeast) {
            uint8_t floats = 0;
            if constexpr (std::is_floating_point_v<T>) {
                if (crc)
                    floats = sizeof(T);
                else
                    nonFinite_ |= !AllFinite(p, n);
            }
            pieces_.push_back(
                {out.size(), reinterpret_cast<const char*>(p), n * sizeof(T), lent_, floats});
            lent_ += n * sizeof(T);
            return;
        }
        Array(p, n);
    }
    // The output from `at` (an offset into `out`) to its end, in order: runs of `out` and the
    // lent arrays between them.
    std::vector<Span> Spans(size_t at = 0) const {
        std::vector<Span> spans;
        size_t own = at;
        for (auto it = FirstPieceFrom(at); it != pieces_.end(); ++it) {
            if (it->at > own)
                spans.push_back({out.data() + own, it->at - own});
            spans.push_back({it->p, it->n, it->floats});
            own = it->at;
        }
        if (out.size() > own)
            spans.push_back({out.data() + own, out.size() - own});
        return spans;
    }
    void U8(uint8_t v) { out.push_back((char)v); }
    void U32(uint32_t v) {
        char b[4] = {(char)v, (char)(v >> 8), (char)(v >> 16), (char)(v >> 24)};
        out.append(b, 4);
    }
    void I32(int32_t v) { U32((uint32_t)v); }
    void F32(float v) {
        nonFinite_ |= !std::isfinite(v);
        uint32_t u;
        std::memcpy(&u, &v, 4);
        U32(u);
    }
    void F64(double v) {
        nonFinite_ |= !std::isfinite(v);
        uint64_t u;
        std::memcpy(&u, &v, 8);
        U32((uint32_t)u);
        U32((uint32_t)(u >> 32));
    }
    // n numbers of 4 or 8 bytes (floats, doubles, 32-bit integers) in the file's byte order.
    template <class T> void Array(const T* p, size_t n) {
        static_assert(sizeof(T) == 4 || sizeof(T) == 8);
        if constexpr (std::is_floating_point_v<T>)
            nonFinite_ |= !AllFinite(p, n);
        if constexpr (kLittleEndian) {
            Raw(p, n * sizeof(T));
        } else {
            size_t at = Grow(n * sizeof(T));
            for (size_t i = 0; i < n; ++i) {
                T v = ByteSwapped(p[i]);
                std::memcpy(&out[at + i * sizeof(T)], &v, sizeof(T));
            }
        }
    }
    // 16-bit values, each stored in 32 bits.
    void Widened(const uint16_t* p, size_t n) {
        size_t at = Grow(n * 4);
        for (size_t i = 0; i < n; ++i) {
            uint32_t v = kLittleEndian ? p[i] : ByteSwapped<uint32_t>(p[i]);
            std::memcpy(&out[at + i * 4], &v, 4);
        }
    }
    // Room for n more bytes at the end; where they start.
    size_t Grow(size_t n) {
        size_t at = out.size();
        out.resize(at + n);
        return at;
    }
    void Raw(const void* p, size_t n) { out.append(p, n); }
    void Str(std::string_view s) {
        U32((uint32_t)s.size());
        out.append(s);
    }
    template <class B> void Blob(const B& b) {
        U32((uint32_t)b.size());
        if (!b.empty())
            Raw(b.data(), b.size());
    }
    // Starts a tagged chunk; EndChunk fills in its length.
    size_t BeginChunk(const char tag[4]) {
        Raw(tag, 4);
        U32(0);
        return out.size();
    }
    void EndChunk(size_t start) {
        uint32_t n = (uint32_t)Since(start);
        for (int i = 0; i < 4; ++i)
            out[start - 4 + i] = (char)(n >> (8 * i));
        if (crc) {
            if (pieces_.empty() || pieces_.back().at < start) {
                U32(Crc32(out.data() + start - 8, out.size() - start + 8));
            } else {
                std::vector<Span> spans = Spans(start);
                spans.insert(spans.begin(), Span{out.data() + start - 8, 8});
                bool bad = false;
                U32(Crc32(spans.data(), spans.size(), &bad));
                nonFinite_ |= bad;
                for (size_t i = size_t(FirstPieceFrom(start) - pieces_.begin()); i < pieces_.size();
                     ++i)
                    pieces_[i].floats = 0;
            }
        }
    }

private:
    // A lent array, standing before the byte of `out` at offset `at`.
    struct Piece {
        size_t at;
        const char* p;
        size_t n;
        size_t before;  // bytes lent ahead of it
        uint8_t floats; // 4 or 8 while its numbers are still to be tested finite
    };
    std::vector<Piece> pieces_;
    size_t lent_ = 0;
    bool nonFinite_ = false;

    std::vector<Piece>::const_iterator FirstPieceFrom(size_t at) const {
        return std::lower_bound(pieces_.begin(), pieces_.end(), at,
                                [](const Piece& p, size_t a) { return p.at < a; });
    }
    size_t LentSince(size_t at) const {
        auto it = FirstPieceFrom(at);
        return it == pieces_.end() ? 0 : lent_ - it->before;
    }
};

// Whether none of n floats or doubles is infinite or NaN. An exponent of all ones plus one step
// carries into the sign bit and nothing else does, so the test is adds and ors that the compiler
// does several at a time, eight lanes to a block.
template <class T> bool AllFinite(const T* p, size_t n) {
    using Bits = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
    constexpr int kMantissa = sizeof(T) == 4 ? 23 : 52;
    constexpr Bits kExponent = Bits((Bits(1) << (8 * sizeof(T) - 1)) - (Bits(1) << kMantissa));
    constexpr Bits kStep = Bits(1) << kMantissa;
    Bits lanes[8] = {};
    size_t i = 0;
    for (; i + 8 <= n; i += 8)
        for (size_t k = 0; k < 8; ++k) {
            Bits b;
            std::memcpy(&b, &p[i + k], sizeof b);
            lanes[k] |= Bits((b & kExponent) + kStep);
        }
    Bits all = 0;
    for (; i < n; ++i) {
        Bits b;
        std::memcpy(&b, &p[i], sizeof b);
        all |= Bits((b & kExponent) + kStep);
    }
    for (Bits l : lanes)
        all |= l;
    return (all >> (8 * sizeof(T) - 1)) == 0;
}

// A file read as its reader asks for it. Small reads go into a mapping of the file's size, a
// little ahead of where they start, and leave only the pages they touch taken; large arrays are
// read straight into their destination, so that a model of many megabytes costs one copy into
// its own arrays rather than a copy of the whole file first. The CRC-32 of any stretch already
// read comes from the mapping and from the arrays where they were put (or the checks taken of
// them as they arrived). Reads go strictly forward: what lies before `Reached` is never read
// again.
class FileSource {
public:
    FileSource() = default;
    ~FileSource();
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;
    // False for what cannot be opened, is no regular file or is larger than `limit`.
    bool Open(const std::string& path, size_t limit);
    const uint8_t* Base() const { return base_; }
    size_t Size() const { return size_; }
    size_t Reached() const { return reached_; }
    // Every byte before `end` in the mapping or taken into an array; false when the file
    // ended early or could not be read.
    bool Fill(size_t end);
    // Bytes [at, at + n) into `dst`; false on a short read. With `kept` the caller keeps
    // them there, unchanged, until the CRC of a stretch holding them has been taken, so that
    // their check is made then, side by side with the others, rather than as they arrive.
    bool Direct(size_t at, void* dst, size_t n, bool kept);
    // The CRC-32 of bytes [at, at + n), all read already; false when an array read straight
    // into its place straddles either end.
    bool Crc(size_t at, size_t n, uint32_t& crc) const;
    // Bytes [at, at + n) of an array read later, by RunLater, beside the other arrays put off:
    // passed over now, so that reading goes on behind them. `reserve` then takes the array's
    // memory, without touching it, on the caller's thread; `place` gives where the bytes go, on
    // any, which stays unchanged until the CRC of a stretch holding them has been taken; `check`
    // looks at them there. False when the file ends before them.
    bool Later(size_t at, size_t n, std::function<void()> reserve, std::function<char*()> place,
               std::function<bool(const char*)> check);
    // The arrays put off, read across a few threads; false when one could not be read or
    // failed its check.
    bool RunLater();
    // How many arrays have been put off so far.
    size_t PutOff() const { return later_.size(); }
    // Whether every byte of the file is in the system's cache: only then do arrays read out of
    // order cost no more than in order (from the disk they would go piece by piece).
    bool InCache();

private:
    struct Taken {
        size_t at, n;
        const char* kept; // where they still are, or null with their CRC in `crc`
        uint32_t crc;
    };
    struct Put {
        size_t at, n, have; // `have` of them already in the mapping
        size_t taken;       // the entry of `taken_` for the rest, if any
        std::function<void()> reserve;
        std::function<char*()> place;
        std::function<bool(const char*)> check;
    };
    bool ReadInto(void* dst, size_t at, size_t n) const;
    bool RunPut(Put& put);
    int fd_ = -1;
    uint8_t* base_ = nullptr;
    size_t size_ = 0, mapped_ = 0, reached_ = 0;
    size_t ahead_ = 0;
    bool huge_ = false; // the rest of the mapping is in huge pages
    std::vector<Taken> taken_; // in file order
    std::vector<Put> later_;
    int inCache_ = -1; // not looked at yet
};

class Reader {
public:
    Reader() = default;
    Reader(const uint8_t* p, size_t n) : p_(p), n_(n) {}
    // Over bytes [at, at + n) of `src`, read as they are asked for; chunks' checks are then made
    // once each chunk has been read, by the next Chunk or by Settle.
    Reader(FileSource& src, size_t at, size_t n) : p_(src.Base() + at), n_(n), src_(&src) {}
    // Arrays of at least this many bytes go from a lazily read file straight into their place.
    static constexpr size_t kDirectAtLeast = 16384;
    bool failed = false;
    bool crc = false; // chunks end with their CRC-32, checked by Chunk
    template <class T> T Finite(T v) {
        if (std::isfinite(v))
            return v;
        failed = true;
        return 0;
    }
    size_t Left() const { return n_ - pos_; }
    size_t Pos() const { return pos_; }
    // `fill` false passes over bytes of a lazily read file without reading them, for a chunk's
    // payload that its own reader reads, or an array read straight into its place.
    bool Take(size_t n, const uint8_t** at, bool fill = true) {
        if (failed || n > Left()) {
            failed = true;
            return false;
        }
        // What the read-ahead brought already is taken without a call.
        if (src_ && fill && Offset() + n > src_->Reached() && !src_->Fill(Offset() + n)) {
            failed = true;
            return false;
        }
        *at = p_ + pos_;
        pos_ += n;
        return true;
    }
    uint8_t U8() {
        const uint8_t* a;
        return Take(1, &a) ? a[0] : 0;
    }
    uint32_t U32() {
        const uint8_t* a;
        if (!Take(4, &a))
            return 0;
        return (uint32_t)a[0] | a[1] << 8 | a[2] << 16 | (uint32_t)a[3] << 24;
    }
    int32_t I32() { return (int32_t)U32(); }
    float F32() {
        uint32_t u = U32();
        float v;
        std::memcpy(&v, &u, 4);
        return Finite(v);
    }
    double F64() {
        uint64_t lo = U32(), hi = U32();
        uint64_t u = lo | hi << 32;
        double v;
        std::memcpy(&v, &u, 8);
        return Finite(v);
    }
    void Raw(void* dst, size_t n) {
        const uint8_t* a;
        if (Take(n, &a))
            std::memcpy(dst, a, n);
        else
            std::memset(dst, 0, n);
    }
    std::string Str() {
        uint32_t n = U32();
        const uint8_t* a;
        return Take(n, &a) ? std::string((const char*)a, n) : std::string();
    }
    std::vector<uint8_t> Blob() {
        uint32_t n = U32();
        const uint8_t* a;
        return Take(n, &a) ? std::vector<uint8_t>(a, a + n) : std::vector<uint8_t>();
    }
    // n numbers of 4 or 8 bytes in the file's byte order; zeros when the input is short. From
    // a lazily read file `dst` must stay as it is until the chunk holding it has been settled.
    template <class T> void Array(T* dst, size_t n) {
        static_assert(sizeof(T) == 4 || sizeof(T) == 8);
        if (n == 0)
            return;
        if (n > Left() / sizeof(T) || !TakeInto(dst, n * sizeof(T), kLittleEndian)) {
            failed = true;
            std::memset(static_cast<void*>(dst), 0, n * sizeof(T));
            return;
        }
        if constexpr (!kLittleEndian)
            for (size_t i = 0; i < n; ++i)
                dst[i] = ByteSwapped(dst[i]);
        if constexpr (std::is_floating_point_v<T>) {
            // All finite, as they nearly always are, is found by one pass that writes nothing;
            // only otherwise is each value looked at.
            const bool allFinite = AllFinite(dst, n);
            if (!allFinite)
                for (size_t i = 0; i < n; ++i)
                    dst[i] = Finite(dst[i]);
        }
    }
    // An array of n bytes that a lazily read file, when they are many, reads later (at the
    // chunk's settling), as FileSource::Later has it; the array must stay where it is until
    // then. False when the caller is to read it now.
    bool Later(size_t n, std::function<void()> reserve, std::function<char*()> place,
               std::function<bool(const char*)> check) {
        if (!kLittleEndian || !src_ || n < kDirectAtLeast || !src_->InCache())
            return false;
        const size_t at = Offset();
        const uint8_t* a;
        if (!Take(n, &a, false) ||
            !src_->Later(at, n, std::move(reserve), std::move(place), std::move(check)))
            failed = true;
        return true;
    }
    // The bytes from `pos` (a Pos() taken earlier) up to here, when all of them came through
    // Take: fewer than kDirectAtLeast, none of them put off. Null otherwise.
    const uint8_t* TakenSince(size_t pos, size_t putOff) const {
        return pos <= pos_ && pos_ - pos < kDirectAtLeast && PutOff() == putOff ? p_ + pos
                                                                                : nullptr;
    }
    // Takes the next n bytes when they are those at `bytes`; else takes nothing.
    bool TakeIfSame(const uint8_t* bytes, size_t n) {
        if (failed || n > Left() ||
            (src_ && Offset() + n > src_->Reached() && !src_->Fill(Offset() + n)))
            return false;
        if (std::memcmp(p_ + pos_, bytes, n) != 0)
            return false;
        pos_ += n;
        return true;
    }
    // How many arrays of the file have been put off so far: an array read since then that
    // left it the same was read at once.
    size_t PutOff() const { return src_ ? src_->PutOff() : 0; }
    // 16-bit values each stored in 32 bits; one that does not fit in 16 bits fails.
    void Narrowed(uint16_t* dst, size_t n) {
        const uint8_t* a = nullptr;
        if (n == 0)
            return;
        if (n > Left() / 4) {
            failed = true;
            std::memset(dst, 0, n * sizeof *dst);
            return;
        }
        // From a lazily read file a stretch at a time through a small buffer of its own.
        constexpr size_t kStretch = kDirectAtLeast;
        uint32_t stretch[kStretch / 4];
        uint32_t high = 0;
        for (size_t done = 0; done < n;) {
            const size_t k = src_ ? std::min(n - done, kStretch / 4) : n;
            if (src_ ? !TakeInto(stretch, 4 * k, false) : !Take(4 * k, &a)) {
                failed = true;
                std::memset(dst, 0, n * sizeof *dst);
                return;
            }
            for (size_t i = 0; i < k; ++i) {
                uint32_t v;
                std::memcpy(&v, src_ ? reinterpret_cast<const uint8_t*>(stretch + i) : a + 4 * i,
                            4);
                if constexpr (!kLittleEndian)
                    v = ByteSwapped(v);
                high |= v;
                dst[done + i] = (uint16_t)v;
            }
            done += k;
        }
        if (high > 0xFFFF)
            failed = true;
    }
    // A count of items each at least `minSize` bytes: anything the rest cannot hold fails.
    uint32_t Count(size_t minSize) {
        uint32_t n = U32();
        if (failed || (minSize && n > Left() / minSize) || n > 0x1000000) {
            failed = true;
            return 0;
        }
        return n;
    }
    // The next chunk: tag and a reader over its payload; false at the end or on damage (a
    // chunk that does not fit, or one whose CRC-32 does not match, sets `failed`).
    bool Chunk(char tag[4], Reader& body) {
        if (!Settle() || Left() == 0)
            return false;
        const size_t start = pos_, startInFile = src_ ? Offset() : 0;
        Raw(tag, 4);
        uint32_t n = U32();
        const uint8_t* a;
        if (!Take(n, &a, !src_))
            return false;
        if (src_) {
            // Its check once its reader is done with it: the payload is read as it is parsed.
            const uint8_t* check;
            if (crc && !Take(4, &check, false))
                return false;
            pending_ = Pending{startInFile, (size_t)n, true};
            body = Reader(a, n);
            body.src_ = src_;
            return true;
        }
        if (crc && U32() != Crc32(p_ + start, 8 + (size_t)n))
            failed = true;
        if (failed)
            return false;
        body = Reader(a, n);
        return true;
    }
    // For a lazily read file: the last chunk's check made (its bytes its reader left unread
    // read first); false when it fails or anything failed before.
    bool Settle() {
        if (failed || !pending_.open)
            return !failed;
        pending_.open = false;
        if (!src_->RunLater()) {
            failed = true;
            return false;
        }
        if (!crc)
            return true;
        const size_t end = pending_.at + 8 + pending_.n;
        uint32_t computed = 0;
        if (!src_->Fill(end + 4) || !src_->Crc(pending_.at, 8 + pending_.n, computed)) {
            failed = true;
            return false;
        }
        const uint8_t* c = src_->Base() + end;
        const uint32_t stored = (uint32_t)c[0] | c[1] << 8 | c[2] << 16 | (uint32_t)c[3] << 24;
        if (stored != computed)
            failed = true;
        return !failed;
    }

private:
    struct Pending {
        size_t at = 0, n = 0; // where the chunk's tag is in the file, its payload's length
        bool open = false;
    };
    const uint8_t* p_ = nullptr;
    size_t n_ = 0, pos_ = 0;
    FileSource* src_ = nullptr;
    Pending pending_;

    size_t Offset() const { return size_t(p_ - src_->Base()) + pos_; }
    // n bytes into `dst`: from a lazily read file straight there when they are many, `kept` as
    // FileSource::Direct has it. An array read by a parser is where it stays, untouched unless
    // the reading fails; a failed chunk is never settled.
    bool TakeInto(void* dst, size_t n, bool kept) {
        const uint8_t* a;
        if (!src_ || n < kDirectAtLeast) {
            if (!Take(n, &a))
                return false;
            std::memcpy(dst, a, n);
            return true;
        }
        const size_t at = Offset();
        if (!Take(n, &a, false) || !src_->Direct(at, dst, n, kept)) {
            failed = true;
            return false;
        }
        return true;
    }
};

} // namespace kx::io
