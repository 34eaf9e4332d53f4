// The polygon plug-in's parameter file (.b3d): a new document, then the file read into it.
#include "support.h"

#include "polyplugapp/CPolyplugApp.h"
#include "polyplugapp/CPolyplugDoc.h"

#include <classlib/archive.h>

#include <QApplication>

#include <cstdlib>
#include <exception>

namespace {

polyplug::app::CPolyplugApp* g_app = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    tlfuzz::Start();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication qapp(*argc, *argv);
    QApplication::setQuitOnLastWindowClosed(false);
    static polyplug::app::CPolyplugApp app;
    if (!app.CreateMainWindow())
        std::abort();
    g_app = &app;
    app.OnFileNew();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes = tlfuzz::Bytes(data, size); // the archive reads it in place
    try {
        classlib::CArchive ar(bytes);
        g_app->Document()->Serialize(ar);
    } catch (const std::exception&) {
    }
    // The next document starts from what this one left (its extent sets the scroll range), so
    // whatever the file put there is met within this input's run.
    g_app->OnFileNew();
    return 0;
}
