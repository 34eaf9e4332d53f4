/*
 * Binds the texture library's functions on first use and wraps one open file around them, from the
 * constructor's open to the destructor's close. The reading methods give an empty text or false
 * when there is no handle.
 */
#include "TextureFile.h"

#include <kx3d/kx3d.h>
#include <tlos/dynlib.h>

#include <QFile>

#include <cstring>

namespace tessaline::materials {

namespace {
using OpenFn = void* (*)(const char*);
using CloseFn = int32_t (*)(void*);
using MappingFn = int32_t (*)(void*, void*);
struct Calls {
    OpenFn open = nullptr;
    CloseFn close = nullptr;
    MappingFn mapping = nullptr;
};
// Bound at first use, so the program runs on without the library.
const Calls& Library() {
    static const Calls calls = [] {
        Calls c;
        if (platform::HMODULE m = platform::LoadLibrary("Texhandle.dll")) {
            c.open = platform::GetProc<OpenFn>(m, "OpenKTB");
            c.close = platform::GetProc<CloseFn>(m, "CloseKTB");
            c.mapping = platform::GetProc<MappingFn>(m, "GetTextureData");
        }
        // Open and close are kept only as a pair, so the destructor can call close for any handle
        // it holds. The mapping function may be missing on its own, and MappingRecord tests for
        // it.
        if (!c.open || !c.close)
            c = Calls{};
        return c;
    }();
    return calls;
}
} // namespace

TextureFile::TextureFile(const QString& path) {
    if (!path.isEmpty() && Library().open)
        handle_ = Library().open(QFile::encodeName(path).constData());
}

TextureFile::~TextureFile() {
    if (handle_)
        Library().close(handle_);
}

QString TextureFile::Text(const char* key) const {
    if (!handle_)
        return {};
    char value[1024] = {};
    if (Kxi_KTBGetAttributeData(Handle(), key, value) < 0)
        return {};
    // The length is bounded by the buffer, so a value that fills it without a terminator is not
    // read past its end.
    return QString::fromUtf8(value, int(strnlen(value, sizeof value)));
}

bool TextureFile::MappingRecord(void* out) const {
    return handle_ && Library().mapping && Library().mapping(handle_, out) > 0;
}

} // namespace tessaline::materials
