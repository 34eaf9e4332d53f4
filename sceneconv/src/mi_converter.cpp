// The converter's state, engine session, model, view list, camera sizes, progress steps and the
// order in which the scene file is written.
#include "mi_converter.h"

#include "buffered_file.h"
#include "engine_binding.h"
#include "library_state.h"
#include "tlos/paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <locale.h>

namespace sceneconv {

namespace {

// Numbers print the same whatever locale the host program set.
class CLocaleScope {
public:
    CLocaleScope() : c_(newlocale(LC_ALL_MASK, "C", nullptr)), old_(c_ ? uselocale(c_) : nullptr) {}
    ~CLocaleScope() {
        if (c_) {
            uselocale(old_);
            freelocale(c_);
        }
    }

private:
    locale_t c_;
    locale_t old_;
};

void DeletePath(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return;
    if (!S_ISDIR(st.st_mode)) {
        ::unlink(path.c_str());
        return;
    }
    if (DIR* d = ::opendir(path.c_str())) {
        while (dirent* e = ::readdir(d)) {
            if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
                continue;
            DeletePath(path + "/" + e->d_name);
        }
        ::closedir(d);
    }
    ::rmdir(path.c_str());
}

int LoadFailureCode(int32_t engineCode) {
    switch (engineCode) {
    case -19:
        return -10;
    case -14:
        return -11;
    case -11:
        return -1;
    case -2:
        return -100;
    default:
        return -9;
    }
}

} // namespace

MiSceneConverter::MiSceneConverter(const ConversionSwitches& switches) : switches_(switches) {}

MiSceneConverter::~MiSceneConverter() {
    try {
        CloseModel();
    } catch (const ConverterFailure&) {
    }
}

EngineBinding& MiSceneConverter::E() {
    if (!engine_)
        throw ConverterFailure{-200};
    return *engine_;
}

void MiSceneConverter::Out(const char* format, ...) {
    char local[1024];
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(local, sizeof local, format, args);
    va_end(args);
    if (n < 0) {
        va_end(again);
        throw ConverterFailure{-8};
    }
    if (static_cast<std::size_t>(n) < sizeof local) {
        va_end(again);
        file_->Write(local, static_cast<std::size_t>(n));
        return;
    }
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), format, again);
    va_end(again);
    file_->Write(big.data(), static_cast<std::size_t>(n));
}

bool MiSceneConverter::StartEngine() {
    if (engineStarted_)
        CloseModel();
    std::string error;
    engine_ = engineOverride_ ? engineOverride_ : Engine(error);
    if (!engine_)
        throw ConverterFailure{-50};
    E().BeforeStart(0);
    scale_ = 0.001f;
    if (E().Initialize() == -16)
        throw ConverterFailure{-50};
    E().AfterStart(0);
    engineStarted_ = true;
    phase_ = 9;
    return true;
}

bool MiSceneConverter::OpenModel(const std::string& path) {
    StartEngine();
    modelPath_ = path;
    std::string folder = platform::JoinPath(platform::TempDir(), "k3d2miXXXXXX");
    if (!::mkdtemp(folder.data()))
        throw ConverterFailure{-9};
    tempFolder_ = folder;
    E().SetSearchPath(0, 0, tempFolder_.c_str());
    int32_t width = 0, height = 0, bits = 0, offset = 0;
    E().GetFileInfo(path.c_str(), &width, &height, &bits, &offset);
    char comment[KX_TEXT_CAPACITY] = {};
    int32_t saveOption = 0;
    const int32_t rc = E().LoadFile(-1, path.c_str(), comment, offset, &saveOption);
    if (rc != 0) {
        modelOpen_ = false;
        throw ConverterFailure{LoadFailureCode(rc)};
    }
    modelOpen_ = true;
    views_.clear();
    cameraSizes_.clear();
    for (int32_t kind = 0; kind <= 2; ++kind) {
        char name[KX_TEXT_CAPACITY] = {};
        for (int32_t index = E().GetViewNameTop(kind, name); index >= 0;
             index = E().GetViewNameNext(kind, name)) {
            views_.push_back({std::string(name), kind, index});
            std::memset(name, 0, sizeof name);
        }
    }
    return true;
}

bool MiSceneConverter::CloseModel() {
    if (!tempFolder_.empty()) {
        ::rmdir(tempFolder_.c_str()); // only when empty
        tempFolder_.clear();
    }
    modelPath_.clear();
    modelOpen_ = false;
    views_.clear();
    cameraSizes_.clear();
    if (engineStarted_) {
        E().DeleteSearchPath(0, 0);
        E().Terminate();
        engineStarted_ = false;
    }
    return true;
}

const std::vector<ViewEntry>* MiSceneConverter::GetViewList() const {
    return modelOpen_ && !views_.empty() ? &views_ : nullptr;
}

const std::vector<CameraSize>* MiSceneConverter::GetCameraSizes() const {
    return modelOpen_ && !cameraSizes_.empty() ? &cameraSizes_ : nullptr;
}

bool MiSceneConverter::ClearCameraSizes() {
    if (!modelOpen_)
        return false;
    cameraSizes_.clear();
    return true;
}

bool MiSceneConverter::AddCameraSize(uint32_t viewIndex, int32_t width, int32_t height,
                                     double aspect) {
    if (!modelOpen_ || viewIndex >= views_.size())
        return false;
    CameraSize c;
    c.viewIndex = viewIndex;
    c.width = width > 0 ? width : defaultWidth_;
    if (height > 0) {
        c.height = height;
        c.aspect = aspect > 0 ? aspect : static_cast<double>(c.width) / height;
    } else {
        c.aspect = aspect > 0 ? aspect : defaultAspect_;
        c.height = static_cast<int32_t>(c.width / c.aspect);
    }
    cameraSizes_.push_back(c);
    return true;
}

bool MiSceneConverter::SetImageSize(int32_t width, int32_t height, double aspect) {
    if (width <= 0)
        return false;
    defaultWidth_ = width;
    if (height > 0) {
        defaultHeight_ = height;
        defaultAspect_ = aspect > 0 ? aspect : static_cast<double>(width) / height;
    } else {
        if (aspect > 0)
            defaultAspect_ = aspect;
        defaultHeight_ = static_cast<int32_t>(width / defaultAspect_);
    }
    return true;
}

bool MiSceneConverter::RemoveCameraSize(std::size_t position) {
    if (!modelOpen_ || position >= cameraSizes_.size())
        return false;
    cameraSizes_.erase(cameraSizes_.begin() + static_cast<std::ptrdiff_t>(position));
    return true;
}

void MiSceneConverter::SetHiddenPartNames(const std::vector<std::string>& names) {
    hiddenNames_ = {names.begin(), names.end()};
}
void MiSceneConverter::SetShownPartNames(const std::vector<std::string>& names) {
    shownNames_ = {names.begin(), names.end()};
}
void MiSceneConverter::SetHiddenPartIds(const std::vector<int32_t>& ids) {
    hiddenIds_ = {ids.begin(), ids.end()};
}
void MiSceneConverter::SetShownPartIds(const std::vector<int32_t>& ids) {
    shownIds_ = {ids.begin(), ids.end()};
}

void MiSceneConverter::SetProgressCallback(ProgressCallback callback, void* context,
                                           float stepFraction) {
    callback_ = callback;
    callbackContext_ = context;
    stepFraction_ = stepFraction;
}

bool MiSceneConverter::Step(int phase) {
    phase_ = phase;
    if (stepTotal_ == 0)
        return true;
    if (currentStep_ < stepTotal_)
        ++currentStep_;
    if (callback_) {
        const double total = stepTotal_, f = stepFraction_;
        const bool call = currentStep_ == stepTotal_ || currentStep_ == 0 || f <= 0 ||
                          static_cast<long long>((currentStep_ - 1) / total / f) !=
                              static_cast<long long>(currentStep_ / total / f);
        if (call)
            lastAnswer_ = callback_(currentStep_, stepTotal_, phase, callbackContext_) != 0;
    } else {
        lastAnswer_ = true;
    }
    return lastAnswer_;
}

bool MiSceneConverter::WriteScene(const std::string& outputPath) {
    if (!engineStarted_)
        throw ConverterFailure{-200};
    if (!modelOpen_)
        throw ConverterFailure{-201};
    CLocaleScope cLocale;
    CBufferedFile file(outputPath, 4096);
    file_ = &file;
    struct Detach {
        CBufferedFile*& f;
        ~Detach() { f = nullptr; }
    } detach{file_};
    // A stop closes the file with what reached it; the buffered rest is left behind.
    auto stop = [&] {
        file.CloseWithoutFlush();
        return false;
    };

    textureImages_.clear();
    textureNames_.clear();
    textureParams_.clear();
    colourMaterials_.clear();
    texturedMaterials_.clear();
    renderGroupMembers_.clear();
    renderList_.clear();
    lightInstances_.clear();
    modelInstances_.clear();
    warnings_.clear();
    tag_ = 1;
    for (int i = 0; i < 3; ++i)
        lightMaxAll_[i] = lightMaxInfinite_[i] = -1;
    lastAnswer_ = true;

    const int32_t models = E().GetModelNum();
    const int32_t cameras =
        static_cast<int32_t>(cameraSizes_.empty() ? views_.size() : cameraSizes_.size());
    textureCount_ = E().GetMaxTextureNum();
    stepTotal_ =
        5 + E().GetLightNum() + cameras + textureCount_ + E().GetMaxColorNum() - 1 + models;
    E().PrepareModels(models);
    currentStep_ = -1;

    if (!Step(0))
        return stop();
    WriteHeader();
    if (!Step(1))
        return stop();
    WriteOptions();
    if (!WriteCameras(outputPath) || !WriteSceneLights() || !WriteEnvironment(true) ||
        !WriteTextures() || !WriteMaterials())
        return stop();

    countedModels_.clear();
    ceiling_ = false;
    ceilingDepth_ = 0;
    const bool onlyShown =
        (!shownIds_.empty() || !shownNames_.empty()) && hiddenIds_.empty() && hiddenNames_.empty();
    int32_t depth = 0;
    std::string rootInstance;
    if (!WritePart(E().GetTopPartsIndex(), C3DMatrix(), depth, rootInstance, -1, 0,
                   onlyShown ? 1 : 0))
        return stop();
    if (!Step(7))
        return stop();
    renderGroupMembers_.push_back(rootInstance);
    rootGroup_ = "renderGroup";
    WriteInstanceGroup(rootGroup_, renderGroupMembers_);
    if (!Step(8))
        return stop();
    WriteRenderStatements();
    file.Close();

    currentStep_ = stepTotal_ - 1;
    Step(8);
    phase_ = 9;
    DeletePath(tempFolder_);
    return true;
}

void MiSceneConverter::WriteInstanceGroup(const std::string& name,
                                          const std::vector<std::string>& members) {
    Out("instgroup \"%s\"\n", name.c_str());
    for (const std::string& m : members)
        Out("\"%s\"\n", m.c_str());
    Out("end instgroup\n\n");
}

void MiSceneConverter::WriteInstance(const std::string& name, const std::string& item,
                                     const C3DMatrix& transform, int32_t shadow,
                                     const std::vector<std::string>* materials, bool hide) {
    Out("\ninstance \"%s\"\n", name.c_str());
    Out("\t\"%s\"\n", item.c_str());
    if (hide)
        Out("\thide on\n");
    else if (shadow != -1)
        Out(shadow ? "\tshadow on\n" : "\tshadow off\n");
    if (materials) {
        Out("\tmaterial [ ");
        for (std::size_t i = 0; i < materials->size(); ++i)
            Out("\"%s\"%s", (*materials)[i].c_str(), i + 1 < materials->size() ? "," : "");
        Out(" ]\n");
    }
    Out("\ttransform\n");
    C3DMatrix inverse;
    transform.RigidInverse(inverse);
    for (int r = 0; r < 4; ++r)
        Out("\t\t%f %f %f %f\n", inverse.m[r][0], inverse.m[r][1], inverse.m[r][2],
            inverse.m[r][3]);
    Out("end instance\n\n");
}

} // namespace sceneconv
