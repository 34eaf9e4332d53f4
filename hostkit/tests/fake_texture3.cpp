// A fuller texture library of the third level for the material-data tests: the level-1 and
// level-2 functions are the shipped library's (this one depends on it, and the binder finds them
// through it), the level-3 ones are written here over the same files.
//
// Its material data: int32 total bytes, one letter ('F' from a file, 'C' colour, 'T' texture),
// then for 'C' the 68-byte colour record and a 32-byte name, for 'T' the 109-byte texture record,
// an int32 name length and the name; every kind ends with the total of the data it replaced
// (0 for none), so a test sees what the caller handed over. A file keeps its material data in
// the byte tag "材質データ" and its colour in "色データ" (record and 32-byte name).
#include <texhandle/ktb_format.h>
#include <texhandle/texhandle.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#define FAKE_API extern "C" __attribute__((visibility("default")))

namespace {

int32_t OldTotal(const void* data) {
    int32_t total = 0;
    if (data)
        std::memcpy(&total, data, 4);
    return total;
}

int32_t ColorSize() {
    return 4 + 1 + 68 + 32 + 4;
}
int32_t TextureSize(const char* name) {
    return 4 + 1 + 109 + 4 + (int32_t)std::strlen(name) + 4;
}

int32_t FindBytes(KtbHandle h, const char* tag) {
    return SearchTag(h, 2, 4, tag);
}

} // namespace

FAKE_API int32_t GetQWCData(KtbHandle h, void* record, char* name) {
    const int32_t i = FindBytes(h, "色データ");
    if (i < 0 || GetData(h, i, nullptr) != 100)
        return -1;
    char bytes[100];
    GetData(h, i, bytes);
    std::memcpy(record, bytes, 68);
    std::memcpy(name, bytes + 68, 32);
    name[31] = '\0';
    return 1;
}

FAKE_API int32_t GetQWCDataBinary() {
    return -1;
}

FAKE_API int32_t GetKtmData(KtbHandle h, void* data) {
    const int32_t i = FindBytes(h, "材質データ");
    if (i < 0)
        return -1;
    return GetData(h, i, data);
}

FAKE_API int32_t GetKtmColorDataSize(const void*, const char*, const void*) {
    return ColorSize();
}

FAKE_API int32_t UpdateKtmColorData(const void* record, const char* name, const void* old,
                                    void* out) {
    if (!name)
        return -1;
    auto* o = static_cast<uint8_t*>(out);
    const int32_t total = ColorSize(), before = OldTotal(old);
    std::memcpy(o, &total, 4);
    o[4] = 'C';
    std::memcpy(o + 5, record, 68);
    std::memset(o + 73, 0, 32);
    std::strncpy(reinterpret_cast<char*>(o + 73), name, 31);
    std::memcpy(o + 105, &before, 4);
    return total;
}

FAKE_API int32_t GetKtmTextureDataSize(const void*, const char* name, const void*) {
    return name ? TextureSize(name) : -1;
}

FAKE_API int32_t UpdateKtmTextureData(const void* record, const char* name, const void* old,
                                      void* out) {
    auto* o = static_cast<uint8_t*>(out);
    const int32_t total = TextureSize(name), before = OldTotal(old);
    const int32_t length = (int32_t)std::strlen(name);
    std::memcpy(o, &total, 4);
    o[4] = 'T';
    std::memcpy(o + 5, record, 109);
    std::memcpy(o + 114, &length, 4);
    std::memcpy(o + 118, name, (size_t)length);
    std::memcpy(o + 118 + length, &before, 4);
    return total;
}

FAKE_API int32_t IsColorFromHandle(KtbHandle h) {
    return FindBytes(h, "色データ") >= 0 ? 1 : 0;
}

FAKE_API int32_t IsColor(const char* path) {
    KtbHandle h = OpenKTB(path);
    if (!h)
        return 0;
    const int32_t r = IsColorFromHandle(h);
    CloseKTB(h);
    return r;
}

FAKE_API int32_t IsTextureFromHandle(KtbHandle h) {
    return IsColorFromHandle(h) ? 0 : 1;
}
FAKE_API int32_t IsTexture(const char* path) {
    return IsColor(path) ? 0 : 1;
}

// Writes the bitmap with a block holding the colour and, when given, the material data; the
// result is 2 when written, so that a caller's pass-through is seen.
FAKE_API int32_t SaveKtmFile(const char* path, const void* record, const char* name,
                             const void* data, const char* bitmapPath) {
    std::ifstream in(bitmapPath, std::ios::binary);
    if (!in)
        return -3;
    std::stringstream picture;
    picture << in.rdbuf();
    std::string colour(static_cast<const char*>(record), 68);
    std::string padded(32, '\0');
    std::strncpy(padded.data(), name, 31);
    ktb::BlockWriter w;
    w.AddBinary(2, "色データ", colour + padded);
    if (data)
        w.AddBinary(2, "材質データ", std::string(static_cast<const char*>(data),
                                                  (size_t)OldTotal(data)));
    std::ofstream(path, std::ios::binary) << picture.str() << w.Build(1);
    return 2;
}
