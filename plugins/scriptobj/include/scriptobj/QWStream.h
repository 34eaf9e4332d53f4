// The output of every Write operation, in the two encodings of the scene script.
//
// Text mode prints each value on its own line; the file is written with text translation, so
// every line feed byte that reaches it (also one inside a counted string) becomes CR LF, while
// lengths count the bytes before translation. Binary mode writes raw little-endian values.
//
//   operation    text mode                              binary mode
//   WriteTag     "%c%c%c%c\n"                           4 bytes
//   WriteDouble  "%f\n"                                 8 bytes IEEE double
//   WriteFloat   "%f\n" of the value as double          4 bytes IEEE single
//   WriteUInt32  "%u\n"   WriteInt32 "%d\n"             4 bytes
//   WriteUInt16  "%u\n"   WriteInt16 "%d\n"             2 bytes
//   WriteUInt8   "%u\n"   WriteChar  "%c\n"             1 byte
//   WriteString  "%u " length, the bytes, "\n"          UInt16 length, the bytes
//   WriteBlob    "%u\n" length, upper-case hex, "\n"    UInt32 length, the bytes
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace platform {
class AtomicFile;
}

namespace scriptobj {

// WriteString's length that means "measure the zero-terminated text".
constexpr uint16_t kMeasureLength = 0xFFFF;

class QWStream {
public:
    virtual ~QWStream() = default;
    virtual void WriteTag(char c1, char c2, char c3, char c4) = 0;
    virtual void WriteDouble(double value) = 0;
    virtual void WriteFloat(float value) = 0;
    virtual void WriteUInt32(uint32_t value) = 0;
    virtual void WriteInt32(int32_t value) = 0;
    virtual void WriteUInt16(uint16_t value) = 0;
    virtual void WriteInt16(int16_t value) = 0;
    virtual void WriteUInt8(uint8_t value) = 0;
    virtual void WriteChar(char letter) = 0;
    virtual void WriteString(const char* bytes, uint16_t length) = 0;
    virtual void WriteBlob(const uint8_t* bytes, uint32_t length) = 0;
    virtual bool IsBinary() const = 0;
    virtual bool IsGood() const = 0;

    // Convenience for the writers: a tag given as four letters, a string of bytes.
    void WriteTag(const char* tag) { WriteTag(tag[0], tag[1], tag[2], tag[3]); }
    void WriteString(const std::string& bytes) {
        WriteString(bytes.data(), static_cast<uint16_t>(bytes.size()));
    }
};

// Both encodings over an abstract byte sink.
class QWEncodingStream : public QWStream {
public:
    void WriteTag(char c1, char c2, char c3, char c4) override;
    void WriteDouble(double value) override;
    void WriteFloat(float value) override;
    void WriteUInt32(uint32_t value) override;
    void WriteInt32(int32_t value) override;
    void WriteUInt16(uint16_t value) override;
    void WriteInt16(int16_t value) override;
    void WriteUInt8(uint8_t value) override;
    void WriteChar(char letter) override;
    void WriteString(const char* bytes, uint16_t length) override;
    void WriteBlob(const uint8_t* bytes, uint32_t length) override;
    using QWStream::WriteString;
    using QWStream::WriteTag;
    bool IsBinary() const override { return binary_ != 0; }

protected:
    // Receives the encoded bytes before text translation.
    virtual void Put(const char* data, std::size_t size) = 0;
    void PutText(const char* format, ...);
    // Raw little-endian bytes of a value (the build targets are little-endian).
    template <typename T> void PutValue(T value) {
        char b[sizeof(T)];
        std::memcpy(b, &value, sizeof(T));
        Put(b, sizeof(T));
    }
    int32_t binary_ = 0;
};

// Writes a script file. The file is built beside its target and put in place only by Close, so
// an interrupted or failed save never leaves a half script where a reader would take it whole.
class QWFileStream : public QWEncodingStream {
public:
    QWFileStream();
    ~QWFileStream() override; // drops an unclosed file
    // Opens path for writing (binary or text), closing an open file first. 1 on success.
    virtual int Open(const std::string& path, int32_t binary);
    // Puts the file in place; 0 when none is open or it could not be written.
    virtual int Close();
    virtual bool IsOpen() const;
    bool IsGood() const override;
    // Drops the file being written; an earlier file at the path stays as it was.
    void Discard();

protected:
    void Put(const char* data, std::size_t size) override;

private:
    std::unique_ptr<platform::AtomicFile> file_;
    std::string buffer_;
    bool failed_ = false;
};

// Collects the bytes a file would hold (text translation included), for memory loading.
class QWMemoryStream : public QWEncodingStream {
public:
    explicit QWMemoryStream(bool binary) { binary_ = binary ? 1 : 0; }
    bool IsGood() const override { return true; }
    const std::string& bytes() const { return bytes_; }

protected:
    void Put(const char* data, std::size_t size) override;

private:
    std::string bytes_;
};

} // namespace scriptobj
