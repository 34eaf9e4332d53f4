// The steps of the scrambler behind mdRegEx::EncodeString and DecodeString, for the builds of
// the registry utility that expose them (Depotclient's). Encoding runs Crypt7 (filler), Crypt6
// (first seed), Crypt5, Crypt1, Crypt3, Crypt6 (second seed) and Crypt2; decoding the inverses
// in the reverse order. The fixed parameters are the suite's: a value scrambled by one library
// is read by every other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corelink::scramble {

using Bytes = std::vector<uint8_t>;

inline constexpr unsigned kSeed1 = 17;
inline constexpr unsigned kSeed2 = 29;
inline constexpr unsigned kFillerOffset = 3;
inline constexpr unsigned kTopBitOffset = 11;

// The sum of the UTC date and time fields of now (milliseconds included).
unsigned GetSeed();
// Bit k of the buffer, bit 0 the most significant of the first byte.
int GetBit(const Bytes& b, std::size_t k);
void SetBit(Bytes& b, std::size_t k, int v);
// A character's place in the 64-character alphabet (0 for one outside it), and back.
int ChartoB(char c);
char BtoChar(int i);
uint8_t rotl(uint8_t x);
uint8_t rotr(uint8_t x);

// The text behind a run of filler bytes (1..31), at least 20 bytes in all plus a few at random.
Bytes Crypt7(std::string_view text, unsigned seed);
// The bytes up to the first NUL without the filler (every byte from 1 to 31).
std::string Uncrypt7(const Bytes& b);
// The bits permuted by a series of swaps that the seed drives; Uncrypt6 swaps back.
void Crypt6(Bytes& b, unsigned seed);
void Uncrypt6(Bytes& b, unsigned seed);
// Seven data bits in each output byte, a random bit on top; Uncrypt5 gathers them.
Bytes Crypt5(const Bytes& a, unsigned seed);
Bytes Uncrypt5(const Bytes& b);
// XOR with the key text (its own inverse).
void Crypt1(Bytes& b);
inline void Uncrypt1(Bytes& b) {
    Crypt1(b);
}
// Chained XOR: each byte with a running byte, the output (Crypt3) or input (Uncrypt3) rotated.
void Crypt3(Bytes& b);
void Uncrypt3(Bytes& b);
// Six bits to a character of the alphabet, and back.
std::string Crypt2(const Bytes& b);
Bytes Uncrypt2(std::string_view text);

} // namespace corelink::scramble
