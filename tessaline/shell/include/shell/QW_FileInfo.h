// File kinds by extension: the one owner of the FileKind codes of the main program.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline {

enum FileKind : int32_t {
    Unrecognised = -3,
    ColorFile = -2,
    Dxf = -1,
    K3dModel = 0,
    QwmModel = 1,
    Bmp = 2,
    Texture = 3,
    Jpeg = 4,
    Gif = 5,
    // 6 is not used
    Material = 7,
    ColorMaterial = 8,
    SketchUp = 9,
};

namespace QW_FileInfo {

// Target classes of IsKindAccepted.
constexpr int32_t TargetAny = 0;
constexpr int32_t TargetModel = 1;
constexpr int32_t TargetImage = 2;
constexpr int32_t TargetColor = 3;

int32_t GetFileKind(const QString& path);
// The kind of an extension given with its dot, already lower case (compared exactly).
int32_t GetKindOfExtension(const QString& extension);
// Material files (7) that hold a colour are colour materials (8).
int32_t RefineMaterialKind(int32_t kind, const QString& path);
QString GetExtensionOfKind(int32_t kind, bool withDot);
bool IsImageKind(int32_t kind);
bool IsColorKind(int32_t kind);
bool IsModelKind(int32_t kind);
bool IsPictureKind(int32_t kind);
bool IsKindAccepted(int32_t kind, int32_t targetClass);

} // namespace QW_FileInfo

namespace QW_UTIL {
// True when the material file holds a colour, as the host library tells.
bool IsColorMaterialFile(const QString& path);
} // namespace QW_UTIL

} // namespace tessaline
