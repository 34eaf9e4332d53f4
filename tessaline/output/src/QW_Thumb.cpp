/*
 * Sets the scene up for a mask picture, puts the background back afterwards, and merges a picture
 * with its mask into a PNG. BeginMaskImage stores the current background in the shared mask values
 * before it sets a white one and turns the lights off. EndMaskImage must follow with the same
 * pane, because the colour is read and written per pane. ComposeThumbnail uses none of that state
 * and works on files alone.
 */
#include "output/QW_Thumb.h"

#include "lighting/LIT_MAIN.h"
#include "output/OutputState.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/qw_main/settings.h"
#include "view/QW_GDIPLUS.h"

#include <kx3d/kx3d.h>
#include <picblend/picblend.h>
#include <qtforms/rt_trap.h>
#include <tlos/dynlib.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <string>

namespace tessaline::QW_Thumb {

// The background kept from BeginMaskImage to EndMaskImage.
struct ThumbnailMaskValues {
    int32_t kind = 0, mode = 0, colour = 0;
    std::string path;
    bool active = false;
};

namespace {
ThumbnailMaskValues& Mask() {
    return Made(Output().ThumbnailMask);
}
} // namespace

void BeginMaskImage(int16_t pane) {
    Undo().BeginRecording(32767, QStringLiteral("マスク画像作成"), QString());
    ThumbnailMaskValues& m = Mask();
    char path[KX_TEXT_CAPACITY + 4] = {};
    Kxi_GetBackInfo(&m.kind, &m.mode, path);
    m.path = path;
    Kxi_GetBackColor(pane, &m.colour);
    m.active = true;
    // Mode and path are passed back unchanged; just the kind becomes 0, so that the colour set
    // next is what shows.
    Kxi_SetBackInfo(0, m.mode, m.path.c_str());
    Kxi_SetBackColor(pane, 0xFFFFFF);
    SwitchLightsOffForMask();
}

void SwitchLightsOffForMask() {
    char name[KX_TEXT_CAPACITY + 4] = {};
    for (int32_t l = Kxi_GetTopLightIndex(name); l >= 0; l = Kxi_GetNextLightIndex(name))
        LIT_MAIN::SwitchLight(l, 0, true);
    Kxi_SetCurrentLight(-1);
}

void EndMaskImage(int16_t pane) {
    Undo().CancelRecording();
    ThumbnailMaskValues& m = Mask();
    // A call with no background stored still cancels the recording but restores nothing.
    if (!m.active)
        return;
    m.active = false;
    Kxi_SetBackInfo(m.kind, m.mode, m.path.c_str());
    Kxi_SetBackColor(pane, m.colour);
}

bool ComposeThumbnail(const QString& picture, const QString& mask, const QString& png, int width,
                      int height) {
    bool written = false;
    rt::IgnoreErrors([&] {
        const QString work = Shell().TempWorkDir.isEmpty() ? QDir::tempPath() : Shell().TempWorkDir;
        const QString composed = QDir(work).filePath(QStringLiteral("ThumbCreateTemp.png"));
        // Removed before the inputs are checked, so a missing picture or mask also costs the
        // earlier PNG.
        QFile::remove(png);
        if (!QFileInfo::exists(picture) || !QFileInfo::exists(mask))
            return;
        platform::HMODULE lib = platform::LoadLibrary("Picblend.dll");
        auto syn = lib ? platform::GetProc<MainImgSynFn>(lib, "mainImgSyn") : nullptr;
        // mainImgSyn reports success as 0. A null syn ends the work before the call is tried.
        if (!syn || syn(picture.toStdString().c_str(), mask.toStdString().c_str(),
                        composed.toStdString().c_str()) != 0)
            return;
        written = QW_GDIPLUS::SaveThumbnailPng(composed, png, width, height);
    });
    return written;
}

} // namespace tessaline::QW_Thumb

// The struct is defined in this file, so the delete has to stand here, where the type is complete.
template <>
void tessaline::StateDeleter<tessaline::QW_Thumb::ThumbnailMaskValues>::operator()(
    tessaline::QW_Thumb::ThumbnailMaskValues* p) const {
    delete p;
}
