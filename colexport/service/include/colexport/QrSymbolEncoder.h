// QR Code model 2 symbols (versions 1 to 40) from a byte string, for the access codes that the
// smartphone viewer reads. The input is bytes as they stand: Shift_JIS double-byte characters of
// the Kanji range go into Kanji segments, nothing is converted. All buffers are fixed arrays sized
// for version 40, so encoding allocates nothing; the object is large, create it on the heap.
#pragma once

#include <cstdint>

namespace colexport {

class QrSymbolEncoder {
public:
    static constexpr int kMaxSize = 177;
    static constexpr int kMaxDataCodewords = 2956;
    static constexpr int kMaxTotalCodewords = 3706;

    // level 0 L, 1 M, 2 Q, 3 H; version 0 = smallest that fits; mask -1 = lowest penalty;
    // length 0 or less = up to the first zero byte. False for empty data, data that does not
    // fit version 40 at the level, or a too-small fixed version without allowLarger.
    bool Encode(int level, int version, bool allowLarger, int mask, const char* data, int length);

    // Dark module at column x, row y of the last symbol.
    bool IsDark(int x, int y) const { return modules[x][y] != 0; }

    int level = 0;
    int version = 0;
    int mask = -1;
    int size = 0;
    std::uint8_t modules[kMaxSize][kMaxSize] = {};
    int dataBits = 0;
    std::uint8_t dataCodewords[kMaxDataCodewords] = {};
    int totalCodewords = 0;
    std::uint8_t allCodewords[kMaxTotalCodewords] = {};
    std::uint8_t work[124] = {};

    // Codeword counts of the standard's tables, for callers that size things and for tests.
    static int TotalCodewordsOf(int version);
    static int DataCodewordsOf(int version, int level);

private:
    void PutBits(int value, int count);
    void EncodeSegments(const std::uint8_t* data, int length, int group);
    void FinishCodewords();
    void BuildMatrix();
    void SetFunction(int x, int y, bool dark);
    void PlaceFinder(int cx, int cy);
    void PlaceAlignment(int cx, int cy);
    void PlaceFormatBits(int bits);
    void PlaceVersionBits();
    void ApplyMask(int pattern);
    int Penalty() const;
};

}  // namespace colexport
