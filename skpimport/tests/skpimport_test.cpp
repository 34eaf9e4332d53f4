// Skpimport through the loader, as the main program binds it by name.
#include "skpimport/skpimport.h"

#include "tltest/sandbox.h"

#include <kx3d/kx3d.h>
#include <qtforms/RunModal.h>
#include <tlos/atomic_file.h>
#include <tlos/dynlib.h>

#include <QCoreApplication>
#include <QDialog>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using Fn = int32_t (*)(uint32_t, int32_t, int32_t, const char*, const char*, const char*,
                       const char*, int32_t, int32_t*);

// Fixture for tests that call the importer through a pointer looked up at run time. Each test gets
// a fresh Kxi session with one child part to load into, and paths under the sandbox directory for
// the texture folder and the script.
class Skpimport : public ::testing::Test {
protected:
    // Order matters: the entry point is looked up only in a loaded library, and the part is
    // created only after Kxi_Initialize succeeds. A failed ASSERT ends SetUp, and the test body is
    // then skipped.
    void SetUp() override {
        lib = platform::LoadLibrary("Skpimport.dll");
        ASSERT_NE(lib, nullptr) << platform::DynlibLastError();
        run = platform::GetProc<Fn>(lib, "S2K_ProgressDoModal");
        ASSERT_NE(run, nullptr);
        ASSERT_EQ(Kxi_Initialize(), 0);
        part = Kxi_CreateChildParts(Kxi_GetTopPartsIndex());
        dir = tltest::SandboxDir();
        folder = dir + "/textures";
        script = dir + "/model.qws";
    }
    void TearDown() override {
        unsetenv("TL_SKP_READER");
        Kxi_Terminate();
        if (lib)
            platform::FreeLibrary(lib);
    }
    void UseStandIn() {
        setenv("TL_SKP_READER",
               (QCoreApplication::applicationDirPath() + "/libskpreader_standin.so").toUtf8(), 1);
    }
    std::string Model(const char* text) {
        const std::string path = dir + "/model.skp";
        platform::WriteFileAtomic(path, text);
        return path;
    }
    // The -1 written first is neither expected flag value, so a later 0 or 1 shows that the call
    // itself set it.
    int32_t Import(const std::string& skp, int32_t target, int32_t& cancelled) {
        cancelled = -1;
        return run(0, 10, 20, "SketchUpファイルの読み込み", skp.c_str(), folder.c_str(),
                   script.c_str(), target, &cancelled);
    }

    platform::HMODULE lib = nullptr;
    Fn run = nullptr;
    int32_t part = 0;
    std::string dir, folder, script;
};

// The progress dialog runs until the worker ends it.
int WaitForTheWorker(QDialog& d) {
    // Handles events in slices of at most 20 ms; without them the dialog could not react and the
    // loop would not end.
    while (d.isVisible())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return d.result();
}

TEST_F(Skpimport, PathsAndTheMissingReader) {
    int32_t cancelled = 0;
    EXPECT_EQ(Import(dir + "/none.skp", part, cancelled), skpimport::kS2KBadPath);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(Import(Model("model"), part, cancelled), skpimport::kS2KNoReader);
    UseStandIn();
    // Installed only now, because the two imports above are expected to fail without needing a
    // dialog run.
    ui::ScopedModalRunner runner(WaitForTheWorker);
    EXPECT_EQ(Import(Model("BAD"), part, cancelled), skpimport::kS2KBadPath);
    EXPECT_FALSE(fs::exists(script));
}

TEST_F(Skpimport, TheStandInModelLoadsIntoThePartWithItsTextures) {
    UseStandIn();
    ui::ScopedModalRunner runner(WaitForTheWorker);
    int32_t cancelled = -1;
    ASSERT_EQ(Import(Model("cube"), part, cancelled), skpimport::kS2KOk);
    EXPECT_EQ(cancelled, 0);
    const int32_t model = Kxi_GetPartsModelIndex(part);
    EXPECT_EQ(Kxi_GetShapeNum(model), 2); // one mesh per material
    int pngs = 0;
    for (const auto& e : fs::directory_iterator(folder)) {
        ++pngs;
        QImage img(QString::fromStdString(e.path().string()));
        EXPECT_EQ(img.size(), QSize(1, 1)) << e.path();
    }
    // Three faces share the one textured material and the red one has no image, so a single PNG is
    // expected, not three.
    EXPECT_EQ(pngs, 1);

    // A part that does not exist takes no script.
    EXPECT_EQ(Import(Model("cube"), 99999, cancelled), skpimport::kS2KLoadFailed);
}

TEST_F(Skpimport, CancelStopsTheWorkerAndLeavesNoScript) {
    UseStandIn();
    // Six slow faces take about 6 * 50 = 300 ms, so closing after at most 30 ms of events should
    // find the worker still busy.
    ui::ScopedModalRunner runner([](QDialog& d) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 30);
        d.done(2);
        return 2;
    });
    int32_t cancelled = 0;
    EXPECT_EQ(Import(Model("cube SLOW"), part, cancelled), skpimport::kS2KCancelled);
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(fs::exists(script));
    EXPECT_LE(Kxi_GetShapeNum(Kxi_GetPartsModelIndex(part)), 0); // nothing loaded
}

} // namespace
