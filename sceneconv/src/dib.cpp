/*
 * Holds a Windows bitmap as a raw information header with its colour table, plus the stored bits,
 * and reads, writes, maps, draws and recompresses it. Load, AttachMemory, MapFromFile and
 * SaveToMappedFile first Clear the old picture, then set header_, let Measure derive the table
 * length and image size, set bits_ and build the palette. Separate ownership marks for header and
 * bits tell Clear what to free, and memory inside a mapping or a packed block is marked as not
 * owned. Drawing and recompressing go through PlainRows, whereas PixelAt reads the stored bits
 * directly. The header's fields are read from its bytes when asked for, so only the measured
 * values and the palette can go stale.
 */
#include "dib.h"

#include "classlib/archive.h"
#include "progress.h"
#include "tlos/dib_rle.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sceneconv {

const classlib::CRuntimeClass CDib::runtimeClass =
    classlib::CRuntimeClass::Make<CDib>("CDib", 0, &classlib::CObject::runtimeClass);

namespace {

constexpr std::size_t kFileHeader = 14, kInfoHeader = 40;
constexpr uint32_t kRle8 = 1, kRle4 = 2, kBitFields = 3;

// Bytes are put together singly, so the address needs no alignment: in a mapped file the header
// starts at byte 14. The top byte is widened before its shift because 128 or more shifted by 24
// does not fit a signed int.
uint32_t U32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
int32_t I32(const uint8_t* p) {
    return static_cast<int32_t>(U32(p));
}
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v), p[1] = static_cast<uint8_t>(v >> 8);
}

// Depths above 8 bits store colours in the pixels themselves, so they have no table by default.
int DefaultEntries(int bitCount) {
    switch (bitCount) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

// The height is signed, negative meaning top-down rows. It is widened before negation because the
// smallest int has no positive counterpart.
std::size_t Rows(int height) {
    return static_cast<std::size_t>(height < 0 ? -static_cast<int64_t>(height) : height);
}

// Rounds the row up to whole 32-bit words. Five 24-bit pixels are 120 bits, and (120 + 31) / 32 *
// 4 gives 16 bytes: 15 of pixels and 1 of padding.
std::size_t RowBytes(int width, int bitCount) {
    return static_cast<std::size_t>((static_cast<int64_t>(width) * bitCount + 31) / 32 * 4);
}

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Pictures larger than this are not textures anyone renders.
constexpr int64_t kMaxImageBytes = 512LL * 1024 * 1024;

void Message(const char* text) {
    ShowLibraryMessage(text);
}

// The 14-byte file header in front of a header with `entries` table entries.
void FileHeader(uint8_t (&h)[kFileHeader], int entries) {
    // Fields not set below stay zero, the file size among them; Load does not read that one.
    std::memset(h, 0, sizeof h);
    Put16(h, 19778);
    // Where the bits start. With 256 entries this is 14 + 40 + 1024 = 1078.
    Put32(h + 10, static_cast<uint32_t>(kFileHeader + kInfoHeader + 4 * entries));
}

} // namespace

CDib::CDib(int width, int height, int bitCount) {
    const int entries = DefaultEntries(bitCount);
    // The trailing () zeroes the block. Compression, image size and used colours are therefore 0,
    // and Measure falls back to values derived from width, height and depth. An 8-bit header takes
    // 40 + 4 * 256 = 1064 bytes.
    header_ = new uint8_t[kInfoHeader + 4 * static_cast<std::size_t>(entries)]();
    headerOwnership_ = ownedBlock;
    Put32(header_, kInfoHeader);
    Put32(header_ + 4, static_cast<uint32_t>(width));
    Put32(header_ + 8, static_cast<uint32_t>(height));
    Put16(header_ + 12, 1);
    Put16(header_ + 14, static_cast<uint16_t>(bitCount));
    Measure();
}

CDib::~CDib() {
    Clear();
}

// Leaves the object as if newly constructed, so calling it again does nothing. A header inside a
// mapping or in the caller's memory is marked notOwned and is not freed here. Pointers obtained
// earlier from Bits or Header are invalid afterwards.
void CDib::Clear() {
    if (view_)
        ::munmap(view_, viewSize_);
    if (file_ >= 0)
        ::close(file_);
    view_ = nullptr;
    viewSize_ = 0;
    file_ = -1;
    if (headerOwnership_ == ownedBlock)
        delete[] header_;
    else if (headerOwnership_ == ownedGlobal)
        std::free(header_);
    // Bits that share the header's block are marked notOwned, so that block is freed once, through
    // header_.
    if (bitsOwnership_ == ownedBlock)
        delete[] bits_;
    header_ = bits_ = nullptr;
    headerOwnership_ = bitsOwnership_ = notOwned;
    imageSize_ = 0;
    colourEntries_ = 0;
    palette_.clear();
    section_ = false;
}

std::pair<int, int> CDib::Size() const {
    return header_ ? std::make_pair(I32(header_ + 4), I32(header_ + 8)) : std::make_pair(0, 0);
}

int CDib::BitCount() const {
    return header_ ? U16(header_ + 14) : 0;
}

uint32_t CDib::Compression() const {
    return header_ ? U32(header_ + 16) : 0;
}

int CDib::RowSize() const {
    return static_cast<int>(RowBytes(Size().first, BitCount()));
}

// Needs header_ to be set and must run again after it changes, because Clear zeroes both results.
// A size given in the header wins over the computed one. Without it, a 5 by 2 picture of 24 bits
// gets 16 * 2 = 32 bytes.
void CDib::Measure() {
    const uint32_t used = U32(header_ + 32);
    colourEntries_ = used ? static_cast<int>(used) : DefaultEntries(BitCount());
    imageSize_ = U32(header_ + 20);
    if (imageSize_ == 0)
        imageSize_ =
            static_cast<uint32_t>(RowBytes(Size().first, BitCount()) * Rows(Size().second));
}

void CDib::SetColour(int index, uint8_t r, uint8_t g, uint8_t b) {
    if (!header_ || index < 0 || index >= colourEntries_)
        return;
    // Table entries are stored blue, green, red, then a zero byte. In a mapped bitmap this write
    // goes to the file as well.
    uint8_t* e = header_ + kInfoHeader + 4 * index;
    e[0] = b, e[1] = g, e[2] = r, e[3] = 0;
    // palette_ is a copy of the table and would otherwise keep the old colour.
    BuildPalette();
}

// Reads strictly forward, so the same code serves a FILE and an archive. The old picture is gone
// even when loading fails, and a failure at any step leaves the object empty.
bool CDib::Load(const Reader& read, bool section) {
    Clear();
    uint8_t fileHeader[kFileHeader];
    if (!read(fileHeader, kFileHeader) || U16(fileHeader) != 19778)
        return false;
    const uint32_t offset = U32(fileHeader + 10);
    // The offset must leave room for the 40-byte header and may reach 54 + 1024 + 1024 = 2102,
    // which bounds the allocation below.
    if (offset < kFileHeader + kInfoHeader || offset > kFileHeader + kInfoHeader + 4 * 256 + 1024)
        return false;
    // Everything between the file header and the bits is read as one block. A gap after the table
    // is thus kept in memory, and the reader stands exactly at the bits afterwards.
    const std::size_t headerBytes = offset - kFileHeader;
    header_ = new uint8_t[headerBytes];
    headerOwnership_ = ownedBlock;
    const auto fail = [this] {
        Clear();
        return false;
    };
    if (!read(header_, headerBytes) || U32(header_) != kInfoHeader)
        return fail();
    const auto [width, height] = Size();
    // Limits both sides to 65536. The height may be negative but not zero.
    if (width <= 0 || height == 0 || width > 1 << 16 || height > 1 << 16 || height < -(1 << 16))
        return fail();
    if (section && Compression() != 0)
        return fail();
    Measure();
    // The table must fit in the block just read, since BuildPalette and the pixel lookups index
    // into it. The sums are done in 64 bits so that a large entry count cannot wrap.
    if (static_cast<int64_t>(kInfoHeader) + 4 * static_cast<int64_t>(colourEntries_) >
            static_cast<int64_t>(headerBytes) ||
        imageSize_ > kMaxImageBytes)
        return fail();
    BuildPalette();
    bits_ = new uint8_t[std::max<uint32_t>(imageSize_, 1)];
    bitsOwnership_ = ownedBlock;
    if (!read(bits_, imageSize_))
        return fail();
    // Set only on success; Recompress refuses a bitmap that carries this mark.
    section_ = section;
    return true;
}

namespace {
CDib::Reader FromFile(std::FILE* file) {
    return [file](void* to, std::size_t n) { return file && std::fread(to, 1, n, file) == n; };
}
} // namespace

bool CDib::LoadFromFile(std::FILE* file) {
    // Runs before the null test, so a file that could not be opened also empties the object.
    Clear();
    return file && Load(FromFile(file), false);
}

bool CDib::LoadFromFile(const std::string& path) {
    File f(std::fopen(path.c_str(), "rb"), &std::fclose);
    return LoadFromFile(f.get());
}

bool CDib::ReadSection(std::FILE* file, QPainter*) {
    // A null file fails before Load is entered, so the current picture is kept in that case. Any
    // other failure has already cleared it.
    if (file && Load(FromFile(file), true))
        return true;
    Message("ReadSection error");
    return false;
}

bool CDib::Save(const Writer& write) const {
    if (!header_)
        return false;
    uint8_t fileHeader[kFileHeader];
    FileHeader(fileHeader, colourEntries_);
    const std::size_t headerBytes = kInfoHeader + 4 * static_cast<std::size_t>(colourEntries_);
    // A header without bits is saved as a picture of zero bytes, so the file still has the length
    // its header implies.
    const std::vector<uint8_t> zeros(bits_ ? 0 : imageSize_, 0);
    // Only the header and the table's entries are written. A gap that Load kept behind the table
    // is left out, which agrees with the offset FileHeader computes.
    if (write(fileHeader, kFileHeader) && write(header_, headerBytes) &&
        write(bits_ ? bits_ : zeros.data(), imageSize_))
        return true;
    Message("write error");
    return false;
}

bool CDib::SaveToFile(std::FILE* file) const {
    return file && Save([file](const void* from, std::size_t n) {
               // Flushing here makes a failure to write the buffered bytes, such as a full disk,
               // count as a failed save instead of surfacing only at fclose.
               return std::fwrite(from, 1, n, file) == n && std::fflush(file) == 0;
           });
}

bool CDib::SaveToFile(const std::string& path) const {
    File f(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!f) {
        Message("write error");
        return false;
    }
    return SaveToFile(f.get());
}

// The old picture is released before the new header is tested. A refused block is not taken over,
// even with `owned`, and remains the caller's.
bool CDib::AttachMemory(uint8_t* header, bool owned, bool global) {
    Clear();
    if (!header || U32(header) != kInfoHeader || I32(header + 4) <= 0 || I32(header + 8) == 0) {
        Message("AttachMemory error");
        return false;
    }
    header_ = header;
    headerOwnership_ = !owned ? notOwned : global ? ownedGlobal : ownedBlock;
    Measure();
    // The bits follow the table in the same block. bitsOwnership_ stays notOwned, so Clear frees
    // the block through the header alone.
    bits_ = header_ + kInfoHeader + 4 * colourEntries_;
    BuildPalette();
    return true;
}

bool CDib::MapFromFile(const std::string& path, bool /*share: no share modes here*/) {
    Clear();
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    struct stat st {};
    void* view = MAP_FAILED;
    // An empty file cannot be mapped, as mmap rejects a length of zero.
    if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_size > 0)
        view = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ | PROT_WRITE,
                      MAP_SHARED, fd, 0);
    if (view == MAP_FAILED) {
        if (fd >= 0)
            ::close(fd);
        Message("Empty bitmap file");
        return false;
    }
    const std::size_t size = static_cast<std::size_t>(st.st_size);
    const auto* bytes = static_cast<const uint8_t*>(view);
    // The headers, the table and the bits must all lie inside the file.
    bool valid = size >= kFileHeader + kInfoHeader && U16(bytes) == 19778 &&
                 U32(bytes + kFileHeader) == kInfoHeader;
    // Stored before the checks are finished, so that Clear can unmap the view and close the
    // descriptor if the file is refused.
    file_ = fd;
    view_ = view;
    viewSize_ = size;
    if (valid) {
        header_ = static_cast<uint8_t*>(view) + kFileHeader;
        Measure();
        // Summed in 64 bits. A 2 by 2 picture of 24 bits has rows of 8 bytes and needs 54 + 16 =
        // 70 bytes.
        const uint64_t needed =
            kFileHeader + kInfoHeader + 4 * uint64_t(colourEntries_) + imageSize_;
        valid = Size().first > 0 && Size().second != 0 && needed <= size;
    }
    if (!valid) {
        Clear();
        Message("Invalid bitmap file");
        return false;
    }
    bits_ = header_ + kInfoHeader + 4 * colourEntries_;
    BuildPalette();
    return true;
}

bool CDib::SaveToMappedFile(const std::string& path) {
    if (!header_)
        return false;
    const std::size_t headerBytes = kInfoHeader + 4 * static_cast<std::size_t>(colourEntries_);
    const std::size_t size = kFileHeader + headerBytes + imageSize_;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // The file must have its full length before the view is written: touching mapped pages beyond
    // the end of a file raises a bus error.
    void* view = ::ftruncate(fd, static_cast<off_t>(size)) == 0
                     ? ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                     : MAP_FAILED;
    if (view == MAP_FAILED) {
        ::close(fd);
        return false;
    }
    auto* bytes = static_cast<uint8_t*>(view);
    uint8_t fileHeader[kFileHeader];
    FileHeader(fileHeader, colourEntries_);
    std::memcpy(bytes, fileHeader, kFileHeader);
    std::memcpy(bytes + kFileHeader, header_, headerBytes);
    // Without bits nothing is copied. The new file was extended by ftruncate and already reads as
    // zeros there.
    if (bits_)
        std::memcpy(bytes + kFileHeader + headerBytes, bits_, imageSize_);
    // The old header and bits are the sources of the copies above, so they are released only now.
    // Failures before this point leave the object as it was.
    Clear();
    file_ = fd;
    view_ = view;
    viewSize_ = size;
    header_ = bytes + kFileHeader;
    Measure();
    bits_ = header_ + headerBytes;
    BuildPalette();
    return true;
}

int CDib::SelectPaletteInto(QPainter*, bool) {
    return static_cast<int>(palette_.size());
}

bool CDib::StretchTo(QPainter& dc, int x, int y, int width, int height) {
    if (!header_)
        return false;
    SelectPaletteInto(&dc, true);
    const QImage image = MakeDeviceBitmap(&dc);
    // A picture that cannot be shown draws nothing, yet the result is still true: false means only
    // that there is no header.
    if (!image.isNull()) {
        // Colour on colour: rows and columns are dropped or repeated, never blended.
        const bool smooth = dc.testRenderHint(QPainter::SmoothPixmapTransform);
        dc.setRenderHint(QPainter::SmoothPixmapTransform, false);
        dc.drawImage(QRect(x, y, width, height), image);
        dc.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    }
    return true;
}

bool CDib::MakeSection(QPainter*) {
    if (!header_ || bits_)
        return false;
    // Zeroed bits in a block apart from the header, with at least one byte allocated for an image
    // size of 0.
    bits_ = new uint8_t[std::max<uint32_t>(imageSize_, 1)]();
    bitsOwnership_ = ownedBlock;
    section_ = true;
    return true;
}

// Refreshes palette_ from the table. MakeDeviceBitmap and PixelAt look colours up in the table
// itself, so palette_ does not affect them. Without a table the old palette is left alone.
bool CDib::BuildPalette() {
    if (!header_ || colourEntries_ == 0)
        return false;
    palette_ = platform::DibTableColours(header_ + kInfoHeader, colourEntries_);
    return true;
}

// Gives 6 * 6 * 6 = 216 colours in steps of 51, from 0 to 255, then 40 greys, from 6 for i = 1 to
// 248 for i = 40: 256 in all. colourEntries_ stays 0, so the header and the drawn picture do not
// change.
bool CDib::UseHalftonePalette(QPainter*) {
    if (!header_ || colourEntries_ != 0)
        return false;
    // Six levels of each primary, then the greys between.
    palette_.clear();
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette_.push_back(qRgb(51 * r, 51 * g, 51 * b));
    for (int i = 1; i <= 40; ++i)
        palette_.push_back(qRgb(i * 255 / 41, i * 255 / 41, i * 255 / 41));
    return true;
}

bool CDib::PlainRows(std::vector<uint8_t>& out) const {
    return platform::DibPlainRows(header_, bits_, imageSize_, out);
}

// Works on plain rows, so run-length bitmaps take the same path as uncompressed ones.
QImage CDib::MakeDeviceBitmap(QPainter*) const {
    std::vector<uint8_t> rows;
    if (!PlainRows(rows))
        return {};
    const auto [width, height] = Size();
    const int bits = BitCount();
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return {};
    const std::size_t rowBytes = RowBytes(width, bits);
    const uint8_t* table = header_ + kInfoHeader;
    auto indexed = [&](int index) {
        // Pixels may hold indexes beyond a short table; these are shown black.
        return index < colourEntries_
                   ? qRgb(table[4 * index + 2], table[4 * index + 1], table[4 * index])
                   : qRgb(0, 0, 0);
    };
    QImage image(width, static_cast<int>(Rows(height)), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        // Stored bottom row first unless the height is negative.
        const uint8_t* row = rows.data() + rowBytes * std::size_t(height > 0 ? height - 1 - y : y);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (bits <= 8) {
                // The leftmost pixel sits in the highest bits of its byte. At 4 bits, x = 2 reads
                // byte 1 with shift 4 and x = 3 reads byte 1 with shift 0.
                const int shift = 8 - bits - (x * bits) % 8;
                line[x] = indexed((row[x * bits / 8] >> shift) & ((1 << bits) - 1));
            } else if (bits == 16) {
                // Five bits for each colour, red highest. Scaling by 255 / 31 takes 31 to 255 and
                // 16 to 131.
                const int v = row[2 * x] | row[2 * x + 1] << 8;
                line[x] =
                    qRgb((v >> 10 & 31) * 255 / 31, (v >> 5 & 31) * 255 / 31, (v & 31) * 255 / 31);
            } else {
                const uint8_t* p = row + std::size_t(x) * (bits / 8);
                line[x] = qRgb(p[2], p[1], p[0]);
            }
        }
    }
    return image;
}

// Both directions start from plain rows, so a bitmap already in run-length form is decoded before
// it is encoded again. A refusal leaves the bitmap unchanged.
bool CDib::Recompress(QPainter* dc, bool compress) {
    const int bits = BitCount();
    if (!header_ || section_ || (bits != 4 && bits != 8))
        return false;
    std::vector<uint8_t> plain;
    if (!PlainRows(plain))
        return false;
    const auto [width, height] = Size();
    std::vector<uint8_t> encoded;
    if (compress) {
        if (height < 0) { // top-down rows have no run-length form
            Message("Unable to compress this DIB");
            return false;
        }
        encoded = platform::EncodeDibRle(plain.data(), bits, width, height, RowBytes(width, bits));
        if (encoded.empty()) {
            Message("Driver can't do compression");
            return false;
        }
    }
    const std::vector<uint8_t>& newBits = compress ? encoded : plain;
    const std::size_t headerBytes = kInfoHeader + 4 * static_cast<std::size_t>(colourEntries_);
    auto* header = new uint8_t[headerBytes];
    std::memcpy(header, header_, headerBytes);
    Put32(header + 16, compress ? (bits == 4 ? kRle4 : kRle8) : 0);
    // Measure takes this size over the computed one, which is needed because encoded data has no
    // fixed length per row.
    Put32(header + 20, static_cast<uint32_t>(newBits.size()));
    auto* image = new uint8_t[std::max<std::size_t>(newBits.size(), 1)];
    std::memcpy(image, newBits.data(), newBits.size());
    // The new header is a copy of the old one, so the old picture may go only after both new
    // blocks are complete. A mapped bitmap is detached here and lives in memory from now on; its
    // file is not changed.
    Clear();
    header_ = header;
    headerOwnership_ = ownedBlock;
    bits_ = image;
    bitsOwnership_ = ownedBlock;
    Measure();
    BuildPalette();
    SelectPaletteInto(dc, false);
    return true;
}

// In a bottom-up 24-bit picture 5 wide and 2 high, the pixel (1, 0) is in stored row 1. That row
// starts at byte 16, so its blue, green and red are bytes 19, 20 and 21.
uint32_t CDib::PixelAt(int x, int y) const {
    const auto [width, height] = Size();
    if (!header_ || !bits_ || x < 0 || x >= width || y < 0 || std::size_t(y) >= Rows(height))
        return 0;
    // Bottom-up rows unless the height is negative.
    const int row = height > 0 ? height - 1 - y : y;
    const std::size_t start = static_cast<std::size_t>(row) * RowSize();
    // The header may state an image size smaller than its rows need. Bytes beyond it give -1,
    // which the cases below turn into 0.
    auto byteAt = [&](std::size_t i) -> int {
        return start + i < imageSize_ ? bits_[start + i] : -1;
    };
    auto fromTable = [&](int index) -> uint32_t {
        if (index < 0 || index >= colourEntries_)
            return 0;
        const uint8_t* e = header_ + kInfoHeader + 4 * index;
        return (e[2] << 16) | (e[1] << 8) | e[0];
    };
    switch (BitCount()) {
    case 4: {
        const int b = byteAt(static_cast<std::size_t>(x / 2));
        // Even x is the high half of the byte. The test for -1 must come first, because -1 & 15 is
        // 15 and would pick a real table entry.
        return b < 0 ? 0 : fromTable(x % 2 == 0 ? b >> 4 : b & 15);
    }
    case 8:
        return fromTable(byteAt(static_cast<std::size_t>(x)));
    case 24: {
        const int b = byteAt(3 * static_cast<std::size_t>(x)),
                  g = byteAt(3 * static_cast<std::size_t>(x) + 1),
                  r = byteAt(3 * static_cast<std::size_t>(x) + 2);
        return b < 0 || g < 0 || r < 0 ? 0 : static_cast<uint32_t>((r << 16) | (g << 8) | b);
    }
    default:
        return 0;
    }
}

bool CDib::SaveWindowArea(QWidget* window, const std::string& path) {
    if (!window) {
        Message("DC Not Found");
        return false;
    }
    const std::vector<uint8_t> packed = PackDeviceBitmap(window->grab().toImage(), 24, 0);
    if (packed.empty())
        return false;
    // Allocated with new[] to match the attach call, which asks for delete[]. The vector cannot
    // give up its own storage, hence the copy.
    auto* memory = new uint8_t[packed.size()];
    std::memcpy(memory, packed.data(), packed.size());
    CDib dib;
    return dib.AttachMemory(memory, true, false) && dib.SaveToFile(path);
}

// Builds the layout AttachMemory expects: header, table and bits in one run without a file header.
// The compression must fit the depth, 1 with 8 bits and 2 with 4 bits.
std::vector<uint8_t> CDib::PackDeviceBitmap(const QImage& source, int bitCount,
                                            uint32_t compression) {
    const bool indexed = bitCount == 4 || bitCount == 8;
    if (source.isNull() || compression == kBitFields ||
        !(indexed || bitCount == 24 || bitCount == 32) || (compression == kRle8 && bitCount != 8) ||
        (compression == kRle4 && bitCount != 4) || compression > kRle4)
        return {};
    const int width = source.width(), height = source.height();
    QImage image = indexed ? source.convertToFormat(QImage::Format_Indexed8)
                           : source.convertToFormat(QImage::Format_RGB32);
    // At least one entry is recorded, because 0 in the header makes Measure assume the full table
    // of 16 or 256 and look for the bits in the wrong place.
    const int entries = indexed ? std::max(1, image.colorCount()) : 0;
    // A 4-bit pixel can name only 16 colours, so a picture that needs more is refused.
    if (indexed && entries > (1 << bitCount))
        return {};
    const std::size_t rowBytes = RowBytes(width, bitCount);
    std::vector<uint8_t> rows(rowBytes * static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        // The top image row is stored last. Rows start out zeroed, which leaves the padding, and
        // the fourth byte of 32-bit pixels, at 0.
        uint8_t* row = rows.data() + rowBytes * std::size_t(height - 1 - y);
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            if (indexed) {
                platform::SetDibPixelIndex(row, bitCount, x, line[x]);
                continue;
            }
            const QRgb c = reinterpret_cast<const QRgb*>(line)[x];
            uint8_t* p = row + std::size_t(x) * (bitCount / 8);
            p[0] = uint8_t(qBlue(c)), p[1] = uint8_t(qGreen(c)), p[2] = uint8_t(qRed(c));
        }
    }
    const std::vector<uint8_t> bits =
        compression == 0 ? rows
                         : platform::EncodeDibRle(rows.data(), bitCount, width, height, rowBytes);
    std::vector<uint8_t> packed(kInfoHeader + 4 * std::size_t(entries) + bits.size(), 0);
    Put32(packed.data(), kInfoHeader);
    Put32(packed.data() + 4, static_cast<uint32_t>(width));
    Put32(packed.data() + 8, static_cast<uint32_t>(height));
    Put16(packed.data() + 12, 1);
    Put16(packed.data() + 14, static_cast<uint16_t>(bitCount));
    Put32(packed.data() + 16, compression);
    Put32(packed.data() + 20, static_cast<uint32_t>(bits.size()));
    // The exact count keeps the table short: 3 colours take 12 bytes, and the bits start at 52.
    Put32(packed.data() + 32, static_cast<uint32_t>(entries));
    for (int i = 0; i < (indexed ? image.colorCount() : 0); ++i) {
        uint8_t* e = packed.data() + kInfoHeader + 4 * i;
        const QRgb c = image.color(i);
        e[0] = uint8_t(qBlue(c)), e[1] = uint8_t(qGreen(c)), e[2] = uint8_t(qRed(c));
    }
    std::copy(bits.begin(), bits.end(), packed.begin() + std::ptrdiff_t(kInfoHeader + 4 * entries));
    return packed;
}

// Uses the same Save and Load as files do, so an archive holds a complete bitmap file.
void CDib::Serialize(classlib::CArchive& ar) {
    ar.Flush();
    if (ar.IsStoring()) {
        Save([&ar](const void* from, std::size_t n) {
            ar.Write(from, n);
            return true;
        });
        return;
    }
    Load(
        [&ar](void* to, std::size_t n) {
            // Tested before reading, so an archive that ends early makes Load fail and leave an
            // empty bitmap.
            if (ar.Remaining() < n)
                return false;
            ar.Read(to, n);
            return true;
        },
        false);
}

} // namespace sceneconv
