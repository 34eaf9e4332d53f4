// TEXTUREATTR: the texture attribute record that CDib::Load fills from a texture file and that
// CImage::Save writes back as the attribute block behind the bitmap.
#pragma once

#include "texhandle/ktb_format.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corelink {

struct TEXTUREATTR {
    std::array<uint8_t, ktb::kMappingInfoSize> pasteMethod{};
    ktb::KtbRefInfo reflection{};
    ktb::KtbSpecularInfo specular{};
    int32_t amount = 0;
    std::array<std::string, ktb::kTextCount> texts; // UTF-8, in the order of ktb::TextField
    int32_t photoCount = 0;
    std::vector<std::string> photoCaptions;   // not used by the image classes
    std::vector<std::vector<uint8_t>> photos; // photoCount photo files, empty when absent
};

// The block as the image classes write it (revision 1: photo entries carry no file name).
std::string BuildAttributeBlock(const TEXTUREATTR& attr);

// Reads the block at `offset` of `file` into attr; fields whose tags are missing keep their
// values. False when the block is not "KTB" or does not lie inside the file.
bool ReadAttributeBlock(std::string_view file, std::size_t offset, TEXTUREATTR& attr);

} // namespace corelink
