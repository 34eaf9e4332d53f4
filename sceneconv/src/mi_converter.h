// MiSceneConverter turns the model the engine holds into one mental ray scene file: the engine
// session and the opened model with its view list, the camera sizes and other settings of a
// conversion, the progress steps, and the writers in the file's order (header and options,
// cameras, scene lights, environment, textures, materials, the part tree, the render group and
// the render statements). All lengths from the engine are millimetres; the file has metres.
#pragma once

#include "math3d.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

struct ConversionSwitches;

namespace sceneconv {

class CBufferedFile;
struct EngineBinding;

struct ViewEntry {
    std::string name;
    int32_t kind = 0;
    int32_t index = 0;
};

struct CameraSize {
    uint32_t viewIndex = 0;
    int32_t width = 0;
    int32_t height = 0;
    double aspect = 0;
};

struct TextureParams {
    int32_t transparent = 0;
    int32_t mirror = 0;
    float alpha = 1;
    float refract = 1;
    float mirrorAmount = 0;
    int32_t blackTransparent = 0;
    int32_t seal = 0;
    int32_t shade = 0;
    int32_t reverse = 0;
    float repeatU = 1, repeatV = 1;
    int32_t textureMode = 0;
    float bumpDepth = 0;
    float filter = 0;
    int32_t method = 0;
};

// The engine's light as the writer takes it (a scene light or a part's light block).
struct EngineLightRecord {
    float diffuse[3];
    float ambient[3];
    float direction[3];
    float location[3];
    float intensity;
    float elevation;
    float directionAngle;
    float exponent;
    float spotAngle;
    float attenuation[3];
    int32_t type; // 1 point, 2 spot, other infinite
};

// (current step, step total, phase, context): nonzero goes on.
using ProgressCallback = int (*)(int, int, int, void*);

class MiSceneConverter {
public:
    // The switches are read while writing and belong to the library.
    explicit MiSceneConverter(const ConversionSwitches& switches);
    ~MiSceneConverter();
    MiSceneConverter(const MiSceneConverter&) = delete;
    MiSceneConverter& operator=(const MiSceneConverter&) = delete;

    // Each raises ConverterFailure with a negative code on an internal failure.
    bool StartEngine();
    bool OpenModel(const std::string& path);
    bool CloseModel();
    const std::vector<ViewEntry>* GetViewList() const;
    const std::vector<CameraSize>* GetCameraSizes() const;
    bool ClearCameraSizes();
    bool AddCameraSize(uint32_t viewIndex, int32_t width, int32_t height, double aspect);
    bool SetImageSize(int32_t width, int32_t height, double aspect);
    bool RemoveCameraSize(std::size_t position);
    void SetHiddenPartNames(const std::vector<std::string>& names);
    void SetShownPartNames(const std::vector<std::string>& names);
    void SetHiddenPartIds(const std::vector<int32_t>& ids);
    void SetShownPartIds(const std::vector<int32_t>& ids);
    void SetTextureFilter(int32_t texture, float filter) { filterOverrides_[texture] = filter; }
    void SetHiddenPartMode(int32_t mode) { hiddenMode_ = mode; }
    void SetForegroundTexture(int32_t on) { foregroundTexture_ = on; }
    void SetViewSize(int32_t width, int32_t height) { viewWidth_ = width, viewHeight_ = height; }
    void SetProgressCallback(ProgressCallback callback, void* context, float stepFraction);
    // True when written, false when the progress callback answered stop.
    bool WriteScene(const std::string& outputPath);

    // The engine functions to call instead of the loaded engine's (tests put in geometry the
    // engine does not make); null goes back to the engine.
    void UseEngine(EngineBinding* engine) { engineOverride_ = engine; }

    bool modelOpen() const { return modelOpen_; }
    int32_t defaultWidth() const { return defaultWidth_; }
    int32_t defaultHeight() const { return defaultHeight_; }
    double defaultAspect() const { return defaultAspect_; }
    int32_t foregroundTexture() const { return foregroundTexture_; }
    int32_t viewWidth() const { return viewWidth_; }
    int32_t viewHeight() const { return viewHeight_; }
    const std::vector<std::string>& warnings() const { return warnings_; }
    const std::string& tempFolder() const { return tempFolder_; }

private:
    friend struct SceneWriters;

    bool Step(int phase);
    EngineBinding& E();
    // Writes printf-formatted text (C locale) to the open file.
    void Out(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Part tree and geometry.
    bool WritePart(int32_t part, const C3DMatrix& placement, int32_t& depth,
                   std::string& instanceName, int32_t lightNumber, int32_t firstShadow,
                   int32_t hidden);
    bool WriteModel(int32_t model, int32_t part, const std::string& partName, int32_t shapes,
                    int32_t lightNumber, int32_t firstShadow, bool hiddenState, bool ownHidden,
                    std::string& modelInstance);
    std::vector<int32_t> CollectModels(int32_t part);
    void WriteInstanceGroup(const std::string& name, const std::vector<std::string>& members);
    void WriteInstance(const std::string& name, const std::string& item, const C3DMatrix& transform,
                       int32_t shadow, const std::vector<std::string>* materials, bool hide);
    // Textures, materials, lights.
    bool WriteTextures();
    bool WriteTextureImage(const std::string& baseName, const std::string& path, int32_t texture,
                           std::string& name);
    bool WriteMaterials();
    bool WriteMaterial(int32_t colour, int32_t texture);
    bool WriteSceneLights();
    void WriteLight(const EngineLightRecord& light, int32_t lightingMode, int32_t shadowMode,
                    const std::string& suffix, std::vector<std::string>& receiving);
    // Frame.
    void WriteHeader();
    void WriteOptions();
    bool WriteCameras(const std::string& outputPath);
    bool WriteCamera(int32_t kind, int32_t index, int32_t width, int32_t height, double aspect,
                     const std::string& cameraName, const std::string& imageName,
                     const std::string& viewName);
    bool WriteEnvironment(bool incremental);
    void WriteRenderStatements();
    std::string ColourMaterialName(int32_t colour) const;

    const ConversionSwitches& switches_;
    EngineBinding* engine_ = nullptr;
    EngineBinding* engineOverride_ = nullptr;
    CBufferedFile* file_ = nullptr;

    std::map<std::string, std::string> textureImages_;
    std::map<int32_t, float> filterOverrides_;
    std::vector<std::string> textureNames_;
    std::vector<TextureParams> textureParams_;
    std::vector<std::string> colourMaterials_;
    std::map<int32_t, std::string> texturedMaterials_;
    std::vector<std::string> renderGroupMembers_;
    std::vector<std::string> renderList_;
    std::vector<std::string> lightInstances_;
    std::map<int32_t, std::string> modelInstances_;
    int32_t tag_ = 1;
    bool engineStarted_ = false;
    bool modelOpen_ = false;
    float scale_ = 1.0f;
    std::string tempFolder_, modelPath_;
    std::vector<ViewEntry> views_;
    std::vector<CameraSize> cameraSizes_;
    int32_t defaultWidth_ = 640, defaultHeight_ = 480;
    double defaultAspect_ = 4.0 / 3.0;
    std::string environmentShader_;
    std::string rootGroup_;
    int32_t textureCount_ = 0;
    ProgressCallback callback_ = nullptr;
    void* callbackContext_ = nullptr;
    float stepFraction_ = 0;
    int32_t stepTotal_ = 0, currentStep_ = 0;
    int32_t phase_ = 9;
    bool lastAnswer_ = true;
    std::set<int32_t> countedModels_;
    std::vector<std::string> warnings_;
    std::set<int32_t> hiddenIds_, shownIds_;
    std::set<std::string> hiddenNames_, shownNames_;
    int32_t hiddenMode_ = 0;
    int32_t foregroundTexture_ = 0, viewWidth_ = 0, viewHeight_ = 0;
    float lightMaxAll_[3] = {-1, -1, -1};
    float lightMaxInfinite_[3] = {-1, -1, -1};
    bool ceiling_ = false;
    int32_t ceilingDepth_ = 0;
};

} // namespace sceneconv
