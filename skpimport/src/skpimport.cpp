/*
 * Turns a SketchUp file into a scene script behind a modal progress dialog and loads the script
 * into a part. The exported function checks its arguments, loads the reader library and starts a
 * worker that runs Convert, which takes the materials first and the faces after them. The worker
 * reaches the dialog only through messages queued for the calling thread, and the two share an
 * atomic cancel flag and an atomic result. The worker must be joined before the reader is
 * unloaded, and the script is loaded only after that.
 */
#include "skpimport/skpimport.h"
#include "skpimport/SkpReader.h"

#include <kx3d/kx3d.h>
#include <qtforms/RunModal.h>
#include <scriptobj/QWEntries.h>
#include <scriptobj/QWFrame.h>
#include <scriptobj/QWScene.h>
#include <scriptobj/QWShapes.h>
#include <tlos/acp.h>
#include <tlos/atomic_file.h>
#include <tlos/dynlib.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMetaObject>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <thread>

namespace skpimport {

namespace {

namespace fs = std::filesystem;

// Ends with 1 when the worker reports that it has finished and with 2 from the button. Closing the
// window another way gives neither, and the caller treats whatever is not 1 as a cancel.
class CS2KProgressDialog : public QDialog {
public:
    explicit CS2KProgressDialog(const QString& caption) {
        setObjectName("CS2KProgressDialog");
        setWindowTitle(caption);
        auto* l = new QVBoxLayout(this);
        auto* text = new QLabel("SketchUpファイルを変換しています...", this);
        l->addWidget(text);
        bar = new QProgressBar(this);
        bar->setObjectName("progress");
        bar->setRange(0, 100);
        l->addWidget(bar);
        auto* cancel = new QPushButton("キャンセル", this);
        cancel->setObjectName("2");
        l->addWidget(cancel);
        connect(cancel, &QPushButton::clicked, this, [this] { done(2); });
    }
    QProgressBar* bar;
};

// The reader file: TL_SKP_READER when set (tests name their stand-in), else the vendor's name.
std::string ReaderName() {
    const char* over = std::getenv("TL_SKP_READER");
    // A variable that is set but empty counts as not set.
    return over && *over ? over : "SketchUpReader.dll";
}

// Material 7 named "Wood/Oak" becomes "007_Wood_Oak.png". The index keeps materials with equal
// names from overwriting each other's files. The cast to unsigned matters: where char is signed,
// the bytes of UTF-8 letters are negative and would be replaced as control characters.
std::string SafeFileName(std::string name, int index) {
    for (char& c : name)
        if (c == '/' || c == '\\' || c == ':' || c == '\0' || static_cast<unsigned char>(c) < 0x20)
            c = '_';
    if (name.empty() || name == "." || name == "..")
        name = "texture";
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%03d_", index);
    return prefix + name + ".png";
}

// The conversion on the worker: the reader's model into a scene script. 0 or a failure code.
int32_t Convert(const SkpSceneReader& r, const std::string& skp, const std::string& folder,
                const std::string& script, std::atomic<bool>& cancel,
                const std::function<void(int)>& progress) {
    const int32_t model = r.open(skp.c_str());
    if (model < 0)
        return kS2KBadPath;
    // Closes the model on each way out below, early returns and exceptions included. It is created
    // only once open has succeeded, since a failed open leaves no handle to close.
    struct Closer {
        const SkpSceneReader& r;
        int32_t m;
        ~Closer() { r.close(m); }
    } closer{r, model};
    scriptobj::QWScene scene;
    scene.SetUnit(0);
    scriptobj::QWFrame part;
    const int32_t nm = r.materialCount(model);
    // Entry i belongs to the reader's material i, because each pass of the loop adds one entry or
    // gives up. Textures and colours are numbered separately by the scene, so the flag is needed
    // to tell which list the index is for.
    std::vector<std::pair<bool, int16_t>> materialRef; // texture?, index
    std::error_code ec;
    // The error is not looked at here; if the folder cannot be used, writing the first texture
    // fails and ends the conversion.
    fs::create_directories(folder, ec);
    for (int32_t i = 0; i < nm; ++i) {
        SkpMaterial m{};
        if (r.material(model, i, &m) != 0)
            return kS2KConvertFailed;
        const std::string name = m.name ? m.name : "";
        const std::string encoded = acp::Encode(name);
        if (m.png && m.pngSize > 0) {
            const std::string file = SafeFileName(name, i);
            if (!platform::WriteFileAtomic(folder + "/" + file,
                                           std::string(reinterpret_cast<const char*>(m.png),
                                                       static_cast<std::size_t>(m.pngSize))))
                return kS2KConvertFailed;
            scriptobj::QWTexture t;
            t.SetName(encoded.c_str());
            // The script names the image without its folder and in its own encoding, while the
            // file on disk keeps the UTF-8 name.
            t.imageFile.SetText(acp::Encode(file).c_str());
            materialRef.push_back({true, static_cast<int16_t>(scene.AddTexture(t))});
        } else {
            scriptobj::QWMaterial c;
            c.SetName(encoded.c_str());
            // Red is in the lowest byte: 0x000080FF gives 1.0 red, 128 / 255 = 0.502 green and no
            // blue.
            c.color.diffuse[0] = (m.color & 0xFF) / 255.0f;
            c.color.diffuse[1] = ((m.color >> 8) & 0xFF) / 255.0f;
            c.color.diffuse[2] = ((m.color >> 16) & 0xFF) / 255.0f;
            materialRef.push_back({false, static_cast<int16_t>(scene.AddColor(c))});
        }
    }
    // One mesh per material, split where the script's vertex limit would be passed.
    std::map<int32_t, std::unique_ptr<scriptobj::QWMesh>> meshes;
    // Moves what a material has gathered into the part and empties the mesh, which stays in the
    // map for further faces. Material -1, or an index outside the list, gets neither texture nor
    // colour.
    auto flush = [&](int32_t material) {
        auto it = meshes.find(material);
        if (it == meshes.end() || it->second->vertices.empty())
            return;
        scriptobj::QWMesh& mesh = *it->second;
        if (material >= 0 && material < static_cast<int32_t>(materialRef.size())) {
            if (materialRef[static_cast<std::size_t>(material)].first)
                mesh.SetTextureIndex(materialRef[static_cast<std::size_t>(material)].second);
            else
                mesh.SetColorIndex(materialRef[static_cast<std::size_t>(material)].second);
        }
        part.AddShape(mesh);
        mesh.Clear();
    };
    const int32_t nf = r.faceCount(model);
    for (int32_t i = 0; i < nf; ++i) {
        // The flag is checked once per face, so a cancel while textures are being written takes
        // effect when the faces begin.
        if (cancel)
            return kS2KCancelled;
        SkpFace f{};
        if (r.face(model, i, &f) != 0 || f.count < 3 || !f.xyz)
            return kS2KConvertFailed;
        auto& slot = meshes[f.material];
        if (!slot)
            slot = std::make_unique<scriptobj::QWMesh>();
        // Tested before the face is added, so that a face is never split between two meshes. The
        // slot stays valid because flush neither adds nor removes map entries.
        if (slot->vertices.size() + static_cast<std::size_t>(f.count) > scriptobj::kMaxMeshVertices)
            flush(f.material);
        std::vector<uint16_t> idx;
        for (int32_t k = 0; k < f.count; ++k) {
            idx.push_back(static_cast<uint16_t>(
                slot->AddVertex(f.xyz[3 * k], f.xyz[3 * k + 1], f.xyz[3 * k + 2])));
            if (f.uv)
                slot->AddTexCoord(f.uv[2 * k], f.uv[2 * k + 1]);
        }
        slot->AddPolygon(static_cast<uint16_t>(f.count), idx.data(), nullptr);
        // Whole percent, rounded down: three faces report 33, 66 and 100.
        progress(nf > 0 ? (i + 1) * 100 / nf : 100);
    }
    // Writes out what is left for each material; meshes without vertices are skipped by flush.
    for (auto& [material, mesh] : meshes)
        flush(material);
    scene.SetRootFrame(part);
    return scene.SaveToFile(script, 0) ? kS2KOk : kS2KConvertFailed;
}

} // namespace

} // namespace skpimport

S2KAPI int32_t S2K_ProgressDoModal(uint32_t, int32_t x, int32_t y, const char* caption,
                                   const char* skpPath, const char* outputFolder,
                                   const char* scriptPath, int32_t part, int32_t* cancelled) {
    using namespace skpimport;
    // Nothing thrown on this thread may cross the C interface, so it becomes a failure code.
    try {
        if (cancelled)
            *cancelled = 0;
        if (!skpPath || !outputFolder || !scriptPath || !*skpPath || !*scriptPath)
            return kS2KBadPath;
        std::error_code ec;
        if (!fs::is_regular_file(skpPath, ec))
            return kS2KBadPath;
        platform::HMODULE lib = platform::LoadLibrary(ReaderName());
        if (!lib)
            return kS2KNoReader;
        auto get = platform::GetProc<SKR_GetReaderFn>(lib, "SKR_GetReader");
        const SkpSceneReader* reader = get ? get() : nullptr;
        // The dialog needs a running QApplication; without one the library is released and the
        // call ends as if there were no reader.
        if (!reader || !QApplication::instance()) {
            platform::FreeLibrary(lib);
            return kS2KNoReader;
        }
        CS2KProgressDialog dlg(QString::fromUtf8(caption ? caption : ""));
        dlg.move(x, y);
        QPointer<CS2KProgressDialog> guard(&dlg);
        // The worker's messages go to this object: when it goes, Qt drops what is still
        // queued for it, so no call into this library outlives the export (or the library).
        QObject relay;
        std::atomic<bool> cancel{false};
        // Starts as a failure, so only a finished Convert can turn it into success.
        std::atomic<int32_t> result{kS2KConvertFailed};
        const std::string skp = skpPath, folder = outputFolder, script = scriptPath;
        // The worker uses this function's variables by reference, so they must live until the join
        // below.
        std::thread worker([&] {
            result = Convert(*reader, skp, folder, script, cancel, [&](int percent) {
                QMetaObject::invokeMethod(&relay, [guard, percent] {
                    if (guard)
                        guard->bar->setValue(percent);
                });
            });
            // Sent after a failed conversion too: code 1 means only that the worker is done, and
            // the result tells how it went. The visibility check keeps a late message from
            // touching a dialog the user has already closed.
            QMetaObject::invokeMethod(&relay, [guard] {
                if (guard && guard->isVisible())
                    guard->done(1);
            });
        });
        const int code = ui::RunModal(dlg);
        if (code != 1)
            cancel = true;
        // Convert calls into the reader up to its last step, closing the model, so the library may
        // be unloaded only after this.
        worker.join();
        platform::FreeLibrary(lib);
        // A cancel wins even if the worker managed to finish, so a script it has already saved is
        // removed.
        if (code != 1) {
            std::remove(script.c_str());
            if (cancelled)
                *cancelled = 1;
            return kS2KCancelled;
        }
        if (result != kS2KOk)
            return result;
        // Runs on the calling thread, and only for a conversion that succeeded.
        if (Kxi_LoadScript(part, script.c_str(), 0) != 0)
            return kS2KLoadFailed;
        return kS2KOk;
    } catch (...) {
        return kS2KConvertFailed;
    }
}
