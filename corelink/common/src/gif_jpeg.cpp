#include "corelink/image.h"

#include <QImage>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>

namespace corelink {

namespace {

// Stores an image (any format) as slot 0: 24-bit bottom-up blue, green, red.
DibPtr FromQImage(const QImage& src) {
    const QImage img = src.convertToFormat(QImage::Format_RGB888);
    auto dib = std::make_shared<DibImage>();
    const int w = img.width(), h = img.height();
    const int64_t stride = RowStride24(w);
    dib->header.biWidth = w;
    dib->header.biHeight = h;
    dib->bits.assign(std::size_t(stride) * h, 0);
    for (int y = 0; y < h; ++y) {
        const uchar* s = img.constScanLine(h - 1 - y);
        uint8_t* d = dib->bits.data() + std::size_t(stride) * y;
        for (int x = 0; x < w; ++x) {
            d[3 * x] = s[3 * x + 2];
            d[3 * x + 1] = s[3 * x + 1];
            d[3 * x + 2] = s[3 * x];
        }
    }
    return dib;
}

struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

[[noreturn]] void OnJpegError(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

// Decodes into out; false on any decoding error. Kept free of objects with destructors between
// setjmp and the decoder calls, so the jump leaves nothing behind.
bool DecodeJpeg(std::FILE* file, DibImage& out) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = OnJpegError;
    err.mgr.output_message = [](j_common_ptr) {};
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    if (!PictureSizeOk(cinfo.image_width, cinfo.image_height)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
    jpeg_start_decompress(&cinfo);
    const int w = int(cinfo.output_width), h = int(cinfo.output_height);
    const int comps = cinfo.output_components;
    const int64_t stride = RowStride24(w);
    try {
        out.bits.assign(std::size_t(stride) * h, 0);
    } catch (const std::bad_alloc&) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                JDIMENSION(w * comps), 1);
    while (cinfo.output_scanline < cinfo.output_height) {
        const int y = int(cinfo.output_scanline);
        jpeg_read_scanlines(&cinfo, row, 1);
        uint8_t* d = out.bits.data() + std::size_t(stride) * (h - 1 - y);
        const uint8_t* s = row[0];
        if (!cmyk) {
            std::memcpy(d, s, std::size_t(3) * w);
            continue;
        }
        // Inverted CMYK as image programs write it: each colour is its value times K.
        for (int x = 0; x < w; ++x) {
            const int k = s[4 * x + 3];
            d[3 * x] = uint8_t(s[4 * x + 2] * k / 255);
            d[3 * x + 1] = uint8_t(s[4 * x + 1] * k / 255);
            d[3 * x + 2] = uint8_t(s[4 * x] * k / 255);
        }
    }
    out.header = BitmapInfoHeader{};
    out.header.biWidth = w;
    out.header.biHeight = h;
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

class GifWalker {
public:
    explicit GifWalker(std::string_view b) : b_(b) {}
    bool Walk() {
        if (!Skip(6 + 4))
            return false;
        uint8_t flags, dummy;
        if (!Byte(flags) || !Byte(dummy) || !Byte(dummy))
            return false;
        if ((flags & 0x80) && !Skip(3u << ((flags & 7) + 1)))
            return false;
        for (uint8_t c; Byte(c);) {
            if (c == ';')
                return true;
            if (c == '!') {
                uint8_t label;
                if (!Byte(label))
                    return false;
                bool ok = true;
                switch (label) {
                case 1:
                    ok = Skip(1 + 8 + 4) && SubBlocks();
                    break;
                case 249:
                    ok = Skip(1 + 1 + 2 + 1 + 1);
                    break;
                case 254:
                    ok = SubBlocks();
                    break;
                case 255:
                    ok = Skip(1 + 8 + 3) && SubBlocks();
                    break;
                }
                if (!ok)
                    return false;
            } else if (c == ',') {
                uint8_t packed;
                if (!Skip(8) || !Byte(packed))
                    return false;
                if ((packed & 0x80) && !Skip(3u << ((packed & 7) + 1)))
                    return false;
                if (!Skip(1) || !SubBlocks())
                    return false;
            }
        }
        return false;
    }

private:
    bool Byte(uint8_t& v) {
        if (pos_ >= b_.size())
            return false;
        v = uint8_t(b_[pos_++]);
        return true;
    }
    bool Skip(std::size_t n) {
        if (b_.size() - pos_ < n)
            return false;
        pos_ += n;
        return true;
    }
    bool SubBlocks() {
        for (uint8_t n; Byte(n);) {
            if (n == 0)
                return true;
            if (!Skip(n))
                return false;
        }
        return false;
    }
    std::string_view b_;
    std::size_t pos_ = 0;
};

} // namespace

bool CGif::WalkStream(std::string_view bytes) {
    return GifWalker(bytes).Walk();
}

bool CGif::Load(const std::string& path, int, TEXTUREATTR*) {
    std::string bytes;
    {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        if (!f)
            return false;
        char buf[65536];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
            bytes.append(buf, n);
        std::fclose(f);
    }
    if (!WalkStream(bytes))
        return false;
    QImage img;
    if (!img.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size()), "GIF") ||
        img.isNull())
        return false;
    try {
        slots_[0] = FromQImage(img);
    } catch (const std::bad_alloc&) {
        slots_[0].reset();
        return false;
    }
    width_ = img.width();
    height_ = img.height();
    bitCount = 24;
    return true;
}

bool CJpeg::Load(const std::string& path, int, TEXTUREATTR*) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    auto img = std::make_shared<DibImage>();
    const bool ok = DecodeJpeg(f, *img);
    std::fclose(f);
    if (!ok)
        return false;
    slots_[0] = img;
    width_ = img->header.biWidth;
    height_ = img->header.biHeight;
    bitCount = 24;
    return true;
}

} // namespace corelink
