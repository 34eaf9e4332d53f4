#include "corelink/mdRegEx.h"
#include "corelink/scrambler_steps.h"

#include <tlos/acp.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace corelink {

using namespace platform;

namespace {

// Registry values of at most this many bytes are read by the value functions.
constexpr std::size_t kValueFunctionLimit = 256;
constexpr std::size_t kDefaultValueLimit = 260;

bool QueryString(HKEY key, std::string_view name, std::size_t size, std::string& out) {
    const std::string n(name);
    DWORD type = 0, bytes = 0;
    if (RegQueryValueEx(key, n.c_str(), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS)
        return false;
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return false;
    std::vector<BYTE> data(bytes + 1);
    if (RegQueryValueEx(key, n.c_str(), nullptr, &type, data.data(), &bytes) != ERROR_SUCCESS)
        return false;
    std::string value(reinterpret_cast<const char*>(data.data()));
    // A value longer than the buffer does not fit: the read fails, as Windows answers MORE_DATA.
    // The buffer holds bytes of the system code page, two for a Japanese character.
    if (size > 0 && acp::EncodedLength(value) + 1 > size)
        return false;
    out = std::move(value);
    return true;
}

bool QueryDword(HKEY key, std::string_view name, int32_t& out) {
    const std::string n(name);
    DWORD type = 0, bytes = 4;
    BYTE data[4] = {};
    if (RegQueryValueEx(key, n.c_str(), nullptr, &type, data, &bytes) != ERROR_SUCCESS ||
        type != REG_DWORD || bytes != 4)
        return false;
    out = int32_t(uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 |
                  uint32_t(data[3]) << 24);
    return true;
}

// ---- the scrambler -----------------------------------------------------------------------

// Shared by every program that reads or writes scrambled values: never change them.
constexpr char kAlphabet[] = "2CMsqulAp3vc1xfDza6HhdyXU_rwL7NZV-K0ebSE5R94noPFgQjkBW8mGYtITJiO";
static_assert(sizeof kAlphabet - 1 == 64);
constexpr char kMixKey[5] = {'V', 'r', '4', 'd', 'k'};
constexpr uint8_t kChainStart = 0xA7;
constexpr int kMinLength = 20; // texts shorter than this are padded, so short values look alike
constexpr int kExtraRange = 8;

// The classic linear congruential generator of the C run-time: results 0..32767.
class Generator {
public:
    explicit Generator(unsigned seed) : state_(seed) {}
    int Next() {
        state_ = state_ * 214013u + 2531011u;
        return int((state_ >> 16) & 0x7FFF);
    }
    int R(int n) { return int(double(n) * Next() / 32767.0); }

private:
    uint32_t state_;
};

std::vector<int> PermutationTable(std::size_t bits, unsigned seed) {
    std::vector<int> t(bits);
    for (std::size_t i = 0; i < bits; ++i)
        t[i] = int(i);
    Generator g(seed);
    for (std::size_t i = 0; i < bits; ++i) {
        const int j = g.R(int(bits) - 1);
        const int former = t[j];
        t[j] = t[i];
        t[i] = former % 256;
    }
    return t;
}

void SwapBits(scramble::Bytes& b, std::size_t i, std::size_t j) {
    const int bi = scramble::GetBit(b, i), bj = scramble::GetBit(b, j);
    scramble::SetBit(b, i, bj);
    scramble::SetBit(b, j, bi);
}

std::string EncodeBytes(const std::string& input) {
    using namespace scramble;
    Bytes a = Crypt7(input, GetSeed() + kFillerOffset);
    Crypt6(a, kSeed1);
    Bytes b = Crypt5(a, GetSeed() + kTopBitOffset);
    Crypt1(b);
    Crypt3(b);
    Crypt6(b, kSeed2);
    return Crypt2(b);
}

std::string DecodeBytes(std::string_view text) {
    using namespace scramble;
    Bytes b = Uncrypt2(text);
    Uncrypt6(b, kSeed2);
    Uncrypt3(b);
    Uncrypt1(b);
    Bytes a = Uncrypt5(b);
    Uncrypt6(a, kSeed1);
    return Uncrypt7(a);
}

int32_t Finish(std::string& out, std::size_t capacity, std::string result, int32_t& length) {
    if (result.size() >= capacity)
        return kScrambleTooLong;
    out = std::move(result);
    length = int32_t(out.size());
    return kScrambleOk;
}

} // namespace

namespace scramble {

unsigned GetSeed() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm u{};
    gmtime_r(&t, &u);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch())
                        .count() %
                    1000;
    return unsigned(u.tm_year + 1900 + u.tm_mon + 1 + u.tm_wday + u.tm_mday + u.tm_hour +
                    u.tm_min + u.tm_sec + ms);
}

int GetBit(const Bytes& b, std::size_t k) {
    return (b[k / 8] >> (7 - k % 8)) & 1;
}

void SetBit(Bytes& b, std::size_t k, int v) {
    const uint8_t mask = uint8_t(0x80u >> (k % 8));
    if (v)
        b[k / 8] |= mask;
    else
        b[k / 8] &= uint8_t(~mask);
}

int ChartoB(char c) {
    for (int i = 0; i < 64; ++i)
        if (kAlphabet[i] == c)
            return i;
    return 0;
}

char BtoChar(int i) {
    return kAlphabet[i & 63];
}

uint8_t rotl(uint8_t x) {
    return uint8_t((x << 1) | (x >> 7));
}

uint8_t rotr(uint8_t x) {
    return uint8_t((x >> 1) | (x << 7));
}

Bytes Crypt7(std::string_view text, unsigned seed) {
    const int L = int(text.size());
    Generator filler(seed);
    const int F = std::max(0, kMinLength - L) + 1 + filler.R(kExtraRange);
    Bytes a;
    for (int i = 0; i < F; ++i)
        a.push_back(uint8_t(1 + filler.R(30)));
    a.insert(a.end(), text.begin(), text.end());
    return a;
}

std::string Uncrypt7(const Bytes& a) {
    std::string out;
    for (uint8_t x : a) {
        if (x == 0)
            break;
        if (x >= 1 && x <= 31)
            continue;
        out += char(x);
    }
    return out;
}

void Crypt6(Bytes& b, unsigned seed) {
    const auto t = PermutationTable(b.size() * 8, seed);
    for (std::size_t i = 0; i < t.size(); ++i)
        SwapBits(b, i, std::size_t(t[i]));
}

void Uncrypt6(Bytes& b, unsigned seed) {
    const auto t = PermutationTable(b.size() * 8, seed);
    for (std::size_t i = t.size(); i-- > 0;)
        SwapBits(b, i, std::size_t(t[i]));
}

Bytes Crypt5(const Bytes& a, unsigned seed) {
    const std::size_t A = a.size(), B = (8 * A + 6) / 7;
    Bytes b(B, 0);
    for (std::size_t k = 0; k < 8 * A; ++k)
        SetBit(b, (k / 7) * 8 + (k % 7) + 1, GetBit(a, k));
    Generator top(seed);
    for (std::size_t i = 0; i < B; ++i)
        SetBit(b, i * 8, top.Next() % 2);
    return b;
}

Bytes Uncrypt5(const Bytes& b) {
    const std::size_t A = 7 * b.size() / 8;
    Bytes a(A, 0);
    for (std::size_t k = 0; k < 8 * A; ++k)
        SetBit(a, k, GetBit(b, (k / 7) * 8 + (k % 7) + 1));
    return a;
}

void Crypt1(Bytes& b) {
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] ^= uint8_t(kMixKey[i % 5]);
}

void Crypt3(Bytes& b) {
    uint8_t c = kChainStart;
    for (auto& x : b) {
        x ^= c;
        c = rotl(x);
    }
}

void Uncrypt3(Bytes& b) {
    uint8_t c = kChainStart;
    for (auto& x : b) {
        const uint8_t orig = x;
        x ^= c;
        c = rotl(orig);
    }
}

std::string Crypt2(const Bytes& b) {
    const std::size_t C = (8 * b.size() + 5) / 6;
    Bytes v(C, 0);
    for (std::size_t k = 0; k < 8 * b.size(); ++k)
        if (GetBit(b, k))
            v[k / 6] |= uint8_t(0x80u >> ((k % 6) + 2));
    std::string out;
    for (uint8_t x : v)
        out += BtoChar(x);
    return out;
}

Bytes Uncrypt2(std::string_view text) {
    const std::size_t B = 6 * text.size() / 8;
    Bytes b(B + 1, 0);
    std::size_t k = 0;
    for (char ch : text) {
        const int idx = ChartoB(ch);
        for (int bit = 5; bit >= 0; --bit, ++k)
            if (k < 8 * B)
                SetBit(b, k, (idx >> bit) & 1);
    }
    b.resize(B);
    return b;
}

} // namespace scramble

int32_t mdRegEx::EncodeString(std::string& out, std::size_t capacity, const char* text, int32_t,
                              int32_t, int32_t& length) const {
    out.clear();
    length = 0;
    if (capacity == 0)
        return kScrambleNoOutput;
    if (!text)
        return kScrambleNoInput;
    if (!*text)
        return kScrambleEmptyInput;
    // The scrambler works on the bytes of the system code page, as every peer reading the value.
    return Finish(out, capacity, EncodeBytes(acp::Encode(text)), length);
}

int32_t mdRegEx::DecodeString(std::string& out, std::size_t capacity, const char* text, int32_t,
                              int32_t, int32_t& length) const {
    out.clear();
    length = 0;
    if (capacity == 0)
        return kScrambleNoOutput;
    if (!text)
        return kScrambleNoInput;
    if (!*text)
        return kScrambleEmptyInput;
    const std::string decoded = acp::Decode(DecodeBytes(text));
    // The capacity counts bytes of the system code page.
    if (acp::EncodedLength(decoded) >= capacity)
        return kScrambleTooLong;
    out = decoded;
    length = int32_t(out.size());
    return kScrambleOk;
}

std::string Scramble(std::string_view text, std::size_t capacity) {
    std::string out;
    int32_t n = 0;
    const std::string t(text);
    return mdRegEx().EncodeString(out, capacity, t.c_str(), 5, 7, n) == kScrambleOk ? out
                                                                                      : "";
}

std::string Unscramble(std::string_view text, std::size_t capacity) {
    std::string out;
    int32_t n = 0;
    const std::string t(text);
    return mdRegEx().DecodeString(out, capacity, t.c_str(), 5, 7, n) == kScrambleOk ? out
                                                                                      : "";
}

// ---- registry --------------------------------------------------------------------------------

int32_t mdRegEx::GetRegKey(HKEY root, std::string_view subKey, std::string& out) const {
    HKEY k = 0;
    const std::string s(subKey);
    const LSTATUS rc = RegOpenKeyEx(root, s.c_str(), 0, KEY_READ, &k);
    if (rc != ERROR_SUCCESS)
        return rc;
    if (!QueryString(k, "", kDefaultValueLimit, out))
        out.clear();
    RegCloseKey(k);
    return 0;
}

int32_t mdRegEx::GetRegInt(HKEY key, std::string_view name, int32_t def, bool flag) const {
    bool found = false;
    return GetRegIntEx(key, name, def, flag, found);
}

int32_t mdRegEx::GetRegIntEx(HKEY key, std::string_view name, int32_t def, bool flag,
                             bool& found) const {
    found = false;
    int32_t v = def;
    if (flag && QueryDword(key, name, v))
        found = true;
    return found ? v : def;
}

const std::string& mdRegEx::GetRegStr(HKEY key, std::string_view name, std::string& buffer,
                                      std::string_view def, std::size_t size, bool flag) const {
    bool found = false;
    return GetRegStrEx(key, name, buffer, def, size, flag, found);
}

const std::string& mdRegEx::GetRegStrEx(HKEY key, std::string_view name, std::string& buffer,
                                        std::string_view def, std::size_t size, bool flag,
                                        bool& found) const {
    found = flag && QueryString(key, name, size, buffer);
    if (!found)
        buffer = std::string(def);
    return buffer;
}

void mdRegEx::SetRegInt(HKEY key, std::string_view name, int32_t value, bool flag) const {
    if (!flag)
        return;
    const uint32_t u = uint32_t(value);
    const BYTE data[4] = {BYTE(u), BYTE(u >> 8), BYTE(u >> 16), BYTE(u >> 24)};
    RegSetValueEx(key, std::string(name).c_str(), 0, REG_DWORD, data, 4);
}

void mdRegEx::SetRegStr(HKEY key, std::string_view name, std::string_view text, bool flag) const {
    if (!flag)
        return;
    const std::string t(text);
    RegSetValueEx(key, std::string(name).c_str(), 0, REG_SZ,
                  reinterpret_cast<const BYTE*>(t.c_str()), DWORD(t.size() + 1));
}

bool mdRegEx::OpenSubKey(HKEY key, std::string_view name, HKEY& out, bool flag) const {
    if (!flag)
        return false;
    return RegOpenKeyEx(key, std::string(name).c_str(), 0, KEY_READ, &out) == ERROR_SUCCESS;
}

bool mdRegEx::CreateSubKey(HKEY key, std::string_view name, HKEY& out, bool flag) const {
    if (!flag)
        return false;
    return RegCreateKeyEx(key, std::string(name).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                          KEY_ALL_ACCESS, nullptr, &out, nullptr) == ERROR_SUCCESS;
}

void RegWriteString(HKEY root, std::string keyPath, std::string subKey, std::string name,
                    std::string text) {
    RegSetString(root, keyPath + "\\" + subKey, name, text);
}

void RegWriteInt(HKEY root, std::string keyPath, std::string subKey, std::string name,
                 int32_t value) {
    RegSetDword(root, keyPath + "\\" + subKey, name, value);
}

bool RegReadString(HKEY root, std::string keyPath, std::string subKey, std::string name,
                   std::string def, std::string& out) {
    RegKey base = RegKey::Open(root, keyPath);
    if (!base.ok())
        return false;
    RegKey sub = RegKey::Open(base.get(), subKey);
    bool found = false;
    mdRegEx().GetRegStrEx(sub.get(), name, out, def, kValueFunctionLimit, sub.ok(), found);
    return found;
}

bool RegReadInt(HKEY root, std::string keyPath, std::string subKey, std::string name, int32_t def,
                int32_t& out) {
    RegKey base = RegKey::Open(root, keyPath);
    if (!base.ok())
        return false;
    RegKey sub = RegKey::Open(base.get(), subKey);
    bool found = false;
    out = mdRegEx().GetRegIntEx(sub.get(), name, def, sub.ok(), found);
    return found;
}

} // namespace corelink
