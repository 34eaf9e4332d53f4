#include "colexport/QrSymbolEncoder.h"

#include <cstdlib>
#include <cstring>

namespace colexport {
namespace {

// Error correction codewords per block and block count, by level (L, M, Q, H) and version.
constexpr std::int8_t kEcPerBlock[4][41] = {
    {0,  7,  10, 15, 20, 26, 18, 20, 24, 30, 18, 20, 24, 26, 30, 22, 24, 28, 30, 28, 28,
     28, 28, 30, 30, 26, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {0,  10, 16, 26, 18, 24, 16, 18, 22, 22, 26, 30, 22, 22, 24, 24, 28, 28, 26, 26, 26,
     26, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28},
    {0,  13, 22, 18, 26, 18, 24, 18, 22, 20, 24, 28, 26, 24, 20, 30, 24, 28, 28, 26, 30,
     28, 30, 30, 30, 30, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {0,  17, 28, 22, 16, 22, 28, 26, 26, 24, 28, 24, 28, 22, 24, 24, 30, 28, 28, 26, 28,
     30, 24, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
};
constexpr std::int8_t kBlocks[4][41] = {
    {0,  1,  1,  1,  1,  1,  2,  2,  2,  2,  4,  4,  4,  4,  4,  6,  6,  6,  6,  7,  8,
     8,  9,  9,  10, 12, 12, 12, 13, 14, 15, 16, 17, 18, 19, 19, 20, 21, 22, 24, 25},
    {0,  1,  1,  1,  2,  2,  4,  4,  4,  5,  5,  5,  8,  9,  9,  10, 10, 11, 13, 14, 16,
     17, 17, 18, 20, 21, 23, 25, 26, 28, 29, 31, 33, 35, 37, 38, 40, 43, 45, 47, 49},
    {0,  1,  1,  2,  2,  4,  4,  6,  6,  8,  8,  8,  10, 12, 16, 12, 17, 16, 18, 21, 20,
     23, 23, 25, 27, 29, 34, 34, 35, 38, 40, 43, 45, 48, 51, 53, 56, 59, 62, 65, 68},
    {0,  1,  1,  2,  4,  4,  4,  5,  6,  8,  8,  11, 11, 16, 16, 18, 16, 19, 21, 25, 25,
     25, 34, 30, 32, 35, 37, 40, 42, 45, 48, 51, 54, 57, 60, 63, 66, 70, 74, 77, 81},
};

// Format information bits of each level: L 01, M 00, Q 11, H 10.
constexpr int kLevelBits[4] = {1, 0, 3, 2};

// Per version group: character count lengths and the segmentation thresholds A to F.
constexpr int kCountNumeric[3] = {10, 12, 14};
constexpr int kCountAlnum[3] = {9, 11, 13};
constexpr int kCountByte[3] = {8, 16, 16};
constexpr int kCountKanji[3] = {8, 10, 12};
constexpr int kLookAlnum[3] = {6, 7, 8};      // A
constexpr int kLookDigitAlnum[3] = {4, 4, 5}; // B
constexpr int kLookDigitRun[3] = {7, 8, 9};   // C
constexpr int kByteDigitRun[3] = {6, 8, 9};   // D
constexpr int kByteAlnumRun[3] = {11, 15, 16}; // E
constexpr int kAlnumDigitRun[3] = {13, 15, 17}; // F

constexpr int kGroupFirst[3] = {1, 10, 27};
constexpr int kGroupLast[3] = {9, 26, 40};

enum : std::uint8_t { kDark = 0x01, kFunction = 0x02, kFunctionDark = 0x04, kDataDark = 0x08 };

int GroupOf(int version) { return version <= 9 ? 0 : (version <= 26 ? 1 : 2); }

struct Galois {
    std::uint8_t exp[512];
    std::uint8_t log[256];
    constexpr Galois() : exp(), log() {
        int x = 1;
        for (int i = 0; i < 255; ++i) {
            exp[i] = static_cast<std::uint8_t>(x);
            log[x] = static_cast<std::uint8_t>(i);
            x <<= 1;
            if (x & 0x100) x ^= 0x11D; // x^8 + x^4 + x^3 + x^2 + 1
        }
        for (int i = 255; i < 512; ++i) exp[i] = exp[i - 255];
    }
    constexpr std::uint8_t Mul(std::uint8_t a, std::uint8_t b) const {
        return (a == 0 || b == 0) ? 0 : exp[log[a] + log[b]];
    }
};
constexpr Galois kGf;

// Generator polynomials by error correction codeword count, highest coefficient (always 1)
// left out: gen[n][0..n-1] are the coefficients of x^(n-1) .. x^0.
struct Generators {
    std::uint8_t gen[31][30];
    constexpr Generators() : gen() {
        for (int n = 1; n <= 30; ++n) {
            std::uint8_t poly[31] = {};
            poly[0] = 1; // poly[i] = coefficient of x^(degree - i)
            int degree = 0;
            for (int i = 0; i < n; ++i) {
                // multiply by (x + alpha^i)
                std::uint8_t next[31] = {};
                for (int k = 0; k <= degree; ++k) {
                    next[k] ^= poly[k];
                    next[k + 1] ^= kGf.Mul(poly[k], kGf.exp[i]);
                }
                ++degree;
                for (int k = 0; k <= degree; ++k) poly[k] = next[k];
            }
            for (int k = 0; k < n; ++k) gen[n][k] = poly[k + 1];
        }
    }
};
constexpr Generators kGen;

bool IsDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

int AlnumValue(std::uint8_t c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    switch (c) {
    case ' ': return 36;
    case '$': return 37;
    case '%': return 38;
    case '*': return 39;
    case '+': return 40;
    case '-': return 41;
    case '.': return 42;
    case '/': return 43;
    case ':': return 44;
    default: return -1;
    }
}

bool IsAlnum(std::uint8_t c) { return AlnumValue(c) >= 0; }

bool IsKanjiPair(const std::uint8_t* d, int i, int n) {
    if (i + 1 >= n) return false;
    const std::uint8_t a = d[i], b = d[i + 1];
    if (!((a >= 0x81 && a <= 0x9F) || (a >= 0xE0 && a <= 0xEB))) return false;
    if (b < 0x40) return false;
    if (a == 0x9F && b >= 0xFD) return false;
    if (a == 0xEB && b >= 0xC0) return false;
    return true;
}

int RunOf(const std::uint8_t* d, int i, int n, bool (*pred)(std::uint8_t)) {
    int k = 0;
    while (i + k < n && pred(d[i + k])) ++k;
    return k;
}

bool AnyOf(const std::uint8_t* d, int i, int count, bool (*pred)(std::uint8_t)) {
    for (int k = 0; k < count; ++k)
        if (pred(d[i + k])) return true;
    return false;
}

bool NotAlnum(std::uint8_t c) { return !IsAlnum(c); }
bool AlnumNonDigit(std::uint8_t c) { return IsAlnum(c) && !IsDigit(c); }

int Min(int a, int b) { return a < b ? a : b; }

} // namespace

int QrSymbolEncoder::TotalCodewordsOf(int v) {
    if (v < 1 || v > 40) return 0;
    int modulesCount = (16 * v + 128) * v + 64;
    if (v >= 2) {
        const int align = v / 7 + 2;
        modulesCount -= (25 * align - 10) * align - 55;
        if (v >= 7) modulesCount -= 36;
    }
    return modulesCount / 8;
}

int QrSymbolEncoder::DataCodewordsOf(int v, int lvl) {
    if (v < 1 || v > 40 || lvl < 0 || lvl > 3) return 0;
    return TotalCodewordsOf(v) - kEcPerBlock[lvl][v] * kBlocks[lvl][v];
}

void QrSymbolEncoder::PutBits(int value, int count) {
    if (dataBits < 0) return;
    if (dataBits + count > kMaxDataCodewords * 8) {
        dataBits = -1;
        return;
    }
    for (int i = count - 1; i >= 0; --i) {
        if ((value >> i) & 1) dataCodewords[dataBits >> 3] |= static_cast<std::uint8_t>(0x80 >> (dataBits & 7));
        ++dataBits;
    }
}

void QrSymbolEncoder::EncodeSegments(const std::uint8_t* d, int n, int g) {
    std::memset(dataCodewords, 0, sizeof dataCodewords);
    dataBits = 0;
    enum Mode { kNumeric, kAlnum, kByte, kKanji };
    int pos = 0;
    while (pos < n && dataBits >= 0) {
        const int left = n - pos;
        Mode mode;
        const std::uint8_t first = d[pos];
        if (left >= 2 && IsKanjiPair(d, pos, n)) {
            mode = kKanji;
        } else if (!IsAlnum(first)) {
            mode = kByte;
        } else if (!IsDigit(first)) {
            mode = AnyOf(d, pos, Min(kLookAlnum[g], left), NotAlnum) ? kByte : kAlnum;
        } else if (AnyOf(d, pos, Min(kLookDigitAlnum[g], left), NotAlnum)) {
            mode = kByte;
        } else {
            mode = AnyOf(d, pos, Min(kLookDigitRun[g], left), AlnumNonDigit) ? kAlnum : kNumeric;
        }

        int end = pos + 1;
        switch (mode) {
        case kNumeric:
            end = pos + RunOf(d, pos, n, IsDigit);
            break;
        case kAlnum:
            while (end < n && IsAlnum(d[end]) && !IsKanjiPair(d, end, n) &&
                   RunOf(d, end, n, IsDigit) < kAlnumDigitRun[g])
                ++end;
            break;
        case kByte:
            while (end < n && !IsKanjiPair(d, end, n) &&
                   RunOf(d, end, n, IsDigit) < kByteDigitRun[g] &&
                   RunOf(d, end, n, IsAlnum) < kByteAlnumRun[g])
                ++end;
            break;
        case kKanji:
            end = pos + 2;
            while (IsKanjiPair(d, end, n)) end += 2;
            break;
        }

        const int count = end - pos;
        switch (mode) {
        case kNumeric: {
            PutBits(1, 4);
            PutBits(count & ((1 << kCountNumeric[g]) - 1), kCountNumeric[g]);
            int i = pos;
            for (; i + 3 <= end; i += 3)
                PutBits((d[i] - '0') * 100 + (d[i + 1] - '0') * 10 + (d[i + 2] - '0'), 10);
            if (end - i == 2) PutBits((d[i] - '0') * 10 + (d[i + 1] - '0'), 7);
            else if (end - i == 1) PutBits(d[i] - '0', 4);
            break;
        }
        case kAlnum: {
            PutBits(2, 4);
            PutBits(count & ((1 << kCountAlnum[g]) - 1), kCountAlnum[g]);
            int i = pos;
            for (; i + 2 <= end; i += 2) PutBits(AlnumValue(d[i]) * 45 + AlnumValue(d[i + 1]), 11);
            if (i < end) PutBits(AlnumValue(d[i]), 6);
            break;
        }
        case kByte:
            PutBits(4, 4);
            PutBits(count & ((1 << kCountByte[g]) - 1), kCountByte[g]);
            for (int i = pos; i < end; ++i) PutBits(d[i], 8);
            break;
        case kKanji:
            PutBits(8, 4);
            PutBits((count / 2) & ((1 << kCountKanji[g]) - 1), kCountKanji[g]);
            for (int i = pos; i < end; i += 2) {
                int code = (d[i] << 8) | d[i + 1];
                code -= (code <= 0x9FFC) ? 0x8140 : 0xC140;
                PutBits((code >> 8) * 0xC0 + (code & 0xFF), 13);
            }
            break;
        }
        pos = end;
    }
}

void QrSymbolEncoder::FinishCodewords() {
    const int capacity = DataCodewordsOf(version, level);
    const int capacityBits = capacity * 8;
    dataBits += Min(4, capacityBits - dataBits); // terminator: the buffer holds zeros
    dataBits = (dataBits + 7) & ~7;
    for (int i = dataBits / 8, pad = 0; i < capacity; ++i, pad ^= 1)
        dataCodewords[i] = pad ? 0x11 : 0xEC;

    totalCodewords = TotalCodewordsOf(version);
    const int blocks = kBlocks[level][version];
    const int ecLen = kEcPerBlock[level][version];
    const int shortBlocks = blocks - totalCodewords % blocks;
    const int shortData = totalCodewords / blocks - ecLen;
    const std::uint8_t* gen = kGen.gen[ecLen];

    int offset = 0;
    for (int b = 0; b < blocks; ++b) {
        const int len = shortData + (b >= shortBlocks ? 1 : 0);
        const std::uint8_t* block = dataCodewords + offset;
        for (int i = 0; i < len; ++i) {
            const int at = i < shortData ? i * blocks + b : shortData * blocks + (b - shortBlocks);
            allCodewords[at] = block[i];
        }
        // Remainder of block(x) * x^ecLen divided by the generator.
        std::memset(work, 0, sizeof work);
        for (int i = 0; i < len; ++i) {
            const std::uint8_t factor = block[i] ^ work[0];
            std::memmove(work, work + 1, ecLen - 1);
            work[ecLen - 1] = 0;
            for (int k = 0; k < ecLen; ++k) work[k] ^= kGf.Mul(gen[k], factor);
        }
        for (int i = 0; i < ecLen; ++i) allCodewords[capacity + i * blocks + b] = work[i];
        offset += len;
    }
}

void QrSymbolEncoder::SetFunction(int x, int y, bool dark) {
    modules[x][y] = kFunction | (dark ? kFunctionDark : 0);
}

void QrSymbolEncoder::PlaceFinder(int cx, int cy) {
    for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -4; dx <= 4; ++dx) {
            const int x = cx + dx, y = cy + dy;
            if (x < 0 || y < 0 || x >= size || y >= size) continue;
            const int dist = std::abs(dx) > std::abs(dy) ? std::abs(dx) : std::abs(dy);
            SetFunction(x, y, dist != 2 && dist != 4);
        }
    }
}

void QrSymbolEncoder::PlaceAlignment(int cx, int cy) {
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const int dist = std::abs(dx) > std::abs(dy) ? std::abs(dx) : std::abs(dy);
            SetFunction(cx + dx, cy + dy, dist != 1);
        }
}

void QrSymbolEncoder::PlaceFormatBits(int bits) {
    auto bit = [bits](int i) { return ((bits >> i) & 1) != 0; };
    for (int i = 0; i <= 5; ++i) SetFunction(8, i, bit(i));
    SetFunction(8, 7, bit(6));
    SetFunction(8, 8, bit(7));
    SetFunction(7, 8, bit(8));
    for (int i = 9; i < 15; ++i) SetFunction(14 - i, 8, bit(i));
    for (int i = 0; i < 8; ++i) SetFunction(size - 1 - i, 8, bit(i));
    for (int i = 8; i < 15; ++i) SetFunction(8, size - 15 + i, bit(i));
    SetFunction(8, size - 8, true);
}

void QrSymbolEncoder::PlaceVersionBits() {
    if (version < 7) return;
    int rem = version;
    for (int i = 0; i < 12; ++i) rem = (rem << 1) ^ ((rem >> 11) * 0x1F25);
    const int bits = (version << 12) | rem;
    for (int i = 0; i < 18; ++i) {
        const bool dark = ((bits >> i) & 1) != 0;
        const int a = size - 11 + i % 3, b = i / 3;
        SetFunction(a, b, dark);
        SetFunction(b, a, dark);
    }
}

void QrSymbolEncoder::BuildMatrix() {
    std::memset(modules, 0, sizeof modules);
    for (int i = 0; i < size; ++i) {
        SetFunction(6, i, i % 2 == 0);
        SetFunction(i, 6, i % 2 == 0);
    }
    PlaceFinder(3, 3);
    PlaceFinder(size - 4, 3);
    PlaceFinder(3, size - 4);
    if (version >= 2) {
        int centres[7];
        const int count = version / 7 + 2;
        const int step = version == 32 ? 26 : (version * 4 + count * 2 + 1) / (count * 2 - 2) * 2;
        centres[0] = 6;
        for (int i = count - 1, pos = size - 7; i >= 1; --i, pos -= step) centres[i] = pos;
        for (int i = 0; i < count; ++i)
            for (int j = 0; j < count; ++j) {
                const bool onFinder = (i == 0 && j == 0) || (i == 0 && j == count - 1) ||
                                      (i == count - 1 && j == 0);
                if (!onFinder) PlaceAlignment(centres[i], centres[j]);
            }
    }
    PlaceFormatBits(0); // reserves the areas; the real bits come once the mask is known
    PlaceVersionBits();

    const int totalBits = totalCodewords * 8;
    int i = 0;
    for (int right = size - 1; right >= 1; right -= 2) {
        if (right == 6) right = 5;
        for (int vert = 0; vert < size; ++vert) {
            for (int j = 0; j < 2; ++j) {
                const int x = right - j;
                const bool upward = ((right + 1) & 2) == 0;
                const int y = upward ? size - 1 - vert : vert;
                if ((modules[x][y] & kFunction) || i >= totalBits) continue;
                if ((allCodewords[i >> 3] >> (7 - (i & 7))) & 1) modules[x][y] |= kDataDark;
                ++i;
            }
        }
    }
}

void QrSymbolEncoder::ApplyMask(int pattern) {
    for (int x = 0; x < size; ++x) {
        for (int y = 0; y < size; ++y) {
            std::uint8_t& m = modules[x][y];
            bool dark;
            if (m & kFunction) {
                dark = (m & kFunctionDark) != 0;
            } else {
                bool flip = false;
                switch (pattern) {
                case 0: flip = (x + y) % 2 == 0; break;
                case 1: flip = y % 2 == 0; break;
                case 2: flip = x % 3 == 0; break;
                case 3: flip = (x + y) % 3 == 0; break;
                case 4: flip = (x / 3 + y / 2) % 2 == 0; break;
                case 5: flip = x * y % 2 + x * y % 3 == 0; break;
                case 6: flip = (x * y % 2 + x * y % 3) % 2 == 0; break;
                default: flip = ((x + y) % 2 + x * y % 3) % 2 == 0; break;
                }
                dark = ((m & kDataDark) != 0) != flip;
            }
            m = static_cast<std::uint8_t>((m & ~kDark) | (dark ? kDark : 0));
        }
    }
}

int QrSymbolEncoder::Penalty() const {
    int penalty = 0;
    auto dark = [this](int x, int y) { return (modules[x][y] & kDark) != 0; };
    // Rows (pass 0) and columns (pass 1) alike: runs and the finder-like pattern.
    for (int pass = 0; pass < 2; ++pass) {
        for (int a = 0; a < size; ++a) {
            auto at = [&](int b) { return pass == 0 ? dark(b, a) : dark(a, b); };
            int run = 1;
            for (int b = 1; b <= size; ++b) {
                if (b < size && at(b) == at(b - 1)) {
                    ++run;
                } else {
                    if (run >= 5) penalty += run - 2;
                    run = 1;
                }
            }
            static constexpr bool kPattern[7] = {true, false, true, true, true, false, true};
            for (int s = 0; s + 7 <= size; ++s) {
                bool match = true;
                for (int k = 0; k < 7 && match; ++k) match = at(s + k) == kPattern[k];
                if (!match) continue;
                const bool before = s == 0 || !at(s - 1);
                const bool after = s + 7 == size || !at(s + 7);
                if (before && after) penalty += 40;
            }
        }
    }
    for (int x = 0; x + 1 < size; ++x)
        for (int y = 0; y + 1 < size; ++y) {
            const bool c = dark(x, y);
            if (dark(x + 1, y) == c && dark(x, y + 1) == c && dark(x + 1, y + 1) == c) penalty += 3;
        }
    int light = 0;
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            if (!dark(x, y)) ++light;
    const int p = light * 100 / (size * size);
    penalty += 10 * (std::abs(50 - p) / 5);
    return penalty;
}

bool QrSymbolEncoder::Encode(int lvl, int requested, bool allowLarger, int requestedMask,
                             const char* data, int length) {
    if (lvl < 0 || lvl > 3 || requested < 0 || requested > 40 || requestedMask < -1 ||
        requestedMask > 7 || data == nullptr)
        return false;
    const int n = length > 0 ? length : static_cast<int>(std::strlen(data));
    if (n == 0) return false;
    const auto* d = reinterpret_cast<const std::uint8_t*>(data);
    level = lvl;

    int found = 0;
    for (int g = requested == 0 ? 0 : GroupOf(requested); g <= 2 && found == 0; ++g) {
        EncodeSegments(d, n, g);
        if (dataBits < 0) continue;
        const int need = (dataBits + 7) / 8;
        for (int v = kGroupFirst[g]; v <= kGroupLast[g]; ++v)
            if (DataCodewordsOf(v, lvl) >= need) {
                found = v;
                break;
            }
    }
    if (found == 0) return false;
    if (requested != 0 && requested < found && !allowLarger) return false;
    version = requested >= found ? requested : found;
    size = 17 + 4 * version;

    FinishCodewords();
    BuildMatrix();
    mask = requestedMask;
    if (mask < 0) {
        int best = -1;
        for (int m = 0; m < 8; ++m) {
            ApplyMask(m);
            const int p = Penalty();
            if (best < 0 || p < best) {
                best = p;
                mask = m;
            }
        }
    }
    int rem = (kLevelBits[lvl] << 3) | mask;
    const int formatData = rem;
    for (int i = 0; i < 10; ++i) rem = (rem << 1) ^ ((rem >> 9) * 0x537);
    PlaceFormatBits(((formatData << 10) | rem) ^ 0x5412);
    ApplyMask(mask);
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y) modules[x][y] &= kDark;
    return true;
}

} // namespace colexport
