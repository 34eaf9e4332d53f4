/*
 * Renders a model and rewrites its file as a thumbnail block, the old model data and, where
 * possible, a PNG with transparency. The engine draws into BMP files in a temporary folder, and
 * the helpers from PreviewImages turn these into the final bytes. The new content is gathered in
 * memory and replaces the model file only in the last step, so an earlier failure leaves the model
 * as it was.
 */
#include "drapewiz/WritePreviewImages.h"

#include "drapewiz/EngineOps.h"
#include "drapewiz/PreviewImages.h"

#include "tlos/atomic_file.h"
#include "tlos/paths.h"
#include "tlos/run_folders.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>

namespace drapewiz {

namespace {

constexpr int32_t kFeatureBackground = 0xc08000;
constexpr int32_t kPlainBackground = 0xff8080;
constexpr int32_t kWhite = 0xffffff;

bool ReadWhole(const std::string& path, std::string& out) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // out is filled only after a successful open, so on failure it keeps its old content.
    const QByteArray bytes = f.readAll();
    out.assign(bytes.constData(), size_t(bytes.size()));
    return true;
}

// One rendering of view 3 at the capture size into a BMP; false when the engine cannot draw.
bool Render(const EngineOps& e, const bool flags[4], const std::string& bmp, bool mask) {
    if (e.AttachPreviewView(0, flags) < 0)
        return false;
    e.BeginImageOutput();
    if (mask)
        e.SetMaskDrawing();
    e.SetViewImageSize(3, kCaptureWidth, kCaptureHeight);
    // The result is kept rather than returned, so that image output is ended and the views are
    // released after a failed draw too.
    const bool drawn = e.RedrawView(3) >= 0 && e.SaveViewImage(3, bmp.c_str()) >= 0;
    e.EndImageOutput();
    e.ReleaseViews();
    return drawn;
}

QImage LoadImage(const std::string& path) {
    QImage image;
    image.load(QString::fromStdString(path), "BMP");
    return image;
}

} // namespace

// Searches depth first and stops at the first part with a feature. A negative part or a missing
// engine counts as having none.
bool HasFeatureInTree(int32_t part) {
    const EngineOps* e = Engine();
    if (!e || part < 0)
        return false;
    if (e->QueryPartFeature(part) >= 0)
        return true;
    const int32_t n = e->GetChildCount(part);
    for (int32_t i = 0; i < n; ++i)
        if (HasFeatureInTree(e->GetChild(part, i)))
            return true;
    return false;
}

int WritePreviewImages(const std::string& modelPath, const bool displayFlags[4]) {
    const EngineOps* e = Engine();
    if (!e)
        return 0;
    const std::string folder =
        platform::JoinPath(platform::RunFolder("~drapewiz"), kCaptureFolderName);
    // Clears what an interrupted run may have left, so no stale picture can be taken for a new
    // one.
    QDir(QString::fromStdString(folder)).removeRecursively();
    QDir().mkpath(QString::fromStdString(folder));
    auto file = [&](const char* name) { return platform::JoinPath(folder, name); };
    // Exits from here on go through this, which closes the work folder before deleting it from
    // disk.
    auto finish = [&](int result) {
        e->CloseWorkFolder(0, 0);
        e->CloseScene();
        QDir(QString::fromStdString(folder)).removeRecursively();
        return result;
    };

    e->NewScene();
    e->SetViewOption(0);
    e->OpenWorkFolder(0, 0, folder.c_str());
    std::string original;
    const int32_t offset = e->ModelDataOffset(modelPath);
    // The order matters: a negative offset would turn huge when cast to size_t, and the size check
    // needs the file read.
    if (offset < 0 || !ReadWhole(modelPath, original) || size_t(offset) > original.size())
        return finish(0);
    // A view into original, which must stay unchanged until the data is appended below. Leaving
    // out an old PNG trailer keeps trailers from piling up on repeated runs.
    const std::string_view modelData(original.data() + offset,
                                     ModelDataLength(original, size_t(offset)));

    char comment[260] = {};
    int32_t saveOption = 0;
    const int32_t part = e->LoadModelFile(0, modelPath.c_str(), comment, offset, &saveOption);
    if (part <= 0)
        return finish(0);
    // Decides both the background of the thumbnail and the flag stored with the PNG.
    const bool feature = HasFeatureInTree(part);
    e->SetBackgroundColor(5, feature ? kFeatureBackground : kPlainBackground);
    if (!Render(*e, displayFlags, file("~bmp.tmp.bmp"), false))
        return finish(0);
    // The new block takes the place of everything before the model data's offset.
    std::string rewritten = ThumbnailBlock(LoadImage(file("~bmp.tmp.bmp")));
    rewritten.append(modelData);

    e->SetBackgroundColor(5, kWhite);
    // The PNG is optional: if any step fails, the rest are skipped and the file is written without
    // a trailer, still returning 1. Colour and mask both pass through ThumbnailBlock, so they have
    // the same size and match pixel for pixel.
    if (Render(*e, displayFlags, file("~bmptmp2.bmp"), false) &&
        Render(*e, displayFlags, file("~bmptmp4.bmp"), true) &&
        platform::WriteFileAtomic(file("~bmptmp3.bmp"),
                                  ThumbnailBlock(LoadImage(file("~bmptmp2.bmp")))) &&
        platform::WriteFileAtomic(file("~bmptmp5.bmp"),
                                  ThumbnailBlock(LoadImage(file("~bmptmp4.bmp")))) &&
        MakeAlphaPng(file("~bmptmp3.bmp"), file("~bmptmp5.bmp"), file("~tmp.png"))) {
        std::string png;
        if (ReadWhole(file("~tmp.png"), png))
            rewritten.append(PngTrailer(png, feature));
    }
    if (!platform::WriteFileAtomic(modelPath, rewritten))
        return finish(0);
    return finish(1);
}

} // namespace drapewiz
