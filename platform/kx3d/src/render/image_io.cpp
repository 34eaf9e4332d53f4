/*
 * Turns BGRA pixels into the bytes of a picture file held in a string, and reads and shrinks
 * bitmaps. FormatOfPath picks the format from a name, and EncodeImage checks the dimensions once
 * before passing the pixels to one encoder per format, so the encoders rely on those checks. BMP
 * is written by hand; the others go through libpng, libjpeg and libtiff, each made to write to
 * memory. The C libraries report errors in their own ways, and each encoder turns them into a
 * false result.
 */
#include "image_io.h"

#include "../images/image_decode.h"

#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace kx::render {
namespace {

// Low byte first, whatever the processor's own order; Put32 builds on it, so 0x12345678 goes out
// as 78 56 34 12.
void Put16(std::string& s, uint32_t v) {
    s.push_back(char(v & 0xFF));
    s.push_back(char((v >> 8) & 0xFF));
}
void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

bool EncodeBmp(const uint8_t* px, int32_t w, int32_t h, size_t stride, std::string& out) {
    // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes (15 +
    // 3) & ~3 = 16.
    const uint32_t row = ((uint32_t)w * 3 + 3) & ~3u;
    const uint32_t size = 54 + row * (uint32_t)h;
    out.clear();
    out.reserve(size);
    out += "BM";
    Put32(out, size);
    Put32(out, 0);
    // The pixels begin after the 14-byte file header and the 40-byte info header.
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, (uint32_t)w);
    // A positive height tells readers that the rows run from the bottom up, which the loop below
    // has to match.
    Put32(out, (uint32_t)h);
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);
    Put32(out, row * (uint32_t)h);
    Put32(out, 3780); // 96 dpi
    Put32(out, 3780);
    Put32(out, 0);
    Put32(out, 0);
    for (int32_t y = h - 1; y >= 0; --y) { // bottom row first
        const uint8_t* p = px + (size_t)y * stride;
        // The pixels are already in BMP's blue, green, red order, so the first three bytes of each
        // are copied and alpha is left out.
        for (int32_t x = 0; x < w; ++x, p += 4)
            out.append((const char*)p, 3);
        out.append(row - (uint32_t)w * 3, '\0');
    }
    return true;
}

void PngWrite(png_structp png, png_bytep data, png_size_t n) {
    static_cast<std::string*>(png_get_io_ptr(png))->append((const char*)data, n);
}
// A string has nothing to flush, but without a function of its own libpng would use its default,
// which expects a FILE.
void PngFlush(png_structp) {}

bool EncodePng(const uint8_t* px, int32_t w, int32_t h, size_t stride, std::string& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this setjmp, which then returns non-zero. By that
    // time out may already hold part of a picture.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    out.clear();
    png_set_write_fn(png, &out, PngWrite, PngFlush);
    png_set_IHDR(png, info, (png_uint_32)w, (png_uint_32)h, 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Set after the header is written: the file is declared as plain RGB, and these two calls only
    // describe how the rows in memory differ from that.
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER); // rows are 4 bytes a pixel, the fourth dropped
    for (int32_t y = 0; y < h; ++y)
        png_write_row(png, const_cast<png_bytep>(px + (size_t)y * stride));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// mgr has to stay the first member: libjpeg hands back a pointer to it, which JpegFail casts to
// the whole struct to reach the jump buffer.
struct JpegError {
    jpeg_error_mgr mgr;
    jmp_buf jump;
};
// Replaces libjpeg's own handler, which would end the program. It must not return, so it jumps
// back into EncodeJpeg.
void JpegFail(j_common_ptr c) {
    longjmp(reinterpret_cast<JpegError*>(c->err)->jump, 1);
}

bool EncodeJpeg(const uint8_t* px, int32_t w, int32_t h, size_t stride, std::string& out,
                int quality) {
    jpeg_compress_struct c;
    JpegError err;
    c.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegFail;
    unsigned char* mem = nullptr;
    unsigned long memSize = 0;
    // Made before setjmp, so that a jump back does not skip its destructor.
    std::vector<uint8_t> row((size_t)w * 3);
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&c);
        free(mem);
        return false;
    }
    jpeg_create_compress(&c);
    jpeg_mem_dest(&c, &mem, &memSize);
    c.image_width = (JDIMENSION)w;
    c.image_height = (JDIMENSION)h;
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space set above and include a quality, so the call
    // has to stand between the two.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&c, TRUE);
    // jpeg_write_scanlines advances next_scanline, which is what ends the loop.
    while (c.next_scanline < c.image_height) {
        const uint8_t* p = px + (size_t)c.next_scanline * stride;
        for (int32_t x = 0; x < w; ++x) {
            row[x * 3] = p[x * 4 + 2];
            row[x * 3 + 1] = p[x * 4 + 1];
            row[x * 3 + 2] = p[x * 4];
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    // mem and memSize hold the finished picture only after jpeg_finish_compress. The buffer comes
    // from malloc and is freed here once copied.
    out.assign((const char*)mem, memSize);
    jpeg_destroy_compress(&c);
    free(mem);
    return true;
}

// libtiff writes through these callbacks into a string, seeking back to fill in its
// directory.
struct TiffSink {
    std::string data;
    size_t pos = 0;
};

tsize_t TiffRead(thandle_t, tdata_t, tsize_t) {
    return 0;
}
// Overwrites what lies at the position and grows the string only past its end: with 100 bytes
// held, 4 bytes at position 4 leave the size at 100, and 50 at position 100 make it 150.
tsize_t TiffWrite(thandle_t h, tdata_t buf, tsize_t n) {
    auto* s = static_cast<TiffSink*>(h);
    if (n < 0)
        return 0;
    if (s->data.size() < s->pos + size_t(n))
        s->data.resize(s->pos + size_t(n));
    std::memcpy(&s->data[s->pos], buf, size_t(n));
    s->pos += size_t(n);
    return n;
}
// Moves the position without growing the data, even past the end; the next write fills any gap
// with zeros.
toff_t TiffSeek(thandle_t h, toff_t off, int whence) {
    auto* s = static_cast<TiffSink*>(h);
    const size_t base = whence == SEEK_CUR ? s->pos : whence == SEEK_END ? s->data.size() : 0;
    s->pos = base + size_t(off);
    return toff_t(s->pos);
}
// Nothing to close, since the sink belongs to EncodeTiff.
int TiffClose(thandle_t) {
    return 0;
}
toff_t TiffSize(thandle_t h) {
    return toff_t(static_cast<TiffSink*>(h)->data.size());
}
// Returning 0 says the data cannot be mapped into memory, so libtiff keeps to the other callbacks.
int TiffMap(thandle_t, tdata_t*, toff_t*) {
    return 0;
}
void TiffUnmap(thandle_t, tdata_t, toff_t) {}

bool EncodeTiff(const uint8_t* px, int32_t w, int32_t h, size_t stride, std::string& out) {
    TiffSink sink;
    // The handlers are process-wide, so this silences libtiff for other users in the program too.
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
    TIFF* t = TIFFClientOpen("image", "w", &sink, TiffRead, TiffWrite, TiffSeek, TiffClose,
                             TiffSize, TiffMap, TiffUnmap);
    if (!t)
        return false;
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, uint32_t(w));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, uint32_t(h));
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    // The default strip size is worked out from the width and sample layout, so those fields have
    // to be set first.
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
    std::vector<uint8_t> row(size_t(w) * 3);
    bool ok = true;
    for (int32_t y = 0; y < h && ok; ++y) {
        const uint8_t* p = px + size_t(y) * stride;
        for (int32_t x = 0; x < w; ++x) {
            row[size_t(x) * 3] = p[x * 4 + 2];
            row[size_t(x) * 3 + 1] = p[x * 4 + 1];
            row[size_t(x) * 3 + 2] = p[x * 4];
        }
        ok = TIFFWriteScanline(t, row.data(), uint32_t(y), 0) == 1;
    }
    // Closing writes the last strip and the directory into the sink, so its data may be taken only
    // after this. It is also done after a failed row, to free the handle.
    TIFFClose(t);
    if (!ok)
        return false;
    out = std::move(sink.data);
    return true;
}

} // namespace

// A dot counts only in the last part of the path, so "dir.v2/name" has no extension.
ImageFormat FormatOfPath(const std::string& path) {
    size_t dot = path.find_last_of('.');
    size_t slash = path.find_last_of('/');
    // A name without an extension, or with the work files' ".tmp" (and the previews' ".thumb"),
    // is one of the programs' own pictures that they read back as bitmaps.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return ImageFormat::Bmp;
    // Empty for a name that ends in a dot; such a name passes the digit test below by its own
    // check, matches no entry and ends as Unwritable.
    const std::string ext = path.substr(dot + 1);
    // A numbered work file ("~tvnimg.tmp.0") is a bitmap as well.
    if (!ext.empty() &&
        std::all_of(ext.begin(), ext.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return ImageFormat::Bmp;
    // Only the formats written here: any other name gets nothing rather than bytes that every
    // program opening it would take for a damaged picture of the format the name says.
    static const struct {
        const char* ext;
        ImageFormat format;
    } kWritten[] = {{"bmp", ImageFormat::Bmp},   {"dib", ImageFormat::Bmp},
                    {"tmp", ImageFormat::Bmp},   {"png", ImageFormat::Png},
                    {"jpg", ImageFormat::Jpeg},  {"jpeg", ImageFormat::Jpeg},
                    {"jpe", ImageFormat::Jpeg},  {"tif", ImageFormat::Tiff},
                    {"tiff", ImageFormat::Tiff}, {"thumb", ImageFormat::Bmp}};
    for (const auto& w : kWritten)
        if (!strcasecmp(ext.c_str(), w.ext))
            return w.format;
    return ImageFormat::Unwritable;
}

bool EncodeImage(ImageFormat f, const uint8_t* bgra, int32_t w, int32_t h, size_t stride,
                 std::string& out, int quality) {
    // Negative sizes have to stop here because the encoders cast them to unsigned. A stride may
    // exceed the row, but for a width of 100 it must be at least 400 bytes.
    if (!bgra || w < 1 || h < 1 || stride < (size_t)w * 4)
        return false;
    switch (f) {
    case ImageFormat::Png:
        return EncodePng(bgra, w, h, stride, out);
    case ImageFormat::Jpeg:
        return EncodeJpeg(bgra, w, h, stride, out, quality);
    case ImageFormat::Tiff:
        return EncodeTiff(bgra, w, h, stride, out);
    case ImageFormat::Unwritable:
        return false;
    default:
        return EncodeBmp(bgra, w, h, stride, out);
    }
}

bool DecodeBmp(const std::string& d, Bitmap& out) {
    images::Image img;
    // out is left untouched when the data cannot be decoded.
    if (!images::DecodeBmp(reinterpret_cast<const uint8_t*>(d.data()), d.size(), img))
        return false;
    out.w = img.w;
    out.h = img.h;
    out.bgra = std::move(img.bgra);
    return true;
}

Bitmap Shrink(const Bitmap& src, int32_t maxW, int32_t maxH) {
    Bitmap out;
    if (src.w < 1 || src.h < 1)
        return out;
    // The 1.0 keeps small pictures from being enlarged. 400 x 300 into 100 x 100 takes the smaller
    // of 0.25 and 0.33 and gives 100 x 75.
    double k = std::min({1.0, (double)maxW / src.w, (double)maxH / src.h});
    // A very thin picture could round to 0, so each side keeps at least one pixel.
    out.w = std::max(1, (int32_t)std::lround(src.w * k));
    out.h = std::max(1, (int32_t)std::lround(src.h * k));
    out.bgra.resize((size_t)out.w * out.h * 4);
    for (int32_t y = 0; y < out.h; ++y) {
        // Each output row averages source rows y0 up to but not including y1, and neighbours share
        // the same bound, so none is skipped or counted twice: 10 rows into 4 split at 0, 2, 5, 7
        // and 10. The product is taken in 64 bits so that large sizes do not overflow.
        int32_t y0 = (int32_t)((int64_t)y * src.h / out.h);
        int32_t y1 = std::max(y0 + 1, (int32_t)((int64_t)(y + 1) * src.h / out.h));
        for (int32_t x = 0; x < out.w; ++x) {
            int32_t x0 = (int32_t)((int64_t)x * src.w / out.w);
            int32_t x1 = std::max(x0 + 1, (int32_t)((int64_t)(x + 1) * src.w / out.w));
            uint32_t sum[4] = {0, 0, 0, 0}, n = 0;
            for (int32_t sy = y0; sy < y1; ++sy)
                for (int32_t sx = x0; sx < x1; ++sx, ++n)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += src.bgra[((size_t)sy * src.w + sx) * 4 + c];
            // n is at least 1, because both ranges hold at least one pixel. The division rounds
            // down, and alpha is averaged like the colours.
            for (int c = 0; c < 4; ++c)
                out.bgra[((size_t)y * out.w + x) * 4 + c] = (uint8_t)(sum[c] / n);
        }
    }
    return out;
}

} // namespace kx::render
