// ShasenObject: the setback-line display part of the site, which the floor-plan program
// defines; built by Load, removed by UnLoad and when the object goes.
#pragma once

#include <cstdint>

namespace tessaline {

class ShasenObject {
public:
    ShasenObject() = default;
    ~ShasenObject() { UnLoad(); }
    ShasenObject(const ShasenObject&) = delete;
    ShasenObject& operator=(const ShasenObject&) = delete;

    // The display part, -1 when none.
    int32_t ShasenPartsIndex() const { return partsIndex_; }
    // least form: no floor-plan setback script is read, so no display part is built and the
    // answer is false. Owner: channel/, the floor-plan exchange (ShasenObject).
    bool Load();
    void UnLoad();
    // Whether the part is the display part or lies below it.
    bool IsChildParts(int32_t part) const;

private:
    int32_t partsIndex_ = -1;
};

} // namespace tessaline
