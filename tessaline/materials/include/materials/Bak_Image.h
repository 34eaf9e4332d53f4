// Bak_Image: the background of the perspective view, a colour or a picture in one of four fit
// modes. JPEG and ".mbp" pictures are converted to temporary bitmaps for the engine; an ".mbp"
// picture is kept inside the model (the host library's background block), taken out again when
// a model or an undo step brings it back, and set aside while the model is saved. The user's
// default background is kept under "Environment" ("BGType", "BGImage", "BGColor").
#pragma once

// BackImageSetAside, which sets this background aside for a save.
#include "shell/BackImageSetAside.h"

#include <QString>

#include <cstdint>

namespace tessaline {

class Bak_Image {
public:
    // The default when no root holds a usable setting: red 150, green 200, blue 255.
    static constexpr int32_t kDefaultColour = 16763030;
    // The perspective pane's colour behind a fitted picture (245, 245, 245).
    static constexpr int32_t kPictureBackColour = 16119285;

    // type 0 colour, 1 image; colour -1 leaves it; fit mode 0..3 (3 for an ".mbp" picture);
    // keep: the ".mbp" picture is kept in the model. False on a missing picture or a failed
    // conversion, with the previous background still shown.
    static bool SetBackground(int32_t type, int32_t colour, const QString& path, int32_t mode,
                              bool keep, bool report = false);
    static bool RestoreExtendBackImage();
    // The kept picture written out into the work folder; empty when the model keeps none.
    static QString GetExtendBackImageFile();
    static bool SetExtendBackImage(const QString& path);
    static QString ClearExtendBackImage(int32_t part);
    // The converted bitmap in the work folder ("name_jpg_.bmp", "name_mbp_.bmp"); empty on
    // failure.
    static QString ChangeJpgtoBGbmp(const QString& path);
    static QString RestoreImageExtension(const QString& name);
    // The picture a background shown from the engine's `shown` image was made from: the one
    // that bitmap was last converted from while it is there, else `shown` with the bitmap's
    // extension turned back.
    static QString SourceOfShownImage(const QString& shown);
    static void SuspendBackImage();
    static void ResumeBackImage();
    static void ResetPerspectiveBackColor();
    static void FitViewToBackImage();
    static bool LoadBackgroundSettings(int32_t& type, QString& image, int32_t& colour);
    static bool ReadBackgroundSettings(int32_t root, int32_t& type, QString& image, int32_t& colour);
    static void SaveBackgroundSettings(int32_t type, const QString& image, int32_t colour);
    // The file name of the picture kept in the model; empty when none.
    static QString KeptImageName();
};

// The module's own names of the same bodies.
bool Bak_SetBackData(int32_t type, int32_t colour, const QString& path, int32_t mode, bool keep);
QString Bak_GetExtBackImage();
bool Bak_SetExtBackImage(const QString& path);
QString Bak_ChangeJpgtoBGbmp(const QString& path);

} // namespace tessaline
