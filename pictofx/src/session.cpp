/*
 * Holds the one process-wide session, two tables of matrices under integer keys, with the typed
 * access, pixel blending and bitmap reading that work on it. Pixels enter through ReadBitmap24,
 * are filed by StoreTyped and come back through Typed as matrix headers that share the stored
 * pixels, so drawing into one changes the table entry. Paint and Mix are two front ends to the
 * same per-pixel loop and differ only in where the source pixel comes from. The last OpenCV error
 * is kept apart from the session, so clearing the tables does not reset it.
 */
#include "session.h"

#include "guard.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace davuz::imgfx {

namespace {

LastError& MutableLastError() {
    static LastError e;
    return e;
}

// The result is truncated, not rounded: canvas 10, source 21 and mask 128 give 15.52, stored as
// 15. The loop runs over the mask's size, so canvas and source must cover it; pixel(x, y) returns
// a pointer to three bytes.
template <typename Pixel> void Blend(cv::Mat& canvas, const cv::Mat& mask, Pixel pixel) {
    for (int y = 0; y < mask.rows; ++y) {
        uint8_t* c = canvas.ptr<uint8_t>(y);
        const uint8_t* m = mask.ptr<uint8_t>(y);
        for (int x = 0; x < mask.cols; ++x) {
            const double a = m[x] / 255.0;
            const uint8_t* p = pixel(x, y);
            for (int ch = 0; ch < 3; ++ch)
                c[3 * x + ch] = uint8_t((1 - a) * c[3 * x + ch] + a * p[ch]);
        }
    }
}

bool FitsCanvas(const cv::Mat& canvas, const cv::Mat& mask) {
    return canvas.rows >= mask.rows && canvas.cols >= mask.cols && mask.type() == CV_8UC1 &&
           canvas.type() == CV_8UC3;
}

} // namespace

void RecordLastError(const cv::Exception& e) {
    LastError& l = MutableLastError();
    l.code = e.code;
    l.message = e.msg;
    l.err = e.err;
    l.func = e.func;
    l.file = e.file;
    l.line = e.line;
}

// The reference stays bound to the single static record, so a caller that needs the values past
// the next recorded error must copy them.
const LastError& GetLastError() {
    return MutableLastError();
}

Session& CurrentSession() {
    static Session s;
    return s;
}

std::optional<cv::Mat> Typed(const ImageMap& m, int32_t k, int type) {
    auto it = m.find(k);
    if (it == m.end() || it->second.type() != type)
        return std::nullopt;
    return it->second;
}

// The type already under the key wins: a key keeps its first type until it is erased or
// overwritten by StoreUntyped. On success the entry shares its pixels with img.
bool StoreTyped(ImageMap& m, int32_t k, const cv::Mat& img, int type) {
    auto it = m.find(k);
    if (it != m.end() && it->second.type() != type)
        return false;
    if (img.type() != type)
        return false;
    m[k] = img;
    return true;
}

cv::Mat ColourPixel(uint32_t colour) {
    return cv::Mat(1, 1, CV_8UC3,
                   cv::Scalar((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF));
}

// A colour without pixels means no painting at all, while a mask without pixels means painting
// everywhere; the colour test comes first, so it decides when both are empty.
void Paint(cv::Mat& canvas, const cv::Mat& colour, const cv::Mat& mask) {
    if (colour.empty())
        return;
    const uint8_t* c = colour.ptr<uint8_t>(0);
    if (mask.empty()) {
        canvas.setTo(cv::Scalar(c[0], c[1], c[2]));
        return;
    }
    if (!FitsCanvas(canvas, mask))
        return;
    Blend(canvas, mask, [&](int, int) { return c; });
}

void Mix(cv::Mat& canvas, const cv::Mat& picture, const cv::Mat& mask) {
    if (mask.empty()) {
        picture.copyTo(canvas);
        return;
    }
    if (!FitsCanvas(canvas, mask) || picture.rows < mask.rows || picture.cols < mask.cols ||
        picture.type() != CV_8UC3)
        return;
    Blend(canvas, mask, [&](int x, int y) { return picture.ptr<uint8_t>(y) + 3 * x; });
}

cv::Mat Merge3(const cv::Mat& plane) {
    cv::Mat out;
    if (plane.empty())
        return cv::Mat(0, 0, CV_8UC3);
    cv::merge(std::vector<cv::Mat>{plane, plane, plane}, out);
    return out;
}

std::optional<cv::Mat> ReadBitmap24(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st;
    // 54 bytes are the 14-byte file header plus the 40-byte info header, so the field reads below
    // stay inside the mapping.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 54) {
        ::close(fd);
        return std::nullopt;
    }
    const std::size_t size = std::size_t(st.st_size);
    void* view = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (view == MAP_FAILED)
        return std::nullopt;
    const auto* b = static_cast<const uint8_t*>(view);
    auto u32 = [&](std::size_t at) {
        uint32_t v;
        std::memcpy(&v, b + at, 4);
        return v;
    };
    auto u16 = [&](std::size_t at) { return uint16_t(b[at] | (b[at + 1] << 8)); };
    std::optional<cv::Mat> out;
    const int32_t w = int32_t(u32(18)), h = int32_t(u32(22));
    if (b[0] == 'B' && b[1] == 'M' && size >= u32(2) && u32(14) == 40 && u16(26) == 1 &&
        u16(28) == 24 && u32(30) == 0 && h != 0 && w != INT32_MIN && h != INT32_MIN) {
        // A width of 0 is a picture without pixels, which the session keeps as such.
        const uint64_t width = uint64_t(std::abs(int64_t(w))),
                       rows = uint64_t(std::abs(int64_t(h)));
        // Rows are padded to a multiple of 4 bytes: width 5 gives 15 pixel bytes and a stride of
        // 16.
        const uint64_t stride = (3 * width + 3) & ~uint64_t(3);
        const uint64_t offset = u32(10);
        // Testing offset first keeps size - offset from wrapping below zero.
        if (offset <= size && stride * rows <= size - offset) {
            cv::Mat img(int(rows), int(width), CV_8UC3);
            for (uint64_t i = 0; width > 0 && i < rows; ++i) {
                // A positive height means the bottom row is stored first: with 3 rows, output row
                // 0 reads file row 2.
                const uint64_t fileRow = h < 0 ? i : rows - 1 - i;
                std::memcpy(img.ptr(int(i)), b + offset + stride * fileRow, 3 * width);
            }
            out = img;
        }
    }
    ::munmap(view, size);
    return out;
}

} // namespace davuz::imgfx
