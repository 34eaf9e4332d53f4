/*
 * Sorts files into kinds by extension and answers which groups and targets a kind belongs to.
 * GetFileKind lowers the extension, looks it up in the table and passes the result through
 * RefineMaterialKind, which asks the engine about the file where the extension alone can't decide.
 * The group tests and IsKindAccepted work on the kind alone and never touch the file.
 */
#include "shell/QW_FileInfo.h"

#include "shell/HostkitImports.h"
#include "shell/QW_UTIL.h"

namespace tessaline {

namespace QW_UTIL {
bool IsColorMaterialFile(const QString& path) { return HostkitImports::IsKtmColorFile(path) == 1; }
} // namespace QW_UTIL

namespace QW_FileInfo {

// The comparison is exact: the extension must come with its dot and in lower case, so ".JPG" or
// "jpg" gives Unrecognised.
int32_t GetKindOfExtension(const QString& ext) {
    struct Entry {
        const char* ext;
        int32_t kind;
    };
    static const Entry order[] = {{".qwc", ColorFile}, {".dxf", Dxf},       {".skp", SketchUp},
                                  {".k3d", K3dModel},  {".qwm", QwmModel},  {".bmp", Bmp},
                                  {".ktb", Texture},   {".jpeg", Jpeg},     {".jpg", Jpeg},
                                  {".gif", Gif},       {".ktm", Material},  {".ktc", ColorMaterial}};
    for (const auto& e : order)
        if (ext == QLatin1String(e.ext)) return e.kind;
    return Unrecognised;
}

int32_t GetFileKind(const QString& path) {
    if (path.isEmpty()) return Unrecognised;
    return RefineMaterialKind(GetKindOfExtension(QW_UTIL::GetLowerExtension(path)), path);
}

// Only a .ktm needs this second look, since it may hold either sort of material; a .ktc is
// ColorMaterial from the table already. An engine answer other than 1 leaves it Material.
int32_t RefineMaterialKind(int32_t kind, const QString& path) {
    if (kind != Material) return kind;
    return QW_UTIL::IsColorMaterialFile(path) ? ColorMaterial : Material;
}

// Not an exact inverse of GetKindOfExtension: ".jpeg" comes back as "jpg", and a ColorMaterial
// read from ".ktc" comes back as "ktm".
QString GetExtensionOfKind(int32_t kind, bool withDot) {
    const char* ext = "";
    switch (kind) {
    case ColorFile: ext = "qwc"; break;
    case Dxf: ext = "dxf"; break;
    case K3dModel: ext = "k3d"; break;
    case QwmModel: ext = "qwm"; break;
    case Bmp: ext = "bmp"; break;
    case Texture: ext = "ktb"; break;
    case Jpeg: ext = "jpg"; break;
    case Gif: ext = "gif"; break;
    case Material:
    case ColorMaterial: ext = "ktm"; break;
    default: break;
    }
    return (withDot ? QStringLiteral(".") : QString()) + QLatin1String(ext);
}

bool IsImageKind(int32_t k) {
    return k == Bmp || k == Texture || k == Jpeg || k == Gif || k == Material;
}
bool IsColorKind(int32_t k) { return k == ColorFile || k == ColorMaterial; }
bool IsModelKind(int32_t k) { return k == Dxf || k == K3dModel || k == QwmModel || k == SketchUp; }
bool IsPictureKind(int32_t k) { return k == Bmp || k == Jpeg || k == Gif; }

bool IsKindAccepted(int32_t kind, int32_t target) {
    // The range test relies on TargetAny being the lowest target value and TargetColor the
    // highest.
    if (target < TargetAny || target > TargetColor) return false;
    // Narrower than IsModelKind: Dxf and SketchUp fall through to the final false for every
    // target.
    if (kind == K3dModel || kind == QwmModel) return target == TargetAny || target == TargetModel;
    if (IsImageKind(kind)) return target == TargetAny || target == TargetImage;
    if (IsColorKind(kind)) return target == TargetAny || target == TargetColor;
    return false;
}

} // namespace QW_FileInfo
} // namespace tessaline
