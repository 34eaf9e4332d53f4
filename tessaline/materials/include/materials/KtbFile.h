// A texture file (".ktb") opened through the texture library for its tags: product texts and
// numbers, and the paste-method record its maker stored with it. The file is closed when the
// object goes; without the library or with a file that is no texture file nothing is open.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace tessaline {

class KtbFile {
public:
    // The bytes of the "貼付方法" record.
    static constexpr int kMappingRecordSize = 68;
    using MappingRecord = std::array<uint8_t, kMappingRecordSize>;

    explicit KtbFile(const QString& path);
    ~KtbFile();
    KtbFile(const KtbFile&) = delete;
    KtbFile& operator=(const KtbFile&) = delete;

    bool IsOpen() const { return handle_ != nullptr; }
    // The library's handle, as the engine's tag readers take it.
    intptr_t Handle() const { return reinterpret_cast<intptr_t>(handle_); }
    // An attribute text; false (and value empty) when the key is missing.
    bool Text(const char* key, QString& value) const;
    // An attribute number; false (and value unchanged) when the key is missing.
    bool Long(const char* key, int32_t& value) const;
    // Copies the paste-method record into record, whose first field is set to 1 before; false
    // (record otherwise untouched) when the file carries none.
    bool ReadMappingRecord(MappingRecord& record) const;

private:
    void* handle_ = nullptr;
};

} // namespace tessaline
