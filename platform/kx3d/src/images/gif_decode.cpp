// GIF pictures: the first frame on its logical screen, with the transparent colour of its
// graphic control block. Pixels outside the frame are clear.
#include "image_decode.h"

#include <cstring>

namespace kx::images {
namespace {

// Reads forward through the file's bytes. Every move keeps at <= n, which Has relies on, because n
// - at would wrap round past the end. A read at the end gives 0 without moving, so callers test
// Has where a missing byte must be an error.
struct Cursor {
    const uint8_t* d;
    size_t n, at = 0;
    bool Has(size_t k) const { return k <= n - at; }
    uint8_t U8() { return at < n ? d[at++] : 0; }
    uint32_t U16() {
        uint32_t lo = U8();
        return lo | (uint32_t)U8() << 8;
    }
    // Skips a chain of data sub-blocks; false when it runs off the end.
    bool SkipBlocks() {
        while (at < n) {
            uint8_t len = d[at++];
            if (!len)
                return true;
            if (!Has(len))
                return false;
            at += len;
        }
        return false;
    }
};

// Variable-length LZW codes, read least significant bit first across the sub-blocks.
class Lzw {
public:
    Lzw(Cursor& c, int minBits) : c_(c), min_(minBits) {}

    // Decodes up to out.size() indices; false on a code that cannot occur.
    bool Run(std::vector<uint8_t>& out) {
        // With min_ 2, clear is 4, end is 5, the first free table entry is 6 and codes start 3
        // bits wide.
        const int clear = 1 << min_, end = clear + 1;
        int bits = min_ + 1, next = clear + 2, prev = -1;
        size_t put = 0;
        for (int i = 0; i < clear; ++i) {
            prefix_[i] = -1;
            suffix_[i] = (uint8_t)i;
        }
        while (put < out.size()) {
            int code = Code(bits);
            if (code < 0)
                break; // data ran out: keep what was decoded
            if (code == clear) {
                bits = min_ + 1;
                next = clear + 2;
                prev = -1;
                continue;
            }
            if (code == end)
                break;
            // After a clear code there is no previous string to extend, so the first code must be
            // a plain index and makes no table entry.
            if (prev < 0) {
                if (code >= clear)
                    return false;
                out[put++] = (uint8_t)code;
                prev = code;
                first_ = (uint8_t)code;
                continue;
            }
            int cur = code;
            int depth = 0;
            // The one code allowed ahead of the table is the entry about to be made: the previous
            // string followed by its own first index. With min_ 2, code 1 and then code 6 give 1,
            // then 1 1. first_ is pushed first because the stack is emptied backwards.
            if (code >= next) {
                if (code != next)
                    return false;
                stack_[depth++] = first_;
                cur = prev;
            }
            while (cur >= clear) {
                if (depth >= 4096)
                    return false;
                stack_[depth++] = suffix_[cur];
                cur = prefix_[cur];
            }
            stack_[depth++] = (uint8_t)cur;
            first_ = (uint8_t)cur;
            while (depth && put < out.size())
                out[put++] = stack_[--depth];
            // A full table stays as it is until the next clear code. The width grows once the next
            // free entry needs it: at 3 bits, filling entry 7 makes next 8, and codes become 4
            // bits wide.
            if (next < 4096) {
                prefix_[next] = (int16_t)prev;
                suffix_[next] = first_;
                ++next;
                if (next == (1 << bits) && bits < 12)
                    ++bits;
            }
            prev = code;
        }
        return true;
    }

private:
    // acc_ keeps the have_ bits not used yet. At 3 bits the byte 0x8C gives 4, then 1, and its top
    // two bits become the low bits of the following code. Gives -1 when the data ends, be it by an
    // empty block or by the end of the file.
    int Code(int bits) {
        while (have_ < bits) {
            if (!left_) {
                if (done_ || c_.at >= c_.n)
                    return -1;
                left_ = c_.U8();
                if (!left_) {
                    done_ = true;
                    return -1;
                }
                if (!c_.Has(left_))
                    left_ = (uint8_t)(c_.n - c_.at);
                if (!left_)
                    return -1;
            }
            acc_ |= (uint32_t)c_.U8() << have_;
            have_ += 8;
            --left_;
        }
        int v = (int)(acc_ & ((1u << bits) - 1));
        acc_ >>= bits;
        have_ -= bits;
        return v;
    }

    Cursor& c_;
    int min_;
    uint32_t acc_ = 0;
    int have_ = 0;
    uint8_t left_ = 0;
    bool done_ = false;
    int16_t prefix_[4096];
    uint8_t suffix_[4096];
    uint8_t stack_[4097];
    uint8_t first_ = 0;
};

} // namespace

bool DecodeGif(const uint8_t* d, size_t size, Image& out) {
    Cursor c{d, size};
    if (!c.Has(13))
        return false;
    c.at = 6;
    uint32_t sw = c.U16(), sh = c.U16();
    uint8_t flags = c.U8();
    c.at += 2; // background index, aspect
    uint8_t global[256][3] = {}, local[256][3];
    int globalCount = 0;
    if (flags & 0x80) {
        globalCount = 2 << (flags & 7);
        if (!c.Has((size_t)globalCount * 3))
            return false;
        std::memcpy(global, d + c.at, (size_t)globalCount * 3);
        c.at += (size_t)globalCount * 3;
    }
    int transparent = -1;
    while (c.at < c.n) {
        uint8_t kind = c.U8();
        if (kind == 0x3B)
            return false; // a file without a picture
        if (kind == 0x21) {
            uint8_t label = c.U8();
            // Looks at the block through d without moving the cursor, so that SkipBlocks below
            // still starts at its length byte.
            if (label == 0xF9 && c.Has(6) && d[c.at] == 4) {
                uint8_t gce = d[c.at + 1];
                transparent = gce & 1 ? d[c.at + 4] : -1;
            }
            if (!c.SkipBlocks())
                return false;
            continue;
        }
        if (kind != 0x2C || !c.Has(9))
            return false;
        uint32_t fx = c.U16(), fy = c.U16(), fw = c.U16(), fh = c.U16();
        uint8_t f = c.U8();
        if (!sw || !sh) { // some writers leave the screen empty
            sw = fx + fw;
            sh = fy + fh;
        }
        if (!SizeOk(sw, sh) || !fw || !fh)
            return false;
        const uint8_t(*table)[3] = global;
        int count = globalCount;
        if (f & 0x80) {
            count = 2 << (f & 7);
            if (!c.Has((size_t)count * 3))
                return false;
            std::memcpy(local, d + c.at, (size_t)count * 3);
            c.at += (size_t)count * 3;
            table = local;
        }
        if (!count || !c.Has(1))
            return false;
        int minBits = c.U8();
        // Keeps the first code width within 12 bits and clear + 2 inside the 4096-entry tables of
        // Lzw.
        if (minBits < 1 || minBits > 11)
            return false;
        // The frame may be larger than the screen, so it is checked on its own before its indices
        // are allocated.
        if (!SizeOk(fw, fh))
            return false;
        // If the data stops early, the rest keeps this fill and so stays clear when there is a
        // transparent index.
        std::vector<uint8_t> idx((size_t)fw * fh, transparent >= 0 ? (uint8_t)transparent : 0);
        Lzw lzw(c, minBits);
        if (!lzw.Run(idx))
            return false;
        out.w = (int32_t)sw;
        out.h = (int32_t)sh;
        out.bgra.assign((size_t)sw * sh * 4, 0);
        // Interlaced rows come in four passes: every 8th from 0, every 8th from 4, every 4th from
        // 2, every 2nd from 1.
        std::vector<uint32_t> rowOf(fh);
        // Ten rows arrive in the order 0, 8, 4, 2, 6, 1, 3, 5, 7, 9. The passes name each row
        // once, so r ends at fh.
        if (f & 0x40) {
            uint32_t r = 0;
            const uint32_t start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass)
                for (uint32_t y = start[pass]; y < fh; y += step[pass])
                    rowOf[r++] = y;
        } else {
            for (uint32_t y = 0; y < fh; ++y)
                rowOf[y] = y;
        }
        for (uint32_t r = 0; r < fh; ++r) {
            uint32_t y = fy + rowOf[r];
            // Goes on instead of stopping, since a later interlaced row can lie higher up.
            if (y >= sh)
                continue;
            for (uint32_t x = 0; x < fw && fx + x < sw; ++x) {
                uint8_t v = idx[(size_t)r * fw + x];
                // transparent is -1 when unset, which no index equals. An index beyond the colour
                // table also leaves its pixel clear.
                if (v == transparent || v >= count)
                    continue;
                uint8_t* o = out.bgra.data() + ((size_t)y * sw + fx + x) * 4;
                o[0] = table[v][2];
                o[1] = table[v][1];
                o[2] = table[v][0];
                o[3] = 0xFF;
            }
        }
        out.alpha = false;
        for (size_t i = 3; i < out.bgra.size() && !out.alpha; i += 4)
            out.alpha = out.bgra[i] != 0xFF;
        return true;
    }
    return false;
}

} // namespace kx::images
