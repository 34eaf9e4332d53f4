// The run-length forms of 4- and 8-bit device-independent bitmaps (RLE4, RLE8), as the system's
// bitmap functions produce and read them. Rows are bottom-up, each padded to whole 32-bit words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// One pixel index of a 4- or 8-bit row, and its setter.
int DibPixelIndex(const uint8_t* row, int bits, int x);
void SetDibPixelIndex(uint8_t* row, int bits, int x, int value);

// The run-length stream of plain rows: runs of one index in encoded mode, stretches of
// different indices of three or more in absolute mode (padded to 16 bits), a line end after
// each row but the last and the end of the bitmap.
std::vector<uint8_t> EncodeDibRle(const uint8_t* plain, int bits, int width, int height,
                                  std::size_t rowBytes);

// Plain rows from a run-length stream; what the stream leaves out stays index 0, and nothing is
// written outside the picture whatever the stream says.
void DecodeDibRle(const uint8_t* src, std::size_t size, int bits, int width, int height,
                  std::size_t rowBytes, std::vector<uint8_t>& out);

// The plain rows of a packed bitmap (its 40-byte information header and its bits): copied when
// they are plain, decoded when they are RLE8 or RLE4 of an 8- or 4-bit bottom-up picture; false
// for any other form, or when the bits hold fewer bytes than the rows need.
bool DibPlainRows(const uint8_t* header, const uint8_t* bits, uint32_t imageSize,
                  std::vector<uint8_t>& out);

// The colours of a colour table (entries of blue, green, red, reserved) as opaque 0xAARRGGBB
// values, the form the drawing code takes.
std::vector<uint32_t> DibTableColours(const uint8_t* table, int entries);

} // namespace platform
