/*
 * Encodes values for scripts and delivers them to a file or to memory. Each Write method formats a
 * value as a text line or as raw bytes and hands it to Put, where text mode also turns line feeds
 * into CR LF. The file stream gathers output in a buffer and writes to an atomic file, so the
 * target path changes only when Close commits. Write errors are remembered rather than reported at
 * once, and callers learn of them from the result of Close.
 */
#include "scriptobj/QWStream.h"

#include "tlos/atomic_file.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace scriptobj {

namespace {
// Appends data with every line feed turned into CR LF, as a text-mode file does.
void AppendTranslated(std::string& out, const char* data, std::size_t size, bool binary) {
    if (binary) {
        out.append(data, size);
        return;
    }
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') out.push_back('\r');
        out.push_back(data[i]);
    }
}
} // namespace

void QWEncodingStream::PutText(const char* format, ...) {
    char buf[512];
    va_list ap;
    va_start(ap, format);
    int n = std::vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    if (n < 0) return;
    // The result excludes the terminator, so 511 characters still fit and 512 do not.
    if (static_cast<std::size_t>(n) < sizeof buf) {
        Put(buf, static_cast<std::size_t>(n));
        return;
    }
    // "%f" of a huge float can exceed the buffer.
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    // The first pass used up the argument list, so it has to be started again before the second.
    va_start(ap, format);
    std::vsnprintf(big.data(), big.size(), format, ap);
    va_end(ap);
    Put(big.data(), static_cast<std::size_t>(n));
}

void QWEncodingStream::WriteTag(char c1, char c2, char c3, char c4) {
    if (binary_) {
        const char t[4] = {c1, c2, c3, c4};
        Put(t, 4);
    } else {
        PutText("%c%c%c%c\n", c1, c2, c3, c4);
    }
}
void QWEncodingStream::WriteDouble(double v) { binary_ ? PutValue(v) : PutText("%f\n", v); }
void QWEncodingStream::WriteFloat(float v) { binary_ ? PutValue(v) : PutText("%f\n", double(v)); }
void QWEncodingStream::WriteUInt32(uint32_t v) { binary_ ? PutValue(v) : PutText("%u\n", unsigned(v)); }
void QWEncodingStream::WriteInt32(int32_t v) { binary_ ? PutValue(v) : PutText("%d\n", int(v)); }
void QWEncodingStream::WriteUInt16(uint16_t v) { binary_ ? PutValue(v) : PutText("%u\n", unsigned(v)); }
void QWEncodingStream::WriteInt16(int16_t v) { binary_ ? PutValue(v) : PutText("%d\n", int(v)); }
void QWEncodingStream::WriteUInt8(uint8_t v) { binary_ ? PutValue(v) : PutText("%u\n", unsigned(v)); }
void QWEncodingStream::WriteChar(char v) { binary_ ? PutValue(v) : PutText("%c\n", v); }

// kMeasureLength asks for the length up to the terminating zero, capped at 65534; an explicit
// length is taken as given. A null pointer writes an empty string whatever the length says.
void QWEncodingStream::WriteString(const char* bytes, uint16_t length) {
    if (bytes == nullptr) {
        length = 0;
    } else if (length == kMeasureLength) {
        std::size_t n = std::strlen(bytes);
        length = static_cast<uint16_t>(n > 0xFFFE ? 0xFFFE : n);
    }
    if (binary_) {
        PutValue(length);
    } else {
        // The length counts the bytes before line feeds are translated: "a\nb" is announced as 3
        // although its text form holds four bytes.
        PutText("%u ", unsigned(length));
    }
    if (length) Put(bytes, length);
    if (!binary_) Put("\n", 1);
}

// In text mode the bytes become hex digits, high half first, so 0xAB gives "AB". An empty blob
// still writes its second line, left blank.
void QWEncodingStream::WriteBlob(const uint8_t* bytes, uint32_t length) {
    if (bytes == nullptr) length = 0;
    if (binary_) {
        PutValue(length);
        if (length) Put(reinterpret_cast<const char*>(bytes), length);
        return;
    }
    PutText("%u\n", unsigned(length));
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(std::size_t(length) * 2 + 1);
    for (uint32_t i = 0; i < length; ++i) {
        hex.push_back(digits[bytes[i] >> 4]);
        hex.push_back(digits[bytes[i] & 0x0F]);
    }
    hex.push_back('\n');
    Put(hex.data(), hex.size());
}

QWFileStream::QWFileStream() = default;
QWFileStream::~QWFileStream() { Discard(); }

int QWFileStream::Open(const std::string& path, int32_t binary) {
    // A file still open is closed first, which tries to commit it under its own path.
    if (IsOpen()) Close();
    auto f = std::make_unique<platform::AtomicFile>(path);
    if (!f->ok()) return 0;
    file_ = std::move(f);
    binary_ = binary ? 1 : 0;
    buffer_.clear();
    failed_ = false;
    return 1;
}

void QWFileStream::Put(const char* data, std::size_t size) {
    if (!file_) return;
    AppendTranslated(buffer_, data, size, binary_ != 0);
    // Output goes to the file once 64 KiB have gathered; the rest waits for Close.
    if (buffer_.size() >= 1 << 16) {
        if (!file_->Write(buffer_)) failed_ = true;
        buffer_.clear();
    }
}

int QWFileStream::Close() {
    if (!file_) return 0;
    if (!buffer_.empty()) {
        if (!file_->Write(buffer_)) failed_ = true;
        buffer_.clear();
    }
    // A failed write rules out the commit. On failure the file stays held, so that Discard or the
    // destructor can still drop it.
    if (failed_ || !file_->Commit()) {
        failed_ = true;
        return 0;
    }
    file_.reset();
    return 1;
}

// May be called with no file open. After a successful Close the file is no longer held, so the
// destructor leaves the committed script alone.
void QWFileStream::Discard() {
    if (file_) file_->Discard();
    file_.reset();
    buffer_.clear();
}

bool QWFileStream::IsOpen() const { return file_ != nullptr; }
bool QWFileStream::IsGood() const { return file_ != nullptr && !failed_ && file_->ok(); }

void QWMemoryStream::Put(const char* data, std::size_t size) {
    AppendTranslated(bytes_, data, size, binary_ != 0);
}

} // namespace scriptobj
