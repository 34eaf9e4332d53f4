/*
 * Passes a file dialog request to a function looked up by name in Dlgkit.dll at run time, and
 * answers 0 when there is nothing to call.
 */
#include "documents/CasarelOpenDialog.h"

#include <tlos/dynlib.h>

namespace tessaline::Dlgkit {

namespace {
using OpenDialogEx = int32_t (*)(char*, int32_t, const char*, const char*);

// A failed lookup is kept as well: after one miss each later call gets null without trying the
// library again.
OpenDialogEx Bind() {
    // Loaded once and kept for the life of the program, as the library binders do.
    static const OpenDialogEx fn = [] {
        platform::HMODULE module = platform::LoadLibrary("Dlgkit.dll");
        auto f = module ? platform::GetProc<OpenDialogEx>(module, "CasarelOpenDialogEx") : nullptr;
        if (!f)
            platform::OutputDebugString("Dlgkit.dll CasarelOpenDialogEx: " +
                                        platform::DynlibLastError());
        return f;
    }();
    return fn;
}
} // namespace

int32_t CasarelOpenDialogEx(char* buffer, int32_t capacity, const char* folder,
                            const char* productKey) {
    const OpenDialogEx fn = Bind();
    // The caller can't tell a missing library from a null buffer or a capacity below 1.
    if (!fn || !buffer || capacity <= 0)
        return 0;
    return fn(buffer, capacity, folder, productKey);
}

} // namespace tessaline::Dlgkit
