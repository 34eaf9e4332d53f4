/*
 * Wraps texture and colour calls of the kx3d engine and adds the extended data of .ktm materials
 * through functions looked up in Hostkit. Each lookup may yield null: the texture and colour
 * setters then do the engine part alone, while loading, updating or saving a material returns
 * kMissing. Colour loading runs from LoadColorOrDefault through LoadColorFromImageFile, which
 * passes .ktm files on to LoadColorMaterial and reads others as bitmaps. A material's extended
 * data travels between these calls as an opaque block value.
 */
#include "documents/QW_UTIL_materials.h"

#include "shell/HostkitImports.h"
#include "shell/QW_UTIL.h"

#include <kx3d/kx3d.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace tessaline::QW_UTIL {

namespace {
QByteArray Native(const QString& p) {
    return QFile::encodeName(p);
}
// The engine's colour and Hostkit's colour record share one 68-byte layout.
const HKIT_ColorRecord* Record(const KxColorInfo& info) {
    // A size mismatch stops the build, but reordered fields would still compile, so both structs
    // must be changed together.
    static_assert(sizeof(KxColorInfo) == sizeof(HKIT_ColorRecord));
    return reinterpret_cast<const HKIT_ColorRecord*>(&info);
}
constexpr int32_t kMissing = -1;
} // namespace

int32_t CreateTextureFromFile(const QString& path) {
    const int32_t texture = Kxi_CreateTexture(Native(path).constData());
    if (texture < 0)
        return texture;
    if (QW_UTIL::GetLowerExtension(path) == QLatin1String(".ktm")) {
        // The static keeps the first lookup for the life of the process; a null result is not
        // looked up again.
        if (static auto fn = HOSTKIT_FN(CreateKtmTextureExtendInfo); fn)
            fn(texture, Native(path).constData());
    }
    return texture;
}

int32_t SetTextureInfo(int32_t texture, int32_t method, int32_t direction, float hDiv, float vDiv,
                       int32_t modulation, int32_t reverse, float rotate) {
    const int32_t r =
        Kxi_SetTextureInfo(texture, method, direction, hDiv, vDiv, modulation, reverse, rotate);
    // The check is on the index passed in, not on the engine's result, so the extended data is
    // refreshed even if the engine call reports an error.
    if (texture >= 0) {
        if (static auto fn = HOSTKIT_FN(UpdateKtmTextureExtendInfo); fn)
            fn(texture);
    }
    return r;
}

int32_t SetColor(int32_t color, const KxColorInfo& info, const QString& name) {
    const int32_t r = Kxi_SetColor(color, &info, name.toUtf8().constData());
    if (color >= 0) {
        if (static auto fn = HOSTKIT_FN(UpdateKtmColorExtendInfo); fn)
            fn(color);
    }
    return r;
}

int32_t LoadColorMaterial(const QString& path, KxColorInfo& info, QString& name, intptr_t& block) {
    static auto fn = HOSTKIT_FN(LoadKtmColorExtendInfo);
    if (!fn)
        return kMissing;
    std::string text;
    // A block of -1 on entry means the caller wants no block: null is passed and the variable
    // keeps its value. The cast only undoes the const that Record added, as info itself is
    // writable.
    const int32_t r = fn(Native(path).constData(), const_cast<HKIT_ColorRecord*>(Record(info)),
                         &text, block == -1 ? nullptr : &block);
    // The name comes padded with zero bytes to its fixed length.
    name = QString::fromUtf8(text.c_str());
    return r;
}

int32_t LoadColorFromImageFile(const QString& path, KxColorInfo& info, QString& name,
                               intptr_t& block) {
    const QString ext = QW_UTIL::GetLowerExtension(path);
    if (ext.isEmpty())
        return -1;
    if (ext == QLatin1String(".ktm"))
        return LoadColorMaterial(path, info, name, block);
    // Bitmaps have no extended data, so block becomes 0 here, even if reading the size then fails.
    block = 0;
    int32_t w = 0, h = 0, bits = 0, length = 0;
    const int32_t r = Kxi_GetBmpSize(Native(path).constData(), &w, &h, &bits, &length);
    if (r != 0)
        return r;
    char buf[260] = {};
    Kxi_LoadColorFile(Native(path).constData(), length, &info, buf);
    // Ends the text even if all 260 bytes were filled, as fromUtf8 reads up to the first zero.
    buf[sizeof buf - 1] = '\0';
    name = QString::fromUtf8(buf);
    return 0;
}

bool LoadColorOrDefault(const QString& file, KxColorInfo& info, QString& name) {
    if (file.compare(QLatin1String("<Default>"), Qt::CaseInsensitive) == 0) {
        name = QStringLiteral("ﾃﾞﾌｫﾙﾄ色");
        // Clears the whole record first, so fields not set below keep nothing from the caller's
        // earlier colour.
        info = KxColorInfo{};
        for (int i = 0; i < 3; ++i) {
            info.ambient[i] = 0.8f;
            info.diffuse[i] = 0.8f;
            info.specular[i] = 0.2f;
            info.emission[i] = 0.0f;
        }
        info.opacity = 1.0f;
        info.refraction = 1.5f;
        info.reflection = 0.0f;
        info.highlight = 0.3f;
        info.mirrorFlag = 0;
        return true;
    }
    // Asks LoadColorMaterial for no block, since this function has no way to hand one back.
    intptr_t block = -1;
    return LoadColorFromImageFile(file, info, name, block) >= 0;
}

// The result is true even when the Hostkit function is absent, so it does not tell whether the
// block was applied.
bool SetColorMaterialInfo(int32_t color, intptr_t block) {
    if (static auto fn = HOSTKIT_FN(SetKtmColorExtendInfo); fn)
        fn(color, block);
    return true;
}

// Without the Hostkit function the answer is false, the same as for a comparison that returns 0.
bool CompareColorMaterial(intptr_t block, int32_t color) {
    static auto fn = HOSTKIT_FN(CompKtmColorExtendInfo);
    return fn && fn(block, color) != 0;
}

int32_t UpdateColorMaterialFile(intptr_t block, const KxColorInfo& info, const QString& name) {
    static auto fn = HOSTKIT_FN(KTMUpdateColorFile);
    const QByteArray text = name.toUtf8();
    // The call takes the address of a pointer, so the text needs a named variable; the byte array
    // behind it must live until the call returns.
    const char* textPointer = text.constData();
    return fn ? fn(block, Record(info), &textPointer) : kMissing;
}

int32_t SaveColorMaterialFile(const QString& path, const QString& name, intptr_t block,
                              const KxColorInfo& current) {
    const QFileInfo fi(path);
    // The bitmap twin gets a name of its own: a picture of the material's name beside it is
    // the user's and must survive the save.
    QTemporaryFile reserved(fi.path() + u'/' + fi.completeBaseName() + QStringLiteral(".XXXXXX.bmp"));
    if (!reserved.open())
        return kMissing;
    // For "wood/oak.v2.ktm" this is a name like "wood/oak.v2.AbCdEf.bmp", as only the last
    // extension is dropped.
    const QString twin = reserved.fileName();
    reserved.close();
    // QFile::copy does not overwrite an existing file, so the empty placeholder must go before the
    // copy can take its name.
    QFile::remove(twin);
    QFile::copy(path, twin);
    static auto fn = HOSTKIT_FN(KTMSaveColorFile);
    const QByteArray file = Native(path), text = name.toUtf8(), bitmap = Native(twin);
    const char *filePointer = file.constData(), *textPointer = text.constData(),
               *bitmapPointer = bitmap.constData();
    const int32_t r =
        fn ? fn(&filePointer, &textPointer, &bitmapPointer, Record(current), block) : kMissing;
    // Runs whether or not the save succeeded, so the twin lasts only as long as the call.
    QFile::remove(twin);
    return r;
}

} // namespace tessaline::QW_UTIL
