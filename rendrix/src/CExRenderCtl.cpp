#include "CExRenderCtl.h"

#include "view_ini.h"

#include "tlos/paths.h"
#include "tlos/profile.h"

#include <cctype>

namespace rendrix {

std::string WithTrailingSlash(const std::string& folder) {
    if (!folder.empty() && (folder.back() == '/' || folder.back() == '\\'))
        return folder.substr(0, folder.size() - 1) + "/";
    return folder + "/";
}

// Pictures go to the temporary folder until a job or the view ini names another.
CExRenderCtl::CExRenderCtl() : pictureFolder(WithTrailingSlash(platform::TempDir())) {}

std::string CExRenderCtl::GetWorkFolder() {
    if (workFolder.empty())
        workFolder = pictureFolder = WithTrailingSlash(platform::TempDir());
    return workFolder;
}

void CExRenderCtl::SetViewsFromIni(bool flag) {
    if (viewsFromIni && !flag)
        workFolder.clear();
    viewsFromIni = flag ? 1 : 0;
}

namespace {

// One past the highest "View<n>" section in the file, so a "number" beyond the sections costs
// nothing.
int ViewSectionsEnd(const std::string& path) {
    int end = 0;
    for (const auto& name : platform::IniSectionNames(path)) {
        if (name.size() < 5 || !platform::EqualsNoCase(name.substr(0, 4), "View"))
            continue;
        long n = 0;
        bool digits = true;
        for (char c : name.substr(4)) {
            digits = digits && std::isdigit(static_cast<unsigned char>(c));
            n = digits && n < 1000000000 ? n * 10 + (c - '0') : n;
        }
        if (digits && n < 1000000000)
            end = std::max(end, int(n) + 1);
    }
    return end;
}

} // namespace

bool CExRenderCtl::ReadViewIni(const std::string& path) {
    multiView = 0;
    const std::string main = "RenderView";
    loadFolder = WithTrailingSlash(ReadIniString(path, main, "loadPath", workFolder));
    saveFolder = WithTrailingSlash(ReadIniString(path, main, "savePath", pictureFolder));
    ReadIniInt(path, main, "type", 0);
    const int mode = ReadIniInt(path, main, "mode", 0);
    testRender = mode == 1 ? 1 : 0;
    multiView = mode == 2 ? 1 : 0;
    const int number = std::min(ReadIniInt(path, main, "number", 0), ViewSectionsEnd(path));
    for (int n = 0; n < number; ++n) {
        const std::string section = "View" + std::to_string(n);
        auto view = std::make_unique<CExRenderView>();
        view->cameraIndex = ReadIniInt(path, section, "index", 0);
        std::string name = ReadIniString(path, section, "viewname", "_no_data_");
        std::string file = ReadIniString(path, section, "filename", "_no_data_");
        view->viewName = name == "_no_data_" ? "" : name;
        view->fileName = file == "_no_data_" ? "" : file;
        const int roofOn = ReadIniInt(path, section, "roofOn", 0);
        view->roofMode = roofOn == 1 ? (roofModeForIni == 0 ? 2 : roofModeForIni) : roofOn;
        view->aoriValue = float(ParseIniFloat(ReadIniString(path, section, "AoriParam", "0")));
        view->aoriOn = view->aoriValue != 0;
        const int renderOn = ReadIniInt(path, section, "renderOn", 0);
        if (view->viewName.empty() || view->fileName.empty() || renderOn != 1)
            continue;
        view->render = 1;
        viewList.push_back(std::move(view));
    }
    if (viewList.empty())
        multiView = 0;
    if (!multiView && !viewList.empty()) {
        modelPath = loadFolder + viewList.front()->fileName + ".k3d";
        aoriOn = viewList.front()->aoriOn ? 1 : 0;
        aoriValue = viewList.front()->aoriValue;
    }
    if (!viewList.empty())
        viewsFromIni = 1;
    currentViewIndex = -1;
    return multiView != 0;
}

void CExRenderCtl::ReadDisplayOptions(const std::string& path) {
    const std::string section = "DispOption";
    if (ReadIniInt(path, section, "ShowCeil", 1) == 0)
        ceilingShown = 0;
    const std::string radius = ReadIniString(path, section, "SpotlightRadius", FormatG(spotLightRadius));
    if (!radius.empty())
        spotLightRadius = float(ParseIniFloat(radius));
    const std::string sampling = ReadIniString(path, section, "SpotlightSampling", FormatG(spotLightSampling));
    if (!sampling.empty())
        spotLightSampling = float(ParseIniFloat(sampling));
}

} // namespace rendrix
