// ShasenObject: the setback-line display part of the site ("斜線制限"). The floor-plan program
// keeps the setback lines as a scene script in block 308 of a setback source part below the
// plan's wall group; Load builds a display part from it, UnLoad and the object's end remove it.
// The display part never enters the undo history.
#pragma once

#include <cstdint>

namespace tessaline {

class ShasenObject {
public:
    // The floor-plan id that marks a setback display part, whoever made it.
    static constexpr int32_t kShasenNWID = 0x10000010;
    // The shape option every shape of the display part gets, and the draw options' value.
    static constexpr int32_t kShapeOption = 0x2000010;
    static constexpr int32_t kDrawOptionValue = static_cast<int32_t>(0xFD000000u);

    ShasenObject() { Reset(); }
    ~ShasenObject() { UnLoad(); }
    ShasenObject(const ShasenObject&) = delete;
    ShasenObject& operator=(const ShasenObject&) = delete;

    // The display part, -1 when none.
    int32_t ShasenPartsIndex() const { return partsIndex_; }
    // Builds the display part under the wall group; true only when the script was loaded.
    bool Load();
    // Removes the display part, if this object built one.
    void UnLoad();
    // Whether the part is the display part or lies below it.
    bool IsChildParts(int32_t part) const;
    // Removes any display part under the parent (-1 the top part's wall group) and resets.
    void DeleteOldShasenObject(int32_t parent);

private:
    void Reset();
    void ApplyShapeOption();
    void ApplyShapeOption(int32_t part);
    void ApplyDrawOptions();
    int32_t CreateShasenParts(int32_t parent);
    int32_t FindShasenParts(int32_t parent) const;
    void MarkShasenParts(int32_t part);
    bool ReadNWID(int32_t part, int32_t& id) const;
    bool IsShasenSource(int32_t part) const;
    int32_t FindShasenSource(int32_t parent) const;

    int32_t sourcePart_ = -1;
    int32_t partsIndex_ = -1;
    int32_t wallGroup_ = -1;
    bool loaded_ = false;
};

} // namespace tessaline
