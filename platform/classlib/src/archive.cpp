/*
 * Stores and loads a little-endian byte stream of numbers, strings, counts and linked objects. The
 * constructor fixes the direction, and using the other one throws. Reads go through Take, which
 * checks the bytes left, so values must be read in the order and width they were written. Classes
 * and objects share one numbering that both sides build in the same order: the writer looks
 * pointers up in storeMap_, the reader looks indexes up in loadArray_. A repeated object is thus
 * stored once and referred to by index afterwards.
 */
#include "classlib/archive.h"

#include "tlos/acp.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace classlib {
namespace {

// An object record starts with a 16-bit tag: 0 for null, 0xFFFF for a class given by name, 0x8000
// plus an index for a known class, or a bare index for a known object. 0x7FFF announces a 32-bit
// tag, whose top bit marks a class.
constexpr std::uint16_t kNullTag = 0;
constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kClassTag = 0x8000;
constexpr std::uint16_t kBigObjectTag = 0x7FFF;
constexpr std::uint32_t kBigClassTag = 0x80000000u;
// Longer names are refused on reading, as the original readers did.
constexpr std::size_t kMaxClassName = 63;
// Objects inside objects: real documents nest a few levels; a damaged or hostile archive must
// not run the reader out of stack.
constexpr std::size_t kMaxNesting = 1000;

const char* CauseText(CArchiveException::Cause c) {
    switch (c) {
    case CArchiveException::none:
        return "no error";
    case CArchiveException::genericException:
        return "archive error";
    case CArchiveException::readOnly:
        return "archive is loading";
    case CArchiveException::endOfFile:
        return "unexpected end of archive";
    case CArchiveException::writeOnly:
        return "archive is storing";
    case CArchiveException::badIndex:
        return "bad object reference in archive";
    case CArchiveException::badClass:
        return "unknown or unexpected class in archive";
    case CArchiveException::badSchema:
        return "unsupported schema in archive";
    }
    return "archive error";
}

// Being noreturn, it may stand at the end of a function that returns a value.
[[noreturn]] void Fail(CArchiveException::Cause c, const std::string& detail = {}) {
    throw CArchiveException(c, detail);
}

// UTF-16LE units to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(const std::uint8_t* p, std::size_t units) {
    std::string out;
    out.reserve(units);
    for (std::size_t i = 0; i < units; ++i) {
        char32_t u = p[2 * i] | (p[2 * i + 1] << 8);
        // A valid pair is joined: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. If the
        // second unit does not fit, only the first is replaced and the second is looked at again
        // on its own.
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < units) {
            char32_t lo = p[2 * i + 2] | (p[2 * i + 3] << 8);
            if (lo >= 0xDC00 && lo < 0xE000) {
                acp::AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00));
                ++i;
                continue;
            }
        }
        acp::AppendUtf8(out, (u >= 0xD800 && u < 0xE000) ? 0xFFFD : u);
    }
    return out;
}

} // namespace

CArchiveException::CArchiveException(Cause cause, const std::string& what)
    : std::runtime_error(what.empty() ? CauseText(cause)
                                      : std::string(CauseText(cause)) + ": " + what),
      m_cause(cause) {}

CArchive::CArchive() : mode_(store) {}

CArchive::CArchive(std::string_view data) : mode_(load), in_(data) {
    // Slot 0 stays empty because tag 0 means null; the first class read gets index 1.
    loadArray_.resize(1);
}

CArchive::~CArchive() = default;

// Moves the buffer out, so call it once, after everything has been written: the numbering is not
// reset with it.
std::string CArchive::TakeData() {
    NeedStoring();
    return std::move(out_);
}

void CArchive::NeedStoring() const {
    if (mode_ != store)
        Fail(CArchiveException::readOnly);
}

void CArchive::NeedLoading() const {
    if (mode_ != load)
        Fail(CArchiveException::writeOnly);
}

// Bounds check behind the reads. It compares with the bytes left instead of adding to pos_, which
// could overflow, and a failed call leaves the position unchanged. The pointer leads into the
// input buffer, nothing is copied.
const std::uint8_t* CArchive::Take(std::size_t n) {
    NeedLoading();
    if (n > Remaining())
        Fail(CArchiveException::endOfFile);
    auto p = reinterpret_cast<const std::uint8_t*>(in_.data() + pos_);
    pos_ += n;
    return p;
}

void CArchive::Write(const void* data, std::size_t n) {
    NeedStoring();
    out_.append(static_cast<const char*>(data), n);
}

void CArchive::Read(void* data, std::size_t n) {
    const std::uint8_t* p = Take(n);
    // With n = 0 the caller's pointer may be null, which memcpy does not allow even for zero
    // bytes.
    if (n)
        std::memcpy(data, p, n);
}

CArchive& CArchive::operator<<(std::uint8_t v) {
    Write(&v, 1);
    return *this;
}

CArchive& CArchive::operator<<(std::uint16_t v) {
    // Splitting by shifts fixes the byte order whatever the host uses: 0x1234 is stored as 34 12.
    const std::uint8_t b[2] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
    Write(b, 2);
    return *this;
}

CArchive& CArchive::operator<<(std::uint32_t v) {
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                               static_cast<std::uint8_t>(v >> 16),
                               static_cast<std::uint8_t>(v >> 24)};
    Write(b, 4);
    return *this;
}

CArchive& CArchive::operator<<(float v) {
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    return *this << u;
}

// Stores the bit pattern as two 32-bit halves, the low one first; the reading operator depends on
// that order.
CArchive& CArchive::operator<<(double v) {
    std::uint64_t u;
    std::memcpy(&u, &v, 8);
    *this << static_cast<std::uint32_t>(u);
    return *this << static_cast<std::uint32_t>(u >> 32);
}

CArchive& CArchive::operator>>(std::uint8_t& v) {
    v = *Take(1);
    return *this;
}

CArchive& CArchive::operator>>(std::uint16_t& v) {
    const std::uint8_t* p = Take(2);
    v = static_cast<std::uint16_t>(p[0] | (p[1] << 8));
    return *this;
}

CArchive& CArchive::operator>>(std::uint32_t& v) {
    const std::uint8_t* p = Take(4);
    // Each byte is widened to unsigned before the shift, since a top byte of 0x80 or more shifted
    // by 24 would reach the sign bit of an int.
    v = std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
        (std::uint32_t(p[3]) << 24);
    return *this;
}

CArchive& CArchive::operator>>(float& v) {
    std::uint32_t u;
    *this >> u;
    float read;
    std::memcpy(&read, &u, 4);
    // With finiteOnly_ set, NaN and infinities are refused. v is assigned only after the test, so
    // the caller's variable keeps its value on failure, though the bytes have been consumed.
    if (finiteOnly_ && !std::isfinite(read))
        throw CArchiveException(CArchiveException::genericException, "a real that is no number");
    v = read;
    return *this;
}

CArchive& CArchive::operator>>(double& v) {
    std::uint32_t lo, hi;
    *this >> lo >> hi;
    const std::uint64_t u = (std::uint64_t(hi) << 32) | lo;
    double read;
    std::memcpy(&read, &u, 8);
    if (finiteOnly_ && !std::isfinite(read))
        throw CArchiveException(CArchiveException::genericException, "a real that is no number");
    v = read;
    return *this;
}

// ---- strings ----

void CArchive::WriteStringLength(std::size_t n) {
    // The length grows by escape values: 254 is the byte FE, 255 is FF FF 00, and 65534 already
    // needs the 32-bit form because the word 0xFFFE marks a wide string.
    if (n < 0xFF) {
        *this << static_cast<std::uint8_t>(n);
        return;
    }
    *this << std::uint8_t(0xFF);
    if (n < 0xFFFE) {
        *this << static_cast<std::uint16_t>(n);
        return;
    }
    *this << std::uint16_t(0xFFFF);
    // 0xFFFFFFFF is excluded as well, since a reader takes it as the sign of a longer length.
    if (n > std::numeric_limits<std::uint32_t>::max() - 1)
        Fail(CArchiveException::genericException, "string too long");
    *this << static_cast<std::uint32_t>(n);
}

// Returns a number of characters, which for a wide string means 16-bit units. The bytes FF FE FF
// 03 set wide, and the loop then reads the length from the start: 3 units, 6 bytes.
std::size_t CArchive::ReadStringLength(bool& wide) {
    wide = false;
    for (;;) {
        std::uint8_t b;
        *this >> b;
        if (b < 0xFF)
            return b;
        std::uint16_t w;
        *this >> w;
        if (w == 0xFFFE) {
            // Allowing the marker once bounds the loop to two rounds.
            if (wide)
                Fail(CArchiveException::genericException, "repeated wide-string marker");
            wide = true;
            continue;
        }
        if (w < 0xFFFF)
            return w;
        std::uint32_t d;
        *this >> d;
        // A 64-bit length follows 0xFFFFFFFF; no archive of ours can hold that much.
        if (d == 0xFFFFFFFFu)
            Fail(CArchiveException::endOfFile);
        return d;
    }
}

void CArchive::WriteAnsiString(std::string_view cp932) {
    WriteStringLength(cp932.size());
    Write(cp932.data(), cp932.size());
}

// Returns the string in the acp encoding in both cases: narrow bytes are passed on untouched, wide
// ones are converted by way of UTF-8.
std::string CArchive::ReadAnsiString() {
    bool wide;
    const std::size_t n = ReadStringLength(wide);
    if (!wide) {
        const std::uint8_t* p = Take(n);
        return std::string(reinterpret_cast<const char*>(p), n);
    }
    // Halving the remainder avoids computing 2 * n before it is known to fit.
    if (n > Remaining() / 2)
        Fail(CArchiveException::endOfFile);
    return acp::Encode(Utf16ToUtf8(Take(2 * n), n));
}

CArchive& CArchive::operator<<(std::string_view utf8) {
    WriteAnsiString(acp::Encode(utf8));
    return *this;
}

// Gives UTF-8 whichever form was stored: narrow text is decoded, wide text converted directly.
CArchive& CArchive::operator>>(std::string& utf8) {
    bool wide;
    const std::size_t n = ReadStringLength(wide);
    if (!wide) {
        const std::uint8_t* p = Take(n);
        utf8 = acp::Decode(std::string_view(reinterpret_cast<const char*>(p), n));
    } else {
        if (n > Remaining() / 2)
            Fail(CArchiveException::endOfFile);
        utf8 = Utf16ToUtf8(Take(2 * n), n);
    }
    return *this;
}

// ---- counts ----

void CArchive::WriteCount(std::size_t count) {
    // 65535 itself takes the long form, because its word is the escape: FF FF, then FF FF 00 00.
    if (count < 0xFFFF) {
        *this << static_cast<std::uint16_t>(count);
        return;
    }
    if (count > std::numeric_limits<std::uint32_t>::max())
        Fail(CArchiveException::genericException, "count too large");
    *this << std::uint16_t(0xFFFF) << static_cast<std::uint32_t>(count);
}

std::size_t CArchive::ReadCount(std::size_t minBytesPerElement) {
    std::uint16_t w;
    *this >> w;
    std::size_t n = w;
    if (w == 0xFFFF) {
        std::uint32_t d;
        *this >> d;
        n = d;
    }
    // Stops a damaged count before the caller reserves memory for it. With 4 bytes per element and
    // 3996 bytes left, 1000 fails since only 999 fit. Passing 0 skips the test.
    if (minBytesPerElement && n > Remaining() / minBytesPerElement)
        Fail(CArchiveException::endOfFile, "count larger than the data left");
    return n;
}

// ---- classes and objects ----

void CArchive::WriteTag(std::uint32_t index, bool isClass) {
    // Index 5 is written as 0005 for an object and 8005 for a class. 0x7FFF cannot use the short
    // form: it would read as the escape, or with the class bit as a new class.
    if (index < kBigObjectTag) {
        *this << static_cast<std::uint16_t>(isClass ? (kClassTag | index) : index);
    } else {
        *this << kBigObjectTag << (isClass ? (kBigClassTag | index) : index);
    }
}

// The first use writes the schema and name and takes the next index; later uses write just the
// tag.
void CArchive::WriteClass(const CRuntimeClass* cls) {
    NeedStoring();
    if (!cls || !cls->IsSerializable())
        Fail(CArchiveException::badClass, cls ? cls->m_lpszClassName : "no class");
    auto it = storeMap_.find(cls);
    if (it != storeMap_.end()) {
        WriteTag(it->second, true);
        return;
    }
    const std::size_t len = std::strlen(cls->m_lpszClassName);
    *this << kNewClassTag << cls->StoredSchema() << static_cast<std::uint16_t>(len);
    Write(cls->m_lpszClassName, len);
    storeMap_.emplace(cls, mapCount_++);
}

void CArchive::WriteObject(const CObject* obj) {
    NeedStoring();
    if (!obj) {
        *this << kNullTag;
        return;
    }
    // Identity is the address, so a stored object must stay alive until storing ends. Another one
    // created at a freed address would be written as a reference to the first.
    auto it = storeMap_.find(obj);
    if (it != storeMap_.end()) {
        WriteTag(it->second, false);
        return;
    }
    WriteClass(obj->GetRuntimeClass());
    // Entered after its class and before Serialize: the reader numbers in that order, and an
    // object that leads back to itself then writes a reference instead of recursing without end.
    storeMap_.emplace(obj, mapCount_++);
    // Serialize of a stored object does not change it; the original interface was not const.
    const_cast<CObject*>(obj)->Serialize(*this);
}

// Reads a class record, either new or by index, and hands back the schema stored with it. Any
// class that is not required or derived from it is refused.
const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* required, std::uint32_t* schema) {
    NeedLoading();
    std::uint16_t wTag;
    *this >> wTag;
    std::uint32_t tag;
    if (wTag == kBigObjectTag) {
        *this >> tag;
    } else {
        // Brings the short tag into the 32-bit layout: 0x8005 becomes 0x80000005, so one test of
        // the top bit serves both forms.
        tag = (std::uint32_t(wTag & kClassTag) << 16) | (wTag & ~kClassTag);
    }
    if (wTag != kNewClassTag && !(tag & kBigClassTag))
        Fail(CArchiveException::badIndex, "object reference where a class was expected");

    const CRuntimeClass* cls;
    std::uint16_t stored;
    if (wTag == kNewClassTag) {
        std::uint16_t len;
        *this >> stored >> len;
        if (len > kMaxClassName)
            Fail(CArchiveException::badClass, "class name too long");
        const std::uint8_t* name = Take(len);
        const std::string_view nameView(reinterpret_cast<const char*>(name), len);
        cls = CRuntimeClass::FromName(nameView);
        if (!cls)
            Fail(CArchiveException::badClass, std::string(nameView));
        // A versionable class is accepted with any schema and must sort out the difference in
        // Serialize through GetObjectSchema; others need an exact match.
        if (!cls->IsVersionable() && stored != cls->StoredSchema())
            Fail(CArchiveException::badSchema, std::string(nameView));
        loadArray_.push_back({cls, nullptr, stored, true});
    } else {
        const std::uint32_t index = tag & ~kBigClassTag;
        // The slot must hold a class, as objects are numbered in the same array.
        if (index == 0 || index >= loadArray_.size() || !loadArray_[index].isClass)
            Fail(CArchiveException::badIndex, "class index " + std::to_string(index));
        cls = loadArray_[index].cls;
        stored = loadArray_[index].schema;
    }
    if (required && !cls->IsDerivedFrom(required))
        Fail(CArchiveException::badClass, cls->m_lpszClassName);
    if (schema)
        *schema = stored;
    return cls;
}

// Returns null, an object read earlier, or a newly created one. A new object passes to the caller,
// while loadArray_ keeps only a plain pointer, so it must not be deleted while later data may
// still refer to it.
CObject* CArchive::ReadObject(const CRuntimeClass* required) {
    NeedLoading();
    const std::size_t start = pos_;
    std::uint16_t wTag;
    *this >> wTag;
    std::uint32_t tag = wTag;
    if (wTag == kBigObjectTag)
        *this >> tag;
    const bool isClass = wTag == kNewClassTag || (wTag == kBigObjectTag ? (tag & kBigClassTag) != 0
                                                                        : (wTag & kClassTag) != 0);
    if (!isClass) {
        // A back reference, or the null tag.
        if (tag == 0)
            return nullptr;
        // The pointer is null for a class slot and for an object whose loading failed.
        if (tag >= loadArray_.size() || !loadArray_[tag].obj)
            Fail(CArchiveException::badIndex, "object index " + std::to_string(tag));
        CObject* obj = loadArray_[tag].obj;
        if (required && !obj->IsKindOf(required))
            Fail(CArchiveException::badClass, obj->GetRuntimeClass()->m_lpszClassName);
        return obj;
    }
    // One schema is pushed per object being read, so the stack's size is the nesting depth.
    if (schemaStack_.size() >= kMaxNesting)
        Fail(CArchiveException::genericException, "objects nested too deeply");
    // ReadClass reads the tag itself, so the position goes back to it.
    pos_ = start;
    std::uint32_t schema = 0;
    const CRuntimeClass* cls = ReadClass(required, &schema);
    std::unique_ptr<CObject> obj(cls->CreateObject());
    if (!obj)
        Fail(CArchiveException::badClass, cls->m_lpszClassName);
    // Entered before its fields are read, so that the fields may refer back to it.
    const std::size_t slot = loadArray_.size();
    loadArray_.push_back({cls, obj.get(), 0, false});
    // Kept during Serialize for GetObjectSchema and popped on both ways out, so that the enclosing
    // object sees its own schema again.
    schemaStack_.push_back(static_cast<int>(schema));
    try {
        obj->Serialize(*this);
    } catch (...) {
        schemaStack_.pop_back();
        // The unique_ptr destroys the object as the exception leaves, so its slot must not go on
        // pointing to it.
        loadArray_[slot].obj = nullptr;
        throw;
    }
    schemaStack_.pop_back();
    return obj.release();
}

// For callers that take ownership: a reference to an object read earlier throws, since it would
// give that object a second owner. Null is still passed through. The new object sits at slot
// before, or one further when its class was new too.
CObject* CArchive::ReadNewObject(const CRuntimeClass* required) {
    const std::size_t before = loadArray_.size();
    CObject* obj = ReadObject(required);
    if (!obj)
        return nullptr;
    // A new object was entered at or after `before` (its class entry may come first).
    for (std::size_t i = before; i < loadArray_.size(); ++i)
        if (loadArray_[i].obj == obj && !loadArray_[i].isClass)
            return obj;
    Fail(CArchiveException::badIndex, "object read twice");
}

// Schema of the innermost object being loaded, or -1 when none is, which includes storing.
int CArchive::GetObjectSchema() const {
    return schemaStack_.empty() ? -1 : schemaStack_.back();
}

} // namespace classlib
