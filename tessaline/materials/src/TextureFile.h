// A texture file opened through the texture library for reading its attributes and mapping
// record; closed when it goes. Without the library, or for a file that is no texture file, the
// handle is 0 and nothing can be read.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::materials {

class TextureFile {
public:
    explicit TextureFile(const QString& path);
    ~TextureFile();
    TextureFile(const TextureFile&) = delete;
    TextureFile& operator=(const TextureFile&) = delete;

    bool IsOpen() const { return handle_ != nullptr; }
    // The handle the engine's attribute getters take.
    intptr_t Handle() const { return reinterpret_cast<intptr_t>(handle_); }
    // The attribute's text; empty when the file lacks it.
    QString Text(const char* key) const;
    // The 68-byte mapping record into out; false (out untouched) when the file has none.
    bool MappingRecord(void* out) const;

private:
    void* handle_ = nullptr;
};

} // namespace tessaline::materials
