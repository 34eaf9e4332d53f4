/*
 * Holds one Windows bitmap as an information header with its colour table plus a block of pixel
 * bits, and moves it between heap memory, a mapped file, a QIODevice and an archive. The attaching
 * and reading routes share an order: empty the old picture, set the header pointer, count the
 * table entries, compute the image size, point at the bits, then build the palette. Drawing and
 * compressing both take their rows from PlainBits, so neither handles run-length data itself.
 * Ownership flags beside the header and bits pointers tell Empty how to release them, and a mapped
 * view overrides both.
 */
#include "CDib.h"

#include "messages.h"

#include "classlib/archive.h"
#include "tlos/dib_rle.h"
#include "tlos/msgbox.h"

#include <QIODevice>
#include <QPainter>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rendrix {

const classlib::CRuntimeClass CDib::runtimeClass =
    classlib::CRuntimeClass::Make<CDib>("CDib", 0, &classlib::CObject::runtimeClass);

namespace {

// Information-header fields (little-endian offsets inside the 40 bytes).
constexpr size_t kWidth = 4, kHeight = 8, kPlanes = 12, kBitCount = 14, kCompression = 16,
                 kSizeImage = 20, kClrUsed = 32, kClrImportant = 36;
// A header with its colour table is never larger than this; more is not a bitmap.
constexpr uint32_t kMaxHeaderBytes = 64 * 1024;
// Applies to the uncompressed rows worked out from the dimensions, not to the size stored in the
// file.
constexpr uint64_t kMaxImageBytes = uint64_t(1) << 30;
// Pixels of one picture: drawn, each takes four bytes, whatever its bits take in the file (a
// run-length picture's bits can be few).
constexpr uint64_t kMaxPixels = uint64_t(1) << 27;

// Built byte by byte, so neither the host's byte order nor the alignment of p matters: 28 00 00 00
// (hex) gives 40.
uint32_t Get32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
void Set32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}
void Set16(uint8_t* p, uint16_t v) { p[0] = uint8_t(v), p[1] = uint8_t(v >> 8); }

void Box(const char* text) { platform::ShowMessageBox(text, platform::MB_OK, kAppTitle); }

// Size of a full table for a bit count. Deeper pictures store colours directly, so they have a
// table only when the header names a count.
int EntriesFor(int bitCount) {
    switch (bitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

// Total file size goes to offset 2 and the start of the bits to offset 10; the remaining bytes
// stay zero. With 256 entries the bits begin at 14 + 40 + 1024 = 1078.
std::string FileHeader(uint32_t entries, uint32_t imageSize) {
    uint8_t h[kDibFileHeaderSize] = {'B', 'M'};
    const uint32_t offset = kDibFileHeaderSize + kDibInfoHeaderSize + 4 * entries;
    Set32(h + 2, offset + imageSize);
    Set32(h + 10, offset);
    return std::string(reinterpret_cast<const char*>(h), sizeof h);
}

constexpr uint32_t kBiRle8 = 1, kBiRle4 = 2;

} // namespace

CDib::CDib() = default;

CDib::CDib(int width, int height, int bitCount) {
    // The header pointer is still null here, so the count comes from bitCount alone and can size
    // the allocation.
    ComputePaletteSize(bitCount);
    const size_t size = kDibInfoHeaderSize + 4 * size_t(m_nColorTableEntries);
    // The trailing parentheses zero the block: compression stays 0, which makes ComputeMetrics
    // work out the image size from the dimensions.
    m_lpBMIH = new uint8_t[size]();
    m_nBmihAlloc = owned;
    Set32(m_lpBMIH, kDibInfoHeaderSize);
    Set32(m_lpBMIH + kWidth, uint32_t(width));
    Set32(m_lpBMIH + kHeight, uint32_t(height));
    Set16(m_lpBMIH + kPlanes, 1);
    Set16(m_lpBMIH + kBitCount, uint16_t(bitCount));
    Set32(m_lpBMIH + kClrUsed, uint32_t(m_nColorTableEntries));
    Set32(m_lpBMIH + kClrImportant, uint32_t(m_nColorTableEntries));
    ComputeMetrics();
}

CDib::~CDib() { Empty(); }

int CDib::BitCount() const { return m_lpBMIH ? m_lpBMIH[kBitCount] | m_lpBMIH[kBitCount + 1] << 8 : 0; }

// The height keeps its sign: positive means rows stored bottom-up, negative top-down. Callers that
// need a row count take the absolute value themselves.
std::pair<int, int> CDib::GetDimensions() const {
    if (!m_lpBMIH)
        return {0, 0};
    return {int32_t(Get32(m_lpBMIH + kWidth)), int32_t(Get32(m_lpBMIH + kHeight))};
}

// A count in the header wins over the one the bit count implies: an 8-bit picture naming 16
// colours has 16 entries, one naming 0 has 256.
void CDib::ComputePaletteSize(int bitCount) {
    const uint32_t used = m_lpBMIH ? Get32(m_lpBMIH + kClrUsed) : 0;
    m_nColorTableEntries = used != 0 ? int(used) : EntriesFor(bitCount);
}

// Needs a header in writable memory, because the computed size is stored back into it. Compressed
// rows have no fixed length, so for them the header's own size field is taken as it stands.
void CDib::ComputeMetrics() {
    m_lpvColorTable = m_lpBMIH + kDibInfoHeaderSize;
    if (Get32(m_lpBMIH + kCompression) != 0) {
        m_dwSizeImage = Get32(m_lpBMIH + kSizeImage);
        return;
    }
    const auto [width, height] = GetDimensions();
    // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // words, 16 bytes.
    const uint64_t rowBytes = (uint64_t(BitCount()) * uint32_t(width) + 31) / 32 * 4;
    const uint64_t rows = uint64_t(std::abs(int64_t(height)));
    // The product is formed in 64 bits and held at UINT32_MAX instead of being cut to its low 32
    // bits.
    m_dwSizeImage = uint32_t(std::min<uint64_t>(rowBytes * rows, UINT32_MAX));
    Set32(m_lpBMIH + kSizeImage, m_dwSizeImage);
}

int CDib::UsePalette(QPainter*, bool) { return int(m_palette.size()); }

bool CDib::PlainBits(std::vector<uint8_t>& out) const {
    return platform::DibPlainRows(m_lpBMIH, m_lpImage, m_dwSizeImage, out);
}

// Brings the current bits to plain rows first, whatever their present form, then encodes them or
// keeps them plain. The new header and bits are built beside the old ones, so a failure on the way
// leaves the picture untouched.
bool CDib::Compress(QPainter*, bool compress) {
    const int bits = BitCount();
    if (!m_lpBMIH || m_hBitmap || (bits != 4 && bits != 8))
        return false;
    std::vector<uint8_t> plain;
    if (!PlainBits(plain))
        return false;
    const auto [width, rawHeight] = GetDimensions();
    const size_t rowBytes = (size_t(bits) * width + 31) / 32 * 4;
    std::vector<uint8_t> bytes;
    if (compress) {
        if (rawHeight < 0) { // a top-down bitmap has no run-length form
            Box(kDibCannotCompress);
            return false;
        }
        bytes = platform::EncodeDibRle(plain.data(), bits, width, rawHeight, rowBytes);
        if (bytes.empty()) {
            Box(kDibNoCompression);
            return false;
        }
    } else {
        bytes = std::move(plain);
    }
    // The colour table is copied along with the header, since the pixel indices still refer to it.
    const size_t headerBytes = kDibInfoHeaderSize + 4 * size_t(m_nColorTableEntries);
    auto* header = new uint8_t[headerBytes];
    std::memcpy(header, m_lpBMIH, headerBytes);
    Set32(header + kCompression, compress ? (bits == 4 ? kBiRle4 : kBiRle8) : 0);
    Set32(header + kSizeImage, uint32_t(bytes.size()));
    auto* image = new uint8_t[std::max<size_t>(bytes.size(), 1)];
    std::memcpy(image, bytes.data(), bytes.size());
    // Everything needed from the old header must be copied before this call, which releases it and
    // resets the entry count.
    Empty();
    m_lpBMIH = header;
    m_nBmihAlloc = owned;
    m_lpImage = image;
    m_nImageAlloc = owned;
    // Count and size were reset by Empty and are derived again from the new header; for run-length
    // bits ComputeMetrics picks up the size stored above.
    ComputePaletteSize(bits);
    ComputeMetrics();
    MakePalette();
    return true;
}

// Converts the plain rows pixel by pixel to 32-bit RGB, with the top row of the picture first
// whichever way the rows are stored.
QImage CDib::CreateBitmap(QPainter*) const {
    std::vector<uint8_t> plain;
    if (!PlainBits(plain))
        return {};
    const auto [width, rawHeight] = GetDimensions();
    const int bits = BitCount();
    const int height = std::abs(rawHeight);
    const size_t rowBytes = (size_t(bits) * width + 31) / 32 * 4;
    QImage image(width, height, QImage::Format_RGB32);
    const uint8_t* table = m_lpvColorTable;
    for (int y = 0; y < height; ++y) {
        // With a positive height the last stored row is the top one: in a picture 10 rows high, y
        // = 0 reads stored row 9.
        const uint8_t* src = plain.data() + rowBytes * (rawHeight > 0 ? height - 1 - y : y);
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            switch (bits) {
            case 24:
            case 32: {
                // Bytes lie in the order blue, green, red; the fourth byte of a 32-bit pixel is
                // ignored.
                const uint8_t* p = src + size_t(x) * (bits / 8);
                dst[x] = qRgb(p[2], p[1], p[0]);
                break;
            }
            case 16: {
                const uint16_t v = uint16_t(src[2 * x] | src[2 * x + 1] << 8);
                // Five bits a channel with red highest, scaled so that 31 becomes 255; a value of
                // 16 becomes 16 * 255 / 31 = 131. The top bit is not used.
                dst[x] = qRgb((v >> 10 & 31) * 255 / 31, (v >> 5 & 31) * 255 / 31, (v & 31) * 255 / 31);
                break;
            }
            default: {
                const int perByte = 8 / bits;
                // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 gives shift 4 and
                // x = 1 gives shift 0; at 1 bit, x = 0 gives shift 7.
                const int shift = 8 - bits * (x % perByte + 1);
                const int index = (src[x / perByte] >> shift) & ((1 << bits) - 1);
                // The table may be shorter than the bit count allows, so an index past its end
                // becomes black instead of reading beyond it.
                dst[x] = index < m_nColorTableEntries
                             ? qRgb(table[4 * index + 2], table[4 * index + 1], table[4 * index])
                             : qRgb(0, 0, 0);
            }
            }
        }
    }
    return image;
}

// The result tells whether there was a header, not whether anything was painted: without an image
// the drawing step is skipped and true still comes back.
bool CDib::Draw(QPainter& dc, int x, int y, int width, int height, double scale) {
    if (!m_lpBMIH)
        return false;
    UsePalette(&dc, true);
    const QImage image = CreateBitmap(&dc);
    // A scaled picture is filtered (halftone); at scale 1 the painter's mode stays as it was.
    const bool smooth = dc.testRenderHint(QPainter::SmoothPixmapTransform);
    if (scale != 1.0)
        dc.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (!image.isNull())
        dc.drawImage(QRect(x, y, width, height), image);
    if (scale != 1.0)
        dc.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    return true;
}

// Meant for a header without bits, such as the one the sizing constructor makes. The bits start as
// zeros, and m_hBitmap makes Compress refuse the picture until Empty clears the flag.
bool CDib::CreateSection(QPainter*) {
    if (!m_lpBMIH || m_lpImage)
        return false;
    m_lpImage = new uint8_t[std::max<uint32_t>(m_dwSizeImage, 1)]();
    m_nImageAlloc = owned;
    m_hBitmap = true;
    return true;
}

// Without a table m_palette stays as it is. The loaders call this after Empty has cleared it, so a
// picture without a table ends with an empty palette.
bool CDib::MakePalette() {
    if (m_nColorTableEntries == 0 || !m_lpBMIH)
        return false;
    // The table holds blue, green, red; palette entries are red, green, blue.
    m_palette = platform::DibTableColours(m_lpvColorTable, m_nColorTableEntries);
    return true;
}

// No device here has a hardware palette, so there is never a system palette to copy.
bool CDib::SetSystemPalette(QPainter*) { return false; }

// No length is passed, so the block must really hold the table and bits its header describes. It
// must be writable, as ComputeMetrics may store the image size, and must not be a block this
// object owns, because Empty releases that first.
bool CDib::AttachMemory(uint8_t* memory, bool own, bool global) {
    Empty();
    m_lpBMIH = memory;
    m_nBmihAlloc = !own ? notOwned : global ? ownedGlobal : owned;
    ComputePaletteSize(BitCount());
    ComputeMetrics();
    // The bits follow the table in the same block, so m_nImageAlloc stays notOwned and releasing
    // the header block covers them.
    m_lpImage = m_lpvColorTable + 4 * m_nColorTableEntries;
    MakePalette();
    return true;
}

// On success the view and the descriptor stay open until Empty. The current picture survives
// failures up to the second mapping; a file too short for its promised bits is found only after
// Empty and leaves the object without a picture.
bool CDib::AttachMapFile(const std::string& path, bool /*share*/) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    // A length of zero cannot be mapped, so an empty file is turned away before mmap.
    if (::fstat(fd, &st) != 0 || st.st_size == 0) {
        ::close(fd);
        Box(kDibEmptyFile);
        return false;
    }
    void* view = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (view == MAP_FAILED) {
        ::close(fd);
        return false;
    }
    const auto* bytes = static_cast<const uint8_t*>(view);
    // The headers must lie inside the file, and the bits the header promises too.
    bool valid = st.st_size >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
    if (!valid || size_t(st.st_size) < kDibFileHeaderSize + kDibInfoHeaderSize) {
        ::munmap(view, size_t(st.st_size));
        ::close(fd);
        Box(kDibInvalidFile);
        return false;
    }
    // A private mapping lets the header's image-size field be written without touching the file.
    ::munmap(view, size_t(st.st_size));
    view = ::mmap(nullptr, size_t(st.st_size), PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
    if (view == MAP_FAILED) {
        ::close(fd);
        return false;
    }
    Empty();
    // Entries and metrics come from the header alone; the table and bits are touched only
    // once the file is known to hold them.
    m_lpBMIH = static_cast<uint8_t*>(view) + kDibFileHeaderSize;
    ComputePaletteSize(BitCount());
    ComputeMetrics();
    // Summed in 64 bits, so a large image size cannot wrap the total. An 8-bit picture of 100 by
    // 50 with a full table needs 14 + 40 + 1024 + 5000 = 6078 bytes.
    const uint64_t needed = kDibFileHeaderSize + kDibInfoHeaderSize + 4 * uint64_t(m_nColorTableEntries) +
                            m_dwSizeImage;
    if (needed > uint64_t(st.st_size)) {
        // These point into the view, which m_lpvFile does not record yet. They are cleared first,
        // Empty then resets the counts, and the view is unmapped by hand below.
        m_lpBMIH = m_lpvColorTable = nullptr;
        Empty();
        ::munmap(view, size_t(st.st_size));
        ::close(fd);
        Box(kDibInvalidFile);
        return false;
    }
    m_lpImage = m_lpvColorTable + 4 * m_nColorTableEntries;
    MakePalette();
    // From here Empty is responsible for the descriptor and the view.
    m_hFile = fd;
    m_lpvFile = view;
    m_mapSize = size_t(st.st_size);
    return true;
}

// Writes the ".bmp" layout through a shared mapping, then moves the object over to that mapping,
// so later changes to the bits go to the file. Empty has to come after the copies, because it
// releases their source.
bool CDib::CopyToMapFile(const std::string& path) {
    if (!m_lpBMIH)
        return false;
    const size_t headerBytes = kDibInfoHeaderSize + 4 * size_t(m_nColorTableEntries);
    const size_t size = kDibFileHeaderSize + headerBytes + m_dwSizeImage;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    void* view = MAP_FAILED;
    // The file was just truncated to nothing and must get its length before it is mapped. The
    // added bytes read as zero, which serves as the picture when the object has no bits.
    if (::ftruncate(fd, off_t(size)) == 0)
        view = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (view == MAP_FAILED) {
        ::close(fd);
        return false;
    }
    auto* bytes = static_cast<uint8_t*>(view);
    const std::string fileHeader = FileHeader(uint32_t(m_nColorTableEntries), m_dwSizeImage);
    std::memcpy(bytes, fileHeader.data(), kDibFileHeaderSize);
    std::memcpy(bytes + kDibFileHeaderSize, m_lpBMIH, headerBytes);
    if (m_lpImage && m_dwSizeImage)
        std::memcpy(bytes + kDibFileHeaderSize + headerBytes, m_lpImage, m_dwSizeImage);
    const uint32_t imageSize = m_dwSizeImage;
    Empty();
    m_dwSizeImage = imageSize;
    m_hFile = fd;
    m_lpvFile = view;
    m_mapSize = size;
    m_lpBMIH = bytes + kDibFileHeaderSize;
    ComputePaletteSize(BitCount());
    ComputeMetrics();
    m_lpImage = m_lpvColorTable + 4 * m_nColorTableEntries;
    MakePalette();
    return true;
}

// Common reader behind Read and Serialize. The callback must deliver exactly the bytes asked for
// or return false; available is what is left in the source, negative when unknown. The old picture
// is gone even when reading fails.
bool CDib::ReadFrom(const std::function<bool(void*, size_t)>& read, int64_t available) {
    Empty();
    uint8_t fileHeader[kDibFileHeaderSize];
    if (!read(fileHeader, sizeof fileHeader)) {
        Box(kDibHeaderReadError);
        return false;
    }
    if (fileHeader[0] != 'B' || fileHeader[1] != 'M') {
        Box(kDibTypeError);
        return false;
    }
    // Counted from the start of the file; everything between the file header and this point is
    // read as information header and table.
    const uint32_t offset = Get32(fileHeader + 10);
    auto fail = [this] {
        Empty();
        Box(kDibFileError);
        return false;
    };
    // A minimum of 54 keeps the subtraction below from wrapping and puts the header fields read
    // later inside the buffer.
    if (offset < kDibFileHeaderSize + kDibInfoHeaderSize || offset - kDibFileHeaderSize > kMaxHeaderBytes)
        return fail();
    const uint32_t headerBytes = offset - kDibFileHeaderSize;
    if (available >= 0 && int64_t(headerBytes) > available - int64_t(kDibFileHeaderSize))
        return fail();
    m_lpBMIH = new uint8_t[headerBytes];
    m_nBmihAlloc = owned;
    if (!read(m_lpBMIH, headerBytes))
        return fail();
    const int bits = BitCount();
    const auto [width, height] = GetDimensions();
    // INT32_MIN has no positive counterpart for the std::abs in CreateBitmap, and a bit count of 0
    // would divide by zero there.
    if (width <= 0 || height == 0 || height == INT32_MIN ||
        (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return fail();
    // The table must fit in what was read: the entries the header names, or without a count
    // the whole table of its bit count.
    const uint32_t used = Get32(m_lpBMIH + kClrUsed);
    // Compared while still unsigned, before the count becomes an int. An offset of 1078 gives 1064
    // header bytes, and (1064 - 40) / 4 leaves room for 256 entries.
    if (used > (headerBytes - kDibInfoHeaderSize) / 4)
        return fail();
    ComputePaletteSize(bits);
    // Catches implied counts: an 8-bit picture that names no count needs 256 entries even if fewer
    // were read.
    if (uint32_t(m_nColorTableEntries) > (headerBytes - kDibInfoHeaderSize) / 4)
        return fail();
    ComputeMetrics();
    const uint64_t rows = uint64_t(std::abs(int64_t(height)));
    // Worked out for compressed pictures too, because their decoded rows take this much however
    // short the stored bits are.
    const uint64_t wanted = (uint64_t(bits) * uint32_t(width) + 31) / 32 * 4 * rows;
    if (wanted > kMaxImageBytes || uint64_t(uint32_t(width)) * rows > kMaxPixels ||
        (available >= 0 && int64_t(m_dwSizeImage) > available - int64_t(offset)))
        return fail();
    m_lpImage = new uint8_t[std::max<uint32_t>(m_dwSizeImage, 1)];
    m_nImageAlloc = owned;
    if (!read(m_lpImage, m_dwSizeImage))
        return fail();
    MakePalette();
    return true;
}

bool CDib::Read(QIODevice& file) {
    // A sequential device cannot tell how much is left; -1 switches the length checks off, and a
    // short read then ends the attempt.
    const int64_t available = file.isSequential() ? -1 : file.size() - file.pos();
    return ReadFrom([&file](void* to, size_t n) { return file.read(static_cast<char*>(to), qint64(n)) == qint64(n); },
                    available);
}

// Without a header the string is empty. A header without bits is followed by zeros, so the length
// still agrees with the file header.
std::string CDib::FileBytes() const {
    if (!m_lpBMIH)
        return {};
    std::string out = FileHeader(uint32_t(m_nColorTableEntries), m_dwSizeImage);
    out.append(reinterpret_cast<const char*>(m_lpBMIH), kDibInfoHeaderSize + 4 * size_t(m_nColorTableEntries));
    if (m_lpImage)
        out.append(reinterpret_cast<const char*>(m_lpImage), m_dwSizeImage);
    else
        out.append(m_dwSizeImage, '\0');
    return out;
}

bool CDib::Write(QIODevice& file) {
    const std::string bytes = FileBytes();
    if (file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size())) {
        Box(kDibWriteError);
        return false;
    }
    return true;
}

// The archive holds the same bytes as a ".bmp" file with no length in front, since the headers
// tell the reader how much to take. A failed load leaves the object empty.
void CDib::Serialize(classlib::CArchive& ar) {
    ar.Flush();
    if (ar.IsStoring()) {
        const std::string bytes = FileBytes();
        ar.Write(bytes.data(), bytes.size());
        return;
    }
    ReadFrom(
        [&ar](void* to, size_t n) {
            // Asking first turns a short archive into a false return, which ReadFrom reports like
            // any other failed read.
            if (ar.Remaining() < n)
                return false;
            ar.Read(to, n);
            return true;
        },
        int64_t(ar.Remaining()));
}

// Brings the object back to its default-constructed state. Calling it again is harmless, as the
// pointers are then null and the flags notOwned.
void CDib::Empty() {
    if (m_lpvFile) {
        ::munmap(m_lpvFile, m_mapSize);
        m_lpvFile = nullptr;
        m_mapSize = 0;
        // Header and bits pointed into the view.
        m_nBmihAlloc = m_nImageAlloc = notOwned;
    }
    if (m_hFile >= 0) {
        ::close(m_hFile);
        m_hFile = -1;
    }
    // The release must match the allocation: delete[] for new[] blocks, free() for memory handed
    // over as global. The bits are never marked ownedGlobal, because in that case they lie inside
    // the header's block.
    if (m_nBmihAlloc == owned)
        delete[] m_lpBMIH;
    else if (m_nBmihAlloc == ownedGlobal)
        std::free(m_lpBMIH);
    if (m_nImageAlloc == owned)
        delete[] m_lpImage;
    m_palette.clear();
    m_hBitmap = false;
    m_lpBMIH = m_lpImage = m_lpvColorTable = nullptr;
    m_nBmihAlloc = m_nImageAlloc = notOwned;
    m_dwSizeImage = 0;
    m_nColorTableEntries = 0;
}

} // namespace rendrix
