/*
 * Opens a texture file through a library loaded at run time and reads its attributes and mapping
 * record. The constructor takes the handle, the readers use it and the destructor closes it;
 * without a handle each reader returns false.
 */
#include "materials/KtbFile.h"

#include <kx3d/kx3d.h>
#include <tlos/dynlib.h>

#include <QFile>

#include <cstring>

namespace tessaline {

namespace {
// The texture library's calls, bound at first use; null without the library.
struct TextureLibrary {
    void* (*open)(const char*) = nullptr;
    int32_t (*close)(void*) = nullptr;
    int32_t (*mapping)(void*, void*) = nullptr;
};
const TextureLibrary& Library() {
    // Runs once, so a failed load is remembered and not tried again.
    static const TextureLibrary calls = [] {
        TextureLibrary c;
        if (platform::HMODULE m = platform::LoadLibrary("Texhandle.dll")) {
            c.open = platform::GetProc<decltype(c.open)>(m, "OpenKTB");
            c.close = platform::GetProc<decltype(c.close)>(m, "CloseKTB");
            c.mapping = platform::GetProc<decltype(c.mapping)>(m, "GetTextureData");
        }
        return c;
    }();
    return calls;
}
} // namespace

KtbFile::KtbFile(const QString& path) {
    const TextureLibrary& lib = Library();
    // Opening also requires the close call, so no handle is held that could not be released.
    if (path.isEmpty() || !lib.open || !lib.close)
        return;
    handle_ = lib.open(QFile::encodeName(path).constData());
}

KtbFile::~KtbFile() {
    if (handle_)
        Library().close(handle_);
}

bool KtbFile::Text(const char* key, QString& value) const {
    // Cleared first, so a failed read leaves it empty; Long instead keeps the caller's value.
    value.clear();
    if (!handle_)
        return false;
    char buffer[1024] = {};
    if (Kxi_KTBGetAttributeData(Handle(), key, buffer) < 0)
        return false;
    value = QString::fromUtf8(buffer, int(strnlen(buffer, sizeof buffer)));
    return true;
}

bool KtbFile::Long(const char* key, int32_t& value) const {
    int32_t read = 0;
    if (!handle_ || Kxi_KTBGetAttributeLong(Handle(), key, &read) < 0)
        return false;
    value = read;
    return true;
}

bool KtbFile::ReadMappingRecord(MappingRecord& record) const {
    const TextureLibrary& lib = Library();
    if (!handle_ || !lib.mapping)
        return false;
    const int32_t one = 1;
    // The record goes in with 1 in its first four bytes, the rest as the caller left it.
    std::memcpy(record.data(), &one, sizeof one);
    return lib.mapping(handle_, record.data()) > 0;
}

} // namespace tessaline
