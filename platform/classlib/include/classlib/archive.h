// The class library's archive: the byte format of the companion programs' documents, clipboard
// payloads and record buffers, read and written byte-exact.
//
// Layout: numbers little-endian without padding; strings as a length prefix (one byte below 0xFF,
// else 0xFF and a 16-bit length below 0xFFFE, else 0xFF 0xFFFF and a 32-bit length) and then the
// CP932 bytes, while a reader also takes the wide form (0xFF 0xFFFE, a prefix counting UTF-16
// units, the units); counts as 16 bits, or 0xFFFF and 32 bits. Objects carry a tag: 0 for none;
// on the first object of a class 0xFFFF, the schema (16 bits), the name length (16 bits) and the
// name; later objects of the class 0x8000 | the class's index; an object stored before is its
// index. Classes and objects share one index sequence from 1; an index of 0x7FFF or more is the
// tag 0x7FFF followed by 32 bits (with the top bit set for a class).
//
// The archive works on memory: a storing archive collects bytes that the caller writes with
// platform::WriteFileAtomic (or hands to a peer), a loading archive reads bytes the caller keeps
// alive for the archive's lifetime. Damaged input raises CArchiveException, never a crash.
// Texts cross as UTF-8 and are converted at the boundary; the *Ansi calls keep the raw bytes.
#pragma once

#include "classlib/object.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace classlib {

class CArchiveException : public std::runtime_error {
public:
    enum Cause {
        none = 0,
        genericException = 1,
        readOnly = 2,
        endOfFile = 3,
        writeOnly = 4,
        badIndex = 5,
        badClass = 6,
        badSchema = 7,
    };
    explicit CArchiveException(Cause cause, const std::string& what = {});
    Cause m_cause;
};

class CArchive {
public:
    enum Mode { store = 0, load = 1 };

    // A storing archive that collects bytes.
    CArchive();
    // A loading archive over `data`, which must outlive the archive.
    explicit CArchive(std::string_view data);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;
    ~CArchive();

    bool IsLoading() const { return mode_ == load; }
    bool IsStoring() const { return mode_ == store; }

    // Storing: the bytes written so far.
    const std::string& Data() const { return out_; }
    std::string TakeData();

    // Loading: the read position and the bytes left.
    std::size_t Position() const { return pos_; }
    std::size_t Remaining() const { return in_.size() - pos_; }
    bool AtEnd() const { return Remaining() == 0; }
    // Nothing is buffered; kept for callers that hand the archive's stream to other code.
    void Flush() {}

    // Raw bytes. Read throws endOfFile when fewer than n bytes are left.
    void Write(const void* data, std::size_t n);
    void Read(void* data, std::size_t n);

    CArchive& operator<<(std::uint8_t v);
    CArchive& operator<<(std::int8_t v) { return *this << static_cast<std::uint8_t>(v); }
    CArchive& operator<<(std::uint16_t v);
    CArchive& operator<<(std::int16_t v) { return *this << static_cast<std::uint16_t>(v); }
    CArchive& operator<<(std::uint32_t v);
    CArchive& operator<<(std::int32_t v) { return *this << static_cast<std::uint32_t>(v); }
    CArchive& operator<<(float v);
    CArchive& operator<<(double v);
    // Text in UTF-8, stored in CP932 (characters it cannot hold become '?'). Paths and names,
    // where a '?' would name something else, go through acp::TryEncode and WriteAnsiString.
    CArchive& operator<<(std::string_view utf8);
    CArchive& operator<<(const std::string& utf8) { return *this << std::string_view(utf8); }
    CArchive& operator<<(const char* utf8) { return *this << std::string_view(utf8); }
    CArchive& operator<<(const CObject* obj) {
        WriteObject(obj);
        return *this;
    }
    // No overloads for bool, long or size_t: the stored width is the caller's to choose.
    CArchive& operator<<(bool) = delete;

    CArchive& operator>>(std::uint8_t& v);
    CArchive& operator>>(std::int8_t& v) { return ReadAs<std::uint8_t>(v); }
    CArchive& operator>>(std::uint16_t& v);
    CArchive& operator>>(std::int16_t& v) { return ReadAs<std::uint16_t>(v); }
    CArchive& operator>>(std::uint32_t& v);
    CArchive& operator>>(std::int32_t& v) { return ReadAs<std::uint32_t>(v); }
    CArchive& operator>>(float& v);
    CArchive& operator>>(double& v);
    // Text read from CP932 (or the wide form) into UTF-8.
    CArchive& operator>>(std::string& utf8);
    CArchive& operator>>(bool&) = delete;

    // Strings whose bytes stay in CP932: written as given; a wide string read is converted to
    // CP932.
    void WriteAnsiString(std::string_view cp932);
    std::string ReadAnsiString();

    // The count form of collections.
    void WriteCount(std::size_t count);
    // Throws endOfFile when `count * minBytesPerElement` exceeds the bytes left, so a damaged
    // count never makes a caller reserve memory the input cannot fill.
    std::size_t ReadCount(std::size_t minBytesPerElement = 1);

    // An object with its class tag, a back reference, or the null tag.
    void WriteObject(const CObject* obj);
    // The next object. With `required`, the object's class must derive from it (badClass
    // otherwise). A new object belongs to the caller; a back reference returns the object read
    // before. Null for the null tag.
    CObject* ReadObject(const CRuntimeClass* required = nullptr);
    template <class T> T* ReadObjectAs() { return static_cast<T*>(ReadObject(&T::runtimeClass)); }
    // An object the caller is to own: a back reference (an object read before, owned elsewhere)
    // is damage here and fails with badIndex. Null for the null tag.
    CObject* ReadNewObject(const CRuntimeClass* required = nullptr);
    template <class T> T* ReadNewObjectAs() {
        return static_cast<T*>(ReadNewObject(&T::runtimeClass));
    }

    // Class tags alone (without an object), as some records store them.
    void WriteClass(const CRuntimeClass* cls);
    const CRuntimeClass* ReadClass(const CRuntimeClass* required = nullptr,
                                   std::uint32_t* schema = nullptr);

    // While an object is being loaded: the schema number stored for its class; -1 otherwise.
    int GetObjectSchema() const;

    // Loading: with `on`, a float or double that is NaN or infinite is damage (genericException)
    // rather than a value, for documents in which every real is a finite measure.
    void SetFiniteRealsOnly(bool on) { finiteOnly_ = on; }

private:
    template <class U, class S> CArchive& ReadAs(S& v) {
        U u;
        *this >> u;
        v = static_cast<S>(u);
        return *this;
    }
    void NeedStoring() const;
    void NeedLoading() const;
    const std::uint8_t* Take(std::size_t n);
    std::size_t ReadStringLength(bool& wide);
    void WriteStringLength(std::size_t n);
    void WriteTag(std::uint32_t index, bool isClass);

    struct LoadEntry {
        const CRuntimeClass* cls = nullptr; // the class, or the class of the object
        CObject* obj = nullptr;             // the object; null once its loading failed
        std::uint16_t schema = 0;           // the stored schema of a class entry
        bool isClass = false;
    };

    Mode mode_;
    std::string out_;
    std::string_view in_;
    std::size_t pos_ = 0;
    std::uint32_t mapCount_ = 1; // index 0 is the null tag
    std::unordered_map<const void*, std::uint32_t> storeMap_;
    std::vector<LoadEntry> loadArray_; // index 0 unused
    std::vector<int> schemaStack_;     // schemas of the objects being loaded
    bool finiteOnly_ = false;
};

template <class T>
requires std::is_base_of_v<CObject, T> CArchive& operator>>(CArchive& ar, T*& obj) {
    obj = ar.ReadObjectAs<T>();
    return ar;
}

} // namespace classlib
