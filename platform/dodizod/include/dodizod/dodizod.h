// dodizOd: the CAD file dialog. It edits the CAD export settings record in place: the output
// file (the first file-name field), the dimension lines, DXF or JW_CAD, the DXF scale and the
// layer naming. The dialog is "CAD2DFileDialog" and runs through ui::RunModal, so a test can
// answer it by its controls' names.
#pragma once

#include <cstdint>
#include <string>

class QWidget;

namespace dodizod {

// The file-name fields hold up to 259 bytes and a NUL.
constexpr size_t kCadFileNameLength = 260;

struct CAD2DFileSettings {
    // Each field is 260 characters, padded with NULs; the text is up to the first NUL.
    std::string FileName[3] = {std::string(kCadFileNameLength, '\0'),
                               std::string(kCadFileNameLength, '\0'),
                               std::string(kCadFileNameLength, '\0')};
    int32_t Targets = 15;   // content flags (bits 0-5), bit 12 dimension lines
    int32_t DimLineOn = 0;  // dimension data exist
    int32_t DXF = 1;        // 1 DXF, 0 JW_CAD
    int32_t ScaleUnit = 1;  // 0 m, 1 mm, 2 inch, 3 feet
    float ScaleValue = 1.0f;
    int32_t LayerName = 0;  // 1: layers named by content
};

// The text of a file-name field, up to its first NUL.
std::string FieldText(const std::string& field);
// Stores a text into a file-name field, cut to 259 bytes without splitting a UTF-8 character.
void SetFieldText(std::string& field, const std::string& text);

} // namespace dodizod

// Shows the dialog at (x, y) of the screen over `owner`, proposing `defaultPath` (without an
// extension). 1 when the user chose a file; the record then holds the choices. Any other result
// leaves the record as it was.
int32_t Kxi_CAD2DFiledlg(QWidget* owner, int32_t x, int32_t y, dodizod::CAD2DFileSettings* settings,
                         const char* defaultPath);
