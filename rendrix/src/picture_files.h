// Writing the rendered picture to picture files: a Windows bitmap file, and a JPEG file made by
// the picture converter library ("KXIMCNVJ.dll", ordinal 2) from a bitmap file.
#pragma once

#include <string>

namespace rendrix {

class CDib;

// Writes the picture as a bitmap file (created, or replaced when it exists); false when it cannot
// be written.
bool WritePictureBmp(const CDib& picture, const std::string& path);

// Converts the picture through two temporary files in the temporary folder (full paths; the
// process's current folder is left alone) and copies the JPEG to `target`. A failed copy shows
// its error text. Both temporary files are gone afterwards, whatever the outcome.
bool WritePictureJpeg(const CDib& picture, const std::string& target);

} // namespace rendrix
