// The 3D colour list: the colours and textures that floors, ceilings, pillars and walls show in
// 3D, addressed by position. The application holds one list for the whole run; documents and
// the clipboard carry copies of it in and out. Entries are only appended, so positions held by
// primitives stay valid until the list is reset or replaced as a whole.
#pragma once

#include <classlib/object.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace polyplug {

// 16 floats and one integer, as the colour files and the engine hold them (68 bytes). Values
// 4 to 6 (index 3 to 5) are the colour as red, green and blue in 0 … 1.
struct ColorMaterial {
    float values[16] = {};
    std::int32_t flag = 0;

    bool operator==(const ColorMaterial& o) const;
};
static_assert(sizeof(ColorMaterial) == 68);

void SetMaterialFromRGB(std::uint32_t colorRef, ColorMaterial& out);

class mdColor : public classlib::CObject {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    enum Kind : std::int32_t { kColor = 0, kBitmap = 1, kTextureFile = 2 };

    // Kind 0, material from 0xCCCCCC, index −1.
    mdColor();
    mdColor(const mdColor&) = default;
    mdColor& operator=(const mdColor&) = default;

    // Kind, name, index, the 16 floats and the integer, the texture file.
    void Serialize(classlib::CArchive& ar) override;

    virtual mdColor* Clone() const { return new mdColor(*this); }
    std::uint32_t GetRGB() const;
    void SetRGB(std::uint32_t colorRef) { SetMaterialFromRGB(colorRef, m_material); }
    std::string GetTextureFile() const { return m_textureFile; }

    std::int32_t m_kind = kColor;
    std::string m_name;
    std::int32_t m_index = -1;
    ColorMaterial m_material;
    // Sub-folder, a backslash and the file name with ".bmp" or ".ktb", relative to a texture
    // folder.
    std::string m_textureFile;
};

class mdColorArray : public classlib::CObject {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    mdColorArray() = default;
    mdColorArray(const mdColorArray& o) { *this = o; }
    // Deep copies of the other list's entries and its reset marker.
    mdColorArray& operator=(const mdColorArray& o);

    // The reset marker, then the entries as an object array of mdColor records.
    void Serialize(classlib::CArchive& ar) override;

    // One entry, "デフォルト色" in 0xCCCCCC; the reset marker becomes 1.
    void ResetToDefault();
    int AddCopy(const mdColor& entry);
    int AddMaterial(const ColorMaterial& material, const std::string& name);
    int AddBitmap(const std::string& textureFile, const std::string& name);
    int AddTextureFile(const std::string& textureFile, const std::string& name);
    int Find(const mdColor& entry) const;
    int FindMaterial(const ColorMaterial& material) const;
    int FindTexture(const std::string& textureFile) const;
    static std::string ConvertTextureName(const std::string& name, int documentVersion);
    void MigrateTextureNames(int documentVersion);

    int GetSize() const { return static_cast<int>(m_entries.size()); }
    // An index outside the list raises CInvalidArgException.
    mdColor& GetAt(int index) const;
    void RemoveAll() { m_entries.clear(); }

    std::int32_t m_resetMarker = 0;

private:
    int Append(std::unique_ptr<mdColor> entry);
    std::vector<std::unique_ptr<mdColor>> m_entries;
};

// Reads the colour record and the name of a colour file (".qwc"): a bitmap file, then "QWC1",
// the 68-byte record, a 32-bit length and the UTF-8 name. On any failure the outputs keep what
// they held (the record keeps what was read when only the name fails).
void ReadColorFile(const std::string& path, std::string& name, ColorMaterial& material);

} // namespace polyplug
