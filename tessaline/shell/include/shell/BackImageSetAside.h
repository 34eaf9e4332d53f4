// Sets the background kept in the model aside for a save, so the saved model names no
// temporary bitmap, and gives it back when it goes. The background is the materials folder's
// (Bak_Image::SuspendBackImage and Bak_Image::ResumeBackImage); the savers below it reach it
// through the base's hooks.
#pragma once

#include "shell/AppHooks.h"

namespace tessaline {

class BackImageSetAside {
public:
    explicit BackImageSetAside(bool on = true) : on_(on) {
        if (on_ && Hooks().SuspendBackImage)
            Hooks().SuspendBackImage();
    }
    ~BackImageSetAside() {
        if (on_ && Hooks().ResumeBackImage)
            Hooks().ResumeBackImage();
    }
    BackImageSetAside(const BackImageSetAside&) = delete;
    BackImageSetAside& operator=(const BackImageSetAside&) = delete;

private:
    bool on_;
};

} // namespace tessaline
