// The 35 exports. Each forwards to the library object; none lets an exception cross into its
// caller, which may be a program written against the C interface.
#include "CVD_Lib.h"
#include "mdAlbumAccess.h"
#include "mdRasControl.h"

#include <corelink/Corelink.h>
#include <corelink/ProxySettings.h>
#include <corelink/image.h>

#include <msglayer/window_ref.h>
#include <qtforms/CommonDialogs.h>
#include <tlos/dynlib.h>

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

using namespace corelink;
using platform::GetProc;

namespace {

template <class F, class R> R Guard(const char* place, R fallback, F&& f) {
    try {
        return f();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Corelink %s: %s\n", place, e.what());
    } catch (...) {
        std::fprintf(stderr, "Corelink %s: unexpected failure\n", place);
    }
    return fallback;
}

std::string Text(const char* s) {
    return s ? s : "";
}

void Fill(char* buf, const std::string& text, std::size_t capacity) {
    if (!buf)
        return;
    const std::size_t n = std::min(text.size(), capacity - 1);
    std::memcpy(buf, text.data(), n);
    buf[n] = '\0';
}

} // namespace

extern "C" {

int32_t VD_AddParts(const char* path) {
    return Guard("VD_AddParts", 0, [&] {
        CVD_Lib* lib = TheLibrary();
        return lib && path ? lib->AddParts(path) : 0;
    });
}

void VD_CountUp(const char* path) {
    Guard("VD_CountUp", 0, [&] {
        if (CVD_Lib* lib = TheLibrary(); lib && path)
            lib->CountUp(path);
        return 0;
    });
}

int32_t VD_EstOut(uint32_t owner) {
    return Guard("VD_EstOut", 0, [&] {
        CVD_Lib* lib = TheLibrary();
        return lib && CanShowWindows() ? lib->EstOut(owner) : 0;
    });
}

int32_t VD_FindDB(const char* keyword, const char* folder, int32_t kind, int32_t dcFollows) {
    return Guard("VD_FindDB", 0, [&] {
        CVD_Lib* lib = TheLibrary();
        return lib ? lib->FindDB(Text(keyword), Text(folder), kind, dcFollows != 0) : 0;
    });
}

int32_t VD_FindDC(const char* keyword, int32_t layer, int32_t kind) {
    return Guard("VD_FindDC", 0, [&] {
        CVD_Lib* lib = TheLibrary();
        return lib ? lib->FindDC(Text(keyword), layer, kind) : 0;
    });
}

void VD_GetAt(int32_t index, void*, char* fileName, char* folder, int32_t list) {
    Guard("VD_GetAt", 0, [&] {
        if (CVD_Lib* lib = TheLibrary())
            lib->GetAt(index, fileName, folder, list);
        return 0;
    });
}

// Longest text each buffer of VD_GetAttr keeps, in bytes.
constexpr std::size_t kAttributeLimits[18] = {511, 511, 1329, 95, 95, 95, 95,  95, 31,
                                              95,  95,  95,   95, 47, 47, 287, 79, 259};

static void CopyAttributes(int32_t index, bool folded, char* const* buffers) {
    CVD_Lib* lib = TheLibrary();
    if (!lib)
        return;
    if (folded) {
        index = lib->FoldedPosition(index);
        if (index < 0)
            return;
    }
    std::array<std::string, 18> record;
    if (!lib->Attributes(index, record))
        return;
    for (int i = 0; i < 18; ++i)
        if (buffers[i])
            Fill(buffers[i], record[std::size_t(i)], kAttributeLimits[i] + 1);
}

void VD_GetAttr(int32_t index, char* a1, char* a2, char* a3, char* a4, char* a5, char* a6, char* a7,
                char* a8, char* a9, char* a10, char* a11, char* a12, char* a13, char* a14,
                char* a15, char* a16, char* a17, char* a18) {
    Guard("VD_GetAttr", 0, [&] {
        char* const b[18] = {a1,  a2,  a3,  a4,  a5,  a6,  a7,  a8,  a9,
                             a10, a11, a12, a13, a14, a15, a16, a17, a18};
        CopyAttributes(index, false, b);
        return 0;
    });
}

void VD_GetAttrFit(int32_t index, char* a1, char* a2, char* a3, char* a4, char* a5, char* a6,
                   char* a7, char* a8, char* a9, char* a10, char* a11, char* a12, char* a13,
                   char* a14, char* a15, char* a16, char* a17, char* a18) {
    Guard("VD_GetAttrFit", 0, [&] {
        char* const b[18] = {a1,  a2,  a3,  a4,  a5,  a6,  a7,  a8,  a9,
                             a10, a11, a12, a13, a14, a15, a16, a17, a18};
        CopyAttributes(index, true, b);
        return 0;
    });
}

void* VD_GetThumbnail(int32_t index) {
    return Guard("VD_GetThumbnail", static_cast<void*>(nullptr), [&]() -> void* {
        CVD_Lib* lib = TheLibrary();
        return lib ? static_cast<CImage*>(lib->Thumbnail(index, false)) : nullptr;
    });
}

char* VD_GetThumbnailFile(int32_t index) {
    return Guard("VD_GetThumbnailFile", static_cast<char*>(nullptr), [&]() -> char* {
        CVD_Lib* lib = TheLibrary();
        const std::string path = lib ? lib->ThumbnailFile(index) : std::string();
        if (path.empty())
            return nullptr;
        char* out = static_cast<char*>(std::malloc(path.size() + 1));
        if (out)
            std::memcpy(out, path.c_str(), path.size() + 1);
        return out;
    });
}

void* VD_GetThumbnailForVidivi(int32_t index) {
    return Guard("VD_GetThumbnailForVidivi", static_cast<void*>(nullptr), [&]() -> void* {
        CVD_Lib* lib = TheLibrary();
        return lib ? static_cast<CImage*>(lib->Thumbnail(index, true)) : nullptr;
    });
}

void VD_InitEx(const char* product, const char* databasePath, uint32_t parent,
               const char* productKey) {
    Guard("VD_InitEx", 0, [&] {
        if (TheLibrary())
            return 0;
        auto lib = std::make_unique<CVD_Lib>();
        lib->Initialise(product, databasePath, parent, productKey);
        TheLibrary() = lib.release();
        return 0;
    });
}

void VD_Init(const char* product, const char* databasePath, uint32_t parent) {
    VD_InitEx(product, databasePath, parent, nullptr);
}

int32_t VD_IsSavedFileDC(const char* path) {
    CVD_Lib* lib = TheLibrary();
    if (!lib || !path)
        return 0;
    const auto& saved = lib->savedResultFiles;
    return std::find(saved.begin(), saved.end(), std::string(path)) != saved.end() ? 1 : 0;
}

int32_t VD_LoadFileDC(const char* path) {
    return Guard("VD_LoadFileDC", 0, [&] {
        CVD_Lib* lib = TheLibrary();
        return lib && path ? lib->LoadFileDC(path) : 0;
    });
}

int32_t VD_LoadFileDCEx(const char* path, int32_t kind, int32_t popularityOrder,
                        const char* style) {
    return Guard("VD_LoadFileDCEx", 0, [&] {
        CVD_Lib* lib = TheLibrary();
        return lib ? lib->LoadFileDCEx(Text(path), kind, popularityOrder != 0, Text(style)) : 0;
    });
}

int32_t VD_LoginAlbum(void) {
    return Guard("VD_LoginAlbum", 0, [&] {
        CVD_Lib* lib = TheLibrary();
        if (!lib || !CanShowWindows())
            return 0;
        return LoginAlbum(lib->productKey, lib->parent, lib->ParentWidget());
    });
}

int32_t VD_CRProxyData(int32_t secure, char* server, char* user, char* password) {
    return Guard("VD_CRProxyData", 0, [&] {
        ProxySettings settings;
        settings.Load();
        if (!settings.InUse())
            return 0;
        std::string p, u, w;
        if (secure)
            settings.GetSecure(p, u, w);
        else
            settings.GetHttp(p, u, w);
        Fill(server, p, VD_PROXY_BUFFER);
        Fill(user, u, VD_PROXY_BUFFER);
        Fill(password, w, VD_PROXY_BUFFER);
        return 1;
    });
}

int32_t VD_CRProxySet(void) {
    return Guard("VD_CRProxySet", int32_t(classlib::IDCANCEL), [&] {
        if (!CanShowWindows())
            return int32_t(classlib::IDCANCEL);
        mdRasControl dialog;
        return int32_t(dialog.DoModal());
    });
}

int32_t VD_MRGetZanPoint(int32_t pixels, char* remaining, char* thisRender, char* message) {
    return Guard("VD_MRGetZanPoint", 0, [&] {
        CVD_Lib* lib = TheLibrary();
        if (!lib || !lib->renderLibrary)
            return 0;
        auto f = GetProc<int32_t (*)(uint32_t, char*, char*, char*)>(lib->renderLibrary,
                                                                     "PRSMR_MRGetZanPoint");
        return f ? f(uint32_t(pixels), remaining, thisRender, message) : 0;
    });
}

int32_t VD_MRLoginEx(char* loginKey) {
    return Guard("VD_MRLoginEx", 0, [&] {
        CVD_Lib* lib = TheLibrary();
        return lib ? lib->LoginRenderService(loginKey) : 0;
    });
}

int32_t VD_SaveFileDC(const char* path) {
    return Guard("VD_SaveFileDC", 0, [&] {
        CVD_Lib* lib = TheLibrary();
        return lib && path ? lib->SaveFileDC(path) : 0;
    });
}

int32_t VD_SelectDB(const char* category, const char* subcategory, int32_t kind,
                    int32_t popularityOrder, const char* style) {
    return Guard("VD_SelectDB", 0, [&] {
        CVD_Lib* lib = TheLibrary();
        return lib ? lib->SelectDB(Text(category), Text(subcategory), kind, popularityOrder != 0,
                                   Text(style))
                   : 0;
    });
}

int32_t VD_SelectDB_F(const char* folder, int32_t kind, int32_t popularityOrder,
                      const char* style) {
    return VD_SelectDB(folder, "FolderPath", kind, popularityOrder, style);
}

int32_t VD_SelectFile(const char* listPath, int32_t kind, int32_t popularityOrder,
                      const char* style) {
    return Guard("VD_SelectFile", 0, [&] {
        CVD_Lib* lib = TheLibrary();
        return lib ? lib->SelectFile(Text(listPath), kind, popularityOrder != 0, Text(style)) : 0;
    });
}

int32_t VD_SelectFolder(uint32_t owner, char* path, const char* prompt, const char* caption,
                        const char* initialFolder) {
    return Guard("VD_SelectFolder", 0, [&] {
        if (!path)
            return 0;
        ui::CommonDialogRequest request;
        request.kind = ui::CommonDialogKind::Folder;
        // The browser belongs to the caller's window when that window is one of this process's.
        request.owner =
            qobject_cast<QWidget*>(platform::LocalWindowTarget(platform::WindowRef(owner)));
        request.title = QString::fromUtf8(Text(caption).c_str());
        request.prompt = QString::fromUtf8(Text(prompt).c_str());
        request.initialDir = QString::fromUtf8(Text(initialFolder).c_str());
        request.fileName = request.initialDir;
        const ui::CommonDialogReply reply = ui::ShowCommonDialog(request);
        if (!reply.accepted || reply.paths.isEmpty())
            return 0;
        const std::string chosen = reply.paths.front().toStdString();
        if (chosen.size() >= 260)
            return 0;
        Fill(path, chosen, 260);
        return 1;
    });
}

int32_t VD_SetParent(uint32_t parent) {
    CVD_Lib* lib = TheLibrary();
    if (!lib)
        return 0;
    lib->parent = parent;
    return 1;
}

void VD_Terminate(void) {
    Guard("VD_Terminate", 0, [&] {
        CVD_Lib* lib = TheLibrary();
        TheLibrary() = nullptr;
        delete lib;
        return 0;
    });
}

int32_t VD_UpdateChanger(void) {
    return 1;
}

int32_t VD_UpdateDB(const char* folder, int32_t kind) {
    return Guard("VD_UpdateDB", 0, [&] {
        CVD_Lib* lib = TheLibrary();
        return lib ? lib->UpdateCatalogue(Text(folder), kind) : 0;
    });
}

int32_t VD_UpdateDBAll(int32_t showProgress) {
    return Guard("VD_UpdateDBAll", 0, [&] {
        CVD_Lib* lib = TheLibrary();
        return lib ? lib->UpdateWholeCatalogue(showProgress != 0, true, false) : 1;
    });
}

int32_t VD_UpdateDBAllForDev(int32_t showProgress) {
    return Guard("VD_UpdateDBAllForDev", 0, [&] {
        CVD_Lib* lib = TheLibrary();
        return lib ? lib->UpdateWholeCatalogue(showProgress != 0, true, true) : 1;
    });
}

int32_t VD_UpdatePopularity(int32_t showProgress) {
    return Guard("VD_UpdatePopularity", 0, [&] {
        CVD_Lib* lib = TheLibrary();
        return lib ? lib->UpdatePopularity(showProgress != 0, true) : 1;
    });
}

int32_t VD_UpdateStartUpDBAll(void) {
    Guard("VD_UpdateStartUpDBAll", 0, [&] {
        if (CVD_Lib* lib = TheLibrary()) {
            lib->UpdateWholeCatalogue(true, false, false);
            lib->UpdatePopularity(true, false);
        }
        return 0;
    });
    return 1;
}

int32_t VD_UploadPopularity(void) {
    return Guard("VD_UploadPopularity", 0, [&] {
        CVD_Lib* lib = TheLibrary();
        return lib ? lib->UploadPopularity() : 1;
    });
}

} // extern "C"

TL_ORDINAL_TABLE(
    TL_ORDINAL(1, VD_AddParts), TL_ORDINAL(2, VD_CountUp), TL_ORDINAL(3, VD_EstOut),
    TL_ORDINAL(4, VD_FindDB), TL_ORDINAL(5, VD_FindDC), TL_ORDINAL(6, VD_GetAt),
    TL_ORDINAL(7, VD_GetAttr), TL_ORDINAL(8, VD_GetAttrFit), TL_ORDINAL(9, VD_GetThumbnail),
    TL_ORDINAL(10, VD_GetThumbnailFile), TL_ORDINAL(11, VD_GetThumbnailForVidivi),
    TL_ORDINAL(12, VD_Init), TL_ORDINAL(13, VD_InitEx), TL_ORDINAL(14, VD_IsSavedFileDC),
    TL_ORDINAL(15, VD_LoadFileDC), TL_ORDINAL(16, VD_LoadFileDCEx), TL_ORDINAL(17, VD_LoginAlbum),
    TL_ORDINAL(18, VD_CRProxyData), TL_ORDINAL(19, VD_CRProxySet), TL_ORDINAL(20, VD_MRGetZanPoint),
    TL_ORDINAL(21, VD_MRLoginEx), TL_ORDINAL(22, VD_SaveFileDC), TL_ORDINAL(23, VD_SelectDB),
    TL_ORDINAL(24, VD_SelectDB_F), TL_ORDINAL(25, VD_SelectFile), TL_ORDINAL(26, VD_SelectFolder),
    TL_ORDINAL(27, VD_SetParent), TL_ORDINAL(28, VD_Terminate), TL_ORDINAL(29, VD_UpdateChanger),
    TL_ORDINAL(30, VD_UpdateDB), TL_ORDINAL(31, VD_UpdateDBAll),
    TL_ORDINAL(32, VD_UpdateDBAllForDev), TL_ORDINAL(33, VD_UpdatePopularity),
    TL_ORDINAL(34, VD_UpdateStartUpDBAll), TL_ORDINAL(35, VD_UploadPopularity));
