/*
 * Converts a bitmap file to JPEG in four steps, each run only if the one before succeeded: read,
 * decode, compress in memory with libjpeg, write atomically. Both exported calls take this path.
 * The target is touched in the last step alone, so an earlier failure leaves a file already there
 * as it was.
 */
#include "kximcnvj/kximcnvj.h"

#include "bmp_read.h"

#include "tlos/atomic_file.h"
#include "tlos/dynlib.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

using kximcnv::DecodeBmp;
using kximcnv::Rgb;

// `mgr` must stay the first member: libjpeg hands back a pointer to it, which OnJpegError casts to
// the whole structure.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

// libjpeg requires that error_exit not return, and its default ends the process; the jump makes an
// error a false result of EncodeJpeg.
void OnJpegError(j_common_ptr c) { std::longjmp(reinterpret_cast<JpegError*>(c->err)->jump, 1); }

bool EncodeJpeg(const Rgb& in, int quality, std::string& out) {
    jpeg_compress_struct c;
    JpegError err;
    c.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = OnJpegError;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&c);
        std::free(buffer);
        return false;
    }
    jpeg_create_compress(&c);
    // libjpeg allocates the output buffer, but freeing it is left to the caller.
    jpeg_mem_dest(&c, &buffer, &size);
    c.image_width = JDIMENSION(in.width);
    c.image_height = JDIMENSION(in.height);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = const_cast<uint8_t*>(in.rows.data()) + size_t(c.next_scanline) * in.width * 3;
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    out.assign(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&c);
    std::free(buffer);
    return true;
}

} // namespace

extern "C" int32_t Kxi_ConvertToJpegEx(const char* bmpPath, const char* jpegPath, int32_t quality) {
    if (!bmpPath || !jpegPath || !*jpegPath)
        return kKxiConvertFailed;
    std::string file;
    Rgb picture;
    std::string jpeg;
    if (!platform::ReadFile(bmpPath, file) || !DecodeBmp(file, picture) ||
        !EncodeJpeg(picture, std::clamp(quality, 1, 100), jpeg) ||
        !platform::WriteFileAtomic(jpegPath, jpeg))
        return kKxiConvertFailed;
    return kKxiConvertOk;
}

extern "C" int32_t Kxi_ConvertToJpeg(const char* bmpPath, const char* jpegPath) {
    return Kxi_ConvertToJpegEx(bmpPath, jpegPath, kKxiDefaultJpegQuality);
}

TL_ORDINAL_TABLE(TL_ORDINAL(kKxiConvertToJpegExOrdinal, Kxi_ConvertToJpegEx));
