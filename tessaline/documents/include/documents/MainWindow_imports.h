// The main window's imports: a model file, a 3D DXF drawing or a SketchUp model as a new part of
// the open model, and a scene script into it.
#pragma once

#include <QString>

#include <cstdint>

struct KxVec3;

namespace tessaline::MainWindow {

// File > "パーツを読み込む(&G)": 0 model part, 1 3D DXF, 2 the data center, 3 SketchUp.
void ImportDataMenu_Click(int16_t index);
// Item 0: opens the thumbnail browser of model files as a drag source; its OK or a thumbnail
// dropped on a pane reads the file (Mai_ReadQwFile).
void ImportModelParts();
// Loads one model file (folder, name, the offset of its data behind the preview picture) as a
// new selected part under the placement layer, in one undo step; the new part or -1.
int32_t Mai_ReadQwFile(const QString& folder, const QString& fileName, int32_t dataOffset);
void ImportDxfFile();
// Reads the DXF file into a new selected part centred on the view, in one undo step; the new
// part (or the parent it was merged into) or the read error code.
int32_t ReadDxfFile(const QString& path, int32_t face, int32_t poly, int32_t mesh, int32_t unit,
                    const int32_t* developerOptions);
// The message for a DXF read error code; no message for other codes.
void ShowDxfReadError(int32_t code);
// The DXF read error codes of the import.
constexpr int32_t kDxfReadFailed = -2400, kDxfNothingToRead = -2401, kDxfBinary = -2402;
// The import's code for an engine result of the DXF reader (parts pass unchanged).
int32_t DxfReadCode(int32_t engineResult);
void ImportSketchUpFile();
// Converts the SketchUp file into a new part under the parent; the part or -1.
int32_t OpenSkpFile(const QString& path, int32_t parent);
// File > "スクリプトを開く(&C)...".
void OpenScriptMenu_Click();

// One engine shape operation over a part's subtree, the part before its children; parts
// without a model are passed through. The DXF import's reading options use them.
void ReverseFacesInTree(int32_t part);
// Each shape keeps its first polygon parameter and takes `value` as its second.
void SetPolygonParameterInTree(int32_t part, int32_t value);
void RotatePolygonsInTree(int32_t part, const KxVec3& rotation);
void FixShapesInTree(int32_t part);
// The import's own names of the same bodies.
void RotatePolygonsOfTree(int32_t part, float x, float y, float z);
void FixShapesOfTree(int32_t part);
void ReverseFacesOfTree(int32_t part);
void SetPolygonParameterOfTree(int32_t part, int32_t value);

} // namespace tessaline::MainWindow
