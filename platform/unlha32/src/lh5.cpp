#include "lh5.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <queue>
#include <vector>

namespace unlha32 {

namespace {

constexpr int kDicBits = 13;
constexpr int kMaxDistance = (1 << kDicBits) - 1;
constexpr int kMinMatch = 3, kMaxMatch = 256;
constexpr int kChainLimit = 128;
constexpr int kBlockCodes = 0xFFFF;
// The code sets: literals and lengths (NC), the code lengths of that set (NT), the distances'
// bit counts (NP); each with the bit width of its counts.
constexpr int kNC = 256 + kMaxMatch - kMinMatch + 1, kCBits = 9;
constexpr int kNT = 16 + 3, kTBits = 5;
constexpr int kNP = kDicBits + 1, kPBits = 4;
constexpr int kMaxCodeLength = 16;

struct Token {
    uint16_t code;     // a literal byte, or 256 + length - 3
    uint16_t distance; // the match's distance minus one (matches only)
};

class BitWriter {
public:
    void Put(uint32_t value, int bits) {
        for (int b = bits - 1; b >= 0; --b) {
            acc_ = static_cast<uint8_t>((acc_ << 1) | ((value >> b) & 1));
            if (++used_ == 8) {
                out_ += static_cast<char>(acc_);
                acc_ = 0;
                used_ = 0;
            }
        }
    }
    std::string Finish() {
        if (used_ > 0)
            Put(0, 8 - used_);
        return std::move(out_);
    }

private:
    std::string out_;
    uint8_t acc_ = 0;
    int used_ = 0;
};

// Huffman code lengths of at most kMaxCodeLength bits; all 0 when fewer than two symbols occur
// (such a set is written as its one symbol, with codes of no bits).
std::vector<uint8_t> CodeLengths(const std::vector<uint32_t>& freq) {
    const int n = static_cast<int>(freq.size());
    std::vector<uint8_t> lengths(size_t(n), 0);
    std::vector<uint64_t> weight(freq.begin(), freq.end());
    if (std::count_if(weight.begin(), weight.end(), [](uint64_t w) { return w > 0; }) < 2)
        return lengths;
    while (true) {
        // Leaves 0..n-1, inner nodes after them; each node's parent.
        std::vector<int> parent(size_t(2 * n), -1);
        using Entry = std::pair<uint64_t, int>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
        for (int i = 0; i < n; ++i)
            if (weight[size_t(i)] > 0)
                queue.push({weight[size_t(i)], i});
        int next = n;
        while (queue.size() > 1) {
            const Entry a = queue.top();
            queue.pop();
            const Entry b = queue.top();
            queue.pop();
            parent[size_t(a.second)] = parent[size_t(b.second)] = next;
            queue.push({a.first + b.first, next++});
        }
        int longest = 0;
        for (int i = 0; i < n; ++i) {
            if (weight[size_t(i)] == 0)
                continue;
            int depth = 0;
            for (int p = parent[size_t(i)]; p >= 0; p = parent[size_t(p)])
                ++depth;
            lengths[size_t(i)] = static_cast<uint8_t>(std::min(depth, 255));
            longest = std::max(longest, depth);
        }
        if (longest <= kMaxCodeLength)
            return lengths;
        // Too deep: flatten the weights and build again.
        for (uint64_t& w : weight)
            if (w > 0)
                w = (w + 1) / 2;
    }
}

// Canonical codes: shorter codes first, within one length in symbol order, as the readers
// rebuild them from the lengths alone.
std::vector<uint16_t> Codes(const std::vector<uint8_t>& lengths) {
    std::array<uint32_t, kMaxCodeLength + 2> count{}, next{};
    for (uint8_t l : lengths)
        ++count[l];
    count[0] = 0;
    uint32_t code = 0;
    for (int bits = 1; bits <= kMaxCodeLength; ++bits) {
        code = (code + count[size_t(bits - 1)]) << 1;
        next[size_t(bits)] = code;
    }
    std::vector<uint16_t> codes(lengths.size(), 0);
    for (size_t s = 0; s < lengths.size(); ++s)
        if (lengths[s] > 0)
            codes[s] = static_cast<uint16_t>(next[lengths[s]]++);
    return codes;
}

struct CodeSet {
    std::vector<uint8_t> lengths;
    std::vector<uint16_t> codes;
    int single = -1; // the one symbol of a set without codes
    void Build(const std::vector<uint32_t>& freq) {
        lengths = CodeLengths(freq);
        codes = Codes(lengths);
        single = -1;
        if (std::all_of(lengths.begin(), lengths.end(), [](uint8_t l) { return l == 0; })) {
            const auto used = std::find_if(freq.begin(), freq.end(), [](uint32_t f) { return f > 0; });
            single = used == freq.end() ? 0 : static_cast<int>(used - freq.begin());
        }
    }
    void Put(BitWriter& w, int symbol) const {
        if (single < 0)
            w.Put(codes[size_t(symbol)], lengths[size_t(symbol)]);
    }
};

// How the code lengths of the literal set are spelt as symbols of the length set: a length L
// as L + 2; runs of zeros as 0 (one), 1 and 4 bits (3 to 18), 2 and 9 bits (20 and more), and
// a run of 19 as 0 then 1 with 15.
template <typename Emit>
void SpellCLengths(const std::vector<uint8_t>& lengths, int n, Emit emit) {
    for (int i = 0; i < n;) {
        const int k = lengths[size_t(i++)];
        if (k != 0) {
            emit(k + 2, 0, 0);
            continue;
        }
        int run = 1;
        while (i < n && lengths[size_t(i)] == 0) {
            ++i;
            ++run;
        }
        if (run <= 2) {
            for (int j = 0; j < run; ++j)
                emit(0, 0, 0);
        } else if (run <= 18) {
            emit(1, run - 3, 4);
        } else if (run == 19) {
            emit(0, 0, 0);
            emit(1, 15, 4);
        } else {
            emit(2, run - 20, kCBits);
        }
    }
}

int UsedCount(const std::vector<uint8_t>& lengths) {
    int n = static_cast<int>(lengths.size());
    while (n > 0 && lengths[size_t(n - 1)] == 0)
        --n;
    return n;
}

// The lengths of the length set or of the distance set: 3 bits each, 7 and more as 111 with one
// more 1 per step and a closing 0; in the length set, after the third, 2 bits of zeros skipped.
void PutPtLengths(BitWriter& w, const CodeSet& set, int bits, int special) {
    if (set.single >= 0) {
        w.Put(0, bits);
        w.Put(uint32_t(set.single), bits);
        return;
    }
    const int n = UsedCount(set.lengths);
    w.Put(uint32_t(n), bits);
    for (int i = 0; i < n;) {
        const int k = set.lengths[size_t(i++)];
        if (k <= 6)
            w.Put(uint32_t(k), 3);
        else
            w.Put((1u << (k - 3)) - 2, k - 3);
        if (i == special) {
            int skipped = 0;
            while (i < n && i < 6 && set.lengths[size_t(i)] == 0) {
                ++i;
                ++skipped;
            }
            w.Put(uint32_t(skipped), 2);
        }
    }
}

int BitCount(uint32_t v) {
    int n = 0;
    while (v) {
        ++n;
        v >>= 1;
    }
    return n;
}

void PutBlock(BitWriter& w, const std::vector<Token>& tokens) {
    std::vector<uint32_t> cFreq(kNC, 0), pFreq(kNP, 0);
    for (const Token& t : tokens) {
        ++cFreq[t.code];
        if (t.code >= 256)
            ++pFreq[size_t(BitCount(t.distance))];
    }
    CodeSet c, p, t;
    c.Build(cFreq);
    p.Build(pFreq);
    const int cUsed = UsedCount(c.lengths);
    std::vector<uint32_t> tFreq(kNT, 0);
    if (c.single < 0)
        SpellCLengths(c.lengths, cUsed, [&](int symbol, int, int) { ++tFreq[size_t(symbol)]; });
    t.Build(tFreq);

    w.Put(uint32_t(tokens.size()), 16);
    PutPtLengths(w, t, kTBits, 3);
    if (c.single >= 0) {
        w.Put(0, kCBits);
        w.Put(uint32_t(c.single), kCBits);
    } else {
        w.Put(uint32_t(cUsed), kCBits);
        SpellCLengths(c.lengths, cUsed, [&](int symbol, int extra, int extraBits) {
            t.Put(w, symbol);
            if (extraBits > 0)
                w.Put(uint32_t(extra), extraBits);
        });
    }
    PutPtLengths(w, p, kPBits, -1);
    for (const Token& tk : tokens) {
        c.Put(w, tk.code);
        if (tk.code < 256)
            continue;
        const int bits = BitCount(tk.distance);
        p.Put(w, bits);
        if (bits > 1)
            w.Put(tk.distance & ((1u << (bits - 1)) - 1), bits - 1);
    }
}

uint32_t Hash3(std::string_view d, size_t at) {
    return ((uint32_t(uint8_t(d[at])) << 10) ^ (uint32_t(uint8_t(d[at + 1])) << 5) ^
            uint32_t(uint8_t(d[at + 2]))) &
           0x7FFF;
}

} // namespace

std::string PackLh5(std::string_view data) {
    BitWriter w;
    std::vector<int32_t> head(0x8000, -1);
    std::vector<int32_t> prev(data.size(), -1);
    std::vector<Token> block;
    block.reserve(kBlockCodes);
    auto insert = [&](size_t at) {
        if (at + kMinMatch > data.size())
            return;
        const uint32_t h = Hash3(data, at);
        prev[at] = head[h];
        head[h] = static_cast<int32_t>(at);
    };
    for (size_t at = 0; at < data.size();) {
        int bestLength = 0, bestDistance = 0;
        if (at + kMinMatch <= data.size()) {
            const size_t limit = std::min<size_t>(kMaxMatch, data.size() - at);
            int chain = kChainLimit;
            for (int32_t from = head[Hash3(data, at)];
                 from >= 0 && int(at - size_t(from)) <= kMaxDistance && chain-- > 0;
                 from = prev[size_t(from)]) {
                size_t length = 0;
                while (length < limit && data[size_t(from) + length] == data[at + length])
                    ++length;
                if (int(length) > bestLength) {
                    bestLength = int(length);
                    bestDistance = int(at - size_t(from));
                    if (length == limit)
                        break;
                }
            }
        }
        if (bestLength >= kMinMatch) {
            block.push_back({uint16_t(256 + bestLength - kMinMatch), uint16_t(bestDistance - 1)});
            for (int k = 0; k < bestLength; ++k)
                insert(at + size_t(k));
            at += size_t(bestLength);
        } else {
            block.push_back({uint16_t(uint8_t(data[at])), 0});
            insert(at);
            ++at;
        }
        if (block.size() == kBlockCodes) {
            PutBlock(w, block);
            block.clear();
        }
    }
    if (!block.empty())
        PutBlock(w, block);
    return w.Finish();
}

} // namespace unlha32
