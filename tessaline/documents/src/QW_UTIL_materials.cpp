#include "documents/QW_UTIL_materials.h"

#include "shell/QW_UTIL.h"

#include <kx3d/kx3d.h>
#include <tlos/paths.h>

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace tessaline::QW_UTIL {

namespace {
void* HostLibrary() {
    static void* handle = [] {
        const std::string path = platform::JoinPath(platform::LibraryDir(), "libhostkit.so");
        return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    }();
    return handle;
}
template <typename Fn> Fn Bind(const char* name) {
    void* lib = HostLibrary();
    return lib ? reinterpret_cast<Fn>(dlsym(lib, name)) : nullptr;
}
QByteArray Native(const QString& p) {
    return QFile::encodeName(p);
}
constexpr int32_t kMissing = -1;
} // namespace

int32_t CreateTextureFromFile(const QString& path) {
    const int32_t texture = Kxi_CreateTexture(Native(path).constData());
    if (texture < 0)
        return texture;
    if (QW_UTIL::GetLowerExtension(path) == QLatin1String(".ktm")) {
        using Fn = int32_t (*)(int32_t, const char*);
        if (static Fn fn = Bind<Fn>("CreateKtmTextureExtendInfo"); fn)
            fn(texture, Native(path).constData());
    }
    return texture;
}

int32_t SetTextureInfo(int32_t texture, int32_t method, int32_t direction, float hDiv, float vDiv,
                       int32_t modulation, int32_t reverse, float rotate) {
    const int32_t r =
        Kxi_SetTextureInfo(texture, method, direction, hDiv, vDiv, modulation, reverse, rotate);
    if (texture >= 0) {
        using Fn = int32_t (*)(int32_t);
        if (static Fn fn = Bind<Fn>("UpdateKtmTextureExtendInfo"); fn)
            fn(texture);
    }
    return r;
}

int32_t SetColor(int32_t color, const KxColorInfo& info, const QString& name) {
    const int32_t r = Kxi_SetColor(color, &info, name.toUtf8().constData());
    if (color >= 0) {
        using Fn = int32_t (*)(int32_t);
        if (static Fn fn = Bind<Fn>("UpdateKtmColorExtendInfo"); fn)
            fn(color);
    }
    return r;
}

int32_t LoadColorMaterial(const QString& path, KxColorInfo& info, QString& name, intptr_t& block) {
    using Fn = int32_t (*)(const char*, KxColorInfo*, char*, intptr_t*);
    static Fn fn = Bind<Fn>("LoadKtmColorExtendInfo");
    if (!fn)
        return kMissing;
    char buf[260] = {};
    const int32_t r = fn(Native(path).constData(), &info, buf, block == -1 ? nullptr : &block);
    buf[sizeof buf - 1] = '\0';
    name = QString::fromUtf8(buf);
    return r;
}

int32_t LoadColorFromImageFile(const QString& path, KxColorInfo& info, QString& name,
                               intptr_t& block) {
    const QString ext = QW_UTIL::GetLowerExtension(path);
    if (ext.isEmpty())
        return -1;
    if (ext == QLatin1String(".ktm"))
        return LoadColorMaterial(path, info, name, block);
    block = 0;
    int32_t w = 0, h = 0, bits = 0, length = 0;
    const int32_t r = Kxi_GetBmpSize(Native(path).constData(), &w, &h, &bits, &length);
    if (r != 0)
        return r;
    char buf[260] = {};
    Kxi_LoadColorFile(Native(path).constData(), length, &info, buf);
    buf[sizeof buf - 1] = '\0';
    name = QString::fromUtf8(buf);
    return 0;
}

bool LoadColorOrDefault(const QString& file, KxColorInfo& info, QString& name) {
    if (file.compare(QLatin1String("<Default>"), Qt::CaseInsensitive) == 0) {
        name = QStringLiteral("ﾃﾞﾌｫﾙﾄ色");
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
    intptr_t block = -1;
    return LoadColorFromImageFile(file, info, name, block) >= 0;
}

bool SetColorMaterialInfo(int32_t color, intptr_t block) {
    using Fn = int32_t (*)(int32_t, intptr_t);
    if (static Fn fn = Bind<Fn>("SetKtmColorExtendInfo"); fn)
        fn(color, block);
    return true;
}

bool CompareColorMaterial(intptr_t block, int32_t color) {
    using Fn = int32_t (*)(intptr_t, int32_t);
    static Fn fn = Bind<Fn>("CompKtmColorExtendInfo");
    return fn && fn(block, color) != 0;
}

int32_t UpdateColorMaterialFile(intptr_t block, const KxColorInfo& info, const QString& name) {
    using Fn = int32_t (*)(intptr_t, const KxColorInfo*, const char*);
    static Fn fn = Bind<Fn>("KTMUpdateColorFile");
    return fn ? fn(block, &info, name.toUtf8().constData()) : kMissing;
}

int32_t SaveColorMaterialFile(const QString& path, const QString& name, intptr_t block,
                              const KxColorInfo& current) {
    const QFileInfo fi(path);
    const QString twin = fi.path() + u'/' + fi.completeBaseName() + QStringLiteral(".bmp");
    QFile::remove(twin);
    QFile::copy(path, twin);
    using Fn = int32_t (*)(const char*, const char*, const char*, const KxColorInfo*, intptr_t);
    static Fn fn = Bind<Fn>("KTMSaveColorFile");
    const int32_t r = fn ? fn(Native(path).constData(), name.toUtf8().constData(),
                              Native(twin).constData(), &current, block)
                         : kMissing;
    QFile::remove(twin);
    return r;
}

} // namespace tessaline::QW_UTIL
