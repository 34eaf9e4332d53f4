// The picture converter's bitmap reader, as the rendering client hands it a file: a Windows
// bitmap read and written as a JPEG. What it accepts it turns into a whole JPEG file, and a
// refused file leaves no JPEG behind.
#include "support.h"

#include <kximcnvj/kximcnvj.h>

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tlfuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bmp = tlfuzz::AsFile(data, size, "input.bmp");
    const std::string jpeg = bmp.substr(0, bmp.size() - 3) + "jpg";
    ::unlink(jpeg.c_str());
    const int32_t r = Kxi_ConvertToJpegEx(bmp.c_str(), jpeg.c_str(), 75);
    struct stat st {};
    const bool written = ::stat(jpeg.c_str(), &st) == 0;
    if (r == kKxiConvertOk && (!written || st.st_size < 4)) {
        std::fprintf(stderr, "a conversion told done wrote no JPEG\n");
        std::abort();
    }
    if (r != kKxiConvertOk && written) {
        std::fprintf(stderr, "a refused picture left a JPEG\n");
        std::abort();
    }
    return 0;
}
