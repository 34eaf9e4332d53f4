// CSettingDialog: the "レンダリング設定" dialog shown before every job: the view, the rendering
// method, the roof display and the picture size (from a paper size or in pixels), the points the
// job costs, and on "開始(&S)" or "テスト(&T)" a job identifier per view. With the views of the
// view ini the frame runs its checks and steps without showing it.
#pragma once

#include "classlib/TemplateDialog.h"
#include "render_settings.h"

#include "sceneconv/sceneconv.h"

#include <string>

namespace rendrix {

class CExRenderCtl;
class CInfo;

class CSettingDialog : public classlib::TemplateDialog {
public:
    static constexpr int IDD = 130;
    static constexpr int IDC_START = 1025;
    static constexpr int IDC_TEST = 1026;
    enum {
        IDC_WIDTH = 1002,
        IDC_HEIGHT = 1003,
        IDC_DPI = 1006,
        IDC_VIEW = 1048,
        IDC_METHOD = 1049,
        IDC_LANDSCAPE = 1051,
        IDC_PORTRAIT = 1052,
        IDC_RESOLUTION = 1053,
        IDC_PAPER = 1074,
        IDC_SIZING = 1077,
        IDC_PIXEL_SIZE = 1088,
        IDC_TOP = 1134,
        IDC_ROOF_SHOWN = 1139,
        IDC_ROOF_HALF = 1140,
        IDC_ROOF_HIDDEN = 1141,
        IDC_BOTTOM = 1142,
        IDC_LEFT = 1143,
        IDC_POINTS = 1144,
        IDC_RIGHT = 1148,
        IDC_SAME_RATIO = 1152,
    };

    CSettingDialog(CExRenderCtl& controller, QWidget* parent = nullptr);

    void LoadFromInfo(const CInfo& info);
    // Runs the checks and the job-identifier step without showing the dialog: 1025 or 2.
    int RunWithoutShowing();
    void StoreIntoInfo(CInfo& info) const;
    // The job-identifier step (0 start, 1 test); true when the last request made succeeded.
    bool RequestJobIds(int mode);
    void ComputeSize();

    RenderSettings settings;
    int roofRadio = 0;
    int view = 0;
    int pictureWidth = 0, pictureHeight = 0;
    int perspectiveWidth = 0, perspectiveHeight = 0;
    float spotLightRadius = 0.05f;
    float spotLightSampling = 5.0f;
    CameraRecord* viewList = nullptr;
    int viewCount = 0;
    int passThrough1 = 0, passThrough2 = 0;
    int roofValue = 2;
    int multiView = 0, testFlag = 0;
    bool updating = false;

protected:
    bool OnInitDialog() override;

private:
    void ShowGroups();
    bool ReadControls();
    void RefreshPoints();
    void OnResolution();
    void OnPixelSize();
    void OnSizeEdit(int id);
    void OnMethod();
    void OnStart(int mode);

    CExRenderCtl& controller_;
};

} // namespace rendrix
