// PNG and JPEG through their reference libraries, and the choice of decoder by signature.
#include "image_decode.h"

#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstring>

namespace kx::images {
namespace {

bool Starts(const uint8_t* d, size_t n, const char* sig, size_t len) {
    return n >= len && std::memcmp(d, sig, len) == 0;
}

void MarkAlpha(Image& out) {
    out.alpha = false;
    for (size_t i = 3; i < out.bgra.size() && !out.alpha; i += 4)
        out.alpha = out.bgra[i] != 0xFF;
}

// mgr must stay the first member: JpegFail gets a pointer to it and casts that back to the whole
// JpegError.
struct JpegError {
    jpeg_error_mgr mgr;
    jmp_buf jump;
};
void JpegFail(j_common_ptr c) {
    longjmp(reinterpret_cast<JpegError*>(c->err)->jump, 1);
}
void JpegQuiet(j_common_ptr) {} // damaged data is reported by the result, not on stderr

// Kept apart from DecodeJpeg so that no object with a destructor lives in the frame that the
// error jump leaves.
bool JpegRead(jpeg_decompress_struct& c, JpegError& err, const uint8_t* d, size_t n, Image& out,
              std::vector<uint8_t>& cmyk) {
    // Set before the first library call that can raise an error; JpegFail comes back here with a
    // non-zero value.
    if (setjmp(err.jump))
        return false;
    jpeg_create_decompress(&c);
    // A progressive file keeps all its coefficients in memory; past this it is refused.
    c.mem->max_memory_to_use = 512l * 1024 * 1024;
    jpeg_mem_src(&c, d, (unsigned long)n);
    if (jpeg_read_header(&c, TRUE) != JPEG_HEADER_OK)
        return false;
    if (!SizeOk(c.image_width, c.image_height))
        return false;
    // The library does not turn ink colours into BGRA, so these come out as CMYK and are converted
    // row by row below.
    const bool inks = c.jpeg_color_space == JCS_CMYK || c.jpeg_color_space == JCS_YCCK;
    c.out_color_space = inks ? JCS_CMYK : JCS_EXT_BGRA;
    jpeg_start_decompress(&c);
    if (c.output_components != 4)
        return false;
    const size_t w = c.output_width;
    out.w = (int32_t)c.output_width;
    out.h = (int32_t)c.output_height;
    // The ink conversion writes only three bytes a pixel, so its alpha comes from this fill.
    out.bgra.assign(w * out.h * 4, 0xFF);
    cmyk.resize(inks ? w * 4 : 0);
    // jpeg_read_scanlines moves output_scanline on, which ends the loop.
    while (c.output_scanline < c.output_height) {
        uint8_t* row = out.bgra.data() + (size_t)c.output_scanline * w * 4;
        JSAMPROW r = inks ? cmyk.data() : row;
        if (jpeg_read_scanlines(&c, &r, 1) != 1)
            return false;
        for (size_t x = 0; inks && x < w; ++x) { // stored inverted, as image programs write it
            const uint8_t* k = &cmyk[x * 4];
            // Inverted, 255 means no ink, so each colour is scaled by the black value: 200 with
            // black 128 gives 200 * 128 / 255 = 100.
            row[x * 4 + 2] = (uint8_t)(k[0] * k[3] / 255);
            row[x * 4 + 1] = (uint8_t)(k[1] * k[3] / 255);
            row[x * 4] = (uint8_t)(k[2] * k[3] / 255);
        }
    }
    jpeg_finish_decompress(&c);
    return true;
}

} // namespace

bool DecodePng(const uint8_t* d, size_t n, Image& out) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, d, n))
        return false;
    // Checked before the pixels are allocated. Leaving between the begin and finish calls has to
    // free what the library holds for img.
    if (!SizeOk(img.width, img.height)) {
        png_image_free(&img);
        return false;
    }
    img.format = PNG_FORMAT_BGRA;
    out.w = (int32_t)img.width;
    out.h = (int32_t)img.height;
    out.bgra.assign((size_t)out.w * out.h * 4, 0);
    // A row stride of 0 means tightly packed rows, which is how bgra is laid out.
    if (!png_image_finish_read(&img, nullptr, out.bgra.data(), 0, nullptr)) {
        png_image_free(&img);
        return false;
    }
    MarkAlpha(out);
    return true;
}

bool DecodeJpeg(const uint8_t* d, size_t n, Image& out) {
    jpeg_decompress_struct c;
    JpegError err;
    // The handlers are in place before JpegRead creates the decompressor, and the destroy call
    // below runs after success and failure alike.
    c.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegFail;
    err.mgr.output_message = JpegQuiet;
    std::vector<uint8_t> cmyk;
    bool ok = JpegRead(c, err, d, n, out, cmyk);
    jpeg_destroy_decompress(&c);
    out.alpha = false;
    return ok;
}

bool Decode(const std::string& data, Image& out) {
    const auto* d = reinterpret_cast<const uint8_t*>(data.data());
    const size_t n = data.size();
    bool ok = false;
    if (Starts(d, n, "BM", 2))
        ok = DecodeBmp(d, n, out);
    else if (Starts(d, n, "\x89PNG\r\n\x1a\n", 8))
        ok = DecodePng(d, n, out);
    else if (Starts(d, n, "\xFF\xD8\xFF", 3))
        ok = DecodeJpeg(d, n, out);
    else if (Starts(d, n, "GIF87a", 6) || Starts(d, n, "GIF89a", 6))
        ok = DecodeGif(d, n, out);
    // A decoder can fail with the size and some rows already written, so the caller gets an empty
    // picture instead.
    if (!ok)
        out = Image{};
    return ok;
}

} // namespace kx::images
