/*
 * Holds the application's list of colours and textures, finds and adds entries, stores them, and
 * imports a colour from a bitmap file with data appended. Every adding method goes through one
 * append, and the position it returns is what other objects keep as their colour index. An entry's
 * kind decides whether its material or its texture file counts, in copying as in searching.
 */
#include "polyplug/color.h"

#include "archive_util.h"
#include "polyplug/errors.h"

#include <classlib/archive.h>
#include <tlos/acp.h>

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace polyplug {

using classlib::CArchive;
using classlib::CArchiveException;

const classlib::CRuntimeClass mdColor::runtimeClass = classlib::CRuntimeClass::Make<mdColor>(
    "mdColor", classlib::VERSIONABLE_SCHEMA | 1, &classlib::CObject::runtimeClass);
const classlib::CRuntimeClass mdColorArray::runtimeClass =
    classlib::CRuntimeClass::Make<mdColorArray>("mdColorArray", classlib::VERSIONABLE_SCHEMA | 1,
                                                &classlib::CObject::runtimeClass);

// Floats are compared exactly, so materials that differ only by rounding count as different.
bool ColorMaterial::operator==(const ColorMaterial& o) const {
    for (int i = 0; i < 16; ++i)
        if (values[i] != o.values[i])
            return false;
    return flag == o.flag;
}

void SetMaterialFromRGB(std::uint32_t colorRef, ColorMaterial& out) {
    // Red is in the lowest byte and blue in the third, the order of a Windows COLORREF.
    const float r = float(colorRef & 0xFF) / 255.0f;
    const float g = float((colorRef >> 8) & 0xFF) / 255.0f;
    const float b = float((colorRef >> 16) & 0xFF) / 255.0f;
    const float m = std::max({0.0f, r, g, b});
    // Dividing by the largest channel keeps the hue at full strength: for 0xCCCCCC each channel is
    // 0.8 and each quotient 1, giving 0.5 in the first three values. Black has a maximum of 0 and
    // takes 0 directly, avoiding 0/0.
    const float qr = m == 0 ? 0 : r / m, qg = m == 0 ? 0 : g / m, qb = m == 0 ? 0 : b / m;
    float* v = out.values;
    v[0] = 0.5f * qr, v[1] = 0.5f * qg, v[2] = 0.5f * qb;
    v[3] = r, v[4] = g, v[5] = b;
    v[6] = 0.5f * qr, v[7] = 0.5f * qg, v[8] = 0.5f * qb;
    v[9] = 0.0f * qr, v[10] = 0.0f * qg, v[11] = 0.0f * qb;
    v[12] = 1.0f, v[13] = 1.5f, v[14] = 0.0f, v[15] = 0.5f;
    out.flag = 0;
}

mdColor::mdColor() {
    SetMaterialFromRGB(0xCCCCCC, m_material);
}

void mdColor::Serialize(CArchive& ar) {
    if (ar.IsLoading())
        detail::CheckSchema(ar, 1, "mdColor");
    if (ar.IsStoring()) {
        ar << m_kind << m_name << m_index;
        // The sixteen values are written without a count, so their number is part of the record's
        // layout.
        for (float f : m_material.values)
            ar << f;
        ar << m_material.flag << m_textureFile;
    } else {
        ar >> m_kind >> m_name >> m_index;
        for (float& f : m_material.values)
            ar >> f;
        ar >> m_material.flag >> m_textureFile;
    }
}

std::uint32_t mdColor::GetRGB() const {
    auto channel = [&](int i) {
        // Truncates, then keeps the low byte: 0.8 gives 204, while 1.5 gives 382 and wraps to 126
        // instead of stopping at 255.
        return static_cast<std::uint32_t>(static_cast<std::int64_t>(m_material.values[i] * 255.0f) &
                                          0xFF);
    };
    return channel(3) | (channel(4) << 8) | (channel(5) << 16);
}

mdColorArray& mdColorArray::operator=(const mdColorArray& o) {
    if (this == &o)
        return *this;
    m_resetMarker = o.m_resetMarker;
    // Clones are built aside and moved in at the end, so a failed copy keeps the old entries.
    // References to the old entries end with the move.
    std::vector<std::unique_ptr<mdColor>> copy;
    copy.reserve(o.m_entries.size());
    for (const auto& e : o.m_entries)
        copy.emplace_back(e->Clone());
    m_entries = std::move(copy);
    return *this;
}

void mdColorArray::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_resetMarker;
        ar.WriteCount(m_entries.size());
        for (const auto& e : m_entries)
            ar.WriteObject(e.get());
        return;
    }
    detail::CheckSchema(ar, 1, "mdColorArray");
    std::int32_t marker;
    ar >> marker;
    // An entry record takes at least its class tag.
    const std::size_t n = ar.ReadCount(2);
    // Reads into locals and replaces the list only after the last record, so an error halfway
    // leaves the array as it was.
    std::vector<std::unique_ptr<mdColor>> entries;
    entries.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        mdColor* c = ar.ReadObjectAs<mdColor>();
        if (!c)
            throw CArchiveException(CArchiveException::badClass, "null colour entry");
        entries.emplace_back(c);
    }
    m_resetMarker = marker;
    m_entries = std::move(entries);
}

// Takes over the entry, clears its stored index to -1 and returns its position in the list.
int mdColorArray::Append(std::unique_ptr<mdColor> entry) {
    entry->m_index = -1;
    m_entries.push_back(std::move(entry));
    return GetSize() - 1;
}

// Leaves exactly one entry, at position 0, so that index 0 is valid after a reset.
void mdColorArray::ResetToDefault() {
    m_entries.clear();
    auto e = std::make_unique<mdColor>();
    e->SetRGB(0xCCCCCC);
    e->m_name = "デフォルト色";
    Append(std::move(e));
    m_resetMarker = 1;
}

int mdColorArray::AddCopy(const mdColor& src) {
    auto e = std::make_unique<mdColor>();
    e->m_name = src.m_name;
    // Copies only what the kind uses; a textured copy keeps the grey material set by the
    // constructor. The source's stored index is not carried over.
    switch (src.m_kind) {
    case mdColor::kColor:
        e->m_kind = src.m_kind;
        e->m_material = src.m_material;
        break;
    case mdColor::kBitmap:
    case mdColor::kTextureFile:
        e->m_kind = src.m_kind;
        e->m_textureFile = src.m_textureFile;
        break;
    default:
        e->m_kind = src.m_kind;
        break;
    }
    return Append(std::move(e));
}

int mdColorArray::AddMaterial(const ColorMaterial& material, const std::string& name) {
    auto e = std::make_unique<mdColor>();
    e->m_material = material;
    e->m_name = name;
    return Append(std::move(e));
}

int mdColorArray::AddBitmap(const std::string& textureFile, const std::string& name) {
    auto e = std::make_unique<mdColor>();
    e->m_kind = mdColor::kBitmap;
    e->m_textureFile = textureFile;
    e->m_name = name;
    return Append(std::move(e));
}

int mdColorArray::AddTextureFile(const std::string& textureFile, const std::string& name) {
    auto e = std::make_unique<mdColor>();
    e->m_kind = mdColor::kTextureFile;
    e->m_textureFile = textureFile;
    e->m_name = name;
    return Append(std::move(e));
}

int mdColorArray::Find(const mdColor& entry) const {
    for (int i = 0; i < GetSize(); ++i) {
        const mdColor& e = *m_entries[static_cast<std::size_t>(i)];
        // The kind of the entry being looked for chooses what is compared. Names play no part, and
        // the first match wins.
        if (entry.m_kind != mdColor::kColor ? e.m_textureFile == entry.m_textureFile
                                            : e.m_material == entry.m_material)
            return i;
    }
    return -1;
}

int mdColorArray::FindMaterial(const ColorMaterial& material) const {
    for (int i = 0; i < GetSize(); ++i) {
        const mdColor& e = *m_entries[static_cast<std::size_t>(i)];
        // The kind is tested because textured entries hold a material too, usually the
        // constructor's grey.
        if (e.m_kind == mdColor::kColor && e.m_material == material)
            return i;
    }
    return -1;
}

int mdColorArray::FindTexture(const std::string& textureFile) const {
    for (int i = 0; i < GetSize(); ++i) {
        const mdColor& e = *m_entries[static_cast<std::size_t>(i)];
        if (e.m_kind != mdColor::kColor && e.m_textureFile == textureFile)
            return i;
    }
    return -1;
}

// Versions up to 8 go through both steps, 9 to 16 only get the extension, and later ones are
// unchanged: "ot010\\ﾌﾛｱｰa" becomes "ot010\\ﾌﾛｱ17.ktb" at version 8 and "ot010\\ﾌﾛｱｰa.ktb" at
// version 12.
std::string mdColorArray::ConvertTextureName(const std::string& name, int version) {
    static const char* const table[][2] = {
        {"ot010\\ｶｰﾍﾟｯﾄ1", "ot010\\ﾌﾛｱ20"},  {"ot010\\ｶｰﾍﾟｯﾄ2", "ot010\\ﾌﾛｱ21"},
        {"ot010\\ｶｰﾍﾟｯﾄ3", "ot010\\ﾌﾛｱ22"},  {"ot010\\ｶｰﾍﾟｯﾄ4", "ot010\\ﾌﾛｱ23"},
        {"ot010\\ｶｰﾍﾟｯﾄ5", "ot010\\ﾌﾛｱ24"},  {"ot010\\ｶｰﾍﾟｯﾄ6", "ot010\\ﾌﾛｱ25"},
        {"ot010\\ｶｰﾍﾟｯﾄ7", "ot010\\ﾌﾛｱ26"},  {"ot010\\ｶｰﾍﾟｯﾄ8", "ot010\\ﾌﾛｱ27"},
        {"ot010\\ﾌﾛｱｰ06", "ot010\\ﾌﾛｱｰk06"}, {"ot010\\ﾌﾛｱｰa", "ot010\\ﾌﾛｱ17"},
        {"ot010\\ﾌﾛｱｰb", "ot010\\ﾌﾛｱ18"},    {"ot010\\ﾌﾛｱｰc", "ot010\\ﾌﾛｱ19"}};
    std::string result = name;
    if (version <= 8) {
        // Only ASCII letters change case in the system code page; the katakana compare as
        // they stand.
        const QString given = QString::fromUtf8(name);
        for (const auto& row : table) {
            if (given.compare(QString::fromUtf8(row[0]), Qt::CaseInsensitive) == 0) {
                result = row[1];
                break;
            }
        }
    }
    if (version <= 16)
        result += ".ktb";
    return result;
}

// Run this once per loaded list: a second pass with a version up to 16 would add the extension
// again.
void mdColorArray::MigrateTextureNames(int version) {
    for (auto& e : m_entries) {
        if (e->m_kind == mdColor::kColor)
            continue;
        std::string converted = ConvertTextureName(e->m_textureFile, version);
        if (!converted.empty())
            e->m_textureFile = std::move(converted);
    }
}

// The reference is to a separately allocated entry, so appending doesn't invalidate it, but
// resetting, assigning or loading the list does.
mdColor& mdColorArray::GetAt(int index) const {
    if (index < 0 || index >= GetSize())
        throw CInvalidArgException("colour index " + std::to_string(index) + " outside the list");
    return *m_entries[static_cast<std::size_t>(index)];
}

// Reports nothing on failure: the outputs just keep their values. The material is set before the
// name is read, so a file with a damaged name still delivers its material.
void ReadColorFile(const std::string& path, std::string& name, ColorMaterial& material) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return;
    in.seekg(0, std::ios::end);
    const std::streamoff fileSize = in.tellg();
    in.seekg(0);
    unsigned char header[14];
    if (!in.read(reinterpret_cast<char*>(header), 14) || header[0] != 'B' || header[1] != 'M')
        return;
    std::uint32_t bitmapSize;
    // The size field sits unaligned at byte 2, hence the copy. A 1000-byte bitmap needs a file of
    // at least 1072 bytes to pass the check below.
    std::memcpy(&bitmapSize, header + 2, 4);
    // The colour data follows the bitmap: its tag, the record, then the name. A size field that
    // points past the end of the file leaves everything as it was.
    if (std::streamoff(bitmapSize) + 4 + 68 > fileSize)
        return;
    in.seekg(bitmapSize);
    char tag[4];
    if (!in.read(tag, 4) || std::memcmp(tag, "QWC1", 4) != 0)
        return;
    ColorMaterial read;
    // The record is read straight into the struct, so the memory layout of ColorMaterial is the
    // file format and must not change.
    if (!in.read(reinterpret_cast<char*>(&read), sizeof read))
        return;
    material = read;
    std::uint32_t n;
    if (!in.read(reinterpret_cast<char*>(&n), 4))
        return;
    // Compares the length with what is left in the file before allocating, so a huge value can't
    // request a huge string.
    const std::streamoff left = fileSize - in.tellg();
    if (std::streamoff(n) > left)
        return;
    std::string bytes(n, '\0');
    if (n && !in.read(bytes.data(), n))
        return;
    name = std::move(bytes);
}

} // namespace polyplug
