// The render settings dialog, its two method detail dialogs and the multi-view dialog, with the
// arithmetic they share: output sizes, pixel-size presets and the method a set of details is.
#pragma once

#include <classlib/TemplateDialog.h>
#include <tlos/dynlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace hostkit::render {

inline constexpr int kCodeStart = 1032, kCodeMultiView = 1104, kCodeBack = 1117;

struct Size {
    int width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

// The largest side: 10000 for the rendering service, 5000 for the local renderer.
int MaximumSize(bool service);

// The output size: by pixels, or by paper (0 Ａ２ ... 6 Ａ５, landscape unless portrait) at a
// resolution less the margins in millimetres; scaled into the maximum on its longer side and
// kept within 8 .. maximum.
struct SizeInput {
    int sizing = 0; // 0 paper, 1 pixels
    int width = 640, height = 480;
    int paper = 4;
    bool portrait = false;
    int dpi = 125;
    int left = 20, right = 20, top = 20, bottom = 20;
};
Size ComputeRenderSize(const SizeInput& in, int maximum);

// The pixel-size preset (0 .. 8) for a view: the size and the same-ratio choice; entry 8 (and
// anything unknown) keeps both. Sides end within 8 .. maximum.
Size PixelSizePreset(int entry, Size view, int maximum, Size current, int& sameRatio);

// The method settings of both modes.
struct MethodSettings {
    float spotlightRadius = 0.05f;
    float spotlightSampling = 5.0f;
    int backgroundLookup = 0;
    int renderType = 0, shading = 1, order = 0, antiAliasType = 1, sampling = 2, raycast = 4,
        mingain = 10, textureBase = 0;
};
// The preset (the method list's item data) the details amount to; 1 for none.
int ClassifyMethod(bool service, const MethodSettings& m);
// Applies the preset of item data 0, 2 or 3.
void ApplyMethodPreset(int itemData, MethodSettings& m);

// The number of views the view ini lists ([RenderView] number), cut after its last "View%d"
// section: a count past the sections names no view, and reading each would only take long.
int ViewCount(const std::string& iniPath);

// Reads the integer of edit id; outside lo..hi it shows the range message, focuses the edit and
// answers false.
bool InRange(classlib::TemplateDialog& d, int id, int lo, int hi, int32_t& out);

// ---- dialogs ----

// Service mode: background reflections and spotlight softness.
class CRenderDetailDialog : public classlib::TemplateDialog {
public:
    CRenderDetailDialog();
    int32_t backgroundLookup = 0;
    float radius = 0.05f, sampling = 5.0f;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

// Local mode: the ray tracer's details.
class CRenderDetailDialog1 : public classlib::TemplateDialog {
public:
    CRenderDetailDialog1();
    int32_t attenuation = 0, raycast = 0, textureBase = 0, renderType = 1, shading = 1, order = 0,
            antiAliasType = 0, sampling = 1;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void EnableForRenderType(int type);
    void FillSamplingList(int type);
    void SelectSampling(int type, int value);
    int SamplingValue(int type) const;
};

// Several views in one run.
class CRenderMultiViewDialog : public classlib::TemplateDialog {
public:
    CRenderMultiViewDialog();
    ~CRenderMultiViewDialog() override;

    int32_t renderWidth = 0, renderHeight = 0;
    bool service = false;
    int32_t projection = -1;
    std::string keyPath, iniPath;

    struct View {
        int32_t index = 0;
        std::string name, fileName;
        bool renderOn = false, roofOn = false;
    };
    const std::vector<View>& views() const { return views_; }
    const std::string& targetFolder() const { return folder_; }

protected:
    bool OnInitDialog() override;
    void OnCancel() override;

private:
    void LoadViews();
    void RefreshRows();
    void UpdateMultiPoints();
    void Scroll(int action, int position);
    void Start();
    bool CreateFolderPath(const std::string& path);
    void paintEvent(QPaintEvent* e) override;

    std::vector<View> views_;
    std::string folder_, extension_ = "bmp";
    int firstRow_ = 0;
    platform::HMODULE corelink_ = nullptr;
    int32_t (*points_)(int32_t, char*, char*, char*) = nullptr;
};

} // namespace hostkit::render
