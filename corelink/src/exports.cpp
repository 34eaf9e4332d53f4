// The 35 exports. Each forwards to the library object; none lets an exception cross into its
// caller, which may be a program written against the C interface.
#include "CVD_Lib.h"
#include "mdRasControl.h"

#include <corelink/Corelink.h>
#include <corelink/ProxySettings.h>

#include <qtforms/CommonDialogs.h>
#include <tlos/dynlib.h>

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <exception>

using namespace corelink;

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

bool CanShowWindows() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

extern "C" {

int32_t VD_AddParts(const char* path) {
    return Guard("VD_AddParts", 0, [&] {
        CVD_Lib* lib = TheLibrary();
        return lib && path ? lib->AddParts(path) : 0;
    });
}

void VD_CountUp(const char*) {
    // least form: the popularity counts come with the online clients.
}

int32_t VD_EstOut(uint32_t) {
    // least form: the estimation output comes with the online clients; no request is sent.
    return 0;
}

int32_t VD_FindDB(const char* keyword, const char* folder, int32_t kind, int32_t dcFollows) {
    return Guard("VD_FindDB", 0, [&] {
        CVD_Lib* lib = TheLibrary();
        return lib ? lib->FindDB(Text(keyword), Text(folder), kind, dcFollows != 0) : 0;
    });
}

int32_t VD_FindDC(const char*, int32_t, int32_t) {
    return Guard("VD_FindDC", 0, [&] {
        // least form: offline, no data-center hits; the search's progress window ends here as
        // the data-center search would end it.
        if (CVD_Lib* lib = TheLibrary()) {
            lib->CloseTreeProgress();
            ClearHitList(lib->dataCenterHits);
        }
        return 0;
    });
}

void VD_GetAt(int32_t index, void*, char* fileName, char* folder, int32_t list) {
    Guard("VD_GetAt", 0, [&] {
        if (CVD_Lib* lib = TheLibrary())
            lib->GetAt(index, fileName, folder, list);
        return 0;
    });
}

static void EmptyAttributes(char* const* buffers) {
    for (int i = 0; i < 18; ++i)
        if (buffers[i])
            buffers[i][0] = '\0';
}

void VD_GetAttr(int32_t, char* a1, char* a2, char* a3, char* a4, char* a5, char* a6, char* a7,
                char* a8, char* a9, char* a10, char* a11, char* a12, char* a13, char* a14,
                char* a15, char* a16, char* a17, char* a18) {
    // least form: data-center attributes come with the online clients.
    char* const b[18] = {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18};
    EmptyAttributes(b);
}

void VD_GetAttrFit(int32_t, char* a1, char* a2, char* a3, char* a4, char* a5, char* a6, char* a7,
                   char* a8, char* a9, char* a10, char* a11, char* a12, char* a13, char* a14,
                   char* a15, char* a16, char* a17, char* a18) {
    // least form: as VD_GetAttr.
    char* const b[18] = {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18};
    EmptyAttributes(b);
}

void* VD_GetThumbnail(int32_t) {
    return nullptr; // least form: data-center thumbnails come with the online clients.
}

char* VD_GetThumbnailFile(int32_t) {
    return nullptr; // least form: as VD_GetThumbnail.
}

void* VD_GetThumbnailForVidivi(int32_t) {
    return nullptr; // least form: as VD_GetThumbnail.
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

int32_t VD_IsSavedFileDC(const char*) {
    return 0; // least form: result files are saved by the online clients.
}

int32_t VD_LoadFileDC(const char*) {
    return 0; // least form: as VD_IsSavedFileDC.
}

int32_t VD_LoadFileDCEx(const char*, int32_t, int32_t, const char*) {
    return 0; // least form: as VD_IsSavedFileDC.
}

int32_t VD_LoginAlbum(void) {
    return 0; // least form: offline, not logged in.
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

int32_t VD_MRGetZanPoint(int32_t, char*, char*, char*) {
    return 0; // least form: the rendering-service library is not loaded.
}

int32_t VD_MRLoginEx(char*) {
    return 1; // least form: as when the rendering-service library cannot be loaded.
}

int32_t VD_SaveFileDC(const char*) {
    return 0; // least form: no data-center result list to write.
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

int32_t VD_SelectFolder(uint32_t, char* path, const char* prompt, const char* caption,
                        const char* initialFolder) {
    return Guard("VD_SelectFolder", 0, [&] {
        if (!path)
            return 0;
        ui::CommonDialogRequest request;
        request.kind = ui::CommonDialogKind::Folder;
        request.title = QString::fromUtf8(caption && *caption ? caption : Text(prompt).c_str());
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

int32_t VD_UpdatePopularity(int32_t) {
    return 1; // least form: the popularity download comes with the online clients.
}

int32_t VD_UpdateStartUpDBAll(void) {
    Guard("VD_UpdateStartUpDBAll", 0, [&] {
        if (CVD_Lib* lib = TheLibrary())
            lib->UpdateWholeCatalogue(true, false, false);
        // least form: the popularity download follows here once the online clients exist.
        return 0;
    });
    return 1;
}

int32_t VD_UploadPopularity(void) {
    return 1; // least form: nothing counted, nothing to send.
}

} // extern "C"

TL_ORDINAL_TABLE(
    TL_ORDINAL(1, VD_AddParts), TL_ORDINAL(2, VD_CountUp), TL_ORDINAL(3, VD_EstOut),
    TL_ORDINAL(4, VD_FindDB), TL_ORDINAL(5, VD_FindDC), TL_ORDINAL(6, VD_GetAt),
    TL_ORDINAL(7, VD_GetAttr), TL_ORDINAL(8, VD_GetAttrFit), TL_ORDINAL(9, VD_GetThumbnail),
    TL_ORDINAL(10, VD_GetThumbnailFile), TL_ORDINAL(11, VD_GetThumbnailForVidivi),
    TL_ORDINAL(12, VD_Init), TL_ORDINAL(13, VD_InitEx), TL_ORDINAL(14, VD_IsSavedFileDC),
    TL_ORDINAL(15, VD_LoadFileDC), TL_ORDINAL(16, VD_LoadFileDCEx), TL_ORDINAL(17, VD_LoginAlbum),
    TL_ORDINAL(18, VD_CRProxyData), TL_ORDINAL(19, VD_CRProxySet),
    TL_ORDINAL(20, VD_MRGetZanPoint), TL_ORDINAL(21, VD_MRLoginEx), TL_ORDINAL(22, VD_SaveFileDC),
    TL_ORDINAL(23, VD_SelectDB), TL_ORDINAL(24, VD_SelectDB_F), TL_ORDINAL(25, VD_SelectFile),
    TL_ORDINAL(26, VD_SelectFolder), TL_ORDINAL(27, VD_SetParent), TL_ORDINAL(28, VD_Terminate),
    TL_ORDINAL(29, VD_UpdateChanger), TL_ORDINAL(30, VD_UpdateDB),
    TL_ORDINAL(31, VD_UpdateDBAll), TL_ORDINAL(32, VD_UpdateDBAllForDev),
    TL_ORDINAL(33, VD_UpdatePopularity), TL_ORDINAL(34, VD_UpdateStartUpDBAll),
    TL_ORDINAL(35, VD_UploadPopularity));
