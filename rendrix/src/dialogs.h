// Rendrix's small dialogs: the proxy option dialog (`OptionDialog`) and the closing question
// (`CAskDialog`).
#pragma once

#include "classlib/TemplateDialog.h"

#include <string>

namespace rendrix {

class CExRenderCtl;

// Edits the proxy settings of a controller. OK writes them to the controller and stores them.
class OptionDialog : public classlib::TemplateDialog {
public:
    static constexpr int IDD = 161;
    // Control ids need to be unique only within one dialog; 1101 is used again in two others.
    enum { IDC_ADDRESS = 1145, IDC_PORT = 1132, IDC_USE_PROXY = 1101 };
    explicit OptionDialog(CExRenderCtl& controller, QWidget* parent = nullptr);

    // These three mirror the controls. They are refreshed on each click of the check box as well
    // as on OK.
    std::string address;
    std::string port;
    int useProxy = 0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ReadControls();
    void EnableEdits();
    CExRenderCtl& controller_;
};

// Asks how to go on after a rendering; option and check hold the answer after OK.
class CAskDialog : public classlib::TemplateDialog {
public:
    static constexpr int IDD = 162;
    enum { IDC_CHECK = 1101, IDC_END = 1146, IDC_RETURN = 1147, IDC_NOTE1 = 1148, IDC_NOTE2 = 1149 };
    explicit CAskDialog(QWidget* parent = nullptr);

    // 1 when the light settings are to be written into the 3D data, which the dialog offers only
    // with option 0.
    int check = 0;
    int option = 0; // 0 end the rendering now, 1 return to the automatic light settings

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ReadControls();
    void EnableNotes();
};

// The detailed rendering settings, opened from the settings dialog.
class SettingDetailMiDialog : public classlib::TemplateDialog {
public:
    static constexpr int IDD = 158;
    enum { IDC_NO_REFLECTION = 1126, IDC_REFLECTION = 1127, IDC_RADIUS = 1101, IDC_SAMPLING = 1102 };
    explicit SettingDetailMiDialog(QWidget* parent = nullptr);

    // 0 means no blurring of the shadow.
    float radius = 0.05f;
    float sampling = 5.0f;
    // 1 lets the background picture be reflected in the scene, 0 does not.
    int backgroundLookup = 0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

// Has no result fields; it only shows the version and the icon.
class CAboutDlg : public classlib::TemplateDialog {
public:
    static constexpr int IDD = 100;
    enum { IDC_VERSION = 1045, IDC_ICON = 128 };
    explicit CAboutDlg(QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

} // namespace rendrix
