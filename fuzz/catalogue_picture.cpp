// The catalogue's picture and texture files (.bmp, .ktb, .gif, .jpg) through its image classes:
// the full reader with its photos written out, the catalogue's reader from memory, and the
// bitmap, GIF and JPEG loaders.
#include "support.h"

#include <corelink/image.h>
#include <corelink/image2.h>
#include <tlos/paths.h>
#include <tltest/sandbox.h>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tlfuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = tlfuzz::AsFile(data, size, "input.ktb");
    const std::string photos = platform::JoinPath(tltest::SandboxDir(), "photos");
    platform::RemoveAll(photos);
    platform::MakeDirs(photos);
    {
        corelink::CImage2 image;
        corelink::ProductAttributes attrs;
        int counter = 0;
        image.Load(path, false, true, &attrs, true, photos, counter);
    }
    {
        corelink::CImage2 image;
        corelink::ProductAttributes attrs;
        int hasBlock = 0;
        image.LoadMemory(tlfuzz::Bytes(data, size), false, true, &attrs, 1, hasBlock, "");
    }
    corelink::TEXTUREATTR attr;
    corelink::CDib dib;
    dib.Load(path, 0, &attr);
    if (size > 14)
        corelink::CDib().ImportDib(data + 14, size - 14);
    corelink::CGif().Load(path, 0, &attr);
    corelink::CJpeg().Load(path, 0, &attr);
    return 0;
}
