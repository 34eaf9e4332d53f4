// CExRenderCtl: the render-job controller, one global object for the whole run. This header
// holds the job values the view ini and the command line set; the job's threads and messages
// build on them.
#pragma once

#include "account.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rendrix {

// One view of the view ini.
struct CExRenderView {
    int cameraIndex = 0;
    int roofMode = 2;
    bool aoriOn = false;
    float aoriValue = 0;
    uint8_t render = 0;
    int done = 0;
    std::string viewName;
    std::string fileName;
    std::string picturePath;
};

class CExRenderCtl {
public:
    CExRenderCtl();

    // Fills the view list from the view ini; answers the multi-view flag.
    bool ReadViewIni(const std::string& path);
    void ReadDisplayOptions(const std::string& path);
    // The temporary folder (ending in "/"), taken on first use for the work and picture folders.
    std::string GetWorkFolder();
    void SetViewsFromIni(bool flag);

    std::string modelPath;
    std::string sceneFilePath;
    std::string pictureFolder;
    std::string workFolder;
    int roofMode = 2;
    int aoriOn = 0;
    float aoriValue = 0;
    std::string shownParts;
    std::string secondParts;
    int ceilingShown = 1;
    float spotLightRadius = 0.05f;
    float spotLightSampling = 5.0f;
    int multiView = 0;
    std::vector<std::unique_ptr<CExRenderView>> viewList;
    std::string saveFolder;
    std::string loadFolder;
    int currentViewIndex = 0;
    int pictureWidth = 0;
    int pictureHeight = 0;
    int roofModeForIni = 2; // the roof mode of views whose "roofOn" is 1, from "-d"
    std::string loginKey;
    int testRender = 0;
    int viewsFromIni = 0;

    int phase = 0;
    int kind = 0;
    ProxySettings proxy;
    std::string currentJobId;
    std::shared_ptr<AccountLibrary> account; // bound at the first login
};

// The folder text with one "/" at its end.
std::string WithTrailingSlash(const std::string& folder);

} // namespace rendrix
